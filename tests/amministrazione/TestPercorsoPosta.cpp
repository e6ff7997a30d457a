// The mail and certified-mail settings as a studio meets them, from the Strumenti
// menu of the demonstration archive on both engines, every box a real one: "OK"
// refuses an incomplete set and keeps the dialog open; the two sets are kept apart;
// the password is sealed in the archive and read back whole; authentication switched
// off keeps the stored account.
#include "digitazione/DallAccesso.h"

#include "archive/SetSMTP.h"
#include "platform/net/Mail.h"
#include "support/ServerDiProva.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

const char* const kPosta = "Parametri di invio posta elettronica";
const char* const kPec = "Parametri di invio posta elettronica certificata";

class PercorsoPosta : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString leggi(const char* campo) {
    return DallAccesso::leggi(QStringLiteral("SELECT %1 FROM INTESTAZIONE").arg(QLatin1String(campo)));
  }
  // The settings dialog of that title opened from Strumenti; `azione` acts in it.
  ::testing::AssertionResult nelDialogo(const char* titolo, const std::function<void()>& azione) {
    u.quandoAppare(azione, QString::fromUtf8(titolo));
    if (!u.menu({QStringLiteral("Strumenti"), QString::fromUtf8(titolo) + QStringLiteral(" ...")}))
      return ::testing::AssertionFailure() << u.ultimoRifiuto().toStdString();
    if (!u.attendiRisposte()) return ::testing::AssertionFailure() << "non chiuso: " << messaggi();
    return ::testing::AssertionSuccess();
  }
  // A check box brought to the state asked, by a click when it is not there.
  void spunta(const char* didascalia, bool si) {
    QAbstractButton* b = u.pulsante(QString::fromUtf8(didascalia));
    ASSERT_NE(b, nullptr);
    if (b->isChecked() != si) u.clicca(b);
    EXPECT_EQ(b->isChecked(), si) << didascalia;
  }
  // "OK" clicked on an incomplete set: the real refusal, and the dialog still there.
  void rifiutato(const char* titolo) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Parametri di posta elettronica in uscita non corretti"));
    u.clicca(QStringLiteral("OK"));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.finestra()->windowTitle(), QString::fromUtf8(titolo));
  }

};

TEST_P(PercorsoPosta, RegoleDiOKEInsiemiSeparati) {
  ASSERT_TRUE(nelDialogo(kPosta, [&] {
    for (const char* campo : {"Server SMTP:", "Porta:", "Indirizzo e-mail:"}) u.compila(QString::fromUtf8(campo), QString());
    u.compila(QStringLiteral("Server SMTP:"), QStringLiteral("smtp.example.it"));
    rifiutato(kPosta);
    u.compila(QStringLiteral("Indirizzo e-mail:"), QStringLiteral("Studio@Example.it"));
    u.compila(QStringLiteral("Porta:"), QStringLiteral("587"));
    spunta("Usa protocollo TLS", true);
    spunta("Autenticazione server", true);
    u.compila(QStringLiteral("Nome account:"), QStringLiteral("studio"));
    u.compila(QStringLiteral("Password:"), QStringLiteral("Segreta!1"));
    u.fotografa(QStringLiteral("parametri-posta"));
    u.clicca(QStringLiteral("OK"));
  }));
  const QString sigillata = leggi("PASSWORDMAIL");
  EXPECT_FALSE(sigillata.isEmpty());
  EXPECT_FALSE(sigillata.contains(QStringLiteral("Segreta")));

  // The certified set: its address alone is not enough; the mail set stays as it is.
  ASSERT_TRUE(nelDialogo(kPec, [&] {
    for (const char* campo : {"Indirizzo e-mail:", "Server SMTP:", "Porta:", "Password:"})
      u.compila(QString::fromUtf8(campo), QString());
    u.compila(QStringLiteral("Indirizzo e-mail:"), QStringLiteral("studio@pec.example.it"));
    rifiutato(kPec);
    u.compila(QStringLiteral("Server SMTP:"), QStringLiteral("smtps.pec.example.it"));
    u.compila(QStringLiteral("Password:"), QStringLiteral("Pec-2026"));
    u.clicca(QStringLiteral("OK"));
  }));
  archive::ParametriPosta p;
  ASSERT_TRUE(archive::LeggiParametriPosta(shared::MainForm()->SessionDATA, &p));
  EXPECT_EQ(p.email, QStringLiteral("studio@example.it"));
  EXPECT_EQ(p.server, QStringLiteral("smtp.example.it"));
  EXPECT_EQ(p.password, QStringLiteral("Segreta!1"));
  EXPECT_EQ(p.pec, QStringLiteral("studio@pec.example.it"));
  EXPECT_EQ(p.passwordPec, QStringLiteral("Pec-2026"));
  EXPECT_EQ(leggi("PASSWORDMAIL"), sigillata);

  // Authentication switched off: the account's fields are shut and the stored account stays.
  ASSERT_TRUE(nelDialogo(kPosta, [&] {
    spunta("Autenticazione server", false);
    EXPECT_FALSE(u.campo(QStringLiteral("Nome account:"))->isEnabled());
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(leggi("USERNAMEMAIL"), QStringLiteral("studio"));
  EXPECT_EQ(leggi("PASSWORDMAIL"), sigillata);
}

// A studio's mail server with a certificate of a private authority: that authority,
// chosen in the real file dialog, is this installation's (its subject shown, kept after
// "OK") and the mail goes, the host name still checked; a file that is no certificate
// is refused by a real box; without the authority the refusal names the server. The
// certified-mail dialog shows the same authority, and "Nessuno" takes it away.
TEST_P(PercorsoPosta, CertificatoAggiuntivoAttendibileScelto) {
  const testnet::Certificato& c = testnet::certificatoDiProva();
  ASSERT_FALSE(c.cert.isEmpty());
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::StartTls)) << server.errori().toStdString();
  archive::ParametriPosta p;
  p.server = QStringLiteral("127.0.0.1");
  p.porta = server.porta();
  p.tls = true;
  p.email = QStringLiteral("studio@example.it");
  auto invia = [&] {
    return net::InviaMail(archive::ServerPosta(p, false),
                          archive::MailRecupero(p, QStringLiteral("x"), QStringLiteral("A"), QStringLiteral("B"),
                                                QStringLiteral("a@example.it"), QDateTime::currentDateTime()));
  };
  net::RisultatoRete r = invia();
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.errore.toStdString(), QStringLiteral("Il certificato del server di posta 127.0.0.1:%1 non è valido o non è attendibile: "
                                                   "connessione protetta rifiutata")
                                        .arg(p.porta)
                                        .toStdString());
  QTemporaryDir d;
  const QString nonPem = d.filePath(QStringLiteral("appunti.pem"));
  QFile x(nonPem);
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write("non sono un certificato");
  x.close();
  // The file typed into the real file dialog; then the refusal read and closed, when one is awaited.
  const auto scegli = [&](const QString& file, const QString& rifiuto = {}) {
    u.quandoAppare(
        [&, file] {
          u.scrivi(file);
          u.premi(Qt::Key_Return);
        },
        QStringLiteral("Certificato aggiuntivo attendibile"));
    if (!rifiuto.isEmpty()) u.rispondi(QStringLiteral("OK"), rifiuto);
    u.clicca(QStringLiteral("..."));
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  };
  const auto soggetto = [&] {
    auto* l = u.finestra()->findChild<QLabel*>(QStringLiteral("LabelSOGGETTOCERTIFICATO"));
    return l ? l->text() : QString();
  };
  ASSERT_TRUE(nelDialogo(kPosta, [&] {
    EXPECT_TRUE(u.campo(QStringLiteral("Certificato aggiuntivo attendibile:"))->property("text").toString().isEmpty());
    scegli(nonPem, QStringLiteral("Il file appunti.pem non contiene un certificato in formato PEM."));
    EXPECT_TRUE(u.campo(QStringLiteral("Certificato aggiuntivo attendibile:"))->property("text").toString().isEmpty());
    scegli(c.cert);
    EXPECT_EQ(soggetto(), QStringLiteral("Rilasciato a: localhost"));
    u.compila(QStringLiteral("Server SMTP:"), p.server);
    u.compila(QStringLiteral("Porta:"), QString::number(p.porta));
    spunta("Usa protocollo TLS", true);
    spunta("Autenticazione server", false);
    u.compila(QStringLiteral("Indirizzo e-mail:"), p.email);
    u.fotografa(QStringLiteral("certificato-posta"));
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(archive::CertificatoPostaAggiuntivo(), c.cert);
  r = invia();
  EXPECT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  ASSERT_TRUE(nelDialogo(kPec, [&] {
    EXPECT_EQ(soggetto(), QStringLiteral("Rilasciato a: localhost"));
    u.clicca(QStringLiteral("Nessuno"));
    u.compila(QStringLiteral("Indirizzo e-mail:"), QStringLiteral("studio@pec.example.it"));
    u.compila(QStringLiteral("Server SMTP:"), QStringLiteral("smtps.pec.example.it"));
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_TRUE(archive::CertificatoPostaAggiuntivo().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPosta);

}  // namespace
