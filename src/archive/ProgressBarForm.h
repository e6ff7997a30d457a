#pragma once
// The small always-on-top window that shows the phases of a long start-up job.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace archive {

class ProgressBarForm : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressBarForm(QWidget* parent = nullptr);

  // "Fase n di m" on the phase label and the bar; the phase counter goes up by one.
  void AggiornaLabelSTEP(int& fase, int fasi);

  QLabel* TitoloLabel = nullptr;
  QLabel* LabelWORK = nullptr;
  QLabel* LabelSTEP = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace archive
