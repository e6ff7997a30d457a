/*
 * Turns a finished document into a PDF in the temporary folder and opens it, reporting a failure
 * to the user.
 */
#include "subjects/prints/UscitaStampa.h"

#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QDir>

namespace subjects::prints {

namespace {
// Names typed by users (a subject's name on its card) never leave the temporary folder.
QString pulito(QString nome) { return nome.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-')); }
}  // namespace

// A slash in the name becomes a dash: "Scheda A/B" gives "Scheda A-B.PDF".
QString FileStampa(const QString& nome) { return shared::TempPath + QLatin1Char('/') + pulito(nome) + QStringLiteral(".PDF"); }

bool ScriviEApriStampa(const report::Documento& documento, const QString& nome) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString base = shared::TempPath + QLatin1Char('/') + pulito(nome);
  const QString file = shared::NomeDocumentoUscita(base, QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  QString errore;
  // An empty file name counts as a failure, and the message then shows base instead.
  const bool scritto = !file.isEmpty() && report::salvaPdf(documento, file, &errore);
  // The normal cursor must be back before the error message waits for the user.
  QApplication::restoreOverrideCursor();
  if (!scritto) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare il file ") + QDir::toNativeSeparators(file.isEmpty() ? base : file),
                            errore);
    return false;
  }
  shared::ApriFile(file);
  // True means the PDF was written; the outcome of opening it is not looked at.
  return true;
}

}  // namespace subjects::prints
