#pragma once
// The signed-in user's change of password: first the current password is proved
// (a user without one skips this), then the new one is typed twice. Only hashes are
// stored; on the server the user's role gets the new password in the same step.
// An empty new password is refused: it would never sign in again.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace archive {

// The signed-in user's stored password (on the server through the archive's
// routine, the column being readable by no user); empty when there is none.
QString PasswordMemorizzata();
// Writes the new password of the signed-in user (the main window's current-user
// row and, in server mode, the user's role); false with the reason shown.
bool ScriviNuovaPassword(const QString& nuova);

class CambiaPasswordForm : public QDialog {
  Q_OBJECT
 public:
  explicit CambiaPasswordForm(QWidget* parent = nullptr);

  QLineEdit* TextEditPASSWORDATTUALE = nullptr;
  QLineEdit* TextEditNUOVAPASSWORD = nullptr;
  QLineEdit* TextEditCONFERMAPASSWORD = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

  void TextEditPASSWORDATTUALEPropertiesChange();
  void TextEditNUOVAPASSWORDPropertiesChange();
  void ButtonOKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString memorizzata_;
};

// Shows the dialog; true when a new password was stored.
bool EseguiCambiaPassword();

}  // namespace archive
