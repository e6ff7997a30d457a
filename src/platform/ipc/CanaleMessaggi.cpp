#include "platform/ipc/CanaleMessaggi.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace ipc {

CanaleMessaggi::CanaleMessaggi(QObject* parent) : QObject(parent) {}
CanaleMessaggi::~CanaleMessaggi() = default;

QString CanaleMessaggi::nomeCanale(const QString& nomeMessaggio) {
  // QUORLEN_CANALI keeps apart the channels of test programs running side by side.
  QString n = QStringLiteral("quorlen-%1-%2").arg(nomeMessaggio).arg(::getuid());
  const QString ambito = qEnvironmentVariable("QUORLEN_CANALI");
  if (!ambito.isEmpty()) n += QLatin1Char('-') + ambito;
  return n;
}

bool CanaleMessaggi::registra(const QString& nomeMessaggio, Gestore gestore) {
  nome_ = nomeMessaggio;
  gestore_ = std::move(gestore);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  const QString canale = nomeCanale(nomeMessaggio);
  if (!server_->listen(canale)) {
    // A channel left behind by a program that ended badly: take it over only
    // when nobody answers on it.
    QLocalSocket prova;
    prova.connectToServer(canale);
    if (prova.waitForConnected(200)) return false;
    QLocalServer::removeServer(canale);
    if (!server_->listen(canale)) return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, s, [this, s] {
        if (s->bytesAvailable() < 16) return;
        QDataStream in(s);
        qint64 w = 0, l = 0;
        in >> w >> l;
        const qint64 r = gestore_ ? gestore_(w, l) : 0;
        QDataStream out(s);
        out << r;
        s->flush();
      });
    }
  });
  return true;
}

bool CanaleMessaggi::invia(const QString& nomeMessaggio, qint64 wParam, qint64 lParam, qint64* risposta,
                           int timeoutMs) {
  QLocalSocket s;
  s.connectToServer(nomeCanale(nomeMessaggio));
  if (!s.waitForConnected(timeoutMs)) return false;
  QDataStream out(&s);
  out << wParam << lParam;
  s.flush();
  while (s.bytesAvailable() < 8)
    if (!s.waitForReadyRead(timeoutMs)) return false;
  QDataStream in(&s);
  qint64 r = 0;
  in >> r;
  if (risposta) *risposta = r;
  return true;
}

}  // namespace ipc
