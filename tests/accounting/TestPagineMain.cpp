// The two accounting pages as a user reaches them in the main window, on both
// engines: the accounting link, the mode buttons switching page and storing
// PARAMETRI.PRIMANOTA, a toolbar command routed to the page with and without the
// right, the columns a user widened kept in GRIDLAYOUT, a screenshot of every tab.
#include "ArchivioContabile.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "accounting/pagine/PrimaNotaForm.h"
#include "shared/moduli/Comandi.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Attesa.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

namespace {

using accounting::pagine::ContabilitaOrdinariaForm;
using accounting::pagine::PrimaNotaForm;

class PagineMain : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The installation the window reads at start: its folders, the system copy of the
    // fixture with the archive named in SETTAGGI.
    ASSERT_TRUE(installazione.isValid());
    for (const char* sub : {"programma", "temp"}) QDir(installazione.path()).mkpath(QLatin1String(sub));
    QFile f(installazione.filePath(QStringLiteral("registro.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QTextStream out(&f);
    out << "[SOFTWARE]\n"
        << "Roviv\\CommonPath=" << installazione.path() << "\n"
        << "Roviv\\Quorlen\\BinPath=" << installazione.filePath(QStringLiteral("programma")) << "\n"
        << "Roviv\\Quorlen\\TempPath=" << installazione.filePath(QStringLiteral("temp")) << "\n"
        << "Roviv\\Quorlen\\SystemPath=" << sistema.path() << "\n";
    f.close();
    qputenv("QUORLEN_REGISTRY", f.fileName().toUtf8());
    qputenv("QUORLEN_CANALI", QByteArray::number(QCoreApplication::applicationPid()) + "contabilita");
    QString e;
    ASSERT_TRUE(sistemaSessione().execute(QStringLiteral("UPDATE SETTAGGI SET DATABASE = ?, PRIMOAVVIO = ?"),
                                          {archivio->nome(), false}, &e))
        << e.toStdString();
    shared::ModalitaServer = pg();
  }
  void TearDown() override {
    finestra.reset();
    qunsetenv("QUORLEN_REGISTRY");
    qunsetenv("QUORLEN_CANALI");
    ArchivioContabile::TearDown();
  }

 public:
  // The window shown and signed in on the fixture's archive as the login leaves it:
  // the data session open, the user's row current, the main page on show.
  void apriFinestra() {
    finestra = std::make_unique<shell::MainForm>();
    shell::MainForm& f = *finestra;
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    shared::DatiMainForm& d = f.dati();
    QString e;
    ASSERT_TRUE(pg() ? d.SessionDATA.openServer(archivio->parametri(), &e) : d.SessionDATA.openLocal(archivio->nome(), &e))
        << e.toStdString();
    d.TableUTENTECORRENTE.setSession(&d.SessionDATA);
    d.TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(d.TableUTENTECORRENTE.open(&e)) << e.toStdString();
    ASSERT_TRUE(d.TableUTENTECORRENTE.setFilter(QStringLiteral("LOGIN = ?"), {QStringLiteral("PROVA")}));
    f.PageControlMAIN->setCurrentIndex(1);
    f.AggiornaModalitaContabile();
    utente = d.TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
  }
  QToolButton* link(const char* nome) { return finestra->NavBarMAIN->link(QLatin1String(nome)); }
  QString titolo() const { return finestra->foglioOspitato() ? finestra->foglioOspitato()->windowTitle() : QString(); }
  bool primaNota() { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }
  void scatta(const QString& nome) {
    const QString cartella = QDir::tempPath() + QStringLiteral("/quorlen-contabilita");
    QDir().mkpath(cartella);
    EXPECT_TRUE(finestra->grab().save(cartella + QStringLiteral("/main-") + nome + QStringLiteral(".png")));
  }
  // Every tab of the hosted page, one screenshot each.
  void scattaSchede(QTabWidget* schede, const QString& pagina) {
    for (int i = 0; i < schede->count(); ++i) {
      schede->setCurrentIndex(i);
      QCoreApplication::processEvents();
      scatta(pagina + QString::number(i));
    }
  }

  QTemporaryDir installazione;
  std::unique_ptr<shell::MainForm> finestra;
  qint64 utente = 0;
};

TEST_P(PagineMain, LinkEPulsantiDellaModalitaContabile) {
  parametri(false, false);
  esegui(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, SEGNO, IMPORTO, "
                        "PROGRESSIVO, IDFATTURA, IDCLIENTEFORNITORE) VALUES (2020, 1, 1, ?, 'Giroconto', '01.01.01', "
                        "'DARE', 10, '=', 0, 0)"),
         {QDate(2020, 3, 2)});
  apriFinestra();
  shell::MainForm& f = *finestra;
  EXPECT_TRUE(f.btnSelezioneContabilitaOrdinaria->isChecked());
  EXPECT_FALSE(link("NavBarMAINItemPRIMANOTA")->isVisibleTo(link("NavBarMAINItemPRIMANOTA")->parentWidget()));

  // The accounting link hosts the double-entry page.
  link("NavBarMAINItemCONTABILITA")->click();
  ASSERT_EQ(titolo(), QStringLiteral("Contabilità ordinaria"));
  auto* ordinaria = qobject_cast<ContabilitaOrdinariaForm*>(f.paginaOspitata());
  ASSERT_NE(ordinaria, nullptr);
  EXPECT_TRUE(ordinaria->isVisible());
  scattaSchede(ordinaria->PageControl, QStringLiteral("ordinaria-"));
  // The user widens the journal's amounts (the description takes what the others leave);
  // leaving the page keeps it for this user.
  ordinaria->PageControl->setCurrentIndex(2);
  ASSERT_EQ(ordinaria->TableMOVIMENTI.recordCount(), 1);
  const int larghezza = ordinaria->GridCRONOLOGICO->columnWidth(4) + 57;
  ordinaria->GridCRONOLOGICO->horizontalHeader()->resizeSection(4, larghezza);

  // A layout of this user hiding the third bank, which the studio shows: the studio's choice wins.
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (170, ?, '11111011', '')"), {utente});
  esegui(QStringLiteral("UPDATE PARAMETRI SET BANCA3VISIBLE = ?"), {true});

  // "Prima nota": the mode is stored and the cash-book page takes the double-entry one's place.
  f.btnSelezionePrimaNota->trigger();
  EXPECT_TRUE(primaNota());
  ASSERT_EQ(titolo(), QStringLiteral("Prima nota"));
  auto* cassa = qobject_cast<PrimaNotaForm*>(f.paginaOspitata());
  ASSERT_NE(cassa, nullptr);
  EXPECT_TRUE(link("NavBarMAINItemPRIMANOTA")->isVisibleTo(link("NavBarMAINItemPRIMANOTA")->parentWidget()));
  EXPECT_FALSE(link("NavBarMAINItemCONTABILITA")->isVisibleTo(link("NavBarMAINItemCONTABILITA")->parentWidget()));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID = 133 AND IDUTENTE = ?"), {utente}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt(), 2020);
  EXPECT_FALSE(cassa->GridPRIMANOTA->isColumnHidden(5));  // date, description, cash, banks 1 to 3
  EXPECT_TRUE(cassa->MenuItemBANCA[2]->isChecked());
  scattaSchede(cassa->PageControl, QStringLiteral("primanota-"));

  // The toolbar's "Appendi" reaches the cash book on its tab: a row appended, and
  // nothing without the right to change the accounting.
  cassa->PageControl->setCurrentIndex(0);
  QAction* appendi = f.comando(shared::NomeAzioneMain(5));
  ASSERT_NE(appendi, nullptr);
  const int righe = valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt();
  f.EseguiComando(5, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), righe + 1);
  permessi("7777777771777777");
  f.dati().TableUTENTECORRENTE.refresh();
  f.EseguiComando(5, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTA")).toInt(), righe + 1);
  permessi("7777777777777777");
  f.dati().TableUTENTECORRENTE.refresh();

  // Back to double entry: the page comes again with the widened column.
  f.btnSelezioneContabilitaOrdinaria->trigger();
  EXPECT_FALSE(primaNota());
  ASSERT_EQ(titolo(), QStringLiteral("Contabilità ordinaria"));
  ordinaria = qobject_cast<ContabilitaOrdinariaForm*>(f.paginaOspitata());
  ASSERT_NE(ordinaria, nullptr);
  ordinaria->PageControl->setCurrentIndex(2);
  EXPECT_EQ(ordinaria->GridCRONOLOGICO->columnWidth(4), larghezza);
  scatta(QStringLiteral("ordinaria-ritorno"));
}

// At a screen scale above 1 the date columns of the register grids are 10 pixels wider.
TEST_P(PagineMain, ColonneDataAllargateAdAltaScala) {
  parametri(true, false);
  const auto larghezze = [](PrimaNotaForm& p) {
    return QList<int>{p.GridIVAEMESSE->columnWidth(2), p.GridIVAACQUISTI->columnWidth(2), p.GridIVAACQUISTI->columnWidth(4)};
  };
  QList<int> normali;
  {
    PrimaNotaForm p;
    ASSERT_TRUE(p.carica());
    for (int i : {1, 2}) p.PageControl->setCurrentIndex(i);
    normali = larghezze(p);
  }
  // Freed, the page stored its layout: a stored layout is the user's and is not widened.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM GRIDLAYOUT WHERE IDGRID IN (171, 172)")).toInt(), 2);
  esegui(QStringLiteral("DELETE FROM GRIDLAYOUT"));
  const double scala = shared::FattoreScalaSchermo;
  shared::FattoreScalaSchermo = 1.25;
  PrimaNotaForm p;
  ASSERT_TRUE(p.carica());
  for (int i : {1, 2}) p.PageControl->setCurrentIndex(i);
  shared::FattoreScalaSchermo = scala;
  EXPECT_EQ(larghezze(p), (QList<int>{normali[0] + 10, normali[1] + 10, normali[2] + 10}));
  // The amounts keep their width.
  EXPECT_EQ(p.GridIVAACQUISTI->columnWidth(7), 100);
}

QUORLEN_SU_OGNI_MOTORE(PagineMain);

}  // namespace
