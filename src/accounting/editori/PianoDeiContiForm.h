#pragma once
// "Piano dei conti": the chart as a tree of groups, mastri and conti, the current
// row's details on the right (a page per level, enabled only for rows that may be
// changed), and the commands to append, delete and print. Edits are written as the
// fields are left.

#include <QDialog>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace db {
class Session;
}

namespace accounting {

class PianoDeiContiForm : public QDialog {
  Q_OBJECT
 public:
  explicit PianoDeiContiForm(db::Session& dati, QWidget* parent = nullptr);
  void carica(qint64 corrente = 0);
  bool vaiA(qint64 id);
  qint64 corrente() const;
  void aggiornaMenu();
  void AppendiContoClick();
  void AppendiMastroClick();
  void EliminaClick();
  void StampaClick();

  QTreeWidget* TreeListPIANODEICONTI = nullptr;
  QStackedWidget* PageControlDETTAGLI = nullptr;
  QLineEdit* TextEditDESCRIZIONEMASTRO = nullptr;
  QLineEdit* TextEditCODICEALFA = nullptr;
  QLineEdit* TextEditDESCRIZIONECONTO = nullptr;
  QComboBox* ComboBoxCONTOCRONOLOGICO = nullptr;
  QDoubleSpinBox* SpinEditPERCDETRAIBILITAIVA = nullptr;
  QWidget* GroupBoxIVA = nullptr;
  QAction* AppendiConto = nullptr;
  QAction* AppendiMastro = nullptr;
  QAction* Elimina = nullptr;
  QAction* Stampa = nullptr;
  QPushButton* ButtonCHIUDI = nullptr;

 private:
  void mostraDettagli();
  void salvaCampo(const char* campo, const QVariant& valore);
  qint64 padreDi(qint64 id, int livelloVoluto);
  db::Session& dati_;
  bool caricamento_ = false;
};

}  // namespace accounting
