/*
 * Routes key, focus, click and wheel events of a form's controls through one event filter owned by
 * the form. InstallaGestoriForm puts that filter on the children and marks each one, so a later
 * call reaches just the new ones. The filter consumes a key or a wheel step it has handled, but
 * merely watches focus and clicks, which go on to the control. Entering an editor arms
 * SelezionaAlClic and a later click uses it up; leaving one writes its binding before the field's
 * check runs.
 */
#include "shared/moduli/GestoriForm.h"

#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>
#include <QWheelEvent>

namespace shared {

// The focus arrives before the button's release, so the click that enters an editor is itself the
// one that selects.
bool SelezionaAlClic = false;

namespace {

// The mark sits on the control, not on the form: a control already filtered through an inner form
// keeps that form's filter and options.
const char* const kInstallato = "_gestoriFormInstallati";

// The line edit inside a combo box or a spin box stands for its owner.
QWidget* controllo(QWidget* w) {
  if (w && qobject_cast<QLineEdit*>(w) && w->parentWidget() &&
      (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
    return w->parentWidget();
  return w;
}

bool editor(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

// A spin box counts without a binding. A line edit counts by the type of its bound field; an
// unbound one is plain text and keeps its point.
bool campoDecimale(QWidget* w) {
  if (qobject_cast<QAbstractSpinBox*>(w)) return true;
  if (!qobject_cast<QLineEdit*>(w)) return false;
  const LegameCampo* l = LegameCampo::di(w);
  if (!l) return false;
  const QChar t = l->tipo();
  return t == u'N' || t == u'$' || t == u'#';
}

// Enter keeps its own meaning in buttons, multi-line texts and where the form says so.
bool invioGestito(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
    return false;
  // A control without the property has its Enter handled; just a value that reads as false opts
  // out.
  const QVariant p = w->property(ProprietaGestisciInvio);
  return !p.isValid() || p.toBool();
}

QLineEdit* lineaDi(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  // The spin box's own accessor for its line edit is protected, so the child is searched for.
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->findChild<QLineEdit*>();
  return nullptr;
}

// Leaving the application or opening a pop-up is no exit from the field.
bool spostamentoVero(Qt::FocusReason r) { return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason; }

class GestoreEventiForm : public QObject {
 public:
  GestoreEventiForm(QWidget* form, const OpzioniGestori& o) : QObject(form), opzioni_(o) {
    // The class has no meta-object of its own, so findChild tells it from the form's other
    // children by this name alone.
    setObjectName(QStringLiteral("GestoreEventiForm"));
  }
  OpzioniGestori opzioni_;

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* vista = qobject_cast<QAbstractItemView*>(w);
        // With the option off, keys in a grid or tree are left wholly to the view.
        if (vista && !opzioni_.invioSuGriglie) return false;
        return GestisciTastoInvio(w, static_cast<QKeyEvent*>(e));
      }
      case QEvent::FocusIn: {
        QWidget* c = controllo(w);
        // The line edit inside a combo or spin box maps to its owner, so c differs from w and the
        // owner's field action is not run a second time.
        if (c == w && editor(c) && !qobject_cast<QCheckBox*>(c) &&
            spostamentoVero(static_cast<QFocusEvent*>(e)->reason()))
          GestisciEntrataCampo(c);
        return false;
      }
      case QEvent::FocusOut: {
        QWidget* c = controllo(w);
        if (c == w && editor(c) && spostamentoVero(static_cast<QFocusEvent*>(e)->reason())) GestisciUscitaCampo(c);
        return false;
      }
      case QEvent::MouseButtonRelease:
        // A click on the text of a combo or spin box lands on the inner line edit, hence the
        // mapping to the owner.
        if (opzioni_.selezionaTestoAlClic && editor(controllo(w))) SelezionaTestoAlClic(controllo(w));
        return false;
      case QEvent::Wheel: {
        // Item views receive the wheel on their viewport.
        auto* vista = qobject_cast<QAbstractItemView*>(w->parentWidget());
        if (!vista || vista->viewport() != w) return false;
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (auto* albero = qobject_cast<QTreeView*>(vista)) ScorriAlberoConRotella(albero, delta);
        else ScorriGrigliaConRotella(vista, delta);
        // Consumed, or the view would also scroll by its own step.
        return true;
      }
      default:
        return false;
    }
  }
};

}  // namespace

void InstallaGestoriForm(QWidget* form, const OpzioniGestori& opzioni) {
  if (!form) return;
  auto* g = form->findChild<GestoreEventiForm*>(QStringLiteral("GestoreEventiForm"), Qt::FindDirectChildrenOnly);
  // The options count when the filter is created; a later call on the same form keeps the first
  // ones.
  if (!g) g = new GestoreEventiForm(form, opzioni);
  QList<QWidget*> controlli = form->findChildren<QWidget*>();
  for (QWidget* w : controlli) {
    if (w->property(kInstallato).toBool()) continue;
    w->setProperty(kInstallato, true);
    w->installEventFilter(g);
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
      // The viewport is among the form's children too; marking it here makes the loop pass over it
      // later.
      vista->viewport()->setProperty(kInstallato, true);
      vista->viewport()->installEventFilter(g);
    }
  }
}

bool GestisciTastoInvio(QWidget* mittente, QKeyEvent* evento) {
  if (!mittente || !evento) return false;
  const int tasto = evento->key();
  // The keypad's Enter carries the keypad modifier, which would otherwise fail the test for no
  // modifiers. Ctrl+Enter and Shift+Enter are not treated as a move.
  const Qt::KeyboardModifiers mod = evento->modifiers() & ~Qt::KeypadModifier;
  if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && mod == Qt::NoModifier) {
    if (!invioGestito(mittente)) return false;
    // As a Tab to the window: the next control in tab order takes the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the window and not to the sender, because an item view can use Tab to move between
    // its own cells.
    QCoreApplication::sendEvent(mittente->window(), &tab);
    return true;
  }
  // The keypad's point types the decimal separator of the editor's own locale (the
  // Italian one for bound editors), whatever the process locale says.
  QWidget* numerico = controllo(mittente);
  const bool punto = evento->text() == QLatin1String(".");
  if ((punto || evento->text() == QLatin1String(",")) && campoDecimale(numerico)) {
    const QString separatore = numerico->locale().decimalPoint();
    if (separatore == QLatin1String(".")) return false;
    // A second decimal separator says the first was a thousands point ("1.220,00"
    // typed with the point rule): it becomes one again.
    if (auto* e = qobject_cast<QLineEdit*>(mittente); e && numerico == mittente && e->text().contains(separatore)) {
      // Typing "1.220,00": the point enters as a comma and gives "1,220"; the second comma turns
      // that into "1.220" and is then left to the editor, giving "1.220,". One character replaces
      // another, so the cursor's position still holds.
      const int cursore = e->cursorPosition();
      e->setText(QString(e->text()).replace(separatore, QStringLiteral(".")));
      e->setCursorPosition(cursore);
    }
    if (!punto) return false;
    // This event passes through the filter again. Its text is no longer a point, so the second
    // pass lets it reach the editor and does not loop.
    QKeyEvent virgola(QEvent::KeyPress, separatore == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_unknown, mod,
                      separatore);
    QCoreApplication::sendEvent(mittente, &virgola);
    return true;
  }
  return false;
}

void GestisciEntrataCampo(QWidget* editor) {
  SelezionaAlClic = true;
  EseguiAzioneCampo(editor);
}

// When conferma fails, the value was not written or the row not posted, so the field's check is
// skipped.
void GestisciUscitaCampo(QWidget* editor) {
  // A bound editor writes its value first, so that the action sees it in the row.
  if (LegameCampo* l = LegameCampo::di(editor); l && !l->conferma()) return;
  VerificaCampo(editor);
}

bool SelezionaTestoAlClic(QWidget* editor) {
  if (!SelezionaAlClic) return false;
  // Used up even when the editor has no line edit, as a memo or a closed list, where nothing gets
  // selected.
  SelezionaAlClic = false;
  if (QLineEdit* e = lineaDi(editor)) e->selectAll();
  return true;
}

void SelezionaSoloRigaCorrente(QAbstractItemView* griglia) {
  if (!griglia || !griglia->selectionModel()) return;
  const QModelIndex i = griglia->currentIndex();
  if (!i.isValid()) return;
  QItemSelectionModel* s = griglia->selectionModel();
  if (s->isRowSelected(i.row(), i.parent())) return;
  s->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ScorriGrigliaConRotella(QAbstractItemView* griglia, int delta) {
  if (!griglia || !griglia->model()) return;
  // Moving the current index with NoUpdate selects nothing, so the old selection is dropped here
  // and the closing call selects the row reached.
  if (griglia->selectionModel()) griglia->selectionModel()->clearSelection();
  const QModelIndex i = griglia->currentIndex();
  if (delta != 0) {
    const int righe = griglia->model()->rowCount(i.parent());
    // From row 4 a delta of 120 gives 3 and one of -120 gives 5. On the last of 10 rows, -120
    // gives 10, which is out of range, so the row stays. Without a current row either direction
    // starts at row 0.
    const int riga = i.isValid() ? i.row() + (delta > 0 ? -1 : 1) : 0;
    if (riga >= 0 && riga < righe) {
      const QModelIndex nuovo = griglia->model()->index(riga, i.isValid() ? i.column() : 0, i.parent());
      griglia->selectionModel()->setCurrentIndex(nuovo, QItemSelectionModel::NoUpdate);
      griglia->scrollTo(nuovo);
    }
  }
  SelezionaSoloRigaCorrente(griglia);
}

void ScorriAlberoConRotella(QTreeView* albero, int delta) {
  if (!albero || !albero->model()) return;
  const QModelIndex i = albero->currentIndex();
  // Above and below follow the nodes as displayed: the step enters an expanded node's children and
  // passes over a collapsed one's. Past either end, or in an empty tree, the index is invalid and
  // nothing moves.
  const QModelIndex nuovo = !i.isValid() ? albero->model()->index(0, 0)
                            : delta > 0  ? albero->indexAbove(i)
                                         : albero->indexBelow(i);
  if (!nuovo.isValid()) return;
  albero->setCurrentIndex(nuovo);
  albero->scrollTo(nuovo);
}

}  // namespace shared
