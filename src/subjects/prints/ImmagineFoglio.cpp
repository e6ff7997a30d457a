/*
 * Draws the label sheet picture, tells which dimension lies under a point and highlights one
 * dimension at a time. The table from AreeFoglio ties this together: DisegnaFoglio paints with its
 * marker colours, AreaFoglioInPunto compares pixels with them, and EvidenziaFoglio starts its
 * fills from the anchor points. Colours, anchors and drawn rectangles must therefore change
 * together.
 */
#include "subjects/prints/ImmagineFoglio.h"

#include <QPainter>

namespace subjects::prints {

const QVector<DatiAreaFoglio>& AreeFoglio() {
  static const QVector<DatiAreaFoglio> a = {
      {AreaFoglio::MargineSuperiore, QColor(253, 255, 254), {{18, 4}}, "Margine superiore del foglio", "MARGINTOP"},
      {AreaFoglio::MargineSinistro, QColor(254, 254, 254), {{3, 4}}, "Margine sinistro del foglio", "MARGINLEFT"},
      {AreaFoglio::DistanzaV, QColor(254, 253, 253), {{18, 120}, {223, 120}}, "Distanza verticale fra le singole etichette",
       "DISTANZAETICHETTEV"},
      {AreaFoglio::DistanzaH, QColor(254, 254, 253), {{219, 20}, {219, 128}}, "Distanza orizzontale fra le singole etichette",
       "DISTANZAETICHETTEH"},
      {AreaFoglio::InternoSuperiore, QColor(255, 255, 254), {{29, 21}}, "Margine superiore singola etichetta",
       "INTERNALMARGINTOP"},
      {AreaFoglio::InternoSinistro, QColor(254, 255, 255), {{19, 33}}, "Margine sinistro singola etichetta",
       "INTERNALMARGINLEFT"},
  };
  return a;
}

const DatiAreaFoglio* DatiArea(AreaFoglio area) {
  for (const DatiAreaFoglio& d : AreeFoglio())
    if (d.area == area) return &d;
  return nullptr;
}

QImage DisegnaFoglio() {
  // RGB32 keeps the marker colours exact, and antialiasing is turned off below so that edges do
  // not blend them into other colours.
  QImage img(378, 180, QImage::Format_RGB32);
  img.fill(QColor(236, 236, 236));  // where two gaps cross: no dimension
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  const auto area = [&](AreaFoglio a, const QRect& r) { p.fillRect(r, DatiArea(a)->colore); };
  // Sheet margins, the two gaps in two pieces each, then the labels.
  area(AreaFoglio::MargineSinistro, QRect(0, 0, 9, 180));
  area(AreaFoglio::MargineSuperiore, QRect(9, 0, 369, 9));
  // Each gap stops at the grey crossing (x 214 to 222, y 116 to 124), so its two pieces are not
  // connected and each needs its own anchor.
  area(AreaFoglio::DistanzaH, QRect(214, 9, 9, 107));
  area(AreaFoglio::DistanzaH, QRect(214, 125, 9, 55));
  area(AreaFoglio::DistanzaV, QRect(9, 116, 205, 9));
  area(AreaFoglio::DistanzaV, QRect(223, 116, 155, 9));
  for (const QRect& r : {QRect(9, 9, 205, 107), QRect(223, 9, 155, 107), QRect(9, 125, 205, 55), QRect(223, 125, 155, 55)})
    p.fillRect(r, Qt::white);
  area(AreaFoglio::InternoSinistro, QRect(9, 9, 15, 107));
  area(AreaFoglio::InternoSuperiore, QRect(24, 9, 190, 16));
  p.setPen(QColor(90, 90, 90));
  for (const QRect& r : {QRect(9, 9, 205, 107), QRect(223, 9, 155, 107), QRect(9, 125, 205, 55), QRect(223, 125, 155, 55)})
    p.drawRect(r.adjusted(0, 0, -1, -1));
  QFont f = p.font();
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(QColor(40, 40, 40));
  const char* const righe[] = {"Egregio Geom.", "Mario Rossi", "Via Roma 5"};
  for (int i = 0; i < 3; ++i) p.drawText(QPoint(28, 42 + i * 16), QLatin1String(righe[i]));
  // Painting has to end before the pixels are read and set directly.
  p.end();
  // Glyph edges may blend into a marker colour: the label's inside stays unmarked.
  for (int y = 25; y < 116; ++y)
    for (int x = 24; x < 213; ++x)
      if (AreaFoglioInPunto(img, QPoint(x, y)) != AreaFoglio::Nessuna) img.setPixel(x, y, qRgb(255, 255, 255));
  return img;
}

// A point outside the image gives Nessuna, and so does one in a highlighted area, whose pixels
// have lost their marker colour.
AreaFoglio AreaFoglioInPunto(const QImage& immagine, const QPoint& punto) {
  if (!immagine.rect().contains(punto)) return AreaFoglio::Nessuna;
  const QColor c = immagine.pixelColor(punto);
  for (const DatiAreaFoglio& d : AreeFoglio())
    if (d.colore.rgb() == c.rgb()) return d.area;
  return AreaFoglio::Nessuna;
}

void RiempiArea(QImage& img, const QPoint& seme, const QColor& da, const QColor& a) {
  // Equal colours must stop here: a filled pixel would still match vecchio and the loop would not
  // end.
  if (!img.rect().contains(seme) || img.pixel(seme) != da.rgb() || da.rgb() == a.rgb()) return;
  const QRgb vecchio = da.rgb(), nuovo = a.rgb();
  QVector<QPoint> pila{seme};
  while (!pila.isEmpty()) {
    const QPoint q = pila.takeLast();
    // A point can be stacked more than once or lie off the image, so both tests are made when it
    // is taken off.
    if (!img.rect().contains(q) || img.pixel(q) != vecchio) continue;
    img.setPixel(q, nuovo);
    pila << QPoint(q.x() + 1, q.y()) << QPoint(q.x() - 1, q.y()) << QPoint(q.x(), q.y() + 1) << QPoint(q.x(), q.y() - 1);
  }
}

void EvidenziaFoglio::evidenzia(QImage& img, AreaFoglio area) {
  const DatiAreaFoglio* nuova = DatiArea(area);
  if (!nuova) return;
  // The old area is restored from the remembered anchors and colour before they are overwritten. A
  // null pLastSelect1 means there is one anchor, which works because no anchor is at (0, 0).
  if (area_ != AreaFoglio::Nessuna) {
    RiempiArea(img, pLastSelect, ColoreEvidenziato, nLastColor);
    if (!pLastSelect1.isNull()) RiempiArea(img, pLastSelect1, ColoreEvidenziato, nLastColor);
  }
  area_ = area;
  nLastColor = nuova->colore;
  pLastSelect = nuova->ancore[0];
  pLastSelect1 = nuova->ancore.size() > 1 ? nuova->ancore[1] : QPoint();
  for (const QPoint& q : nuova->ancore) RiempiArea(img, q, nuova->colore, ColoreEvidenziato);
}

}  // namespace subjects::prints
