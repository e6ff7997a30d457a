#pragma once
// The chooser "Scansione documenti": which of several scanners a scan uses.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace shared {

class ScannerForm : public QDialog {
  Q_OBJECT
 public:
  explicit ScannerForm(const QStringList& sorgenti, QWidget* parent = nullptr);
  QComboBox* ComboBoxDISPOSITIVO;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};

// The index of the chosen name, preselected on the first; -1 on "Annulla" or when
// the window is closed.
int EseguiScanner(const QStringList& sorgenti);

}  // namespace shared
