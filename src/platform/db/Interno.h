#pragma once
// Pieces shared by the db classes and nowhere else: value conversion, the SQLite
// statement wrapper used where QtSql would cost too much, catalogue helpers.

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

QDate comeData(const QVariant& v);
QTime comeOra(const QVariant& v);
QDateTime comeDataOra(const QVariant& v);
QVariant nulloDi(QChar type);
// A stored value as the C++ type of its type code ('?' = unknown: left as read).
QVariant converti(QChar type, const QVariant& v, bool pg);
// The type code of a declared column type of either engine (ours or the catalogue's).
QChar codiceDaDichiarazione(const QString& decl, int* size = nullptr);
// The type code of a value the driver returned ('?' when it says nothing).
QChar codiceDaValore(const QVariant& v);

// ISO texts as SQLite keeps them ("yyyy-MM-dd", "HH:mm:ss[.zzz]", both with a blank
// or "T" between); invalid values when the text is not one.
QDate dataIso(const char* s, int n);
// A wall-clock date and time of this machine's zone. Through Qt's own zone data,
// read once: the C library's local time re-reads the zone file on every call.
QDateTime dataOraLocale(const QDate& d, const QTime& t);
QTime oraIso(const char* s, int n);

// The SQLite handle of a session's connection (nullptr on PostgreSQL).
sqlite3* handleSqlite(const Session& s);

// One prepared SQLite statement on a session's connection.
class StmtSqlite {
 public:
  StmtSqlite(sqlite3* db, const QString& sql);
  ~StmtSqlite();
  StmtSqlite(const StmtSqlite&) = delete;
  StmtSqlite& operator=(const StmtSqlite&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  const QString& error() const { return error_; }
  bool bind(const QVariantList& values);  // values already in stored form
  bool bindInt(int pos, qint64 v);        // 1-based
  // Steps once: true on a row; false at the end or on error (see error()).
  bool step();
  bool done() const { return done_; }
  void reset();
  int columnCount() const;
  QString columnName(int i) const;
  QString columnDecl(int i) const;
  QVariant value(int i) const;
  // The column read straight into the C++ type of a dictionary type code (the fast
  // path of datasets: no intermediate value, no general date parser).
  QVariant valueAs(int i, QChar type) const;
  qint64 int64(int i) const;
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  QString error_;
  bool done_ = false;
  // The last date-and-time text read and its value: building one in the machine's
  // zone costs more than the rest of a row, and rows often share the same stamp.
  mutable char ultimoIstante_[32] = {};
  mutable int ultimoIstanteN_ = -1;
  mutable QDateTime ultimoIstanteV_;
};

}  // namespace db::detail
