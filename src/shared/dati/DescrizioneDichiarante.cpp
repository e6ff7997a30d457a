/*
 * Reads one subject by its key and composes the sentence that names it in a declaration. The row
 * is first copied into a map by field name, and the two branches, person and firm, then pick their
 * parts from it through v(), which trims them.
 */
#include "shared/dati/DescrizioneDichiarante.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace shared {

QString DescriviDichiarante(db::Session& dati, qint64 soggetto, QString* sesso) {
  // The order here is also the column order of the SELECT, so index i finds the right value when
  // the row is copied.
  static const char* const nomi[] = {"NATURA", "COGNOME-RAGSOC", "NOME", "SESSO", "LDINAS", "PDINAS", "DDINAS",
                                     "CODFIS", "LEGALI", "LSEDELEG", "PSEDELEG", "ISEDELEG", "NCIVICOSEDELEG"};
  QStringList colonne;
  for (const char* n : nomi) colonne << db::nomeSql(QLatin1String(n));
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(soggetto);
  QHash<QString, QVariant> s;
  // Without a row the map stays empty and v() answers an empty text for every field.
  if (q.open() && !q.eof())
    for (int i = 0; i < int(std::size(nomi)); ++i) s.insert(QLatin1String(nomi[i]), q.value(i));
  const auto v = [&](const char* n) { return s.value(QLatin1String(n)).toString().trimmed(); };
  if (sesso) *sesso = v("SESSO");
  QString r;
  if (v("NATURA") == QLatin1String("PERSONA FISICA")) {
    r = QString(v("COGNOME-RAGSOC") + QLatin1Char(' ') + v("NOME")).trimmed().toUpper() + QLatin1Char(',');
    // A SESSO other than MASCHILE takes the feminine form.
    if (!v("LDINAS").isEmpty())
      r += (v("SESSO") == QLatin1String("MASCHILE") ? QStringLiteral(" nato a ") : QStringLiteral(" nata a ")) + v("LDINAS");
    if (!v("PDINAS").isEmpty()) r += QStringLiteral(" (") + v("PDINAS") + QLatin1Char(')');
    // The comma belongs to the date, so a missing birth date takes it away too.
    if (const QDate n = s.value(QStringLiteral("DDINAS")).toDate(); n.isValid())
      r += QStringLiteral(" il ") + n.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(',');
    if (!v("CODFIS").isEmpty()) r += QStringLiteral(" codice fiscale ") + FormattaCodiceFiscale(v("CODFIS"));
    return r;
  }
  r = v("LEGALI") + QStringLiteral(" in qualità di legale rappresentante della ditta ") + v("COGNOME-RAGSOC").toUpper();
  // The town governs the whole seat: without it province, street and number are left out even when
  // filled in.
  if (!v("LSEDELEG").isEmpty()) {
    r += QStringLiteral(" con sede in ") + v("LSEDELEG");
    if (!v("PSEDELEG").isEmpty()) r += QStringLiteral(" (") + v("PSEDELEG") + QLatin1Char(')');
    if (!v("ISEDELEG").isEmpty()) r += QStringLiteral(", ") + v("ISEDELEG");
    if (!v("NCIVICOSEDELEG").isEmpty()) r += QStringLiteral(" n. ") + v("NCIVICOSEDELEG");
  }
  return r;
}

}  // namespace shared
