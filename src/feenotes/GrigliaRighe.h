#pragma once
// The lines grid of the fee-note editor: the shared table model made editable for
// the text, gross, discount and VAT code of a line, and a delegate that edits a
// multi-line text where Enter confirms instead of breaking the line, types the
// decimal comma for "." in the amount columns and offers the VAT codes in a list.
// A written cell posts the line at once and tells the editor, which runs the totals
// once no cell is being edited.
// A discount computed from a percentage is shaded and not edited here.

#include "shared/griglie/ModelloTabella.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
#include <functional>

namespace feenotes {

class ModelloRighe : public shared::ModelloTabella {
  Q_OBJECT
 public:
  ModelloRighe(db::Table* righe, QObject* parent = nullptr);
  void impostaModificabile(bool modificabile) { modificabile_ = modificabile; }
  // After a cell was written and its line posted: the editor recomputes the document
  // (from the event loop, once for cells written one after the other).
  std::function<void()> dopoModifica;

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  enum Colonna { Descrizione, Lordo, Sconto, Imponibile, Iva, TipoSconto };

 private:
  bool scontoCalcolato(int riga) const;
  bool modificabile_ = true;
  bool inCoda_ = false;
};

class DelegatoRighe : public QStyledItemDelegate {
  Q_OBJECT
 public:
  DelegatoRighe(QStringList codiciIva, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), codiciIva_(std::move(codiciIva)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // A cell of the grid is being typed into.
  static bool editorAperto(const QAbstractItemView* griglia);
  // The cell being typed into written and closed; false, with the message and the
  // focus left in it, when its text is refused.
  static bool confermaEditoreAperto(QAbstractItemView* griglia);

 private:
  QStringList codiciIva_;
};

}  // namespace feenotes
