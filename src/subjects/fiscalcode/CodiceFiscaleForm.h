#pragma once
// Calculator and checker of tax codes: computes the code of a person from the
// data typed in, and tells of a typed code whether it is valid, whether it is a
// homocode and what it says (sex, birth date, birthplace). The work is done by
// CodiceFiscale and the tax-code rules; the form only collects and shows.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace shared {
class EditorData;
}

namespace db {
class Table;
}

namespace subjects {

class CodiceFiscaleForm : public QDialog {
  Q_OBJECT
 public:
  // `comuni`: the municipalities table to search (not owned).
  explicit CodiceFiscaleForm(db::Table* comuni, QWidget* parent = nullptr);

  void calcola();
  void verifica();

 private:
  db::Table* comuni_;
  QLineEdit* editCOGNOME;
  QLineEdit* editNOME;
  QComboBox* comboSESSO;
  shared::EditorData* editDATANASCITA;
  QLineEdit* editLUOGONASCITA;
  QLineEdit* editPROVINCIANASCITA;
  QPushButton* btnCALCOLA;
  QLineEdit* editCODICECALCOLATO;
  QLabel* labelESITOCALCOLO;
  QLineEdit* editCODICEVERIFICA;
  QPushButton* btnVERIFICA;
  QLabel* labelESITOVERIFICA;
};

// Shows the calculator modally over the main window's municipalities table.
void EseguiCalcoloCodiceFiscale();

}  // namespace subjects
