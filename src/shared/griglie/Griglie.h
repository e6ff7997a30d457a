#pragma once
// Routines around focus, forms and grids: the focused editor or grid, a
// form's controls, toolbar visibility, simple string grids laid out from
// texts, and a grid exported to a spreadsheet file.
//
// A grid is a QAbstractItemView over a model. A string grid is a QTableView
// whose model holds its rows, fixed rows included (they are the first ones;
// how many is the view's "righeFisse" property, 1 when unset), and can add
// and remove rows and columns (QStandardItemModel does). A grid column is
// bound to a decimal field when its model answers the field's type code "$"
// or "#" for RuoloTipoCampo in its horizontal header.

#include <QList>
#include <QtCore/qnamespace.h>
#include <QString>
#include <functional>

class QAbstractItemView;
class QHeaderView;
class QTableView;
class QTreeView;
class QWidget;

namespace shared {

inline constexpr int RuoloTipoCampo = Qt::UserRole + 0x51;  // the dictionary type code of a column
// The record key of a row (db::Table::currentKey of its record), answered by the
// data models of the grids for any column: routines that act on the selected rows
// find their records by it, whatever the sort or filter of the view.
inline constexpr int RuoloChiave = Qt::UserRole + 0x52;

// The focused editor: the focus widget when it is an editor (line, text,
// spin, date, combo and check box editors), its owning editor when it is the
// inner part of one; none otherwise.
QWidget* EditorAttivo();
// The pages' "Taglia" (1), "Copia" (2) and "Incolla" (3) on the focused line, memo,
// rich-text or editable combo editor; false when none has the focus.
bool AppuntiEditorAttivo(int comando);
// The selected rows of a grid or tree (its current row when none is selected), as a
// person reads them: the visible columns' texts joined by tabs, one line per row;
// empty when the view has no current row.
QString TestoRigheSelezionate(const QAbstractItemView* vista);
// The dynamic property of a grid whose page copies it its own way: the main window's
// "Copia" leaves such a grid to its page instead of copying its rows' texts.
inline constexpr const char* ProprietaCopiaDellaPagina = "quorlenCopiaDellaPagina";
// True when the focus is in a grid: on the grid itself or in an editor open
// in one of its cells; with a grid given, only in that one.
bool VerificaFocusGriglia(QAbstractItemView* griglia = nullptr);
// The index, among the control's child widgets, of the first that is a form
// (a dialog, a main window, or a widget whose "form" property is true); -1 when none.
int IndiceFormFiglio(QWidget* controllo);
// Appends every child widget and, after each, its own descendants (depth first).
void RaccogliControlli(QWidget* controllo, QList<QWidget*>& controlli);

enum class Visibilita { Sempre, Mai };
Visibilita VisibilitaDaBooleano(bool visibile);

void ImpostaColonneGriglia(QTableView* griglia, const QString& layout);
void CaricaGrigliaDaTesto(QTableView* griglia, const QString& colonne, const QString& righe, int& colonnaChiave);

// A column is never narrower than its whole title: each shown section of a horizontal
// header that the user or the code may size is widened to its title's room (its
// widest line and the header's margins). Stretched and self-sizing sections are left
// to the header.
// While it widens, the header's property "quorlenLarghezzaTitoli" is true, so a view
// that keeps the columns the user sized can tell these resizes apart.
void ColonneLargheComeTitoli(QHeaderView* intestazione);
// The width a column needs to show its whole title (its widest line, in the title's own
// font), with the header's margins.
int LarghezzaTitoloColonna(const QHeaderView* intestazione, int sezione);
// A tree whose `principale` column (the descriptions) takes the width the others
// leave, the others as wide as their texts and titles (a tree stretches its last
// column, which leaves the first at a narrow default).
void ColonnaPrincipaleAlbero(QTreeView* albero, int principale = 0);

// The visual indexes (from 0) of the shown columns bound to decimal fields, each followed by a tab.
QString ColonneDecimaliGriglia(QAbstractItemView* griglia);

// Asks for a file ("File Microsoft Excel", *.xlsx) proposing the grid's tool
// tip as its name in the temporary folder, writes the shown rows and columns
// there (decimal columns as numbers), has the decimal columns reformatted and
// opens the file. Nothing is written or opened when the user cancels.
void EsportaGrigliaInExcel(QAbstractItemView* griglia);

// What the export borrows from the areas above: the main window's number
// reformatting of the decimal columns and the desktop's opening of a file.
// Until registered, nothing is reformatted and files open with the desktop.
using FormattaExcelFn = std::function<void(const QString& file, const QString& colonne)>;
using ApriFileFn = std::function<bool(const QString& file)>;
void RegistraFormattaExcel(FormattaExcelFn fn);
void RegistraApriFileEsportazione(ApriFileFn fn);

// An existing file to open, through the same seam as the save dialog: the next
// queued name answers while it is active (empty: Cancel), and the proposal (the
// folder) and the filter are recorded.
QString ChiediFileApertura(QWidget* genitore, const QString& titolo, const QString& cartella, const QString& filtro);
// A folder, through the same seam (the proposal recorded is the starting folder).
QString ChiediCartella(QWidget* genitore, const QString& titolo, const QString& iniziale);

// Test seam for the save dialog: while active, the next queued name answers
// in its place (an empty name, or none queued, is Cancel) and the proposal is recorded.
class RisponditoreSalvataggio {
 public:
  static void attiva();
  static void disattiva();
  static bool attivo();
  static void accodaNome(const QString& file);
  static QString ultimaProposta();
  static QString ultimoFiltro();
};

}  // namespace shared
