/*
 * Implements the archive lock twice, over a lock file and over PostgreSQL advisory locks, behind
 * the same calls. A session first takes the lock shared, may then try to go exclusive and step
 * back, and no attempt waits: a conflict is reported at once. The file kind keeps its lock in an
 * open descriptor, the server kind in the database session of a named connection.
 */
#include "platform/db/ArchiveLock.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace db::detail {

namespace {

const QString kErrEsclusivo = QStringLiteral(
    "L'archivio è aperto in modo esclusivo da un altro utente o da un'altra istanza del programma.");
const QString kErrAltriConnessi =
    QStringLiteral("Altri utenti o altre istanze del programma sono connessi all'archivio.");

// Lock file shared by every session on a local archive. Open-file-description locks
// (or flock where they are missing) are per open file, so two sessions of one
// process conflict as two processes do; and a refused upgrade from shared to
// exclusive keeps the shared lock, which flock does not promise.
class BloccoFile final : public ArchiveLock {
 public:
  explicit BloccoFile(QString path) : path_(std::move(path)) {}
  ~BloccoFile() override { chiudi(); }

  // The two failures differ: a file that cannot be opened leaves *tenuto false, a refused lock
  // sets it true. No SQL statement runs here, so the QSqlError goes untouched.
  bool takeShared(QString* err, bool* tenuto, QSqlError*) override {
    *tenuto = false;
#ifdef Q_OS_UNIX
    // Opened for writing too, because the exclusive lock needs a writable descriptor. O_CLOEXEC
    // keeps a started child program from inheriting the descriptor and holding the lock after this
    // session closes.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      if (err) *err = QStringLiteral("Impossibile aprire il file di blocco %1.").arg(path_);
      return false;
    }
    if (!imposta(F_RDLCK)) {
      chiudi();
      if (err) *err = kErrEsclusivo;
      *tenuto = true;
      return false;
    }
#else
    Q_UNUSED(err)
#endif
    return true;
  }
  bool tryExclusive(QString* error) override {
    // No descriptor means takeShared did not succeed or was not called, so there is nothing to
    // upgrade.
    if (fd_ < 0) {
      if (error) *error = QStringLiteral("Il blocco dell'archivio non è disponibile.");
      return false;
    }
    if (!imposta(F_WRLCK)) {
      if (error) *error = kErrAltriConnessi;
      return false;
    }
    return true;
  }
  // Changes the lock on the same descriptor instead of dropping it, so the session stays
  // registered as a user of the archive.
  void releaseExclusive() override { imposta(F_RDLCK); }
  void release() override {}

 private:
  void chiudi() {
#ifdef Q_OS_UNIX
    if (fd_ >= 0) ::close(fd_);
#endif
    fd_ = -1;
  }
  bool imposta(short tipo) {
#ifdef Q_OS_UNIX
    if (fd_ < 0) return false;
#ifdef F_OFD_SETLK
    // Zeroed on purpose: start 0 with length 0 covers the whole file, and open-file-description
    // locks require l_pid to be 0.
    struct flock fl = {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
#else
    return ::flock(fd_, (tipo == F_WRLCK ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#endif
#else
    Q_UNUSED(tipo)
    return true;
#endif
  }
  QString path_;
  int fd_ = -1;
};

// Advisory-lock key of the archive-wide lock on PostgreSQL (per database).
constexpr qint64 kChiaveBlocco = 0x51554F524C454ELL;

// Every call looks the connection up by name without opening it. Advisory locks belong to one
// server session, so a silently reopened connection would no longer hold them.
class BloccoServer final : public ArchiveLock {
 public:
  explicit BloccoServer(QString connection) : conn_(std::move(connection)) {}

  bool takeShared(QString* error, bool* tenuto, QSqlError* failure) override {
    *tenuto = false;
    QSqlQuery q(QSqlDatabase::database(conn_, false));
    // A failed statement fills *failure and leaves *tenuto false; a statement that runs and
    // answers false means another session holds the lock exclusively.
    if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock_shared(%1)").arg(kChiaveBlocco)) || !q.next()) {
      if (error) *error = q.lastError().text();
      if (failure) *failure = q.lastError();
      return false;
    }
    if (q.value(0).toBool()) return true;
    if (error) *error = kErrEsclusivo;
    *tenuto = true;
    return false;
  }
  // PostgreSQL does not count the session's own shared lock as a conflict, so this succeeds when
  // no one else is connected. The session then holds both locks, the exclusive beside the shared.
  bool tryExclusive(QString* error) override {
    QSqlQuery q(QSqlDatabase::database(conn_, false));
    if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kChiaveBlocco)) || !q.next()) {
      if (error) *error = q.lastError().text();
      return false;
    }
    if (!q.value(0).toBool()) {
      if (error) *error = kErrAltriConnessi;
      return false;
    }
    return true;
  }
  void releaseExclusive() override {
    QSqlQuery q(QSqlDatabase::database(conn_, false));
    // Gives up one exclusive hold only; the shared one taken earlier remains. Holds are counted,
    // so each successful tryExclusive needs its own release.
    q.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kChiaveBlocco));
  }
  void release() override {
    QSqlQuery q(QSqlDatabase::database(conn_, false));
    // Drops every session-level advisory lock of this connection, whatever its key, so any other
    // one taken on it goes too.
    q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
  }

 private:
  QString conn_;
};

}  // namespace

std::unique_ptr<ArchiveLock> fileLock(const QString& path) { return std::make_unique<BloccoFile>(path); }
std::unique_ptr<ArchiveLock> advisoryLock(const QString& connection) { return std::make_unique<BloccoServer>(connection); }

}  // namespace db::detail
