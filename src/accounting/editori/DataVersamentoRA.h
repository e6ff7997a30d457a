#pragma once
// "Richesta data": the date on which the withholding of a purchase document was paid
// to the tax authority (FATTURE.DATAVERSAMENTORA). A recorded date can be changed
// but not removed here.

#include <QDialog>
#include <QString>

class QPushButton;
namespace shared {
class EditorData;
}

namespace accounting {

class InputDataVersamentoRAForm : public QDialog {
  Q_OBJECT
 public:
  explicit InputDataVersamentoRAForm(QWidget* parent = nullptr);

  qint64 nIDUnico = 0;
  QString cDate;
  bool lResult = false;

  void FormShow();
  void ButtonOKClick();

  shared::EditorData* cxDateEditDATAVERSAMENTORA;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
};

// True when a date was stored on the document.
bool EseguiInputDataVersamentoRA(qint64 documento, const QString& dataAttuale);

}  // namespace accounting
