#pragma once
// The data grid's view: a QTableView over a ModelloTabella whose current row and the
// table's follow each other. Moving in the grid moves the table (after posting a
// pending edit: the card's editors edit the table's current row, and the table
// would drop the edit when it moves); moving the table moves the grid.
//
// Incremental search typed on the grid: printable characters go to the attached
// search field, Backspace takes one off, Enter moves the focus to the next control;
// the field's change finds the first row whose search field starts with the text,
// ignoring case, in the table's index, range and filter.
//
// A cell's text that the cell refuses (no number, no date, or its writer's no) is said
// once, by the box of whoever refused it, and stays in the open editor, selected, to
// be mended. Esc drops it, and so does going on with it left as it was (Enter again,
// another cell): the cell keeps its value and nothing more is said. A close the box's
// focus would bring while the cell is written is no close.
//
// Per-user layout: the columns with a non-negative tag are shown or hidden by the
// flags of the user's GRIDLAYOUT record for the grid's number and take its widths.

#include "shared/griglie/ModelloTabella.h"

#include <QPointer>
#include <QTableView>
#include <functional>

#include <QLineEdit>
#include <QSet>

namespace shared {

class VistaGriglia : public QTableView {
  Q_OBJECT
 public:
  explicit VistaGriglia(QWidget* parent = nullptr);
  ~VistaGriglia() override;

  // Sets the model, hides the columns not shown by default and gives the design widths.
  void impostaModello(ModelloTabella* modello);
  ModelloTabella* modello() const { return modello_; }

  // The search field the typed characters go to, and the field searched (empty:
  // the first field of the table's index after those the range holds).
  void impostaRicercaIncrementale(QLineEdit* campo, const QString& campoRicerca = {});
  QLineEdit* campoRicerca() const { return ricerca_; }
  // The search itself, as the field's change runs it; true when a row was found.
  bool cerca(const QString& testo);

  // Posts the table's pending edit; false (the message shown) when the post fails.
  bool registraModifiche();

 Q_SIGNALS:
  void rigaCambiata(int riga);  // the table's current row, after grid and table agree

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void seguiTabella();
  // Widens each shown column to the texts of the first rows (never past a third of
  // the grid's width), so a name or a code shows whole. A column the user or a saved
  // layout sized keeps its width; a grid that wraps its texts keeps its widths.
  void adattaColonne();
  void colonnaRidimensionata(int colonna);
  QPointer<ModelloTabella> modello_;
  QPointer<QLineEdit> ricerca_;
  QPointer<QWidget> inScrittura_;      // the editor whose text is being written
  QPointer<QWidget> appenaRifiutato_;  // the editor whose commit was just refused
  QString campoCercato_;
  bool allineando_ = false;
  bool adattando_ = false;
  QSet<int> fissate_;  // columns sized by the user or a layout
};

// A table positioned on the first row, in its index, range and filter, whose field
// starts with `testo` ignoring case. The field is the one given or the first index
// field after those the range holds. An empty text finds nothing and moves nothing.
bool CercaIncrementale(db::Table& tabella, const QString& testo, const QString& campo = {});

// Layout records: SETTAGGI holds one "1"/"0" per column with a non-negative tag,
// DIM the widths of the shown columns each followed by a tab. A grid's own reading
// rule may widen an old SETTAGGI before it is applied.
using RegolaLetturaLayout = std::function<QString(const QString& settaggi)>;
void ApplicaLayoutGriglia(QTableView* griglia, const QString& settaggi, const QString& dim);
QString SettaggiGriglia(const QTableView* griglia);
QString DimensioniGriglia(const QTableView* griglia);
// The signed-in user's record of grid `idGrid` (main window's data session): applied
// when it exists; false when there is none or no user is signed in.
bool CaricaLayoutGriglia(QTableView* griglia, int idGrid, const RegolaLetturaLayout& regola = {});
// Writes the widths (and, for a new record, `settaggiNuovi`) for the signed-in user.
bool SalvaLayoutGriglia(const QTableView* griglia, int idGrid, const QString& settaggiNuovi);

}  // namespace shared
