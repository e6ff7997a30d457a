/*
 * Paints single layout elements on a report page. The Disegna functions add the caller's offset to
 * the element's place in design units, convert to millimetres and draw there. Pen, fill and font
 * are state of the shared report, so DisegnaLinea and StampaCella draw with whatever was set
 * before them, while the other painters set what they need and leave pen and font changed.
 */
#include "printing/PittoriElementi.h"

#include "platform/report/Report.h"

#include <QImage>

namespace printing {

namespace {
double mm(double unita) { return PixelInMm(unita); }

// Draws with the current pen, so the caller must set it first.
void lati(report::Report& r, const ElementoModello& e, double x1, double y1, double x2, double y2) {
  if (e.topBorder) r.linea(x1, y1, x2, y1);
  if (e.bottomBorder) r.linea(x1, y2, x2, y2);
  if (e.leftBorder) r.linea(x1, y1, x1, y2);
  if (e.rightBorder) r.linea(x2, y1, x2, y2);
}
}  // namespace

void ImpostaCarattere(report::Report& r, const ElementoModello& e, bool arial, double punti) {
  report::Carattere c;
  c.famiglia = arial || e.fontName.trimmed().isEmpty() ? QStringLiteral("Arial") : e.fontName;
  // A given size wins over the model's, and 10 stands in when neither is positive.
  c.punti = punti > 0 ? punti : (e.fontSize > 0 ? e.fontSize : 10);
  c.grassetto = e.fontBold;
  c.corsivo = e.fontItalic;
  c.sottolineato = e.fontUnderline;
  c.colore = ColoreDaWindows(e.fontColor);
  r.setCarattere(c);
}

void DisegnaPannello(report::Report& r, const ElementoModello& e, QPointF o, bool arrotonda) {
  const double x1 = mm(e.left + o.x()), y1 = mm(e.top + o.y()), x2 = x1 + mm(e.width), y2 = y1 + mm(e.height);
  const report::Penna bordo{ColoreDaWindows(e.borderColor), 0.2, Qt::SolidLine};
  r.setPenna(bordo);
  if (e.headerHeight > 5) r.linea(x1, y1 + mm(e.headerHeight), x2, y1 + mm(e.headerHeight));
  if (e.footerHeight > 5) r.linea(x1, y2 - mm(e.footerHeight), x2, y2 - mm(e.footerHeight));
  // Four borders make one closed shape, filled with the colour held in fontColor. With fewer, the
  // background and the single sides are drawn separately.
  if (e.topBorder && e.bottomBorder && e.leftBorder && e.rightBorder) {
    r.setRiempimento(e.trasparente ? std::nullopt : std::optional<QColor>(ColoreDaWindows(e.fontColor)));
    if (e.roundedBorder && arrotonda) r.rettangoloArrotondato(x1, y1, x2, y2, 4, 4);
    else r.rettangolo(x1, y1, x2, y2);
    // The fill stays in the report until cleared, and would otherwise colour the next shapes.
    r.setRiempimento(std::nullopt);
    return;
  }
  if (!e.trasparente) {
    // The white background has no outline, so the border pen must be put back before lati draws
    // the sides.
    r.setPenna({Qt::white, 0.1, Qt::NoPen});
    r.setRiempimento(QColor(Qt::white));
    r.rettangolo(x1, y1, x2, y2);
    r.setRiempimento(std::nullopt);
    r.setPenna(bordo);
  }
  lati(r, e, x1, y1, x2, y2);
}

void DisegnaEtichetta(report::Report& r, const ElementoModello& e, QPointF o, const QString& testo, bool arial) {
  const QString t = e.maiuscolo ? testo.toUpper() : testo;
  if (t.isEmpty()) return;
  ImpostaCarattere(r, e, arial);
  const double x = e.left + o.x();
  const double sinistra = mm(x + 1), destra = mm(x + e.width + 1);
  // The baseline: one text height × 600 / (21 × 25.4) below the top.
  const double base = mm(e.top + o.y()) + r.altezzaTesto() * 600 / (21 * 25.4);
  // The page total is measured as two digits, but the macro itself is printed.
  const QString misura = QString(t).replace(report::MacroTotalePagine, QStringLiteral("99"));
  // The baseline is already fixed, so shrunk text stays on it. Text still too wide at the smallest
  // size is printed anyway.
  for (double punti = r.carattere().punti; punti > 1 && r.larghezzaTesto(misura) > destra - sinistra;) r.setDimensioneFont(--punti);
  const QString a = e.allineamento.trimmed();
  const report::Allineamento al = a == QLatin1String("Centro")   ? report::Allineamento::Centro
                                  : a == QLatin1String("Destra") ? report::Allineamento::Destra
                                                                 : report::Allineamento::Sinistra;
  const double xp = al == report::Allineamento::Destra ? destra : al == report::Allineamento::Centro ? (sinistra + destra) / 2 : sinistra;
  r.stampaAllineato(t, xp, base, al);
}

void DisegnaLinea(report::Report& r, const ElementoModello& e, QPointF o) {
  const double x = e.left + o.x(), y = e.top + o.y();
  if (e.orientamento.trimmed() == QLatin1String("Orizzontale")) r.linea(mm(x), mm(y + 5), mm(x + e.width), mm(y + 5));
  else r.linea(mm(x + 5), mm(y), mm(x + 5), mm(y + e.height));
}

void DisegnaImmagine(report::Report& r, const ElementoModello& e, QPointF o, const QByteArray& logo) {
  const double x1 = mm(e.left + o.x()), y1 = mm(e.top + o.y()), x2 = x1 + mm(e.width), y2 = y1 + mm(e.height);
  const QByteArray dati = e.autoLogo ? logo : e.image;
  QImage img;
  // The resolution is a divisor below, so it must be positive.
  if (!dati.isEmpty() && img.loadFromData(dati) && img.dotsPerMeterX() > 0 && img.dotsPerMeterY() > 0) {
    const double w = img.width() * 1000.0 / img.dotsPerMeterX(), h = img.height() * 1000.0 / img.dotsPerMeterY();
    // The smaller ratio keeps the proportions and may also enlarge. A 100 × 50 mm picture in a 50
    // × 40 box gets 0.5, becomes 50 × 25 and sits 7.5 below the top.
    const double scala = std::min((x2 - x1) / w, (y2 - y1) / h);
    const double wi = w * scala, hi = h * scala;
    const double xi = x1 + ((x2 - x1) - wi) / 2, yi = y1 + ((y2 - y1) - hi) / 2;
    r.immagine(xi, yi, xi + wi, yi + hi, img);
  }
  r.setPenna({Qt::black, 0.2, Qt::SolidLine});
  if (e.topBorder && e.bottomBorder && e.leftBorder && e.rightBorder) {
    r.setRiempimento(std::nullopt);
    r.rettangolo(x1, y1, x2, y2);
    return;
  }
  lati(r, e, x1, y1, x2, y2);
}

// Unlike a label, a cell keeps its font size and loses characters from the end. It prints at the
// report's current vertical position.
void StampaCella(report::Report& r, const QString& testo, double sinistra, double destra, report::Allineamento al) {
  if (testo.isEmpty()) return;
  QString t = testo;
  while (!t.isEmpty() && r.larghezzaTesto(t) > destra - sinistra) t.chop(1);
  const double x = al == report::Allineamento::Destra ? destra : al == report::Allineamento::Centro ? (sinistra + destra) / 2 : sinistra;
  r.stampaAllineato(t, x, r.yPos(), al);
}

}  // namespace printing
