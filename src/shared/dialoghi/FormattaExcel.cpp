/*
 * Turns the texts of chosen workbook columns into formatted numbers, behind a small progress
 * dialog. EseguiFormattaExcel fills the form and runs it; showing it starts a timer, whose handler
 * calls FormattaColonneExcel and closes the form. The handler ignores the returned flag: failure
 * travels in the text of errore, which is reported after the dialog has closed.
 */
#include "shared/dialoghi/FormattaExcel.h"

#include "platform/sheet/CartellaXlsx.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace shared {

namespace {

// Writes the workbook beside the file and puts it in its place only once written.
bool salvaSostituendo(sheet::CartellaXlsx& cartella, const QString& file, QString* errore) {
  // The temporary file sits in the target's own folder, so the final rename stays on one file
  // system, and its name ends in the target's name, which keeps the extension.
  const QFileInfo info(file);
  QTemporaryFile temporaneo(info.absoluteDir().filePath(QStringLiteral("XXXXXX.") + info.fileName()));
  if (!temporaneo.open()) {
    *errore = QStringLiteral("Impossibile creare un file temporaneo in ") + info.absolutePath();
    return false;
  }
  const QString nuovo = temporaneo.fileName();
  temporaneo.close();
  if (!cartella.salva(nuovo, errore)) return false;
  // Up to here the temporary file is deleted on every return; from now on it has to outlive this
  // function.
  temporaneo.setAutoRemove(false);
  // QFile::rename does not overwrite an existing file, so the old one is removed first.
  if (QFile::exists(file) && !QFile::remove(file)) {
    QFile::remove(nuovo);
    *errore = QStringLiteral("Impossibile sostituire il file ") + file;
    return false;
  }
  if (!QFile::rename(nuovo, file)) {
    *errore = QStringLiteral("Impossibile rinominare il file ") + nuovo;
    return false;
  }
  return true;
}

}  // namespace

bool FormattaColonneExcel(const QString& file, const QString& colonne,
                          const std::function<void(int fatti, int totale)>& avanzamento, QString* errore) {
  sheet::CartellaXlsx cartella;
  if (!cartella.apri(file, errore) || !cartella.setFoglioCorrente(0)) return false;
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  const QString migliaia = italiano.groupSeparator();
  QList<int> elenco;
  for (const QString& c : colonne.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = c.trimmed().toInt(&ok);
    if (ok && n >= 0 && n <= cartella.ultimaColonna()) elenco << n;
  }
  const int righe = cartella.ultimaRiga();
  const int totale = std::max(0, righe) * int(elenco.size());
  int fatti = 0;
  // Row 0 holds the headings and is left alone.
  for (int r = 1; r <= righe; ++r)
    for (int c : elenco) {
      const QVariant v = cartella.valore(r, c);
      bool numero = v.typeId() == QMetaType::Double;
      double valore = numero ? v.toDouble() : 0;
      if (!numero && v.typeId() == QMetaType::QString) {
        QString testo = v.toString().trimmed();
        testo.remove(migliaia);
        if (!testo.isEmpty()) valore = italiano.toDouble(testo, &numero);
      }
      if (numero) {
        cartella.setNumero(r, c, valore);
        cartella.setFormatoNumerico(r, c, 7);
      }
      // Cells left as they are count too, so the last call reports the full total.
      if (avanzamento) avanzamento(++fatti, totale);
    }
  return salvaSostituendo(cartella, file, errore);
}

FormattaExcelForm::FormattaExcelForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormattaExcelForm"));
  setWindowTitle(QStringLiteral("Esportazione in formato Excel"));
  auto* l = new QVBoxLayout(this);
  cxProgressBarMAIN = new QProgressBar(this);
  cxProgressBarMAIN->setObjectName(QStringLiteral("cxProgressBarMAIN"));
  cxProgressBarMAIN->setMinimumWidth(344);
  l->addWidget(cxProgressBarMAIN);
  TimerOPEN = new QTimer(this);
  TimerOPEN->setObjectName(QStringLiteral("TimerOPEN"));
  TimerOPEN->setInterval(300);
  TimerOPEN->setSingleShot(true);
  connect(TimerOPEN, &QTimer::timeout, this, &FormattaExcelForm::TimerOPENTimer);
}

void FormattaExcelForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Hides the main window's own progress bar while this one is in use.
  if (DatiMainForm* m = MainForm(); m && m->ProgressBar1) m->ProgressBar1->hide();
  TimerOPEN->start();
}

void FormattaExcelForm::TimerOPENTimer() {
  TimerOPEN->stop();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FormattaColonneExcel(
      cFileName, cColonna,
      [this](int fatti, int totale) {
        // A maximum of 0 would turn the bar into a busy indicator.
        cxProgressBarMAIN->setMaximum(std::max(1, totale));
        cxProgressBarMAIN->setValue(fatti);
      },
      &errore);
  // Fills the bar even when no cell was passed and the callback never ran.
  cxProgressBarMAIN->setValue(cxProgressBarMAIN->maximum());
  QApplication::restoreOverrideCursor();
  accept();
}

void EseguiFormattaExcel(const QString& file, const QString& colonne) {
  DatiMainForm* m = MainForm();
  FormattaExcelForm f(m ? m->finestra : nullptr);
  f.cFileName = file;
  f.cColonna = colonne;
  f.exec();
  if (!f.errore.isEmpty()) MessaggioErrore(QStringLiteral("Impossibile completare l'esportazione in formato Excel."), f.errore);
}

}  // namespace shared
