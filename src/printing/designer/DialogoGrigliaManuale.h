#pragma once
// "Gestione tabella manuale": the cells, column widths, conditional column and cell
// alignments of a manual grid element, kept in its three texts:
// - COLONNE: one line per column (CR LF), "number TAB width TAB 1|0", the "1" on the
//   conditional column (the row's key: a row whose key cell prints empty is skipped);
// - RIGHE: one line per data row (CR LF), cells by TAB, an empty cell as one blank;
// - ALLINEAMENTI: the same shape, one code per cell: "A" automatic, "S" left,
//   "C" centred, "D" right.
// Widths are in the designer's units: the dialog sizes itself so that its grid is
// as wide as the element on the designer's page (never narrower than 320 pixels).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QAction;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace printing {

// A manual grid as its dialog holds it.
struct TabellaManuale {
  QVector<int> larghezze;           // one per column; -1 where the text gives no number
  int colonnaCondizionale = 1;      // from 1
  QVector<QStringList> celle;       // the data rows, each as many cells as there are columns
  QVector<QStringList> allineamenti;  // the same shape; an empty code: none given
};

// The grid the texts describe: an empty column list stands for three columns and
// empty rows for three data rows; empty lines are skipped; the first line of exactly
// three fields whose third is "1" marks the conditional column (the first column
// when none does); cells beyond the columns are dropped. Alignment codes are taken
// cell by cell where they fall inside the grid.
TabellaManuale LeggiTabellaManuale(const QString& colonne, const QString& righe, const QString& allineamenti);
// The three stored texts of a grid; a width of -1 is written as `larghezzaPredefinita`,
// a cell without an alignment code as "A" (what the dialog shows for it).
void ScriviTabellaManuale(const TabellaManuale& t, QString& colonne, QString& righe, QString& allineamenti,
                          int larghezzaPredefinita = 64);

// The entries of "Inserisci variabile" after "$LINEA$": the fee-note names a grid cell uses.
QStringList VariabiliGrigliaManuale();

class GridDatiForm : public QDialog {
  Q_OBJECT
 public:
  // `fatture`: the field names of FATTURE offered at the end of the variables menu.
  GridDatiForm(const QString& cMemo1, const QString& cMemo2, const QString& cMemo3, int nWidth, const QStringList& fatture,
               QWidget* parent = nullptr);
  ~GridDatiForm() override;

  // The grid as it stands, and its three texts.
  TabellaManuale tabella() const;
  void testi(QString& colonne, QString& righe, QString& allineamenti) const;

  QSpinBox* SpinNUMEROCOLONNE = nullptr;
  QSpinBox* SpinCOLONNACONDIZIONALE = nullptr;
  QTableView* GridDATI = nullptr;
  QAction* ActionAPPENDIRIGA = nullptr;
  QAction* ActionINSERISCIRIGA = nullptr;
  QAction* ActionELIMINARIGA = nullptr;
  QToolButton* ButtonVARIABILE = nullptr;
  QToolButton* ButtonALLINEAMENTO = nullptr;
  QMenu* PopupMenuVARIABILI = nullptr;
  QMenu* PopupMenuALLINEAMENTO = nullptr;
  QPushButton* ButtonCONFERMA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void AppendiRiga();
  void InserisciRiga();
  void EliminaRiga();
  void InserisciVariabile(const QString& variabile);
  void ImpostaAllineamento(const QString& codice);
  // The code of the selected cell ("A" also for a cell without code).
  QString allineamentoCorrente() const;

 private:
  void carica(const TabellaManuale& t);
  void adattaLarghezza(int nWidth);
  void cambiaNumeroColonne(int n);
  void aggiornaMenuAllineamento();
  QStandardItemModel* modello_ = nullptr;
};

// The entry of the manual grid's "Gestione colonne e dati": its three texts and the
// element's width on the designer's page. True after "Conferma", with the three texts
// rebuilt; false after "Annulla" or closing, the texts untouched.
bool EseguiGridDati(QWidget* parent, QString& cMemo1, QString& cMemo2, QString& cMemo3, int nWidth);

}  // namespace printing
