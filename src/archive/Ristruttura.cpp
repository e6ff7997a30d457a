/*
 * Compares a table of the archive with its definition in the dictionary and has it made again
 * where the two differ. `dati` is the archive and `sistema` holds the dictionary. Fields and
 * indexes are compared apart, and the answer travels as 1, 0 or -1 from differenza through
 * confronta to the public functions; StrutturaDiversa only reports. RicostruisciTabella does the
 * rebuild for a given definition: rows out to a plain copy, table dropped and created, rows back,
 * all under one transaction.
 */
#include "archive/Ristruttura.h"

#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

namespace archive {

namespace {
// The type code with every unknown code read as the string it gives.
QChar codice(QChar t) {
  // Text codes other than M and F all become A, so a change from one of them to another counts
  // neither as a difference nor as a conversion.
  return db::isTextType(t) && t != QLatin1Char('M') && t != QLatin1Char('F') ? QLatin1Char('A') : t;
}
QChar codice(const db::FieldDef& f) { return codice(f.type); }

// The order of the fields is part of the key, as it is part of an index. A nameless index on ANNO
// and TIPO gives "PRIMARIO|ANNO;TIPO", so an unnamed primary key matches the dictionary's
// "Primario".
QString chiaveIndice(const QString& nome, const QStringList& campi) {
  QStringList c;
  for (const QString& x : campi) c.append(db::nomeSql(x));
  QString n = nome.trimmed().toUpper();
  if (n.isEmpty()) n = QStringLiteral("PRIMARIO");
  return n + QLatin1Char('|') + c.join(QLatin1Char(';'));
}

// A set, unlike the key above: the order in which full-text fields are listed makes no difference.
QSet<QString> chiaviCampi(const QStringList& campi) {
  QSet<QString> s;
  for (const QString& c : campi) s.insert(db::nomeSql(c));
  return s;
}

// The value of an old field as the new field's type; invalid when it does not fit.
QVariant convertiValore(const QVariant& v, QChar da, QChar a) {
  // An empty value stays empty in every type, and one whose type code is unchanged passes through
  // untouched, so the cases below see only real conversions.
  if (v.isNull() || !v.isValid()) return {};
  if (da == a) return v;
  const QString testo = v.toString().trimmed();
  switch (a.unicode()) {
    case 'S': case 'I': case '+': {
      bool ok = false;
      const qint64 n = v.typeId() == QMetaType::QString ? testo.toLongLong(&ok) : v.toLongLong(&ok);
      if (ok) return n;
      // Text that is no plain integer gets a second chance as a decimal with comma or point, and
      // is kept only if whole: "12,0" gives 12, "12,5" gives an empty value.
      const double d = QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      return ok && d == static_cast<double>(static_cast<qint64>(d)) ? QVariant(static_cast<qint64>(d)) : QVariant();
    }
    case '$': case '#': case 'N': {
      bool ok = false;
      // Only the decimal comma is understood: "3,5" gives 3.5, while "1.234,5" becomes "1.234.5",
      // which is no number, and ends up empty.
      const double d = v.typeId() == QMetaType::QString ? QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                                                        : v.toDouble(&ok);
      return ok ? QVariant(d) : QVariant();
    }
    case 'L': {
      if (v.typeId() == QMetaType::Bool) return v;
      // A word outside the two lists gives an empty value rather than false, so "2" is not taken
      // for either answer.
      const QString s = testo.toUpper();
      if (s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("SI") || s == QLatin1String("T")) return true;
      if (s == QLatin1String("0") || s == QLatin1String("FALSE") || s == QLatin1String("NO") || s == QLatin1String("F")) return false;
      return {};
    }
    case 'D': {
      // The first ten characters are enough, so the text "2014-03-05T10:20:30" gives 5 March 2014;
      // the time case takes the last eight of such a text, 10:20:30.
      const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(testo.left(10), Qt::ISODate);
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'T': {
      const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(testo.right(8), Qt::ISODate);
      return t.isValid() ? QVariant(t) : QVariant();
    }
    case '@': {
      QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(testo, Qt::ISODate);
      // A date without a time becomes midnight of that day.
      if (!t.isValid() && v.typeId() == QMetaType::QDate) t = QDateTime(v.toDate(), QTime(0, 0));
      return t.isValid() ? QVariant(t) : QVariant();
    }
    case 'B': case 'G': return v.toByteArray();
    default:
      // Dates are written in ISO form, the form the date cases above can read back.
      if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
      if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate);
      return v.toString();
  }
}

QString elenco(const QStringList& l) { return l.join(QStringLiteral(", ")); }

// A field of both the old and the new definition of a rebuilt table.
struct Comune {
  // The type codes are already reduced by codice(): `da` is the old one, `a` the new one.
  // `dimensione` is the new size.
  QString nome;
  QChar da, a;
  int dimensione;
};

// The rows of the copy `c` into the new table `t`, each value converted to its new
// type. Read first, then write: a server connection cannot run a statement while
// another one still streams its rows.
bool copiaConvertendo(db::Session& s, const QVector<Comune>& comuni, const QStringList& nomi, const QString& t, const QString& c,
                      QString* errore) {
  QVector<QVariantList> righe;
  {
    db::Query leggi(&s);
    leggi.setSql(QStringLiteral("SELECT ") + elenco(nomi) + QStringLiteral(" FROM ") + c);
    if (!leggi.open(errore)) return false;
    for (; !leggi.eof(); leggi.next()) {
      QVariantList r;
      // Column i of the query belongs to entry i of `comuni`, because the caller fills `nomi` and
      // `comuni` side by side; the two lists must stay parallel.
      for (int i = 0; i < comuni.size(); ++i) {
        const Comune& x = comuni.at(i);
        // The stored value is first read by its old type, then converted to the new one.
        QVariant v = convertiValore(s.dialect().fromDb(x.da, leggi.value(i)), x.da, x.a);
        // Cut after the conversion, so a number or date turned into text is shortened too. A size
        // of 0 means no cut.
        if (x.a == QLatin1Char('A') && x.dimensione > 0 && v.isValid()) v = v.toString().left(x.dimensione);
        r.append(v);
      }
      righe.append(r);
    }
  }
  // One question mark for each name: three fields give "VALUES (?, ?, ?)".
  const QString inserisci = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + elenco(nomi) + QStringLiteral(") VALUES (") +
                            QStringList(nomi.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
  for (const QVariantList& r : righe)
    if (!s.execute(inserisci, r, errore)) return false;
  return true;
}

// Whether an index the catalogue lists is missing from the engine (dropped behind
// the program's back, or lost with a damaged file).
bool indiciMancanti(db::Session& dati, const db::TableDef& esistente, bool* mancanti, QString* errore) {
  // False means the check itself failed; a missing index is reported through `mancanti` with a
  // result of true.
  db::Query q(&dati);
  q.setSql(dati.dialect().indexNamesSql());
  q.addBind(db::nomeSql(esistente.name));
  if (!q.open(errore)) return false;
  QSet<QString> presenti;
  for (; !q.eof(); q.next()) presenti.insert(q.value(0).toString());
  *mancanti = false;
  for (const QString& n : db::Dialect::engineIndexNames(esistente))
    if (!presenti.contains(n)) *mancanti = true;
  // Both start as true, so a table without full-text fields, whose check is skipped, does not
  // count as lacking them.
  bool testo = true, piegate = true;
  if (!esistente.fullTextFields.isEmpty() && !db::fullTextPresent(dati, esistente.name, &testo, errore)) return false;
  if (!db::foldedKeysPresent(dati, esistente, &piegate, errore)) return false;
  if (!testo || !piegate) *mancanti = true;
  return true;
}

// 1 differs, 0 failed, -1 matches.
int differenza(db::Session& dati, db::Session& sistema, const QString& tabella, bool indici, QString* errore) {
  db::TableDef esistente;
  QVector<db::TableDef> diz;
  if (!dati.describeTable(tabella, &esistente, errore) || !LeggiDizionario(sistema, tabella, &diz, errore)) return 0;
  // A table the dictionary does not know counts as matching, so it is never rebuilt from here.
  if (diz.isEmpty()) return -1;
  if (!indici) return CampiDiversi(esistente, diz.front()) ? 1 : -1;
  // The definitions are compared first; the engine is asked for its real indexes only when they
  // agree.
  if (IndiciDiversi(esistente, diz.front())) return 1;
  bool mancanti = false;
  if (!indiciMancanti(dati, esistente, &mancanti, errore)) return 0;
  return mancanti ? 1 : -1;
}

int confronta(db::Session& dati, db::Session& sistema, const QString& tabella, bool indici, QString* errore) {
  const int d = differenza(dati, sistema, tabella, indici, errore);
  // Failure (0) and match (-1) both go straight back; only a difference leads to the rebuild.
  if (d <= 0) return d;
  return CreaTabelleArchivio(dati, sistema, QString(), tabella, true, errore) == EsitoCreazione::Eseguita ? 1 : 0;
}
}  // namespace

// Looks one way only: a field missing from the table, or of another type or size, is a difference,
// but a field the dictionary lacks is not. Such a field survives until something else causes a
// rebuild, which carries over only the fields of the new definition.
bool CampiDiversi(const db::TableDef& esistente, const db::TableDef& dizionario) {
  for (const db::FieldDef& f : dizionario.fields) {
    const db::FieldDef* e = esistente.field(f.name);
    if (!e || codice(*e) != codice(f) || e->size != f.size) return true;
  }
  return false;
}

bool IndiciDiversi(const db::TableDef& esistente, const db::TableDef& dizionario) {
  // With equal counts and distinct index names, finding each existing index among the expected
  // ones is enough; the reverse search would add nothing.
  if (esistente.indexes.size() != dizionario.indexes.size()) return true;
  QSet<QString> attesi;
  for (const db::IndexDef& i : dizionario.indexes) attesi.insert(chiaveIndice(i.name, i.fields));
  for (const db::IndexDef& i : esistente.indexes)
    if (!attesi.contains(chiaveIndice(i.name, i.fields))) return true;
  return chiaviCampi(esistente.fullTextFields) != chiaviCampi(dizionario.fullTextFields);
}

bool RicostruisciTabella(db::Session& s, const db::TableDef& nuova, QString* errore) {
  db::TableDef vecchia;
  if (!s.describeTable(nuova.name, &vecchia, errore)) return false;

  // The rows wait in a plain copy (no keys, no indexes, so no name can clash) while
  // the table is made again.
  db::TableDef copia;
  // Dropped before use further down, so a copy of that name already in the archive does not get in
  // the way.
  copia.name = QStringLiteral("RICOSTRUZIONE_") + db::nomeSql(nuova.name);
  for (db::FieldDef f : vecchia.fields) {
    // The copy has to take the old numbers as they are, so a counter field becomes a plain integer
    // there.
    if (f.type == QLatin1Char('+')) f.type = QLatin1Char('I');
    copia.fields.append(f);
  }
  QStringList vecchiCampi;
  for (const db::FieldDef& f : vecchia.fields) vecchiCampi.append(db::nomeSql(f.name));
  const QString t = db::nomeSql(nuova.name), c = db::nomeSql(copia.name);

  // The commit at the end is the only one, and each early return leaves before it, so the drop of
  // the old table never becomes final without its rows being back.
  db::Transaction tr(s, QStringLiteral("ricostruzione della tabella ") + nuova.name);
  if (!tr.ok()) {
    if (errore) *errore = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  // The order protects the rows: the copy is filled before the old table is dropped, and the old
  // table is dropped before the new one takes its name.
  if (!s.dropTable(copia.name, errore) || !s.createTable(copia, errore) ||
      !s.execute(QStringLiteral("INSERT INTO ") + c + QStringLiteral(" (") + elenco(vecchiCampi) +
                     QStringLiteral(") SELECT ") + elenco(vecchiCampi) + QStringLiteral(" FROM ") + t,
                 {}, errore) ||
      !s.dropTable(nuova.name, errore) || !s.createTable(nuova, errore))
    return false;

  // Fields of both definitions: those of unchanged type go over in one statement,
  // the others row by row through a conversion that leaves unfit values empty.
  QVector<Comune> comuni;
  QStringList nomi, dirette;
  bool conversione = false;
  // Only fields present in both definitions are carried over. A new field is left out of the
  // insert, and the values of a removed one end with the copy.
  for (const db::FieldDef& f : nuova.fields) {
    const db::FieldDef* v = vecchia.field(f.name);
    if (!v) continue;
    const Comune x{db::nomeSql(f.name), codice(*v), codice(f), f.size};
    comuni.append(x);
    nomi.append(x.nome);
    // One changed type is enough to send the whole table through the row-by-row path, where all
    // its rows are held in memory.
    if (x.da != x.a) conversione = true;
    // A shorter text field keeps what fits, on SQLite too (whose VARCHAR has no size).
    dirette.append(x.a == QLatin1Char('A') && v->size > f.size && f.size > 0
                       ? QStringLiteral("SUBSTR(%1, 1, %2)").arg(x.nome).arg(f.size)
                       : x.nome);
  }
  if (!comuni.isEmpty() && !conversione) {
    if (!s.execute(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + elenco(nomi) + QStringLiteral(") SELECT ") +
                       elenco(dirette) + QStringLiteral(" FROM ") + c,
                   {}, errore))
      return false;
  } else if (!comuni.isEmpty() && !copiaConvertendo(s, comuni, nomi, t, c, errore)) {
    return false;
  }
  // The rows came back with their own numbers, so the counter must be brought into line with them
  // before a new row asks for one. The copy goes within the same transaction.
  if (!s.syncAutoInc(nuova.name, errore) || !s.dropTable(copia.name, errore)) return false;
  return tr.commit(errore);
}

bool StrutturaDiversa(db::Session& dati, db::Session& sistema, const QString& tabella, bool* diversa, QString* errore) {
  const int campi = differenza(dati, sistema, tabella, false, errore);
  // Once the fields differ the answer is settled, so the indexes are taken as different without
  // being compared.
  const int indici = campi == 1 ? 1 : differenza(dati, sistema, tabella, true, errore);
  // On failure `diversa` is left unwritten, so the caller must look at the result before reading
  // it.
  if (campi == 0 || indici == 0) return false;
  *diversa = campi == 1 || indici == 1;
  return true;
}

// Looks at the fields alone: a table that has only lost an index gives -1 here, and is dealt with
// by VerificaIndiciTabella.
int RistrutturaTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore) {
  return confronta(dati, sistema, tabella, false, errore);
}

int VerificaIndiciTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore) {
  return confronta(dati, sistema, tabella, true, errore);
}

int ControllaIndiciTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore) {
  return VerificaIndiciTabella(dati, sistema, tabella, errore);
}

}  // namespace archive
