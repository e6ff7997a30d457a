#pragma once
// The data grid's model: a table model over an open db::Table, one row per row of
// the table's row set (in its index order, range and filter), one column per entry
// of a column list. Rows are read by position through the table's key list, so a
// grid over 100,000 rows reads only the rows it paints, and painting never moves
// the table's current row. The model follows the table's row-set signals, so views
// get correct notifications for posted appends, deletes, refreshes and changes of
// range, filter or index. It does not own the table.
//
// Roles: DisplayRole the Italian text (numbers with the comma, gg/mm/aaaa dates,
// zero amounts blank), EditRole the raw value; header data carries the field's
// type code (RuoloTipoCampo) and the column's tag (RuoloTagColonna), which the
// workbook export and the column-choice dialog read.

#include "platform/db/Table.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace shared {

// Header data role of a grid column's tag: columns with a negative tag are not offered.
inline constexpr int RuoloTagColonna = Qt::UserRole + 77;

// One row of the table as a display rule sees it: read by position, the current
// row untouched. While the current row is being edited the rule sees the edit buffer.
class RigaGriglia {
 public:
  RigaGriglia(const db::Table& tabella, int riga) : tabella_(tabella), riga_(riga) {}
  QVariant valore(const QString& campo) const;
  QString testo(const QString& campo) const;  // the value as the grid shows it
  int riga() const { return riga_; }
  const db::Table& tabella() const { return tabella_; }

 private:
  const db::Table& tabella_;
  int riga_;
};

struct SceltaCella {
  QString testo;
  QVariant valore;
};

struct ColonnaGriglia {
  QString campo;          // field of the table; for a computed column the field its type comes from, or empty
  QString titolo;         // caption
  int tag = 0;            // negative: not part of the user's layout (always as designed)
  bool visibile = true;   // shown by default
  int larghezza = 0;      // width by design in pixels, 0 = the view's default
  QString indice;         // index the grid sorts by when this column's header is clicked; empty = not sortable
  // Display rule: the text shown for a row, in place of the field's own text.
  std::function<QString(const RigaGriglia&)> testo;
  // Computed value (EditRole and sorting in memory), in place of the field's value.
  std::function<QVariant(const RigaGriglia&)> valore;
  // Look of a cell (ForegroundRole, BackgroundRole): an invalid value keeps the view's own.
  std::function<QVariant(const RigaGriglia&, int ruolo)> aspetto;
  // In-place editing: writes the typed value into row `riga` of the table (moving
  // to it, posting, and whatever the grid's rules do after); false keeps the old
  // value. A column without it is read-only.
  std::function<bool(int riga, const QVariant& valore)> scrivi;
  // The grid's editing check for one row: false leaves the cell read-only there.
  // Without it every row of a column that can be written is editable.
  std::function<bool(const RigaGriglia&)> modificabileRiga;
  // A tick: the value shows as a check box (CheckStateRole) and a click writes
  // true or false through `scrivi`.
  bool spunta = false;
  // A drop-down editor: the items offered for a row (text shown, value written).
  // With `sceltaLibera` the editor also takes a typed text, written as typed.
  std::function<QList<SceltaCella>(const RigaGriglia&)> scelte;
  bool sceltaLibera = false;
  // A long text (a description) whose whole text is the cell's tooltip, for when the
  // column cuts it.
  bool testoNelSuggerimento = false;
};

// The text a grid shows for a value of a field of `tabella`: decimal amounts with
// the field's decimals and blank when zero, everything else its plain Italian text.
QString TestoCella(const db::Table& tabella, int campo, const QVariant& valore);

class ModelloTabella : public QAbstractTableModel {
  Q_OBJECT
 public:
  ModelloTabella(db::Table* tabella, QList<ColonnaGriglia> colonne, QObject* parent = nullptr);
  ~ModelloTabella() override;

  db::Table* tabella() const { return tabella_; }
  const QList<ColonnaGriglia>& colonne() const { return colonne_; }
  const ColonnaGriglia& colonna(int c) const { return colonne_.at(c); }
  int colonnaDi(const QString& campo) const;  // -1 when no column shows that field
  void impostaTitolo(int colonna, const QString& titolo);
  // Whether the columns that can be written are editable (a user who may only read: false).
  void impostaModificabile(bool modificabile);
  bool modificabile() const { return modificabile_; }

  // The typed bridge between rows and records.
  qint64 chiave(int riga) const;              // the table's key of the row, 0 out of range
  int rigaDi(qint64 chiave) const;            // -1 when not in the row set
  int rigaCorrente() const;                   // the table's current row, -1 when none

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Whether the cell can be written now (the column, the model's flag and the row's check).
  bool cellaModificabile(const QModelIndex& index) const;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Sorting by a column orders the table by the column's index (the only orders
  // the table knows); a column without an index leaves the order alone.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  void collega();
  QPointer<db::Table> tabella_;
  QList<ColonnaGriglia> colonne_;
  QList<int> campi_;  // field index of each column in the table, -1 when none
  int righe_ = 0;     // the row count the views know
  bool modificabile_ = true;
};

}  // namespace shared
