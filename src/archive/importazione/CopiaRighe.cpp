/*
 * Moves rows from an external source into the new archive, inside a single transaction.
 * EseguiImportazione runs the caller's phases in order; a phase can load a table with
 * LeggiSorgente and write it through a Scrittore, which passes each value through ConvertiValore
 * to fit the target field. The Scrittore caches table definitions and remembers which tables it
 * inserted into or emptied. EseguiImportazione does not align the counters itself, so a phase has
 * to call allineaContatori after the last insert.
 */
#include "archive/importazione/CopiaRighe.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QLocale>

namespace archive::importazione {

// Fills `s` from scratch, so one Sorgente can be reused for several tables. After a failure while
// reading, it still holds the rows read so far and must not be used as complete.
bool LeggiSorgente(TabellaEsterna& t, const QString& tabella, Sorgente* s, QString* errore) {
  s->nome = tabella;
  s->righe.clear();
  if (!t.apri(tabella, errore)) return false;
  s->campi = NomiCampiMaiuscoli(t);
  QVariantList r;
  while (t.prossimaRiga(&r)) s->righe.append(r);
  // The row loop ends the same way at the last row and on a read error; only this check tells a
  // cut-off table from a whole one.
  if (!t.errore().isEmpty()) {
    *errore = t.errore();
    return false;
  }
  return true;
}

// Does nothing when no row callback is set, so phases can call it without testing.
void Avanzamento::record(const QString& tabella, int n, int totale) const {
  if (riga)
    riga(QLatin1Char('[') + tabella + QStringLiteral("] Importazione record ") + QString::number(n) + QStringLiteral(" di ") +
         QString::number(totale));
}

// Each callback in `av` is optional, but each phase must have its `esegui`, which is called
// without a test.
bool EseguiImportazione(db::Session& dati, const QString& cosa, const Avanzamento& av, const QVector<FaseImportazione>& fasi,
                        QString* errore) {
  db::Transaction tr(dati, cosa);
  if (!tr.ok()) {
    *errore = QStringLiteral("Impossibile avviare la transazione dell'importazione");
    return false;
  }
  if (av.fase) av.fase(QStringLiteral("Preparazione importazione in corso ..."));
  if (av.posizione) av.posizione(1);
  for (const FaseImportazione& f : fasi) {
    if (!f.testo.isEmpty() && av.fase) av.fase(f.testo);
    if (!f.esegui(errore)) return false;  // the transaction rolls back as it goes
    if (f.posizione > 0 && av.posizione) av.posizione(f.posizione);
  }
  // The commit comes before the final position and text, so the import is never announced as
  // finished when the commit fails.
  if (!tr.commit(errore)) return false;
  if (av.posizione) av.posizione(9);
  if (av.fase) av.fase(QStringLiteral("Importazione terminata."));
  return true;
}

namespace {

// Reads text as a value of the given type code. Blank text and text that does not parse both give
// an invalid QVariant; inserisci tells the two apart by looking at the source value again.
QVariant DaTesto(QChar tipo, const QString& t) {
  const QString s = t.trimmed();
  if (s.isEmpty()) return {};
  bool ok = false;
  switch (tipo.unicode()) {
    case 'S': case 'I': case '+': {
      // The integer parse comes first because a double cannot hold every 64-bit number exactly.
      // Only text that is not an integer goes through a double and is rounded: "12.7" gives 13.
      const qint64 n = s.toLongLong(&ok);
      if (ok) return n;
      const double d = s.toDouble(&ok);
      return ok ? QVariant(qint64(qRound64(d))) : QVariant();
    }
    case '$': case '#': case 'N': {
      // The decimal point is tried before the Italian format, and the order decides ambiguous
      // text: "1.234" is 1.234, while "1.234,50" fails the first parse and becomes 1234.5.
      const double d = s.toDouble(&ok);
      if (ok) return d;
      const double i = QLocale(QLocale::Italian).toDouble(s, &ok);
      return ok ? QVariant(i) : QVariant();
    }
    case 'L': {
      const QString u = s.toUpper();
      if (u == QLatin1String("TRUE") || u == QLatin1String("SI") || u == QLatin1String("1") || u == QLatin1String("T")) return true;
      if (u == QLatin1String("FALSE") || u == QLatin1String("NO") || u == QLatin1String("0") || u == QLatin1String("F")) return false;
      return {};
    }
    case 'D': {
      // Only the first ten characters count, so a time after the date is ignored. ISO order is
      // tried first, then day/month/year.
      QDate d = QDate::fromString(s.left(10), Qt::ISODate);
      if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'T': {
      const QTime o = QTime::fromString(s, Qt::ISODate);
      return o.isValid() ? QVariant(o) : QVariant();
    }
    case '@': {
      const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
      return dt.isValid() ? QVariant(dt) : QVariant();
    }
    default: return {};
  }
}

}  // namespace

// Picks the conversion from the target's type code first, then from the type the source value
// arrived with. An invalid result means either no value or one that does not fit; callers that
// care must compare it with the input.
QVariant ConvertiValore(QChar tipo, int lunghezza, const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  const int id = v.typeId();
  switch (tipo.unicode()) {
    case 'S': case 'I': case '+':
      if (id == QMetaType::Bool) return qint64(v.toBool() ? 1 : 0);
      // Rounds to the nearest whole number: 7.6 is stored as 8.
      if (id == QMetaType::Double) return qint64(qRound64(v.toDouble()));
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      if (v.canConvert<qint64>()) return v.toLongLong();
      return {};
    case '$': case '#': case 'N':
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      if (id == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
      if (v.canConvert<double>()) return v.toDouble();
      return {};
    case 'L':
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      // For numbers, zero is false and anything else is true.
      if (id == QMetaType::Bool || v.canConvert<qint64>()) return v.toBool();
      return {};
    case 'D':
      if (id == QMetaType::QDate) return v;
      if (id == QMetaType::QDateTime) return v.toDateTime().date();
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      return {};
    case 'T':
      if (id == QMetaType::QTime) return v;
      if (id == QMetaType::QDateTime) return v.toDateTime().time();
      if (id == QMetaType::QDate) return QTime(0, 0);  // a date alone is its midnight
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      return {};
    case '@':
      if (id == QMetaType::QDateTime) return v;
      // Uses the first moment of the day in local time, which is not always 00:00 where a clock
      // change skips midnight.
      if (id == QMetaType::QDate) return v.toDate().startOfDay();
      if (id == QMetaType::QString) return DaTesto(tipo, v.toString());
      return {};
    case 'B': case 'G': return v.toByteArray();
    // The remaining codes take text. Fifteen significant digits hide binary noise, so the double
    // sum 0.1 + 0.2 is written "0.3" and not with a tail of digits.
    default: {
      QString t;
      if (id == QMetaType::Bool)
        t = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
      else if (id == QMetaType::QDate)
        t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      else if (id == QMetaType::Double)
        t = QString::number(v.toDouble(), 'g', 15);
      else
        t = v.toString();
      // Only type A is cut to the field's length: with length 5, "ROMANO" is stored as "ROMAN". A
      // length of 0 means no limit.
      if (tipo == QLatin1Char('A') && lunghezza > 0 && t.size() > lunghezza) t.truncate(lunghezza);
      return t;
    }
  }
}

// Looks the table up once and caches it under its upper-cased name. The reference points into the
// hash, so use it before asking for another table, whose insertion may move the entries. A table
// that cannot be described is cached too, with no fields, and would not be noticed if created
// later.
const Scrittore::Definizione& Scrittore::definizione(const QString& tabella) {
  const QString nome = tabella.toUpper();
  auto it = definizioni_.find(nome);
  if (it != definizioni_.end()) return *it;
  Definizione d;
  db::TableDef def;
  QString ignorato;
  if (dati_.describeTable(nome, &def, &ignorato)) {
    for (const db::FieldDef& f : def.fields) {
      d.campi << f.name.toUpper();
      d.tipi << f.type;
      d.lunghezze << f.size;
    }
    // The automatic key; a table without one is keyed by its primary index's first field.
    for (const db::FieldDef& f : def.fields)
      if (f.type == QLatin1Char('+')) d.chiave = f.name.toUpper();
    if (const db::IndexDef* p = def.index(QString()); d.chiave.isEmpty() && p && !p->fields.isEmpty())
      d.chiave = p->fields.first().toUpper();
  }
  return *definizioni_.insert(nome, d);
}

const QStringList& Scrittore::campi(const QString& tabella) { return definizione(tabella).campi; }
QString Scrittore::chiave(const QString& tabella) { return definizione(tabella).chiave; }

// Builds one INSERT from the values that match a field. The keys of `valori` must already be upper
// case, because they are compared as they are with the upper-cased field names.
bool Scrittore::inserisci(const QString& tabella, const Valori& valori, QVariant* nuovaChiave, QString* errore, bool tollerante) {
  const Definizione& d = definizione(tabella);
  if (d.campi.isEmpty()) {
    *errore = QStringLiteral("La tabella ") + tabella + QStringLiteral(" non esiste nell'archivio");
    return false;
  }
  QStringList nomi, segni;
  QVariantList parametri;
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
    const int i = d.campi.indexOf(it.key());
    if (i < 0) continue;
    QVariant v = ConvertiValore(d.tipi.at(i), d.lunghezze.at(i), it.value());
    // True when the source held something but the conversion gave nothing. Blank text counts as
    // empty, so "  " for a date is simply left out, while "abc" for an integer fails the row
    // unless `tollerante`.
    if (!v.isValid() && !it.value().isNull() && it.value().isValid()) {
      const bool vuoto = it.value().typeId() == QMetaType::QString && it.value().toString().trimmed().isEmpty();
      if (!tollerante && !vuoto) {
        *errore = QStringLiteral("Il valore \"") + it.value().toString() + QStringLiteral("\" non è valido per il campo ") + tabella +
                  QLatin1Char('.') + it.key();
        return false;
      }
      continue;
    }
    // A null is left out of the statement instead of being bound, so the column takes its default.
    if (!v.isValid()) continue;
    // Names, placeholders and parameters grow together; the hash has no fixed order, so only this
    // keeps each value with its column.
    nomi << db::nomeSql(it.key());
    segni << QStringLiteral("?");
    parametri << v;
  }
  QString sql = QStringLiteral("INSERT INTO ") + db::nomeSql(tabella) + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
  // An empty column list is not valid SQL, so a row without usable values is inserted with
  // defaults alone.
  if (nomi.isEmpty()) sql = QStringLiteral("INSERT INTO ") + db::nomeSql(tabella) + QStringLiteral(" DEFAULT VALUES");
  // Makes the statement hand back the key, whether it was given in `valori` or generated by the
  // database.
  if (!d.chiave.isEmpty()) sql += QStringLiteral(" RETURNING ") + db::nomeSql(d.chiave);
  db::Query q(&dati_);
  q.setSql(sql);
  for (const QVariant& p : std::as_const(parametri)) q.addBind(p);
  QString e;
  if (!q.exec(&e)) {
    *errore = tabella + QStringLiteral(": ") + e;
    return false;
  }
  if (nuovaChiave) *nuovaChiave = q.lastInsertId();
  // Noted only after a successful insert, for allineaContatori.
  scritte_.insert(tabella.toUpper());
  return true;
}

// An empty `dove` updates the whole table. The table is not noted for counter alignment, since the
// key field is never changed here.
bool Scrittore::aggiorna(const QString& tabella, const Valori& valori, const QString& dove, const QVariantList& parametri,
                         QString* errore) {
  const Definizione& d = definizione(tabella);
  QStringList assegna;
  QVariantList p;
  for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
    const int i = d.campi.indexOf(it.key());
    if (i < 0 || it.key() == d.chiave) continue;
    const QVariant v = ConvertiValore(d.tipi.at(i), d.lunghezze.at(i), it.value());
    assegna << db::nomeSql(it.key()) + QStringLiteral(" = ?");
    // A value that is null or does not convert is bound as null and clears the field, whereas
    // inserisci leaves the field out or fails.
    p << (v.isValid() ? v : QVariant());
  }
  // With no field to set there is no statement to run, and that counts as success; a table without
  // a known definition also ends here.
  if (assegna.isEmpty()) return true;
  QString e;
  // The SET values must precede the caller's parameters, because the placeholders of the WHERE
  // clause come last in the statement.
  if (!dati_.execute(QStringLiteral("UPDATE ") + db::nomeSql(tabella) + QStringLiteral(" SET ") + assegna.join(QStringLiteral(", ")) +
                         (dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dove),
                     p + parametri, &e)) {
    *errore = tabella + QStringLiteral(": ") + e;
    return false;
  }
  return true;
}

// Deletes every row but leaves the counter alone; the table is noted so that allineaContatori also
// covers one that gets no new rows.
bool Scrittore::svuota(const QString& tabella, QString* errore) {
  scritte_.insert(tabella.toUpper());
  return dati_.execute(QStringLiteral("DELETE FROM ") + db::nomeSql(tabella), {}, errore);
}

bool Scrittore::allineaContatore(const QString& tabella, QString* errore) {
  QString e;
  if (!dati_.syncAutoInc(tabella.toUpper(), &e)) {
    *errore = tabella + QStringLiteral(": ") + e;
    return false;
  }
  return true;
}

// Rows written with explicit keys can leave a counter behind, and the next automatic key would
// then hit one already taken. Stops at the first failure. The set is not cleared, so a later call
// goes over the same tables again.
bool Scrittore::allineaContatori(QString* errore) {
  for (const QString& t : std::as_const(scritte_))
    if (!allineaContatore(t, errore)) return false;
  return true;
}

}  // namespace archive::importazione
