#pragma once
// The lines grid of the fee-note editor: the shared table model made editable for
// the text, gross, discount and VAT code of a line, and a delegate that edits a
// multi-line text where Enter confirms instead of breaking the line, types the
// decimal comma for "." in the amount columns and offers the VAT codes in a list.
// A written cell posts the line at once and tells the editor, which runs the totals.
// A discount computed from a percentage is shaded and not edited here.

#include "shared/griglie/ModelloTabella.h"

#include <QStyledItemDelegate>
#include <functional>

namespace feenotes {

class ModelloRighe : public shared::ModelloTabella {
  Q_OBJECT
 public:
  ModelloRighe(db::Table* righe, QObject* parent = nullptr);
  void impostaModificabile(bool modificabile) { modificabile_ = modificabile; }
  // After a cell was written and posted: the editor recomputes the document.
  std::function<void()> dopoModifica;

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  enum Colonna { Descrizione, Lordo, Sconto, Imponibile, Iva, TipoSconto };

 private:
  bool scontoCalcolato(int riga) const;
  bool modificabile_ = true;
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

 private:
  QStringList codiciIva_;
};

}  // namespace feenotes
