#pragma once
// Acts on the next modal dialog once it shows: the routine under test runs it with
// exec(), so the action has to come from the event loop.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace testsupport {
inline void quandoAperto(std::function<void(QDialog*)> azione) {
  auto* t = new QTimer;
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [t, azione] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    t->stop();
    t->deleteLater();
    azione(d);
  });
  t->start();
}
}  // namespace testsupport
