/*
 * Lays a search report's rich text out on pages and saves it as a PDF. ImpaginaResoconto works on
 * a clone of the document, laid out at the resolution of the report, and walks it block by block,
 * line by line and run by run, turning each run into a text element placed in millimetres and
 * opening a new page when a line no longer fits. The title and the footer are added once every
 * page exists. StampaResoconto settles the file name first, then lays out, saves and opens the
 * file.
 */
#include "subjects/ricerca/StampaRicerca.h"

#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace subjects::ricerca {

namespace {
constexpr double kLarghezza = 297, kAltezza = 210, kMargine = 12.7;  // mm, A4 landscape
constexpr double kTestata = 8, kPiede = 6;                              // mm under the title, above the footer

// The text is laid out at the resolution the report measures and draws at.
const QImage& dispositivo() {
  // One pixel is enough: only the dots per metre matter to the layout. A resolution of 600 dots
  // per inch would give 600 / 0.0254, rounded to 23622. The image is static because the layout
  // keeps a pointer to it.
  static const QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(report::misure::Risoluzione / 0.0254));
    i.setDotsPerMeterX(dpm);
    i.setDotsPerMeterY(dpm);
    return i;
  }();
  return img;
}

double mm(double px) { return report::misure::daPixel(px); }

report::Carattere carattere(const QTextCharFormat& f, const QFont& base) {
  // What the run sets itself wins; what it leaves out comes from the document's default font.
  const QFont font = f.font().resolve(base);
  report::Carattere c;
  c.famiglia = font.family();
  // Qt returns -1 points for a font sized in pixels; such a run is printed at 9 points.
  c.punti = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
  c.grassetto = font.bold();
  c.corsivo = font.italic();
  c.sottolineato = font.underline();
  if (f.foreground().style() != Qt::NoBrush) c.colore = f.foreground().color();
  return c;
}

report::Pagina nuovaPagina() {
  report::Pagina p;
  p.dimensione = QSizeF(kLarghezza, kAltezza);
  return p;
}
}  // namespace

QString TitoloStampa(const QString& testoRicerca) {
  return QStringLiteral("Risultato della ricerca per \"") + testoRicerca + QLatin1Char('"');
}

report::Documento ImpaginaResoconto(const QTextDocument& resoconto, const QString& testoRicerca) {
  // The margin, the indents and the width are changed below, so the work is done on a copy and the
  // caller's document keeps its own layout.
  std::unique_ptr<QTextDocument> d(resoconto.clone());
  d->documentLayout()->setPaintDevice(const_cast<QImage*>(&dispositivo()));
  d->setDocumentMargin(0);
  // Indents are in the screen's pixels: the same length at the print's resolution.
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    if (f.leftMargin() <= 0) continue;
    // An indent of 40 pixels at 96 to the inch is 40 * 25.4 / 96 = 10.58 mm, which is then turned
    // into pixels of the print.
    f.setLeftMargin(report::misure::aPixel(f.leftMargin() * 25.4 / 96));
    QTextCursor(b).setBlockFormat(f);
  }
  // The text is 297 - 2 * 12.7 = 271.6 mm wide; the lines read below are broken at this width.
  d->setTextWidth(report::misure::aPixel(kLarghezza - 2 * kMargine));
  // The text runs from 20.7 mm to 191.3 mm down the page, which leaves 170.6 mm for the lines.
  const double cima = kMargine + kTestata, fondo = kAltezza - kMargine - kPiede;

  report::Documento out;
  out.titolo = QStringLiteral("Stampa risultato della ricerca");
  out.pagine.append(nuovaPagina());
  double scarto = 0;  // the document's height (mm) above the current page's first line
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
    const QRectF area = d->documentLayout()->blockBoundingRect(b);
    const QTextLayout* l = b.layout();
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine riga = l->lineAt(i);
      const double alto = mm(area.top() + riga.y());
      if (alto - scarto + mm(riga.height()) > fondo - cima && alto > scarto) {
        out.pagine.append(nuovaPagina());
        scarto = alto;
      }
      const double base = cima + alto - scarto + mm(riga.ascent());
      // The line's limits count from the start of the block, while a fragment's position counts
      // from the start of the document; hence b.position() is subtracted below.
      const int da = riga.textStart(), a = riga.textStart() + riga.textLength();
      for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const int inizio = std::max(da, fr.position() - b.position());
        const int fine = std::min(a, fr.position() - b.position() + fr.length());
        // A fragment may span several lines: each line takes its own part of it, and fragments
        // lying wholly on other lines are passed over.
        if (inizio >= fine) continue;
        const QString testo = b.text().mid(inizio, fine - inizio);
        const double x = kMargine + mm(area.left() + riga.cursorToX(inizio));
        const double w = mm(riga.cursorToX(fine) - riga.cursorToX(inizio));
        if (fr.charFormat().background().style() != Qt::NoBrush)
          out.pagine.back().elementi.append(report::Rettangolo{
              QRectF(x, base - mm(riga.ascent()), w, mm(riga.height())), std::nullopt, fr.charFormat().background().color()});
        report::Testo t;
        t.punto = QPointF(x, base);
        t.testo = testo;
        t.carattere = carattere(fr.charFormat(), d->defaultFont());
        out.pagine.back().elementi.append(t);
      }
    }
  }
  // The title on top of every page, the page count on the right at the bottom.
  report::Carattere titolo;
  titolo.famiglia = QStringLiteral("Verdana");
  titolo.punti = 10;
  titolo.grassetto = true;
  report::Carattere piede = titolo;
  piede.punti = 8;
  piede.grassetto = false;
  for (report::Pagina& p : out.pagine) {
    // The point of a text element is on its baseline, so the title is lowered by its ascent to
    // keep its top on the margin.
    p.elementi.prepend(report::Testo{QPointF(kMargine, kMargine + report::misure::ascendente(titolo)), TitoloStampa(testoRicerca), titolo});
    p.elementi.append(report::Testo{QPointF(kLarghezza - kMargine, kAltezza - kMargine),
                                    QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") +
                                        report::MacroTotalePagine,
                                    piede, report::Allineamento::Destra});
  }
  return out;
}

bool StampaResoconto(const QTextDocument& resoconto, const QString& testoRicerca, QString* file) {
  const QString nome = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Ricerca ipertestuale"), QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Chiedi);
  // An empty name ends the print before anything is laid out, without a message.
  if (nome.isEmpty()) return false;
  QString errore;
  if (!report::salvaPdf(ImpaginaResoconto(resoconto, testoRicerca), nome, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la stampa della ricerca. Verificare lo spazio disponibile e "
                                           "i permessi della cartella temporanea"),
                            shared::DettagliErrore({nome, errore}));
    return false;
  }
  // The caller's name is filled only once the file has been saved.
  if (file) *file = nome;
  shared::ApriFile(nome);
  return true;
}

}  // namespace subjects::ricerca
