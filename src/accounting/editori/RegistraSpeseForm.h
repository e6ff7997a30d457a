#pragma once
// "Registrazione pagamento spese non fatturate": the payment account and 20 lines of
// date, description, cost account and amount; "Registra" writes one entry a line.

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace accounting {

class RegistraSpeseForm : public QDialog {
  Q_OBJECT
 public:
  explicit RegistraSpeseForm(db::Session& dati, QWidget* parent = nullptr);
  void ButtonOKClick();
  void cellaModificata(int riga, int colonna);
  qint64 nNumeroMovimentoInserito = 0;

  QComboBox* ImageComboBoxCONTO = nullptr;
  QTableWidget* GridSPESE = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  db::Session& dati_;
  bool scrivendo_ = false;
};

}  // namespace accounting
