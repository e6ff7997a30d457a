/*
 * Runs net::HttpGet and net::HttpPost against two local servers, one in clear text and one with
 * TLS, both started from server_http.py and kept for the whole suite. Requests come mostly from
 * richiesta, which picks the server and its port, and downloaded bytes are compared with the
 * pattern from attesi. The checks cover bodies in memory and on disk, progress calls, error texts
 * and what is left at the destination path after a failure. The steps of the failure test share
 * one path, so their order matters.
 */
#include "platform/net/Http.h"

#include "support/ServerDiProva.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using net::EsitoRete;

class Http : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    chiaro = new testnet::ServerDiProva;
    protetto = new testnet::ServerDiProva;
    ASSERT_TRUE(chiaro->avvia(QStringLiteral("server_http.py"), {})) << chiaro->errori().toStdString();
    ASSERT_TRUE(protetto->avvia(QStringLiteral("server_http.py"),
                                {QStringLiteral("--cert"), testnet::certificatoDiProva().cert, QStringLiteral("--chiave"),
                                 testnet::certificatoDiProva().chiave}))
        << protetto->errori().toStdString();
  }
  static void TearDownTestSuite() {
    delete chiaro;
    delete protetto;
  }
  // Reads the port of a running server, so it must come after the suite's setup. percorso is
  // substituted last, which leaves percent sequences in it untouched.
  static net::RichiestaHttp richiesta(const QString& percorso, bool tls = false) {
    net::RichiestaHttp r;
    r.url = QStringLiteral("%1://127.0.0.1:%2%3")
                .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                .arg(tls ? protetto->porta() : chiaro->porta())
                .arg(percorso);
    r.tls.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    r.tls.secondiConnessione = 5;
    return r;
  }
  // Byte i is i modulo 251: values run from 0 to 250 and byte 251 is 0 again. Since 251 does not
  // divide evenly into power-of-two blocks, a lost 4096-byte block shifts the pattern by 80 and is
  // noticed.
  static QByteArray attesi(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b.append(static_cast<char>(i % 251));
    return b;
  }
  static testnet::ServerDiProva* chiaro;
  static testnet::ServerDiProva* protetto;
};
testnet::ServerDiProva* Http::chiaro = nullptr;
testnet::ServerDiProva* Http::protetto = nullptr;

TEST_F(Http, GetInMemoriaESuFileConAvanzamento) {
  net::RispostaHttp r = net::HttpGet(richiesta(QStringLiteral("/redirect")));
  ASSERT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  EXPECT_EQ(r.corpo, attesi(10));
  EXPECT_EQ(r.codiceRisposta, 200);

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("installatore.bin"));
  qint64 ultimo = -1, totale = 0;
  r = net::HttpGet(richiesta(QStringLiteral("/dati?n=3000000"), true),
                   [&](qint64 fatto, qint64 tot) {
                     ultimo = fatto;
                     totale = tot;
                     // True lets the transfer go on; the cancellation test returns false to stop
                     // it.
                     return true;
                   },
                   file);
  ASSERT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  // With a destination file the bytes go there and the in-memory body stays empty.
  EXPECT_TRUE(r.corpo.isEmpty());
  EXPECT_EQ(ultimo, 3000000);
  EXPECT_EQ(totale, 3000000);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), attesi(3000000));
}

TEST_F(Http, PostRestituisceLaRisposta) {
  const QByteArray corpo = QStringLiteral("{\"utente\":\"studio@esempio.it\",\"nota\":\"è\"}").toUtf8();
  net::RichiestaHttp ric = richiesta(QStringLiteral("/eco"), true);
  ric.intestazioni.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
  const net::RispostaHttp r = net::HttpPost(ric, corpo, "application/json");
  ASSERT_TRUE(r.ok()) << r.errore.toStdString() << r.dettaglio.toStdString();
  EXPECT_EQ(r.corpo, corpo);
  EXPECT_EQ(r.tipoContenuto, QByteArray("text/plain; charset=utf-8"));
}

TEST_F(Http, AnnulloErroriERedirectVersoAltriProtocolli) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("parziale.bin"));
  // Stops at the first report of 100000 bytes or more, well short of the 5000000 requested; the
  // partial file must then be gone.
  net::RispostaHttp r = net::HttpGet(richiesta(QStringLiteral("/dati?n=5000000")), [](qint64 fatto, qint64) { return fatto < 100000; }, file);
  EXPECT_EQ(r.esito, EsitoRete::Annullato);
  EXPECT_EQ(r.errore, QStringLiteral("Operazione annullata"));
  EXPECT_FALSE(QFile::exists(file));

  r = net::HttpGet(richiesta(QStringLiteral("/mancante")), {}, file);
  EXPECT_EQ(r.esito, EsitoRete::ErroreServer);
  EXPECT_EQ(r.errore, QStringLiteral("Il server 127.0.0.1 ha risposto con l'errore 404"));
  EXPECT_FALSE(QFile::exists(file));

  // A link planted at the download's name: refused, nothing written through it.
  const QString bersaglio = dir.filePath(QStringLiteral("bersaglio"));
  {
    QFile b(bersaglio);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly) && b.write("intatto") == 7);
  }
  // QFile::link fails if the name is taken, so this step relies on the cancelled and the 404
  // downloads having left nothing at that path.
  ASSERT_TRUE(QFile::link(bersaglio, file));
  r = net::HttpGet(richiesta(QStringLiteral("/dati?n=1000")), {}, file);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.errore.contains(QStringLiteral("collegamento simbolico"))) << r.errore.toStdString();
  QFile b(bersaglio);
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), QByteArray("intatto"));

  r = net::HttpGet(richiesta(QStringLiteral("/redirect-ftp")));
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.esito, EsitoRete::Riuscito);

  net::RichiestaHttp senzaCa = richiesta(QStringLiteral("/dati?n=1"), true);
  // Without the extra CA nothing vouches for the test certificate, so the same server that answers
  // the other TLS requests must now be refused.
  senzaCa.tls.fileCaAggiuntivo.clear();
  r = net::HttpGet(senzaCa);
  EXPECT_EQ(r.esito, EsitoRete::TlsRifiutato);
  EXPECT_EQ(r.errore, QStringLiteral("Il certificato del server 127.0.0.1 non è valido o non è attendibile: connessione protetta rifiutata"));

  net::RichiestaHttp altro;
  altro.url = QStringLiteral("file:///etc/passwd");
  r = net::HttpGet(altro);
  EXPECT_EQ(r.esito, EsitoRete::ImpostazioniErrate);
  EXPECT_EQ(r.errore, QStringLiteral("L'indirizzo file:///etc/passwd non è un indirizzo web valido"));
}

}  // namespace
