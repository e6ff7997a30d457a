// The print dialog's hand-offs below the windows: its composer and mail commands
// waiting while no area lends them, and the wizard that downloads the spreadsheet
// program from a loopback stand-in of the maker's server, shown on its own. The
// outputs as a person prints them are in the walks from the login.
#include "ProvaStampa.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "printing/StampaParcella.h"
#include "printing/WizardTivra.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"
#include "support/ServerDiProva.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace printing;

namespace {

// The composer and the mailer come from other areas, which the program always
// registers at its start: only without them (a state no window reaches) do their
// commands wait.
class Uscite : public prova::DialogoStampa {
 protected:
  void SetUp() override {
    DialogoStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ServiziAree::stampe() = {};
    doc = documento(QDate(2020, 5, 14), "Preventivo");
    riga(doc, 300, "22");
  }
  void TearDown() override {
    shared::ServiziAree::stampe() = {};
    DialogoStampa::TearDown();
  }
  qint64 doc = 0;
};

TEST_P(Uscite, SenzaComposizioneEMailerLeVociAttendono) {
  DialogoStampa::dialogo(doc, [&] {
    auto* roviv = nelDialogo<QPushButton>("SpeedButtonROVIV");
    ASSERT_TRUE(roviv && stampa());
    EXPECT_FALSE(roviv->isEnabled());
    EXPECT_FALSE(stampa()->azione("MenuItemSTANDARD")->isEnabled());
    EXPECT_FALSE(stampa()->azione("MenuItemPEC")->isEnabled());
  });
}

QUORLEN_SU_OGNI_MOTORE(Uscite);

// ---- the wizard, against the loopback stand-in of the maker's server ----

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
    ASSERT_TRUE(server.avvia(QStringLiteral("server_http.py"), {QStringLiteral("--cert"), testnet::certificatoDiProva().cert,
                                                                QStringLiteral("--chiave"), testnet::certificatoDiProva().chiave}))
        << server.errori().toStdString();
    indirizzo(QStringLiteral("https://127.0.0.1:%1/dati?n=%2").arg(server.porta()).arg(dimensione));
  }
  void TearDown() override {
    settings::scrivi(settings::Chiave::IndirizzoTivra, settings::definizione(settings::Chiave::IndirizzoTivra).predefinito);
  }
  static void indirizzo(const QString& url) { ASSERT_TRUE(settings::scrivi(settings::Chiave::IndirizzoTivra, url)); }
  // Shows the wizard and goes on to the download with "Avanti"; the moves of the bar are counted.
  void avvia(WizardTivraForm& w) {
    w.opzioniTls.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    QObject::connect(w.ProgressBarDOWNLOAD, &QProgressBar::valueChanged, [this](int v) {
      if (v > 0) ++mosse;
    });
    w.show();
    ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Informazione")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti")));
  }
  QTemporaryDir temp;
  testnet::ServerDiProva server;
  int mosse = 0;
  testsupport::Utente u;
  static constexpr int dimensione = 3 * 1024 * 1024;
};

TEST_F(Wizard, DownloadConAvanzamentoEFine) {
  WizardTivraForm w;
  w.show();
  ASSERT_TRUE(u.attendiFinestra(QStringLiteral("Informazione")));
  u.fotografa(QStringLiteral("wizard-scelta"));
  avvia(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.LabelSALVATO->isVisible(); }, 20000)) << u.messaggi().join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(mosse, 1);
  EXPECT_EQ(QFileInfo(w.cFileName).size(), dimensione);
  EXPECT_EQ(w.LabelSTATO->text(), QStringLiteral("Download in corso (3.072 Kb. di 3.072 Kb.) - 00:00:00 al termine"));
  u.fotografa(QStringLiteral("wizard-download"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
  EXPECT_EQ(w.cResult, temp.filePath(QStringLiteral("tivrasetup.exe")));
  EXPECT_TRUE(QFile::exists(w.cResult));
}

TEST_F(Wizard, AnnullatoDuranteIlDownloadNonLasciaFile) {
  // "No" lets the transfer go on; "Sì" stops it.
  for (const bool annulla : {false, true}) {
    WizardTivraForm w;
    bool chiesto = false;
    QObject::connect(w.ProgressBarDOWNLOAD, &QProgressBar::valueChanged, [&] {
      if (chiesto) return;
      chiesto = true;
      u.rispondi(annulla ? QStringLiteral("Sì") : QStringLiteral("No"),
                 QStringLiteral("Annullare il download del programma d'installazione di Tivra?"));
      u.clicca(QStringLiteral("Annulla"));
    });
    avvia(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible() || w.LabelSALVATO->isVisible(); }, 20000));
    EXPECT_TRUE(chiesto);
    EXPECT_TRUE(u.attendiRisposte());
    if (!annulla) {
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(QFileInfo(w.cFileName).size(), dimensione);
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));  // cancelled once done: the installer goes too
    } else {
      EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(w.cResult, QStringLiteral("ANNULLAOP"));
    EXPECT_FALSE(QFile::exists(w.cFileName));
  }
}

TEST_F(Wizard, IndirizzoNonProtettoRifiutato) {
  indirizzo(QStringLiteral("http://127.0.0.1:%1/dati?n=10").arg(server.porta()));
  WizardTivraForm w;
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'indirizzo di download di Tivra non è un indirizzo protetto"));
  avvia(w);
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(w.currentId(), WizardTivraForm::PaginaScelta);
  EXPECT_FALSE(QFile::exists(w.cFileName));
}

}  // namespace
