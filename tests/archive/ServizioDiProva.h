#pragma once
// The loopback stand-in of the maker's update and ticket services (a child process
// running server_aggiornamenti.py).

#include "support/Attesa.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace prova {
// The stand-in of the update service, as a child process.
class Servizio {
 public:
  bool avvia(const QString& risposta, int byte = 0, double pausa = 0, int statoTicket = 200) {
    p_ = std::make_unique<QProcess>();
    p_->start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral(QUORLEN_SOURCE_DIR "/tests/archive/server_aggiornamenti.py"), QStringLiteral("--risposta"), risposta,
               QStringLiteral("--byte"), QString::number(byte), QStringLiteral("--pausa"), QString::number(pausa), QStringLiteral("--stato-ticket"), QString::number(statoTicket)});
    if (!p_->waitForStarted(5000)) return false;
    QByteArray uscita;
    testsupport::attendiFinche([&] {
      uscita += p_->readAllStandardOutput();
      return uscita.contains('\n');
    }, 10000);
    porta_ = uscita.mid(7).trimmed().toInt();
    return uscita.startsWith("PRONTO ") && porta_ > 0;
  }
  ~Servizio() {
    if (p_) {
      p_->closeWriteChannel();
      if (!p_->waitForFinished(3000)) p_->kill();
    }
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_); }
  // What the stand-in was asked, waiting a moment for its report.
  QString richieste() {
    testsupport::attendiFinche([&] {
      errori_ += p_->readAllStandardError();
      return !errori_.isEmpty();
    }, 3000);
    return QString::fromUtf8(errori_);
  }
  // The report lines beginning with `prefisso`, waiting up to a few seconds for the n-th.
  QStringList righe(const QString& prefisso, int n) {
    QStringList trovate;
    testsupport::attendiFinche([&] {
      errori_ += p_->readAllStandardError();
      trovate.clear();
      for (const QString& r : QString::fromUtf8(errori_).split(QLatin1Char('\n')))
        if (r.startsWith(prefisso)) trovate.append(r.mid(prefisso.size()));
      return trovate.size() >= n;
    }, 5000);
    return trovate;
  }

 private:
  std::unique_ptr<QProcess> p_;
  QByteArray errori_;
  int porta_ = 0;
};
}  // namespace prova
