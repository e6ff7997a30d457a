#pragma once
// "Registrazione movimento guidato": date, description, the cash or bank account of
// the kind and the amount; "Conferma" writes the movement (MovimentoGuidato.h).

#include <QDate>
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}

namespace accounting {

class RegistrazioneMovimentoGuidatoForm : public QDialog {
  Q_OBJECT
 public:
  RegistrazioneMovimentoGuidatoForm(db::Session& dati, int tipo, const QString& descrizioneAggiuntiva, int anno,
                                    const QDate& data, double importo, QWidget* parent = nullptr);
  void ButtonOKClick();
  qint64 nNumeroMovimentoInserito = 0;

  shared::EditorData* DateEditDATA = nullptr;
  QLineEdit* TextEditDESCRIZIONE = nullptr;
  QLabel* LabelBANCA = nullptr;
  QComboBox* ImageComboBoxBANCA = nullptr;
  QLabel* LabelIMPORTO = nullptr;
  QDoubleSpinBox* SpinEditIMPORTO = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  db::Session& dati_;
  int tipo_;
};

}  // namespace accounting
