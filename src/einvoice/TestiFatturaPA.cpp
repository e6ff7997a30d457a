#include "einvoice/TestiFatturaPA.h"

#include <cmath>

namespace einvoice {

namespace {

// Characters of typographic texts that have a plain spelling in Latin-1.
QString mappaTipografici(const QString& testo) {
  QString s;
  s.reserve(testo.size());
  for (const QChar c : testo) {
    switch (c.unicode()) {
      case 0x2013: case 0x2014: case 0x2212: s += QLatin1Char('-'); break;
      case 0x2026: s += QStringLiteral("..."); break;
      case 0x2018: case 0x2019: case 0x201A: case 0x2032: s += QLatin1Char('\''); break;
      case 0x201C: case 0x201D: case 0x201E: case 0x2033: s += QLatin1Char('"'); break;
      case 0x20AC: s += QStringLiteral("Euro"); break;
      case 0x00A0: case 0x2002: case 0x2003: case 0x2009: case '\t': case '\r': case '\n': s += QLatin1Char(' '); break;
      default: s += c;
    }
  }
  return s;
}

QString taglia(QString s, int lunghezza) {
  s = s.trimmed();
  if (lunghezza > 0 && s.size() > lunghezza) s = s.left(lunghezza).trimmed();
  return s;
}

}  // namespace

QString FormattaImportoXML(double importo) {
  // Rounded half away from zero to cents, and never "-0.00".
  const double c = std::round(std::abs(importo) * 100.0 + 1e-7) / 100.0;
  const QString t = QString::number(c, 'f', 2);
  return importo < 0 && c > 0 ? QLatin1Char('-') + t : t;
}

QString FormattaDataXML(const QDate& data) { return data.toString(QStringLiteral("yyyy-MM-dd")); }

QString TestoLatino(const QString& testo, int lunghezza) {
  const QString m = mappaTipografici(testo);
  QString s;
  s.reserve(m.size());
  for (const QChar c : m)
    if (c.unicode() >= 0x20 && c.unicode() <= 0xFF && !(c.unicode() >= 0x7F && c.unicode() < 0xA0)) s += c;
  return taglia(s, lunghezza);
}

QString TestoBase(const QString& testo, int lunghezza) {
  const QString m = mappaTipografici(testo);
  QString s;
  s.reserve(m.size());
  for (const QChar c : m) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      s += c;
      continue;
    }
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    if (d.isEmpty() || d.at(0).unicode() >= 0x7F || !d.at(0).isLetter()) continue;
    s += d.at(0);
    // Grave and acute accents keep their Italian spelling with an apostrophe.
    if (d.size() > 1 && (d.at(1).unicode() == 0x0300 || d.at(1).unicode() == 0x0301)) s += QLatin1Char('\'');
  }
  return taglia(s, lunghezza);
}

QString TelefonoXML(const QString& numero) {
  QString s = TestoBase(numero, 0);
  s.remove(QLatin1Char(' '));
  return s.size() >= 5 && s.size() <= 12 ? s : QString();
}

QString CapXML(const QString& cap) {
  QString s = cap.trimmed();
  s.remove(QLatin1Char(' '));
  if (s.size() != 5) return {};
  for (const QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
  return s;
}

QString SiglaXML(const QString& sigla) {
  QString s = TestoBase(sigla, 0).toUpper();
  s.remove(QLatin1Char(' '));
  return s;
}

QString TitoloXML(const QString& titolo) {
  const QString s = TestoBase(titolo, 10);
  return s.size() >= 2 ? s : QString();
}

QString PulisciTestoFatturaPA(const QString& testo, bool riduciSpazi) {
  QString s = testo;
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(QChar(0x20AC), QStringLiteral("Euro"));
  s.replace(QChar(0x2019), QLatin1Char('\''));
  s.replace(QChar(0x201C), QLatin1Char('"'));
  s.replace(QChar(0x201D), QLatin1Char('"'));
  if (riduciSpazi)
    while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  return s;
}

}  // namespace einvoice
