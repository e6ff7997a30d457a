// The fixed-asset register of the double-entry page as a studio works it on the
// demonstration archive, on both engines: assets made in their editor from the tab's
// pop-up, the year's depreciation of every asset from the same pop-up, the summary
// printed from the "Stampe" menu, and the accounting year the page keeps when the
// studio leaves it. Through the user driver, every box a real one.
#include "PercorsoContabile.h"

#include "accounting/editori/CespitiForm.h"
#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "shared/griglie/VistaGriglia.h"
#include "platform/pdf/TestoPdf.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace {

using accounting::pagine::ContabilitaOrdinariaForm;

class PercorsoCespiti : public prova::PercorsoContabile {
 protected:
  // A new asset from the register's pop-up: its description, cost and rate typed, then "Chiudi".
  void nuovoCespite(ContabilitaOrdinariaForm* pagina, const QString& descrizione, const QString& costo, const QString& perc) {
    bool aperto = false;
    u.quandoAppare(
        [&] {
          auto* f = qobject_cast<accounting::DettaglioCespiteForm*>(u.finestra());
          ASSERT_NE(f, nullptr) << u.titolo().toStdString();
          aperto = true;
          ASSERT_TRUE(u.compila(f->TextEditDESCRIZIONE, descrizione));
          ASSERT_TRUE(u.compila(f->SpinEditIMPORTO, costo));
          ASSERT_TRUE(u.compila(f->SpinEditPERCAMM, perc));
          ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
        },
        QStringLiteral("Dettaglio cespite"));
    ASSERT_TRUE(menuGriglia(pagina->GridREGISTROCESPITI, {QStringLiteral("Appendi")}));
    ASSERT_TRUE(u.attendiRisposte()) << detti();
    ASSERT_TRUE(aperto);
  }
  // The register's cell of that column title on the row of that description.
  QString cella(QAbstractItemView* g, const QString& colonna, const QString& descrizione) {
    return u.cella(g, colonna, descrizione).data().toString();
  }
};

// The demonstration's one asset, a car of 13.000,00 at 15 %, already has its 2018
// year at 0,00: the yearly run leaves that year as it is (nothing set aside,
// 13.000,00 left). Added here: a plotter of 10.000,00 at 20 % and a desk of 500,00
// at 100 %, with no years yet. The run for 2018 sets aside 20 % of 10.000,00 =
// 2.000,00 for the plotter (8.000,00 left) and the whole 500,00 of the desk (nothing
// left). The summary's dialog proposes the assets still to depreciate, the car and
// the plotter: 13.000,00 + 10.000,00 = 23.000,00 of cost, 13.000,00 + 8.000,00 =
// 21.000,00 left. Then 2019 chosen as the year on the page (its counters added
// first in their table) is the year stored once the studio moves to another page.
TEST_P(PercorsoCespiti, AnnualitaDiTuttiICespitiRiepilogoEAnno) {
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITI")).toInt(), 1);
  // The counters of 2019 from their table, for the page's list of years.
  ASSERT_TRUE(nuovoAnnoContabile(2019)) << detti();
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro cespiti ammortizzabili"));
  ASSERT_NE(pagina, nullptr) << detti();
  ASSERT_NO_FATAL_FAILURE(nuovoCespite(pagina, QStringLiteral("Plotter"), QStringLiteral("10000"), QStringLiteral("20")));
  ASSERT_NO_FATAL_FAILURE(nuovoCespite(pagina, QStringLiteral("Scrivania"), QStringLiteral("500"), QStringLiteral("100")));
  QAbstractItemView* registro = pagina->GridREGISTROCESPITI;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() == 3; }));

  const qsizetype da = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(menuGriglia(registro, {QStringLiteral("Inserisci annualità per tutti i cespiti")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(testiDa(da), QStringList{QStringLiteral("Generazione automatica di tutte le annualità per l'anno 2018?")});
  registro = pagina->GridREGISTROCESPITI;
  EXPECT_EQ(cella(registro, QStringLiteral("Importo accantonato"), QStringLiteral("Plotter")), QStringLiteral("2.000,00"));
  EXPECT_EQ(cella(registro, QStringLiteral("Importo accantonato"), QStringLiteral("Scrivania")), QStringLiteral("500,00"));
  EXPECT_EQ(cella(registro, QStringLiteral("Importo accantonato"), QStringLiteral("Utilitaria Astra 1.2 5 porte")),
            QString());  // nothing set aside shows blank
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTROCESPITIANNUALITA WHERE ANNO = '2018'")).toInt(), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE DESCRIZIONE = 'Plotter'")).toDouble(), 8000);
  EXPECT_EQ(valore(QStringLiteral("SELECT RESIDUO FROM REGISTROCESPITI WHERE DESCRIZIONE = 'Scrivania'")).toDouble(), 0);
  u.fotografa(QStringLiteral("cespiti-annualita-") + motore());

  QString proposto;
  u.quandoAppare(
      [&] {
        auto* filtro = u.finestra()->findChild<QComboBox*>();
        ASSERT_NE(filtro, nullptr);
        proposto = filtro->currentText();
        u.fotografa(QStringLiteral("riepilogo-cespiti-") + motore());
        ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
      },
      QStringLiteral("Stampa Riepilogo Cespiti"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa riepilogo cespiti ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << detti();
  EXPECT_EQ(proposto, QStringLiteral("SOLO CESPITI ANCORA DA AMMORTIZZARE"));
  ASSERT_EQ(aperti.size(), 1) << detti();
  pdf::TestoPdf stampato;
  QString e;
  ASSERT_TRUE(stampato.apri(aperti.first(), &e)) << e.toStdString();
  const QString t = stampato.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  EXPECT_TRUE(t.contains(QStringLiteral("Plotter"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Utilitaria Astra")));
  EXPECT_TRUE(t.contains(QStringLiteral("TOTALE GENERALE 23.000,00 21.000,00"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Scrivania")));

  // 2019 chosen on the page; another page.
  ASSERT_EQ(pagina->LookupComboBoxANNO->currentText(), QStringLiteral("2018"));
  ASSERT_TRUE(u.scegli(pagina->LookupComboBoxANNO, QStringLiteral("2019")));
  ASSERT_TRUE(testsupport::attendiFinche([] { return shared::AnnoContabile == 2019; }));
  EXPECT_NE(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2019);  // not while the page is open
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  EXPECT_TRUE(testsupport::attendiFinche(
      [&] { return valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt() == 2019; }))
      << valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCespiti);

}  // namespace
