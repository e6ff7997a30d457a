#pragma once
// Loopback servers for the mail and network tests, run as child processes with Debian's Python:
// an aiosmtpd SMTP server and a small HTTP server, optionally behind TLS with a
// self-signed certificate the fixture makes with openssl.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testnet {

// A self-signed certificate for 127.0.0.1 and localhost, made once per test program.
struct Certificato {
  QString cert;
  QString chiave;
};
const Certificato& certificatoDiProva();

class ServerDiProva {
 public:
  ~ServerDiProva();
  // Starts the script with its arguments; false when it did not print "PRONTO <port>" in time.
  bool avvia(const QString& script, const QStringList& argomenti);
  int porta() const { return porta_; }
  QString errori() const;

 private:
  std::unique_ptr<QProcess> processo_;
  int porta_ = 0;
};

class ServerSmtp {
 public:
  enum class Modo { Chiaro, StartTls, Implicito };
  bool avvia(Modo modo, const QString& utente = {}, const QString& password = {});
  int porta() const { return server_.porta(); }
  QString errori() const { return server_.errori(); }
  // The i-th message received (1-based), waiting for it up to a few seconds.
  bool attendiMessaggio(int i, QJsonObject* riepilogo, QByteArray* grezzo = nullptr);
  int messaggiRicevuti() const;

 private:
  QTemporaryDir cartella_;
  ServerDiProva server_;
};

}  // namespace testnet
