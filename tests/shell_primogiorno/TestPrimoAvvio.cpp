// A fresh installation's first start: the factory settings open the set-up wizard,
// and the archive it makes signs in from the login page without typing its path,
// locally and on a server whose administrator the installation does not know yet.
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

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace primogiorno;
using archive::ArchiviWizardForm;
using shared::RisponditoreMessaggi;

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
  static void premi(QWizard& w, QWizard::WizardButton b) {
    QAbstractButton* p = w.button(b);
    if (p && p->isVisible() && p->isEnabled()) QTest::mouseClick(p, Qt::LeftButton);
  }
  // The wizard, once it is on screen, filled in as a new studio fills it.
  void guidaProcedura() {
    auto* w = qobject_cast<ArchiviWizardForm*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible() || guidata) return;
    guidata = true;
    aperta = true;
    Schermata(w, QStringLiteral("primoavvio-procedura-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    premi(*w, QWizard::NextButton);
    w->ComboBoxARCHIVIO->setCurrentText(QStringLiteral("NUOVO"));
    if (pg()) {
      QTest::keyClicks(w->ComboBoxNOMEPCSERVER->lineEdit(), admin.host);
      // The installation's default administrator does not connect: asked, kept for this run only.
      archive::RisponditoreScelte::accoda(admin.user);
      archive::RisponditoreScelte::accoda(admin.password);
    }
    premi(*w, QWizard::NextButton);
    QTest::keyClicks(w->TextEditCOGNOME, QStringLiteral("Bianchi"));
    QTest::keyClicks(w->TextEditNOME, QStringLiteral("Anna"));
    QTest::keyClicks(w->TextEditLOGIN, QStringLiteral("studio"));
    QTest::keyClicks(w->TextEditPASSWORD, QStringLiteral("Primo-Giorno-1"));
    QTest::keyClicks(w->TextEditCONFERMAPASSWORD, QStringLiteral("Primo-Giorno-1"));
    premi(*w, QWizard::NextButton);
    // The municipality chosen from the list brings its province and postcode.
    const int pavia = w->LookupComboBoxSEDE->findText(QStringLiteral("PAVIA"));
    if (pavia >= 0) {
      w->LookupComboBoxSEDE->setCurrentIndex(pavia);
      Q_EMIT w->LookupComboBoxSEDE->textActivated(QStringLiteral("PAVIA"));
    }
    provincia = w->TextEditPROVINCIA->text();
    cap = w->TextEditCAP->text();
    premi(*w, QWizard::NextButton);
    w->ButtonEditPERCORSO->clear();
    QTest::keyClicks(w->ButtonEditPERCORSO, pg() ? nome : inst.percorso(QStringLiteral("archivi/") + nome));
    premi(*w, QWizard::FinishButton);
    // A wizard still open did not make the archive: it is closed, with what it said.
    if (w->isVisible()) {
      fallita = QStringLiteral("pagina %1: ").arg(w->currentId()) + RisponditoreMessaggi::testi().join(QLatin1Char('|'));
      w->reject();
    }
  }

  Installazione inst;
  db::ServerParams admin;
  QString nome, provincia, cap;
  bool guidata = false, aperta = false;
  QString fallita;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(PrimoAvvio, LaProceduraPreparaLAccesso) {
  QTimer pilota;
  pilota.setInterval(50);
  QObject::connect(&pilota, &QTimer::timeout, [this] { guidaProcedura(); });
  pilota.start();
  programma = Avvia();
  pilota.stop();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(aperta) << "la procedura guidata non si è aperta";
  ASSERT_TRUE(fallita.isEmpty()) << fallita.toStdString();
  ASSERT_TRUE(f.isVisible()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(provincia, QStringLiteral("PV"));
  EXPECT_EQ(cap, QStringLiteral("27100"));
  // The login page offers the new archive, in its field and in its history, with its user.
  const QString atteso = pg() ? nome : inst.percorso(QStringLiteral("archivi/") + nome);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), atteso);
  EXPECT_GE(f.ComboBoxARCHIVIO->findText(atteso), 0);
  EXPECT_EQ(f.TextEditUTENTE->text(), QStringLiteral("STUDIO"));
  Schermata(&f, QStringLiteral("primoavvio-login-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
  ASSERT_TRUE(Accedi(f, QStringLiteral("Primo-Giorno-1"))) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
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
