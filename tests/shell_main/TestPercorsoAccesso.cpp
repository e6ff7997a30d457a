// The program started as a studio starts it, driven by a person's hands only: the
// first start of a fresh installation registers an archive already made by the
// data dictionary and signs into it with the fallback password (the version steps
// run, the navigation bar this product shows); the login page of the demonstration
// archive refuses a wrong password and signs in with Enter, clears its history on
// the second answer and asks before closing; an installation without its registry
// keys says so and stays closed; the weekly backup given up at start-up is asked
// again the next day.
#include "Programma.h"

#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "archive/ProceduraGuidata.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ipc/CanaleMessaggi.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/Pagina.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <thread>

using archive::ArchiviWizardForm;

namespace {

std::string elenco(const QStringList& l) { return l.join(QLatin1Char('|')).toStdString(); }

// A fresh installation: its first start opens the set-up wizard.
class PrimoAvvioSuArchivioEsistente : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2026, 12, 16));
    archivio = inst.percorso(QStringLiteral("archivi/Studio"));
    ASSERT_TRUE(QDir().mkpath(archivio));
    // The tables of the archive as the data dictionary of the installation makes them;
    // nobody signed in yet, no version step run.
    db::Session dati(QStringLiteral("ProvaDatiNuovi")), sistema(QStringLiteral("ProvaSistemaNuovo"));
    QString e;
    ASSERT_TRUE(dati.openLocal(archivio, &e)) << e.toStdString();
    ASSERT_TRUE(sistema.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    ASSERT_EQ(archive::CreaTabelleArchivio(dati, sistema, archivio, QString(), false, &e), archive::EsitoCreazione::Eseguita)
        << e.toStdString();
  }
  void TearDown() override { programma.reset(); }

  // The wizard as the first start shows it: the existing archive only registered.
  void registraEsistente() {
    auto* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
    ASSERT_NE(w, nullptr);
    aperta = true;
    u.fotografa(QStringLiteral("benvenuto"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_TRUE(u.scegli(QStringLiteral("Archivio:"), QStringLiteral("ESISTENTE")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageLOCALE);
    // The first start proposes DATA beside the system folder.
    EXPECT_EQ(w->ButtonEditPERCORSO->text(), QDir::cleanPath(inst.percorso(QStringLiteral("DATA"))));
    // Indietro goes straight back to the kind, and on again.
    ASSERT_TRUE(u.clicca(QStringLiteral("< Indietro")));
    EXPECT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageTIPOARCHIVIO);
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageLOCALE);
    ASSERT_TRUE(u.compila(QStringLiteral("Percorso archivio:"), archivio));
    u.fotografa(QStringLiteral("percorso"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
    registrata = !w->isVisible();
    if (!registrata) u.clicca(QStringLiteral("Annulla"));
  }

  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  testsupport::Utente u;
  QString archivio;
  bool aperta = false, registrata = false;
  std::unique_ptr<shell::Programma> programma;
};

TEST_F(PrimoAvvioSuArchivioEsistente, RegistratoEApertoConLaPasswordDiRiserva) {
  u.quandoAppare([this] { registraEsistente(); }, QStringLiteral("Creazione guidata archivi"));
  programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(aperta) << "la procedura guidata non si è aperta";
  ASSERT_TRUE(registrata) << elenco(u.messaggi());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }));

  // The login page, on the archive just registered; nothing was said.
  EXPECT_EQ(shared::SystemPath, inst.percorso(QStringLiteral("sistema")));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorlen"));
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());
  EXPECT_FALSE(f.ComboBoxCONNESSIONE->isEnabled());
  EXPECT_EQ(f.ComboBoxCONNESSIONE->currentText(), QStringLiteral("LOCALE"));
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), archivio);
  EXPECT_EQ(f.pannelliStato[3]->text(), QStringLiteral("v. 2.21b"));
  EXPECT_TRUE(u.messaggi().isEmpty()) << elenco(u.messaggi());
  u.fotografa(QStringLiteral("pagina-accesso"));

  // The studio's other programs ask the main window to refresh the agenda: it answers -999.
  {
    std::atomic<bool> fatto{false};
    qint64 risposta = 0;
    bool inviato = false;
    std::thread altro([&] {
      inviato = ipc::CanaleMessaggi::invia(QString::fromLatin1(shell::MainForm::MessaggioAgenda), 1, 2, &risposta);
      fatto = true;
    });
    const bool finito = testsupport::attendiFinche([&] { return fatto.load(); });
    altro.join();
    ASSERT_TRUE(finito);
    EXPECT_TRUE(inviato);
    EXPECT_EQ(risposta, -999);
  }

  // The user's name goes upper case as typed; a wrong password is refused on the page.
  ASSERT_TRUE(u.compila(QStringLiteral("Utente:"), QStringLiteral("admin")));
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("ADMIN"));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("sbagliata"), false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Nome utente o password non validi."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());

  // The fallback password, in any case, typed and confirmed with Enter.
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("traviglo"), false));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 30000))
      << elenco(u.messaggi());
  EXPECT_FALSE(f.ButtonLOGIN->isEnabled());
  EXPECT_EQ(f.pannelliStato[2]->text(), QStringLiteral(" ") + archivio);
  // Each entry of the history is followed by a tab.
  EXPECT_EQ(f.dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString(), archivio + QLatin1Char('\t'));
  // The first sign-in ran every version step and recorded it: the archive is current.
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")).toString(),
            QLatin1String(shared::VersioneProgramma));
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT COUNT(*) FROM VERSIONEPASSI")).toInt(),
            archive::PassiVersione().size());

  // The navigation bar: the subjects and the fee-note register, under this product's titles.
  shell::BarraNavigazione* barra = f.NavBarMAIN;
  EXPECT_TRUE(barra->gruppo(QStringLiteral("NavBarMAINGroupSOGGETTI"))->isVisibleTo(&f));
  EXPECT_TRUE(barra->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE"))->isVisibleTo(&f));
  EXPECT_EQ(barra->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE"))->titolo(), QStringLiteral("Registro documenti"));
  EXPECT_EQ(barra->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI"))->text(), QStringLiteral("Anagrafica clienti"));
  EXPECT_EQ(f.TreeListPARCELLAZIONE->topLevelItem(0)->text(0), QStringLiteral("Fatture e parcelle"));
  // A new archive keeps double-entry accounting: the journal's link is not for it.
  EXPECT_TRUE(f.btnSelezioneContabilitaOrdinaria->isChecked());
  EXPECT_FALSE(barra->link(QStringLiteral("NavBarMAINItemPRIMANOTA"))
                   ->isVisibleTo(barra->gruppo(QStringLiteral("NavBarMAINGroupCONTABILITA"))));
  EXPECT_EQ(f.PageControlNAVBAR->currentIndex(), shared::PaginaMain::ElencoSoggetti);
  u.fotografa(QStringLiteral("pagina-principale"));
}

// The registry without the product's keys: said at the start, the window stays closed to work.
TEST(ChiaviDiRegistro, MancantiDetteAllAvvio) {
  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
  {
    QFile f(inst.registro());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&f);
    out << "[SOFTWARE]\n" << "Roviv\\CommonPath=" << inst.percorso(QString()) << "\n";
  }
  testsupport::Utente u;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Chiavi di registro mancanti!"));
  std::unique_ptr<shell::Programma> programma = primogiorno::Avvia();
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(u.messaggi().size(), 1) << elenco(u.messaggi());
  EXPECT_TRUE(shared::BinPath.isEmpty());
  EXPECT_FALSE(programma->main().PageControlMAIN->isEnabled());
}

// The demonstration archive on the engine of the case, the program started, the
// login page left to the test.
class PaginaDiAccesso : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = primogiorno::Avvia();
    f = &programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f->TimerINIZIO->isActive() && f->isVisible() && f->isActiveWindow(); }));
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) primogiorno::EliminaArchivioServer(archivio);
  }
  bool sullaPaginaPrincipale() {
    return testsupport::attendiFinche(
        [&] { return f->PageControlMAIN->currentIndex() == 1 && !f->TimerPAGINAATTIVA->isActive(); }, 20000);
  }

  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  shell::MainForm* f = nullptr;
  testsupport::Utente u;
};

// A wrong password refused, the right one with Enter: the subjects page with its card,
// the operations of the subjects; closing asks, Annulla keeps the program open.
TEST_P(PaginaDiAccesso, PasswordErrataPoiInvioEUscitaConfermata) {
  EXPECT_EQ(f->ComboBoxARCHIVIO->currentText(), archivio);
  EXPECT_EQ(f->TextEditUTENTE->text(), QStringLiteral("MARCO"));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("SBAGLIATA"), false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Nome utente o password non validi."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(f->PageControlMAIN->currentIndex(), 0);
  EXPECT_TRUE(f->ButtonLOGIN->isEnabled());

  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  // The demonstration's user has no e-mail for a lost password: not now.
  u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  ASSERT_TRUE(u.premi(Qt::Key_Return));
  ASSERT_TRUE(sullaPaginaPrincipale()) << elenco(u.messaggi());
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(f->pannelliStato[1]->text().trimmed(), QStringLiteral("MARCO"));
  // The status bar names the archive, on the server as a database.
  EXPECT_EQ(f->pannelliStato[2]->text(),
            (GetParam() == db::Engine::PostgreSQL ? QStringLiteral(" Database: ") : QStringLiteral(" ")) + archivio);

  // The subjects page, its card and its list, with the areas the program registers.
  QWidget* pagina = f->paginaIncorporata(shared::PaginaMain::ElencoSoggetti);
  ASSERT_NE(pagina, nullptr);
  EXPECT_TRUE(pagina->isVisible());
  auto* scheda = f->findChild<QWidget*>(QStringLiteral("SchedaSoggetto"));
  ASSERT_NE(scheda, nullptr);
  EXPECT_TRUE(scheda->isVisible());
  auto* griglia = f->findChild<QWidget*>(QStringLiteral("GridSOGGETTIDBTableView1"));
  ASSERT_NE(griglia, nullptr);
  EXPECT_TRUE(griglia->isVisible());
  // The operations button offers the subjects' own menu.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'elenco dei soggetti è stato copiato nel blocco degli appunti."));
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("Operazioni"), {QStringLiteral("Copia negli appunti")}));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  ASSERT_NE(f->ButtonOPERAZIONI->menu(), nullptr);
  EXPECT_EQ(f->ButtonOPERAZIONI->menu()->objectName(), QStringLiteral("PopupMenuSOGGETTI"));
  u.fotografa(QStringLiteral("pagina-soggetti"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Recapiti")));
  auto* schede = scheda->findChild<QTabWidget*>(QStringLiteral("PageControlANAGRAFICA"));
  ASSERT_NE(schede, nullptr);
  EXPECT_EQ(schede->currentWidget()->objectName(), QStringLiteral("TabSheetRECAPITI"));
  u.fotografa(QStringLiteral("scheda-recapiti"));

  // Closing asks; Annulla keeps the program, OK closes it.
  u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Uscire dall'applicazione?"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Esci")}));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_TRUE(f->isVisible());
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Uscire dall'applicazione?"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Esci")}));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !f->isVisible(); }));
}

// The agenda's page shown, then the program closed from the menu: the page lets its
// events go with their storage, and the program ends without touching either again.
TEST_P(PaginaDiAccesso, UscitaDopoLAgenda) {
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(sullaPaginaPrincipale()) << elenco(u.messaggi());
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), f->NavBarMAIN));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    auto* agenda = f->findChild<QWidget*>(QStringLiteral("TabSheetAGENDA"));
    return agenda && agenda->isVisible();
  })) << "la pagina dell'agenda non si è vista";
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Uscire dall'applicazione?"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Esci")}));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_TRUE(testsupport::attendiFinche([&] { return !f->isVisible(); }));
  programma.reset();
}

// The archive history cleared from the login page: No keeps it, Sì empties it.
TEST_P(PaginaDiAccesso, CronologiaSvuotataAllaSecondaRisposta) {
  const int voci = f->ComboBoxARCHIVIO->count();
  ASSERT_GE(voci, 1);
  ASSERT_GE(f->ComboBoxARCHIVIO->findText(archivio), 0);
  const QString domanda = QStringLiteral("Svuotare la cronologia degli archivi di Quorlen?");
  u.rispondi(QStringLiteral("No"), domanda);
  ASSERT_TRUE(u.clicca(QStringLiteral("Cancella cronologia")));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(f->ComboBoxARCHIVIO->count(), voci);
  EXPECT_FALSE(f->dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString().isEmpty());
  u.rispondi(QStringLiteral("Sì"), domanda);
  ASSERT_TRUE(u.clicca(QStringLiteral("Cancella cronologia")));
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  EXPECT_EQ(f->ComboBoxARCHIVIO->count(), 0);
  f->dati().TableSETTAGGI.refresh();
  EXPECT_EQ(f->dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString(), QString());
}

// The automatic backup of a local archive, due at start-up (the last one nine days
// ago, once a week): its window shows before the login page, and given up with
// "Annulla" the backup is due again tomorrow. Its date goes back to today less the
// interval plus one, 30/11/2018 - 7 + 1 = 24/11/2018: due once 7 days have passed,
// on 1/12/2018.
TEST(BackupAutomatico, RifiutatoTornaDomani) {
  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
  shared::ImpostaOggi(QDate(2018, 11, 30));
  QString archivio, e;
  ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(db::Engine::SQLite, inst, &archivio, &e)) << e.toStdString();
  const QString file = inst.percorso(QStringLiteral("sistema/sistema.db"));
  const auto ultimo = [&] {
    db::Session s(QStringLiteral("ProvaAutobackup"));
    QString errore;
    EXPECT_TRUE(s.openFile(file, &errore)) << errore.toStdString();
    return db::scalar(s, QStringLiteral("SELECT LASTBACKUP FROM AUTOBACKUP")).toDate();
  };
  {
    db::Session s(QStringLiteral("ProvaAutobackup"));
    ASSERT_TRUE(s.openFile(file, &e)) << e.toStdString();
    ASSERT_EQ(db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM AUTOBACKUP")).toInt(), 1);
    ASSERT_TRUE(s.execute(QStringLiteral("UPDATE AUTOBACKUP SET LASTBACKUP = ?, FREQUENZA = ?"), {QDate(2018, 11, 21), 7}, &e))
        << e.toStdString();
  }
  testsupport::Utente u;
  int chiesto = 0;
  u.quandoAppare(
      [&] {
        ++chiesto;
        u.fotografa(QStringLiteral("backup-automatico"));
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Backup archivio"));
  std::unique_ptr<shell::Programma> programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.attendiRisposte()) << elenco(u.messaggi());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));
  EXPECT_EQ(chiesto, 1);
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);  // the login page, after the backup's window
  EXPECT_EQ(ultimo(), QDate(2018, 11, 24));
}

QUORLEN_SU_OGNI_MOTORE(PaginaDiAccesso);

}  // namespace
