#pragma once
// The post-formatting of a workbook exported from a grid: the listed columns'
// texts become numbers with the spreadsheet's built-in currency format (7), from
// the second row to the last. The grid export calls it through
// RegistraFormattaExcel with the columns bound to decimal fields.

#include <QDialog>
#include <QString>
#include <functional>

class QProgressBar;
class QTimer;

namespace shared {

// The formatting itself: `colonne` holds column numbers (from 0) each followed by a
// tab; a column the sheet lacks is skipped. A number cell keeps its value; a text is
// read as an Italian number once its thousands separators are gone, whatever the
// process locale; a text that is no number stays as it is. The workbook is written
// under a temporary name beside it and then renamed over it. `avanzamento` gets
// (done, total) as the cells are passed. False with the reason when the file cannot
// be read or written.
bool FormattaColonneExcel(const QString& file, const QString& colonne,
                          const std::function<void(int fatti, int totale)>& avanzamento, QString* errore);

// "Esportazione in formato Excel": a progress bar while the formatting runs, 300 ms
// after the dialog shows; it closes itself when the file is written.
class FormattaExcelForm : public QDialog {
  Q_OBJECT
 public:
  explicit FormattaExcelForm(QWidget* parent = nullptr);
  QString cFileName;
  QString cColonna;
  QProgressBar* cxProgressBarMAIN;
  QTimer* TimerOPEN;
  QString errore;  // the reason of a failed formatting, for the caller

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TimerOPENTimer();
};

// Creates the dialog, shows it modally until the file is formatted, and frees it.
void EseguiFormattaExcel(const QString& file, const QString& colonne);

}  // namespace shared
