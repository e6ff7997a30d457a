#pragma once
// A connection to one database: a local archive folder (its tables in one SQLite
// file inside the folder) or a PostgreSQL database. Owns the in-memory database
// "MEMORY" of the session and the share it holds on the archive-wide lock.
// Lives on the GUI thread; never shared between threads.

#include "platform/db/Definizioni.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// Why a server connection failed; the shell turns each into its Italian message.
enum class ServerError { None, NoAnswer, BadPassword, UnknownUser, AlreadyConnected, TooManyConnections, Other };

struct ServerParams {
  QString host = QStringLiteral("127.0.0.1");  // host name, address or socket folder
  int port = 5432;
  QString user;
  QString password;
  QString database;
  QString sslMode = QStringLiteral("prefer");  // TLS whenever the server offers it
};

class Dialect;

class Session {
 public:
  // `name` is the session's name ("Session_DATA"); it becomes part of the
  // Qt connection name, so two sessions of one process never share a connection.
  explicit Session(QString name);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // File name of the SQLite archive inside a local archive folder.
  static QString nomeFileArchivio();  // "archivio.db"

  // Local archive: `folder` must exist; the SQLite file is created when missing.
  bool openLocal(const QString& folder, QString* error = nullptr);
  // A single SQLite file (the system folder's tables, a test file).
  bool openFile(const QString& sqliteFile, QString* error = nullptr);
  bool openServer(const ServerParams& params, QString* error = nullptr, ServerError* why = nullptr);
  void close();

  bool isOpen() const;
  Engine engine() const;
  const QString& name() const;
  QString database() const;  // the archive folder, the SQLite file, or the server database name
  const ServerParams& serverParams() const;
  QSqlDatabase connection() const;
  const Dialect& dialect() const;

  // Archive-wide lock: every open session holds it shared; maintenance asks for it
  // exclusively and is refused while any other session (of any process) is connected.
  // Counted: each successful tryExclusive needs one releaseExclusive, and a Table
  // opened exclusively holds one more until it closes.
  bool tryExclusive(QString* error = nullptr);
  void releaseExclusive();
  bool isExclusive() const;

  // Transactions (nested calls count; only the outermost commits).
  bool begin(QString* error = nullptr);
  bool commit(QString* error = nullptr);
  bool rollback();
  bool inTransaction() const;

  // Catalogue.
  bool tableExists(const QString& table) const;
  QStringList tables() const;
  bool createTable(const TableDef& def, QString* error = nullptr);  // fails when it exists
  bool dropTable(const QString& table, QString* error = nullptr);   // a missing table is no error
  // The definition of an existing table as created through createTable (fields, indexes, full text).
  bool describeTable(const QString& table, TableDef* def, QString* error = nullptr) const;
  // Last auto-increment value given out for `table` (0 when none yet).
  qint64 lastAutoInc(const QString& table) const;

  // Memory database "MEMORY": tables of this session only, gone when it closes. SQL
  // texts write "MEMORY.NAME" (SQLite: an attached in-memory database on the same
  // connection, so archive and memory tables join; PostgreSQL: the session's
  // temporary tables, "pg_temp.NAME" after Dialect::translate).
  QString memoryTableSql(const QString& name) const;  // how SQL texts of this session name it
  bool memoryTableExists(const QString& name) const;
  bool createMemoryTable(const TableDef& def, QString* error = nullptr);
  bool dropMemoryTable(const QString& name);

  // Statements without a result, run directly (DDL, maintenance).
  bool execute(const QString& sql, const QVariantList& params = {}, QString* error = nullptr);

  // Definition of a memory table: as created, or read from the engine's catalogue
  // for one made by SQL.
  bool describeMemoryTable(const QString& name, TableDef* def, QString* error = nullptr) const;
  // After rows were written with explicit auto-increment values: moves the engine's
  // counter past the highest value, so the next automatic one does not collide.
  bool syncAutoInc(const QString& table, QString* error = nullptr);
  // File name of the lock every session holds on a local archive.
  static QString nomeFileBlocco();  // "archivio.lock"

  // Datasets and queries over this session are told when it closes, so none keeps
  // using a dead connection (Table and Query register themselves).
  class Client {
   public:
    virtual ~Client() = default;
    virtual void sessionClosing() = 0;  // about to close: drop every statement
    virtual void sessionGone() = 0;     // being destroyed: forget the pointer
  };
  void attach(Client* c);
  void detach(Client* c);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Rolls back on scope exit unless commit() was called. Named after the operation,
// so a failure says what was undone.
class Transaction {
 public:
  Transaction(Session& session, QString what);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return ok_; }
  bool commit(QString* error = nullptr);
  const QString& what() const { return what_; }

 private:
  Session& session_;
  QString what_;
  bool ok_ = false;
  bool done_ = false;
};

}  // namespace db
