// The main window when the server connection of its data session goes: one question
// that says so and offers to connect again; Yes brings the archive back with its
// tables, No (or a failed reconnect) closes it as a sign-out does.
#include "Fixture.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "shell/Riconnessione.h"
#include "shell_main/Installazione.h"
#include "support/Ambiente.h"
#include "support/Archivi.h"
#include "support/Attesa.h"

#include <QPushButton>
#include <QThread>
#include <QTimer>

using shared::RisponditoreMessaggi;

namespace {

class Riconnessione : public Installazione {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(db::Engine::PostgreSQL);
    Installazione::SetUp();
    if (HasFatalFailure()) return;
    corrente = QDir::currentPath();
    archivio = std::make_unique<testsupport::Archivio>(db::Engine::PostgreSQL);
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    QString e;
    ASSERT_TRUE(archivio->sessione().createTable(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}}), &e))
        << e.toStdString();
    ASSERT_TRUE(archivio->sessione().execute(QStringLiteral("INSERT INTO PROVA (NOME) VALUES ('ROSSI')")));
    shared::ModalitaServer = true;
  }
  void TearDown() override {
    shared::ModalitaServer = false;
    // The main window works from the program folder, which goes with the installation.
    QDir::setCurrent(corrente);
    archivio.reset();
    Installazione::TearDown();
  }
  // The window as after a sign-in on the server: its data session open, a table of
  // the archive open on it.
  void accedi(shell::MainForm& f, db::Table& t) {
    f.show();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(f.dati().SessionDATA.openServer(archivio->parametri()));
    shell::PreparaRiconnessione(f);
    t.setSession(&f.dati().SessionDATA);
    t.setTableName(QStringLiteral("PROVA"));
    ASSERT_TRUE(t.open());
    RisponditoreMessaggi::azzera();
  }
  // What a server restart does to the window's connection, found by its next statement.
  void perdiConnessione(shell::MainForm& f) {
    db::Session& s = f.dati().SessionDATA;
    const qint64 pid = db::scalar(s, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    auto admin = archivio->nuovaSessione(QStringLiteral("Amministratore"));
    ASSERT_TRUE(db::scalar(*admin, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    for (int i = 0; i < 1000 && db::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0; ++i)
      QThread::msleep(20);
    QString e;
    EXPECT_FALSE(s.execute(QStringLiteral("UPDATE PROVA SET NOME = 'MAI SCRITTO'"), {}, &e));
    EXPECT_FALSE(s.isOpen()) << e.toStdString();
  }
  std::unique_ptr<testsupport::Archivio> archivio;
  QString corrente;
};

TEST_F(Riconnessione, SiRiapreLArchivioConLeSueTabelle) {
  shell::MainForm f;
  db::Table t;
  accedi(f, t);
  perdiConnessione(f);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !RisponditoreMessaggi::mostrati().isEmpty(); }));
  const auto mostrati = RisponditoreMessaggi::mostrati();
  ASSERT_EQ(mostrati.size(), 1) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(mostrati[0].testo.startsWith(QStringLiteral("Connessione al server del database interrotta")))
      << mostrati[0].testo.toStdString();
  EXPECT_EQ(mostrati[0].predefinito, shared::Pulsante::Yes);
  EXPECT_TRUE(f.dati().SessionDATA.isOpen());
  ASSERT_TRUE(t.isActive());
  EXPECT_EQ(t.value(QStringLiteral("NOME")).toString(), QStringLiteral("ROSSI")) << "the failed write wrote nothing";
  EXPECT_TRUE(f.dati().SessionDATA.execute(QStringLiteral("UPDATE PROVA SET NOME = 'BIANCHI'")));
}

TEST_F(Riconnessione, NoChiudeLArchivio) {
  shell::MainForm f;
  db::Table t;
  accedi(f, t);
  f.ButtonLOGIN->setEnabled(false);
  perdiConnessione(f);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !RisponditoreMessaggi::mostrati().isEmpty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_FALSE(f.dati().SessionDATA.isOpen());
  EXPECT_FALSE(f.dati().SessionDATA.connectionLost());
  EXPECT_FALSE(t.isActive());
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled()) << "back on the login page";
}

}  // namespace
