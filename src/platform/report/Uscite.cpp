/*
 * Draws the pages of a Documento onto any QPainter and sends them to a PDF, a printer, a preview
 * dialog or an image. The page drawing is shared: each of these outputs prepares its device with
 * the page's size, then calls disegnaPagina() with the device's resolution, which turns the
 * model's millimetres into pixels. Pages count from 1 in calls and from 0 in the list. While a
 * page is drawn, StatoPennello remembers the font and pen in force, so whatever changes the
 * painter must update it too. RTF takes another path: its text comes from testoRtf() and is only
 * saved here.
 */
#include "platform/report/Uscite.h"

#include "platform/file/FileSicuro.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace report {

namespace {

// Millimetres to the device's pixels.
struct Scala {
  // Pixels per millimetre, dpi / 25.4: at 96 dpi a length of 25.4 mm becomes 96 pixels.
  double f;
  double operator()(double mm) const { return mm * f; }
  QRectF operator()(const QRectF& r) const { return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f); }
  QPointF operator()(const QPointF& p) const { return p * f; }
};

QPageLayout layoutPagina(const Pagina& p) {
  const QSizeF s = p.dimensione;
  const bool orizzontale = s.width() > s.height();
  // The size is given upright and the orientation apart, because Landscape turns the size itself:
  // a 297 by 210 mm page becomes 210 by 297 plus Landscape. Passing the wide size with Landscape
  // would turn it twice.
  const QPageSize formato(orizzontale ? s.transposed() : s, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyOrientationMatch);
  return QPageLayout(formato, orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

QPen pennaQt(const Penna& p, const Scala& px) {
  // A rule is at least one pixel wide: 0.1 mm at 96 dpi would be 0.38 pixels and is raised to 1.
  QPen pen(p.colore, std::max(px(p.spessore), 1.0), p.stile);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// The painter's font and pen, changed only when an element needs others.
struct StatoPennello {
  // An empty field means unknown and forces the next element to set its own. The two fields below
  // describe the same pen, so changing it for one use must update or clear the other.
  std::optional<Carattere> font;   // colour aside
  std::optional<QColor> testo;     // the pen is a text colour
  std::optional<Penna> penna;      // the pen is a rule's
};

// Draws one text with its baseline at t.punto, after resolving its content for this page; an empty
// result leaves painter and state untouched.
void disegnaTesto(const Documento& d, int pagina, const Testo& t, QPainter& painter, const Scala& aPixel,
                  StatoPennello& stato) {
  const QString testo = d.testoRisolto(t.testo, pagina);
  if (testo.isEmpty()) return;
  // Colour is left out of the comparison, so texts that differ only in colour do not set the font
  // again.
  Carattere senzaColore = t.carattere;
  senzaColore.colore = QColor();
  if (!stato.font || !(*stato.font == senzaColore)) {
    painter.setFont(t.carattere.font());
    stato.font = senzaColore;
  }
  // Text takes only the pen's colour: a rule's pen of that colour serves as well.
  if (!stato.testo || *stato.testo != t.carattere.colore) {
    painter.setPen(t.carattere.colore);
    stato.testo = t.carattere.colore;
    // setPen with a colour also resets width and style, so the pen no longer fits any rule.
    stato.penna.reset();
  }
  if (t.ritaglio) {
    // Font and pen are set before this save, so the restore at the end brings back just what stato
    // records. Setting them after it would leave stato describing a font or pen already undone.
    painter.save();
    painter.setClipRect(aPixel(*t.ritaglio));
  }
  const double y = aPixel(t.punto.y());
  double x = aPixel(t.punto.x());
  if (t.allineamento == Allineamento::Giustificato && t.larghezza > 0) {
    const QStringList parole = testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double occupato = 0;
    for (const QString& p : parole) occupato += aPixel(misure::larghezzaTesto(t.carattere, p));
    // The room left over is shared between the words: 400 pixels with three words taking 340
    // leaves two gaps of 30. A single word stays at the left, and runs of spaces count as one
    // because empty parts are skipped.
    const double spazio = parole.size() > 1 ? (aPixel(t.larghezza) - occupato) / (parole.size() - 1) : 0;
    for (const QString& p : parole) {
      painter.drawText(QPointF(x, y), p);
      x += aPixel(misure::larghezzaTesto(t.carattere, p)) + spazio;
    }
  } else {
    // Widths come from misure and are scaled, not taken from the painter's metrics, so alignment
    // follows the same measures at any resolution.
    const double w = aPixel(misure::larghezzaTesto(t.carattere, testo));
    if (t.allineamento == Allineamento::Centro) x -= w / 2;
    if (t.allineamento == Allineamento::Destra) x -= w;
    painter.drawText(QPointF(x, y), testo);
  }
  if (t.ritaglio) painter.restore();
}

}  // namespace

// A page number out of range draws nothing. The painter's settings are restored at the end, which
// is why each page starts with an empty StatoPennello.
void disegnaPagina(const Documento& documento, int pagina, QPainter& painter, double dpi) {
  if (pagina < 1 || pagina > documento.numeroPagine()) return;
  painter.save();
  const Scala px{dpi / 25.4};
  StatoPennello stato;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const Elemento& e : documento.pagine[pagina - 1].elementi) {
    if (const auto* t = std::get_if<Testo>(&e)) {
      disegnaTesto(documento, pagina, *t, painter, px, stato);
    } else if (const auto* l = std::get_if<Linea>(&e)) {
      if (!stato.penna || !(*stato.penna == l->penna)) {
        painter.setPen(pennaQt(l->penna, px));
        stato.penna = l->penna;
        stato.testo = l->penna.colore;
      }
      painter.drawLine(px(l->da), px(l->a));
    } else if (const auto* r = std::get_if<Rettangolo>(&e)) {
      // The rectangle may leave no pen at all, so the next text or line must set its own.
      stato.penna.reset();
      stato.testo.reset();
      painter.setPen(r->penna ? pennaQt(*r->penna, px) : QPen(Qt::NoPen));
      painter.setBrush(r->riempimento ? QBrush(*r->riempimento) : QBrush(Qt::NoBrush));
      if (r->raggioX > 0 || r->raggioY > 0)
        painter.drawRoundedRect(px(r->area), px(r->raggioX), px(r->raggioY));
      else
        painter.drawRect(px(r->area));
      painter.setBrush(Qt::NoBrush);
    } else if (const auto* i = std::get_if<Immagine>(&e)) {
      painter.drawImage(px(i->area), i->immagine);
    }
  }
  painter.restore();
}

bool salvaPdf(const Documento& documento, const QString& file, QString* errore) {
  // Written beside the target and moved over it at the end: a viewer holding
  // the old file, or a failure half-way, never leaves a truncated PDF, and a link
  // planted at the name is never written through.
  scrittura::FileSicuro uscita(file);
  if (!uscita.open(errore)) return false;
  {
    // This block ends the writer's life before commit(), as it writes to the device that commit()
    // finishes.
    QPdfWriter writer(uscita.device());
    writer.setResolution(int(misure::Risoluzione));
    writer.setTitle(documento.titolo);
    writer.setCreator(QStringLiteral("Quorlen"));
    // A document without pages is saved as one blank default page.
    const Documento vuoto{documento.titolo, {Pagina{}}};
    const Documento& d = documento.numeroPagine() > 0 ? documento : vuoto;
    // Set before begin(), which starts the first page; a later layout counts from the next
    // newPage(), hence the order in the loop.
    writer.setPageLayout(layoutPagina(d.pagine.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (errore) *errore = QStringLiteral("Impossibile creare il PDF %1").arg(file);
      return false;
    }
    for (int p = 1; p <= d.numeroPagine(); ++p) {
      if (p > 1) {
        writer.setPageLayout(layoutPagina(d.pagine[p - 1]));
        writer.newPage();
      }
      disegnaPagina(d, p, painter, misure::Risoluzione);
    }
    painter.end();
  }
  return uscita.commit(errore);
}

// An empty document succeeds without starting a job.
bool stampaSuStampante(const Documento& documento, QPrinter& stampante) {
  if (documento.numeroPagine() == 0) return true;
  stampante.setFullPage(true);
  stampante.setDocName(documento.titolo);
  stampante.setPageLayout(layoutPagina(documento.pagine.first()));
  QPainter painter;
  if (!painter.begin(&stampante)) return false;
  // Zero means no range was chosen. For a document of 10 pages, a range of 8 to 20 prints 8 to 10.
  const int primo = stampante.fromPage() > 0 ? stampante.fromPage() : 1;
  const int ultimo = stampante.toPage() > 0 ? std::min(stampante.toPage(), documento.numeroPagine())
                                             : documento.numeroPagine();
  for (int p = primo; p <= ultimo; ++p) {
    if (p > primo) {
      // Most printers take one paper for the whole job: change it only when a page needs another.
      const QPageLayout l = layoutPagina(documento.pagine[p - 1]);
      if (!l.isEquivalentTo(stampante.pageLayout())) stampante.setPageLayout(l);
      stampante.newPage();
    }
    // The paper's corner is the origin in full-page mode.
    disegnaPagina(documento, p, painter, stampante.resolution());
  }
  return painter.end();
}

// The lambda holds its own copy of the document, because the dialog asks for the pages again
// whenever it refreshes or prints, possibly after the caller's document is gone.
std::unique_ptr<QPrintPreviewDialog> creaAnteprima(const Documento& documento, QWidget* genitore) {
  auto dialogo = std::make_unique<QPrintPreviewDialog>(genitore);
  dialogo->setWindowTitle(documento.titolo.isEmpty() ? QStringLiteral("Anteprima di stampa") : documento.titolo);
  QObject::connect(dialogo.get(), &QPrintPreviewDialog::paintRequested, dialogo.get(),
                   [documento](QPrinter* stampante) { stampaSuStampante(documento, *stampante); });
  return dialogo;
}

// exec() blocks until the dialog closes; it is then destroyed here, even when it has a parent.
void mostraAnteprima(const Documento& documento, QWidget* genitore) {
  auto dialogo = creaAnteprima(documento, genitore);
  dialogo->exec();
}

QImage immaginePagina(const Documento& documento, int pagina, double dpi) {
  if (pagina < 1 || pagina > documento.numeroPagine()) return {};
  const QSizeF mm = documento.pagine[pagina - 1].dimensione;
  // Rounded up so that a partial pixel at the edge is kept: A4 at 96 dpi, 793.7 by 1122.5, becomes
  // 794 by 1123.
  QImage img(QSize(int(std::ceil(mm.width() * dpi / 25.4)), int(std::ceil(mm.height() * dpi / 25.4))),
             QImage::Format_RGB32);
  img.fill(Qt::white);
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);  // point sizes resolve at the picture's resolution
  img.setDotsPerMeterY(dpm);
  QPainter painter(&img);
  disegnaPagina(documento, pagina, painter, dpi);
  return img;
}

bool salvaRtf(const Documento& documento, const QString& file, QString* errore) {
  return scrittura::ScriviFileSicuro(file, testoRtf(documento), errore);
}

}  // namespace report
