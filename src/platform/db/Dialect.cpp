/*
 * Writes the SQL text and converts the values that differ between SQLite and PostgreSQL, behind
 * the one Dialect interface. forEngine and forDriver hand out one of two shared objects, and the
 * shared helpers receive the dialect back as an argument to ask it for column types and index
 * keys. Values go out through toDb when the field's type code is known and through bindValue when
 * it is not, and come back through fromDb. Case-insensitive keys of SQLite archive tables live in
 * extra folded columns: foldedFields decides which, the table creation adds them, two sets of
 * triggers keep them filled and foldedKeysPresent checks for them.
 */
#include "platform/db/Dialect.h"

#include "platform/db/Interno.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>

#include <libpq-fe.h>

namespace db {

namespace {

QString testoData(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString testoOra(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
// The three formats are fixed in width and run from the largest unit to the smallest, so on
// SQLite, where they are compared as texts, text order is also time order.
QString testoDataOra(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// A text as an SQL literal both engines read alike (quotes doubled; control characters
// such as CR and TAB stand in it as they are).
QString letterale(const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Replaces "MEMORY." outside quoted texts and identifiers.
QString sostituisciMemoria(const QString& sql, const QString& con) {
  // Copies the text character by character while remembering the open quote, if there is one. A
  // doubled quote inside a literal closes it and reopens it at once, so what follows still counts
  // as quoted.
  QString out;
  out.reserve(sql.size() + 16);
  const int n = int(sql.size());
  QChar quote;
  for (int i = 0; i < n; ++i) {
    const QChar c = sql.at(i);
    if (!quote.isNull()) {
      out += c;
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
      out += c;
      continue;
    }
    // The character before must not continue a name: "FROM MEMORY.T" is replaced, "XMEMORY.T" and
    // "A.MEMORY.T" are not.
    if ((c == QLatin1Char('M') || c == QLatin1Char('m')) && i + 7 <= n &&
        sql.mid(i, 7).compare(QLatin1String("MEMORY."), Qt::CaseInsensitive) == 0 &&
        (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_') ||
                     sql.at(i - 1) == QLatin1Char('.')))) {
      out += con;
      // Six here and one from the loop skip the seven characters just replaced.
      i += 6;
      continue;
    }
    out += c;
  }
  return out;
}

QString elencoIndice(const Dialect& d, const TableDef& def, const IndexDef& idx, bool memory) {
  // A field missing from the definition counts as text, so a case-insensitive index folds it.
  // foldedFields assumes the same; if the two differed, an index could name a folded column that
  // was never created.
  QStringList parti;
  for (const QString& f : idx.fields) {
    const FieldDef* fd = def.field(f);
    const QChar tipo = fd ? fd->type : QLatin1Char('A');
    QString e = d.indexKey(nomeSql(f), tipo, idx.caseInsensitive, memory);
    if (idx.isDescending(f)) e += QLatin1String(" DESC");
    parti << e;
  }
  return parti.join(QLatin1String(", "));
}

const FieldDef* campoAutoinc(const TableDef& def) {
  for (const FieldDef& f : def.fields)
    if (f.type == QLatin1Char('+')) return &f;
  return nullptr;
}

// Whether an index only restates the auto-increment primary key.
bool soloChiave(const TableDef& def, const IndexDef& idx) {
  // Table creation, foldedFields and engineIndexNames all leave out indexes by this test. They
  // must keep agreeing, or the index names expected would no longer be those created.
  const FieldDef* a = campoAutoinc(def);
  return a && idx.fields.size() == 1 && nomeSql(idx.fields.first()) == nomeSql(a->name) && !idx.caseInsensitive;
}

// CREATE TABLE and CREATE INDEX of a definition. Index names carry the table's name:
// both engines keep index names per schema.
QStringList istruzioniCreazione(const Dialect& d, const TableDef& def, bool memory) {
  // Returns statements to be run in order: the table first, then its indexes, then the folding
  // index and triggers, which refer to columns the first statement makes.
  const bool pg = d.engine() == Engine::PostgreSQL;
  const QString t = nomeSql(def.name);
  // SQLite qualifies the table and its indexes with MEMORY; PostgreSQL makes the
  // table temporary and its indexes follow it into pg_temp.
  QString crea = memory && pg ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ");
  crea.reserve(crea.size() + t.size() + 16 + def.fields.size() * 32);
  if (memory && !pg) crea += QLatin1String("MEMORY.");
  crea += t;
  crea += QLatin1String(" (");
  bool chiave = false;
  for (qsizetype i = 0; i < def.fields.size(); ++i) {
    const FieldDef& f = def.fields.at(i);
    QString tipo = d.columnType(f);
    if (f.type == QLatin1Char('+')) {
      // Only the first auto-increment field carries the PRIMARY KEY clause, since a table accepts
      // just one; a further one becomes an ordinary integer.
      if (chiave) tipo = QStringLiteral("INTEGER");  // one key per table
      chiave = true;
    }
    if (i) crea += QLatin1String(", ");
    crea += nomeSql(f.name);
    crea += QLatin1Char(' ');
    crea += tipo;
  }
  // Folded keys are plain columns (see detail::istruzioniPiegatura).
  const QStringList piegati = d.foldedFields(def, memory);
  // Added after the declared fields, so those keep the positions the definition gives them.
  for (const QString& f : piegati) crea += QStringLiteral(", %1 TEXT").arg(Dialect::foldedColumn(f));
  crea += QLatin1Char(')');
  QStringList out{crea};
  // SQLite wants the schema on the index name and a bare table name after ON; PostgreSQL wants the
  // reverse, as an index lives in its table's schema.
  const QString prefissoIndice = memory && !pg ? QStringLiteral("MEMORY.") : QString();
  const QString suTabella = memory && pg ? QStringLiteral("pg_temp.") + t : t;
  for (const IndexDef& idx : def.indexes) {
    if (idx.fields.isEmpty() || soloChiave(def, idx)) continue;
    // The name joins table and index: index "Primario" of table CLIENTI becomes CLIENTI_PRIMARIO.
    // engineIndexNames builds the same name, so a change here must be made there too. A primary
    // index that is not just the auto-increment key is kept as a unique index.
    out << QStringLiteral("CREATE %1INDEX %2%3_%4 ON %5 (%6)")
               .arg(idx.unique || idx.primary ? QStringLiteral("UNIQUE ") : QString(), prefissoIndice, t,
                    nomeSql(idx.name), suTabella, elencoIndice(d, def, idx, memory));
  }
  // The folding statements use the first field of the list, so they must not be asked for with an
  // empty one.
  if (!piegati.isEmpty()) out << detail::istruzioniPiegatura(t, piegati) << detail::istruzioniPiegaturaConnessione(t, piegati);
  return out;
}

// A value as stored for a field of that type code: dates and times as ISO texts on
// both engines (a QDateTime would reach PostgreSQL converted to UTC), booleans as 0/1
// on SQLite.
QVariant valoreDaScrivere(QChar type, const QVariant& v, bool pg) {
  if (v.isNull()) return {};
  const bool vuoto = v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
  switch (type.unicode()) {
    case 'S': case 'I': case '+': return vuoto ? QVariant() : QVariant(v.toLongLong());
    case '$': case '#': case 'N': return vuoto ? QVariant() : QVariant(v.toDouble());
    case 'L': return pg ? QVariant(v.toBool()) : QVariant(v.toBool() ? 1 : 0);
    case 'D': {
      const QDate d = comeData(v);
      return d.isValid() ? QVariant(testoData(d)) : QVariant();
    }
    case 'T': {
      const QTime t = comeOra(v);
      // A time is kept to the second: 12:30:45.678 is stored as 12:30:45. A date-time keeps its
      // milliseconds. A value that cannot be read as a time becomes NULL.
      return t.isValid() ? QVariant(testoOra(t)) : QVariant();
    }
    case '@': {
      const QDateTime dt = comeDataOra(v);
      return dt.isValid() ? QVariant(testoDataOra(dt)) : QVariant();
    }
    case 'B': case 'G': return v.toByteArray();
    default: return v.toString();
  }
}

// For parameters with no field type at hand: the value's own type decides. Dates and times get the
// same texts valoreDaScrivere stores, so that comparisons match, but a string passes unchanged
// even when it holds a date.
QVariant valoreDaLegare(const QVariant& v, bool pg) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate: return testoData(v.toDate());
    case QMetaType::QTime: return testoOra(v.toTime());
    case QMetaType::QDateTime: return testoDataOra(v.toDateTime());
    case QMetaType::Bool: return pg ? v : QVariant(v.toBool() ? 1 : 0);
    default: return v;
  }
}

// A catalogue row's name and declared type as a dictionary field.
FieldDef campoDaCatalogo(const QVariantList& r) {
  FieldDef f;
  f.name = r.value(0).toString().toUpper();
  f.type = detail::codiceDaDichiarazione(r.value(1).toString(), &f.size);
  // A field needs a definite code, so a column declared without a type is taken as text.
  if (f.type == QLatin1Char('?')) f.type = QLatin1Char('A');
  return f;
}

class DialettoSqlite final : public Dialect {
 public:
  Engine engine() const override { return Engine::SQLite; }

  // Declared types are chosen so that SQLite gives each the right affinity and so
  // that the dictionary code can be read back from the declaration.
  QString columnType(const FieldDef& f) const override {
    // SQLite derives affinity from parts of the declared name: FMTTEXT contains TEXT and GBLOB
    // contains BLOB, so both store like the plain types while codiceDaDichiarazione can still tell
    // F from M and G from B. CURRENCY and DECIMAL fall to numeric affinity in the same way.
    switch (f.type.unicode()) {
      case 'M': return QStringLiteral("TEXT");
      case 'F': return QStringLiteral("FMTTEXT");
      case 'S': return QStringLiteral("SMALLINT");
      case 'I': return QStringLiteral("INTEGER");
      case '+': return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
      case '$': return QStringLiteral("CURRENCY");
      case '#': return QStringLiteral("DECIMAL(18,4)");
      case 'N': return QStringLiteral("DOUBLE");
      case 'L': return QStringLiteral("BOOLEAN");
      case 'D': return QStringLiteral("DATE");
      case 'T': return QStringLiteral("TIME");
      case '@': return QStringLiteral("TIMESTAMP");
      case 'B': return QStringLiteral("BLOB");
      case 'G': return QStringLiteral("GBLOB");
      // A definition with no length gives VARCHAR(1), never VARCHAR(0), which PostgreSQL refuses;
      // both dialects apply the same minimum.
      default: return QStringLiteral("VARCHAR(%1)").arg(qMax(f.size, 1));
    }
  }

  QStringList createStatements(const TableDef& def, bool memory) const override {
    return istruzioniCreazione(*this, def, memory);
  }

  // Nothing to replace: MEMORY is a real schema name on this engine, as memoryTable and
  // memoryTableExistsSql also use it.
  QString translate(const QString& sql) const override { return sql; }
  QString boolLiteral(bool v) const override { return v ? QStringLiteral("1") : QStringLiteral("0"); }
  // upper() is the connection's own Unicode fold (see detail::preparaConnessione).
  QString likeInsensitive(const QString& e, const QString& p) const override {
    return QStringLiteral("upper(%1) LIKE upper(%2)").arg(e, p) + likeEscapeClause();
  }
  bool streamsResults() const override { return true; }
  QString year(const QString& e) const override { return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(e); }
  QString month(const QString& e) const override { return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(e); }
  QString day(const QString& e) const override { return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(e); }
  // The ordering argument is not used here: the values are joined in the order the engine visits
  // the rows.
  QString listAggregate(const QString& e, const QString& separatore, const QString&) const override {
    return QStringLiteral("group_concat(%1, %2)").arg(e, letterale(separatore));
  }

  QVariant toDb(QChar type, const QVariant& v) const override { return valoreDaScrivere(type, v, false); }
  QVariant fromDb(QChar type, const QVariant& v) const override { return detail::converti(type, v, false); }

  QVariant bindValue(const QVariant& v) const override { return valoreDaLegare(v, false); }
  QString memoryTable(const QString& name) const override { return QStringLiteral("MEMORY.") + nomeSql(name); }
  QString keyExpression(const QString& f, QChar type, bool ci) const override {
    // MAIUSCOLO() folds all of Unicode (NOCASE folds ASCII only); every connection
    // registers it, and the folded key columns hold what it gives.
    return ci && isTextType(type) ? QStringLiteral("MAIUSCOLO(%1)").arg(f) : f;
  }
  QString indexKey(const QString& f, QChar type, bool ci, bool memory) const override {
    // An archive index on a text field COGNOME uses the plain column MAIUSCOLO_COGNOME, while a
    // memory table indexes the expression MAIUSCOLO(COGNOME) and needs neither the extra column
    // nor its triggers.
    return ci && isTextType(type) && !memory ? foldedColumn(f) : keyExpression(f, type, ci);
  }
  // The plain key columns of a table that also has the trigger that keeps them (an
  // older archive computed them as columns on the program's function).
  QString foldedColumnsSql() const override {
    return QStringLiteral(
        "SELECT upper(c.name) FROM sqlite_master m, pragma_table_xinfo(m.name) c WHERE m.type = 'table' AND "
        "m.name = ? COLLATE NOCASE AND c.hidden = 0 AND c.name LIKE 'MAIUSCOLO\\_%' ESCAPE '\\' AND EXISTS "
        "(SELECT 1 FROM sqlite_master g WHERE g.type = 'trigger' AND g.name = m.name || '_PIEGA' COLLATE NOCASE)");
  }
  QString indexNamesSql() const override {
    return QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = 'index' AND upper(tbl_name) = upper(?)");
  }
  QString tableExistsSql() const override {
    // Table names are ASCII: NOCASE folds them with no function call per catalogue row.
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table','view')");
  }
  QString memoryTableExistsSql() const override {
    // The parameter is compared as it comes with an upper-cased name, so it must already be in
    // upper case, as nomeSql gives it.
    return QStringLiteral("SELECT 1 FROM MEMORY.sqlite_master WHERE type = 'table' AND upper(name) = ?");
  }
  QString tablesSql() const override {
    // Leaves out SQLite's own tables, such as sqlite_sequence. The underscore is escaped because
    // LIKE would otherwise take it for any one character.
    return QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\' ORDER BY 1");
  }
  // The folded key columns are the engine's business, not fields of the table.
  QString columnsSql(bool) const override {
    return QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, ?) WHERE name NOT LIKE 'MAIUSCOLO\\_%' ESCAPE '\\'");
  }
  QVariantList columnsParams(const QString& t, bool memory) const override {
    return {t, memory ? QStringLiteral("MEMORY") : QStringLiteral("main")};
  }
  FieldDef columnFromCatalog(const QVariantList& r) const override {
    FieldDef f = campoDaCatalogo(r);
    if (r.value(2).toInt() == 1 && r.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
      f.type = QLatin1Char('+');
    return f;
  }
  // SQLite adds a table's row to sqlite_sequence at its first insert, so an empty result means
  // that no number has been given yet. The parameter must be in upper case.
  QString lastAutoIncSql() const override { return QStringLiteral("SELECT seq FROM sqlite_sequence WHERE upper(name) = ?"); }
  // Takes the write lock at once. A plain BEGIN would take it at the first write, where a
  // competing writer could make the transaction fail halfway.
  QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
  QString rowAddress() const override { return QStringLiteral("rowid"); }
  QString rowAddressEquals() const override { return QStringLiteral("rowid = ?"); }
  QVariant rowAddressValue(qint64 a) const override { return a; }
  // The one parameter is a JSON array text such as [3,17], so the statement stays the same for any
  // number of rows.
  QString rowAddressInArray() const override { return QStringLiteral("rowid IN (SELECT value FROM json_each(?))"); }
  bool rowAddressIsStable() const override { return true; }
  bool autoIncFollowsValues() const override { return true; }  // AUTOINCREMENT does
  bool failedStatementAbortsTransaction() const override { return false; }
  std::unique_ptr<ArchiveLock> archiveLock(const QString& lockFile, const QString&) const override {
    return detail::fileLock(lockFile);
  }
  bool connectionBroken(const QSqlDatabase&) const override { return false; }
  bool errorMeansConnectionLost(const QSqlError&) const override { return false; }
  bool copiesByCreateAs() const override { return false; }
};

// Names are written unquoted, so PostgreSQL stores them in lower case. The catalogue queries
// therefore compare with lower(?), and names are brought back to upper case, either in the query
// or in campoDaCatalogo.
class DialettoPg final : public Dialect {
 public:
  Engine engine() const override { return Engine::PostgreSQL; }

  QString columnType(const FieldDef& f) const override {
    switch (f.type.unicode()) {
      case 'M': case 'F': return QStringLiteral("TEXT");
      case 'S': return QStringLiteral("SMALLINT");
      case 'I': return QStringLiteral("INTEGER");
      // BY DEFAULT lets an insert supply its own key value, which GENERATED ALWAYS would refuse.
      // The sequence does not move on such an insert, hence the answer of autoIncFollowsValues.
      case '+': return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
      // Some codes share one type here: $ and #, M and F, B and G. Read back from the catalogue
      // they come out as #, M and B, so the finer distinction has to come from the dictionary.
      case '$': case '#': return QStringLiteral("NUMERIC(18,4)");
      case 'N': return QStringLiteral("DOUBLE PRECISION");
      case 'L': return QStringLiteral("BOOLEAN");
      case 'D': return QStringLiteral("DATE");
      case 'T': return QStringLiteral("TIME");
      case '@': return QStringLiteral("TIMESTAMP");
      case 'B': case 'G': return QStringLiteral("BYTEA");
      default: return QStringLiteral("VARCHAR(%1)").arg(qMax(f.size, 1));
    }
  }

  QStringList createStatements(const TableDef& def, bool memory) const override {
    return istruzioniCreazione(*this, def, memory);
  }

  QString translate(const QString& sql) const override { return sostituisciMemoria(sql, QStringLiteral("pg_temp.")); }
  QString boolLiteral(bool v) const override { return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
  QString likeInsensitive(const QString& e, const QString& p) const override {
    return QStringLiteral("upper(%1) LIKE upper(%2)").arg(e, p) + likeEscapeClause();
  }
  bool streamsResults() const override { return false; }
  QString year(const QString& e) const override { return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(e); }
  QString month(const QString& e) const override { return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(e); }
  QString day(const QString& e) const override { return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(e); }
  QString listAggregate(const QString& e, const QString& separatore, const QString& ordine) const override {
    // The ordering is pasted in as SQL and must not be empty, or the clause would end in a bare
    // ORDER BY.
    return QStringLiteral("string_agg(%1, %2 ORDER BY %3)").arg(e, letterale(separatore), ordine);
  }

  QVariant toDb(QChar type, const QVariant& v) const override { return valoreDaScrivere(type, v, true); }
  QVariant fromDb(QChar type, const QVariant& v) const override { return detail::converti(type, v, true); }

  QVariant bindValue(const QVariant& v) const override { return valoreDaLegare(v, true); }
  QString memoryTable(const QString& name) const override { return QStringLiteral("pg_temp.") + nomeSql(name); }
  QString keyExpression(const QString& f, QChar type, bool ci) const override {
    return ci && isTextType(type) ? QStringLiteral("lower(%1)").arg(f) : f;
  }
  QString indexNamesSql() const override {
    return QStringLiteral("SELECT upper(indexname) FROM pg_indexes WHERE schemaname = current_schema() AND "
                          "upper(tablename) = upper(?)");
  }
  QString tableExistsSql() const override {
    // There are two placeholders, one for tables and one for views, so the name has to be bound
    // twice; the SQLite query takes it once.
    return QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = lower(?) "
                          "UNION ALL SELECT 1 FROM pg_views WHERE schemaname = current_schema() AND "
                          "viewname = lower(?)");
  }
  QString memoryTableExistsSql() const override {
    // In a session that has made no temporary table the inner query finds no schema, the
    // comparison is with NULL and no row comes back.
    return QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = (SELECT nspname FROM pg_namespace "
                          "WHERE oid = pg_my_temp_schema()) AND tablename = lower(?)");
  }
  QString tablesSql() const override {
    return QStringLiteral("SELECT upper(tablename) FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1");
  }
  // The columns as information_schema.columns lists them (the same names, types,
  // lengths and identity, only those the user may use), read from the catalogue
  // itself: the view costs a few milliseconds a table to plan and run, and the
  // program describes every table it opens.
  QString columnsSql(bool memory) const override {
    const QString schema = memory ? QStringLiteral("pg_my_temp_schema()") : QStringLiteral("current_schema()::regnamespace");
    // columnFromCatalog reads the four columns by position: name, type, length, identity.
    // PostgreSQL stores the length of a varchar with four added, so VARCHAR(30) has atttypmod 34
    // and comes back as 30. attnum > 0 leaves out system columns such as ctid, and the final
    // ordering gives the columns in the order of the table.
    return QStringLiteral(
               "SELECT a.attname::text, "
               "CASE WHEN t.typelem <> 0 AND t.typlen = -1 THEN 'ARRAY' "
               "WHEN tn.nspname = 'pg_catalog' THEN format_type(a.atttypid, NULL) ELSE 'USER-DEFINED' END, "
               "CASE WHEN a.atttypid IN ('bpchar'::regtype, 'varchar'::regtype) AND a.atttypmod <> -1 "
               "THEN a.atttypmod - 4 END, "
               "CASE WHEN a.attidentity IN ('a', 'd') THEN 'YES' ELSE 'NO' END "
               "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
               "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid JOIN pg_catalog.pg_namespace tn ON tn.oid = t.typnamespace "
               "WHERE c.relnamespace = %1 AND c.relname = lower(?) AND c.relkind IN ('r', 'v', 'f', 'p') "
               "AND a.attnum > 0 AND NOT a.attisdropped AND (pg_has_role(c.relowner, 'USAGE') OR "
               "has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES')) ORDER BY a.attnum")
        .arg(schema);
  }
  QVariantList columnsParams(const QString& t, bool) const override { return {t}; }
  FieldDef columnFromCatalog(const QVariantList& r) const override {
    FieldDef f = campoDaCatalogo(r);
    // The type text comes without its length, so the size is taken from the third column, and only
    // for text; a varchar without a limit has NULL there and gives 0.
    f.size = f.type == QLatin1Char('A') ? r.value(2).toInt() : 0;
    if (r.value(3).toString() == QLatin1String("YES")) f.type = QLatin1Char('+');
    return f;
  }
  QString lastAutoIncSql() const override {
    // pg_get_serial_sequence returns a quoted, schema-qualified text, so the other side of the
    // join is quoted in the same way. last_value is NULL until the sequence is first used, which
    // COALESCE turns into 0; a table without an identity column gives no row.
    return QStringLiteral(
        "SELECT COALESCE(s.last_value, 0) FROM information_schema.columns c JOIN pg_sequences s "
        "ON quote_ident(s.schemaname) || '.' || quote_ident(s.sequencename) = "
        "pg_get_serial_sequence(quote_ident(c.table_schema) || '.' || quote_ident(c.table_name), c.column_name) "
        "WHERE c.table_schema = current_schema() AND c.table_name = lower(?) AND c.is_identity = 'YES'");
  }
  QString beginSql() const override { return QStringLiteral("BEGIN"); }
  QString rowAddress() const override {
    // Packs the row's ctid, a block and an item number, into one integer: (3,5) becomes 3 * 65536
    // + 5 = 196613. The item number fits in 16 bits, so no two addresses collide. rowAddressValue
    // undoes this by division and remainder and must use the same factor.
    return QStringLiteral("((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint)");
  }
  QString rowAddressEquals() const override { return QStringLiteral("ctid = CAST(? AS tid)"); }
  QVariant rowAddressValue(qint64 a) const override { return QStringLiteral("(%1,%2)").arg(a / 65536).arg(a % 65536); }
  // The parameter is the text of a PostgreSQL array, with each address in double quotes because it
  // contains a comma: {"(0,1)","(0,2)"}.
  QString rowAddressInArray() const override { return QStringLiteral("ctid = ANY(CAST(? AS tid[]))"); }
  // An UPDATE writes a new version of the row at another ctid, so an address read before it may no
  // longer find the row.
  bool rowAddressIsStable() const override { return false; }
  bool autoIncFollowsValues() const override { return false; }
  // After an error PostgreSQL refuses further statements until a rollback, to the start or to a
  // savepoint; SQLite normally lets the transaction go on.
  bool failedStatementAbortsTransaction() const override { return true; }
  std::unique_ptr<ArchiveLock> archiveLock(const QString&, const QString& connection) const override {
    return detail::advisoryLock(connection);
  }
  bool connectionBroken(const QSqlDatabase& db) const override {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is a QVariant that holds the pointer itself, so data() is the address of a
    // PGconn* and is read through once. The type name is checked before the cast because a missing
    // driver or another one gives a different content. PQstatus reports what libpq last noticed
    // and sends nothing to the server.
    if (qstrcmp(h.typeName(), "PGconn*") != 0) return false;
    PGconn* c = *static_cast<PGconn* const*>(h.data());
    return !(c && PQstatus(c) == CONNECTION_OK);
  }
  bool errorMeansConnectionLost(const QSqlError& e) const override {
    // SQLSTATE class 08 covers connection exceptions, and the three 57P codes report a server that
    // is shutting down, has crashed or is not accepting connections yet.
    const QString stato = e.nativeErrorCode();
    if (stato.startsWith(QLatin1String("08")) || stato == QLatin1String("57P01") || stato == QLatin1String("57P02") ||
        stato == QLatin1String("57P03") || e.type() == QSqlError::ConnectionError)
      return true;
    // A server gone between two statements may answer with libpq's own text and no
    // state, before libpq marks the connection bad.
    if (!stato.isEmpty()) return false;
    // Reached only with no state at all; with one, the server did answer and the error belongs to
    // the statement. Both texts are searched, with case taken into account.
    const QString m = e.databaseText() + QLatin1Char(' ') + e.driverText();
    for (const char* segno : {"server closed the connection", "no connection to the server", "terminating connection",
                              "could not receive data from server", "could not send data to server", "SSL connection has been closed"})
      if (m.contains(QLatin1String(segno))) return true;
    return false;
  }
  bool copiesByCreateAs() const override { return true; }
};

}  // namespace

namespace detail {

QString condizioneDaPiegare(const QStringList& campi, const QString& riga) {
  // A row waits for folding when a field has a value and its key column is still NULL; a NULL
  // field needs no key. With the prefix NEW. the test for COGNOME reads (NEW.MAIUSCOLO_COGNOME IS
  // NULL AND NEW.COGNOME IS NOT NULL).
  QStringList parti;
  for (const QString& f : campi)
    parti << QStringLiteral("(%1%2 IS NULL AND %1%3 IS NOT NULL)").arg(riga, Dialect::foldedColumn(f), f);
  return parti.join(QStringLiteral(" OR "));
}

QStringList istruzioniPiegatura(const QString& t, const QStringList& campi) {
  // These two objects stay in the archive and do not call MAIUSCOLO(), so a connection that has
  // not registered the function can still update the table. When a field changes, the trigger only
  // empties the key columns, and the partial index holds just the rows still to be folded. IS NOT
  // is used because <> would give NULL, not true, when one side is NULL.
  QStringList cambiati, vuoti;
  for (const QString& f : campi) {
    cambiati << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(f);
    vuoti << Dialect::foldedColumn(f) + QStringLiteral(" = NULL");
  }
  return {QStringLiteral("CREATE INDEX %1_DAPIEGARE ON %1 (%2) WHERE %3")
              .arg(t, Dialect::foldedColumn(campi.first()), condizioneDaPiegare(campi, QString())),
          QStringLiteral("CREATE TRIGGER %1_PIEGA AFTER UPDATE OF %2 ON %1 WHEN %3 BEGIN UPDATE %1 SET %4 WHERE rowid = "
                         "NEW.rowid; END")
              .arg(t, campi.join(QStringLiteral(", ")), cambiati.join(QStringLiteral(" OR ")), vuoti.join(QStringLiteral(", ")))};
}

QStringList istruzioniPiegaturaConnessione(const QString& t, const QStringList& campi) {
  // Temporary triggers belong to one connection and vanish with it, so these must be run again on
  // each new one; the DROPs make repeating them harmless. An update of COGNOME fires _PIEGA, which
  // empties the keys; that update fires _PIEGA_AU, which fills them. Once they are filled the WHEN
  // condition is false, and the chain ends.
  QStringList chiavi, calcolo;
  for (const QString& f : campi) {
    chiavi << Dialect::foldedColumn(f);
    calcolo << QStringLiteral("%1 = MAIUSCOLO(NEW.%2)").arg(Dialect::foldedColumn(f), f);
  }
  const QString quando = condizioneDaPiegare(campi, QStringLiteral("NEW."));
  const QString corpo = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                            .arg(quando, t, calcolo.join(QStringLiteral(", ")));
  return {QStringLiteral("DROP TRIGGER IF EXISTS temp.%1_PIEGA_AI").arg(t),
          QStringLiteral("CREATE TEMP TRIGGER %1_PIEGA_AI AFTER INSERT ON main.%1").arg(t) + corpo,
          QStringLiteral("DROP TRIGGER IF EXISTS temp.%1_PIEGA_AU").arg(t),
          QStringLiteral("CREATE TEMP TRIGGER %1_PIEGA_AU AFTER UPDATE OF %2 ON main.%1").arg(t, chiavi.join(QStringLiteral(", "))) +
              corpo};
}

}  // namespace detail

// The same prefix is written out in columnsSql and foldedColumnsSql of the SQLite dialect;
// changing it here alone would make the key columns appear as fields.
QString Dialect::foldedColumn(const QString& sqlField) { return QStringLiteral("MAIUSCOLO_") + sqlField; }

QStringList Dialect::foldedFields(const TableDef& def, bool memory) const {
  QStringList r;
  for (const IndexDef& idx : def.indexes) {
    if (!idx.caseInsensitive || idx.fields.isEmpty() || soloChiave(def, idx)) continue;
    for (const QString& f : idx.fields) {
      const FieldDef* fd = def.field(f);
      const QString n = nomeSql(f);
      // The dialect itself decides: a field counts only when its index key is the plain folded
      // column. Numeric fields and memory tables on SQLite get another key and are left out. A
      // field used by two indexes is listed once, as its column can be created only once.
      if (indexKey(n, fd ? fd->type : QLatin1Char('A'), true, memory) == foldedColumn(n) && !r.contains(n)) r << n;
    }
  }
  return r;
}

bool foldedKeysPresent(const Session& s, const TableDef& def, bool* present, QString* error) {
  *present = true;
  // The return value tells whether the check could be made, and *present holds the answer. A table
  // that needs no folded column, or a dialect with no query for them, counts as present. After a
  // failed query *present is still true, so the return value must be tested first.
  const Dialect& d = s.dialect();
  const QStringList attese = d.foldedFields(def, false);
  if (attese.isEmpty() || d.foldedColumnsSql().isEmpty()) return true;
  QSqlQuery q(s.connection());
  q.prepare(d.foldedColumnsSql());
  q.addBindValue(nomeSql(def.name));
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return false;
  }
  QStringList presenti;
  while (q.next()) presenti << q.value(0).toString();
  // One missing column is enough to make the answer false. The query returns upper-case names,
  // hence toUpper() on the expected ones.
  for (const QString& f : attese) *present = *present && presenti.contains(Dialect::foldedColumn(f).toUpper());
  return true;
}

QStringList Dialect::engineIndexNames(const TableDef& def) {
  QStringList out;
  for (const IndexDef& idx : def.indexes)
    if (!idx.fields.isEmpty() && !soloChiave(def, idx)) out << (nomeSql(def.name) + QLatin1Char('_') + nomeSql(idx.name)).toUpper();
  return out;
}

QString Dialect::like(const QString& expr, const QString& param) const {
  // Both arguments are pasted in as SQL. The escape clause makes the backslashes added by
  // escapeLike work, so a literal search text should pass through that function before its
  // wildcards are added.
  return expr + QStringLiteral(" LIKE ") + param + likeEscapeClause();
}

QString Dialect::escapeLike(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar c : text) {
    // The backslash is escaped as well, being the escape character itself: 50%_A becomes 50\%\_A
    // and matches only that text.
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// The same text on both engines: PostgreSQL keeps a backslash in a standard string.
QString Dialect::likeEscapeClause() { return QStringLiteral(" ESCAPE '\\'"); }

const Dialect& Dialect::forEngine(Engine e) {
  // The objects hold no data of their own and live until the program ends, so callers may keep the
  // reference.
  static const DialettoSqlite sqlite;
  static const DialettoPg pg;
  return e == Engine::SQLite ? static_cast<const Dialect&>(sqlite) : static_cast<const Dialect&>(pg);
}

const Dialect& Dialect::forDriver(QAnyStringView qtDriver) {
  // A driver name other than QPSQL selects SQLite, with no error for an unknown one.
  return forEngine(qtDriver == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite);
}

namespace detail {

// The null keeps the type of its column, so code that looks at the type of a value read gets the
// same answer for empty and filled rows.
QVariant nulloDi(QChar type) {
  switch (type.unicode()) {
    case 'S': case 'I': case '+': return QVariant(QMetaType::fromType<qint64>());
    case '$': case '#': case 'N': return QVariant(QMetaType::fromType<double>());
    case 'L': return QVariant(QMetaType::fromType<bool>());
    case 'D': return QVariant(QMetaType::fromType<QDate>());
    case 'T': return QVariant(QMetaType::fromType<QTime>());
    case '@': return QVariant(QMetaType::fromType<QDateTime>());
    case 'B': case 'G': return QVariant(QMetaType::fromType<QByteArray>());
    default: return QVariant(QMetaType::fromType<QString>());
  }
}

QVariant converti(QChar type, const QVariant& v, bool pg) {
  // Tested before the null check: with no known code there is no typed null to choose, so a null
  // goes back as the engine gave it.
  if (type == QLatin1Char('?')) {
    // An expression of unknown type: the engine's own value, integers widened.
    switch (v.typeId()) {
      case QMetaType::Int: case QMetaType::Short: case QMetaType::UInt: return QVariant(v.toLongLong());
      default: return v;
    }
  }
  if (v.isNull()) return nulloDi(type);
  switch (type.unicode()) {
    case 'S': case 'I': case '+':
      return v.typeId() == QMetaType::LongLong ? v : QVariant(v.toLongLong());
    case '$': case '#': case 'N':
      return v.typeId() == QMetaType::Double ? v : QVariant(v.toDouble());
    case 'L':
      if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // Other texts, "YES" and "2" included, read as false.
        return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("T");
      }
      return v.toBool();
    case 'D': return db::comeData(v);
    case 'T': return db::comeOra(v);
    case '@':
      // A TIMESTAMP has no zone: the driver reads it as local wall-clock time, as
      // SQLite's text does.
      return db::comeDataOra(v);
    case 'B': case 'G': return v.toByteArray();
    default: {
      if (v.typeId() == QMetaType::QString) return v;
      const QString t = v.toString();
      return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
    }
  }
}

QChar codiceDaDichiarazione(const QString& decl, int* size) {
  const QString d = decl.trimmed().toUpper();
  if (size) *size = 0;
  // Reads the first number in brackets: VARCHAR(30) gives 30. Without brackets the size stays at
  // the 0 set above.
  auto dimensione = [&] {
    static const QRegularExpression re(QStringLiteral("\\((\\d+)"));
    const auto m = re.match(d);
    if (size && m.hasMatch()) *size = m.captured(1).toInt();
  };
  if (d.isEmpty()) return QLatin1Char('?');
  if (d.startsWith(QLatin1String("VARCHAR")) || d.startsWith(QLatin1String("CHARACTER VARYING")) ||
      d.startsWith(QLatin1String("CHAR"))) {
    dimensione();
    return QLatin1Char('A');
  }
  if (d == QLatin1String("TEXT") || d == QLatin1String("CLOB")) return QLatin1Char('M');
  if (d == QLatin1String("FMTTEXT")) return QLatin1Char('F');
  if (d == QLatin1String("SMALLINT") || d == QLatin1String("INT2")) return QLatin1Char('S');
  if (d.startsWith(QLatin1String("INTEGER PRIMARY KEY"))) return QLatin1Char('+');
  if (d == QLatin1String("INTEGER") || d == QLatin1String("INT") || d == QLatin1String("INT4") ||
      d == QLatin1String("BIGINT") || d == QLatin1String("INT8"))
    return QLatin1Char('I');
  if (d == QLatin1String("CURRENCY")) return QLatin1Char('$');
  if (d.startsWith(QLatin1String("DECIMAL")) || d.startsWith(QLatin1String("NUMERIC")) || d == QLatin1String("NUM")) {
    // The size of a decimal is its number of decimals: the scale of (precision, scale).
    static const QRegularExpression re(QStringLiteral("\\(\\s*\\d+\\s*,\\s*(\\d+)"));
    // DECIMAL(18,4) gives 4. NUMERIC(18) has no scale to match and leaves 0.
    const auto m = re.match(d);
    if (size && m.hasMatch()) *size = m.captured(1).toInt();
    return QLatin1Char('#');
  }
  if (d == QLatin1String("DOUBLE") || d == QLatin1String("DOUBLE PRECISION") || d == QLatin1String("REAL") ||
      d == QLatin1String("FLOAT8") || d == QLatin1String("FLOAT"))
    return QLatin1Char('N');
  if (d == QLatin1String("BOOLEAN") || d == QLatin1String("BOOL")) return QLatin1Char('L');
  if (d == QLatin1String("DATE")) return QLatin1Char('D');
  // Must come before the TIME test, because TIMESTAMP also begins with TIME and would be read as a
  // plain time.
  if (d.startsWith(QLatin1String("TIMESTAMP"))) return QLatin1Char('@');
  if (d.startsWith(QLatin1String("TIME"))) return QLatin1Char('T');
  if (d == QLatin1String("BLOB") || d == QLatin1String("BYTEA")) return QLatin1Char('B');
  if (d == QLatin1String("GBLOB")) return QLatin1Char('G');
  return QLatin1Char('A');
}

bool cambiaSchema(const QString& sql) {
  // Looking at six characters first spares other statements the copy of their whole text below,
  // which for a long INSERT or SELECT would be wasted.
  const QString t = sql.trimmed().left(6).toUpper();
  if (!t.startsWith(QLatin1String("CREATE")) && !t.startsWith(QLatin1String("ALTER")) && !t.startsWith(QLatin1String("DROP")))
    return false;
  // A memory table is the session's own and never among the archive's definitions.
  const QString u = sql.simplified().toUpper();
  return !u.contains(QLatin1String("MEMORY.")) && !u.contains(QLatin1String("PG_TEMP.")) &&
         !u.startsWith(QLatin1String("CREATE TEMP"));
}

QChar codiceDaValore(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
      // Integers of each width listed give I, the code whose values converti returns as 64-bit.
      return QLatin1Char('I');
    case QMetaType::Double: case QMetaType::Float: return QLatin1Char('N');
    case QMetaType::Bool: return QLatin1Char('L');
    case QMetaType::QDate: return QLatin1Char('D');
    case QMetaType::QTime: return QLatin1Char('T');
    case QMetaType::QDateTime: return QLatin1Char('@');
    case QMetaType::QByteArray: return QLatin1Char('B');
    default: return QLatin1Char('?');
  }
}

}  // namespace detail

}  // namespace db
