#pragma once
// Circular letters: one base text composed for each subject selected in the main
// window's subjects grid, the letters gathered one per page into a single ROVIV
// document in the temporary folder and opened. The letters of each subject are
// written in a private temporary folder and removed at the end.

#include "office/LinguaggioCAT.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAbstractItemView;
class QProgressBar;
class QTimer;

namespace db {
class Table;
}

namespace office {

class ComposizioneCircolari {
 public:
  // `soggetti` is moved to each key of `chiavi` in turn; the context's form reads it.
  ComposizioneCircolari(ContestoComposizione contesto, db::Table& soggetti, QString testoBase, QList<qint64> chiavi);
  // The gathered document's path; empty when it could not be written.
  QString ComponiCircolari(const std::function<void(int)>& progresso = {});
  // TempPath + "/" + base + ".ROVIV".
  static QString FileRisultato(const QString& testoBase);

 private:
  ContestoComposizione contesto_;
  db::Table& soggetti_;
  QString base_;
  QList<qint64> chiavi_;
};

// The keys of the rows selected in the grid, in the grid's order.
QList<qint64> ChiaviSelezionate(QAbstractItemView* griglia);

class CircolariForm : public QDialog {
  Q_OBJECT
 public:
  CircolariForm(QString testoBase, QAbstractItemView* griglia, QWidget* parent);
  const QString& risultato() const { return risultato_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void TimerOPENTimer();
  QString cFileName;
  QAbstractItemView* cxGridSOGGETTISELECT;
  QString risultato_;
  QProgressBar* ProgressBarMAIN = nullptr;
  QTimer* TimerOPEN = nullptr;
};

void EseguiCircolari(const QString& testoBase, QAbstractItemView* griglia);

}  // namespace office
