#include "tariffs/ScaleCampi.h"

#include "shared/dati/Numeri.h"

#include <QHash>

namespace tariffs {

std::optional<int> DecimaliCampo(const QString& campo) {
  static const QHash<QString, int> scale = [] {
    QHash<QString, int> s;
    // TARIFFARIOTEMP.IMPORTO1..37 are currency fields.
    for (int n = 1; n <= 37; ++n) s.insert(QStringLiteral("TARIFFARIOTEMP.IMPORTO%1").arg(n), 2);
    s.insert(QStringLiteral("INGTABELLE.IMP1"), 2);
    s.insert(QStringLiteral("MERLONITABELLE.IMP1"), 2);
    // The court tariff's fees are rounded to the bounds' decimals.
    for (const char* c : {"GIUDTABELLE.IMPORTO1", "GIUDTABELLE.IMPORTO2", "GIUDVOCI.IMPORTO1", "GIUDVOCI.IMPORTO2"})
      s.insert(QString::fromLatin1(c), 2);
    return s;
  }();
  const auto i = scale.constFind(campo);
  if (i == scale.cend()) return std::nullopt;
  return *i;
}

QString ImportoAScala(const QString& campo, double x, int altrimenti) {
  // Rounded as the amount is stored: 254,595 shows 254,60, not the binary value's 254,59.
  const int decimali = DecimaliCampo(campo).value_or(altrimenti);
  return shared::FormattaNumero(decimali, false, shared::Arrotonda(decimali, x));
}

QString NumeroAScala(const QString& campo, double x) {
  return shared::FormattaNumero(DecimaliCampo(campo).value_or(6), true, x);
}

}  // namespace tariffs
