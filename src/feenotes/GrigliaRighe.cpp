/*
 * Carries a cell edit from the widget to the posted line. The delegate picks an editor by column,
 * fills it from the model and hands its content to ModelloRighe::setData, which asks flags()
 * whether the cell may change, converts amounts, writes the field, recalculates the line and posts
 * it. Only after a successful post is dopoModifica queued, so the document's totals run once
 * control is back in the event loop.
 */
#include "feenotes/GrigliaRighe.h"

#include "feenotes/RigheSorelle.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Numeri.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace feenotes {

namespace {

// The order must match the enum Colonna: flags(), data() and setData() use the enum as the column
// index, and setData() takes the field to write from this list. A column inserted here alone would
// send edits to the wrong field.
QList<shared::ColonnaGriglia> colonneRighe() {
  auto colonna = [](const char* campo, const char* titolo, int larghezza, bool visibile = true) {
    shared::ColonnaGriglia c;
    c.campo = QString::fromLatin1(campo);
    c.titolo = QString::fromUtf8(titolo);
    c.tag = -1;
    c.larghezza = larghezza;
    c.visibile = visibile;
    return c;
  };
  return {colonna("DESCRIZIONE", "Descrizione specifica", 360), colonna("COMPENSOLORDO", "Importo lordo", 100),
          colonna("SCONTO", "Sconto", 90),          colonna("COMPENSONETTO", "Imponibile", 100),
          colonna("CODICEIVA", "I.V.A.", 60),       colonna("TIPOSCONTO", "TIPOSCONTO", 0, false)};
}

// Amount columns that can be typed; these are the ones parsed, rounded and followed by a
// recalculation in setData(). Imponibile is absent because flags() never makes it editable.
bool importo(int colonna) { return colonna == ModelloRighe::Lordo || colonna == ModelloRighe::Sconto; }

}  // namespace

ModelloRighe::ModelloRighe(db::Table* righe, QObject* parent) : shared::ModelloTabella(righe, colonneRighe(), parent) {}

// The discount counts as computed when the line's TIPOSCONTO is "%". Without an active table the
// answer is false, so data() can ask at any time.
bool ModelloRighe::scontoCalcolato(int riga) const {
  if (!tabella() || !tabella()->isActive()) return false;
  const int campo = tabella()->fieldIndex(QStringLiteral("TIPOSCONTO"));
  return tabella()->valueAt(riga, campo).toString() == QLatin1String("%");
}

// The single rule for what may be edited: setData() checks it again, so a write that does not come
// from an editor is refused too.
Qt::ItemFlags ModelloRighe::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = shared::ModelloTabella::flags(index);
  if (!index.isValid() || !modificabile_ || !tabella() || tabella()->isReadOnly()) return f;
  switch (index.column()) {
    case Descrizione:
    case Lordo:
    case Iva: return f | Qt::ItemIsEditable;
    case Sconto: return scontoCalcolato(index.row()) ? f : f | Qt::ItemIsEditable;
    default: return f;
  }
}

QVariant ModelloRighe::data(const QModelIndex& index, int role) const {
  if (role == Qt::BackgroundRole && index.column() == Sconto && scontoCalcolato(index.row()))
    return QColor(Qt::lightGray);  // computed from the percentage
  // The range test relies on the enum order and covers Lordo, Sconto, Imponibile and Iva.
  if (role == Qt::TextAlignmentRole && index.column() >= Lordo && index.column() <= Iva)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop));
  return shared::ModelloTabella::data(index, role);
}

bool ModelloRighe::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  db::Table* t = tabella();
  const QString campo = colonna(index.column()).campo;
  QVariant v = value;
  if (importo(index.column())) {
    QString errore;
    v = shared::ValoreDaTesto(t->fieldType(campo), value.toString(), &errore);
    if (!errore.isEmpty()) return false;
    v = shared::Arrotonda(2, v.toDouble());
  }
  // Moving the table would move the view's current cell and close the editor being committed.
  const qint64 riga = chiave(index.row());
  // The order matters: stand on the line, enter edit, then set the value; the first step that
  // fails ends the write. The key is compared first so that a table already on the line is not
  // moved.
  if ((t->currentKey() != riga && !t->moveToKey(riga)) || !t->edit() || !t->setValue(campo, v)) return false;
  // Runs while the record is still in edit, so the amounts it changes are posted together with the
  // typed one. A new text or VAT code skips it but still triggers dopoModifica.
  if (importo(index.column())) RicalcolaImportiRiga(*t);
  if (!shared::SalvaDataSet(*t)) return false;
  // The totals re-read the lines: not while the view is still closing the cell's editor.
  if (dopoModifica) QMetaObject::invokeMethod(this, [this] { dopoModifica(); }, Qt::QueuedConnection);
  return true;
}

QWidget* DelegatoRighe::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  switch (index.column()) {
    case ModelloRighe::Descrizione: {
      auto* e = new QPlainTextEdit(parent);
      e->setObjectName(QStringLiteral("EditorDESCRIZIONE"));
      // createEditor() is const while installEventFilter() wants a non-const object, hence the
      // cast. Installing the same filter again does not make it run twice.
      e->installEventFilter(const_cast<DelegatoRighe*>(this));
      return e;
    }
    case ModelloRighe::Iva: {
      auto* c = new QComboBox(parent);
      c->addItems(codiciIva_);
      return c;
    }
    case ModelloRighe::Lordo:
    case ModelloRighe::Sconto: return new shared::EditorImporto(2, parent);
    default: return QStyledItemDelegate::createEditor(parent, option, index);
  }
}

void DelegatoRighe::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant v = index.data(Qt::EditRole);
  if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
    e->setPlainText(v.toString());
  } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
    // A code missing from the list gives index -1, which leaves the combo box without a selection.
    c->setCurrentIndex(c->findText(v.toString()));
  } else if (!shared::DelegatoImporto::caricaEditore(editor, index)) {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void DelegatoRighe::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
    model->setData(index, e->toPlainText());
  else if (auto* c = qobject_cast<QComboBox*>(editor))
    model->setData(index, c->currentText());
  else if (!shared::DelegatoImporto::scriviModello(editor, model, index))
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool DelegatoRighe::eventFilter(QObject* o, QEvent* e) {
  // Runs before the Enter handling, so an event it takes goes no further.
  if (shared::DelegatoImporto::rifiutaUscita(o, e)) return true;
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // Enter confirms the text; a line break is typed with Ctrl+Enter.
    if (auto* t = qobject_cast<QPlainTextEdit*>(o);
        t && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
      // The commit must come before the close, since the view lets go of the editor when it
      // closes.
      Q_EMIT commitData(w);
      Q_EMIT closeEditor(w, QAbstractItemDelegate::NoHint);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(o, e);
}

}  // namespace feenotes
