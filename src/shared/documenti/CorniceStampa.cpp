/*
 * Holds the steps that print dialogs share around a report: busy state and progress, title and
 * footer, the closing fill and the PDF output. A report is composed first, then written to a
 * temporary file and renamed to its final name; ScriviEApriStampa does the last two steps and
 * opens the result. Title and footer are drawn between parts of the body, so they save its columns
 * and put them back.
 */
#include "shared/documenti/CorniceStampa.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>

namespace shared {

namespace {
// Looked up at each call, so the progress functions do nothing while there is no main window.
QProgressBar* barra() { return MainForm() ? MainForm()->ProgressBar1 : nullptr; }
const QColor kGrigio(128, 128, 128);
}  // namespace

GuardiaStampa::GuardiaStampa(QPushButton* pulsante) : pulsante_(pulsante) {
  // Qt stacks override cursors: this push needs the single pop in the destructor, which is why the
  // guard cannot be copied.
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  if (pulsante_) pulsante_->setEnabled(false);
}

GuardiaStampa::~GuardiaStampa() {
  NascondiAvanzamento();
  if (pulsante_) pulsante_->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

void MostraAvanzamento(int massimo) {
  if (QProgressBar* b = barra()) {
    // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, so an empty job
    // counts as one step.
    b->setRange(0, qMax(massimo, 1));
    b->setValue(0);
    b->show();
  }
}

void AvanzaAvanzamento() {
  if (QProgressBar* b = barra(); b && b->isVisible()) {
    // Further steps than announced leave the bar full. The repaint draws at once, without waiting
    // for the event loop.
    b->setValue(qMin(b->value() + 1, b->maximum()));
    b->repaint();
  }
}

void NascondiAvanzamento() {
  if (QProgressBar* b = barra()) b->hide();
}

// documento must not be null and is left untouched on failure; errore may be null.
bool ComponiStampa(report::Report& r, report::Documento* documento, QString* errore) {
  const bool ok = r.esegui();
  NascondiAvanzamento();
  if (!ok) {
    if (errore) *errore = QStringLiteral("Impossibile comporre la stampa");
    return false;
  }
  *documento = r.documento();
  return true;
}

QString IntestazioneStudio(db::Session& dati) {
  return db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
}

void TitoloPaginaStampa(report::Report& r, const QString& titolo, const QString& studio, double punti, double puntiCorpo) {
  // The two half-width columns below replace the body's, which are set again at the end. Bold and
  // colour are not saved: the body resumes in black, not bold.
  const QVector<report::Colonna> tenute = r.colonne();
  const double sx = r.margineSinistro(), meta = r.larghezzaStampabile() / 2;
  r.setDimensioneFont(punti);
  r.adattaRiga();
  r.setGrassetto(false);
  r.setColoreTesto(kGrigio);
  r.cancellaColonne();
  r.aggiungiColonna(sx, report::Allineamento::Sinistra, meta, -1, report::BordoInferiore);
  r.aggiungiColonna(sx + meta, report::Allineamento::Destra, meta, -1, report::BordoInferiore);
  r.stampaColonna(titolo);
  r.stampaColonna(studio);
  r.nuovaRiga();
  r.setColoreTesto(Qt::black);
  r.setDimensioneFont(puntiCorpo);
  r.adattaRiga();  // the next line starts under the rule, whatever the body's size
  r.setColonne(tenute);
}

void PiePaginaStampa(report::Report& r, const QString& sinistra, double punti, double puntiCorpo, const QString& destra) {
  const QVector<report::Colonna> tenute = r.colonne();
  // The footer moves the print position to the foot of the page; the saved one is restored last,
  // so the body goes on where it stopped.
  const double y = r.yPos();
  const double sx = r.margineSinistro(), meta = r.larghezzaStampabile() / 2;
  r.setBarrato(false);
  r.setGrassetto(false);
  r.setDimensioneFont(punti);
  r.setColoreTesto(kGrigio);
  r.vaiAPiePagina();
  r.cancellaColonne();
  r.aggiungiColonna(sx, report::Allineamento::Sinistra, meta, -1, report::BordoSuperiore);
  r.aggiungiColonna(sx + meta, report::Allineamento::Destra, meta, -1, report::BordoSuperiore);
  r.stampaColonna(sinistra);
  // The test is for null, not for empty: an empty but non-null text leaves the right side blank.
  r.stampaColonna(destra.isNull() ? PaginaDiTotale() : destra);
  r.setColoreTesto(Qt::black);
  r.setDimensioneFont(puntiCorpo);
  r.setColonne(tenute);
  r.setYPos(y);
}

// Leaves its own four columns set, so a caller that prints afterwards has to set columns again.
void ScalaDiChiusura(report::Report& r) {
  const double sx = r.margineSinistro(), quarto = r.larghezzaStampabile() / 4;
  r.cancellaColonne();
  for (int i = 0; i < 4; ++i)
    r.aggiungiColonna(sx + i * quarto, report::Allineamento::Centro, quarto, 0.254);
  // One piece is 1 + 57 + 1 = 59 characters; two make 118, which is cut to 115.
  const QString trattini = QLatin1Char(' ') + QString(57, QLatin1Char('-')) + QLatin1Char(' ');
  QString testo;
  while (testo.size() < 115) testo += trattini;
  testo.truncate(115);
  // Cut bare to the slot: the dashes are a fill, not a text with something missing.
  testo = r.tagliaA(testo, r.internoColonna(0));
  // Row k fills slot k % 4: rows 0 to 3 go from left to right and row 4 starts again at the left.
  for (int k = 0; r.righeRimaste() > 1; ++k) {
    for (int i = 0; i < 4; ++i) r.stampaColonna(i == k % 4 ? testo : QString());
    r.nuovaRiga();
  }
}

QString FileStampa(const QString& titolo, const QString& estensione) {
  return NomeDocumentoUscita(TempPath + QLatin1Char('/') + titolo, estensione, DocumentoEsistente::Sovrascrivi);
}

QString ScriviStampaTemporanea(const report::Documento& documento, QString* errore) {
  QDir().mkpath(TempPath);
  QTemporaryFile f(TempPath + QStringLiteral("/stampa-XXXXXX.pdf"));
  // Otherwise the file would be deleted when f goes out of scope, before the caller could use it.
  f.setAutoRemove(false);
  if (!f.open()) {
    if (errore) *errore = QStringLiteral("Impossibile creare il file ") + f.fileTemplate();
    return {};
  }
  // The real name exists only after open. The file is then closed because salvaPdf writes it by
  // path.
  const QString percorso = f.fileName();
  f.close();
  QString e;
  if (!report::salvaPdf(documento, percorso, &e)) {
    // A failed write must not leave a partial file behind.
    QFile::remove(percorso);
    if (errore) *errore = QStringLiteral("Impossibile creare il file ") + percorso + (e.isEmpty() ? QString() : QStringLiteral(": ") + e);
    return {};
  }
  return percorso;
}

// Takes over the temporary file: it is either renamed or deleted, so the caller must not use its
// path afterwards.
QString PubblicaStampa(const QString& temporaneo, const QString& titolo, QString* errore, const QString& estensione) {
  const QString file = FileStampa(titolo, estensione);
  // QFile::rename does not overwrite, so a name still in use ends in the failure branch.
  if (file.isEmpty() || !QFile::rename(temporaneo, file)) {
    QFile::remove(temporaneo);
    if (errore)
      *errore = QStringLiteral("Impossibile creare il file ") +
                (file.isEmpty() ? TempPath + QLatin1Char('/') + titolo + QLatin1Char('.') + estensione : file);
    return {};
  }
  return file;
}

bool ScriviEApriStampa(const report::Documento& documento, const QString& titolo, QString* file) {
  QString e;
  const QString temporaneo = ScriviStampaTemporanea(documento, &e);
  // PubblicaStampa is skipped after a failed write, so the first reason stays in e for the
  // message.
  const QString finale = temporaneo.isEmpty() ? QString() : PubblicaStampa(temporaneo, titolo, &e);
  if (finale.isEmpty()) {
    MessaggioErrore(e);
    return false;
  }
  if (file) *file = finale;
  ApriFile(finale);
  return true;
}

}  // namespace shared
