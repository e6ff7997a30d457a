#pragma once
// Processes events until the condition holds or the timeout passes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testsupport {
template <typename Cond>
bool attendiFinche(Cond cond, int timeoutMs = 5000) {
  QDeadlineTimer dl(timeoutMs);
  while (!cond()) {
    if (dl.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
}  // namespace testsupport
