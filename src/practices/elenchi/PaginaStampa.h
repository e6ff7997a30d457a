#pragma once
// What the practice prints drawn in code share: the two half-width cells of their
// title and footer lines, the numbered footer, and writing the PDF into the
// temporary folder and opening it once it is there.

#include "platform/report/Report.h"

#include <QString>
#include <array>
#include <functional>

namespace practices {

// Two cells of half the printable width from the left margin, each with `regola`:
// `sinistra` left-aligned, `destra` right-aligned, on the current line.
void DueMetaPagina(report::Report& p, unsigned regola, const QString& sinistra, const QString& destra);
// On the page's last line, with a rule above: "Pagina n di N" on the right.
void PiePaginaNumerata(report::Report& p);
// The events of a print drawn in code; an empty one is not raised.
struct EventiStampa {
  report::Report::Evento nuovaPagina, stampa, piePagina;
};
// Runs the events on A4 pages with the margins (left, top, right, bottom, mm) and
// writes the pages as a PDF; false with the reason when the file cannot be written.
bool StampaA4Pdf(QPageLayout::Orientation orientamento, const QString& titolo, const EventiStampa& eventi, const QString& file,
                 QString* errore, const std::array<double, 4>& margini = {15, 15, 15, 15});

// The studio's first heading line (INTESTAZIONE.INTESTA1) of the open archive.
QString IntestazioneStudio();

// Names the file `base` + ".PDF" in the temporary folder (replacing an older one),
// lets `scrivi` write it with the hourglass shown, then opens it. A failure is told
// with `messaggio` and the reason. The file written, empty when none.
QString ScriviEApriPdf(const QString& base, const std::function<bool(const QString& file, QString* errore)>& scrivi,
                       const QString& messaggio);

}  // namespace practices
