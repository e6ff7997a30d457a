#include "shell/Aspetto.h"

#include "shared/griglie/Griglie.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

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

// Columns at least as wide as their titles, in every grid and tree the forms build; the
// data grid sees to its own columns (it keeps apart the widths its user chose).
class TitoliColonne : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* h = qobject_cast<QHeaderView*>(o);
    if (!h || h->orientation() != Qt::Horizontal || qobject_cast<shared::VistaGriglia*>(h->parentWidget())) return false;
    shared::ColonneLargheComeTitoli(h);
    if (!h->property("quorlenTitoliInteri").toBool()) {
      h->setProperty("quorlenTitoliInteri", true);
      connect(h, &QHeaderView::sectionCountChanged, h, [h] { shared::ColonneLargheComeTitoli(h); });
      if (QAbstractItemModel* m = h->model()) {
        // A list reloaded for another kind of record may bring other titles.
        connect(m, &QAbstractItemModel::headerDataChanged, h, [h] { shared::ColonneLargheComeTitoli(h); });
        connect(m, &QAbstractItemModel::modelReset, h, [h] { shared::ColonneLargheComeTitoli(h); });
      }
    }
    return false;
  }
};

// A dialog wide enough for the title the window manager shows in its bar ("Titolo —
// Quorlen", in the bold title font, with the icon and the close button: about 90 px),
// never wider than the screen; it stays centred where it opened.
class TitoliFinestre : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || w->windowType() != Qt::Dialog) return false;
    // Once the dialog has laid itself out (a message box sizes itself as it shows).
    QTimer::singleShot(0, w, [w] { allarga(w); });
    return false;
  }

 private:
  static void allarga(QWidget* w) {
    if (!w->isVisible()) return;
    QString titolo = w->windowTitle().remove(QStringLiteral("[*]"));
    if (titolo.isEmpty()) return;
    const QString programma = QGuiApplication::applicationDisplayName();
    if (!programma.isEmpty() && !titolo.contains(programma)) titolo += QStringLiteral(" — ") + programma;
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const QScreen* s = w->screen();
    const QRect area = s ? s->availableGeometry() : QRect();
    int serve = QFontMetrics(grassetto).horizontalAdvance(titolo) + 90;
    if (area.isValid()) serve = std::min(serve, area.width());
    const int margini = w->frameGeometry().width() - w->width();
    const int larghezza = serve - margini;
    if (w->width() >= larghezza) return;
    if (w->maximumWidth() < larghezza) w->setMaximumWidth(larghezza);
    if (w->minimumWidth() < larghezza) w->setMinimumWidth(larghezza);
    const int prima = w->width();
    w->resize(larghezza, w->height());
    QRect r = w->frameGeometry();
    r.moveLeft(r.left() - (w->width() - prima) / 2);
    if (area.isValid()) r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
    w->move(r.topLeft());
  }
};

}  // namespace

void InstallaAspetto(QApplication& app) {
  if (app.property("quorlenAspetto").toBool()) return;
  app.setProperty("quorlenAspetto", true);
  app.installEventFilter(new ColoreSolaLettura(&app));
  app.installEventFilter(new TitoliColonne(&app));
  app.installEventFilter(new TitoliFinestre(&app));
}

}  // namespace shell
