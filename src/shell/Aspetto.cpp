#include "shell/Aspetto.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace shell {

namespace {

bool solaLettura(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
  if (const auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
  if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
  return false;
}

bool editore(const QObject* o) {
  return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
         qobject_cast<const QAbstractSpinBox*>(o);
}

class ColoreSolaLettura : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::ReadOnlyChange || e->type() == QEvent::Polish) && editore(o)) applica(static_cast<QWidget*>(o));
    return false;
  }

 private:
  // Only the base colour changes, and only while the field is read-only: a field
  // made editable again takes back the palette it had.
  static void applica(QWidget* w) {
    const bool sola = solaLettura(w);
    const bool segnato = w->property("quorlenSolaLettura").toBool();
    if (sola == segnato) return;
    QPalette p = w->palette();
    if (sola) {
      w->setProperty("quorlenBaseOriginale", p.color(QPalette::Active, QPalette::Base));
      p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
    } else {
      p.setColor(QPalette::Base, w->property("quorlenBaseOriginale").value<QColor>());
    }
    w->setProperty("quorlenSolaLettura", sola);
    w->setPalette(p);
  }
};

}  // namespace

void InstallaAspetto(QApplication& app) {
  if (app.property("quorlenAspetto").toBool()) return;
  app.setProperty("quorlenAspetto", true);
  app.installEventFilter(new ColoreSolaLettura(&app));
}

}  // namespace shell
