#pragma once
// "Auto aggiornamento": the three-page window that checks the maker's service for a
// newer release, downloads its setup with progress and cancel, and checks the
// setup's signature. The file is kept, never started: the last page says where it
// was saved.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QGroupBox;

namespace archive {

class AutoUpdateForm : public QDialog {
  Q_OBJECT
 public:
  explicit AutoUpdateForm(bool automatico, QWidget* parent = nullptr);

  // "NOUPDATE", "ANNULLAOP", the downloaded file, or empty.
  QString cResult;
  QString cFileName;
  QString cLink;
  QString cVersioneSito;
  bool lDownloadInCorso = false;

  QStackedWidget* cxPageControlAUTOUPD;
  QPushButton* cxButtonDOWNLOAD;
  QPushButton* cxButtonANNULLA;
  QPushButton* cxButtonNOVITA;
  QLabel* cxLabelDISABLE;
  QLabel* cxLabel1;
  QLabel* cxLabel2;
  QGroupBox* cxGroupBoxSTATUS;
  QProgressBar* cxProgressBarSTATUS;
  QLabel* cxLabelSTATUS;
  QLabel* cxLabelFILESALVATO;

  void CheckUpdate();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void cxButtonDOWNLOADClick();
  void cxButtonANNULLAClick();
  void scarica();
  bool annulla_ = false;
  QDateTime inizio_;
};

// Shows the window modally; its outcome (see cResult).
QString EseguiAutoUpdate(bool automatico);

}  // namespace archive
