#include "cadastre/StimaOMI.h"

#include "shared/dati/Numeri.h"

#include <array>

namespace cadastre {

namespace {

struct PostoCatena {
  const char* tipo;
  double giu;  // the type above this one over this one
  double su;   // this type over the one below
};
constexpr std::array<PostoCatena, 5> kCatena = {{{"13", 1, 1}, {"05", 1, 1.2}, {"01", 1.2, 1}, {"19", 1, 1.2}, {"06", 1.2, 1}}};

}  // namespace

QString StimaTipologiaOMIMancante(int posto, const QList<double>& valori) {
  const QString acapo = QStringLiteral("\r\n");
  const int a = posto - 1;
  if (a < 0 || a >= int(kCatena.size())) return QStringLiteral("1") + acapo;
  auto quotato = [&valori](int i) { return i < valori.size() && valori.at(i) != 0; };
  if (quotato(a)) return QStringLiteral("1") + acapo;
  double fattore = 1;
  QString tipo;
  // The cheaper types below first, then the dearer ones above.
  for (int j = a + 1; j < int(kCatena.size()) && tipo.isEmpty(); ++j) {
    if (!quotato(j)) continue;
    for (int k = a + 1; k <= j; ++k) fattore *= kCatena.at(k).giu;
    tipo = QLatin1String(kCatena.at(j).tipo);
  }
  for (int j = a - 1; j >= 0 && tipo.isEmpty(); --j) {
    if (!quotato(j)) continue;
    double prodotto = 1;
    for (int k = j; k <= a - 1; ++k) prodotto *= kCatena.at(k).su;
    fattore = 1 / prodotto;
    tipo = QLatin1String(kCatena.at(j).tipo);
  }
  return shared::LocaleItaliano().toString(fattore, 'g', 15) + acapo + tipo;
}

}  // namespace cadastre
