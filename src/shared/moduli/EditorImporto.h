#pragma once
// The one editor of amounts, percentages and quantities in grids, and its delegate.
// A typed number is read by the program's own rule whatever the machine's locale:
// the comma is the decimal separator, and where there is none a single point is one
// (the point of the numeric keypad types the decimal separator) unless it groups
// thousands as the fields show them ("1.220"), so "704.50", "704,50", "1.220" and
// "1.220,00" are 704,50, 704,50, 1.220,00 and 1.220,00. The column's declared
// decimals are respected. Filled and empty cells edit alike; a text that is no
// number is refused with an Italian message and the cell keeps its value.

#include "shared/dati/Numeri.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace shared {

class EditorImporto : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditorImporto(int decimali = 2, QWidget* parent = nullptr);
  int decimali() const { return decimali_; }
  // Shows a value (empty for an empty cell), the whole text selected; with the
  // thousands points unless the user is in it.
  void impostaValore(const QVariant& valore);
  bool valida(QString* errore = nullptr) const;
  // The typed value rounded to the decimals, as the grid's models read it ("704,50").
  QString testoNormalizzato() const;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void riscrivi(bool migliaia);
  int decimali_;
};

// The amount field of forms, kin to EditorImporto: a typed number is read by the same
// rule (either decimal mark, the thousands points as the fields show them), and the
// amount is shown the Italian way with its thousands points ("7.175,92") out of
// editing, without them while the user types in it. A spin box without arrows, so
// bindings, forms and their signals use it as any QDoubleSpinBox; 2 decimals unless
// told otherwise, amounts up to a billion either way.
class CampoImporto : public QDoubleSpinBox {
  Q_OBJECT
 public:
  explicit CampoImporto(QWidget* parent = nullptr, int decimali = 2);
  QValidator::State validate(QString& testo, int& posizione) const override;
  double valueFromText(const QString& testo) const override;
  QString textFromValue(double valore) const override;
  void fixup(QString& testo) const override;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void mostra();
  bool inModifica_ = false;
};

// Set on the columns of a grid that edit an amount (2 decimals), a percentage or a
// quantity (as the column declares).
class DelegatoImporto : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DelegatoImporto(int decimali = 2, QObject* parent = nullptr);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // The same steps for a grid's own delegate that edits other columns too: the view
  // filters its editors' events through that delegate, which asks rifiutaUscita
  // first and stops the event when it answers true.
  static bool caricaEditore(QWidget* editor, const QModelIndex& index);
  static bool scriviModello(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);
  // Leaving the cell (Enter, Tab, focus elsewhere) with a text that is no number:
  // the message is shown, the cell stays open with the text.
  static bool rifiutaUscita(QObject* editor, QEvent* event);

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  int decimali_;
};

}  // namespace shared
