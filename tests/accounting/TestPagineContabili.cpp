// The double-entry page driven offscreen: its tabs, the commands of its
// tables triggered by name with and without the accounting right, the journal's
// delete refusal, and a screenshot of every tab.
#include "ArchivioContabile.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "accounting/pagine/RegistriContabili.h"
#include "accounting/pagine/TabellePrimaNota.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace {

using namespace accounting::pagine;
using prova::costo;
using shared::RisponditoreMessaggi;

class PagineContabili : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // The editors the commands open are tried in their own program: here the commands
    // find their entries empty, and the print dialogs only record.
    shared::ServiziAree::pagineContabili() = {};
    shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva = nullptr;
    // The print dialogs of this area are tried on their own; here the commands only record.
    stampeProprie() = {[this](int tipo) { stampe.append(QStringLiteral("mastrini %1").arg(tipo)); },
                       [this] { stampe.append(QStringLiteral("registro cespiti")); },
                       [this] { stampe.append(QStringLiteral("riepilogo cespiti")); }};
    shared::ServiziAree::pagineContabili().stampaContabile = [this](const QString& nome, int arg) {
      stampe.append(nome + QLatin1Char(' ') + QString::number(arg));
    };
    shared::ServiziAree::pagineContabili().stampaRegistrata = [](const QString&, int) { return true; };
  }
  void TearDown() override {
    shared::ServiziAree::pagineContabili() = {};
    stampeProprie() = {};
    RisponditoreMessaggi::disattiva();
    ArchivioContabile::TearDown();
  }

 public:
  void movimento(int numero, const char* progressivo, bool stampato, double importo) {
    for (const char* segno : {"DARE", "AVERE"})
      esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, STAMPATO, DATA, DESCRIZIONE, CONTOALFA, SEGNO, "
                            "IMPORTO, PROGRESSIVO, IDFATTURA, IDCLIENTEFORNITORE) VALUES (2020, ?, ?, ?, ?, ?, '01.01.01', ?, "
                            "?, ?, 0, 0)"),
             {numero, QLatin1String(segno) == QLatin1String("DARE") ? 1 : 2, stampato, QDate(2020, 2, numero),
              QStringLiteral("Giroconto %1").arg(numero), QLatin1String(segno), importo, QLatin1String(progressivo)});
  }
  void scatta(QWidget* w, const QString& nome) {
    w->grab().save(QDir::temp().filePath(QStringLiteral("quorlen-") + nome + QStringLiteral(".png")));
  }
  QAction* azione(QWidget* pagina, const char* nome) {
    auto* a = pagina->findChild<QAction*>(QLatin1String(nome));
    EXPECT_NE(a, nullptr) << nome;
    return a;
  }
  QStringList stampe;
};

TEST_P(PagineContabili, ContabilitaOrdinariaSchedeEComandi) {
  const qint64 p = parcellaSemplice("Parcella emessa", QDate(2020, 3, 1));
  emetti(p);
  const qint64 f = salva("Fattura passiva", QDate(2020, 4, 1), {costo(100, "22")}, 0);
  registra(f, QDate(2020, 4, 1));
  movimento(20, "0000001", true, 150);
  movimento(21, "=", false, 80);
  esegui(QStringLiteral("INSERT INTO REGISTROCESPITI (DESCRIZIONE, IMPORTO, PERCAMM) VALUES ('Plotter', 10000, 20)"));

  ContabilitaOrdinariaForm pagina;
  pagina.resize(1200, 700);
  ASSERT_TRUE(pagina.carica());
  pagina.show();
  EXPECT_EQ(pagina.windowTitle(), QStringLiteral("Contabilità ordinaria"));
  const QStringList schede{"Registro I.V.A. parcelle emesse ", "Registro I.V.A. acquisti ",
                           "Registro movimenti cronologico ", "Registro cespiti ammortizzabili "};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pagina.PageControl->tabText(i), schede.at(i));
    pagina.PageControl->setCurrentIndex(i);
    EXPECT_EQ(pagina.TitoloPagina->text(), QStringLiteral("     ") + schede.at(i));
    EXPECT_EQ(pagina.ImageComboBoxSEZIONALE->isVisible(), i == 0);
    scatta(&pagina, QStringLiteral("contabilita-%1").arg(i));
  }
  pagina.PageControl->setCurrentIndex(0);
  EXPECT_EQ(pagina.TablePARCELLE.recordCount(), 1);
  EXPECT_EQ(pagina.GridIVAEMESSE->model()->index(0, 4).data().toString(), QStringLiteral("ROSSI MARIO"));
  EXPECT_EQ(pagina.GridIVAEMESSE->model()->index(0, 8).data().toString(), QStringLiteral("1.220,00"));
  pagina.PageControl->setCurrentIndex(1);
  EXPECT_EQ(pagina.TableFATTUREPASSIVE.recordCount(), 1);
  EXPECT_EQ(pagina.GridIVAACQUISTI->model()->index(0, 6).data().toString(), QStringLiteral("BIANCHI SRL"));

  // The journal: the printed entry first, its delete refused, then allowed once its flag goes.
  pagina.PageControl->setCurrentIndex(ContabilitaOrdinariaForm::SchedaCronologico);
  // With the entries the issue and the purchase booked.
  ASSERT_EQ(pagina.TableMOVIMENTI.recordCount(), 4);
  EXPECT_EQ(pagina.GridCRONOLOGICO->model()->index(0, 1).data().toString(), QStringLiteral("1"));
  EXPECT_EQ(pagina.GridCRONOLOGICO->model()->index(1, 1).data().toString(), QString());
  EXPECT_EQ(pagina.GridCRONOLOGICO->model()->index(0, 4).data().toString(), QStringLiteral("150,00"));
  // Dates read the Italian way, and every title is shown whole.
  EXPECT_EQ(pagina.GridCRONOLOGICO->model()->index(0, 2).data().toString(), QStringLiteral("20/02/2020"));
  for (int c = 1; c < pagina.GridCRONOLOGICO->model()->columnCount(); ++c) {
    const QString titolo = pagina.GridCRONOLOGICO->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(pagina.GridCRONOLOGICO->columnWidth(c), pagina.GridCRONOLOGICO->fontMetrics().horizontalAdvance(titolo)) << titolo.toStdString();
  }
  pagina.resize(1280, 800);
  scatta(&pagina, QStringLiteral("registro-cronologico"));
  pagina.TableMOVIMENTI.first();
  // Without the delete right nothing happens and nothing is said.
  permessi("7777777773777777");
  azione(&pagina, "ActionELIMINA")->trigger();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  permessi("7777777777777777");
  ASSERT_TRUE(pagina.Trafficator(7, 0));
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), MessaggioMovimentoStampato() + QLatin1Char('.'));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  pagina.PopupMenuCRONOLOGICO->findChild<QMenu*>(QStringLiteral("MenuItemANNULLAFLAG3"))->actions().at(0)->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{"Annullare il flag di stampa per il movimento selezionato?"});
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  pagina.TableMOVIMENTI.locate(QStringLiteral("NUMERO"), {20});
  ASSERT_TRUE(pagina.Trafficator(7, 0));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE NUMERO = 20")).toInt(), 0);
  EXPECT_EQ(pagina.TableMOVIMENTI.recordCount(), 3);

  // Prints: command 12 prints the active tab's register; 13 alone nothing; 12 with variant 22 the VAT settlement.
  pagina.Trafficator(12, 0);
  pagina.Trafficator(13, 0);
  pagina.Trafficator(12, 22);
  pagina.Trafficator(23, 0);
  EXPECT_EQ(stampe, (QStringList{"EseguiStampaRegistroCronologico 0", "EseguiStampaLiquidazioneIVA 0",
                                 "EseguiStampaAnagraficaClientiFornitori 2020"}));
  // A print without the right: nothing.
  permessi("7777777770777777");
  pagina.Trafficator(21, 0);
  EXPECT_EQ(stampe.size(), 3);
  permessi("7777777777777777");

  // The yearly depreciation of every asset, asked first.
  pagina.PageControl->setCurrentIndex(ContabilitaOrdinariaForm::SchedaCespiti);
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  pagina.Trafficator(25, 0);
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{"Generazione automatica di tutte le annualità per l'anno 2020?"});
  EXPECT_EQ(pagina.GridREGISTROCESPITI->model()->index(0, 3).data().toString(), QStringLiteral("2.000,00"));
  EXPECT_EQ(pagina.GridREGISTROCESPITI->model()->index(0, 4).data().toString(), QStringLiteral("8.000,00"));
  scatta(&pagina, QStringLiteral("contabilita-cespiti"));

  // Every command by number runs (or does nothing) without a box it should not show.
  RisponditoreMessaggi::azzera();
  for (int n = 1; n <= AzioneContabilita::Numero; ++n) {
    if (n == 7 || n == 25 || n == 28 || n == 29) continue;
    EXPECT_TRUE(pagina.Trafficator(n, 0)) << n;
  }
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  shared::AnnoContabile = 2019;
  pagina.FormDestroy();
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2019);
}

QUORLEN_SU_OGNI_MOTORE(PagineContabili);

}  // namespace
