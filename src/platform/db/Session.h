#pragma once
// A connection to one database: a local archive folder (its tables in one SQLite
// file inside the folder) or a PostgreSQL database. Owns the in-memory database
// "MEMORY" of the session and the share it holds on the archive-wide lock.
// Lives on the GUI thread; never shared between threads.

#include "platform/db/Definizioni.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

enum class Engine { SQLite, PostgreSQL };

// Why opening a session failed. Callers decide on the kind, never on the wording of
// the text; the text (the engine's own, or ours) goes in a message's details.
enum class OpenFailure {
  None,
  NotFound,          // the archive folder or the database file is not there
  LockHeld,          // the archive is open exclusively elsewhere (maintenance under way)
  ServerDown,        // the server does not answer
  AuthRefused,       // the password (or the authentication method) was refused
  UnknownUser,       // no such role on the server
  RoleLimit,         // the user's role is over its connection limit: already connected
  ServerFull,        // the server is over its own connection limit
  DatabaseMissing,   // the server has no database of that name
  Other
};

struct OpenResult {
  OpenFailure failure = OpenFailure::None;
  QString text;  // empty on success
  // NOLINTNEXTLINE(google-explicit-constructor): read as the success of the call
  operator bool() const { return failure == OpenFailure::None; }
};

struct ServerParams {
  QString host = QStringLiteral("127.0.0.1");  // host name, address or socket folder
  int port = 5432;
  QString user;
  QString password;
  QString database;
  QString sslMode = QStringLiteral("prefer");  // TLS whenever the server offers it
};

class Dialect;
class Session;
namespace detail {
class StmtSqlite;
sqlite3* handleSqlite(const Session& s);
}


// The one check, and the one text, for a call on a session that is not open (or
// whose server connection was lost: then the text says so).
bool sessionOpen(const Session* session, QString* error);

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
  OpenResult openLocal(const QString& folder, QString* error = nullptr);
  // A single SQLite file (the system folder's tables, a test file).
  OpenResult openFile(const QString& sqliteFile, QString* error = nullptr);
  OpenResult openServer(const ServerParams& params, QString* error = nullptr);
  void close();

  // False once the server connection is found lost (a server restart, a network cut).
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

  // Transactions. A nested begin opens a savepoint: its rollback undoes only its own
  // work and the outer transaction goes on; only the outermost commit writes.
  bool begin(QString* error = nullptr);
  bool commit(QString* error = nullptr);
  bool rollback();
  bool inTransaction() const;
  // Counts the connections made by this session: a transaction begun on an earlier
  // one (lost since) can neither commit nor roll back on the new one.
  quint64 generation() const;

  // Catalogue.
  bool tableExists(const QString& table) const;
  QStringList tables() const;
  bool createTable(const TableDef& def, QString* error = nullptr);  // fails when it exists
  // Several tables at once, all or none: their catalogue rows go in together after the
  // last table, so the engine does not parse the catalogue inserts again after each
  // table's DDL. Fails, creating nothing, when one of them exists.
  bool createTables(const QVector<TableDef>& defs, QString* error = nullptr);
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

  // Every user of the session that must hear when it closes or goes (datasets,
  // queries, kept look-up statements) derives from Client: it attaches when given a
  // session and detaches when it goes, so no user keeps a dead connection.
  class Client {
   public:
    explicit Client(Session* session = nullptr);
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    Session* session() const { return session_; }
    // Leaves the old session and joins the new one (nullptr: none).
    void setClientSession(Session* session);

   protected:
    virtual void sessionClosing() = 0;  // about to close: drop every statement
    // Open again on a new connection after reconnect(): what sessionClosing closed may
    // open again.
    virtual void sessionReopened() {}
    // The session is being destroyed; session() is already null here.
    virtual void sessionGone() {}
    // A change under way that a lost connection would lose, as the user knows it; empty: none.
    virtual QString pendingChange() const { return {}; }

   private:
    friend class Session;
    Session* session_ = nullptr;
  };

  // After the server connection was lost: opens it again with the same parameters,
  // taking the archive's shared lock and applying the session's settings before
  // anything else can run on it, makes its memory tables again (empty) and tells its
  // users (a Table opens again on the row it was on). What a transaction of the lost
  // connection wrote is gone: the server undid it.
  OpenResult reconnect(QString* error = nullptr);
  bool connectionLost() const;
  // The text to report for a statement of this session that failed: the engine's own,
  // or (the failure showing the server connection gone) the one text of a lost connection.
  QString failureText(const QSqlError& error) const;
  // Called once when the loss is found, from the event loop after the failing call
  // returned, with the Italian text every later failure of the session repeats.
  void setConnectionLostNotice(std::function<void(const QString&)> notice);
  // The change a write was making when the connection went ("la modifica del
  // soggetto «…»"), as its dataset names it, else a change its users have under way;
  // empty when none. Forgotten when the session opens again.
  void noteLostChange(const QString& what);
  QString lostChange() const;
  // The dictionary size of a table's field as createTable kept it (the decimals of a
  // "#" field, the length of an "A" one); -1 when the field is not known.
  int fieldSize(const QString& table, const QString& field, bool memory = false) const;
  // The session keeps the definitions describeTable read; DDL run by a statement of
  // the caller's (a Query) makes it forget them.
  void forgetDefinitions();

  // Values a routine keeps for the rest of the outermost transaction: what the
  // transaction itself does not change and would otherwise be read again at every
  // step (an account's key by its code, a parameters row, a lock already taken).
  // Forgotten when the outermost transaction ends and at every rollback, a savepoint's
  // included; outside a transaction nothing is kept and nothing is found.
  QVariant transactionValue(const QString& key) const;
  void setTransactionValue(const QString& key, const QVariant& value);

  // SQLite: a prepared statement of the session's for `sql` (translated text) that no
  // one is using (null when there is none: the caller prepares one), given back when
  // its user is done with it, so that another query of the same text costs a bind,
  // not a parse.
  std::unique_ptr<detail::StmtSqlite> takeStatement(const QString& sql) const;
  void giveBackStatement(const QString& sql, std::unique_ptr<detail::StmtSqlite> statement) const;

 private:
  friend sqlite3* detail::handleSqlite(const Session& s);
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
  quint64 generation_ = 0;  // the connection it began on: a lost one ends it
};

}  // namespace db
