#pragma once
// "Gestione colonne": the column list of a data grid element (its COLONNE text),
// edited as the rows of the memory work table COLONNE, which lives only while the
// dialog is open. The stored text is read and written here, so the designer, the
// renderer's tests and the dialog agree on it byte for byte: one line per column,
// every line ended by CR LF, five fields by TAB (ORDINE, CAMPO, TITOLO, DIMENSIONE,
// IDUNICO), an empty field written as one blank. The fifth field is the line's
// serial number in the work table: written, never read back.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QAction;
class QBoxLayout;
class QKeySequence;
class QPushButton;

namespace db {
class Session;
class Table;
}  // namespace db

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace printing {

// The stored texts of both grid kinds: their lines (CR LF or LF), empty ones
// skipped; a field or cell as written, an empty one as one blank so that the line
// keeps its shape.
QStringList RigheTestoGriglia(const QString& testo);
QString CampoTestoGriglia(const QString& campo);

// One line of a data grid's column list.
struct ColonnaGrigliaDati {
  int ordine = 0;
  QString campo;
  QString titolo;
  int dimensione = 25;
  qint64 idunico = 0;
  bool operator==(const ColonnaGrigliaDati&) const = default;
};

inline constexpr int DimensioneMinimaColonna = 25;

// The lines of a stored list in text order; empty lines are skipped and a blank
// field stays a blank. Lines shorter than five fields (models edited by hand) give
// empty texts for what they lack; an ORDINE that is no number takes the line's
// place (1 for the first), a DIMENSIONE that is no number the minimum width.
QVector<ColonnaGrigliaDati> LeggiColonneGrigliaDati(const QString& testo);
// The stored text of the columns, in the order given.
QString ScriviColonneGrigliaDati(const QVector<ColonnaGrigliaDati>& colonne);

// What a column of a grid over `tabella` may print: the computed names of that
// source ("$" + table + "." + name + "$") followed by the table's field names in
// field order, pictures left out. CASSAPREVIDENZA is built while printing and has
// computed names only.
QStringList ScelteCampoGrigliaDati(db::Session& dati, const QString& tabella);

// Pieces the grid elements' dialogs share. A push button that is never the default
// one (Enter moves between editors). A named command with its shortcut, reached from
// the dialog's keyboard and from a button of the same name ("Action…" becomes
// "Button…") added to `barra`. The "Conferma" and "Annulla" pair, added to `barra`:
// Annulla rejects, Conferma accepts when `verifica` (if any) allows it.
QPushButton* PulsanteDialogo(QWidget* dialogo, const char* nome, const QString& testo);
QAction* ComandoDialogo(QWidget* dialogo, QBoxLayout* barra, const char* nome, const QString& testo, const QKeySequence& tasto);
void PulsantiConfermaAnnulla(QDialog* dialogo, QBoxLayout* barra, QPushButton*& conferma, QPushButton*& annulla,
                             std::function<bool()> verifica = {});

class GridColonneForm : public QDialog {
  Q_OBJECT
 public:
  // The work table is made (an earlier one dropped) in the memory database of `dati`.
  GridColonneForm(db::Session& dati, const QString& cTabella, const QString& cMemo, QWidget* parent = nullptr);
  ~GridColonneForm() override;

  // False, with the reason, when the work table could not be made.
  bool pronto(QString* errore = nullptr) const;
  // The column list the work table holds now, in ORDINE order (ties by serial number).
  QString testoColonne() const;

  shared::VistaGriglia* GridCOLONNE = nullptr;
  QAction* ActionAPPENDI = nullptr;
  QAction* ActionINSERISCI = nullptr;
  QAction* ActionELIMINA = nullptr;
  QAction* ActionSPOSTASU = nullptr;
  QAction* ActionSPOSTAGIU = nullptr;
  QPushButton* ButtonCONFERMA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void Appendi();
  void Inserisci();
  void Elimina();
  void Sposta(bool su);

 private:
  bool creaTabella(const QString& cMemo, QString* errore);
  bool scriviCella(int riga, const QString& campo, const QVariant& valore);
  int ordineMassimo() const;
  void vaiAllaRiga(qint64 chiave);
  db::Session& dati_;
  QString tabella_;
  QStringList scelte_;
  QString errore_;
  db::Table* TableCOLONNE = nullptr;
  shared::ModelloTabella* modello_ = nullptr;
};

// The entry of the data grid's "Gestione colonne": the grid's TABELLA and its column
// list. True after "Conferma", with `cMemo` rewritten from the work table; false
// after "Annulla" or closing, `cMemo` untouched. Runs on the main window's data session.
bool EseguiGridColonne(QWidget* parent, const QString& cTabella, QString& cMemo);

}  // namespace printing
