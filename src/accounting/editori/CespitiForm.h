/*
 * Declares three modal-style Qt dialogs whose controls are public pointers, so code outside the
 * classes can read and drive them. The detail and the category dialogs work on a database session
 * passed to their constructors, while the year prompt takes no session and carries its answer in
 * its two spin boxes.
 */
#pragma once
// "Dettaglio cespite" (an asset with its depreciation years), "Nuova annualità" (the
// year prompt) and "Categorie cespiti ammortizzabili" (the category list). The asset
// row is edited in place; the years go through Cespiti.h.

#include <QDialog>

class QAction;
// Forward declarations are enough because the members are pointers; code that uses the controls
// has to include their Qt headers itself.
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
namespace shared {
class EditorData;
}

namespace db {
class Session;
}

namespace accounting {

class DettaglioCespiteForm : public QDialog {
  Q_OBJECT
 public:
  DettaglioCespiteForm(db::Session& dati, qint64 cespite, QWidget* parent = nullptr);
  qint64 nIdCespite = 0;
  void caricaAnnualita();
  void InserisciAnnualitaClick();
  void EliminaAnnualitaClick();

  QLineEdit* TextEditDESCRIZIONE = nullptr;
  QLineEdit* ButtonEditFORNITORE = nullptr;
  shared::EditorData* TextEditDATADOC = nullptr;
  QLineEdit* TextEditNUMDOC = nullptr;
  QDoubleSpinBox* SpinEditIMPORTO = nullptr;
  QDoubleSpinBox* SpinEditPERCAMM = nullptr;
  QLineEdit* TextEditACCANTONATO = nullptr;
  QLineEdit* TextEditRESIDUO = nullptr;
  QLineEdit* TextEditANNOVENDITA = nullptr;
  QLineEdit* ButtonEditCATEGORIA = nullptr;
  QTableWidget* GridANNUALITA = nullptr;
  QAction* InserisciAnnualita = nullptr;
  QAction* EliminaAnnualita = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

 private:
  void carica();
  void salva(const char* campo, const QVariant& valore);
  // Held by reference, so the session must outlive the dialog.
  db::Session& dati_;
  bool caricamento_ = false;
};

class GetDatiAnnualitaForm : public QDialog {
  Q_OBJECT
 public:
  explicit GetDatiAnnualitaForm(QWidget* parent = nullptr);
  QSpinBox* SpinEditANNO = nullptr;
  QDoubleSpinBox* SpinEditPERCAMM = nullptr;
};

class CategorieCespitiForm : public QDialog {
  Q_OBJECT
 public:
  CategorieCespitiForm(db::Session& dati, bool soloGestione, QWidget* parent = nullptr);
  void carica();
  void AppendiClick();
  void EliminaClick();
  // Starts as a single tab character, which differs from an empty string; code that tests for the
  // initial value has to compare with the tab.
  QString cResult = QStringLiteral("\t");
  QTableWidget* GridCATEGORIE = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  db::Session& dati_;
  bool caricamento_ = false;
};

}  // namespace accounting
