#pragma once
// Everything that differs between SQLite and PostgreSQL, in one object: type names
// of the dictionary codes, memory tables, case-insensitive match, date parts,
// full-text search, auto-increment, and the translation of the few SQL forms the
// program writes in one way for both. Areas never ask which engine they run on.

#include "platform/db/ArchiveLock.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"

#include <QString>
#include <QVariant>

#include <memory>

class QSqlDatabase;

namespace db {

class Dialect {
 public:
  virtual ~Dialect() = default;
  virtual Engine engine() const = 0;
  static const Dialect& forEngine(Engine e);
  // The dialect of connections made with a Qt SQL driver ("QSQLITE", "QPSQL").
  static const Dialect& forDriver(QAnyStringView qtDriver);

  // Column type for a dictionary type code and size.
  virtual QString columnType(const FieldDef& f) const = 0;
  // CREATE TABLE and CREATE INDEX statements for a definition (memory: in MEMORY).
  virtual QStringList createStatements(const TableDef& def, bool memory) const = 0;

  // SQL texts are written once: "MEMORY.NAME" names a memory table, "?" or ":name"
  // bind values, TRUE/FALSE are bound or written as booleans by boolLiteral.
  virtual QString translate(const QString& sql) const = 0;
  virtual QString boolLiteral(bool v) const = 0;
  // LIKE of an expression against a bound pattern whose "%", "_" and "\\" typed by the
  // user were escaped with escapeLike: they match themselves. Letter case counts,
  // on both engines.
  QString like(const QString& expr, const QString& param) const;
  // The same ignoring letter case over the whole of Unicode.
  virtual QString likeInsensitive(const QString& expr, const QString& param) const = 0;
  // A text as a LIKE pattern that matches exactly that text ("50%" -> "50\\%").
  static QString escapeLike(const QString& text);
  static QString likeEscapeClause();  // " ESCAPE '\\'"
  // The row of the table of `def` (written `alias` in the statement, or its bare name
  // when empty) holds every one of `words` as the start of a word of its full-text
  // fields (FullText.h); the bound values are appended to `params`.
  QString fullTextMatch(const TableDef& def, const QString& alias, const QStringList& words, QVariantList* params) const;

  // Whether a forward-only result may stay open while other statements run on the
  // connection (SQLite); otherwise results are read whole (PostgreSQL).
  virtual bool streamsResults() const = 0;
  // Year, month, day of a date expression as integers.
  virtual QString year(const QString& expr) const = 0;
  virtual QString month(const QString& expr) const = 0;
  virtual QString day(const QString& expr) const = 0;
  // The engine's list aggregate of a text expression over a group, its entries joined
  // by `separator` (written as a literal) in the order of `orderBy`. SQLite joins the
  // rows in the order they reach it, so the statement selects from a subquery ordered
  // the same way; PostgreSQL orders inside the aggregate.
  virtual QString listAggregate(const QString& expr, const QString& separator, const QString& orderBy) const = 0;

  // Value as stored for a field of the given type code, and back.
  virtual QVariant toDb(QChar type, const QVariant& v) const = 0;
  virtual QVariant fromDb(QChar type, const QVariant& v) const = 0;
  // A value bound without a known column type (a Query parameter): dates, times and
  // booleans in the form this engine stores them.
  virtual QVariant bindValue(const QVariant& v) const = 0;
  // How SQL texts of this engine name a memory table ("MEMORY.X" or "pg_temp.X").
  virtual QString memoryTable(const QString& name) const = 0;
  // Key expression of an index field: the field itself, or case-folded for a
  // case-insensitive index (the same expression the index was built on). Applied to
  // "?" it gives the bound value's side of a comparison with that key.
  virtual QString keyExpression(const QString& sqlField, QChar type, bool caseInsensitive) const = 0;
  // What an index names for a field of a case-insensitive index, and what a query must
  // write for the engine to walk that index. On SQLite the folded key is a stored
  // column the engine computes on every write (foldedColumn), so an archive file holds
  // no index on a function of the program and the stock sqlite3 shell reads and checks
  // it; a memory table, which no outside tool sees, keeps the expression index.
  // PostgreSQL indexes its own lower(), which every client of the server knows.
  virtual QString indexKey(const QString& sqlField, QChar type, bool caseInsensitive, bool memory) const {
    (void)memory;
    return keyExpression(sqlField, type, caseInsensitive);
  }
  // The stored folded key of a field: "MAIUSCOLO_" and the field's SQL name.
  static QString foldedColumn(const QString& sqlField);
  // The fields of `def` whose folded key a table made from it keeps as a column on
  // this engine (SQL names, each once).
  QStringList foldedFields(const TableDef& def, bool memory) const;
  // The engine's list of a table's folded key columns (one bound value, the table's
  // SQL name; one column, the names, upper case); empty where there are none.
  virtual QString foldedColumnsSql() const { return {}; }
  // The engine's own list of a table's indexes (sqlite_master, pg_indexes): one
  // bound value, the table's SQL name; one column, the index names, upper case.
  virtual QString indexNamesSql() const = 0;
  // How a row of a table without an auto-increment field is found again: SQLite's
  // rowid; on PostgreSQL the row address (ctid) as a number, stable only for the
  // session's own temporary tables, which no one else changes. The expression, the
  // condition on one bound value, the value bound for an address, and (PostgreSQL)
  // the condition on a bound array of addresses.
  virtual QString rowAddress() const = 0;
  virtual QString rowAddressEquals() const = 0;
  virtual QVariant rowAddressValue(qint64 address) const = 0;
  virtual QString rowAddressInArray() const = 0;
  virtual bool rowAddressIsStable() const = 0;

  // The catalogue, as SQL texts with the table's SQL name bound to every "?": a table
  // or view of that name; a memory table; the list of tables (upper case, the
  // engine's own left out); the last auto-increment value given out. The columns of
  // a table take the values of columnsParams, and each row of theirs reads as a
  // dictionary field through columnFromCatalog.
  virtual QString tableExistsSql() const = 0;
  virtual QString memoryTableExistsSql() const = 0;
  virtual QString tablesSql() const = 0;
  virtual QString columnsSql(bool memory) const = 0;
  virtual QVariantList columnsParams(const QString& table, bool memory) const = 0;
  // From a row of columnsSql: its type code and size.
  virtual FieldDef columnFromCatalog(const QVariantList& row) const = 0;
  virtual QString lastAutoIncSql() const = 0;
  // The statement that opens the outermost transaction. SQLite takes the write lock
  // at once (IMMEDIATE), so two writers wait on the busy timeout instead of one
  // failing on the upgrade from a read lock.
  virtual QString beginSql() const = 0;
  // Whether a refused statement aborts the transaction around it (PostgreSQL).
  virtual bool failedStatementAbortsTransaction() const = 0;
  // The archive lock of this engine: on the lock file `lockFile` (SQLite), or on the
  // database of the connection named `connection` (PostgreSQL).
  virtual std::unique_ptr<ArchiveLock> archiveLock(const QString& lockFile, const QString& connection) const = 0;
  // Whether an open connection has been found gone: libpq marks a server connection
  // bad at the first statement that finds the server gone; a local file never goes.
  virtual bool connectionBroken(const QSqlDatabase& db) const = 0;
  // Whether a failed statement says the connection is gone: the server ended it
  // (administrator command, shutdown) or the link broke.
  virtual bool errorMeansConnectionLost(const QSqlError& e) const = 0;
  // How a memory copy of a query's rows is made. True: one CREATE TEMP TABLE AS,
  // which keeps the column types, with the values written in as literals, since the
  // engine does not prepare that statement (PostgreSQL). False: the table declared
  // from the source columns' own types, then filled by a bound INSERT ... SELECT
  // (SQLite, whose CREATE TABLE AS would keep only each column's affinity).
  virtual bool copiesByCreateAs() const = 0;
  // Whether the engine's auto-increment counter follows explicit values by itself.
  virtual bool autoIncFollowsValues() const = 0;
  // The names under which the engine keeps the indexes of a table made from `def`
  // (upper case; an index that only restates the automatic key is not made).
  static QStringList engineIndexNames(const TableDef& def);
};

// Whether the table of `def` holds every folded key column its case-insensitive
// indexes need (an archive made before they existed has expression indexes instead,
// and the upgrade rebuilds the table).
bool foldedKeysPresent(const Session& session, const TableDef& def, bool* present, QString* error = nullptr);

}  // namespace db
