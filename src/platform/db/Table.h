#pragma once
// A dataset with a current row over one table of a session (or of its memory
// database): opened by name in the order of one of its indexes, optionally ranged
// on the index fields and filtered, browsed row by row, edited in place.
// It keeps the ordered keys (IDUNICO) and fetches rows on demand in blocks, so
// opening a large table never reads every row. Field names are case-insensitive and
// take either the dictionary's spelling ("COGNOME-RAGSOC") or the SQL name.
// Rows are found again by the table's auto-increment field (the "+" code); a table
// without one (a memory table made by SQL) uses SQLite's rowid or, on PostgreSQL, the
// row address (ctid), which is safe there only because such tables are the session's
// own temporary tables. Values come back as the C++ type of their type code (qint64,
// double, bool, QDate, QTime, QDateTime, QString, QByteArray) on both engines; a NULL
// is a null QVariant of that type. No row locks: concurrent edits are last-writer-wins
// per field (only the fields changed are written).

#include "platform/db/Definizioni.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace db {

class Session;

enum class DataSetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // a string matches when it starts with the value
};

class Table : public QObject {
  Q_OBJECT
 public:
  explicit Table(QObject* parent = nullptr);
  ~Table() override;

  // Where the table lives. With memory=true the table is in the session's MEMORY database.
  void setSession(Session* session);
  Session* session() const;
  void setTableName(const QString& name);
  const QString& tableName() const;
  void setMemory(bool memory);
  bool isMemory() const;
  void setReadOnly(bool readOnly);
  bool isReadOnly() const;
  // How the change of the row being edited is named to the user, should the server
  // connection go while it is written (Session::lostChange); without it, by the
  // table's name.
  void setRowCaption(std::function<QString(const Table&)> caption);
  // Exclusive open: only while the session holds the archive-wide lock exclusively
  // (Session::tryExclusive); otherwise open() fails.
  void setExclusive(bool exclusive);
  bool isExclusive() const;

  // The database name the table was opened by (an archive folder, SystemPath, a
  // server database); routines that close the tables of one database compare it.
  void setDatabaseName(const QString& name);
  const QString& databaseName() const;

  bool open(QString* error = nullptr);
  void close();
  bool isActive() const;
  bool refresh(QString* error = nullptr);  // re-reads keys and rows, keeps the current row when it still exists

  // Order: empty name = primary index (IDUNICO order when the table has none).
  bool setIndexName(const QString& index, QString* error = nullptr);
  const QString& indexName() const;
  QStringList indexFields() const;

  // Range on the leading fields of the current index (inclusive bounds).
  bool setRange(const QVariantList& start, const QVariantList& end);
  bool setRange(const QVariant& value) { return setRange(QVariantList{value}, QVariantList{value}); }
  bool cancelRange();
  // Filter: an SQL condition on the table's fields, with bound values.
  bool setFilter(const QString& where, const QVariantList& params = {});
  bool clearFilter();
  const QString& filter() const;
  const QVariantList& filterParams() const;

  // Navigation.
  // first() sets bof, last() sets eof (the row stays readable in both).
  bool first();
  bool last();
  bool next();   // at the last row sets eof and stays there
  bool prior();  // at the first row sets bof and stays there
  bool eof() const;
  bool bof() const;
  bool isEmpty() const;
  int recordCount() const;
  int recNo() const;  // 0-based position, -1 when empty
  bool moveTo(int position);
  // Locate a row by field values (";"-separated field list); becomes current when found.
  bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
  // Exact key on the leading fields of the current index.
  bool findKey(const QVariantList& values);
  // The nearest row at or after the key on the current index.
  bool findNearest(const QVariantList& values);

  // Fields of the current row (the edit buffer while editing).
  QStringList fieldNames() const;
  bool hasField(const QString& name) const;
  const TableDef& definition() const;
  QVariant value(const QString& field) const;
  bool setValue(const QString& field, const QVariant& value);
  QString text(const QString& field) const;  // the plain text of the value, Italian format
  // By position, for loops over every field (faster than by name).
  int fieldIndex(const QString& field) const;  // -1 when missing
  QVariant value(int field) const;
  QChar fieldType(const QString& field) const;  // the type code, QChar() when missing
  // The plain text of a value of the given type: Italian decimals and dates, no
  // thousands separators, "True"/"False" for booleans.
  static QString plainText(QChar type, const QVariant& v);
  qint64 currentKey() const;                  // IDUNICO of the current row, 0 when none
  // Makes the row of that key (as currentKey() gives it) current; false when it is
  // not among the rows of the current range and filter.
  bool moveToKey(qint64 key);

  // The fields rows read by position (valueAt) carry, as a grid names its columns;
  // empty (the default): every field. Another field asked by position joins them;
  // the current row (value, edit) is always read whole.
  void setFetchFields(const QStringList& fields);

  // Rows by position without moving the current row (a grid painting the rows it
  // shows must never scroll the record a card is editing). The stored row, never
  // the edit buffer; a null value of the field's type when the position is out of
  // range or the row is gone.
  QVariant valueAt(int position, int field) const;
  qint64 keyAt(int position) const;        // the row's key in the order, 0 out of range
  int positionOfKey(qint64 key) const;     // -1 when the key is not in the row set
  QVariantList rangeStart() const;         // the range's start values, empty without a range
  // The position findNearest would go to, without going there; -1 when no row is at
  // or after the key.
  int nearestPosition(const QVariantList& values) const;

  // Editing.
  DataSetState state() const;
  bool edit();
  bool append();  // new row at the end of the order once posted
  bool insert();  // same as append for a keyed table
  bool post(QString* error = nullptr);
  void cancel();
  bool remove(QString* error = nullptr);  // deletes the current row
  qint64 lastInsertedKey() const;         // IDUNICO given to the last row posted by append/insert

  const QString& lastError() const;

 Q_SIGNALS:
  void afterScroll();
  void afterPost();
  void afterOpen();
  void afterClose();
  // Around every change of the row set, so a model over the table can tell its views
  // before and after. A reset is any re-read of the keys (open, close, refresh, index,
  // range, filter, a post that moves the row); a posted append in key order inserts
  // one row at the end; a delete removes one; a posted edit that keeps its place
  // changes one.
  void rowsAboutToBeReset();
  void rowsReset();
  void rowAboutToBeInserted(int position);
  void rowInserted(int position);
  void rowAboutToBeRemoved(int position);
  void rowRemoved(int position);
  void rowChanged(int position);

 private:
  bool vaiAllaChiave(std::optional<qint64> key);  // makes the row of that key current
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace db
