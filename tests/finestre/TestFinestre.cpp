// The windows a studio opens fit the 1280x800 screen and read whole, on the
// demonstration archive and on both engines, each reached from the main window after
// the sign-in as a person reaches it: the login page, the FatturaPA wizard from page
// to page, the fee-note parameters, the 2016 VAT communication, the two large tariff
// calculators item by item, the telematic repertory's detail, the about box, the
// practice's grids and trees, the guided procedures of the tools menu. For each:
// the frame inside the available geometry, every button clickable, no Alt letter
// shared, the title and the column titles whole (testsupport::DifettiFinestra), and
// a picture of the whole screen.
#include "Sessione.h"

#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/ControlloFinestre.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWizard>

using finestre::Sessione;
using testsupport::Utente;

namespace {

const QString kRegistroFatture = QStringLiteral("Fatture e parcelle");

class Finestre : public Sessione {
 protected:
  shell::MainForm& principale() { return programma->main(); }
  // The main window active again after a window closed.
  bool diNuovoPrincipale() {
    return testsupport::attendiFinche([&] { return QApplication::activeWindow() == &principale(); });
  }
  // A menu entry that opens a modal window: `dentro` acts in it, then it is closed
  // by its button `chiudi`.
  void apriDalMenu(const QStringList& voci, const QString& chiudi, const std::function<void()>& dentro) {
    u->quandoAppare([&, chiudi] {
      dentro();
      u->clicca(chiudi);
    });
    ASSERT_TRUE(u->menu(voci));
    EXPECT_TRUE(u->attendiRisposte());
    EXPECT_TRUE(diNuovoPrincipale());
  }
  // The register of fee notes from the navigation, its grid once it shows the rows.
  QAbstractItemView* registroFatture() {
    if (!u->clicca(kRegistroFatture)) return nullptr;
    QAbstractItemView* g = nullptr;
    testsupport::attendiFinche([&] {
      g = u->griglia(QStringLiteral("Intestazione"));
      return g && g->model()->rowCount() > 0;
    });
    return g;
  }
  // The frame and every defect, with the wizard's or dialog's geometry.
  static QRect cornice(QWidget* w) { return w->frameGeometry(); }
};

// The program's login page before the sign-in, and the main page after it.
TEST_P(Finestre, LaPaginaDiAccessoStaNelloSchermo) {
  shell::MainForm& f = avvia();
  verifica(QStringLiteral("accesso"), &f);
  // The login frame inside the window's client area, its button on screen.
  QWidget* riquadro = u->senzaTesto(QStringLiteral("PageControlLOGIN"));
  ASSERT_NE(riquadro, nullptr);
  const QRect frame(riquadro->mapTo(&f, QPoint(0, 0)), riquadro->size());
  EXPECT_TRUE(f.rect().contains(frame)) << frame.y() + frame.height() << " > " << f.height();
  EXPECT_EQ(Utente::ostacolo(u->pulsante(QStringLiteral("Accedi"))), QString());
  ASSERT_TRUE(accedi());
  verifica(QStringLiteral("principale"), &f);
}

// The FatturaPA wizard keeps its size and place from its first page to the last,
// within the screen, its buttons clickable and each answering its own Alt letter.
TEST_P(Finestre, LaFatturazioneElettronicaTieneMisuraEPosto) {
  ASSERT_TRUE(accedi());
  // The client of the first issued note gets a recipient code on its card's accounting page.
  QAbstractItemView* soggetti = u->griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(u->cliccaCella(soggetti, u->cella(soggetti, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Fabbri"))));
  ASSERT_TRUE(u->clicca(QStringLiteral("Dati contabili")));
  ASSERT_TRUE(u->scegli(QStringLiteral("Tipologia di cliente per fatturazione elettronica:"), QStringLiteral("Privato")));
  ASSERT_TRUE(u->compila(QStringLiteral("Codice destinatario (fatturazione elettronica privati):"), QStringLiteral("ABC1234")));
  ASSERT_TRUE(u->cliccaCella(soggetti, u->cella(soggetti, QStringLiteral("Cognome (o ragione sociale)"), QStringLiteral("Abate"))));
  QString e;
  ASSERT_EQ(primogiorno::LeggiSuArchivio(GetParam(), archivio,
                                         QStringLiteral("SELECT CODICEIPAPRIVATI FROM SOGGETTI WHERE CODICE = 69"), {}, &e)
                .toString()
                .trimmed(),
            QStringLiteral("ABC1234"))
      << e.toStdString();

  QAbstractItemView* registro = registroFatture();
  ASSERT_NE(registro, nullptr);
  QRect prima;
  QStringList pagine;
  u->quandoAppare([&] {
    auto* w = qobject_cast<QWizard*>(u->finestra());
    ASSERT_NE(w, nullptr);
    prima = cornice(w);
    // Page by page with "Avanti", the wizard where it was and as large.
    for (int i = 0; i < 12 && !w->button(QWizard::FinishButton)->isVisible(); ++i) {
      pagine << w->currentPage()->objectName();
      verifica(QStringLiteral("fatturapa-") + w->currentPage()->objectName(), w);
      EXPECT_EQ(cornice(w), prima) << w->currentPage()->objectName().toStdString();
      // The document asks which pension fund its contribution goes to.
      if (w->currentPage()->objectName() == QStringLiteral("PaginaDOCUMENTO"))
        u->scegli(QStringLiteral("Tipologia:"), QStringLiteral("TC03 - Cassa previdenza e assistenza geometri"));
      const int id = w->currentId();
      if (!u->clicca(QStringLiteral("Avanti")) || w->currentId() == id) {
        ADD_FAILURE() << "la pagina " << w->currentPage()->objectName().toStdString() << " non va avanti: "
                      << u->messaggi().join(QLatin1Char('|')).toStdString();
        break;
      }
    }
    pagine << w->currentPage()->objectName();
    verifica(QStringLiteral("fatturapa-ultima"), w);
    EXPECT_EQ(cornice(w), prima);
    // Alt+I goes back a page, Alt+A cancels: each letter has one button.
    const int ultima = w->currentId();
    u->premi(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(w->currentId(), ultima - 1);
    EXPECT_TRUE(w->isVisible());
    u->premi(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(w->currentId(), ultima);
    u->clicca(QStringLiteral("Annulla"));
  }, QStringLiteral("Fatturazione Elettronica"));
  ASSERT_TRUE(u->menuContestuale(registro, u->cella(registro, QStringLiteral("Intestazione"), QStringLiteral("Fabbri Elisabetta")),
                                 {QStringLiteral("Fatturazione elettronica"), QStringLiteral("Esporta parcella in formato XML ...")}));
  ASSERT_TRUE(u->attendiRisposte()) << u->messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(pagine.size(), 7) << pagine.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(pagine.contains(QStringLiteral("PaginaDOCUMENTO")));
}

// "Parametri ..." of a fee note and of the tables menu: inside the screen, "Chiudi" on it.
TEST_P(Finestre, IParametriStannoNelloSchermo) {
  ASSERT_TRUE(accedi());
  apriDalMenu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Parametri ...")},
              QStringLiteral("Chiudi"), [&] {
                verifica(QStringLiteral("parametri-parcelle"));
                u->clicca(QStringLiteral("Dati fatturazione elettronica e certificazione unica"));
                verifica(QStringLiteral("parametri-fatturazione"));
              });
  QAbstractItemView* registro = registroFatture();
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(u->doppioClicCella(registro, u->cella(registro, QStringLiteral("Intestazione"), QStringLiteral("Fabbri Elisabetta"))));
  QAbstractItemView* righe = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    righe = u->griglia(QStringLiteral("Descrizione specifica"));
    return righe && righe->model()->rowCount() > 0;
  }));
  u->quandoAppare([&] {
    verifica(QStringLiteral("parametri-della-parcella"));
    // The note's fund contribution asks for the fund before closing.
    u->scegli(QStringLiteral("Tipologia:"), QStringLiteral("Cassa previdenza e assistenza geometri"));
    u->clicca(QStringLiteral("Chiudi"));
  }, QStringLiteral("Parametri"));
  ASSERT_TRUE(u->menuContestuale(righe, righe->model()->index(0, 0), {QStringLiteral("Parametri ...")}));
  EXPECT_TRUE(u->attendiRisposte());
}

// "Comunicazione operazioni I.V.A. 2016 ..." fits, can be narrowed to the screen, and
// its widest panel (the black-list frame of the aggregated data) fits too.
TEST_P(Finestre, LaComunicazioneIVA2016StaNelloSchermo) {
  ASSERT_TRUE(accedi());
  apriDalMenu({QStringLiteral("Strumenti"), QStringLiteral("Comunicazione operazioni I.V.A. 2016 ...")}, QStringLiteral("Chiudi"),
              [&] {
                QWidget* w = u->finestra();
                verifica(QStringLiteral("comunicazione-2016"), w);
                const QRect area = w->screen()->availableGeometry();
                EXPECT_LE(w->minimumSizeHint().width(), area.width());
                // No part of it needs a sideways scroll.
                for (QScrollArea* a : w->findChildren<QScrollArea*>())
                  EXPECT_FALSE(a->isVisible() && a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
                // The aggregated data ticked, their tab (captioned as the box), the black-list frame.
                // Clicked on its box: the box is much wider than its caption.
                QAbstractButton* casella = u->pulsante(QStringLiteral("Dati aggregati"));
                ASSERT_NE(casella, nullptr);
                ASSERT_TRUE(u->clicca(casella, QPoint(8, casella->height() / 2)));
                ASSERT_TRUE(casella->isChecked());
                auto* schede = w->findChild<QTabWidget*>(QStringLiteral("PageControlSPESOMETRO"));
                ASSERT_NE(schede, nullptr);
                int scheda = -1;
                for (int i = 0; i < schede->count(); ++i)
                  if (schede->isTabVisible(i) && schede->tabText(i) == QStringLiteral("Dati aggregati")) scheda = i;
                ASSERT_GE(scheda, 0);
                ASSERT_TRUE(u->clicca(schede->tabBar(), schede->tabBar()->tabRect(scheda).center()));
                ASSERT_TRUE(u->clicca(QStringLiteral(
                    "Operaz./acquisto servizi da/con soggetti non residenti/Black-List - Quadro BL")));
                verifica(QStringLiteral("comunicazione-2016-aggregati-BL"), w);
                for (QScrollArea* a : w->findChildren<QScrollArea*>())
                  EXPECT_FALSE(a->isVisible() && a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
              });
}

// The experts' tariff and the guideline tariff: every item's page, however long,
// scrolls inside the window, "Calcola" and "Annulla" always clickable.
TEST_P(Finestre, ITariffariScorronoConIPulsantiInVista) {
  ASSERT_TRUE(accedi());
  const QStringList tariffari{QStringLiteral("Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)"),
                              QStringLiteral("Orientamento tariffario Collegio dei Geometri di Ostrenia")};
  for (const QString& voce : tariffari) {
    SCOPED_TRACE(voce.toStdString());
    apriDalMenu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Tariffari"), voce},
                QStringLiteral("Annulla"), [&] {
                  QWidget* w = u->finestra();
                  auto* albero = w->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTARIFFARIO"));
                  ASSERT_NE(albero, nullptr);
                  const QRect prima = cornice(w);
                  int piuAlta = 0;
                  QString nomePiuAlta;
                  // Each item as a person reaches it: clicked in the tree.
                  std::function<void(const QModelIndex&)> visita = [&](const QModelIndex& padre) {
                    for (int r = 0; r < albero->model()->rowCount(padre); ++r) {
                      const QModelIndex i = albero->model()->index(r, 0, padre);
                      if (!u->cliccaCella(albero, i)) return;
                      const QStringList difetti = testsupport::DifettiFinestra(w);
                      EXPECT_TRUE(difetti.isEmpty()) << i.data().toString().toStdString() << ": "
                                                     << difetti.join(QStringLiteral("; ")).toStdString();
                      EXPECT_EQ(cornice(w), prima) << i.data().toString().toStdString();
                      auto* pagine = w->findChild<QScrollArea*>(QStringLiteral("ScrollBoxPAGINE"));
                      if (pagine && pagine->widget()->minimumSizeHint().height() > piuAlta) {
                        piuAlta = pagine->widget()->minimumSizeHint().height();
                        nomePiuAlta = i.data().toString();
                      }
                      visita(i);
                    }
                  };
                  visita(QModelIndex());
                  // The tallest page, shown again: its content scrolls, the buttons stay.
                  ASSERT_FALSE(nomePiuAlta.isEmpty());
                  ASSERT_TRUE(u->clicca(nomePiuAlta));
                  verifica(QStringLiteral("tariffario-pagina-piu-alta"), w);
                });
  }
}

// The telematic repertory's detail, from a row appended on "Repertorio DOCFA".
TEST_P(Finestre, IlDettaglioDelRepertorioStaNelloSchermo) {
  ASSERT_TRUE(accedi());
  ASSERT_TRUE(u->clicca(QStringLiteral("Repertorio DOCFA")));
  // The page up with its grid.
  u->falliscoSuRifiuto(false);
  const bool pagina = testsupport::attendiFinche([&] { return u->griglia(QStringLiteral("Numero di repertorio")) != nullptr; }, 20000);
  u->falliscoSuRifiuto(true);
  ASSERT_TRUE(pagina) << u->ultimoRifiuto().toStdString();
  u->rispondi(QStringLiteral("Sì"), QStringLiteral("Inserire un nuovo record"));
  u->quandoAppare([&] {
    verifica(QStringLiteral("repertorio-dettaglio"));
    EXPECT_EQ(Utente::ostacolo(u->pulsante(QStringLiteral("Stampa"))), QString());
    u->clicca(QStringLiteral("Chiudi"));
  }, QStringLiteral("Dettaglio record repertorio telematico"));
  ASSERT_TRUE(u->clicca(QStringLiteral("Appendi")));
  EXPECT_TRUE(u->attendiRisposte()) << u->messaggi().join(QLatin1Char('|')).toStdString();
}

// Titles read whole: the about box's, and the column titles and tree texts of the
// practice's pages at their opening widths.
TEST_P(Finestre, ITitoliSiLeggonoInteri) {
  ASSERT_TRUE(accedi());
  apriDalMenu({QStringLiteral("?"), QStringLiteral("Informazioni sul programma ...")}, QStringLiteral("OK"),
              [&] { verifica(QStringLiteral("informazioni")); });
  shell::MainForm& f = principale();
  ASSERT_NE(primogiorno::ApriPraticaDalRegistro(f, QStringLiteral("0001/2018")), nullptr);
  // The iter's tree: its descriptions whole.
  ASSERT_TRUE(u->clicca(QStringLiteral("Iter della pratica")));
  QAbstractItemView* iter = u->griglia(QStringLiteral("Scadenza"));
  ASSERT_NE(iter, nullptr);
  const QFontMetrics fm(iter->font());
  for (int r = 0; r < iter->model()->rowCount(); ++r) {
    const QModelIndex i = iter->model()->index(r, 0);
    EXPECT_GE(iter->visualRect(i).width(), fm.horizontalAdvance(i.data().toString())) << i.data().toString().toStdString();
  }
  verifica(QStringLiteral("pratica-iter"), &f);
  // The fee notes of the practice's economic analysis, below the page's fields.
  ASSERT_TRUE(u->clicca(QStringLiteral("Analisi economica")));
  auto* analisi = f.findChild<QTabWidget*>(QStringLiteral("PageControlANALISI"));
  ASSERT_NE(analisi, nullptr);
  for (QWidget* p = analisi->parentWidget(); p; p = p->parentWidget())
    if (auto* a = qobject_cast<QScrollArea*>(p)) a->ensureWidgetVisible(analisi->tabBar());  // the wheel
  ASSERT_TRUE(u->clicca(QStringLiteral("Parcelle")));
  EXPECT_EQ(testsupport::TitoliColonneTagliati(&f), QStringList());
  verifica(QStringLiteral("pratica-parcelle"), &f);
}

// The guided procedures of the tools menu: within the screen, one Alt letter a button.
TEST_P(Finestre, LeProcedureGuidateStannoNelloSchermo) {
  ASSERT_TRUE(accedi());
  const QStringList voci{QStringLiteral("Comunicazione liquidazioni periodiche I.V.A. ..."),
                         QStringLiteral("Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016) ...")};
  for (const QString& voce : voci) {
    SCOPED_TRACE(voce.toStdString());
    apriDalMenu({QStringLiteral("Strumenti"), voce}, QStringLiteral("Annulla"), [&] {
      auto* w = qobject_cast<QWizard*>(u->finestra());
      ASSERT_NE(w, nullptr);
      verifica(QStringLiteral("procedura-") + w->objectName(), w);
      EXPECT_EQ(testsupport::LetteraAlt(w->buttonText(QWizard::NextButton)), QLatin1Char('v'));
    });
  }
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Finestre);
