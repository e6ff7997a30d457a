#include "shared/moduli/FiltriProgramma.h"

#include "shared/moduli/LegamiCampi.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <utility>

namespace shared {

namespace {

constexpr const char* kFuocoOriginale = "quorlenFuocoOriginale";

QPointer<QWidget> gEditore;  // the editor the user is typing in
QString gRicerca;
bool gConfermando = false;

// The view a cell editor is open in (the editor is a child of its viewport), with the editor.
QAbstractItemView* vistaDellEditore(QWidget* w, QWidget** editore) {
  for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
    QWidget* viewport = p->parentWidget();
    if (auto* v = qobject_cast<QAbstractItemView*>(viewport->parentWidget()); v && v->viewport() == viewport) {
      if (editore) *editore = p;
      return v;
    }
  }
  return nullptr;
}

LegameCampo* legameDi(QWidget* w) {
  for (int i = 0; w && i < 3; ++i, w = w->parentWidget())
    if (LegameCampo* l = LegameCampo::di(w)) return l;
  return nullptr;
}

bool editoreInCorso(QWidget* w) { return legameDi(w) || vistaDellEditore(w, nullptr); }

// A click that runs a command: in the editor's own window (a button, a tool button, a
// tab, a link, the menu bar), or in a menu; not in a list's pop-up or a calendar that
// the editor itself opened, nor in a message box the commit showed.
bool comando(QWidget* w) {
  if (!w || !gEditore || w == gEditore || gEditore->isAncestorOf(w)) return false;
  if (qobject_cast<QMenu*>(w->window())) return true;
  return w->window() == gEditore->window() && !(w->window()->windowFlags() & Qt::Popup);
}

// The command that opens a picker field's picker: declared, else the field's button
// that chooses ("Seleziona …"), else its last button; or a tool button beside it.
QObject* selettoreDi(QLineEdit* e) {
  if (QObject* o = e->property(ProprietaSelettore).value<QObject*>()) return o;
  const QList<QAction*> azioni = e->actions();
  for (auto it = azioni.crbegin(); it != azioni.crend(); ++it)
    if ((*it)->toolTip().startsWith(QLatin1String("Seleziona"))) return *it;
  if (!azioni.isEmpty()) return azioni.last();
  QWidget* padre = e->parentWidget();
  if (!padre || !padre->layout()) return nullptr;
  // The layout that holds the field, and a choosing button in it.
  std::function<QLayout*(QLayout*)> contenitore = [&](QLayout* l) -> QLayout* {
    for (int i = 0; i < l->count(); ++i) {
      QLayoutItem* it = l->itemAt(i);
      if (it->widget() == e) return l;
      if (it->layout())
        if (QLayout* t = contenitore(it->layout())) return t;
    }
    return nullptr;
  };
  QLayout* l = contenitore(padre->layout());
  for (int i = 0; l && i < l->count(); ++i)
    if (auto* b = qobject_cast<QAbstractButton*>(l->itemAt(i)->widget());
        b && b->toolTip().startsWith(QLatin1String("Seleziona")))
      return b;
  return nullptr;
}

bool sottoEditore(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  return p && (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
               (p->parentWidget() && qobject_cast<const QAbstractItemView*>(p->parentWidget())));
}

// A field bound to a table the user may only read: its buttons (a call, a mail, a
// picker) are not what a letter typed there opens.
bool tabellaInLettura(const QLineEdit* e) {
  const LegameCampo* l = LegameCampo::di(e);
  return l && l->tabella() && l->tabella()->isReadOnly();
}

// A read-only field takes no focus; a picker field keeps it, for its letters.
void applicaFuoco(QLineEdit* e) {
  if (sottoEditore(e)) return;
  const bool senza = e->isReadOnly() && (tabellaInLettura(e) || !selettoreDi(e));
  const QVariant originale = e->property(kFuocoOriginale);
  if (senza && !originale.isValid()) {
    e->setProperty(kFuocoOriginale, int(e->focusPolicy()));
    e->setFocusPolicy(Qt::NoFocus);
  } else if (!senza && originale.isValid()) {
    e->setFocusPolicy(Qt::FocusPolicy(originale.toInt()));
    e->setProperty(kFuocoOriginale, QVariant());
  }
}

// A letter typed on a picker field: its picker, with the letter as the quick search.
bool letteraSuSelettore(QLineEdit* e, QKeyEvent* k) {
  if (!e->isReadOnly() || sottoEditore(e) || tabellaInLettura(e) || k->text().isEmpty() || !k->text().at(0).isPrint() ||
      (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  QObject* apri = selettoreDi(e);
  auto* azione = qobject_cast<QAction*>(apri);
  auto* pulsante = qobject_cast<QAbstractButton*>(apri);
  if ((!azione || !azione->isEnabled()) && (!pulsante || !pulsante->isEnabled())) return false;
  const QString testo = k->text();
  // After the key's own event: the picker is a modal window.
  QTimer::singleShot(0, apri, [apri, testo] {
    gRicerca = testo;
    if (auto* a = qobject_cast<QAction*>(apri)) a->trigger();
    else if (auto* b = qobject_cast<QAbstractButton*>(apri)) b->click();
    gRicerca.clear();
  });
  return true;
}

// The wheel over a list or a spin box without the focus scrolls what holds it.
bool rotellaAlContenitore(QWidget* w, QWheelEvent* r) {
  if (!(qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) || w->hasFocus()) return false;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
      QWidget* vp = area->viewport();
      QWheelEvent copia(vp->mapFromGlobal(r->globalPosition()), r->globalPosition(), r->pixelDelta(), r->angleDelta(),
                        r->buttons(), r->modifiers(), r->phase(), r->inverted());
      QCoreApplication::sendEvent(vp, &copia);
      break;
    }
  }
  return true;  // the value never changes by the wheel alone
}

class FiltroProgramma : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
        if (auto* w = qobject_cast<QWidget*>(o)) {
          const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
          if (editoreInCorso(w)) gEditore = w;
          else if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !(w->window()->windowFlags() & Qt::Popup))
            gEditore = nullptr;
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (comando(qobject_cast<QWidget*>(o))) ConfermaModificaInCorso();
        break;
      case QEvent::KeyPress:
        if (qobject_cast<QMenu*>(o) && gEditore) {
          const int t = static_cast<QKeyEvent*>(e)->key();
          if (t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Space) ConfermaModificaInCorso();
        } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
          if (letteraSuSelettore(l, static_cast<QKeyEvent*>(e))) return true;
        }
        break;
      case QEvent::Shortcut:
        if (gEditore) ConfermaModificaInCorso();
        break;
      case QEvent::Wheel:
        if (auto* w = qobject_cast<QWidget*>(o)) return rotellaAlContenitore(w, static_cast<QWheelEvent*>(e));
        break;
      case QEvent::Polish:
      case QEvent::Show:  // polished before its picker's buttons were laid beside it
      case QEvent::ReadOnlyChange:
      case QEvent::ActionAdded:
      case QEvent::ActionRemoved:
        if (auto* l = qobject_cast<QLineEdit*>(o)) applicaFuoco(l);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void InstallaFiltriProgramma(QApplication& app) {
  if (app.property("quorlenFiltriProgramma").toBool()) return;
  app.setProperty("quorlenFiltriProgramma", true);
  app.installEventFilter(new FiltroProgramma(&app));
}

bool ConfermaModificaInCorso() {
  QWidget* w = gEditore ? gEditore.data() : QApplication::focusWidget();
  if (!w || gConfermando) return true;
  gConfermando = true;
  bool ok = true;
  QWidget* editore = nullptr;
  if (QAbstractItemView* v = vistaDellEditore(w, &editore)) {
    // The cell's text into the model, as Tab would; the editor stays open.
    if (QAbstractItemDelegate* d = v->itemDelegateForIndex(v->currentIndex())) Q_EMIT d->commitData(editore);
  } else if (LegameCampo* l = legameDi(w)) {
    ok = l->conferma();
  }
  gConfermando = false;
  return ok;
}

QString PrendiRicercaIniziale() { return std::exchange(gRicerca, QString()); }

}  // namespace shared
