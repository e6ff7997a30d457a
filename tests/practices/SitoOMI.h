#pragma once
// The OMI consultation site's stand-in for the valuation tests: a loopback HTTPS
// server (server_omi.py) serving the fixture pages of tests/practices/omi by the
// municipality code asked, and logging every query it received.

#include "platform/net/Rete.h"
#include "support/ServerDiProva.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace prova {

// The fixture pages of tests/practices/omi.
inline QString cartellaPagineOMI() { return QStringLiteral(QUORLEN_SOURCE_DIR "/tests/practices/omi"); }
inline QByteArray paginaOMI(const char* nome) {
  QFile f(cartellaPagineOMI() + QLatin1Char('/') + QLatin1String(nome));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The site's stand-in over TLS, its requests logged one query a line.
class SitoOMI {
 public:
  bool avvia() {
    registro_ = cartella_.filePath(QStringLiteral("richieste.txt"));
    return server_.avvia(QStringLiteral("../practices/server_omi.py"),
                         {QStringLiteral("--cartella"), cartellaPagineOMI(), QStringLiteral("--registro"), registro_,
                          QStringLiteral("--cert"), testnet::certificatoDiProva().cert, QStringLiteral("--chiave"),
                          testnet::certificatoDiProva().chiave});
  }
  QString indirizzo() const { return QStringLiteral("https://127.0.0.1:%1").arg(server_.porta()); }
  QString errori() const { return server_.errori(); }
  QStringList richieste() const {
    QFile f(registro_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static net::OpzioniTls tls() {
    net::OpzioniTls t;
    t.fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    t.secondiConnessione = 5;
    t.secondiInattivita = 5;
    return t;
  }

 private:
  QTemporaryDir cartella_;
  QString registro_;
  testnet::ServerDiProva server_;
};

}  // namespace prova
