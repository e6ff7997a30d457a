#include "archive/SostituzioneCartella.h"

#include "platform/db/Session.h"
#include "platform/file/FileSicuro.h"
#include "platform/settings/Registro.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace archive {

namespace {

const QString kChiave = QStringLiteral("\\SOFTWARE\\Roviv\\Quorlen\\RipristiniInCorso");
const QString kPrefisso = QStringLiteral(".quorlen-ripristino-");
// Inside the work folder.
const QString kBersaglio = QStringLiteral("BERSAGLIO");  // the target's path, written first
const QString kPronta = QStringLiteral("PRONTA");        // the new folder is whole: its identity
const QString kInCorso = QStringLiteral("IN_CORSO");     // held while a process works on it
const QString kFatta = QStringLiteral("FATTA");          // the new folder is in place: the target's path
const QString kNuova = QStringLiteral("nuova");
const QString kVecchia = QStringLiteral("vecchia");

OsservatoreSostituzione& osservatore() {
  static OsservatoreSostituzione o;
  return o;
}
void fase(const char* nome) {
  if (osservatore().fase) osservatore().fase(QLatin1String(nome));
}

QString pulito(const QString& percorso) { return QDir::cleanPath(QDir(percorso).absolutePath()); }

// What tells two folders apart across renames: device and inode.
QString identita(const QString& cartella) {
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::lstat(QFile::encodeName(cartella).constData(), &st) != 0) return {};
  return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
#else
  const QFileInfo fi(cartella);
  return fi.exists() ? fi.birthTime().toString(Qt::ISODateWithMs) : QString();
#endif
}

// The renames in a folder survive a power cut only once the folder is on disk.
void sincronizzaCartella(const QString& cartella) {
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  Q_UNUSED(cartella)
#endif
}

bool rinomina(const QString& da, const QString& a) {
  return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// The two folders exchange their names in one step, where the system can.
bool scambiaAtomico(const QString& a, const QString& b) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (osservatore().senzaScambioAtomico) return false;
  return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                     RENAME_EXCHANGE) == 0;
#else
  Q_UNUSED(a)
  Q_UNUSED(b)
  return false;
#endif
}

void elencaNelRegistro(const QString& lavoro) {
  settings::Registro r;
  if (r.openKey(kChiave, true)) {
    r.writeString(QFileInfo(lavoro).fileName(), lavoro);
    r.sync();
  }
}
void togliDalRegistro(const QString& lavoro) {
  settings::Registro r;
  if (r.openKey(kChiave)) {
    r.deleteValue(QFileInfo(lavoro).fileName());
    r.sync();
  }
}

QString leggi(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Puts `nuova` in the place of `bersaglio`: one exchange where the system offers it,
// else the old folder aside into `vecchia` and the new one in its place.
bool metteAlPosto(const QString& bersaglio, const QString& nuova, const QString& vecchia) {
  if (!QFileInfo::exists(bersaglio)) return rinomina(nuova, bersaglio);
  if (scambiaAtomico(bersaglio, nuova)) return true;
  if (!rinomina(bersaglio, vecchia)) return false;
  fase("scambio");
  if (rinomina(nuova, bersaglio)) return true;
  rinomina(vecchia, bersaglio);
  return false;
}

// A process stopped right after creating its lock file leaves it without the owner's
// details, which the lock never takes for stale. A live owner holds the file's system
// lock from the moment it made it: a lock file nobody holds belongs to nobody.
bool bloccoSenzaProprietario(const QLockFile& blocco, const QString& file) {
  qint64 pid = 0;
  QString host, programma;
  if (blocco.getLockInfo(&pid, &host, &programma)) return false;
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return libero;
#else
  Q_UNUSED(file)
  return false;
#endif
}

bool copiaVoce(const QFileInfo& fi, const QString& dest) {
  if (fi.isSymLink()) return QFile::link(fi.symLinkTarget(), dest);
#ifdef Q_OS_UNIX
  if (::link(QFile::encodeName(fi.absoluteFilePath()).constData(), QFile::encodeName(dest).constData()) == 0) return true;
#endif
  return QFile::copy(fi.absoluteFilePath(), dest);
}

}  // namespace

void ImpostaOsservatoreSostituzione(OsservatoreSostituzione o) { osservatore() = std::move(o); }

SostituzioneCartella::SostituzioneCartella(QString bersaglio) : bersaglio_(pulito(bersaglio)) {}

SostituzioneCartella::~SostituzioneCartella() {
  if (!fatta_) elimina();
}

QString SostituzioneCartella::nuova() const { return lavoro_ + QLatin1Char('/') + kNuova; }

bool SostituzioneCartella::prepara(QString* errore) {
  const QString padre = QFileInfo(bersaglio_).absolutePath();
  // Listed before it exists: a work folder is never left behind unknown.
  for (int tentativo = 0; tentativo < 20 && lavoro_.isEmpty(); ++tentativo) {
    const QString nome =
        padre + QLatin1Char('/') + kPrefisso +
        QString::number(QRandomGenerator::global()->generate64() % 0x7fffffffULL, 36).rightJustified(6, QLatin1Char('0'));
    if (QFileInfo::exists(nome)) continue;
    elencaNelRegistro(nome);
    // The owner's alone: the backup's files are unpacked in it before they get their own permissions.
    if (QDir().mkdir(nome, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
      lavoro_ = nome;
    } else {
      togliDalRegistro(nome);
      break;
    }
  }
  if (lavoro_.isEmpty()) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella di lavoro accanto a ") + QDir::toNativeSeparators(bersaglio_);
    return false;
  }
  inCorso_ = std::make_unique<QLockFile>(lavoro_ + QLatin1Char('/') + kInCorso);
  inCorso_->setStaleLockTime(0);
  QString e;
  if (!inCorso_->tryLock(0) || !scrittura::ScriviFileSicuro(lavoro_ + QLatin1Char('/') + kBersaglio, bersaglio_.toUtf8(), &e) ||
      !QDir().mkdir(nuova())) {
    if (errore) *errore = QStringLiteral("Impossibile preparare la cartella di lavoro ") + QDir::toNativeSeparators(lavoro_);
    return false;
  }
  fase("preparata");
  return true;
}

bool SostituzioneCartella::completaDalBersaglio(const QSet<QString>& esclusi, QString* errore) {
  if (!QFileInfo(bersaglio_).isDir()) return true;
  const QDir base(bersaglio_);
  const QString dest = nuova();
  auto conflitto = [&](const QString& relativo) {
    if (errore)
      *errore = QStringLiteral("Nel backup %1 non è dello stesso tipo (file o cartella) che nella destinazione: ripristino non eseguito.")
                    .arg(QDir::toNativeSeparators(relativo));
    return false;
  };
  QDirIterator it(bersaglio_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo fi = it.fileInfo();
    const QString relativo = base.relativeFilePath(fi.absoluteFilePath());
    if (esclusi.contains(relativo)) continue;
    const QString qui = dest + QLatin1Char('/') + relativo;
    const QFileInfo presente(qui);
    if (fi.isDir() && !fi.isSymLink()) {
      if ((presente.exists() && !presente.isDir()) || !QDir().mkpath(qui)) return conflitto(relativo);
      QFile::setPermissions(qui, fi.permissions());
      continue;
    }
    if (presente.exists() || presente.isSymLink()) {
      if (presente.isDir()) return conflitto(relativo);
      continue;  // the backup's file takes its place
    }
    if (!QDir().mkpath(presente.absolutePath()) || !copiaVoce(fi, qui)) {
      if (errore)
        *errore = QStringLiteral("Impossibile conservare il file %1 della destinazione.").arg(QDir::toNativeSeparators(fi.absoluteFilePath()));
      return false;
    }
  }
  QFile::setPermissions(dest, QFileInfo(bersaglio_).permissions());
  return true;
}

bool SostituzioneCartella::sostituisci(QString* errore) {
  fase("completa");
  QString e;
  if (!scrittura::ScriviFileSicuro(lavoro_ + QLatin1Char('/') + kPronta, identita(nuova()).toUtf8(), &e)) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere nella cartella di lavoro ") + QDir::toNativeSeparators(lavoro_);
    return false;
  }
  sincronizzaCartella(lavoro_);
  fase("pronta");
  if (!metteAlPosto(bersaglio_, nuova(), lavoro_ + QLatin1Char('/') + kVecchia)) {
    QFile::remove(lavoro_ + QLatin1Char('/') + kPronta);
    if (errore) *errore = QStringLiteral("Impossibile sostituire la cartella ") + QDir::toNativeSeparators(bersaglio_);
    return false;
  }
  sincronizzaCartella(QFileInfo(bersaglio_).absolutePath());
  fase("sostituita");
  fatta_ = true;
  // Marked done in one step (a rename into place) before anything goes: a start that
  // finds the work folder half emptied knows the new folder is the target's.
  if (scrittura::ScriviFileSicuro(lavoro_ + QLatin1Char('/') + kFatta, bersaglio_.toUtf8(), &e)) sincronizzaCartella(lavoro_);
  fase("fatta");
  elimina();
  return true;
}

namespace {
// Empties a work folder and removes it: its lock, held until then, and its done mark go last.
void svuota(const QString& lavoro, QLockFile* inCorso) {
  const QDir d(lavoro);
  for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (fi.fileName() == kFatta || fi.fileName() == kInCorso) continue;
    if (fi.isDir() && !fi.isSymLink())
      QDir(fi.absoluteFilePath()).removeRecursively();
    else
      QFile::remove(fi.absoluteFilePath());
    fase("svuotamento");
  }
  if (inCorso) inCorso->unlock();
  QFile::remove(lavoro + QLatin1Char('/') + kInCorso);
  QFile::remove(lavoro + QLatin1Char('/') + kFatta);
  QDir().rmdir(lavoro);
}
}  // namespace

void SostituzioneCartella::elimina() {
  if (lavoro_.isEmpty()) return;
  svuota(lavoro_, inCorso_.get());
  inCorso_.reset();
  togliDalRegistro(lavoro_);
  lavoro_.clear();
}

Ripresa RiprendiSostituzione(const QString& cartellaLavoro) {
  Ripresa r;
  const QString lavoro = pulito(cartellaLavoro);
  r.bersaglio = leggi(lavoro + QLatin1Char('/') + kBersaglio);
  QString mostrato = QDir::toNativeSeparators(r.bersaglio);
  auto chiudi = [&](EsitoRipresa esito) {
    r.esito = esito;
    if (esito != EsitoRipresa::Rinviata) {
      svuota(lavoro, nullptr);
      togliDalRegistro(lavoro);
    }
    if (esito == EsitoRipresa::Completata)
      r.testo = QStringLiteral("Il ripristino dell'archivio in %1 era stato interrotto: è stato completato ora.").arg(mostrato);
    else if (esito == EsitoRipresa::Annullata)
      r.testo = QStringLiteral("Il ripristino dell'archivio in %1 era stato interrotto prima del termine: la cartella è "
                               "rimasta com'era prima del ripristino.")
                    .arg(mostrato);
    else
      r.testo = QStringLiteral("Il ripristino dell'archivio in %1 era stato interrotto e non può essere completato ora "
                               "(l'archivio è in uso o la cartella non è accessibile): sarà ripreso al prossimo avvio.")
                    .arg(mostrato);
    return r;
  };
  if (!QFileInfo(lavoro).isDir()) {
    togliDalRegistro(lavoro);
    return r;  // nothing left to settle, nothing to say
  }
  const QString fileInCorso = lavoro + QLatin1Char('/') + kInCorso;
  QLockFile inCorso(fileInCorso);
  inCorso.setStaleLockTime(0);
  if (!inCorso.tryLock(0) && !(bloccoSenzaProprietario(inCorso, fileInCorso) && inCorso.removeStaleLockFile() && inCorso.tryLock(0))) {
    r.esito = EsitoRipresa::InCorso;
    return r;
  }
  // Stopped while the work folder was emptied: the new folder was in place already.
  const QString fatta = leggi(lavoro + QLatin1Char('/') + kFatta);
  if (!fatta.isEmpty()) {
    r.bersaglio = fatta;
    mostrato = QDir::toNativeSeparators(fatta);
    inCorso.unlock();
    return chiudi(EsitoRipresa::Completata);
  }
  const QString pronta = leggi(lavoro + QLatin1Char('/') + kPronta);
  const QString nuova = lavoro + QLatin1Char('/') + kNuova;
  const QString vecchia = lavoro + QLatin1Char('/') + kVecchia;
  // Stopped before the new folder was whole: the target was never touched.
  if (r.bersaglio.isEmpty() || pronta.isEmpty()) {
    inCorso.unlock();
    return chiudi(EsitoRipresa::Annullata);
  }
  if (QFileInfo::exists(r.bersaglio) && identita(r.bersaglio) == pronta) {
    inCorso.unlock();
    return chiudi(EsitoRipresa::Completata);
  }
  // The new folder is whole and not yet in place: it goes there, once nobody has the
  // old archive open.
  db::Session blocco(QStringLiteral("Session_RIPRESARIPRISTINO"));
  if (QFileInfo::exists(r.bersaglio + QLatin1Char('/') + db::Session::nomeFileArchivio()) &&
      (!blocco.openLocal(r.bersaglio) || !blocco.tryExclusive())) {
    inCorso.unlock();
    return chiudi(EsitoRipresa::Rinviata);
  }
  const bool messa = QFileInfo::exists(nuova) && metteAlPosto(r.bersaglio, nuova, vecchia);
  blocco.close();
  inCorso.unlock();
  if (!messa) {
    // Nothing to put in place and the old folder aside: it goes back.
    if (!QFileInfo::exists(r.bersaglio) && QFileInfo::exists(vecchia) && rinomina(vecchia, r.bersaglio))
      return chiudi(EsitoRipresa::Annullata);
    return chiudi(EsitoRipresa::Rinviata);
  }
  sincronizzaCartella(QFileInfo(r.bersaglio).absolutePath());
  return chiudi(EsitoRipresa::Completata);
}

QStringList RiprendiSostituzioniInterrotte() {
  QStringList cartelle;
  {
    settings::Registro r(true);
    if (!r.openKey(kChiave)) return {};
    for (const QString& nome : r.valueNames()) cartelle << r.readString(nome);
  }
  QStringList testi;
  for (const QString& c : cartelle) {
    if (!QFileInfo(c).fileName().startsWith(kPrefisso)) continue;  // only our own work folders are ever removed
    const Ripresa r = RiprendiSostituzione(c);
    if (!r.testo.isEmpty()) testi << r.testo;
  }
  return testi;
}

}  // namespace archive
