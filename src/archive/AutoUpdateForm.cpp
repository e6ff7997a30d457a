/*
 * Runs the update window as a wizard whose stacked page index is its main state. The forward
 * button moves from the welcome page to CheckUpdate, then to scarica, and on the last page closes
 * with the saved file's name as the result. The download runs in the GUI thread and handles events
 * from its progress callback, so lDownloadInCorso and annulla_ link that loop to the cancel button
 * and the closing handlers. EseguiAutoUpdate shows the window and hands back cResult, which stays
 * empty if the user leaves without an outcome.
 */
#include "archive/AutoUpdateForm.h"

#include "archive/AutoAggiornamento.h"
#include "archive/CursoreAttesa.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Installazione.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace archive {

namespace {
// Labels wrap because the texts are longer than the window is wide; the object name is given only
// to labels the code changes later.
QLabel* etichetta(const QString& testo, QWidget* genitore, const char* nome = nullptr) {
  auto* l = new QLabel(testo, genitore);
  l->setWordWrap(true);
  if (nome) l->setObjectName(QLatin1String(nome));
  return l;
}
QString servizio() { return settings::leggi(settings::Chiave::ServizioAggiornamenti).toString(); }
}  // namespace

AutoUpdateForm::AutoUpdateForm(bool automatico, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AutoUpdateForm"));
  setWindowTitle(QStringLiteral("Auto aggiornamento"));
  cxPageControlAUTOUPD = new QStackedWidget(this);
  cxPageControlAUTOUPD->setObjectName(QStringLiteral("cxPageControlAUTOUPD"));

  auto* p0 = new QWidget;
  auto* l0 = new QVBoxLayout(p0);
  l0->addWidget(etichetta(QStringLiteral("<b>Benvenuti nella funzione di auto aggiornamento</b>"), p0));
  l0->addWidget(etichetta(QStringLiteral("La funzione di auto-aggiornamento utilizzerà la connessione ad internet per verificare la "
                                         "disponibilità di eventuali service pack."),
                          p0));
  l0->addWidget(etichetta(QStringLiteral("Premere <b>Avanti</b> per visualizzare gli aggiornamenti disponibili e le relative novità."), p0));
  cxLabelDISABLE = etichetta(QStringLiteral("E' possibile disabilitare questa funzione tramite il menù Strumenti | Impostazioni generali ..."),
                             p0, "cxLabelDISABLE");
  // The hint on how to switch the function off is shown only when the window was opened by the
  // automatic check.
  cxLabelDISABLE->setVisible(automatico);
  l0->addWidget(cxLabelDISABLE);
  l0->addStretch();

  auto* p1 = new QWidget;
  auto* l1 = new QVBoxLayout(p1);
  cxLabel1 = etichetta(QString(), p1, "cxLabel1");
  cxLabel2 = etichetta(QString(), p1, "cxLabel2");
  l1->addWidget(cxLabel1);
  l1->addWidget(cxLabel2);
  l1->addWidget(etichetta(QStringLiteral("Premere <b>Avanti</b> per iniziare il download degli aggiornamenti disponibili."), p1));
  l1->addWidget(etichetta(QStringLiteral("Premere <b>Novità</b> per visualizzare le migliorie introdotte."), p1));
  cxGroupBoxSTATUS = new QGroupBox(QStringLiteral("Stato download"), p1);
  cxGroupBoxSTATUS->setObjectName(QStringLiteral("cxGroupBoxSTATUS"));
  auto* ls = new QVBoxLayout(cxGroupBoxSTATUS);
  cxProgressBarSTATUS = new QProgressBar(cxGroupBoxSTATUS);
  cxProgressBarSTATUS->setObjectName(QStringLiteral("cxProgressBarSTATUS"));
  cxLabelSTATUS = etichetta(QString(), cxGroupBoxSTATUS, "cxLabelSTATUS");
  ls->addWidget(cxProgressBarSTATUS);
  ls->addWidget(cxLabelSTATUS);
  // The progress box stays hidden until scarica shows it.
  cxGroupBoxSTATUS->hide();
  l1->addWidget(cxGroupBoxSTATUS);
  l1->addStretch();

  auto* p2 = new QWidget;
  auto* l2 = new QVBoxLayout(p2);
  l2->addWidget(etichetta(QStringLiteral("<b>Congratulazioni il download dell'aggiornamento è andato a buon fine.</b>"), p2));
  cxLabelFILESALVATO = etichetta(QString(), p2, "cxLabelFILESALVATO");
  l2->addWidget(cxLabelFILESALVATO);
  // The program is updated by its package: the file is only kept.
  l2->addWidget(etichetta(QStringLiteral("Il service pack non viene avviato dal programma: installare l'aggiornamento con il gestore dei "
                                         "pacchetti del sistema, oppure conservare il file scaricato."),
                          p2));
  l2->addStretch();
  // The order of these calls fixes the page numbers 0, 1 and 2 that cxButtonDOWNLOADClick,
  // cxButtonANNULLAClick and scarica test or set.
  cxPageControlAUTOUPD->addWidget(p0);
  cxPageControlAUTOUPD->addWidget(p1);
  cxPageControlAUTOUPD->addWidget(p2);

  cxButtonNOVITA = new QPushButton(QStringLiteral("Novità"), this);
  cxButtonNOVITA->setObjectName(QStringLiteral("cxButtonNOVITA"));
  // Shown by CheckUpdate only once a newer release has been found.
  cxButtonNOVITA->hide();
  cxButtonDOWNLOAD = new QPushButton(QStringLiteral("Avanti >>"), this);
  cxButtonDOWNLOAD->setObjectName(QStringLiteral("cxButtonDOWNLOAD"));
  cxButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  cxButtonANNULLA->setObjectName(QStringLiteral("cxButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cxButtonNOVITA);
  pulsanti->addStretch();
  pulsanti->addWidget(cxButtonDOWNLOAD);
  pulsanti->addWidget(cxButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addWidget(cxPageControlAUTOUPD);
  l->addLayout(pulsanti);
  resize(520, 300);

  connect(cxButtonDOWNLOAD, &QPushButton::clicked, this, &AutoUpdateForm::cxButtonDOWNLOADClick);
  connect(cxButtonANNULLA, &QPushButton::clicked, this, &AutoUpdateForm::cxButtonANNULLAClick);
  connect(cxButtonNOVITA, &QPushButton::clicked, this, [] {
    QString base = servizio();
    // An address set without a scheme gets https, by the same rule as the update request.
    if (!base.contains(QStringLiteral("://"))) base.prepend(QStringLiteral("https://"));
    shared::ApriFile(base + QStringLiteral("/prodotto.aspx?page=factsheet&id=111"));
  });
}

void AutoUpdateForm::CheckUpdate() {
  CursoreAttesa cursore;
  cxLabel1->setText(QStringLiteral("Connessione in corso"));
  cxLabel2->clear();
  // The link and version of an earlier check are dropped first, so scarica can only work on what
  // this check finds.
  cLink.clear();
  cVersioneSito.clear();
  cxButtonDOWNLOAD->setEnabled(false);
  // The check below blocks the event loop, so the "Connessione in corso" text has to be painted
  // now or it would never be seen.
  repaint();
  const ControlloAggiornamento c = ControllaAggiornamento(servizio(), QLatin1String(shared::VersioneProgramma));
  switch (c.esito) {
    case EsitoControllo::NessunaConnessione:
      cxLabel1->setText(QStringLiteral("Connessione non disponibile"));
      cxLabel2->setText(QStringLiteral("Impossibile stabilire il collegamento al sito"));
      cxLabel2->setToolTip(c.dettaglio);
      // The new caption also changes what the button does: cxButtonANNULLAClick reads "Chiudi" and
      // "Fine" as a plain close, without asking about a download.
      cxButtonANNULLA->setText(QStringLiteral("Chiudi"));
      return;
    case EsitoControllo::Aggiornato:
      cxLabel1->setText(QStringLiteral("Nessun aggiornamento attualmente disponibile"));
      cxButtonANNULLA->setText(QStringLiteral("Fine"));
      return;
    case EsitoControllo::Disponibile:
      cLink = c.risposta.link;
      cVersioneSito = c.risposta.versione;
      cxLabel1->setText(QStringLiteral("E' disponibile un aggiornamento gratuito alla versione ") + cVersioneSito);
      // An unknown size is -1, and then the line stays empty.
      if (c.dimensione >= 0) cxLabel2->setText(TestoDimensione(c.dimensione));
      cxButtonDOWNLOAD->setEnabled(true);
      cxButtonNOVITA->show();
      return;
  }
}

void AutoUpdateForm::scarica() {
  // From here until the transfer returns, reject() and closeEvent() refuse to close the window,
  // because the progress callback still uses its widgets.
  lDownloadInCorso = true;
  cxGroupBoxSTATUS->show();
  // The callback below handles events, so a second click could start another download inside this
  // one if the buttons stayed enabled.
  cxButtonDOWNLOAD->setEnabled(false);
  cxButtonNOVITA->setEnabled(false);
  // The program folder is not the user's to write: the setup goes to his documents.
  const QString cartella = shared::CartellaDocumenti.isEmpty() ? shared::CartellaDocumentiUtente() : shared::CartellaDocumenti;
  cFileName = NomeFileSetup(cartella, cVersioneSito);
  inizio_ = QDateTime::currentDateTime();
  bool annullato = false;
  QString errore;
  const bool ok = ScaricaAggiornamento(
      cLink, cFileName,
      [this](qint64 fatto, qint64 totale) {
        // The bar counts in Kb because its range is an int: 3 GB are 3145728 Kb, which fits, while
        // the bytes would not. The qMin covers sizes beyond even that.
        cxProgressBarSTATUS->setMaximum(int(qMin<qint64>(totale / 1024, INT_MAX)));
        cxProgressBarSTATUS->setValue(int(qMin<qint64>(fatto / 1024, INT_MAX)));
        cxLabelSTATUS->setText(TestoAvanzamento(fatto, totale, inizio_.msecsTo(QDateTime::currentDateTime())));
        QApplication::processEvents();  // the cancel button stays usable
        // annulla_ may have been set by a click handled in processEvents just above; returning
        // false then stops the transfer.
        return !annulla_;
      },
      &annullato, &errore);
  lDownloadInCorso = false;
  if (!ok) {
    if (!annullato) shared::MessaggioErrore(QStringLiteral("Download dell'aggiornamento non riuscito"), errore);
    // After a failure the user may try again. After a cancel the button stays off: annulla_ is
    // never reset, so a new transfer would stop at its first progress call.
    cxButtonDOWNLOAD->setEnabled(!annullato);
    return;
  }
  // The setup must carry the maker's signature; an unverified one is deleted.
  if (!ScaricaAggiornamento(cLink + QStringLiteral(".sig"), cFileName + QStringLiteral(".sig"), {}, &annullato, &errore) ||
      !VerificaFirmaSetup(cFileName, cFileName + QStringLiteral(".sig"),
                          settings::leggi(settings::Chiave::ChiavePubblicaAggiornamenti).toString(), &errore)) {
    // Both files go, whichever step failed: the signature's download or the verification. The
    // window then closes with "NOUPDATE", so the caller never gets the name of an unverified file.
    QFile::remove(cFileName);
    QFile::remove(cFileName + QStringLiteral(".sig"));
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile verificare l'aggiornamento scaricato: il file è stato eliminato"), errore);
    cResult = QLatin1String(NessunAggiornamento);
    accept();
    return;
  }
  cxProgressBarSTATUS->setValue(cxProgressBarSTATUS->maximum());
  cxLabelFILESALVATO->setText(QStringLiteral("Il file è stato salvato in: ") + cFileName.toLower());
  cxButtonDOWNLOAD->setText(QStringLiteral("Fine"));
  cxButtonDOWNLOAD->setEnabled(true);
  // The file is verified and kept, so there is nothing left to cancel.
  cxButtonANNULLA->setEnabled(false);
  cxPageControlAUTOUPD->setCurrentIndex(2);
}

void AutoUpdateForm::cxButtonDOWNLOADClick() {
  switch (cxPageControlAUTOUPD->currentIndex()) {
    case 0:
      cxButtonDOWNLOAD->setEnabled(false);
      cxPageControlAUTOUPD->setCurrentIndex(1);
      CheckUpdate();
      break;
    case 1:
      scarica();
      break;
    default:
      cResult = cFileName;  // kept, not started
      accept();
  }
}

void AutoUpdateForm::cxButtonANNULLAClick() {
  // The caption carries the state: CheckUpdate sets "Fine" or "Chiudi" when there is nothing to
  // download, and "Annulla" means a choice is still open.
  const QString t = cxButtonANNULLA->text();
  if (t == QLatin1String("Fine") || t == QLatin1String("Chiudi")) {
    cResult = QLatin1String(NessunAggiornamento);
    accept();
    return;
  }
  // On the welcome page nothing has started, so the window closes without a question and cResult
  // stays empty.
  if (cxPageControlAUTOUPD->currentIndex() != 1) {
    QDialog::reject();
    return;
  }
  if (!shared::ChiediConferma(QStringLiteral("Annullare il download del service pack?"))) return;
  cResult = QLatin1String(OperazioneAnnullata);
  annulla_ = true;  // a running transfer stops at its next step
  // During a transfer the window must stay until scarica has returned; without one it can close at
  // once.
  if (!lDownloadInCorso) QDialog::reject();
}

void AutoUpdateForm::reject() {
  if (lDownloadInCorso) return;  // closing waits for the cancelled transfer to stop
  QDialog::reject();
}

void AutoUpdateForm::closeEvent(QCloseEvent* e) {
  if (lDownloadInCorso) {
    e->ignore();
    return;
  }
  // cFileName is filled only when a download starts, so a cancel before that removes nothing.
  if (cResult == QLatin1String(OperazioneAnnullata) && !cFileName.isEmpty()) QFile::remove(cFileName);
  QDialog::closeEvent(e);
}

QString EseguiAutoUpdate(bool automatico) {
  AutoUpdateForm f(automatico);
  f.exec();
  // A dialog ended through reject() need not pass through closeEvent, so the removal is repeated
  // here; on a file already gone it does nothing.
  if (f.cResult == QLatin1String(OperazioneAnnullata) && !f.cFileName.isEmpty()) QFile::remove(f.cFileName);
  return f.cResult;
}

}  // namespace archive
