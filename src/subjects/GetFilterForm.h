#pragma once
// The criteria dialog of the subject filter ("Imposta filtro"): criteria (field,
// operator, value, AND/OR) added one by one into the system table FILTRO, where they
// stay for the next use, with a preview of the condition they make. Its answer is
// either an empty text (the criteria in FILTRO are the filter) or the expression
// written in the advanced editor.

#include "platform/db/Table.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace shared {

// The captions of the criteria dialog's lists.
const QStringList& CampiCriterioFiltro();
const QStringList& OperatoriCriterioFiltro();

// Opens FILTRO of the system folder on the main window's system session, creating
// it there when an older system folder lacks it.
bool ApriTabellaFILTRO(db::Table& tabella);

class GetFilterForm : public QDialog {
  Q_OBJECT
 public:
  explicit GetFilterForm(QWidget* parent = nullptr);

  QString cFiltro;
  bool lNoPartialCompare = false;
  bool lCaseInsensitive = false;
  bool lResult = false;

  QComboBox* ComboBoxCAMPO;
  QComboBox* ComboBoxOPERATORE;
  QLineEdit* EditVALORE;
  QPushButton* ButtonAGGIUNGI;
  QPushButton* ButtonELIMINA;
  QTableWidget* GridFILTRO;
  QPlainTextEdit* MemoANTEPRIMA;
  QCheckBox* CheckBoxPAROLEINTERE;
  QCheckBox* CheckBoxMAIUSCOLE;
  QPushButton* ButtonAZZERA;
  QPushButton* ButtonAVANZATE;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
  db::Table TableFILTRO;

  // Opens FILTRO and puts the public fields into the controls (EseguiGetFilter calls it).
  bool prepara();

 private:
  void aggiorna();  // grid, preview and "Avanzate" from the criteria
  void aggiungi();
  void elimina();
  void operatoreBooleanoCambiato(int riga, const QString& valore);
  void maiuscoleCambiato(bool attivo);
  void conferma();
  void azzera();
  void avanzate();
  void annulla();
  bool aggiornando_ = false;
};

bool EseguiGetFilter(QString& filtro, bool& soloParoleIntere, bool& ignoraMaiuscole);

}  // namespace shared
