#include "platform/db/Definizioni.h"

#include "platform/db/Interno.h"

#include <QSet>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace db {

namespace {
// Words that neither SQLite nor PostgreSQL accept as a bare column name in every
// position (checked against both engines), plus the names of the engines' hidden
// row columns, which a user column must never shadow.
const QSet<QString>& riservate() {
  static const QSet<QString> parole = [] {
    const char* elenco =
        "ADD ALL ALTER ANALYSE ANALYZE AND ANY ARRAY AS ASC ASYMMETRIC AUTHORIZATION AUTOINCREMENT BETWEEN BINARY "
        "BOTH CASE CAST CHECK COLLATE COLLATION COLUMN COMMIT CONCURRENTLY CONSTRAINT CREATE CROSS CURRENT_CATALOG "
        "CURRENT_DATE CURRENT_ROLE CURRENT_SCHEMA CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER DEFAULT DEFERRABLE "
        "DELETE DESC DISTINCT DO DROP ELSE END ESCAPE EXCEPT EXISTS FALSE FETCH FOR FOREIGN FREEZE FROM FULL GRANT "
        "GROUP HAVING ILIKE IN INDEX INITIALLY INNER INSERT INTERSECT INTO IS ISNULL JOIN LATERAL LEADING LEFT LIKE "
        "LIMIT LOCALTIME LOCALTIMESTAMP NATURAL NOT NOTHING NOTNULL NULL OFFSET ON ONLY OR ORDER OUTER OVERLAPS "
        "PLACING PRIMARY RAISE REFERENCES RETURNING RIGHT SELECT SESSION_USER SET SIMILAR SOME SYMMETRIC TABLE "
        "TABLESAMPLE THEN TO TRAILING TRANSACTION TRUE UNION UNIQUE UPDATE USER USING VALUES VARIADIC VERBOSE WHEN "
        "WHERE WINDOW WITH "
        "ROWID OID _ROWID_ CTID XMIN XMAX CMIN CMAX TABLEOID";
    QSet<QString> s;
    for (const QString& w : QString::fromLatin1(elenco).split(QLatin1Char(' '), Qt::SkipEmptyParts)) s.insert(w);
    return s;
  }();
  return parole;
}
}  // namespace

const FieldDef* TableDef::field(const QString& n) const {
  for (const FieldDef& f : fields)
    if (f.name.compare(n, Qt::CaseInsensitive) == 0) return &f;
  const QString sql = nomeSql(n);
  for (const FieldDef& f : fields)
    if (nomeSql(f.name) == sql) return &f;
  return nullptr;
}

const IndexDef* TableDef::index(const QString& n) const {
  for (const IndexDef& i : indexes)
    if (n.isEmpty() ? i.primary : i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
  return nullptr;
}

bool IndexDef::isDescending(const QString& f) const {
  if (!descending) return false;
  const QString sql = nomeSql(f);
  if (descendingFields.isEmpty()) {
    for (const QString& x : fields)
      if (nomeSql(x) == sql) return true;
    return false;
  }
  for (const QString& d : descendingFields)
    if (nomeSql(d) == sql) return true;
  return false;
}

QString nomeSql(const QString& dictionaryName) {
  // Most names are SQL names already (upper-case ASCII, digits, "_"): one pass tells.
  const bool pronto = !dictionaryName.isEmpty() && !dictionaryName.front().isDigit() &&
                      std::all_of(dictionaryName.cbegin(), dictionaryName.cend(), [](QChar c) {
                        const char16_t u = c.unicode();
                        return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
                      });
  if (pronto) return riservate().contains(dictionaryName) ? dictionaryName + QLatin1Char('_') : dictionaryName;
  QString s = dictionaryName.trimmed().toUpper();
  auto valido = [](QChar c) { return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_'); };
  // Most names are valid already: the text is shared, not copied.
  if (!std::all_of(s.cbegin(), s.cend(), valido))
    for (QChar& c : s)
      if (!valido(c)) c = QLatin1Char('_');
  if (s.isEmpty()) return s;
  if (s.at(0).isDigit()) s.prepend(QLatin1Char('_'));
  if (riservate().contains(s)) s.append(QLatin1Char('_'));
  return s;
}

bool isTextType(QChar t) {
  switch (t.unicode()) {
    case 'M': case 'F': case 'S': case 'I': case '$': case 'N': case '#': case '+':
    case 'L': case 'D': case 'T': case '@': case 'B': case 'G':
      return t == QLatin1Char('M') || t == QLatin1Char('F');
    default:
      return true;
  }
}

QChar codiceDaValore(const QVariant& v) { return detail::codiceDaValore(v); }

double arrotonda(int decimali, double valore) {
  if (!std::isfinite(valore)) return valore;
  if (decimali < 0) decimali = 0;
  double scala = 1.0;
  for (int i = 0; i < decimali; ++i) scala *= 10.0;
  const double y = valore * scala;
  const double fissato = y * 10000.0;
  double n;  // the rounded scaled value
  if (std::fabs(fissato) < 9.0e18) {
    // Fix to four more decimals with the processor's ties-to-even, then round half
    // away from zero on the exact integer.
    // The mode is set (a costly call) only when it is not that already.
    const int modo = std::fegetround();
    if (modo != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const auto q = static_cast<std::int64_t>(std::nearbyint(fissato));
    if (modo != FE_TONEAREST) std::fesetround(modo);
    std::int64_t intero = q / 10000;
    const std::int64_t resto = q % 10000;
    if (resto >= 5000) ++intero;
    else if (resto <= -5000) --intero;
    n = static_cast<double>(intero);
  } else {
    n = std::round(y);  // too large for the fixing step; no noise left to absorb
  }
  return n / scala;
}

}  // namespace db
