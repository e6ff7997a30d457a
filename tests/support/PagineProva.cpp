/*
 * Works on the page model alone, with nothing drawn: one pass over the elements gathers text boxes
 * and horizontal rules, then each box is tested against each rule, so the order of the elements
 * does not matter. The document overload runs this page by page and counts pages from 1.
 */
#include "support/PagineProva.h"

#include <cmath>

namespace testsupport {

QStringList RegoleSulTesto(const report::Pagina& p) {
  struct Scatola {
    QString testo;
    double sinistra, destra, cima, fondo;
  };
  QVector<Scatola> testi;
  QVector<report::Linea> regole;
  for (const report::Elemento& e : p.elementi) {
    if (const auto* t = std::get_if<report::Testo>(&e)) {
      if (t->testo.trimmed().isEmpty()) continue;
      const double w = report::misure::larghezzaTesto(t->carattere, t->testo);
      // punto.x() is the left edge, middle or right edge of the text by its alignment: at x 100
      // with a width of 40, the box starts at 100, 80 or 60.
      double x = t->punto.x();
      if (t->allineamento == report::Allineamento::Centro) x -= w / 2;
      if (t->allineamento == report::Allineamento::Destra) x -= w;
      testi.append({t->testo, x, x + w, t->punto.y() - report::misure::ascendente(t->carattere),
                    t->punto.y() + report::misure::discendente(t->carattere)});
    } else if (const auto* l = std::get_if<report::Linea>(&e)) {
      if (std::abs(l->da.y() - l->a.y()) < 1e-6) regole.append(*l);
    }
  }
  QStringList sbagliati;
  for (const Scatola& s : testi)
    for (const report::Linea& l : regole) {
      // A rule that only touches the text's side, or runs along its box's edge, crosses nothing.
      const double da = std::min(l.da.x(), l.a.x()), a = std::max(l.da.x(), l.a.x());
      // A text from 10 to 30 mm and a rule from 29.9 to 50 share 0.1 mm and are passed over; a
      // rule from 20 shares 10 mm and is tested further.
      if (std::min(a, s.destra) - std::max(da, s.sinistra) < 0.2) continue;
      // y grows downwards, so cima is the smaller value: between 20 and 24, a rule at 23 is
      // reported and one at 24 is not.
      if (l.da.y() > s.cima + 0.01 && l.da.y() < s.fondo - 0.01)
        sbagliati << QStringLiteral("%1 a %2 mm").arg(s.testo).arg(l.da.y(), 0, 'f', 2);
    }
  return sbagliati;
}

QStringList RegoleSulTesto(const report::Documento& d) {
  QStringList tutti;
  for (int i = 0; i < d.pagine.size(); ++i)
    for (const QString& s : RegoleSulTesto(d.pagine[i])) tutti << QStringLiteral("p. %1: %2").arg(i + 1).arg(s);
  return tutti;
}

}  // namespace testsupport
