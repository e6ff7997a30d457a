#include "platform/report/Documento.h"

#include <QFontMetricsF>
#include <QImage>
#include <vector>
#include <cmath>

namespace report {

QFont Carattere::font() const {
  QFont f(famiglia);
  f.setPointSizeF(std::max(0.5, punti));
  f.setBold(grassetto);
  f.setItalic(corsivo);
  f.setUnderline(sottolineato);
  f.setStrikeOut(barrato);
  // The PDF engine draws unhinted outlines; measure the same way.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  return f;
}

QString Documento::testoRisolto(const QString& testo, int pagina) const {
  if (!testo.contains(QChar(1))) return testo;
  QString r = testo;
  r.replace(MacroPagina, QString::number(pagina));
  r.replace(MacroTotalePagine, QString::number(numeroPagine()));
  return r;
}

QStringList Documento::testiPagina(int pagina) const {
  QStringList r;
  if (pagina < 1 || pagina > numeroPagine()) return r;
  for (const Elemento& e : pagine[pagina - 1].elementi)
    if (const auto* t = std::get_if<Testo>(&e)) r << testoRisolto(t->testo, pagina);
  return r;
}

namespace misure {
namespace {
// Fonts are sized in points and resolved by the device; measures are taken on
// a device of the PDF's resolution.
const QPaintDevice* dispositivo() {
  static QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(Risoluzione / 0.0254));
    i.setDotsPerMeterX(dpm);
    i.setDotsPerMeterY(dpm);
    return i;
  }();
  return &img;
}

// Metrics are asked for thousands of times per report with a handful of fonts.
const QFontMetricsF& metriche(const Carattere& c) {
  struct Voce {
    QString famiglia;
    double punti;
    bool grassetto, corsivo;
    QFontMetricsF metriche;
  };
  static std::vector<Voce> cache;
  static size_t ultima = 0;
  auto uguale = [&](const Voce& v) {
    return v.punti == c.punti && v.grassetto == c.grassetto && v.corsivo == c.corsivo && v.famiglia == c.famiglia;
  };
  // Reports measure run after run in one font: try the last one first.
  if (ultima < cache.size() && uguale(cache[ultima])) return cache[ultima].metriche;
  for (size_t i = 0; i < cache.size(); ++i)
    if (uguale(cache[i])) {
      ultima = i;
      return cache[i].metriche;
    }
  Carattere base = c;
  base.sottolineato = base.barrato = false;
  cache.push_back(Voce{c.famiglia, c.punti, c.grassetto, c.corsivo, QFontMetricsF(base.font(), dispositivo())});
  ultima = cache.size() - 1;
  return cache.back().metriche;
}
}  // namespace

double larghezzaTesto(const Carattere& c, const QString& testo) {
  if (testo.isEmpty()) return 0;
  return daPixel(metriche(c).horizontalAdvance(testo));
}
double ascendente(const Carattere& c) { return daPixel(metriche(c).ascent()); }
double discendente(const Carattere& c) { return daPixel(metriche(c).descent()); }
double interlinea(const Carattere& c) { return daPixel(metriche(c).lineSpacing()); }
}  // namespace misure

}  // namespace report
