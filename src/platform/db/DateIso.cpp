/*
 * Reads stored or passed values as dates and times by two routes. The QVariant readers switch on
 * the type the value holds and parse strings as ISO text, while the detail readers take the digits
 * straight from a character buffer of known length. Both answer unreadable text with an invalid
 * object, so callers test isValid(). Date-times built from a text or from a lone date go through
 * dataOraLocale and share one cached system zone.
 */
#include "platform/db/DateIso.h"

#include <QString>
#include <QTimeZone>

namespace db {

QDate comeData(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::QString: {
      const QString s = v.toString().trimmed();
      return QDate::fromString(s.left(10), Qt::ISODate);
    }
    default: return v.toDate();
  }
}

QTime comeOra(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QTime: return v.toTime();
    case QMetaType::QDateTime: return v.toDateTime().time();
    case QMetaType::QString: {
      QString s = v.toString().trimmed();
      if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s = s.mid(11);  // a date-time text
      else if (s.size() > 10 && s.at(10) == QLatin1Char('T')) s = s.mid(11);
      return QTime::fromString(s, Qt::ISODateWithMs);
    }
    default: return v.toTime();
  }
}

QDateTime comeDataOra(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return detail::dataOraLocale(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
      const QString s = v.toString().trimmed();
      const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
      if (!d.isValid()) return {};
      if (s.size() <= 10) return detail::dataOraLocale(d, QTime(0, 0));
      const QTime t = QTime::fromString(s.mid(11), Qt::ISODateWithMs);
      return t.isValid() ? detail::dataOraLocale(d, t) : QDateTime();
    }
    default: return v.toDateTime();
  }
}

namespace detail {

namespace {
inline bool cifre(const char* s, int n, int* out) {
  int v = 0;
  for (int k = 0; k < n; ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    v = v * 10 + (s[k] - '0');
  }
  *out = v;
  return true;
}
}  // namespace

QDateTime dataOraLocale(const QDate& d, const QTime& t) {
  static const QTimeZone zona = QTimeZone::systemTimeZone();
  return zona.isValid() ? QDateTime(d, t, zona) : QDateTime(d, t);
}

QDate dataIso(const char* s, int n) {
  int y, m, d;
  // The length test comes first, so the fixed positions after it stay within the ten characters.
  if (n < 10 || s[4] != '-' || s[7] != '-' || !cifre(s, 4, &y) || !cifre(s + 5, 2, &m) || !cifre(s + 8, 2, &d))
    return {};
  return QDate(y, m, d);
}

QTime oraIso(const char* s, int n) {
  // The dash at position 4 tells a date-time from a bare time with a long fraction; the eleven
  // characters of date and separator are then skipped.
  if (n > 10 && (s[10] == ' ' || s[10] == 'T') && s[4] == '-') {
    s += 11;
    n -= 11;
  }
  int h, mi, se = 0, ms = 0;
  if (n < 5 || s[2] != ':' || !cifre(s, 2, &h) || !cifre(s + 3, 2, &mi)) return {};
  if (n >= 8 && (s[5] != ':' || !cifre(s + 6, 2, &se))) return {};
  if (n > 9 && s[8] == '.') {
    int k = 9, f = 0, cif = 0;
    for (; k < n && cif < 3 && s[k] >= '0' && s[k] <= '9'; ++k, ++cif) f = f * 10 + (s[k] - '0');
    // Pads the fraction to milliseconds: ".5" reads f = 5 with one digit, then becomes 500. Digits
    // after the third are dropped.
    for (; cif < 3; ++cif) f *= 10;
    ms = f;
  }
  return QTime(h, mi, se, ms);
}

}  // namespace detail

}  // namespace db
