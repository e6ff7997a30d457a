#pragma once
// The signed-in user's agenda preferences and the synchronisation of his agenda
// with a cloud calendar, on his row of the main window's users table. The cloud
// authorisation has no effect on this system. The command is hidden in this product.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace shared {
class EditorOra;
}  // namespace shared

namespace archive {

class ImpostazioniUtenteForm : public QDialog {
  Q_OBJECT
 public:
  explicit ImpostazioniUtenteForm(QWidget* parent = nullptr);

  bool lResult = false;
  int nDoAuth = 0;

  shared::EditorOra* TimeEditORALAVOROINI = nullptr;
  shared::EditorOra* TimeEditORALAVOROFIN = nullptr;
  QCheckBox* CheckBoxAGENDAPRIVATE = nullptr;
  QCheckBox* CheckBoxAGENDAAVVISO = nullptr;
  QCheckBox* CheckBoxSETTIMACOLONNA = nullptr;
  QComboBox* ImageComboBoxCLOUDDEFAULT = nullptr;
  QLineEdit* EditINDIRIZZOAGENDACLOUD = nullptr;
  QCheckBox* CheckBoxUPLOADEVENTI = nullptr;
  QCheckBox* CheckBoxUPLOADTASK = nullptr;
  QCheckBox* CheckBoxDOWNLOADEVENTI = nullptr;
  QCheckBox* CheckBoxDOWNLOADTASK = nullptr;
  QSpinBox* SpinEditMINUTIDOWNLOAD = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void ApplicaRegola();
  void ButtonOKClick();

 private:
  QString cloudIniziale_;
};

// The dialog on the signed-in user's row; true when saved.
bool EseguiImpostazioniUtente();

}  // namespace archive
