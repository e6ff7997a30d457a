#pragma once
// The free-text editor of the subject filter ("Imposta filtro", advanced): a memo
// with the expression, the fields of a table (those first in a non-text index
// marked as optimised) and the operator lists to insert at the caret. The text it
// returns is read by AnalizzaFiltroAvanzato when the caller applies it.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Table;
}

namespace shared {

// The mark after a field whose filter can use an index (two blanks first).
inline constexpr const char* MarcaOttimizzato = "  (Ottimizzato)";

// The field list of the editor for a table: every field in order, marked when it
// is the first field of an index and not a text field.
QStringList ElencoCampiFiltro(const db::Table& tabella);
// Double-quoted field names stay names; every other double quote becomes a single
// one, so "Rossi" becomes the text 'Rossi'. `campi` are the bare field names.
QString NormalizzaVirgoletteFiltro(const QString& testo, const QStringList& campi);

// What both filter dialogs share: a named button, and the row of the two options
// ("Solo parole intere", "Ignora lettere MAIUSCOLE/minuscole").
QPushButton* PulsanteFiltro(QWidget* form, const QString& testo, const char* nome);
QHBoxLayout* OpzioniFiltro(QWidget* form, QCheckBox** soloParoleIntere, QCheckBox** ignoraMaiuscole);

class GetFilterAdvancedForm : public QDialog {
  Q_OBJECT
 public:
  explicit GetFilterAdvancedForm(db::Table* tabella, QWidget* parent = nullptr);

  // In and out, as the caller reads them after the dialog.
  QString cFiltro;
  bool lNoPartialCompare = false;
  bool lCaseInsensitive = false;
  bool lResult = false;
  db::Table* TableTEMP;

  QPlainTextEdit* MemoFILTRO;
  QListWidget* ListBoxCAMPI;
  QListWidget* ListBoxOPERATORI;
  QListWidget* ListBoxOPERATORILOGICI;
  QCheckBox* CheckBoxPAROLEINTERE;
  QCheckBox* CheckBoxMAIUSCOLE;
  QPushButton* ButtonOK;
  QPushButton* ButtonAZZERA;
  QPushButton* ButtonANNULLA;

  // Puts the public fields into the controls (EseguiGetFilterAdvanced calls it before showing).
  void prepara();

 private:
  void caricaCampi();
  void inserisci(const QString& testo);
  void campoScelto(QListWidgetItem* voce);
  void operatoreScelto(QListWidgetItem* voce);
  void conferma();
  void azzera();
  void annulla();
};

bool EseguiGetFilterAdvanced(db::Table& tabella, QString& filtro, bool& soloParoleIntere, bool& ignoraMaiuscole);

}  // namespace shared
