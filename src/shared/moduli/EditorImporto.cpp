/*
 * Edits amounts in grid cells and in forms, reading both through InterpretaNumero and showing them
 * with a decimal comma. In a grid, DelegatoImporto creates an EditorImporto, fills it from the
 * model, holds it open while its text is refused, and writes back the normalised text. In a form,
 * CampoImporto fits the same reading rule into the hooks of a spin box. Both drop the thousands
 * points on gaining focus and put them back on losing it.
 */
#include "shared/moduli/EditorImporto.h"

#include "shared/moduli/ErroriCampo.h"
#include "shared/dati/Numeri.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace shared {

namespace {

// Works on a copy, so the shared Italian locale keeps its thousands points: 7175.92 gives
// "7175,92" here and "7.175,92" there.
QLocale localeSenzaMigliaia() {
  QLocale l = LocaleItaliano();
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

}  // namespace

EditorImporto::EditorImporto(int decimali, QWidget* parent) : QLineEdit(parent), decimali_(decimali) {
  setObjectName(QStringLiteral("EditorImporto"));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void EditorImporto::impostaValore(const QVariant& valore) {
  bool numero = false;
  const double v = valore.toDouble(&numero);
  // Out of editing the amount shows its thousands points, as every field does.
  const QLocale l = hasFocus() ? localeSenzaMigliaia() : LocaleItaliano();
  if (valore.typeId() == QMetaType::QString) {
    // A model that gives its edit value as text gives it the Italian way.
    double letto = 0;
    bool vuoto = false;
    setText(InterpretaNumero(valore.toString(), &letto, nullptr, &vuoto) && !vuoto ? l.toString(letto, 'f', decimali_)
                                                                                   : QString());
  } else {
    // The null test keeps an empty cell empty, since a null numeric variant could otherwise
    // convert to 0 and show "0,00".
    setText(numero && !valore.isNull() ? l.toString(v, 'f', decimali_) : QString());
  }
  selectAll();
}

void EditorImporto::riscrivi(bool migliaia) {
  // Only a number is shown again; a refused text stays as the user typed it.
  double v = 0;
  bool vuoto = false;
  if (!InterpretaNumero(text(), &v, nullptr, &vuoto) || vuoto) return;
  const QString t = (migliaia ? LocaleItaliano() : localeSenzaMigliaia()).toString(Arrotonda(decimali_, v), 'f', decimali_);
  // Setting the text moves the cursor and clears the undo history, so it is skipped when nothing
  // would change.
  if (t != text()) setText(t);
}

void EditorImporto::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) riscrivi(true);
}

bool EditorImporto::valida(QString* errore) const { return InterpretaNumero(text(), nullptr, errore); }

// "1.220" comes out as "1220,00" with 2 decimals. A refused text gives the same empty string as an
// empty one, so callers must ask valida() first to tell them apart.
QString EditorImporto::testoNormalizzato() const {
  double v = 0;
  bool vuoto = false;
  if (!InterpretaNumero(text(), &v, nullptr, &vuoto) || vuoto) return {};
  return localeSenzaMigliaia().toString(Arrotonda(decimali_, v), 'f', decimali_);
}

void EditorImporto::focusInEvent(QFocusEvent* e) {
  // The points go before the selection is made, because setText() would clear it.
  riscrivi(false);
  QLineEdit::focusInEvent(e);
  setProperty("_erroreSegnalato", QVariant());
  if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason) selectAll();
}

CampoImporto::CampoImporto(QWidget* parent, int decimali) : QDoubleSpinBox(parent) {
  setLocale(LocaleItaliano());
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setDecimals(decimali);
  setRange(-999999999.99, 999999999.99);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  mostra();
}

QValidator::State CampoImporto::validate(QString& testo, int&) const {
  double v = 0;
  bool vuoto = false;
  // An empty or out-of-range text is Intermediate rather than Invalid, so the user can clear the
  // field or pass through such a value while typing; fixup() settles it afterwards.
  if (InterpretaNumero(testo, &v, nullptr, &vuoto))
    return !vuoto && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  // What may still become a number as the user goes on typing.
  static const QRegularExpression inCorso(QStringLiteral("^\\s*[+-]?[\\d.,\\s\\x{00A0}]*$"));
  return inCorso.match(testo).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

double CampoImporto::valueFromText(const QString& testo) const {
  double v = 0;
  // A refused text leaves the current value as it is.
  return InterpretaNumero(testo, &v) ? Arrotonda(decimals(), v) : value();
}

QString CampoImporto::textFromValue(double valore) const {
  // The thousands points only out of editing: typed over, "7175,92" reads back as it is.
  QLocale l = LocaleItaliano();
  if (inModifica_) l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(Arrotonda(decimals(), valore), 'f', decimals());
}

void CampoImporto::fixup(QString& testo) const {
  double v = 0;
  bool vuoto = false;
  // Empty or refused text goes back to the current value, and a number outside the range goes to
  // the nearest end: 2000000000 typed in the field becomes "999999999,99" with 2 decimals.
  if (!InterpretaNumero(testo, &v, nullptr, &vuoto) || vuoto) v = value();
  testo = textFromValue(std::clamp(v, minimum(), maximum()));
}

void CampoImporto::mostra() {
  if (QLineEdit* e = lineEdit()) e->setText(textFromValue(value()));
}

void CampoImporto::focusInEvent(QFocusEvent* e) {
  // The flag must be set before mostra(), since textFromValue() looks at it to leave out the
  // points. The base class comes last so that a selection it makes covers the new text.
  inModifica_ = true;
  mostra();
  QDoubleSpinBox::focusInEvent(e);
}

void CampoImporto::focusOutEvent(QFocusEvent* e) {
  // Rewriting the text before this call would discard typing that the spin box has not yet taken
  // as its value.
  QDoubleSpinBox::focusOutEvent(e);  // reads what was typed
  inModifica_ = false;
  mostra();
}

DelegatoImporto::DelegatoImporto(int decimali, QObject* parent) : QStyledItemDelegate(parent), decimali_(decimali) {}

QWidget* DelegatoImporto::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  return new EditorImporto(decimali_, parent);
}

void DelegatoImporto::setEditorData(QWidget* editor, const QModelIndex& index) const { caricaEditore(editor, index); }

void DelegatoImporto::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  scriviModello(editor, model, index);
}

// False means that the editor is of another kind, so a grid's own delegate knows it must fill that
// editor itself.
bool DelegatoImporto::caricaEditore(QWidget* editor, const QModelIndex& index) {
  auto* e = qobject_cast<EditorImporto*>(editor);
  if (e) e->impostaValore(index.data(Qt::EditRole));
  return e;
}

// Answers true even when the text is refused and nothing is written: the editor has been dealt
// with, and a caller must not go on to store the raw text.
bool DelegatoImporto::scriviModello(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
  auto* e = qobject_cast<EditorImporto*>(editor);
  if (!e) return false;
  // A refused text was said when the cell was left; the cell keeps its value.
  if (e->valida()) model->setData(index, e->testoNormalizzato(), Qt::EditRole);
  return true;
}

bool DelegatoImporto::rifiutaUscita(QObject* editor, QEvent* event) {
  // While its refusal is being said the editor stays open: the focus it loses to the
  // box, and keys typed before the box shows, do not leave the cell.
  if (ErroreCampoInCorso(editor) && (event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress))
    return true;
  auto* e = qobject_cast<EditorImporto*>(editor);
  if (!e) return false;
  bool uscita = false;
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    // Escape is not among the leaving keys, so an edit can still be cancelled with a refused text
    // in the cell.
    uscita = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab;
  } else if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    uscita = r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
  }
  QString errore;
  // With "12,5" and Tab the text is valid and the event goes on to the usual handling; with a
  // refused text the message is shown and true stops the event, so the cell is neither committed
  // nor closed.
  if (!uscita || e->valida(&errore)) return false;
  SegnalaErroreCampo(e, errore);
  return true;
}

bool DelegatoImporto::eventFilter(QObject* editor, QEvent* event) {
  // The refusal is asked first because the base filter would commit and close the editor on these
  // same events.
  return rifiutaUscita(editor, event) || QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace shared
