#pragma once
// "Informazione": shown when a spreadsheet template is to be edited and the maker's
// spreadsheet program is not installed. It offers the download of the program's
// installer (over HTTPS from the installation's address, with progress and cancel)
// or the studio's default spreadsheet application. The installer is never run
// from here: the caller opens the folder that holds it.

#include "platform/net/Rete.h"

#include <QElapsedTimer>
#include <QString>
#include <QWizard>

class QLabel;
class QProgressBar;
class QRadioButton;

namespace printing {

class WizardTivraForm : public QWizard {
  Q_OBJECT
 public:
  enum Pagina { PaginaScelta = 0, PaginaDownload = 1 };
  explicit WizardTivraForm(QWidget* parent = nullptr);

  // "ANNULLAOP" cancelled, "EXCEL" the default application, else the installer's path.
  QString cResult;
  QString cFileName;  // where the installer goes
  bool lDownloadInCorso = false;
  net::OpzioniTls opzioniTls;  // the certificates trusted besides the system's

  QRadioButton* RadioButtonDOWNLOAD = nullptr;
  QRadioButton* RadioButtonEXCEL = nullptr;
  QProgressBar* ProgressBarDOWNLOAD = nullptr;
  QLabel* LabelSTATO = nullptr;
  QLabel* LabelSALVATO = nullptr;

  void accept() override;
  void reject() override;
  void done(int r) override;

 private:
  friend class PaginaSceltaTivra;
  friend class PaginaDownloadTivra;
  bool connetti();
  void scarica();
  bool avanzamento(qint64 ricevuti, qint64 totale);

  bool m_annulla = false;
  bool m_completato = false;
  QElapsedTimer m_inizio;
  QWizardPage* m_paginaDownload = nullptr;
};

// The entry: the wizard's answer.
QString EseguiWizardTivra(QWidget* parent = nullptr);

}  // namespace printing
