#pragma once
// A right click on a widget as the windowing system delivers it (the press through the
// window, so the widget gets its context-menu request), then an entry of the popup menu
// that opens clicked with the mouse. The menu runs its own loop, so the entry is clicked
// from a timer while the right click is still being handled.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace testsupport {

struct EsitoMenu {
  bool aperto = false;   // a popup menu opened
  bool trovata = false;  // it had the entry
  bool attiva = false;   // the entry was enabled (and so clicked)
};

// `voce` is the entry's text; a disabled or missing entry closes the menu with Escape.
inline EsitoMenu DalMenuContestuale(QWidget* w, QPoint punto, const QString& voce) {
  EsitoMenu esito;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    t.stop();
    esito.aperto = true;
    for (QAction* a : menu->actions())
      if (a->text() == voce) {
        esito.trovata = true;
        esito.attiva = a->isEnabled();
        if (esito.attiva) return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      }
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  t.start();
  QWidget* finestra = w->window();
  QTest::mouseClick(finestra->windowHandle(), Qt::RightButton, {}, w->mapTo(finestra, punto));
  return esito;
}

}  // namespace testsupport
