#pragma once
// Registered inter-program messages, as named local channels: a program registers
// a message name and answers what the maker's other programs send it. One channel
// per message name and user; the answer travels back on the same connection.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace ipc {

class CanaleMessaggi : public QObject {
  Q_OBJECT
 public:
  // The handler gets the two message parameters and returns the answer.
  using Gestore = std::function<qint64(qint64 wParam, qint64 lParam)>;

  explicit CanaleMessaggi(QObject* parent = nullptr);
  ~CanaleMessaggi() override;

  // Registers the message name; false when the channel cannot be listened on.
  bool registra(const QString& nomeMessaggio, Gestore gestore);
  const QString& nome() const { return nome_; }

  // Sends a message to the program that registered it and waits for its answer
  // (at most timeoutMs). False when nobody listens.
  static bool invia(const QString& nomeMessaggio, qint64 wParam, qint64 lParam, qint64* risposta = nullptr,
                    int timeoutMs = 3000);
  static QString nomeCanale(const QString& nomeMessaggio);

 private:
  std::unique_ptr<QLocalServer> server_;
  QString nome_;
  Gestore gestore_;
};

}  // namespace ipc
