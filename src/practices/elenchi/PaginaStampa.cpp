/*
 * Takes a print drawn in code from page events to an opened PDF. ScriviEApriPdf chooses the file
 * name and calls the writer it was given; for the worksheet and the covers that writer ends in
 * StampaA4Pdf, which sets up a new report, runs the events and saves the pages. The two drawing
 * helpers are meant for use inside those events, since they write on the report's current line.
 */
#include "practices/elenchi/PaginaStampa.h"

#include "platform/db/Query.h"
#include "platform/report/Uscite.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QFile>

namespace practices {

void DueMetaPagina(report::Report& p, unsigned regola, const QString& sinistra, const QString& destra) {
  const double w = p.larghezzaStampabile();
  p.cancellaColonne();
  p.aggiungiColonna(p.margineSinistro(), report::Allineamento::Sinistra, w / 2, -1, regola);
  // Segue starts this cell where the first one ends: with 180 mm printable the two take 90 mm
  // each.
  p.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, -1, regola);
  p.stampaColonna(sinistra);
  p.stampaColonna(destra);
}

void PiePaginaNumerata(report::Report& p) {
  p.vaiAPiePagina();
  DueMetaPagina(p, report::BordoSuperiore, QString(),
                QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
}

bool StampaA4Pdf(QPageLayout::Orientation orientamento, const QString& titolo, const EventiStampa& eventi, const QString& file,
                 QString* errore, const std::array<double, 4>& margini) {
  report::Report p;
  p.setFormato(QPageSize::A4);
  p.setOrientamento(orientamento);
  p.setMargini(margini[0], margini[1], margini[2], margini[3]);
  p.setTitolo(titolo);
  p.NuovaPagina = eventi.nuovaPagina;
  p.Stampa = eventi.stampa;
  p.PiePagina = eventi.piePagina;
  p.esegui();
  return report::salvaPdf(p.documento(), file, errore);
}

QString IntestazioneStudio() {
  db::Session* s = shared::SessioneDati();
  return s ? db::scalar(*s, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString() : QString();
}

QString ScriviEApriPdf(const QString& base, const std::function<bool(const QString&, QString*)>& scrivi, const QString& messaggio) {
  const QString file =
      shared::NomeDocumentoUscita(shared::TempPath + QLatin1Char('/') + base, QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  // An empty name ends the run without a message, and the writer is not called.
  if (file.isEmpty()) return {};
  QString errore;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The page model is rendered at once: the file is complete when this returns.
  const bool ok = scrivi(file, &errore);
  // Restored before the outcome is looked at, so the error message does not appear under the
  // hourglass.
  QApplication::restoreOverrideCursor();
  if (!ok || !QFile::exists(file)) {
    shared::MessaggioErrore(messaggio, errore);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

}  // namespace practices
