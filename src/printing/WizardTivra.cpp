#include "printing/WizardTivra.h"

#include "platform/net/Http.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

namespace printing {

namespace {

QString indirizzo() { return settings::leggi(settings::Chiave::IndirizzoTivra).toString().trimmed(); }

QString kilobyte(qint64 byte) { return shared::LocaleItaliano().toString(byte / 1024); }

}  // namespace

class PaginaSceltaTivra : public QWizardPage {
 public:
  explicit PaginaSceltaTivra(WizardTivraForm* w) : QWizardPage(w), m_w(w) {}
  int nextId() const override { return m_w->RadioButtonDOWNLOAD->isChecked() ? WizardTivraForm::PaginaDownload : -1; }
  bool validatePage() override { return !m_w->RadioButtonDOWNLOAD->isChecked() || m_w->connetti(); }

 private:
  WizardTivraForm* m_w;
};

class PaginaDownloadTivra : public QWizardPage {
 public:
  explicit PaginaDownloadTivra(WizardTivraForm* w) : QWizardPage(w), m_w(w) {}
  bool isComplete() const override { return m_w->m_completato; }
  void initializePage() override {
    // The transfer starts once the page shows, so its progress can be seen.
    QTimer::singleShot(0, m_w, [w = m_w] { w->scarica(); });
  }
  void changed() { Q_EMIT completeChanged(); }

 private:
  WizardTivraForm* m_w;
};

WizardTivraForm::WizardTivraForm(QWidget* parent) : QWizard(parent) {
  setObjectName(QStringLiteral("WizardTivraForm"));
  setWindowTitle(QStringLiteral("Informazione"));
  setWizardStyle(QWizard::ModernStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  setOption(QWizard::HaveHelpButton, false);
  setButtonText(QWizard::NextButton, QStringLiteral("A&vanti"));
  setButtonText(QWizard::CommitButton, QStringLiteral("A&vanti"));
  setButtonText(QWizard::BackButton, QStringLiteral("&Indietro"));
  setButtonText(QWizard::CancelButton, QStringLiteral("&Annulla"));
  setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
  cFileName = shared::TempPath + QStringLiteral("/tivrasetup.exe");

  auto* scelta = new PaginaSceltaTivra(this);
  scelta->setObjectName(QStringLiteral("PaginaSCELTA"));
  scelta->setTitle(QStringLiteral("Tivra non installato"));
  scelta->setSubTitle(QStringLiteral("Per una completa gestione e modifica dei modelli di stampa in formato XLSX è consigliato l'utilizzo "
                                     "del software gratuito Tivra distribuito da Roviv"));
  // Once the download has started there is no way back to the choice.
  scelta->setCommitPage(true);
  auto* ls = new QVBoxLayout(scelta);
  RadioButtonDOWNLOAD = new QRadioButton(QStringLiteral("Scaricare gratuitamente Tivra dal sito web di Roviv"), scelta);
  RadioButtonDOWNLOAD->setObjectName(QStringLiteral("RadioButtonDOWNLOAD"));
  RadioButtonDOWNLOAD->setChecked(true);
  RadioButtonEXCEL = new QRadioButton(
      QStringLiteral("Continuare la modifica del modello di stampa con l'applicazione predefinita per i fogli di calcolo"), scelta);
  RadioButtonEXCEL->setObjectName(QStringLiteral("RadioButtonEXCEL"));
  ls->addWidget(RadioButtonDOWNLOAD);
  ls->addWidget(RadioButtonEXCEL);
  ls->addStretch();
  // The finish button follows the choice: the download page belongs to the first only.
  connect(RadioButtonDOWNLOAD, &QRadioButton::toggled, scelta, [scelta](bool download) {
    scelta->setFinalPage(!download);
    scelta->setCommitPage(download);
  });
  setPage(PaginaScelta, scelta);

  auto* download = new PaginaDownloadTivra(this);
  download->setObjectName(QStringLiteral("PaginaDOWNLOAD"));
  download->setTitle(QStringLiteral("Download Tivra"));
  download->setSubTitle(QStringLiteral("Download di Tivra dal sito web di Roviv in corso"));
  auto* ld = new QVBoxLayout(download);
  ProgressBarDOWNLOAD = new QProgressBar(download);
  ProgressBarDOWNLOAD->setObjectName(QStringLiteral("ProgressBarDOWNLOAD"));
  ProgressBarDOWNLOAD->setRange(0, 1);
  ProgressBarDOWNLOAD->setValue(0);
  LabelSTATO = new QLabel(download);
  LabelSTATO->setObjectName(QStringLiteral("LabelSTATO"));
  LabelSALVATO = new QLabel(download);
  LabelSALVATO->setObjectName(QStringLiteral("LabelSALVATO"));
  LabelSALVATO->setWordWrap(true);
  LabelSALVATO->setTextFormat(Qt::RichText);
  LabelSALVATO->hide();
  ld->addWidget(ProgressBarDOWNLOAD);
  ld->addWidget(LabelSTATO);
  ld->addSpacing(12);
  ld->addWidget(LabelSALVATO);
  ld->addStretch();
  setPage(PaginaDownload, download);
  m_paginaDownload = download;
  resize(560, 360);
}

bool WizardTivraForm::connetti() {
  const QString url = indirizzo();
  if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    shared::MessaggioErrore(QStringLiteral("L'indirizzo di download di Tivra non è un indirizzo protetto (https): impossibile continuare."), url);
    return false;
  }
  LabelSTATO->setText(QStringLiteral("Connessione in corso ..."));
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  net::RichiestaHttp r;
  r.url = url;
  r.tls = opzioniTls;
  const net::RispostaHttp testa = net::HttpHead(r);
  QGuiApplication::restoreOverrideCursor();
  // A server that answers, even refusing HEAD, is reached: the download itself tells the rest.
  if (!testa.ok() && testa.esito != net::EsitoRete::ErroreServer) {
    shared::MessaggioErrore(testa.errore, testa.dettaglio);
    return false;
  }
  lDownloadInCorso = true;
  return true;
}

bool WizardTivraForm::avanzamento(qint64 ricevuti, qint64 totale) {
  if (!m_inizio.isValid()) m_inizio.start();
  if (totale > 0) {
    ProgressBarDOWNLOAD->setRange(0, int(qMin<qint64>(totale, INT_MAX)));
    ProgressBarDOWNLOAD->setValue(int(qMin(ricevuti, totale)));
    const qint64 trascorsi = m_inizio.elapsed();
    const qint64 resto = ricevuti > 0 ? qint64(double(totale) / double(ricevuti) * double(trascorsi)) - trascorsi : 0;
    LabelSTATO->setText(QStringLiteral("Download in corso (%1 Kb. di %2 Kb.) - %3 al termine")
                            .arg(kilobyte(ricevuti), kilobyte(totale),
                                 QTime(0, 0).addMSecs(int(qBound<qint64>(qint64(0), resto, qint64(86399999)))).toString(QStringLiteral("HH:mm:ss"))));
  }
  // The wizard stays usable while the transfer runs on this thread.
  QApplication::processEvents();
  return !m_annulla;
}

void WizardTivraForm::scarica() {
  m_inizio.invalidate();
  m_annulla = false;
  net::RichiestaHttp r;
  r.url = indirizzo();
  r.tls = opzioniTls;
  const net::RispostaHttp risposta = net::HttpGet(r, [this](qint64 f, qint64 t) { return avanzamento(f, t); }, cFileName);
  lDownloadInCorso = false;
  if (m_annulla || risposta.esito == net::EsitoRete::Annullato) {
    cResult = QStringLiteral("ANNULLAOP");
    done(QDialog::Rejected);
    return;
  }
  if (!risposta.ok()) {
    LabelSTATO->setText(QStringLiteral("Download non riuscito"));
    shared::MessaggioErrore(QStringLiteral("Impossibile scaricare il programma d'installazione di Tivra.\r\n") + risposta.errore,
                            risposta.dettaglio);
    return;
  }
  const qint64 totale = QFileInfo(cFileName).size();
  ProgressBarDOWNLOAD->setRange(0, 1);
  ProgressBarDOWNLOAD->setValue(1);
  LabelSTATO->setText(QStringLiteral("Download in corso (%1 Kb. di %1 Kb.) - 00:00:00 al termine").arg(kilobyte(totale)));
  LabelSALVATO->setText(QStringLiteral("Il file è stato salvato in: ") + cFileName.toHtmlEscaped() +
                        QStringLiteral("<br><br>Premere <b>Fine</b> per aprire la cartella che lo contiene."));
  LabelSALVATO->show();
  m_completato = true;
  static_cast<PaginaDownloadTivra*>(m_paginaDownload)->changed();
}

void WizardTivraForm::accept() {
  cResult = currentId() == PaginaScelta ? QStringLiteral("EXCEL") : cFileName;
  QWizard::accept();
}

void WizardTivraForm::reject() {
  if (lDownloadInCorso && currentId() == PaginaDownload) {
    if (shared::ChiediConferma(QStringLiteral("Annullare il download del programma d'installazione di Tivra?"), shared::Pulsante::No))
      m_annulla = true;  // the transfer stops at its next step and the wizard closes
    return;
  }
  cResult = QStringLiteral("ANNULLAOP");
  QWizard::reject();
}

void WizardTivraForm::done(int r) {
  if (cResult == QLatin1String("ANNULLAOP") && QFile::exists(cFileName)) QFile::remove(cFileName);
  QWizard::done(r);
}

QString EseguiWizardTivra(QWidget* parent) {
  WizardTivraForm w(parent);
  w.cResult.clear();
  w.exec();
  return w.cResult;
}

}  // namespace printing
