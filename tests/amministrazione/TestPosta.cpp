// Mail settings below the Strumenti menu's walk: the value of the old schema sealed,
// the recovery mail as it reaches the loopback SMTP stand-in, and a login over a plain
// connection refused.
#include "archive/SetSMTP.h"
#include "platform/db/Query.h"
#include "platform/net/Mail.h"
#include "support/ServerDiProva.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Password.h"
#include "support/Ambiente.h"

#include <QJsonObject>
#include <QTemporaryDir>

using namespace shared;

namespace {

// Quoted-printable back to bytes (soft line breaks and =XX escapes).
QByteArray daQuotedPrintable(const QByteArray& qp) {
  QByteArray out;
  for (int i = 0; i < qp.size(); ++i) {
    // A soft line break is tested before the hex escape, because both start with '='. Read as hex
    // digits, the CR and LF would fail to convert and leave a zero byte in the text. The loop's
    // own increment skips the '=', so two more steps are enough.
    if (qp[i] == '=' && i + 2 < qp.size() && qp[i + 1] == '\r' && qp[i + 2] == '\n') {
      i += 2;
    } else if (qp[i] == '=' && i + 2 < qp.size()) {
      // For "=3C" the two characters after '=' are read in base 16, giving 0x3C, the byte '<'. An
      // '=' with fewer than two bytes after it is copied as it stands.
      out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += qp[i];
    }
  }
  return out;
}

// An archive on the engine under test with its key prepared and one letterhead row, which is where
// the mail password is kept.
class Posta : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before the archive is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(registro.isValid());
    // The environment belongs to the whole process: TearDown removes the variable, or later tests
    // would point to a temporary folder already deleted.
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    crea(testsupport::definizioneFabbrica(QStringLiteral("INTESTAZIONE")));
    // The test below updates PASSWORDMAIL without a WHERE clause, so a row must already exist for
    // the value to land in.
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (EMAIL) VALUES ('')"));
    QString e;
    ASSERT_TRUE(PreparaChiaveArchivio(dati(), &e)) << e.toStdString();
    TitoloProgramma = QStringLiteral("Quorlen");
  }
  void TearDown() override {
    ProvaArchivio::TearDown();
    qunsetenv("QUORLEN_REGISTRY");
  }
  QTemporaryDir registro;
};

TEST_P(Posta, UnValoreNelVecchioSchemaVieneSigillato) {
  const QByteArray vecchio = CodificaXOR(TestoInAnsi(QStringLiteral("Antica")),
                                         QByteArrayLiteral("k2m5r81q7wiv4.u93tb6y1"));
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET PASSWORDMAIL = ?"), {AnsiInTesto(vecchio)});
  archive::ParametriPosta p;
  // Reading is what converts the value: the call returns the password in clear and also rewrites
  // the column. That is why the column is read again only after it.
  ASSERT_TRUE(archive::LeggiParametriPosta(dati(), &p));
  EXPECT_EQ(p.password, QStringLiteral("Antica"));
  const QString dopo = db::scalar(dati(), QStringLiteral("SELECT PASSWORDMAIL FROM INTESTAZIONE")).toString();
  EXPECT_NE(dopo, AnsiInTesto(vecchio));
  QString chiaro;
  // It starts as true, so the false expected below can only come from the call itself, telling
  // that the stored value is in the new form.
  bool legacy = true;
  EXPECT_EQ(DecifraSegretoArchivio(dati(), dopo, &chiaro, &legacy), EsitoSegreto::Riuscito);
  EXPECT_FALSE(legacy);
  EXPECT_EQ(chiaro, QStringLiteral("Antica"));
}

TEST(PostaRecupero, CorpoDalModello) {
  shared::TitoloProgramma = QStringLiteral("Quorlen");
  // #UTENTE# appears twice to show that each occurrence is replaced, and the name and password
  // carry characters that HTML must escape. The date is padded to two digits but the time is not:
  // 9:05 comes out as 9:5.
  const QString c = archive::CorpoMailRecupero(QStringLiteral("#UTENTE#|#DATA#|#ORE#|#SOFTWARE#|#PASSWORD#|#UTENTE#"),
                                               QStringLiteral("<B&R>"), QStringLiteral("a\"b"),
                                               QDateTime(QDate(2026, 3, 7), QTime(9, 5)));
  EXPECT_EQ(c, QStringLiteral("&lt;B&amp;R&gt;|07/03/2026|9:5|Quorlen|a&quot;b|&lt;B&amp;R&gt;"));
  shared::TitoloProgramma.clear();
}

TEST(PostaRecupero, ConnessioneDelleImpostazioni) {
  archive::ParametriPosta p;
  p.server = QStringLiteral("smtp.example.it");
  // Port 465 means TLS from the first byte even with the tls flag off. On 587 the flag decides:
  // off gives a plain connection, on gives STARTTLS.
  p.porta = 465;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::TlsImplicito);
  p.porta = 587;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::Nessuna);
  p.tls = true;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::StartTls);
  // The second argument makes portaPec count in place of porta. The tls flag is still on from
  // above, yet port 0 gives implicit TLS, while 25 follows the flag and gives STARTTLS.
  p.portaPec = 0;
  EXPECT_EQ(archive::ServerPosta(p, true).sicurezza, net::SicurezzaSmtp::TlsImplicito);
  p.portaPec = 25;
  EXPECT_EQ(archive::ServerPosta(p, true).sicurezza, net::SicurezzaSmtp::StartTls);
}

TEST(PostaRecupero, ArrivaComeHtmlCorrelato) {
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Chiaro)) << server.errori().toStdString();
  shared::TitoloProgramma = QStringLiteral("Quorlen");
  archive::ParametriPosta p;
  p.server = QStringLiteral("127.0.0.1");
  // The port is known only once the server has started, so avvia comes first.
  p.porta = server.porta();
  p.email = QStringLiteral("studio@example.it");
  const QString modello = QStringLiteral("<p>#UTENTE# #DATA# #ORE# #SOFTWARE# #PASSWORD#</p>");
  const net::RisultatoRete r =
      net::InviaMail(archive::ServerPosta(p, false),
                     archive::MailRecupero(p, modello, QStringLiteral("MARIO<X"), QStringLiteral("K7Q2M9ZPA3"),
                                           QStringLiteral("mario@example.it"), QDateTime(QDate(2026, 12, 16), QTime(14, 3))));
  ASSERT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  QJsonObject ricevuto;
  QByteArray grezzo;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto, &grezzo));
  EXPECT_EQ(ricevuto[QStringLiteral("oggetto")].toString(), QStringLiteral("Invio password di accesso a Quorlen"));
  EXPECT_TRUE(grezzo.contains("Content-Type: multipart/related; type=\"text/html\";"));
  EXPECT_TRUE(grezzo.contains("Content-Type: text/html; charset=UTF-8"));
  // The raw message is decoded before the search, since soft breaks and escapes could split or
  // alter the expected paragraph. Headers pass through the decoder too, which does no harm to a
  // search for text in the body.
  const QString html = QString::fromUtf8(daQuotedPrintable(grezzo));
  EXPECT_TRUE(html.contains(QStringLiteral("<p>MARIO&lt;X 16/12/2026 14:3 Quorlen K7Q2M9ZPA3</p>"))) << html.toStdString();
  EXPECT_FALSE(html.contains(QLatin1Char('#')));
  shared::TitoloProgramma.clear();
}

TEST(PostaRecupero, AutenticazioneInChiaroRifiutata) {
  testnet::ServerSmtp server;
  ASSERT_TRUE(server.avvia(testnet::ServerSmtp::Modo::Chiaro)) << server.errori().toStdString();
  archive::ParametriPosta p;
  p.server = QStringLiteral("127.0.0.1");
  p.porta = server.porta();
  p.email = QStringLiteral("studio@example.it");
  // With the flag off and a port other than 465 the connection stays plain, and here a login is
  // asked for as well. The test above sends over the same kind of connection without a login and
  // succeeds.
  p.autenticazione = true;
  p.utente = QStringLiteral("studio");
  p.password = QStringLiteral("segreta");
  const net::RisultatoRete r = net::InviaMail(archive::ServerPosta(p, false),
                                              archive::MailRecupero(p, QStringLiteral("x"), QStringLiteral("A"), QStringLiteral("B"),
                                                                    QStringLiteral("a@example.it"), QDateTime::currentDateTime()));
  EXPECT_FALSE(r.ok());
  // An error result alone could also follow a delivery, so the server's own count shows that no
  // message got through.
  EXPECT_EQ(server.messaggiRicevuti(), 0);
}

// Runs the Posta tests on each engine. The PostaRecupero tests need no archive and run once.
QUORLEN_SU_OGNI_MOTORE(Posta);

}  // namespace
