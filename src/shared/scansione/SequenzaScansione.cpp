/*
 * Runs a scan as a small state machine driven by a one-second timer: choose a scanner, open it
 * with a page window, wait until that window is gone, then write the PDF. Pages arrive through
 * signals from the scanner object and are stored as numbered BMP files in a temporary folder;
 * those files are the count of pages and the input of the PDF. The state moves from start to scan,
 * done and idle. Closing early goes through the same steps without waiting for the timer.
 */
#include "shared/scansione/SequenzaScansione.h"

#include "platform/scan/ScannerThread.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/scansione/PdfScansione.h"
#include "shared/scansione/SceltaScanner.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace shared {

namespace {

const QString kStart = QStringLiteral("start");
const QString kScan = QStringLiteral("scan");
const QString kDone = QStringLiteral("done");
const QString kIdle = QStringLiteral("idle");
const QString kError = QStringLiteral("error");

// Numbers run from 1 without padding; the counting loops below rely on there being no gaps.
QString filePagina(const QString& cartella, int n) { return cartella + QStringLiteral("/TEMP%1.BMP").arg(n); }

// The hourglass while the PDF is written, restored on every way out.
struct CursoreAttesa {
  CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

AcquisizioneScannerForm::AcquisizioneScannerForm(const QString& dispositivo, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AcquisizioneScannerForm"));
  setWindowTitle(QStringLiteral("Acquisizione documento da scanner"));
  // The window does not block the rest of the program; the timer notices when it is gone.
  setModal(false);
  auto* l = new QVBoxLayout(this);
  auto* nome = new QLabel(QStringLiteral("Dispositivo: ") + dispositivo, this);
  nome->setObjectName(QStringLiteral("LabelDISPOSITIVO"));
  LabelSTATO = new QLabel(this);
  LabelSTATO->setObjectName(QStringLiteral("LabelSTATO"));
  auto* pulsanti = new QHBoxLayout;
  ButtonACQUISISCIPAGINA = new QPushButton(QStringLiteral("Acquisisci pagina"), this);
  ButtonACQUISISCIPAGINA->setObjectName(QStringLiteral("ButtonACQUISISCIPAGINA"));
  ButtonFINE = new QPushButton(QStringLiteral("Fine"), this);
  ButtonFINE->setObjectName(QStringLiteral("ButtonFINE"));
  pulsanti->addWidget(ButtonACQUISISCIPAGINA);
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonFINE);
  l->addWidget(nome);
  l->addWidget(LabelSTATO);
  l->addLayout(pulsanti);
  setMinimumWidth(360);
  // The acquire button stays disabled until the scanner reports that it is open.
  mostraStato(QStringLiteral("Apertura dello scanner in corso..."), false);
}

void AcquisizioneScannerForm::mostraStato(const QString& testo, bool acquisizionePossibile) {
  LabelSTATO->setText(testo);
  ButtonACQUISISCIPAGINA->setEnabled(acquisizionePossibile);
}

SequenzaScansione::SequenzaScansione(const QString& radice, QWidget* finestra)
    : QObject(finestra), radice_(radice), finestra_(finestra), timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("TimerSCANSIONE"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &SequenzaScansione::tick);
}

SequenzaScansione::~SequenzaScansione() {
  // The scanner goes first, so it is gone before the window its signals update.
  scanner_.reset();
  delete pagine_;
}

bool SequenzaScansione::avvia() {
  // Idle and error both let a new scan begin.
  if (stato_ == kStart || stato_ == kScan || stato_ == kDone) {
    // A scan is under way: its window comes forward instead.
    if (pagine_) {
      pagine_->raise();
      pagine_->activateWindow();
    }
    return false;
  }
  sorgente_ = -1;
  dispositivi_.clear();
  etichette_.clear();
  {
    // The braces end the wait cursor before a message or the chooser appears.
    CursoreAttesa attesa;
    const QList<scan::DeviceInfo> trovati = scan::devices();
    for (const scan::DeviceInfo& d : trovati) {
      dispositivi_ << d.name;
      // Two scanners of the same model are told apart by their names.
      const bool omonimo = std::count_if(trovati.begin(), trovati.end(),
                                         [&](const scan::DeviceInfo& a) { return a.label() == d.label(); }) > 1;
      etichette_ << (omonimo ? d.label() + QStringLiteral(" (") + d.name + QLatin1Char(')') : d.label());
    }
  }
  if (dispositivi_.isEmpty()) {
    MostraMessaggio(QStringLiteral("Impossibile continuare. Nessuno scanner installato"));
    return false;
  }
  // A single scanner is taken without asking. The index serves both lists, which are filled in
  // step.
  sorgente_ = dispositivi_.size() == 1 ? 0 : EseguiScanner(etichette_);
  // Cancelling the chooser leaves the state untouched and the timer stopped.
  if (sorgente_ < 0) return false;
  impostaStato(kStart);
  // The device is opened by the first tick, not here.
  timer_->start();
  return true;
}

void SequenzaScansione::tick() {
  // Stopped while a step runs, so a message box shown by that step cannot let another tick in.
  timer_->stop();
  if (stato_ == kStart) {
    if (sorgente_ < 0 || sorgente_ >= dispositivi_.size()) {
      impostaStato(kError);
    } else {
      apriDispositivo();
      impostaStato(kScan);
    }
  } else if (stato_ == kScan) {
    // The window open is the scanner still enabled.
    if (!pagine_ || !pagine_->isVisible()) {
      chiudiDispositivo();
      impostaStato(kDone);
    }
  } else if (stato_ == kDone) {
    // Idle is set before the PDF is made, so a slot of pdfCreato may call avvia; the check below
    // then sees the new state and keeps the timer going.
    impostaStato(kIdle);
    creaPdf();
  }
  if (stato_ != kIdle) timer_->start();
}

// Does at once what the next ticks would do. A scan still opening its device ends with no PDF; one
// with the window open closes the scanner and falls through to the PDF. When idle it just stops
// the timer.
void SequenzaScansione::concludi() {
  timer_->stop();
  if (stato_ == kStart) {
    impostaStato(kIdle);  // nothing opened yet, nothing taken
    return;
  }
  if (stato_ == kScan) {
    chiudiDispositivo();
    impostaStato(kDone);
  }
  if (stato_ == kDone) {
    impostaStato(kIdle);
    creaPdf();
  }
}

// Counts files up to the first missing number: TEMP1 and TEMP2 without TEMP3 give 2. Without a
// folder there are none.
int SequenzaScansione::pagineAcquisite() const {
  if (!cartellaPagine_) return 0;
  int n = 0;
  while (QFileInfo::exists(filePagina(cartellaPagine_->path(), n + 1))) ++n;
  return n;
}

bool SequenzaScansione::acquisizioneInCorso() const { return scanner_ && scanner_->acquiring(); }

void SequenzaScansione::impostaStato(const QString& stato) { stato_ = stato; }

void SequenzaScansione::apriDispositivo() {
  // The empty check matters because QDir of an empty path is the current directory, which exists.
  const QString base = !TempPath.isEmpty() && QDir(TempPath).exists() ? TempPath : QDir::tempPath();
  // The folder object deletes the directory and its pages when it is destroyed.
  cartellaPagine_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/SCANSIONE-XXXXXX"));
  if (!cartellaPagine_->isValid()) {
    MessaggioErrore(QStringLiteral("Impossibile creare la cartella temporanea della scansione"),
                    cartellaPagine_->errorString());
    cartellaPagine_.reset();
    return;  // no window: the next tick ends the scan
  }
  scanner_ = std::make_unique<scan::ScannerThread>();
  pagine_ = new AcquisizioneScannerForm(etichette_.value(sorgente_), finestra_);
  // The signals are connected before the scanner is asked to open, so its answer is not missed.
  connect(scanner_.get(), &scan::ScannerThread::opened, this, [this](bool ok, const QString& errore) {
    dispositivoAperto_ = ok;
    if (!ok) {
      MessaggioErrore(QStringLiteral("Impossibile aprire lo scanner selezionato"), errore);
      // Hiding is enough: the next tick finds the window not visible and closes the scan.
      if (pagine_) pagine_->hide();
      return;
    }
    aggiornaFinestra();
  });
  connect(scanner_.get(), &scan::ScannerThread::pageAcquired, this, &SequenzaScansione::paginaRicevuta);
  connect(scanner_.get(), &scan::ScannerThread::acquireFailed, this, [this](const QString& errore, bool annullata) {
    if (!annullata) MessaggioErrore(QStringLiteral("Acquisizione della pagina non riuscita"), errore);
    aggiornaFinestra();
  });
  connect(pagine_->ButtonACQUISISCIPAGINA, &QPushButton::clicked, this, [this] {
    // Checked again at the click, beside the button's enabled state: one page at a time, an open
    // scanner and fewer than 150 pages.
    if (!scanner_ || !dispositivoAperto_ || scanner_->acquiring() || pagineAcquisite() >= MassimoPagineScansione) return;
    scanner_->acquire();
    aggiornaFinestra();
  });
  connect(pagine_->ButtonFINE, &QPushButton::clicked, pagine_, &QDialog::accept);
  // However the window goes, the page being read is given up.
  connect(pagine_, &QDialog::finished, this, [this] {
    // Cancels the page but leaves the scanner object in place; it is destroyed by
    // chiudiDispositivo.
    if (scanner_) scanner_->cancel();
  });
  // Colour pages, as the PDF keeps them; devices without the mode scan as they can.
  scanner_->open(dispositivi_.value(sorgente_), {{QStringLiteral("mode"), QStringLiteral("Color")}});
  pagine_->show();
}

// The order of the cases matters: opening comes before acquiring, and acquiring before the page
// limit. The button is enabled in the last case alone. With 2 pages stored, the one in progress is
// shown as 3.
void SequenzaScansione::aggiornaFinestra() {
  if (!pagine_) return;
  const int n = pagineAcquisite();
  if (!dispositivoAperto_)
    pagine_->mostraStato(QStringLiteral("Apertura dello scanner in corso..."), false);
  else if (acquisizioneInCorso())
    pagine_->mostraStato(QStringLiteral("Acquisizione della pagina %1 in corso...").arg(n + 1), false);
  else if (n >= MassimoPagineScansione)
    pagine_->mostraStato(QStringLiteral("Acquisite %1 pagine, il massimo per un documento: premere Fine").arg(n), false);
  else
    pagine_->mostraStato(QStringLiteral("Pagine acquisite: %1").arg(n), true);
}

void SequenzaScansione::paginaRicevuta(const QImage& pagina) {
  // A page delivered after the scan was closed is dropped. The start state is accepted because the
  // state becomes scan once apriDispositivo has returned.
  if (!cartellaPagine_ || (stato_ != kScan && stato_ != kStart)) return;
  // The first free number is the page count plus one, so pages keep the order in which they
  // arrive.
  int n = 1;
  while (QFileInfo::exists(filePagina(cartellaPagine_->path(), n))) ++n;
  // A 24-bit picture keeps the page's resolution for its size on paper.
  const QString file = filePagina(cartellaPagine_->path(), n);
  if (!pagina.convertToFormat(QImage::Format_RGB888).save(file, "BMP"))
    MessaggioErrore(QStringLiteral("Impossibile salvare la pagina acquisita"), QDir::toNativeSeparators(file));
  aggiornaFinestra();
}

void SequenzaScansione::chiudiDispositivo() {
  scanner_.reset();  // gives up a page in progress and waits for the scanner's thread
  dispositivoAperto_ = false;
  // Deferred deletion keeps the window valid if this runs inside one of its own signals; the
  // pointer is cleared at once so later updates skip it.
  if (pagine_) pagine_->deleteLater();
  pagine_ = nullptr;
}

void SequenzaScansione::creaPdf() {
  // Nothing to do when the temporary folder could not be made.
  if (!cartellaPagine_) return;
  QStringList file;
  QString errore, pdf;
  {
    CursoreAttesa attesa;
    for (int n = 1; n <= MassimoPagineScansione && QFileInfo::exists(filePagina(cartellaPagine_->path(), n)); ++n)
      file << filePagina(cartellaPagine_->path(), n);
    // With no `qualita` function set, the JPEG quality is 50.
    pdf = CreaPdfScansione(file, cDirProtocollo, radice_, qualita ? qualita() : 50, &errore);
    // The page files are no longer needed once the PDF call has returned, and the folder is gone
    // before a message or a slot runs.
    cartellaPagine_.reset();  // the pages go with the scan
  }
  // Pages without a PDF are an error worth a message; a scan with no pages ends silently at the
  // next check.
  if (!file.isEmpty() && pdf.isEmpty()) {
    MessaggioErrore(QStringLiteral("Impossibile creare il documento PDF della scansione"), errore);
    return;
  }
  if (pdf.isEmpty()) return;
  // Stored before the signal, so slots already find the new path.
  ultimoPdf_ = pdf;
  Q_EMIT pdfCreato(pdf);
}

}  // namespace shared
