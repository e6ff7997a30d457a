// A fresh installation's first start: the factory settings open the set-up wizard,
// and the archive it makes signs in from the login page without typing its path,
// locally and on a server whose administrator the installation does not know yet.
// Through the user driver only, on real message boxes and prompts.
#include "Programma.h"

#include "archive/ConnessioniServer.h"
#include "archive/ProceduraGuidata.h"
#include "archive/SceltaFile.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace primogiorno;
using archive::ArchiviWizardForm;
using testsupport::Utente;

namespace {

class PrimoAvvio : public ::testing::TestWithParam<db::Engine> {
 protected:
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    nome = QStringLiteral("PRIMOAVVIO%1").arg(QCoreApplication::applicationPid());
    if (pg()) {
      ASSERT_TRUE(testsupport::parametriPg(&admin));
      // A server installation as the installer leaves it: where the server is, not who runs it.
      using settings::Chiave;
      for (const auto& [k, v] : {std::pair{Chiave::ModalitaServer, QVariant(true)},
                                 std::pair{Chiave::ServerHost, QVariant(admin.host)},
                                 std::pair{Chiave::ServerPorta, QVariant(admin.port)},
                                 std::pair{Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))}})
        ASSERT_TRUE(settings::scrivi(k, v));
    }
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaAmministratoreServerPerLaSessione({});
    archive::RisponditoreScelte::azzera();
    if (pg()) {
      db::Session s(QStringLiteral("PrimoAvvioAdmin"));
      admin.database = QStringLiteral("postgres");
      if (s.openServer(admin)) {
        for (const QString& d : {nome, nome.toLower()})
          s.execute(QStringLiteral("DROP DATABASE IF EXISTS \"") + d + QStringLiteral("\" WITH (FORCE)"));
        for (const QString& r : {archive::NomeRuoloServer(QStringLiteral("STUDIO")), archive::RuoloArchivioServer(nome),
                                 archive::ProprietarioArchivioServer(nome), archive::RuoloArchivioServer(nome.toLower()),
                                 archive::ProprietarioArchivioServer(nome.toLower())})
          s.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
      }
    }
  }
  // The wizard, once it is on screen, filled in as a new studio fills it.
  void guidaProcedura() {
    auto* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
    aperta = true;
    u.fotografa(QStringLiteral("procedura"));
    u.clicca(QStringLiteral("Avanti >"));
    u.scegli(QStringLiteral("Archivio:"), QStringLiteral("NUOVO"));
    if (pg()) {
      u.compila(QStringLiteral("Nome PC Server:"), admin.host);
      // The installation's default administrator does not connect: asked, kept for this run only.
      for (const QString& risposta : {admin.user, admin.password})
        u.quandoAppare(
            [this, risposta] {
              u.scrivi(risposta);
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Amministratore del database server"));
    }
    u.clicca(QStringLiteral("Avanti >"));
    u.compila(QStringLiteral("Cognome:"), QStringLiteral("Bianchi"));
    u.compila(QStringLiteral("Nome:"), QStringLiteral("Anna"));
    u.compila(QStringLiteral("Login utente:"), QStringLiteral("studio"));
    u.compila(QStringLiteral("Password:"), QStringLiteral("Primo-Giorno-1"));
    u.compila(QStringLiteral("Conferma password:"), QStringLiteral("Primo-Giorno-1"));
    u.clicca(QStringLiteral("Avanti >"));
    // The municipality chosen from the list brings its province and postcode.
    u.scegli(QStringLiteral("Sede:"), QStringLiteral("PAVIA"));
    provincia = w ? w->TextEditPROVINCIA->text() : QString();
    if (auto* c = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("C.A.P.:")))) cap = c->text();
    u.clicca(QStringLiteral("Avanti >"));
    u.compila(pg() ? QStringLiteral("Nome database:") : QStringLiteral("Percorso archivio:"),
              pg() ? nome : inst.percorso(QStringLiteral("archivi/") + nome));
    u.clicca(QStringLiteral("Fine"));
    // A wizard still open did not make the archive: it is left, with what it said.
    if (w && w->isVisible()) {
      fallita = QStringLiteral("pagina %1: ").arg(w->currentId()) + u.messaggi().join(QLatin1Char('|'));
      u.clicca(QStringLiteral("Annulla"));
    }
  }

  // Message boxes are real: a person answers them.
  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  db::ServerParams admin;
  QString nome, provincia, cap;
  bool guidata = false, aperta = false;
  QString fallita;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(PrimoAvvio, LaProceduraPreparaLAccesso) {
  u.quandoAppare([this] { guidaProcedura(); }, QStringLiteral("Creazione guidata archivi"));
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(aperta) << "la procedura guidata non si è aperta";
  ASSERT_TRUE(fallita.isEmpty()) << fallita.toStdString();
  ASSERT_TRUE(f.isVisible()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(provincia, QStringLiteral("PV"));
  EXPECT_EQ(cap, QStringLiteral("27100"));
  // The login page offers the new archive, in its field and in its history, with its user.
  const QString atteso = pg() ? nome : inst.percorso(QStringLiteral("archivi/") + nome);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), atteso);
  EXPECT_GE(f.ComboBoxARCHIVIO->findText(atteso), 0);
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("STUDIO"));
  u.fotografa(QStringLiteral("login"));
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("Primo-Giorno-1"))) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.pannelliStato[1]->text().trimmed(), QStringLiteral("STUDIO"));
  // The administrator typed in the wizard was never written down.
  if (pg()) {
    for (const QString& file : {inst.registro(), settings::percorsoFilePrivato(inst.registro())}) {
      QFile f2(file);
      if (f2.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(f2.readAll().contains(admin.password.toUtf8())) << file.toStdString();
      }
    }
    EXPECT_NE(settings::leggi(settings::Chiave::PasswordAmministratore).toString(), admin.password);
  }
}

QUORLEN_SU_OGNI_MOTORE(PrimoAvvio);
