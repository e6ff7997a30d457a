/*
 * Keeps the field's text and its last accepted time, ora_, in step. Typing and the arrow keys
 * change only the text; Enter or leaving the field runs conferma, which checks it through valida
 * and passes the parsed time to setTime, where ora_ changes and timeChanged is emitted. The const
 * readers parse the text afresh, so they can run ahead of ora_.
 */
#include "shared/moduli/EditorOra.h"

#include "shared/moduli/EditorData.h"
#include "shared/moduli/ErroriCampo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>

namespace shared {

bool InterpretaOra(const QString& testo, QTime* ora, QString* errore) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) {
    if (ora) *ora = QTime();
    return true;
  }
  // "14:45", "14.45", "14,45", "1445", "945", "14".
  static const QRegularExpression conSeparatore(QStringLiteral("^(\\d{1,2})[:.,](\\d{2})$"));
  // Backtracking splits three digits: "945" first tries 94, cannot pair the lone 5, and settles on
  // 9 and 45.
  static const QRegularExpression senza(QStringLiteral("^(\\d{1,2})(\\d{2})?$"));
  QRegularExpressionMatch m = conSeparatore.match(t);
  if (!m.hasMatch()) m = senza.match(t);
  // The patterns check digits only; QTime's own range check turns "25:00" into an invalid time,
  // refused below.
  const QTime o = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt()) : QTime();
  if (!o.isValid()) {
    if (errore) *errore = QStringLiteral("«%1» non è un orario valido: scrivere ore e minuti (hh:mm)").arg(t);
    return false;
  }
  if (ora) *ora = o;
  return true;
}

EditorOra::EditorOra(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(QStringLiteral("hh:mm"));
  connect(this, &QLineEdit::returnPressed, this, &EditorOra::conferma);
}

EditorOra::EditorOra(const QTime& ora, QWidget* parent) : EditorOra(parent) { setTime(ora); }

QTime EditorOra::valore() const {
  QTime o;
  return valida() && InterpretaOra(text(), &o) ? o : ora_;
}

QTime EditorOra::time() const {
  const QTime o = valore();
  return o.isValid() || permettiVuota_ ? o : ora_;
}

void EditorOra::setTime(const QTime& ora) {
  setText(ora.isValid() ? ora.toString(QStringLiteral("HH:mm")) : QString());
  // The text is already rewritten here, so "945" becomes "09:45" even when the time is unchanged
  // and no signal follows.
  if (ora == ora_) return;
  ora_ = ora;
  Q_EMIT timeChanged(ora_);
}

bool EditorOra::valida(QString* errore) const {
  QTime o;
  if (!InterpretaOra(text(), &o, errore)) return false;
  // Empty text is refused only when it would erase a time already held; a field still without one
  // passes.
  if (!o.isValid() && !permettiVuota_ && ora_.isValid()) {
    if (errore) *errore = QStringLiteral("Scrivere un orario (hh:mm)");
    return false;
  }
  return true;
}

bool EditorOra::conferma() {
  QString errore;
  if (!valida(&errore)) {
    SegnalaErroreCampo(this, errore);
    return false;
  }
  QTime o;
  InterpretaOra(text(), &o);
  setTime(o);
  return true;
}

void EditorOra::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Lets SegnalaErroreCampo speak again, as it stays silent while this mark is set.
  setProperty("_erroreSegnalato", QVariant());
  if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason) selectAll();
}

void EditorOra::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) conferma();
}

void EditorOra::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    const QTime base = valore().isValid() ? valore() : QTime(0, 0);
    // addSecs wraps at midnight: Up on 23:59 gives 00:00.
    setText(base.addSecs(e->key() == Qt::Key_Up ? 60 : -60).toString(QStringLiteral("HH:mm")));
    selectAll();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

bool VerificaEditoriDataOra(QWidget* radice, QString* errore) {
  if (!radice) return true;
  const QList<QLineEdit*> editori = radice->findChildren<QLineEdit*>();
  for (QLineEdit* e : editori) {
    QString motivo;
    const auto* d = qobject_cast<EditorData*>(e);
    const auto* o = qobject_cast<EditorOra*>(e);
    if ((d && !d->valida(&motivo)) || (o && !o->valida(&motivo))) {
      if (errore) *errore = motivo;
      // With this reason focusInEvent selects the refused time, ready to be overtyped.
      e->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

}  // namespace shared
