// The practice register as the picker other areas open, signed in on the
// demonstration archive: from a new agenda event's practice button, a practice chosen
// by a double click on its row and "Annulla" choosing nothing; from the multi-practice
// booking's practice cell, the practices in progress only.
#include "DallaPratica.h"

#include "practices/registro/ElencoPratiche.h"
#include "practices/registro/RegistroPratiche.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

namespace C = practices::ColonnaPratica;

class PercorsoSelettorePratiche : public prova::DallaPratica {
 protected:
  // In the picker (the active window): its register, else null.
  practices::TRegistroPraticheForm* selettore() { return u.finestra()->findChild<practices::TRegistroPraticheForm*>(); }
  // The picker's row of that archive number (by its own column: 0002/2018 holds 0001/2018 as its old number).
  static QModelIndex riga(QAbstractItemView* g, const QString& numero) {
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, C::CodiceArchivio).data().toString() == numero) return g->model()->index(r, C::Descrizione);
    return {};
  }
  QString praticaDellEvento() {
    auto* e = u.finestra()->findChild<QLineEdit*>(QStringLiteral("cxButtonEditPRATICA"));
    return e ? e->text() : QStringLiteral("<manca>");
  }
};

// The demonstration's 0002/2018 is closed: shown once "Visualizza solo pratiche in
// corso" is cleared, and chosen by a double click; the event shows it. "Annulla" in
// the picker leaves it chosen.
TEST_P(PercorsoSelettorePratiche, DoppioClicEAnnullaDallEvento) {
  bool comeSelettore = false;
  QString scelta, dopoAnnulla;
  u.quandoAppare(
      [&] {
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo"));
        u.quandoAppare(
            [&] {
              practices::TRegistroPraticheForm* r = selettore();
              if (!r) return;
              // The picker's buttons and filters show; the page's title bar does not.
              comeSelettore = r->PanelBOTTOM->isVisible() && !r->TitoloPanelRovivPRATICHE->isVisible();
              QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
              u.clicca(QStringLiteral("Visualizza solo pratiche in corso"));
              testsupport::attendiFinche([&] { return g->model()->rowCount() == 3; });
              u.fotografa(QStringLiteral("registro-pratiche-selettore-") + motore());
              u.doppioClicCella(g, riga(g, QStringLiteral("0002/2018")));
            },
            QStringLiteral("Registro pratiche"));
        u.clicca(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonPRATICA")));
        scelta = praticaDellEvento();
        u.quandoAppare([&] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Registro pratiche"));
        u.clicca(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonPRATICA")));
        dopoAnnulla = praticaDellEvento();
        // The event is not kept.
        u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(comeSelettore);
  EXPECT_TRUE(scelta.startsWith(QStringLiteral("0002/2018"))) << scelta.toStdString();
  EXPECT_EQ(dopoAnnulla, scelta);
}

// The multi-practice booking offers the practices in progress only: of the
// demonstration's three, 0001/2018; chosen with "OK", its row shows it.
TEST_P(PercorsoSelettorePratiche, SoloPraticheInCorsoPerLImputazioneMultipla) {
  int righe = -1;
  QString pratica;
  u.quandoAppare(
      [&] {
        auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridINPUTMULTIPLO"));
        if (!g) return;
        int colonna = -1;
        for (int c = 0; c < g->columnCount(); ++c)
          if (g->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Pratica")) colonna = c;
        const QModelIndex cella = g->model()->index(0, colonna);
        u.quandoAppare(
            [&] {
              if (practices::TRegistroPraticheForm* r = selettore()) righe = r->TablePRATICHE.recordCount();
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Registro pratiche"));
        u.doppioClicCella(g, cella);
        pratica = cella.data().toString();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Imputazione multi-pratica"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Imputazione multi-pratica di spese e prestazioni ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(righe, 1);
  EXPECT_TRUE(pratica.startsWith(QStringLiteral("0001/2018"))) << pratica.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSelettorePratiche);

}  // namespace
