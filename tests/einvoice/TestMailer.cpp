// The mail form against the loopback SMTP server: a plain relay's ".eml" copies, the
// questions of each document; the settings stored back.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/MailerFatturaPA.h"
#include "einvoice/ServiziEinvoice.h"
#include "support/ServerDiProva.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/servizi/IngressiFatturaElettronica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

using shared::Pulsante;
using shared::RisponditoreMessaggi;
using testnet::ServerSmtp;


QByteArray leggi(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Mailer : public prova::ArchivioConServizi {
 protected:
  void SetUp() override {
    ArchivioConServizi::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    einvoice::OpzioniTlsPosta().fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    einvoice::OpzioniTlsPosta().secondiConnessione = 5;
    // A document's folder, as the storage leaves it.
    cartella = protocolli + QStringLiteral("/PR/2021/000042");
    QDir().mkpath(cartella);
    // A signed-in user with every right.
    inserisci("SOGGETTI", {{"CODICE", 900}, {"COGNOME-RAGSOC", "Operatore"}, {"PERMESSI", QString(16, QLatin1Char('7'))}});
    main->TableUTENTECORRENTE.setSession(&dati());
    main->TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(main->TableUTENTECORRENTE.open());
    ASSERT_TRUE(main->TableUTENTECORRENTE.locate(QStringLiteral("CODICE"), {900}));
  }
  void TearDown() override {
    einvoice::OpzioniTlsPosta() = {};
    ArchivioConServizi::TearDown();
  }
  QString cartella;
};

// The e-invoice's certified mail with its protocol entry, sent from the prompt after
// the wizard on the demonstration archive: TestPercorsoWizard.

// A user who may not number protocols, the copy left next to the invoice: TestPercorsoWizard.

// Mail over STARTTLS with a login and a wrong password, from a fee note's print on the
// demonstration archive: TestPercorsoMailer. Here a document mailed for no client, which
// the prints a person mails from always name (and then the copy goes to the register).
TEST_P(Mailer, RelayInChiaroDueCopieSenzaOggetto) {
  const QString pdf = cartella + QStringLiteral("/Avviso 7.pdf");
  {
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 prova");
  }
  aggiorna("INTESTAZIONE", {{"SERVERMAIL", "127.0.0.1"}, {"EMAIL", "studio@esempio.it"}, {"USERNAMEMAIL", "utente"}});
  // A plain relay without credentials; two sendings without a subject keep both copies.
  ServerSmtp chiaro;
  ASSERT_TRUE(chiaro.avvia(ServerSmtp::Modo::Chiaro)) << chiaro.errori().toStdString();
  aggiorna("INTESTAZIONE", {{"PORTAMAIL", chiaro.porta()}, {"USETLSMAIL", false}, {"USESMPTSERVERMAIL", false}});
  for (int i = 1; i <= 2; ++i) {
    testsupport::quandoAperto([](QDialog* d) {
      auto* f = static_cast<einvoice::MailerForm*>(d);
      EXPECT_FALSE(f->EditUSERNAMEMAIL->isEnabled());
      RisponditoreMessaggi::azzera();
      RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
      f->ButtonINVIA->click();
    });
    shared::ServiziAree::stampe().mailer(pdf, QStringLiteral("preventivo"), false, false, QStringLiteral("cliente@esempio.it"), {});
  }
  QByteArray primo, secondo;
  ASSERT_TRUE(chiaro.attendiMessaggio(1, nullptr, &primo));
  ASSERT_TRUE(chiaro.attendiMessaggio(2, nullptr, &secondo));
  EXPECT_EQ(leggi(cartella + QStringLiteral("/email.eml")), primo);
  EXPECT_EQ(leggi(cartella + QStringLiteral("/email (1).eml")), secondo);
  EXPECT_NE(primo, secondo);
}

// The checks before the connection and the stock texts, from the fee note's print on the
// demonstration archive: TestPercorsoMailer.

// A provider's standard server picked in the certified-mail form: TestPercorsoWizard.

TEST(DomandeMail, PerDescrizioneDelDocumento) {
  const QList<std::pair<const char*, const char*>> casi{
      {"parcella", "Inviare la parcella tramite e-mail?"},
      {"nota di credito", "Inviare la nota di credito tramite e-mail?"},
      {"avviso di parcella", "Inviare l'avviso di parcella tramite e-mail?"},
      {"preventivo", "Inviare il preventivo tramite e-mail?"},
      {"copertina", "Inviare il documento tramite e-mail?"}};
  for (const auto& [testo, domanda] : casi)
    EXPECT_EQ(einvoice::DomandaInvioMail(QString::fromUtf8(testo), false).toStdString(), domanda);
  EXPECT_EQ(einvoice::DomandaInvioMail(QStringLiteral("parcella"), true), QStringLiteral("Inviare la fattura elettronica tramite e-mail?"));
}

QUORLEN_SU_OGNI_MOTORE(Mailer);

}  // namespace
