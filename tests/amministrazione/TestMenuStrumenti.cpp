// The File, Strumenti and "?" menus on the main window: which entries are on show,
// the backup entries, compaction, verification and repair, signing out, the cloud
// import interval, the automatic-backup form. The menus are opened with the mouse by
// their titles, the choosers and boxes are real and answered as the user answers them.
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
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

using namespace shared;
using namespace amministrazione;

namespace {

class Menu : public Installazione {
 protected:
  void SetUp() override {
    Installazione::SetUp();
    // The boxes are real: the person answers them.
    RisponditoreMessaggi::disattiva();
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
    f.activateWindow();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isActiveWindow(); }));
    auto& s = f.dati().TableSETTAGGI;
    ASSERT_TRUE(s.edit());
    s.setValue(QStringLiteral("DATABASE"), cartella);
    ASSERT_TRUE(s.post());
  }
  // An entry of the File menu, as the user picks it; the windows it opens are said before.
  bool voceFile(const char* voce, int ms = 20000) {
    // The window a closed box leaves comes forward first, as the window manager brings it.
    testsupport::attendiFinche([] { return QApplication::activeWindow() != nullptr; });
    const bool fatto = u.menu({QStringLiteral("File"), QString::fromUtf8(voce)});
    return u.attendiRisposte(ms) && fatto;
  }
  // The texts of the boxes answered since the last call, without their titles.
  QStringList testi() {
    QStringList t;
    for (; letti < u.messaggi().size(); ++letti) {
      const QString m = u.messaggi().at(letti);
      t << m.mid(m.indexOf(QStringLiteral(": ")) + 2);
    }
    return t;
  }
  // The File menu opened with the mouse: the captions on show, in order; closed with Esc.
  QStringList vociFile(shell::MainForm& f) {
    QStringList voci;
    spente.clear();
    if (!u.menu({QStringLiteral("File")})) return voci;
    QMenu* m = nullptr;
    if (!testsupport::attendiFinche([&] { return (m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }))
      return voci;
    for (QAction* a : m->actions())
      if (a->isVisible() && !a->isSeparator()) {
        voci << testsupport::Utente::pulito(a->text());
        if (!a->isEnabled()) spente << voci.back();
      }
    QTest::keyClick(m, Qt::Key_Escape);
    testsupport::attendiFinche([&] { return !QApplication::activePopupWidget() && f.isActiveWindow(); });
    return voci;
  }
  // A file or folder name typed into the chooser that opens, then Enter.
  void scegli(const QString& nome, const QString& titolo = {}) {
    u.quandoAppare([this, nome] { u.scrivi(nome) && u.premi(Qt::Key_Return); }, titolo);
  }
  testsupport::Utente u;
  int letti = 0;
  QString primo;  // a box's text read by the test itself
  QStringList spente;  // the File menu's greyed entries, at its last opening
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
  const char* voci[] = {"Elimina archivio dati",
                        "Crea nuovo archivio dati ...",
                        "Backup completo (archivio dati e documenti) ...",
                        "Backup del solo archivio dati ...",
                        "Ripristino archivio ...",
                        "Compatta archivio",
                        "Verifica e ripara archivio",
                        "Gestione utenti ...",
                        "Cambia password ...",
                        "Disconnetti utente"};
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
    const QStringList mostrate = vociFile(f);
    QString visti;
    for (const char* v : voci) visti += mostrate.contains(QString::fromUtf8(v)) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(visti, QLatin1String(c.visibili))
        << "accesso " << c.accesso << " server " << c.server << ": " << mostrate.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mostrate.contains(QStringLiteral("Esci")));
    EXPECT_FALSE(mostrate.contains(QStringLiteral("Impostazioni utente ...")));
  }
  // An entry whose dialog no area has registered is hidden, not shown greyed; ours are there.
  ModalitaServer = false;
  shell::ImpostaMenuFile(f, false);
  EXPECT_TRUE(vociFile(f).contains(QStringLiteral("Backup completo (archivio dati e documenti) ...")));
  EXPECT_FALSE(spente.contains(QStringLiteral("Backup completo (archivio dati e documenti) ...")));
  shell::ImpostaMenuFile(f, true);
  shell::RegistraVoceMenu(QStringLiteral("btnGestioneUtenti"), {});
  EXPECT_FALSE(vociFile(f).join(QLatin1Char('|')).contains(QStringLiteral("Gestione utenti")));
  shell::RegistraVoceMenu(QStringLiteral("btnGestioneUtenti"), [] { return true; });
  EXPECT_TRUE(vociFile(f).contains(QStringLiteral("Gestione utenti ...")));
  EXPECT_FALSE(spente.contains(QStringLiteral("Gestione utenti ...")));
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
  scegli(file);
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Backup del solo archivio dati ...")) << u.ultimoRifiuto().toStdString();
  EXPECT_EQ(testi(), QStringList{QStringLiteral("Backup archivio dati effettuato con successo.")});
  EXPECT_TRUE(QFile::exists(file));
  // Cancelled in the save dialog: nothing is shown (a box nobody expects fails the test).
  u.quandoAppare([&] { u.premi(Qt::Key_Escape); });
  ASSERT_TRUE(voceFile("Backup completo (archivio dati e documenti) ..."));
  EXPECT_TRUE(testi().isEmpty());
  // Into the data folder itself.
  scegli(cartella + QStringLiteral("/dentro.VBK"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Backup completo (archivio dati e documenti) ..."));
  EXPECT_EQ(testi(), QStringList{QStringLiteral("Impossibile salvare il backup all'interno dell'archivio dati.")});
  // A server archive is not backed up as a folder of files.
  ModalitaServer = true;
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Backup del solo archivio dati ..."));
  EXPECT_EQ(testi(), QStringList{QStringLiteral("E' stato riscontrato un errore durante la procedura di backup archivio dati.")});
  ModalitaServer = false;
  u.fotografa(QStringLiteral("backup-dal-menu"));
}

TEST_F(Menu, RipristinoDalMenuConDomanda) {
  shell::MainForm f;
  apri(f);
  QTemporaryDir dove;
  const QString file = dove.filePath(QStringLiteral("r.VBK"));
  ASSERT_EQ(archive::SalvaBackup({cartella, {}, {}}, false, file).esito, archive::BackupEseguito);
  const QString target = dove.filePath(QStringLiteral("NUOVA"));
  QDir().mkpath(target);
  scegli(file);
  scegli(target);
  // The question stands on "No"; the user reads it and clicks "Sì".
  QString predefinito;
  u.quandoAppare([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (box->defaultButton()) predefinito = testsupport::Utente::pulito(box->defaultButton()->text());
    primo = box->text();
    u.clicca(QStringLiteral("Sì"));
  });
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Ripristino archivio ...", 60000)) << u.ultimoRifiuto().toStdString();
  EXPECT_TRUE(primo.startsWith(QStringLiteral(
      "Sta per essere ripristinato il contenuto del file relativo all'archivio DATI di VAZU Studio Tecnico in:\r\n\r\n")))
      << primo.toStdString();
  EXPECT_EQ(predefinito, QStringLiteral("No"));
  EXPECT_EQ(testi(), QStringList{QStringLiteral("Ripristino archivio dati effettuato con successo.")});
  EXPECT_TRUE(QFile::exists(target + QStringLiteral("/archivio.db")));
  // Another extension is ignored without a word.
  const QString zip = dove.filePath(QStringLiteral("x.ZIP"));
  amministrazione::scrivi(zip, "PK");
  scegli(zip);
  scegli(target);
  ASSERT_TRUE(voceFile("Ripristino archivio ..."));
  EXPECT_TRUE(testi().isEmpty());
}

TEST_F(Menu, CompattazioneConAccessoEsclusivo) {
  shell::MainForm f;
  apri(f);
  // Another workstation connected: the retry question, answered No, ends the work.
  {
    db::Session altra(QStringLiteral("Session_ALTRA"));
    ASSERT_TRUE(altra.openLocal(cartella));
    u.rispondi(QStringLiteral("No"));
    ASSERT_TRUE(voceFile("Compatta archivio"));
    const QStringList t = testi();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Ottimizzazione archivi. Impossibile accedere in modo esclusivo ai file.")));
  }
  u.rispondi(QStringLiteral("Sì"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Compatta archivio"));
  EXPECT_EQ(testi(),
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
  u.rispondi(QStringLiteral("Sì"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Verifica e ripara archivio"));
  EXPECT_EQ(testi().value(1), QStringLiteral("Operazione terminata. Nessun errore riscontrato."));

  guastaIndice(cartella + QStringLiteral("/archivio.db"));
  u.rispondi(QStringLiteral("Sì"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("potrebbe essere danneggiata"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Verifica e ripara archivio"));
  const QStringList t = testi();
  ASSERT_EQ(t.size(), 3) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(t[1], QStringLiteral("La tabella \"PROVA\" potrebbe essere danneggiata. Procedere con il recupero?"));
  EXPECT_EQ(t[2], QStringLiteral("Operazione terminata.\r\n\r\n- Tabella PROVA recuperata."));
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
  ASSERT_TRUE(voceFile("Disconnetti utente"));
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_FALSE(f.dati().SessionDATA.isOpen());
  EXPECT_TRUE(f.dati().TableSETTAGGI.isActive());
  EXPECT_EQ(f.paginaOspitata(), nullptr);
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());
  const QStringList voci = vociFile(f);
  EXPECT_TRUE(voci.contains(QStringLiteral("Backup completo (archivio dati e documenti) ...")));
  EXPECT_FALSE(voci.contains(QStringLiteral("Disconnetti utente")));
}

// A week after the last backup the program, as it starts, offers the backup form.
TEST_F(Menu, FormDelBackupAutomatico) {
  // The automatic backup as the start-up registers it.
  shell::servizi().backupAutomatico = [] {
    QString salvati;
    return archive::EseguiBackup(true, &salvati, true, true) == archive::BackupEseguito ? shell::EsitoBackup::Eseguito
                                                                                         : shell::EsitoBackup::Fallito;
  };
  {
    shell::MainForm prima;
    apri(prima);  // the first start counts the week from today
  }
  shared::ImpostaOggi(shared::Oggi().addDays(7));
  QTemporaryDir dove;
  const QString file = dove.filePath(QStringLiteral("auto.VBK"));
  bool salvaSpento = false, modelli = false;
  QString scelto;
  int risultato = -1, esito = -1;
  archive::BackupForm* form = nullptr;
  u.quandoAppare(
      [&] {
        form = qobject_cast<archive::BackupForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        salvaSpento = !u.pulsante(QStringLiteral("Salva"))->isEnabled();
        modelli = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Includi modelli, documenti delle pratiche e protocolli")))->isChecked();
        scegli(file);
        ASSERT_TRUE(u.clicca(QStringLiteral("...")));
        scelto = form->ButtonEditFILE->text();
        u.fotografa(QStringLiteral("backup-automatico"));
        QObject::connect(form, &QDialog::finished, [&](int r) {
          risultato = r;
          esito = form->nResult;
        });
        u.clicca(QStringLiteral("Salva"));
      },
      QStringLiteral("Backup archivio"));
  shell::MainForm f;
  f.show();
  ASSERT_TRUE(u.attendiRisposte(60000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(salvaSpento);
  EXPECT_TRUE(modelli);
  EXPECT_EQ(scelto, file);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(esito, archive::BackupEseguito);
  EXPECT_EQ(risultato, QDialog::Accepted);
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
  EXPECT_TRUE(vociFile(f).contains(QStringLiteral("Elimina archivio dati")));

  // Two questions, then the password typed into its box.
  const auto elimina = [&](const QString& password) {
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("verranno cancellati"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("veramente eliminare"));
    u.quandoAppare([this, password] { u.scrivi(password) && u.premi(Qt::Key_Return); }, QStringLiteral("Richiesta password"));
  };
  elimina(QStringLiteral("Sbagliata"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(voceFile("Elimina archivio dati"));
  EXPECT_EQ(testi().value(2), QStringLiteral("Password non valida."));
  EXPECT_TRUE(d.SessionDATA.isOpen());
  EXPECT_TRUE(esiste());

  elimina(QStringLiteral("Giusta1"));
  ASSERT_TRUE(voceFile("Elimina archivio dati"));
  const QStringList t = testi();
  EXPECT_EQ(t.size(), 2) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(d.SessionDATA.isOpen());
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_FALSE(esiste());
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + database);
}

}  // namespace
