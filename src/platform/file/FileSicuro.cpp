/*
 * Replaces a file's content by way of a temporary file beside it: open() creates that one, write()
 * or device() fills it, and commit() flushes it and renames it over the final path. Until commit()
 * reaches the rename the old file stays untouched, and any earlier exit drops the temporary file
 * through cancel(), which the destructor also calls. The two helpers at the end wrap this sequence
 * for a byte array and for a copy. Symbolic links at the final path are refused, and a new
 * database file is created separately, empty and with its permissions set.
 */
#include "platform/file/FileSicuro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/settings/ImpostazioniInstallazione.h"

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace scrittura {

namespace {
void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

QString testoCollegamento(const QString& percorso) {
  return QStringLiteral("Il file %1 è un collegamento simbolico: non viene scritto.").arg(QDir::toNativeSeparators(percorso));
}
}  // namespace

// Looks at the path itself without following it, so a link whose target is missing still counts. A
// path that does not exist gives false.
bool CollegamentoSimbolico(const QString& percorso) {
#ifdef Q_OS_UNIX
  struct stat st {};
  return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 && S_ISLNK(st.st_mode);
#else
  return QFileInfo(percorso).isSymLink();
#endif
}

// Checks each step below base, not base itself: "/a" with "b//c/" tests "/a/b" and then "/a/b/c".
// Steps that do not exist yet pass.
bool PercorsoSenzaCollegamenti(const QString& base, const QString& relativo) {
  QString corrente = base;
  for (const QString& parte : relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    corrente += QLatin1Char('/') + parte;
    if (CollegamentoSimbolico(corrente)) return false;
  }
  return true;
}

struct FileSicuro::Impl {
  QTemporaryFile temporaneo;
  // True from a successful open() until commit() succeeds or cancel() runs; it tells cancel()
  // whether there is a temporary file to drop.
  bool aperto = false;
};

// The path is made absolute here, so a later change of working directory does not move the
// destination.
FileSicuro::FileSicuro(QString percorso, QFileDevice::Permissions permessi)
    : d(std::make_unique<Impl>()), percorso_(QFileInfo(percorso).absoluteFilePath()), permessi_(permessi) {}

FileSicuro::~FileSicuro() { cancel(); }

// For "/dati/a.txt" the temporary file is "/dati/.a.txt." plus six generated characters, so the
// folder itself must be writable.
bool FileSicuro::open(QString* errore) {
  if (CollegamentoSimbolico(percorso_)) {
    imposta(errore, testoCollegamento(percorso_));
    return false;
  }
  const QFileInfo fi(percorso_);
  // The temporary file lives beside the final one (same file system, so the rename
  // is atomic) and is made new with an exclusive create: nothing can be waiting there.
  d->temporaneo.setFileTemplate(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
  d->temporaneo.setAutoRemove(true);
  if (!d->temporaneo.open()) {
    imposta(errore, QStringLiteral("Impossibile scrivere nella cartella %1: %2")
                        .arg(QDir::toNativeSeparators(fi.absolutePath()), d->temporaneo.errorString()));
    return false;
  }
  d->aperto = true;
  return true;
}

QIODevice* FileSicuro::device() { return &d->temporaneo; }

// Gives -1 when not open, so a caller comparing with the size sees a failure even for empty data
// (-1 against 0).
qint64 FileSicuro::write(const QByteArray& dati) { return d->aperto ? d->temporaneo.write(dati) : -1; }

bool FileSicuro::commit(QString* errore) {
  if (!d->aperto) {
    imposta(errore, QStringLiteral("File non aperto."));
    return false;
  }
  const auto fallisci = [&](const QString& testo) {
    imposta(errore, testo);
    cancel();
    return false;
  };
  // flush() empties Qt's buffer into the descriptor and must come before fsync, which only covers
  // what the system has already received.
  if (!d->temporaneo.flush()) return fallisci(d->temporaneo.errorString());
#ifdef Q_OS_UNIX
  if (::fsync(d->temporaneo.handle()) != 0) return fallisci(QStringLiteral("Impossibile completare la scrittura del file."));
#endif
  // Set before the rename, so the file appears under its final name with its permissions already
  // in place.
  if (!d->temporaneo.setPermissions(permessi_)) return fallisci(d->temporaneo.errorString());
  // A link planted while the data was written is refused all the same.
  if (CollegamentoSimbolico(percorso_)) return fallisci(testoCollegamento(percorso_));
  const QString temporaneo = d->temporaneo.fileName();
  d->temporaneo.close();
#ifdef Q_OS_UNIX
  if (std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso_).constData()) != 0)
    return fallisci(QStringLiteral("Impossibile scrivere il file %1.").arg(QDir::toNativeSeparators(percorso_)));
#else
  // QFile::rename does not overwrite an existing file, so the old one has to go first.
  QFile::remove(percorso_);
  if (!QFile::rename(temporaneo, percorso_))
    return fallisci(QStringLiteral("Impossibile scrivere il file %1.").arg(QDir::toNativeSeparators(percorso_)));
#endif
  // The temporary name is gone after the rename; clearing both flags leaves the destructor nothing
  // to remove.
  d->temporaneo.setAutoRemove(false);
  d->aperto = false;
  return true;
}

void FileSicuro::cancel() {
  if (!d->aperto) return;
  d->aperto = false;
  d->temporaneo.close();
  d->temporaneo.remove();
}

// An existing file is accepted as it is, permissions included.
bool PreparaFileDatabase(const QString& percorso) {
  if (QFileInfo::exists(percorso)) return true;
  const bool gruppo = settings::leggi(settings::Chiave::ArchivioCondivisoGruppo).toBool();
#ifdef Q_OS_UNIX
  const mode_t modo = gruppo ? 0660 : 0600;
  // O_EXCL fails if another process created the file after the check above; the file then exists
  // and the result is still true. A dangling link fails here too, but gives false.
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, modo);
  if (fd < 0) return QFileInfo::exists(percorso);
  // The process's umask would take the group's write away.
  const bool ok = ::fchmod(fd, modo) == 0;
  ::close(fd);
  return ok;
#else
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo::exists(percorso);
  QFileDevice::Permissions p = kPermessiPrivati;
  if (gruppo) p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
  return f.setPermissions(p);
#endif
}

bool ScriviFileSicuro(const QString& percorso, const QByteArray& dati, QString* errore, QFileDevice::Permissions permessi) {
  FileSicuro f(percorso, permessi);
  if (!f.open(errore)) return false;
  // On a short write the early return destroys f, which removes the temporary file.
  if (f.write(dati) != dati.size()) {
    imposta(errore, QStringLiteral("Impossibile scrivere il file %1.").arg(QDir::toNativeSeparators(percorso)));
    return false;
  }
  return f.commit(errore);
}

// The source's permissions are not carried over; the copy gets the default ones of FileSicuro.
bool CopiaFileSicuro(const QString& origine, const QString& destinazione, QString* errore) {
  QFile in(origine);
  if (!in.open(QIODevice::ReadOnly)) {
    imposta(errore, QStringLiteral("Impossibile leggere il file %1.").arg(QDir::toNativeSeparators(origine)));
    return false;
  }
  FileSicuro out(destinazione);
  if (!out.open(errore)) return false;
  while (!in.atEnd()) {
    // Blocks of 65536 bytes keep memory use flat: a file of 150000 bytes goes as 65536, 65536 and
    // 18928.
    const QByteArray blocco = in.read(1 << 16);
    if (blocco.isEmpty() && in.error() != QFileDevice::NoError) {
      imposta(errore, in.errorString());
      return false;
    }
    if (out.write(blocco) != blocco.size()) {
      imposta(errore, QStringLiteral("Impossibile scrivere il file %1.").arg(QDir::toNativeSeparators(destinazione)));
      return false;
    }
  }
  return out.commit(errore);
}

}  // namespace scrittura
