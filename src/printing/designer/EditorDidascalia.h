#pragma once
// "Modifica titolo etichetta": the caption of a label on one line, with the variables
// of the designer's kind offered in one submenu per table (the computed ones first,
// then every field of the table). A variable replaces the selected text, or goes at
// the end after a blank. OK only once the text differs from the one given.

#include <QDialog>

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace printing {

class EditVariabileForm : public QDialog {
  Q_OBJECT
 public:
  EditVariabileForm(const QString& cTesto, bool lDesignCopertina, QWidget* parent = nullptr);

  QLineEdit* MemoTESTO = nullptr;
  QToolButton* ButtonVARIABILI = nullptr;
  QMenu* PopupMenuVARIABILI = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;
  QString cResult;

  // The submenu of a table ("MenuFATTURE"), null when the kind has none.
  QMenu* sottomenu(const QString& tabella) const;
  void InserisciVariabile(const QString& variabile);

 private:
  QString m_iniziale;
};

// The edited caption after "OK"; the one given after "Chiudi" or closing.
// Shown over `parent`, else over the modal window open (the designer).
QString EseguiEditVariabile(const QString& cTesto, bool lDesignCopertina, QWidget* parent = nullptr);

}  // namespace printing
