/*
 * Reads parcel rows cell by cell, writes each as a short phrase and joins the phrases into one
 * sentence, singular or plural by their number.
 */
#include "shared/dati/DatiCatastali.h"

#include <QStringList>

namespace shared {

QString DescriviDatiCatastali(const QString& testo) {
  QStringList parti;
  for (const QString& riga : testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList c = riga.split(QLatin1Char('\t'));
    // value() gives an empty text for a missing column, so a row with one or two cells is
    // accepted.
    const QString foglio = c.value(0).trimmed(), mappale = c.value(1).trimmed(), sub = c.value(2).trimmed();
    if (foglio.isEmpty() && mappale.isEmpty() && sub.isEmpty()) continue;
    QString t;
    if (!foglio.isEmpty()) {
      t = QStringLiteral("foglio ") + foglio;
      // Without a parcel the sub still needs its blank ("foglio 7 sub. 3").
      t += mappale.isEmpty() ? QStringLiteral(" ") : QLatin1Char('/') + mappale + QLatin1Char(' ');
    } else if (!mappale.isEmpty()) {
      t = QLatin1Char(' ') + mappale + QLatin1Char(' ');
    }
    if (!sub.isEmpty()) t += QStringLiteral("sub. ") + sub + QLatin1Char(' ');
    parti << t.trimmed();
  }
  if (parti.isEmpty()) return {};
  // Commas stand between all but the last two phrases, which " e " joins: "A, B e C". A single
  // phrase is taken as it is, with the singular opening.
  QString elenco = parti.size() == 1 ? parti.first()
                                     : QStringList(parti.mid(0, parti.size() - 1)).join(QStringLiteral(", ")) +
                                           QStringLiteral(" e ") + parti.last();
  return QString((parti.size() == 1 ? QStringLiteral("graffato al mappale ") : QStringLiteral("graffato ai mappali ")) + elenco)
      .trimmed();
}

}  // namespace shared
