#pragma once
// SQLite's own API where QtSql would cost too much: one prepared statement on a
// session's connection, the connection's handle, and the functions every
// connection registers (Unicode case folding).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Session;
}

namespace db::detail {

// The SQLite handle of a session's connection (nullptr on PostgreSQL).
sqlite3* handleSqlite(const Session& s);
// Registers on a new connection what both engines must answer alike: upper() and
// lower() that fold every letter (SQLite's own fold only ASCII), MAIUSCOLO() that
// computes the folded keys of the case-insensitive indexes, and a LIKE that tells
// letter case apart, as PostgreSQL's.
bool preparaConnessione(sqlite3* h, QString* err);
// On a connection to an archive file (after preparaConnessione): the temporary
// triggers that keep the folded keys of its tables, and those keys folded where
// another tool left them empty (see istruzioniPiegatura).
bool preparaChiaviPiegate(sqlite3* h, QString* err);

class StmtSqlite {
 public:
  StmtSqlite(sqlite3* db, const QString& sql);
  ~StmtSqlite();
  StmtSqlite(const StmtSqlite&) = delete;
  StmtSqlite& operator=(const StmtSqlite&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  const QString& error() const { return error_; }
  bool bind(const QVariantList& values);  // values already in stored form
  bool bindAt(int pos, const QVariant& v);  // 1-based
  bool bindInt(int pos, qint64 v);        // 1-based
  // A text already in UTF-8, bound without a copy: `utf8` must stay as it is until
  // the statement is reset or bound again.
  bool bindUtf8(int pos, const QByteArray& utf8);
  // The position of a named parameter (":NAME"), 0 when the text has none of that name.
  int parameterIndex(const QString& name) const;
  void clearBindings();
  // Steps once: true on a row; false at the end or on error (see error()).
  bool step();
  bool done() const { return done_; }
  void reset();
  int columnCount() const;
  QString columnName(int i) const;
  QString columnDecl(int i) const;
  // The table and column a result column comes from (empty for an expression).
  QString columnTable(int i) const;
  QString columnOrigin(int i) const;
  QString columnDatabase(int i) const;  // "main", "MEMORY", … (empty for an expression)
  QVariant value(int i) const;
  // The column read straight into the C++ type of a dictionary type code (the fast
  // path of datasets: no intermediate value, no general date parser).
  QVariant valueAs(int i, QChar type) const;
  qint64 int64(int i) const;
  // After the statement ran: the rows it changed, and the last rowid the connection gave.
  qint64 changes() const;
  qint64 lastInsertRowId() const;
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  QVariant testo(int i) const;  // a column that holds a text
  bool legato(int rc);          // a bind's result; its error kept for error()
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString error_;
  bool done_ = false;
  // The last date-and-time text read and its value: building one in the machine's
  // zone costs more than the rest of a row, and rows often share the same stamp.
  mutable char ultimoIstante_[32] = {};
  mutable int ultimoIstanteN_ = -1;
  mutable QDateTime ultimoIstanteV_;
  // The last short text read of each of the first columns: lists repeat a table's
  // name, a code or a flag row after row, and a repeated text then shares the string
  // read before instead of converting and allocating it again.
  struct UltimoTesto {
    char byte[32];
    int n = -1;
    QString testo;
  };
  static constexpr int kColonneRicordate = 64;
  mutable std::vector<UltimoTesto> ultimiTesti_;
};

}  // namespace db::detail
