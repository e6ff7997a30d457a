// The File, Strumenti and "?" menus on the main window: which entries are on show,
// the backup entries, compaction, verification and repair, signing out, the cloud
// import interval, the automatic-backup form.
#include "Fixture.h"
#include "archive/Backup.h"
#include "archive/SceltaFile.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shell/MainForm.h"
#include "shell/MenuStrumenti.h"
#include "shell_main/Installazione.h"
#include "support/Ambiente.h"
#include "support/Archivi.h"
#include "support/Attesa.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <iostream>
#include <sqlite3.h>

using namespace shared;
using namespace amministrazione;

namespace {

class Menu : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    corrente = QDir::currentPath();
    ASSERT_TRUE(archivio.isValid());
    cartella = archivio.filePath(QStringLiteral("DATA"));
    QDir().mkpath(cartella);
    db::Session s(QStringLiteral("Session_PREPARA"));
    ASSERT_TRUE(s.openLocal(cartella));
    ASSERT_TRUE(s.createTable(testsupport::definizione("VERSIONE", {{"VERSIONE", 'A', 10}})));
    ASSERT_TRUE(s.createTable(
        testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}}, {"*Primario:ID", "NomeIndex:NOME"})));
    for (const char* n : {"ROSSI", "BIANCHI", "VERDI"})
      ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES (?)"), {QLatin1String(n)}));
    s.close();
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    archive::RisponditoreScelte::azzera();
    ModalitaServer = false;
    // The main window works from the program folder, which goes with the installation.
    QDir::setCurrent(corrente);
    Installazione::TearDown();
  }
  // The main window shown on the login page, its settings row on the test archive.
  void apri(shell::MainForm& f) {
    f.show();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    auto& s = f.dati().TableSETTAGGI;
    ASSERT_TRUE(s.edit());
    s.setValue(QStringLiteral("DATABASE"), cartella);
    ASSERT_TRUE(s.post());
    RisponditoreMessaggi::azzera();
  }
  QAction* azione(shell::MainForm& f, const char* nome) { return f.findChild<QAction*>(QLatin1String(nome)); }
  QTemporaryDir archivio;
  QString cartella;
  QString corrente;
};

TEST_F(Menu, VociDelMenuFilePerStatoDiAccesso) {
  shell::MainForm f;
  apri(f);
  // The dialogs the archive area lends, as start-up registers them.
  for (const char* v : {"btnCreaNuovoArchivio", "btnGestioneUtenti", "btnCambiaPassword"})
    shell::RegistraVoceMenu(QLatin1String(v), [] { return false; });
  const char* voci[] = {"btnEliminaArchivio",  "btnCreaNuovoArchivio", "btnBackup",         "btnBackupSmall",
                        "btnRestore",          "btnCompattaArchivio",  "btnVerificaArchivio", "btnGestioneUtenti",
                        "btnCambiaPassword",   "btnDisconnettiUtente"};
  struct Caso {
    bool accesso, server;
    const char* visibili;  // one letter per entry above
  } casi[] = {
      {false, false, "0111111000"},
      {false, true, "0111100000"},
      {true, false, "0000000111"},
      {true, true, "1000000111"},
  };
  for (const Caso& c : casi) {
    ModalitaServer = c.server;
    shell::ImpostaMenuFile(f, c.accesso);
    QString visti;
    for (const char* v : voci) {
      QAction* a = azione(f, v);
      ASSERT_TRUE(a) << v;
      visti += a->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    }
    EXPECT_EQ(visti, QLatin1String(c.visibili)) << "accesso " << c.accesso << " server " << c.server;
    EXPECT_TRUE(azione(f, "ActionESCI")->isVisible());
    EXPECT_FALSE(azione(f, "btnImpostazioniUtente")->isVisible());
  }
  // An entry whose dialog no area has registered is hidden, not shown greyed; ours are there.
  ModalitaServer = false;
  shell::ImpostaMenuFile(f, false);
  EXPECT_TRUE(azione(f, "btnBackup")->isVisible() && azione(f, "btnBackup")->isEnabled());
  shell::ImpostaMenuFile(f, true);
  shell::RegistraVoceMenu(QStringLiteral("btnGestioneUtenti"), {});
  EXPECT_FALSE(azione(f, "btnGestioneUtenti")->isVisible());
  shell::RegistraVoceMenu(QStringLiteral("btnGestioneUtenti"), [] { return true; });
  EXPECT_TRUE(azione(f, "btnGestioneUtenti")->isVisible() && azione(f, "btnGestioneUtenti")->isEnabled());
  for (const char* v : {"btnCreaNuovoArchivio", "btnGestioneUtenti", "btnCambiaPassword"}) shell::RegistraVoceMenu(QLatin1String(v), {});
}

TEST(IntervalloCloud, TrentaMinutiAlmeno) {
  EXPECT_EQ(shell::IntervalloImportazioneCloud(true, false, 29), 0);
  EXPECT_EQ(shell::IntervalloImportazioneCloud(true, false, 30), 1800000);
  EXPECT_EQ(shell::IntervalloImportazioneCloud(false, true, 45), 2700000);
  EXPECT_EQ(shell::IntervalloImportazioneCloud(false, false, 60), 0);
}

TEST_F(Menu, BackupDalMenuEEsiti) {
  shell::MainForm f;
  apri(f);
  QTemporaryDir dove;
  const QString file = dove.filePath(QStringLiteral("menu.VBK"));
  archive::RisponditoreScelte::accoda(file);
  azione(f, "btnBackupSmall")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Backup archivio dati effettuato con successo.")});
  EXPECT_TRUE(QFile::exists(file));
  // Cancelled in the save dialog: nothing is shown.
  RisponditoreMessaggi::azzera();
  archive::RisponditoreScelte::accoda(QString());
  azione(f, "btnBackup")->trigger();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  // Into the data folder itself.
  archive::RisponditoreScelte::accoda(cartella + QStringLiteral("/dentro.VBK"));
  azione(f, "btnBackup")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Impossibile salvare il backup all'interno dell'archivio dati.")});
  // A server archive is not backed up as a folder of files.
  ModalitaServer = true;
  RisponditoreMessaggi::azzera();
  azione(f, "btnBackupSmall")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("E' stato riscontrato un errore durante la procedura di backup archivio dati.")});
  ModalitaServer = false;
}

TEST_F(Menu, RipristinoDalMenuConDomanda) {
  shell::MainForm f;
  apri(f);
  QTemporaryDir dove;
  const QString file = dove.filePath(QStringLiteral("r.VBK"));
  ASSERT_EQ(archive::SalvaBackup({cartella, {}, {}}, false, file).esito, archive::BackupEseguito);
  const QString target = dove.filePath(QStringLiteral("NUOVA"));
  QDir().mkpath(target);
  archive::RisponditoreScelte::accoda(file);
  archive::RisponditoreScelte::accoda(target);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  azione(f, "btnRestore")->trigger();
  const auto mostrati = RisponditoreMessaggi::mostrati();
  ASSERT_EQ(mostrati.size(), 2);
  EXPECT_TRUE(mostrati[0].testo.startsWith(QStringLiteral(
      "Sta per essere ripristinato il contenuto del file relativo all'archivio DATI di VAZU Studio Tecnico in:\r\n\r\n")));
  EXPECT_EQ(mostrati[0].predefinito, Pulsante::No);
  EXPECT_EQ(mostrati[1].testo, QStringLiteral("Ripristino archivio dati effettuato con successo."));
  EXPECT_TRUE(QFile::exists(target + QStringLiteral("/archivio.db")));
  // Another extension is ignored without a word.
  RisponditoreMessaggi::azzera();
  archive::RisponditoreScelte::accoda(dove.filePath(QStringLiteral("x.ZIP")));
  archive::RisponditoreScelte::accoda(target);
  azione(f, "btnRestore")->trigger();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
}

TEST_F(Menu, CompattazioneConAccessoEsclusivo) {
  shell::MainForm f;
  apri(f);
  // Another workstation connected: the retry question, answered No, ends the work.
  {
    db::Session altra(QStringLiteral("Session_ALTRA"));
    ASSERT_TRUE(altra.openLocal(cartella));
    RisponditoreMessaggi::accodaRisposta(Pulsante::No);
    azione(f, "btnCompattaArchivio")->trigger();
    ASSERT_EQ(RisponditoreMessaggi::testi().size(), 1);
    EXPECT_TRUE(RisponditoreMessaggi::testi()[0].startsWith(
        QStringLiteral("Ottimizzazione archivi. Impossibile accedere in modo esclusivo ai file.")));
  }
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  azione(f, "btnCompattaArchivio")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{TestoMessaggio(QStringLiteral("Procedere con l'operazione di ottimizzazione e compattazione degli "
                                                       "archivi?\r\n\r\n*** ATTENZIONE! EFFETTUARE UN BACKUP PRIMA DI "
                                                       "PROCEDERE ***")),
                         QStringLiteral("Operazione terminata.")}));
  EXPECT_FALSE(f.dati().SessionDATA.isOpen());
  EXPECT_TRUE(AgendaAggiornabile);
}

// Points the index of PROVA at another column behind SQLite's back: its entries no
// longer match the rows, as after a crash in the middle of a write.
void guastaIndice(const QString& file) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(h,
                              "PRAGMA writable_schema = ON; "
                              "UPDATE sqlite_master SET sql = replace(sql, 'NOME)', 'ID)') "
                              "WHERE type = 'index' AND tbl_name = 'PROVA' AND sql LIKE '%NOME%';",
                              nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(h);
}

TEST_F(Menu, VerificaDiUnArchivioSanoEDiUnoConIndiceGuasto) {
  shell::MainForm f;
  apri(f);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  azione(f, "btnVerificaArchivio")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(1), QStringLiteral("Operazione terminata. Nessun errore riscontrato."));

  guastaIndice(cartella + QStringLiteral("/archivio.db"));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  azione(f, "btnVerificaArchivio")->trigger();
  const QStringList testi = RisponditoreMessaggi::testi();
  ASSERT_EQ(testi.size(), 3) << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString() << testi.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(testi[1], QStringLiteral("La tabella \"PROVA\" potrebbe essere danneggiata. Procedere con il recupero?"));
  EXPECT_EQ(testi[2], QStringLiteral("Operazione terminata.\r\n\r\n- Tabella PROVA recuperata."));
  db::Session s(QStringLiteral("Session_CONTROLLO"));
  ASSERT_TRUE(s.openLocal(cartella));
  EXPECT_EQ(db::scalar(s, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  EXPECT_EQ(righe(s, QStringLiteral("PROVA")), 3);
}

TEST_F(Menu, DisconnettiUtenteTornaAllaPaginaDiAccesso) {
  shell::MainForm f;
  apri(f);
  ASSERT_TRUE(f.dati().SessionDATA.openLocal(cartella));
  f.PageControlMAIN->setCurrentIndex(1);
  shell::ImpostaMenuFile(f, true);
  f.ButtonLOGIN->setEnabled(false);
  azione(f, "btnDisconnettiUtente")->trigger();
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_FALSE(f.dati().SessionDATA.isOpen());
  EXPECT_TRUE(f.dati().TableSETTAGGI.isActive());
  EXPECT_EQ(f.paginaOspitata(), nullptr);
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());
  EXPECT_TRUE(azione(f, "btnBackup")->isVisible());
  EXPECT_FALSE(azione(f, "btnDisconnettiUtente")->isVisible());
}

TEST_F(Menu, FormDelBackupAutomatico) {
  shell::MainForm f;
  apri(f);
  archive::BackupForm form(&f);
  form.show();
  EXPECT_FALSE(form.SpeedButtonSALVA->isEnabled());
  EXPECT_TRUE(form.CheckBoxMODELLI->isChecked());
  QTemporaryDir dove;
  const QString file = dove.filePath(QStringLiteral("auto.VBK"));
  archive::RisponditoreScelte::accoda(file);
  form.ButtonEditFILEScegli->click();
  EXPECT_EQ(form.ButtonEditFILE->text(), file);
  EXPECT_TRUE(form.SpeedButtonSALVA->isEnabled());
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/backup-automatico.png");
  form.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
  form.SpeedButtonSALVA->click();
  EXPECT_EQ(form.nResult, archive::BackupEseguito);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace

namespace {

// Deleting the current server archive: two questions, the user's password, then
// the database goes; a wrong password deletes nothing.
TEST_F(Menu, EliminazioneDellArchivioSulServer) {
  db::ServerParams pg;
  if (!testsupport::parametriPg(&pg)) {
    if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "QUORLEN_TEST_PG non impostata";
    GTEST_SKIP() << "PostgreSQL non disponibile";
  }
  for (const auto& [k, v] : {std::pair{settings::Chiave::AmministratoreServer, QVariant(pg.user)},
                             std::pair{settings::Chiave::PasswordAmministratore, QVariant(pg.password)},
                             std::pair{settings::Chiave::ServerPorta, QVariant(pg.port)},
                             std::pair{settings::Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))}})
    ASSERT_TRUE(settings::scrivi(k, v));
  const QString database = QStringLiteral("quorlen_elimina_%1").arg(QCoreApplication::applicationPid());
  db::Session admin(QStringLiteral("ProvaEliminaAdmin"));
  ASSERT_TRUE(admin.openServer(pg));
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database);
  ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE ") + database));
  auto esiste = [&] {
    return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {database}).toInt() > 0;
  };

  shell::MainForm f;
  apri(f);
  ModalitaServer = true;
  auto& d = f.dati();
  db::ServerParams p = pg;
  p.database = database;
  ASSERT_TRUE(d.SessionDATA.openServer(p));
  ASSERT_TRUE(d.SessionDATA.createTable(testsupport::definizione(
      "SOGGETTI", {{"CODICE", '+'}, {"LOGIN", 'A', 30}, {"PASSWORD", 'A', 250}}, {"*Primario:CODICE"})));
  ASSERT_TRUE(d.SessionDATA.execute(QStringLiteral("INSERT INTO SOGGETTI (LOGIN, PASSWORD) VALUES ('MARIO', ?)"),
                                    {HashPasswordUtente(QStringLiteral("Giusta1"))}));
  d.TableUTENTECORRENTE.setSession(&d.SessionDATA);
  d.TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
  ASSERT_TRUE(d.TableUTENTECORRENTE.open());
  shell::ImpostaMenuFile(f, true);
  EXPECT_TRUE(azione(f, "btnEliminaArchivio")->isVisible());

  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  archive::RisponditoreScelte::accoda(QStringLiteral("Sbagliata"));
  azione(f, "btnEliminaArchivio")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(2), QStringLiteral("Password non valida."));
  EXPECT_TRUE(d.SessionDATA.isOpen());
  EXPECT_TRUE(esiste());

  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  archive::RisponditoreScelte::accoda(QStringLiteral("Giusta1"));
  azione(f, "btnEliminaArchivio")->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi().size(), 2) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(d.SessionDATA.isOpen());
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_FALSE(esiste());
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database);
}

}  // namespace
