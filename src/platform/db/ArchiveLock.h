#pragma once
// The lock on a whole archive: every open session holds it shared, and a session that
// must work alone takes it exclusively. A local archive keeps it on a lock file beside
// the archive, a server one as an advisory lock of its database; a session gets the
// right one from its Dialect (Dialect::archiveLock).

#include <QString>

#include <memory>

class QSqlError;

namespace db {

class ArchiveLock {
 public:
  virtual ~ArchiveLock() = default;
  // Takes the lock shared, as every open session holds it. `held`: refused because
  // another session holds the archive exclusively. `failure`: the engine's error of a
  // statement that failed (left alone when there is none).
  virtual bool takeShared(QString* error, bool* held, QSqlError* failure) = 0;
  virtual bool tryExclusive(QString* error) = 0;
  // Back from exclusive to shared.
  virtual void releaseExclusive() = 0;
  // Called while the connection still stands, before it closes: a server lock is
  // released at once, not when the server notices the closed connection a moment
  // later. A lock file is released when the object goes, after the connection.
  virtual void release() = 0;
};

namespace detail {
// The two kinds, for the dialects: on the lock file at `path`; on the database of the
// connection named `connection`.
std::unique_ptr<ArchiveLock> fileLock(const QString& path);
std::unique_ptr<ArchiveLock> advisoryLock(const QString& connection);
}  // namespace detail

}  // namespace db
