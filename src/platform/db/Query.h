#pragma once
// SQL text with bound parameters over one session. The text is written once for
// both engines (see Dialect::translate): "MEMORY.NAME" for memory tables, "?" or
// ":name" for values. A result is read forward row by row. Columns of a table come
// back as the C++ type of their type code on both engines; an expression (COUNT, MAX
// of a date on SQLite) keeps the engine's own type, so read it with toDate(),
// toDouble()… rather than testing the type. PostgreSQL results are read whole, so
// other statements may run on the session while one is open.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {

class Session;

class Query {
 public:
  explicit Query(Session* session = nullptr);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  void setSession(Session* session);
  Session* session() const;
  void setReadOnly(bool readOnly);
  void setSql(const QString& sql);
  const QString& sql() const;
  void bind(const QString& name, const QVariant& value);  // ":name"
  void addBind(const QVariant& value);                    // next "?"
  void clearBinds();

  bool open(QString* error = nullptr);  // SELECT: positions on the first row
  // Back on the first row: the statement runs again (same text, same values) unless
  // the cursor still stands there.
  bool first(QString* error = nullptr);
  bool exec(QString* error = nullptr);  // anything else
  void close();
  bool isActive() const;

  bool eof() const;
  bool next();
  QVariant value(const QString& field) const;  // case-insensitive
  QVariant value(int column) const;
  // The current row's values in column order; sharing it costs nothing.
  const QVector<QVariant>& row() const;
  QStringList fieldNames() const;
  // Dictionary type code of a result column ('?' for an expression the engine gives
  // no type for) and the length of "A" columns.
  QChar fieldType(int column) const;
  int fieldSize(int column) const;
  int rowsAffected() const;
  // After exec(): the first column of "INSERT ... RETURNING key" (both engines), else
  // SQLite's last rowid. Never a "last value" read later, which another user may move.
  QVariant lastInsertId() const;

  // "SELECT ... INTO memory table": makes MEMORY.<table> from the SELECT (dropping
  // an older table of that name first).
  bool selectInto(const QString& memoryTable, QString* error = nullptr);

  // Several statements in one transaction; all or nothing.
  static bool execScript(Session& session, const QStringList& statements, QString* error = nullptr);

  const QString& lastError() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Convenience: first column of the first row, or an invalid QVariant.
QVariant scalar(Session& session, const QString& sql, const QVariantList& params = {}, QString* error = nullptr);

}  // namespace db
