#pragma once
// "Importazione guidata testo": the four pages that turn the lines of a text file or
// of the clipboard into new subjects (kind and start row; delimiters; column widths;
// the map onto the fields of SOGGETTI and the categories). The work is done by
// ProceduraTesto and ImportaSoggettiDaTesto; the form only shows it.

#include "subjects/imports/TestoImportazione.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace db {
class Table;
}

namespace subjects::imports {

class ModelloElenco;

class ImportaTXTForm : public QDialog {
  Q_OBJECT
 public:
  // The lines of `fileName` as read for the import (LeggiFileTesto), or of the clipboard.
  ImportaTXTForm(db::Table* soggetti, const QString& fileName, bool clipBoard, QStringList righeFile = {},
                 QWidget* parent = nullptr);
  ~ImportaTXTForm() override;

  QString cFileName;
  bool lClipBoard = false;
  db::Table* TableSOGGETTI = nullptr;
  ProceduraTesto procedura;

  QStackedWidget* PageControlMAIN;
  QLineEdit* TextEditNOMEFILE;
  QRadioButton* RadioButtonDELIMITATI;
  QRadioButton* RadioButtonLARGHEZZAFISSA;
  QTableView* GridRIGHE;
  QSpinBox* SpinEditRIGA;
  QSpinBox* SpinEditNCOLONNE;
  QRadioButton* RadioButtonTABULAZIONE;
  QRadioButton* RadioButtonVIRGOLA;
  QRadioButton* RadioButtonPUNTOEVIRGOLA;
  QRadioButton* RadioButtonSPAZIO;
  QRadioButton* RadioButtonALTRO;
  QLineEdit* TextEditALTRO;
  QComboBox* ComboBoxQUALIFICATORE;
  QTableView* GridDELIMITATI;
  QTableView* GridDIMENSIONI;
  QTableView* GridLARGHEZZAFISSA;
  QTableView* GridASSOCIAZIONE;
  QListWidget* CheckComboBoxTIPOLOGIA;
  QPushButton* ButtonINDIETRO;
  QPushButton* ButtonAVANTI;
  QPushButton* ButtonANNULLA;

  // The checked categories' text, as the import reads it.
  QString testoTipologia() const;

 private:
  void costruisci();
  QWidget* paginaTipo();
  QWidget* paginaDelimitati();
  QWidget* paginaLarghezzaFissa();
  QWidget* paginaAssociazione();
  void pulsanti();
  void avanti();
  void indietro();
  void delimitatoreCambiato();
  void ricostruisciAnteprima();
  bool importa();
  QString delimitatore() const;

  ModelloElenco* modelloRighe_;
  ModelloElenco* modelloValori_;
  ModelloElenco* modelloCampi_;
  QStringList destinazioni_;
};

// Entry point: asks for the file (unless from the clipboard), shows the wizard,
// frees it. Stops silently when no file is chosen or it is missing.
void EseguiImportaTXT(db::Table& soggetti, bool clipBoard);

}  // namespace subjects::imports
