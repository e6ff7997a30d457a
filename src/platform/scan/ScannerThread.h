#pragma once
// A Device worked from a thread of its own, so that a window stays responsive while
// the scanner moves. Requests are queued to the thread in the order they are made;
// results come back as signals in the thread that made this object. Destroying it
// cancels a page in progress, closes the device and waits for the thread.

#include "platform/scan/Scanner.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

namespace scan {

class ScannerThread : public QObject {
  Q_OBJECT
 public:
  explicit ScannerThread(QObject* parent = nullptr);
  ~ScannerThread() override;

  // Opens the device and applies the options it offers; answers with opened().
  void open(const QString& device, const Options& options = {});
  // One page; answers with pageAcquired() or acquireFailed(). Only one at a time.
  void acquire();
  // Closes the device; answers with closed().
  void close();
  // Stops the page in progress (from this thread), which then fails as cancelled.
  void cancel();
  bool acquiring() const { return acquiring_; }

 Q_SIGNALS:
  void opened(bool ok, const QString& error);
  void pageAcquired(const QImage& page);
  void acquireFailed(const QString& error, bool cancelled);
  void closed();

 private:
  class Worker;
  QThread* thread_;
  Worker* worker_;
  bool acquiring_ = false;
};

}  // namespace scan
