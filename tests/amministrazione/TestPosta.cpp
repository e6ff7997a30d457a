// Mail and certified-mail settings: the OK rules of each set, the two sets kept
// apart, the password sealed and read back, the recovery mail as it reaches the
// loopback SMTP stand-in, and a login over a plain connection refused.
#include "archive/SceltaFile.h"
#include "archive/SetSMTP.h"
#include "platform/db/Query.h"
#include "platform/net/Mail.h"
#include "support/ServerDiProva.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

using namespace shared;

namespace {

// Quoted-printable back to bytes (soft line breaks and =XX escapes).
QByteArray daQuotedPrintable(const QByteArray& qp) {
  QByteArray out;
  for (int i = 0; i < qp.size(); ++i) {
    if (qp[i] == '=' && i + 2 < qp.size() && qp[i + 1] == '\r' && qp[i + 2] == '\n') {
      i += 2;
    } else if (qp[i] == '=' && i + 2 < qp.size()) {
      out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += qp[i];
    }
  }
  return out;
}

class Posta : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(registro.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    crea(testsupport::definizioneFabbrica(QStringLiteral("INTESTAZIONE")));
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

TEST_P(Posta, RegoleDiOKEInsiemiSeparati) {
  {
    archive::SetSMTPForm f(false);
    f.carica();
    f.show();
    f.TextEditSERVERMAIL->setText(QStringLiteral("smtp.example.it"));
    f.ButtonOKClick();
    EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Parametri di posta elettronica in uscita non corretti.")});
    EXPECT_FALSE(f.lResult);
    f.TextEditEMAIL->setText(QStringLiteral("Studio@Example.it"));
    f.TextEditPORTAMAIL->setText(QStringLiteral("587"));
    f.CheckBoxUSETLSMAIL->setChecked(true);
    f.CheckBoxUSESMPTSERVERMAIL->setChecked(true);
    f.TextEditUSERNAMEMAIL->setText(QStringLiteral("studio"));
    f.TextEditPASSWORDMAIL->setText(QStringLiteral("Segreta!1"));
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/parametri-posta.png");
    f.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
    f.ButtonOKClick();
    EXPECT_TRUE(f.lResult);
  }
  const QString sigillata = db::scalar(dati(), QStringLiteral("SELECT PASSWORDMAIL FROM INTESTAZIONE")).toString();
  EXPECT_FALSE(sigillata.isEmpty());
  EXPECT_FALSE(sigillata.contains(QStringLiteral("Segreta")));
  {
    // The PEC set: address and server needed; the mail set untouched.
    RisponditoreMessaggi::azzera();
    archive::SetSMTPForm f(true);
    f.carica();
    f.TextEditPEC->setText(QStringLiteral("studio@pec.example.it"));
    f.ButtonOKClick();
    EXPECT_FALSE(f.lResult);
    f.TextEditSERVERPEC->setText(QStringLiteral("smtps.pec.example.it"));
    f.TextEditPASSWORDPEC->setText(QStringLiteral("Pec-2026"));
    f.ButtonOKClick();
    EXPECT_TRUE(f.lResult);
  }
  archive::ParametriPosta p;
  ASSERT_TRUE(archive::LeggiParametriPosta(dati(), &p));
  EXPECT_EQ(p.email, QStringLiteral("studio@example.it"));
  EXPECT_EQ(p.password, QStringLiteral("Segreta!1"));
  EXPECT_EQ(p.passwordPec, QStringLiteral("Pec-2026"));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PASSWORDMAIL FROM INTESTAZIONE")).toString(), sigillata);
  {
    // Authentication switched off keeps the stored account as it is.
    archive::SetSMTPForm f(false);
    f.carica();
    f.CheckBoxUSESMPTSERVERMAIL->setChecked(false);
    EXPECT_FALSE(f.TextEditUSERNAMEMAIL->isEnabled());
    f.ButtonOKClick();
    EXPECT_TRUE(f.lResult);
  }
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT USERNAMEMAIL FROM INTESTAZIONE")).toString(), QStringLiteral("studio"));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PASSWORDMAIL FROM INTESTAZIONE")).toString(), sigillata);
}

// A studio's mail server with a certificate of a private authority: that authority,
// chosen in the dialog, is this installation's (its subject shown, kept after OK) and
// the mail goes, the host name still checked; without it the refusal names the server.
TEST_P(Posta, CertificatoAggiuntivoAttendibileScelto) {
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
  {
    archive::SetSMTPForm f(false);
    f.carica();
    EXPECT_TRUE(f.ButtonEditCERTIFICATO->text().isEmpty());
    archive::RisponditoreScelte::accoda(nonPem);
    f.ButtonCERTIFICATOClick();
    EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Il file appunti.pem non contiene un certificato in formato PEM."));
    EXPECT_TRUE(f.ButtonEditCERTIFICATO->text().isEmpty());
    archive::RisponditoreScelte::accoda(c.cert);
    f.ButtonCERTIFICATOClick();
    EXPECT_EQ(f.LabelSOGGETTOCERTIFICATO->text(), QStringLiteral("Rilasciato a: localhost"));
    f.TextEditSERVERMAIL->setText(p.server);
    f.TextEditPORTAMAIL->setText(QString::number(p.porta));
    f.CheckBoxUSETLSMAIL->setChecked(true);
    f.TextEditEMAIL->setText(p.email);
    f.ButtonOKClick();
    EXPECT_TRUE(f.lResult);
  }
  EXPECT_EQ(archive::CertificatoPostaAggiuntivo(), c.cert);
  r = invia();
  EXPECT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  // The certified-mail dialog shows the same authority, and "Nessuno" takes it away.
  {
    archive::SetSMTPForm f(true);
    f.carica();
    EXPECT_EQ(f.LabelSOGGETTOCERTIFICATO->text(), QStringLiteral("Rilasciato a: localhost"));
    f.ButtonNESSUNCERTIFICATO->click();
    f.TextEditPEC->setText(QStringLiteral("studio@pec.example.it"));
    f.TextEditSERVERPEC->setText(QStringLiteral("smtps.pec.example.it"));
    f.ButtonOKClick();
    EXPECT_TRUE(f.lResult);
  }
  EXPECT_TRUE(archive::CertificatoPostaAggiuntivo().isEmpty());
}

TEST_P(Posta, UnValoreNelVecchioSchemaVieneSigillato) {
  const QByteArray vecchio = CodificaXOR(TestoInAnsi(QStringLiteral("Antica")),
                                         QByteArrayLiteral("k2m5r81q7wiv4.u93tb6y1"));
  esegui(QStringLiteral("UPDATE INTESTAZIONE SET PASSWORDMAIL = ?"), {AnsiInTesto(vecchio)});
  archive::ParametriPosta p;
  ASSERT_TRUE(archive::LeggiParametriPosta(dati(), &p));
  EXPECT_EQ(p.password, QStringLiteral("Antica"));
  const QString dopo = db::scalar(dati(), QStringLiteral("SELECT PASSWORDMAIL FROM INTESTAZIONE")).toString();
  EXPECT_NE(dopo, AnsiInTesto(vecchio));
  QString chiaro;
  bool legacy = true;
  EXPECT_EQ(DecifraSegretoArchivio(dati(), dopo, &chiaro, &legacy), EsitoSegreto::Riuscito);
  EXPECT_FALSE(legacy);
  EXPECT_EQ(chiaro, QStringLiteral("Antica"));
}

TEST(PostaRecupero, CorpoDalModello) {
  shared::TitoloProgramma = QStringLiteral("Quorlen");
  const QString c = archive::CorpoMailRecupero(QStringLiteral("#UTENTE#|#DATA#|#ORE#|#SOFTWARE#|#PASSWORD#|#UTENTE#"),
                                               QStringLiteral("<B&R>"), QStringLiteral("a\"b"),
                                               QDateTime(QDate(2026, 3, 7), QTime(9, 5)));
  EXPECT_EQ(c, QStringLiteral("&lt;B&amp;R&gt;|07/03/2026|9:5|Quorlen|a&quot;b|&lt;B&amp;R&gt;"));
  shared::TitoloProgramma.clear();
}

TEST(PostaRecupero, ConnessioneDelleImpostazioni) {
  archive::ParametriPosta p;
  p.server = QStringLiteral("smtp.example.it");
  p.porta = 465;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::TlsImplicito);
  p.porta = 587;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::Nessuna);
  p.tls = true;
  EXPECT_EQ(archive::ServerPosta(p, false).sicurezza, net::SicurezzaSmtp::StartTls);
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
  p.autenticazione = true;
  p.utente = QStringLiteral("studio");
  p.password = QStringLiteral("segreta");
  const net::RisultatoRete r = net::InviaMail(archive::ServerPosta(p, false),
                                              archive::MailRecupero(p, QStringLiteral("x"), QStringLiteral("A"), QStringLiteral("B"),
                                                                    QStringLiteral("a@example.it"), QDateTime::currentDateTime()));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(server.messaggiRicevuti(), 0);
}

QUORLEN_SU_OGNI_MOTORE(Posta);

}  // namespace
