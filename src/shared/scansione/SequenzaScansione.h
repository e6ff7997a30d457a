#pragma once
// A scan of paper pages into one PDF of a protocol folder, as the dialogs that
// keep documents run it: the scan button lists the scanners and asks which one,
// then a one-second timer moves the scan through its states ("start", "scan",
// "done", "idle", or "error") while the dialog stays usable. The scanner has no
// window of its own, so ours stands in for it: a button per page and "Fine";
// closing it ends the scan as closing a scanner's window would. Pages are read on
// a thread of their own and kept as pictures in a temporary folder belonging to
// this scan alone, emptied when it starts and removed when it ends, so pages of an
// interrupted scan never reach another document.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTemporaryDir;
class QTimer;
class QImage;

namespace scan {
class ScannerThread;
}

namespace shared {

// Our stand-in for a scanner's own window (not modal).
class AcquisizioneScannerForm : public QDialog {
  Q_OBJECT
 public:
  explicit AcquisizioneScannerForm(const QString& dispositivo, QWidget* parent = nullptr);
  QLabel* LabelSTATO;
  QPushButton* ButtonACQUISISCIPAGINA;
  QPushButton* ButtonFINE;
  void mostraStato(const QString& testo, bool acquisizionePossibile);
};

class SequenzaScansione : public QObject {
  Q_OBJECT
 public:
  // `radice` names the PDF files ("DOCUMENTO " gives "DOCUMENTO 001.PDF"); the page
  // window belongs to `finestra`.
  SequenzaScansione(const QString& radice, QWidget* finestra);
  ~SequenzaScansione() override;

  QString cDirProtocollo;        // where the PDF goes
  std::function<int()> qualita;  // the JPEG quality when the PDF is built (50 without)

  // The scan button's work once the caller has checked its right: the scanners,
  // the message when there is none, the chooser when there are several; then the
  // state "start" and the timer. False when no scan starts.
  bool avvia();
  // One tick of the timer (the timer calls it; a test may too).
  void tick();
  // Ends a scan under way at once, as "Fine" and the ticks that follow would: the
  // pages taken so far become the PDF (the dialog that owns the scan is closing).
  void concludi();

  const QString& cScanState() const { return stato_; }
  int nTwainSource() const { return sorgente_; }
  QTimer* timer() const { return timer_; }
  AcquisizioneScannerForm* finestraPagine() const { return pagine_; }
  int pagineAcquisite() const;
  bool acquisizioneInCorso() const;
  const QString& ultimoPdf() const { return ultimoPdf_; }

 Q_SIGNALS:
  void pdfCreato(const QString& file);

 private:
  void impostaStato(const QString& stato);
  void apriDispositivo();
  void paginaRicevuta(const QImage& pagina);
  void chiudiDispositivo();
  void creaPdf();
  void aggiornaFinestra();

  QString radice_;
  QPointer<QWidget> finestra_;
  QTimer* timer_;
  QString stato_;
  int sorgente_ = -1;
  QStringList dispositivi_;  // names as SANE opens them
  QStringList etichette_;    // as the user reads them
  std::unique_ptr<scan::ScannerThread> scanner_;
  std::unique_ptr<QTemporaryDir> cartellaPagine_;
  QPointer<AcquisizioneScannerForm> pagine_;
  bool dispositivoAperto_ = false;
  QString ultimoPdf_;
};

}  // namespace shared
