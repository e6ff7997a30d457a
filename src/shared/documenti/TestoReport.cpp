#include "shared/documenti/TestoReport.h"

namespace shared {

void StampaTestoRave(report::Report& report, const QString& testo, int allineamento, double sinistra, double destra,
                     double y, bool riduci) {
  const double disponibile = destra - sinistra;
  if (disponibile <= 0) return;
  QString t = testo;
  double w = report.larghezzaTesto(t);
  if (riduci) {
    // Colour, bold, italic and underline stay: only the size changes.
    while (disponibile < report.larghezzaTesto(t) + 0.8 && report.carattere().punti > 1) {
      report.setDimensioneFont(std::max(1.0, report.carattere().punti - 1));
      report.adattaRiga();
      w = report.larghezzaTesto(t) + 0.8;
    }
  } else {
    bool tagliato = false;
    // The empty text ends the cut even in a column narrower than the margin
    // the rule keeps, where the cut alone would never stop.
    while (disponibile < w + 2 && !t.isEmpty()) {
      t.chop(1);
      tagliato = true;
      w = report.larghezzaTesto(t);
    }
    if (tagliato) {
      if (t.isEmpty()) return;
      t = t.left(std::max<qsizetype>(0, t.size() - 4)) + QStringLiteral(" ...");
      w = report.larghezzaTesto(t);
    }
  }
  double x = sinistra;
  if (allineamento == 2) x = (sinistra + destra - w) / 2;
  if (allineamento == 3) x = destra - w;
  report.stampaXY(x, y, t);
}

}  // namespace shared
