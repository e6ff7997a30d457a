#include "platform/scan/ScannerThread.h"

#include <QMetaObject>
#include <QThread>

namespace scan {

// Lives in the scanner's thread and owns the device there.
class ScannerThread::Worker : public QObject {
 public:
  Device device;
};

ScannerThread::ScannerThread(QObject* parent) : QObject(parent), thread_(new QThread), worker_(new Worker) {
  thread_->setObjectName(QStringLiteral("scanner"));
  worker_->moveToThread(thread_);
  thread_->start();
}

ScannerThread::~ScannerThread() {
  worker_->device.cancel();
  Worker* w = worker_;
  QMetaObject::invokeMethod(w, [w] { w->device.close(); }, Qt::QueuedConnection);
  thread_->quit();
  thread_->wait();
  delete worker_;
  delete thread_;
}

void ScannerThread::open(const QString& device, const Options& options) {
  Worker* w = worker_;
  ScannerThread* io = this;  // alive until the thread has ended: the destructor waits for it
  QMetaObject::invokeMethod(
      w,
      [w, io, device, options] {
        QString error;
        const bool ok = w->device.open(device, &error);
        if (ok) w->device.setOptions(options);
        QMetaObject::invokeMethod(io, [io, ok, error] { Q_EMIT io->opened(ok, error); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void ScannerThread::acquire() {
  if (acquiring_) return;
  acquiring_ = true;
  Worker* w = worker_;
  ScannerThread* io = this;  // alive until the thread has ended: the destructor waits for it
  QMetaObject::invokeMethod(
      w,
      [w, io] {
        QString error;
        bool cancelled = false;
        const QImage page = w->device.acquire(&error, &cancelled);
        QMetaObject::invokeMethod(
            io,
            [io, page, error, cancelled] {
              io->acquiring_ = false;
              if (page.isNull())
                Q_EMIT io->acquireFailed(error, cancelled);
              else
                Q_EMIT io->pageAcquired(page);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void ScannerThread::close() {
  Worker* w = worker_;
  ScannerThread* io = this;  // alive until the thread has ended: the destructor waits for it
  QMetaObject::invokeMethod(
      w,
      [w, io] {
        w->device.close();
        QMetaObject::invokeMethod(io, [io] { Q_EMIT io->closed(); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void ScannerThread::cancel() {
  if (acquiring_) worker_->device.cancel();
}

}  // namespace scan
