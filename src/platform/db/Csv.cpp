/*
 * Converts table rows to and from CSV text. Reading goes in two steps: parseCsv splits the text
 * into fields and records which were quoted, then csvValue turns each field into a value by its
 * type letter. Writing runs the other way through csvField and csvRecord. The quoted flag must
 * travel with the text, as it alone separates NULL from an empty text.
 */
#include "Csv.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace db {

// The stored value of one CSV field for a field of the given definition.
bool csvValue(const db::FieldDef& f, const QString& testo, bool quotato, QVariant* out, QString* motivo) {
  // Comes before the type switch, so an empty unquoted field is NULL for every type. A quoted ""
  // goes on: it is an empty text for text fields but an invalid number or date.
  if (testo.isEmpty() && !quotato) {
    *out = QVariant();
    return true;
  }
  const QString t = testo.trimmed();
  bool ok = true;
  switch (f.type.unicode()) {
    case 'S': case 'I': case '+': *out = t.toLongLong(&ok); break;
    // Reads with a decimal point whatever the workstation's locale, so "3.5" is valid and "3,5" is
    // refused.
    case '$': case '#': case 'N': *out = t.toDouble(&ok); break;
    case 'L': {
      const QString u = t.toLower();
      ok = u == QLatin1String("0") || u == QLatin1String("1") || u == QLatin1String("true") || u == QLatin1String("false");
      *out = u == QLatin1String("1") || u == QLatin1String("true");
      break;
    }
    case 'D': {
      const QDate d = QDate::fromString(t, Qt::ISODate);
      ok = d.isValid();
      *out = d;
      break;
    }
    case 'T': {
      const QTime o = QTime::fromString(t, Qt::ISODateWithMs);
      ok = o.isValid();
      *out = o;
      break;
    }
    case '@': {
      QString s = t;
      // Position 10 follows the date: "2024-03-05 14:30:00" becomes "2024-03-05T14:30:00" for the
      // ISO parser. A text of exactly 10 characters is a date alone and gets midnight.
      if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s[10] = QLatin1Char('T');
      const QDateTime dt = s.size() == 10 ? QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0))
                                          : QDateTime::fromString(s, Qt::ISODateWithMs);
      ok = dt.isValid();
      *out = dt;
      break;
    }
    case 'B': case 'G': {
      const auto r = QByteArray::fromBase64Encoding(t.toLatin1());
      ok = bool(r);
      *out = r.decoded;
      break;
    }
    // Text is stored from the untrimmed testo, so its outer spaces survive. An overlong text still
    // returns true, so a caller must look at *motivo on success as well to see the warning.
    default:
      // Kept whole (SQLite does not cut it), but said: the dictionary's size is wrong.
      if (f.size > 0 && testo.size() > f.size)
        *motivo = QStringLiteral("avviso: testo di %1 caratteri in %2 (misura %3)").arg(testo.size()).arg(f.name).arg(f.size);
      *out = testo.isEmpty() ? QStringLiteral("") : testo;  // quoted "": an empty text, not NULL
  }
  if (!ok) *motivo = QStringLiteral("valore \"%1\" non valido per %2 (tipo %3)").arg(testo, f.name, QString(f.type));
  return ok;
}

QString csvField(const db::FieldDef& f, const QVariant& v) {
  // Returns nothing, without quotes, which csvValue reads back as NULL; the text branch below
  // always adds quotes, so an empty text becomes "".
  if (v.isNull()) return {};
  switch (f.type.unicode()) {
    case 'S': case 'I': case '+': return QString::number(v.toLongLong());
    // Writes as few digits as still read back to the same number, so 0.1 stays "0.1".
    case '$': case '#': case 'N': return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case 'L': return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case 'D': return v.toDate().toString(Qt::ISODate);
    case 'T': return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case '@': return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 'B': case 'G': return QString::fromLatin1(v.toByteArray().toBase64());
    default: {
      QString t = v.toString();
      t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      return QLatin1Char('"') + t + QLatin1Char('"');
    }
  }
}

QString csvRecord(const QStringList& campi) { return campi.join(QLatin1Char(',')) + QStringLiteral("\r\n"); }

// A single pass over the characters. The line a,"b ""c""", gives the fields a, then b "c" and then
// an empty one, with quoted flags false, true, false. After a failure, *righe still holds the
// records completed before it; the error goes to *errore unchecked, so the pointer must be valid.
bool parseCsv(const QString& testo, QList<QStringList>* righe, QList<QList<bool>>* quoted, QString* errore) {
  righe->clear();
  quoted->clear();
  QStringList riga;
  QList<bool> q;
  QString campo;
  bool quotato = false, dentro = false, inizio = true;
  const int n = int(testo.size());
  // Resets the state for the next field; without it the quoted flag would carry over and turn a
  // following NULL into an empty text.
  auto chiudiCampo = [&] {
    riga << campo;
    q << quotato;
    campo.clear();
    quotato = false;
    inizio = true;
  };
  auto chiudiRiga = [&] {
    chiudiCampo();
    *righe << riga;
    *quoted << q;
    riga.clear();
    q.clear();
  };
  for (int i = 0; i < n; ++i) {
    const QChar c = testo.at(i);
    // Inside quotes, commas and line breaks are plain data, so a field may span lines.
    if (dentro) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < n && testo.at(i + 1) == QLatin1Char('"')) {
          campo += c;
          ++i;
        } else {
          dentro = false;
        }
      } else {
        campo += c;
      }
      continue;
    }
    // A quote opens a quoted field only as its first character; in a"b it is kept as data.
    if (c == QLatin1Char('"') && inizio) {
      dentro = quotato = true;
      inizio = false;
    } else if (c == QLatin1Char(',')) {
      // The CR of a CR LF pair is skipped and the LF ends the record; a CR on its own falls
      // through and is kept as data.
      chiudiCampo();
    } else if (c == QLatin1Char('\r') && i + 1 < n && testo.at(i + 1) == QLatin1Char('\n')) {
      continue;
    } else if (c == QLatin1Char('\n')) {
      chiudiRiga();
    } else {
      // Any character here, even a space, comes after a closing quote and makes the record
      // invalid.
      if (quotato) {
        *errore = QStringLiteral("record %1: testo dopo le virgolette di chiusura").arg(righe->size() + 1);
        return false;
      }
      campo += c;
      inizio = false;
    }
  }
  if (dentro) {
    *errore = QStringLiteral("virgolette non chiuse");
    return false;
  }
  // Adds a last record that has no line break. A text ending in one adds nothing, while "a," still
  // gives two fields and a final "" is kept.
  if (!campo.isEmpty() || quotato || !riga.isEmpty()) chiudiRiga();
  return true;
}

}  // namespace db
