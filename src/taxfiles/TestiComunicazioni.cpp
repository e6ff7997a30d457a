/*
 * Turns texts, amounts, dates and flags into the strings the two communications expect. Both
 * amount writers start from dueDecimali and differ only in the decimal separator, while texts go
 * through a single character-by-character pass.
 */
#include "taxfiles/TestiComunicazioni.h"

#include "shared/dati/Numeri.h"

namespace taxfiles {

namespace {
// Two decimals with a C-locale point, rounded as the program rounds.
QString dueDecimali(double valore) {
  // Rounding a tiny negative such as -0.001 can give minus zero; the comparison below turns it
  // into plain zero, so "-0.00" is never written.
  const double v = shared::Arrotonda(2, valore);
  return QString::number(v == 0 ? 0.0 : v, 'f', 2);
}
}  // namespace

QString PulisciTestoComunicazione(const QString& testo) {
  static const QString via = QStringLiteral("!£$%=?ç§*@#][_:;<>");
  static const QString minuscole = QStringLiteral("àèéìòù");
  static const QString maiuscole = QStringLiteral("ÀÈÉÌÒÙ");
  QString r;
  r.reserve(testo.size());
  // Typographic dashes and quotes a word processor puts in a name, and the ellipsis.
  static const QString trattini = QStringLiteral("\u2010\u2011\u2012\u2013\u2014");
  static const QString virgolette = QStringLiteral("\u2018\u2019\u201A\u201C\u201D\u201E`\u00AB\u00BB");
  // The order of the tests matters: curly quotes, long dashes, the ellipsis and the euro sign lie
  // above 0xFF and must be replaced before the test that drops such characters. "Caffè «Blu» – 5€"
  // becomes "CAFFÈ 'BLU' - 5E".
  for (const QChar c : testo) {
    if (virgolette.contains(c)) {
      r += QLatin1Char('\'');
    } else if (trattini.contains(c)) {
      r += QLatin1Char('-');
    } else if (c == QChar(0x2026)) {
      r += QStringLiteral("...");
    } else if (c == QChar(0x20AC)) {
      r += QLatin1Char('E');
    } else if (c.unicode() > 0xFF) {
      // The agency's schemas take Latin-1 only: any other character is dropped.
      continue;
    } else if (via.contains(c)) {
      continue;
    } else if (const qsizetype i = minuscole.indexOf(c); i >= 0) {
      // The two strings pair up by position. Accented letters outside them, such as "ü", stay
      // lower case.
      r += maiuscole.at(i);
    } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
      r += QChar(c.unicode() - 'a' + 'A');
    } else {
      r += c;
    }
  }
  return r;
}

// The number has no thousands separators, so the replacement touches the decimal point alone.
QString ImportoXMLLiquidazione(double valore) { return dueDecimali(valore).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString DataXMLLiquidazione(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString BooleanoXMLLiquidazione(bool valore) { return valore ? QStringLiteral("1") : QStringLiteral("0"); }

QString ImportoXMLDatiFatture(double valore) { return dueDecimali(valore); }

QString DataXMLDatiFatture(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace taxfiles
