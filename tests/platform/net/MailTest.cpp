/*
 * Sends messages with net::InviaMail to a local SMTP server started in clear, STARTTLS or implicit
 * TLS mode, then compares what the server received with what was composed. Most tests start a
 * server, build settings on its port with impostazioni and a message with messaggio, and look at
 * the result before asking the server for the delivery. Failure tests also check that the server
 * counted no message, so an error is not reported after a delivery. The last two tests need no
 * mail server: one stops before any delivery, the other calls net::ComponiMessaggio directly.
 */
#include "platform/net/Mail.h"

#include "support/ServerDiProva.h"

#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using net::EsitoRete;
using net::SicurezzaSmtp;
using testnet::ServerSmtp;

const QString kUtente = QStringLiteral("studio@esempio.it");
// The accented letter and the space make the login carry more than plain ASCII words.
const QString kPassword = QStringLiteral("pàssword segreta");

// The return type needs its net:: prefix, because the unqualified ServerSmtp here is the test
// server from testnet. The defaults give a login that succeeds; tests change one argument or field
// to provoke one failure.
net::ServerSmtp impostazioni(int porta, SicurezzaSmtp sicurezza, bool autenticazione = true,
                             const QString& password = kPassword) {
  net::ServerSmtp s;
  s.host = QStringLiteral("127.0.0.1");
  s.porta = porta;
  s.sicurezza = sicurezza;
  s.autenticazione = autenticazione;
  s.utente = kUtente;
  s.password = password;
  s.tls.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
  s.tls.secondiConnessione = 5;
  s.tls.secondiInattivita = 10;
  return s;
}

net::MessaggioMail messaggio(const QStringList& allegati = {}) {
  net::MessaggioMail m;
  m.mittente = kUtente;
  // The full stop in the display name obliges the From header to put it in quotes, as the delivery
  // test expects.
  m.nomeMittente = QStringLiteral("Studio Tecnico Rossi & C.");
  m.destinatari = {QStringLiteral("cliente@esempio.it")};
  m.oggetto = QStringLiteral("Invio fattura elettronica");
  m.corpo = QStringLiteral("Si allega fattura in formato elettronico indirizzata a:\n\nCondominio Via Roma");
  m.allegati = allegati;
  return m;
}

// The file is closed when f goes out of scope, so the data is written out before the caller uses
// the returned path.
QString scriviFile(const QTemporaryDir& dir, const QString& nome, const QByteArray& dati) {
  const QString p = dir.filePath(nome);
  QFile f(p);
  f.open(QIODevice::WriteOnly);
  f.write(dati);
  return p;
}

std::string spiega(const net::RisultatoRete& r, const ServerSmtp& s) {
  return QString(r.errore + QStringLiteral(" | ") + r.dettaglio + QStringLiteral(" | ") + s.errori()).toStdString();
}

TEST(Mail, StartTlsConAutenticazioneRecapitaTestoEAllegati) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::StartTls, kUtente, kPassword)) << server.errori().toStdString();
  QTemporaryDir dir;
  QByteArray binario;
  // Goes through all 256 byte values, NUL, CR and LF included, so any text conversion of the
  // attachment would change it.
  for (int i = 0; i < 70000; ++i) binario.append(static_cast<char>(i % 256));
  const QString pdf = scriviFile(dir, QStringLiteral("Relazione perizia è.pdf"), binario);
  const QString xml = scriviFile(dir, QStringLiteral("IT01234567890_00042.xml"), "<?xml version=\"1.0\"?><a/>");

  net::MessaggioMail m = messaggio({xml, pdf});
  m.destinatari << QStringLiteral("altro@esempio.it");
  // Long and not ASCII, so the header has to be encoded and folded, yet must decode to exactly
  // this text.
  m.oggetto = QStringLiteral("Invio fattura elettronica n. 42 – perizia dell'immobile di via Università, 15 (€ 1.234,50) e allegati");
  // Each line is a hard case for mail transport: a lone dot would end the SMTP data unless it is
  // doubled, the space before a line break is easily lost, 120 letters exceed the usual line
  // length, and the last line is not ASCII.
  m.corpo = QStringLiteral("Gentile cliente,\n.\nriga con spazio finale \nriga lunga ") + QString(120, QLatin1Char('x')) +
            QStringLiteral("\nàèìòù €\n");
  QByteArray inviato;
  const net::RisultatoRete r = net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::StartTls), m, &inviato);
  ASSERT_TRUE(r.ok()) << spiega(r, server);

  QJsonObject ricevuto;
  QByteArray grezzo;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto, &grezzo));
  EXPECT_TRUE(ricevuto[QStringLiteral("tls")].toBool());
  EXPECT_TRUE(ricevuto[QStringLiteral("autenticato")].toBool());
  EXPECT_EQ(ricevuto[QStringLiteral("mittente")].toString(), kUtente);
  EXPECT_EQ(ricevuto[QStringLiteral("destinatari")].toArray().size(), 2);
  EXPECT_EQ(ricevuto[QStringLiteral("oggetto")].toString(), m.oggetto);
  EXPECT_EQ(ricevuto[QStringLiteral("da")].toString(), QStringLiteral("\"Studio Tecnico Rossi & C.\" <studio@esempio.it>"));
  // Mail lines end in CR LF while the composed body uses LF, so the endings are levelled before
  // comparing.
  EXPECT_EQ(ricevuto[QStringLiteral("corpo")].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), m.corpo);
  EXPECT_TRUE(ricevuto[QStringLiteral("difetti")].toArray().isEmpty());
  const QJsonArray allegati = ricevuto[QStringLiteral("allegati")].toArray();
  ASSERT_EQ(allegati.size(), 2);
  EXPECT_EQ(allegati[0][QStringLiteral("nome")].toString(), QStringLiteral("IT01234567890_00042.xml"));
  EXPECT_EQ(allegati[0][QStringLiteral("tipo")].toString(), QStringLiteral("application/xml"));
  EXPECT_EQ(allegati[1][QStringLiteral("nome")].toString(), QStringLiteral("Relazione perizia è.pdf"));
  EXPECT_EQ(allegati[1][QStringLiteral("tipo")].toString(), QStringLiteral("application/pdf"));
  EXPECT_EQ(QByteArray::fromBase64(allegati[1][QStringLiteral("contenuto")].toString().toLatin1()), binario);

  // The ".eml" copy is the message as the server received it.
  EXPECT_EQ(grezzo, inviato);
  const QString eml = dir.filePath(QStringLiteral("email.eml"));
  ASSERT_TRUE(net::SalvaMessaggioEml(inviato, eml));
  QFile f(eml);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), inviato);
  // The mask keeps the read bits of group and others; the result is empty only if both are off.
  EXPECT_EQ(f.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
  // A link planted at the copy's name is refused, its target left as it was.
  const QString collegata = dir.filePath(QStringLiteral("collegata.eml"));
  ASSERT_TRUE(QFile::link(eml, collegata));
  EXPECT_FALSE(net::SalvaMessaggioEml("altro", collegata));
  // The earlier readAll left the position at the end; without going back the second read would
  // return nothing.
  f.seek(0);
  EXPECT_EQ(f.readAll(), inviato);
}

TEST(Mail, PecConTlsImplicito) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::Implicito, kUtente, kPassword)) << server.errori().toStdString();
  const net::RisultatoRete r = net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::TlsImplicito), messaggio());
  ASSERT_TRUE(r.ok()) << spiega(r, server);
  QJsonObject ricevuto;
  ASSERT_TRUE(server.attendiMessaggio(1, &ricevuto));
  EXPECT_TRUE(ricevuto[QStringLiteral("tls")].toBool());
  EXPECT_TRUE(ricevuto[QStringLiteral("autenticato")].toBool());
}

TEST(Mail, RelaySenzaAutenticazioneInChiaro) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::Chiaro)) << server.errori().toStdString();
  const net::RisultatoRete r = net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::Nessuna, false), messaggio());
  ASSERT_TRUE(r.ok()) << spiega(r, server);
  // Only the arrival matters here, so no parsed message is asked for.
  EXPECT_TRUE(server.attendiMessaggio(1, nullptr));
}

TEST(Mail, ServerSenzaTlsRifiutatoQuandoTlsERichiesto) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::Chiaro)) << server.errori().toStdString();
  // The refusal must not depend on there being a password to protect: the message itself would
  // travel in clear too.
  for (bool autenticazione : {true, false}) {
    const net::RisultatoRete r =
        net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::StartTls, autenticazione), messaggio());
    EXPECT_EQ(r.esito, EsitoRete::TlsRifiutato) << spiega(r, server);
    EXPECT_EQ(r.errore, QStringLiteral("Il server di posta 127.0.0.1:%1 non consente una connessione protetta (TLS): il messaggio "
                                       "non è stato inviato per non trasmettere dati in chiaro")
                            .arg(server.porta()));
    EXPECT_FALSE(r.dettaglio.isEmpty());
  }
  EXPECT_EQ(server.messaggiRicevuti(), 0);
}

TEST(Mail, PasswordErrata) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::StartTls, kUtente, kPassword)) << server.errori().toStdString();
  const net::RisultatoRete r =
      net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::StartTls, true, QStringLiteral("sbagliata")), messaggio());
  EXPECT_EQ(r.esito, EsitoRete::AutenticazioneFallita) << spiega(r, server);
  EXPECT_EQ(r.errore, QStringLiteral("Autenticazione non riuscita presso il server di posta 127.0.0.1:%1: controllare nome utente e password")
                          .arg(server.porta()));
  // 535 is the SMTP reply for rejected credentials; the server's own answer goes in the detail,
  // apart from the message for the user.
  EXPECT_TRUE(r.dettaglio.contains(QStringLiteral("535"))) << r.dettaglio.toStdString();
  EXPECT_EQ(server.messaggiRicevuti(), 0);
}

TEST(Mail, DestinatarioRifiutatoECertificatoNonAttendibile) {
  ServerSmtp server;
  ASSERT_TRUE(server.avvia(ServerSmtp::Modo::StartTls, kUtente, kPassword)) << server.errori().toStdString();
  net::MessaggioMail m = messaggio();
  m.destinatari = {QStringLiteral("rifiutato@esempio.it")};
  net::RisultatoRete r = net::InviaMail(impostazioni(server.porta(), SicurezzaSmtp::StartTls), m);
  EXPECT_EQ(r.esito, EsitoRete::DestinatarioRifiutato) << spiega(r, server);
  EXPECT_TRUE(r.errore.contains(QStringLiteral("ha rifiutato il destinatario")));

  net::ServerSmtp senzaCa = impostazioni(server.porta(), SicurezzaSmtp::StartTls);
  senzaCa.tls.fileCaAggiuntivo.clear();
  r = net::InviaMail(senzaCa, messaggio());
  EXPECT_EQ(r.esito, EsitoRete::TlsRifiutato) << spiega(r, server);
  EXPECT_EQ(r.errore, QStringLiteral("Il certificato del server di posta 127.0.0.1:%1 non è valido o non è attendibile: "
                                     "connessione protetta rifiutata")
                          .arg(server.porta()));
  // Covers both attempts above, the refused recipient and the refused certificate, since they use
  // the same server.
  EXPECT_EQ(server.messaggiRicevuti(), 0);
}

TEST(Mail, ErroriPrimaDiInviare) {
  // A port nobody listens on: take a free one and release it.
  QTcpServer libero;
  ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
  const int porta = libero.serverPort();
  libero.close();
  net::RisultatoRete r = net::InviaMail(impostazioni(porta, SicurezzaSmtp::StartTls), messaggio());
  EXPECT_EQ(r.esito, EsitoRete::ServerIrraggiungibile);
  EXPECT_EQ(r.errore, QStringLiteral("Impossibile raggiungere il server di posta 127.0.0.1:%1: controllare il nome e la porta "
                                     "del server e la connessione di rete")
                          .arg(porta));

  // The port is still closed, so getting ImpostazioniErrate instead of ServerIrraggiungibile shows
  // that the settings are checked before connecting. The missing attachment below is proved in the
  // same way.
  r = net::InviaMail(impostazioni(porta, SicurezzaSmtp::Nessuna, true), messaggio());
  EXPECT_EQ(r.esito, EsitoRete::ImpostazioniErrate);
  EXPECT_TRUE(r.errore.startsWith(QStringLiteral("L'autenticazione al server di posta richiede una connessione protetta")));

  net::MessaggioMail m = messaggio({QStringLiteral("/non/esiste.pdf")});
  r = net::InviaMail(impostazioni(porta, SicurezzaSmtp::StartTls), m);
  EXPECT_EQ(r.esito, EsitoRete::ImpostazioniErrate);
  EXPECT_TRUE(r.errore.startsWith(QStringLiteral("Impossibile leggere l'allegato /non/esiste.pdf")));
}

TEST(Mail, ComposizioneIntestazioni) {
  net::MessaggioMail m = messaggio();
  m.oggetto = QStringLiteral("Fattura\r\nBcc: spia@altrove.it");
  QByteArray testo;
  ASSERT_TRUE(net::ComponiMessaggio(m, &testo));
  // Cut at the first blank line, so the checks see the headers alone.
  const QByteArray intestazioni = testo.left(testo.indexOf("\r\n\r\n"));
  EXPECT_FALSE(intestazioni.contains("\r\nBcc:"));
  // The CR LF inside the subject becomes one space: the Bcc text stays part of the subject and
  // adds no header of its own.
  EXPECT_TRUE(intestazioni.contains("\r\nSubject: Fattura Bcc: spia@altrove.it\r\n"));

  m.oggetto = QString(100, QChar(0x00E8));  // "è" x 100: several encoded words, folded
  ASSERT_TRUE(net::ComponiMessaggio(m, &testo));
  // Splitting on LF leaves the CR on each line, so 78 here means at most 77 characters before the
  // line ending. Body lines are measured too.
  for (const QByteArray& riga : testo.split('\n')) EXPECT_LE(riga.size(), 78) << riga.constData();

  QString errore;
  // In order: no at sign, a line break that would add an SMTP command, a space in the local part,
  // and an empty local part.
  for (const QString& cattivo : {QStringLiteral("senza-chiocciola"), QStringLiteral("a@b.it>\r\nRCPT TO:<x@y.it"),
                                 QStringLiteral("nome cognome@b.it"), QStringLiteral("@b.it")}) {
    // Replaces the whole list, so each refusal comes from this one address.
    m.destinatari = {cattivo};
    EXPECT_FALSE(net::ComponiMessaggio(m, &testo, &errore)) << cattivo.toStdString();
    EXPECT_TRUE(errore.startsWith(QStringLiteral("L'indirizzo del destinatario"))) << errore.toStdString();
  }
}

}  // namespace
