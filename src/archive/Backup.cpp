/*
 * Saves the archive into ZIP files and restores it from them. A save goes from BackupForm or
 * EseguiBackup to EseguiSalvataggio, which settles the sources and the file name, and then to
 * SalvaBackup, which packs a consistent copy of the database with the other files. A restore goes
 * through EseguiRipristino, which either creates a new server database or calls RipristinaBackup
 * to build a whole new folder and swap it in. Outcomes travel as integer codes, with their texts
 * kept apart. SorgentiArchivio and the default folders rely on the main form and the shared
 * globals being set up.
 */
#include "archive/Backup.h"

#include "archive/BackupServer.h"
#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/RigaPulsanti.h"
#include "archive/RipristinoServer.h"
#include "archive/SostituzioneCartella.h"
#include "archive/SceltaFile.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "platform/file/FileSicuro.h"
#include "platform/ipc/CanaleMessaggi.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziMain.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace archive {

using namespace shared;

namespace {

const QString kFiltroSalva = QStringLiteral("Backup archivio dati VAZU Studio Tecnico (*.VBK)|*.VBK");
const QString kFiltroApri = QStringLiteral(
    "Tutti i file di Backup VAZU Studio Tecnico (*.VBK;*.VBKP;*.VBKD)|*.VBK;*.VBKP;*.VBKD|"
    "Backup archivio dati VAZU Studio Tecnico (*.VBK)|*.VBK|"
    "Backup documenti pratiche VAZU Studio Tecnico (*.VBKD)|*.VBKD|"
    "Backup protocolli VAZU Studio Tecnico (*.VBKP)|*.VBKP");

// Gives two spellings of a path one form for comparison: "/a/b/../c/" becomes "/a/c". It works on
// the text alone and does not resolve links; a relative path is taken from the current directory.
QString pulito(const QString& percorso) { return QDir::cleanPath(QDir(percorso).absolutePath()); }

// The archive's own files that never go into a ZIP as they are on disk: the live
// file (a consistent copy takes its place), its journals and the lock.
bool fileMotore(const QString& nome) {
  const QString a = db::Session::nomeFileArchivio();
  return nome == a || nome == a + QStringLiteral("-journal") || nome == a + QStringLiteral("-wal") ||
         nome == a + QStringLiteral("-shm") || nome == db::Session::nomeFileBlocco();
}

// A backup being written: the ZIP library writes "<name>.XXXXXX" beside the final file.
bool backupInScrittura(const QString& nome) {
  // "Studio.VBK.a1B2c3" and "Studio.VBKP.a1B2c3" match, the finished "Studio.VBK" does not.
  // Packing such a file would store a half-written ZIP.
  static const QRegularExpression re(QStringLiteral("\\.VBK[PD]?\\.[A-Za-z0-9]{6}$"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re.match(nome).hasMatch();
}

// What a walk through a folder found: each entry pairs the path on disk with the name it gets
// inside the ZIP.
struct Raccolta {
  QList<compressione::Voce> voci;
  bool errori = false;  // a file that cannot be read
  QStringList illeggibili;
};

// Plain files of `base` (and, recursively, of its sub-folders), named relative to it.
// Links are not followed; the files of `esclusi` and the engine's files at the top
// of an archive folder stay out.
void raccogli(const QString& base, bool ricorsivo, bool cartellaArchivio, const QSet<QString>& esclusi, Raccolta* r) {
  const QDir radice(base);
  QDirIterator it(base, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                  ricorsivo ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    it.next();
    const QFileInfo fi = it.fileInfo();
    // With base "/dati", the file "/dati/modelli/a.rtf" is stored as "modelli/a.rtf", so a restore
    // can put it under any folder.
    const QString relativo = radice.relativeFilePath(fi.absoluteFilePath());
    // Only names without a slash are tested, so a file in a sub-folder that happens to share an
    // engine file's name is still saved.
    if (cartellaArchivio && !relativo.contains(QLatin1Char('/')) && fileMotore(relativo)) continue;
    // The backup's own targets are skipped, otherwise the ZIP from an earlier run would be packed
    // into the one replacing it.
    if (esclusi.contains(pulito(fi.absoluteFilePath())) || backupInScrittura(fi.fileName())) continue;
    // The walk goes on after an unreadable file, so the user gets the whole list at once.
    if (!fi.isReadable()) {
      r->errori = true;
      r->illeggibili << fi.absoluteFilePath();
      continue;
    }
    r->voci.append({fi.absoluteFilePath(), relativo});
  }
}

// A consistent copy of a live SQLite archive (SQLite's backup API, under a read
// lock, so writers elsewhere only wait for the copy to end).
bool copiaConsistente(const QString& origine, const QString& destinazione, QString* errore) {
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  // SQLite can return a handle even when opening fails, and that handle has to be closed too;
  // hence the test on each pointer instead of on the results.
  auto chiudi = [&] {
    if (src) sqlite3_close(src);
    if (dst) sqlite3_close(dst);
  };
  // The source is opened without the create flag: a missing archive is an error here, not a new
  // empty database. Write access lets SQLite roll back a journal left by an interrupted writer.
  if (sqlite3_open_v2(QFile::encodeName(origine).constData(), &src, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_open_v2(QFile::encodeName(destinazione).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    if (errore) *errore = QString::fromUtf8(sqlite3_errmsg(src && dst ? dst : src));
    chiudi();
    return false;
  }
  sqlite3_busy_timeout(src, 10000);
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  // Starts as an error, so a backup that could not even be initialised is reported as failed.
  int rc = SQLITE_ERROR;
  if (b) {
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
      // -1 copies all the remaining pages in one step, so the copy shows a single moment of the
      // archive. A busy or locked database is tried again up to 100 times with 100 ms between
      // tries, on top of the 10 second timeout set on the source; any other result ends the loop.
      rc = sqlite3_backup_step(b, -1);
      if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
      QThread::msleep(100);
    }
    // The backup object must be finished before either connection is closed. SQLite leaves the
    // backup's error on the destination, which is why the message below is read from dst.
    sqlite3_backup_finish(b);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok && errore) *errore = QString::fromUtf8(sqlite3_errmsg(dst));
  chiudi();
  return ok;
}

// Borrows the main window's progress bar for the length of a scope: the destructor hides it on
// every return path, error returns included. Without a main window it does nothing. Copies are
// forbidden because the first one destroyed would hide the bar for the other.
class BarraProgresso {
 public:
  BarraProgresso() : barra_(MainForm() ? MainForm()->ProgressBar1 : nullptr) {
    if (!barra_) return;
    barra_->setMaximum(100);
    barra_->setValue(0);
    barra_->show();
  }
  ~BarraProgresso() {
    if (barra_) barra_->hide();
  }
  BarraProgresso(const BarraProgresso&) = delete;
  BarraProgresso& operator=(const BarraProgresso&) = delete;
  compressione::Progresso progresso() {
    // The function captures this object, so it must not be used after it. The test on the total
    // avoids a division by zero; 150 of 600 shows as 25. The bar is repainted at once because the
    // work keeps the event loop from running.
    return [this](qint64 fatto, qint64 totale) {
      if (barra_ && totale > 0) {
        barra_->setValue(int(fatto * 100 / totale));
        barra_->repaint();
      }
      return true;
    };
  }
  void azzera() {
    if (barra_) barra_->setValue(0);
  }

 private:
  QProgressBar* barra_;
};

QString riga(const QString& file) { return QStringLiteral("- ") + QDir::toNativeSeparators(file); }

// A backup holds the whole archive, password hashes included: it is its owner's
// alone from the first byte. The ZIP library writes a new file beside the old one and
// gives it the old one's permissions, so the name is made owner-only before it writes
// (a link planted at the name goes, never what it points to). `creato`: the empty
// file is this call's, to remove when nothing is written into it.
bool preparaFileBackup(const QString& file, bool* creato, QString* errore) {
  *creato = false;
  // Returns false so that it can close a chain such as "ok || rifiuto()", which sets the message
  // only on failure.
  auto rifiuto = [&] {
    if (errore) *errore = QStringLiteral("Impossibile creare il file %1.").arg(QDir::toNativeSeparators(file));
    return false;
  };
  // The link test comes before the existence test because the latter follows links: the
  // permissions would otherwise be changed on the file the link points to.
  if (scrittura::CollegamentoSimbolico(file) && !QFile::remove(file)) return rifiuto();
  if (QFileInfo::exists(file)) return QFile::setPermissions(file, scrittura::kPermessiPrivati) || rifiuto();
#ifdef Q_OS_UNIX
  // O_EXCL makes the call fail if something has appeared at the name since the test above, and
  // O_NOFOLLOW refuses a link. The umask can take bits away from the requested mode, so fchmod
  // sets exactly 0600.
  const int fd = ::open(QFile::encodeName(file).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return rifiuto();
  const bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
#else
  QFile f(file);
  const bool ok = f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.setPermissions(scrittura::kPermessiPrivati);
#endif
  *creato = true;
  return ok || rifiuto();
}

bool scriviBackup(const QString& file, const QList<compressione::Voce>& voci, QString* errore, const compressione::Progresso& p) {
  bool creato = false;
  if (!preparaFileBackup(file, &creato, errore)) return false;
  if (compressione::CreaZip(file, voci, errore, p)) return true;
  // Only the empty file made by this call is removed; a backup that was already at the name is not
  // deleted because a new one failed.
  if (creato) QFile::remove(file);
  return false;
}

}  // namespace

QString NomeBackupPredefinito(const QString& cartellaDati, const QDate& data) {
  QString ultima = cartellaDati;
  // Both separators are looked for, so a Windows path works too: "/srv/STUDIO" gives "Backup VAZU
  // (STUDIO) del " and the day. A plain database name has no separator and is used whole.
  const int p = std::max(ultima.lastIndexOf(QLatin1Char('/')), ultima.lastIndexOf(QLatin1Char('\\')));
  if (p >= 0) ultima = ultima.mid(p + 1);
  return QStringLiteral("Backup VAZU (") + ultima + QStringLiteral(") del ") + data.toString(QStringLiteral("yyyy-MM-dd"));
}

QString NomeBackupSecondario(const QString& fileVbk, bool protocolli) {
  const QString suffisso = protocolli ? QStringLiteral(" (PROTOCOLLI).VBKP") : QStringLiteral(" (DOCUMENTI PRATICHE).VBKD");
  QString nome = fileVbk;
  const int p = nome.lastIndexOf(QStringLiteral(".VBK"), -1, Qt::CaseInsensitive);
  // The extension is replaced only at the very end of the name: "Studio.vbk" becomes "Studio
  // (PROTOCOLLI).VBKP", while "Studio.VBK.old" keeps its whole name and gets the suffix after it.
  if (p >= 0 && p + 4 == nome.size()) return nome.left(p) + suffisso;
  return nome + suffisso;
}

bool CartellaDentro(const QString& cartella, const QString& base) {
  // An empty path would otherwise be read as the current directory by pulito and could seem to lie
  // inside the base.
  if (cartella.isEmpty() || base.isEmpty()) return false;
  QString c = pulito(cartella), b = pulito(base);
  // The closing slash makes the comparison work on whole folder names: "/dati2" is not inside
  // "/dati". A folder counts as inside itself, and the root, which already ends with a slash, gets
  // no second one.
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  if (!b.endsWith(QLatin1Char('/'))) b += QLatin1Char('/');
  return c.startsWith(b);
}

// Outcomes with nothing to tell, such as a cancel, give an empty text. The list of files is used
// only for a successful backup.
QString TestoEsitoBackup(int esito, const QString& fileSalvati) {
  switch (esito) {
    case BackupFileMancanti:
      return QStringLiteral("Non è stato possibile effettuare il backup di alcuni file dell'archivio dati.\r\n\r\nAccertarsi che ") +
             TitoloProgramma +
             QStringLiteral(" non sia in esecuzione su altri PC e riprovare.\r\n\r\nSe il problema persiste riavviare windows "
                            "prima di eseguire nuovamente l'operazione di backup");
    case BackupNellArchivio: return QStringLiteral("Impossibile salvare il backup all'interno dell'archivio dati");
    case BackupErrore: return QStringLiteral("E' stato riscontrato un errore durante la procedura di backup archivio dati");
    case BackupEseguito:
      return fileSalvati.isEmpty()
                 ? QStringLiteral("Backup archivio dati effettuato con successo")
                 : QStringLiteral("Backup archivio dati effettuato con successo. Sono stati salvati i seguenti file:\r\n\r\n") +
                       fileSalvati;
    default: return {};
  }
}

QString TestoEsitoRipristino(int esito) {
  if (esito == RipristinoErrore) return QStringLiteral("E' stato riscontrato un errore durante la procedura di ripristino archivio dati");
  if (esito == RipristinoEseguito) return QStringLiteral("Ripristino archivio dati effettuato con successo");
  return {};
}

SorgentiBackup SorgentiArchivio() {
  SorgentiBackup s;
  DatiMainForm* m = MainForm();
  if (!m) return s;
  s.cartellaDati = ModalitaServer ? PercorsoDatabaseServer : m->DatabaseDati();
  // The pointer borrows the main form's session, so the result must not be used after that session
  // is closed.
  if (ModalitaServer && m->SessionDATA.isOpen()) s.archivioServer = &m->SessionDATA;
  // The folders come from the archive's own settings: on the login page the data
  // session is closed, so it is opened on the archive for the time of the reading.
  const bool aperta = m->SessionDATA.isOpen();
  if (!aperta && !ModalitaServer && QFileInfo::exists(s.cartellaDati + QLatin1Char('/') + db::Session::nomeFileArchivio()))
    m->SessionDATA.openLocal(s.cartellaDati);
  if (m->SessionDATA.isOpen()) {
    s.cartellaProtocolli = CartellaProtocolli();
    s.cartellaDocumenti = CartellaPratiche();
  }
  // The session is left as it was found: closed again when it was closed on entry.
  if (!aperta) m->SessionDATA.close();
  return s;
}

// Writes the ".VBK" file and, for a full backup, the two secondary ones. Returns that fill only
// the details keep the outcome the struct starts with. Files written before a later failure stay
// on disk and are listed in `scritti`.
EsitoSalvataggio SalvaBackup(const SorgentiBackup& sorgenti, bool completo, const QString& fileVbk) {
  EsitoSalvataggio e;
  const QString dati = sorgenti.cartellaDati;
  const bool server = sorgenti.archivioServer != nullptr;
  // In server mode the data live in the database, so the folder may be missing; a local archive
  // needs it.
  if (dati.isEmpty() || (!server && !QFileInfo(dati).isDir())) {
    e.dettagli = QStringLiteral("Cartella dell'archivio non trovata: ") + dati;
    return e;
  }
  // Only the data folder itself is refused. A target in one of its sub-folders passes, and the set
  // of excluded files below keeps it out of its own ZIP.
  if (pulito(QFileInfo(fileVbk).absolutePath()) == pulito(dati)) {
    e.esito = BackupNellArchivio;
    return e;
  }
  const QString fileP = NomeBackupSecondario(fileVbk, true);
  const QString fileD = NomeBackupSecondario(fileVbk, false);
  const QSet<QString> esclusi{pulito(fileVbk), pulito(fileP), pulito(fileD)};

  CursoreAttesa cursore;
  ipc::CanaleMessaggi::invia(QLatin1String(MessaggioTrayBackup), 0, 0, nullptr, 100);
  BarraProgresso barra;

  Raccolta r;
  // A reduced backup takes only the files at the top of the data folder, without the sub-folders.
  if (QFileInfo(dati).isDir()) raccogli(dati, completo, true, esclusi, &r);
  // Holds the database copy that the ZIP entries point to, so it has to live until the ZIP is
  // written; the folder deletes itself on every return.
  QTemporaryDir copia(QDir::tempPath() + QStringLiteral("/quorlen-backup-XXXXXX"));
  const QString archivio = dati + QLatin1Char('/') + db::Session::nomeFileArchivio();
  if (server) {
    QString errore;
    // A user's role cannot read the stored password hashes: the copy is read as the
    // server's administrator, so a restored archive keeps every user able to sign in.
    db::Session amministratore(QStringLiteral("Session_BACKUPSERVER"));
    const db::ServerParams& indirizzo = sorgenti.archivioServer->serverParams();
    // When the administrator's session cannot be opened, the copy is read through the session
    // already given.
    db::Session* origine = sorgenti.archivioServer;
    if (amministratore.openServer(ParametriAmministratore(indirizzo, indirizzo.database), &errore))
      origine = &amministratore;
    // The text of a failed administrator sign-in is dropped, so it is not shown as the cause of a
    // later failure in the copy.
    errore.clear();
    if (!copia.isValid() || !CopiaArchivioInLocale(*origine, copia.path(), barra.progresso(), &errore)) {
      e.dettagli = DettagliErrore({sorgenti.archivioServer->database(), errore});
      return e;
    }
    // The copy enters under the live file's name. raccogli has left that file out, so the ZIP
    // holds the database once.
    r.voci.prepend({copia.filePath(db::Session::nomeFileArchivio()), db::Session::nomeFileArchivio()});
    barra.azzera();
  } else if (QFileInfo::exists(archivio)) {
    const QString file = copia.filePath(db::Session::nomeFileArchivio());
    QString errore;
    if (!copia.isValid() || !copiaConsistente(archivio, file, &errore)) {
      e.dettagli = DettagliErrore({archivio, errore});
      return e;
    }
    r.voci.prepend({file, db::Session::nomeFileArchivio()});
  }
  QString errore;
  // With nothing to pack no file is written, and the case counts as a failure.
  if (r.voci.isEmpty() || !scriviBackup(fileVbk, r.voci, &errore, barra.progresso())) {
    e.dettagli = DettagliErrore({fileVbk, errore});
    return e;
  }
  e.scritti << fileVbk;
  // The ZIP with the readable files is kept, but the outcome says that some are missing and the
  // secondary backups are not attempted.
  if (r.errori) {
    e.esito = BackupFileMancanti;
    e.dettagli = r.illeggibili.join(QLatin1Char('\n'));
    return e;
  }
  QStringList righe{riga(fileVbk)};
  if (completo) {
    const std::pair<QString, QString> secondari[] = {{sorgenti.cartellaProtocolli, fileP}, {sorgenti.cartellaDocumenti, fileD}};
    for (const auto& [cartella, nome] : secondari) {
      // A folder inside the data folder is already in the ".VBK" file.
      if (cartella.isEmpty() || !QFileInfo(cartella).isDir() || CartellaDentro(cartella, dati)) continue;
      barra.azzera();
      Raccolta rs;
      raccogli(cartella, true, false, esclusi, &rs);
      if (rs.errori) {
        e.esito = BackupFileMancanti;
        e.dettagli = rs.illeggibili.join(QLatin1Char('\n'));
        return e;
      }
      QFile::remove(nome);  // emptied and filled again, never merged
      // The old secondary file is already gone at this point, so a folder that is now empty does
      // not leave an outdated backup beside the new ".VBK".
      if (rs.voci.isEmpty()) continue;
      if (!scriviBackup(nome, rs.voci, &errore, barra.progresso())) {
        e.dettagli = DettagliErrore({nome, errore});
        return e;
      }
      e.scritti << nome;
      righe << riga(nome);
    }
  }
  // The list is returned only from two files up; with one, TestoEsitoBackup gives its short
  // message.
  if (righe.size() >= 2) e.fileSalvati = righe.join(QStringLiteral("\r\n"));
  e.esito = BackupEseguito;
  return e;
}

// Settles what to save and where, then leaves the work to SalvaBackup. An empty file name opens
// the save dialog. The two out parameters may be null.
int EseguiSalvataggio(bool completo, const QString& nomeFile, QString* fileSalvati, QString* dettagli) {
  if (fileSalvati) fileSalvati->clear();
  DatiMainForm* m = MainForm();
  if (!m) return BackupErrore;
  SorgentiBackup sorgenti = SorgentiArchivio();
  // On the login page of a server installation the archive is read through a session
  // of the server's administrator on it, opened here and closed at the end.
  db::Session amministratore(QStringLiteral("Session_BACKUPLOGIN"));
  if (ModalitaServer && !sorgenti.archivioServer) {
    const QString database = m->DatabaseDati();
    if (!ApriArchivioComeAmministratore(amministratore, database, dettagli)) return BackupErrore;
    // `sorgenti` now points to the local session, which is declared in this function so that it
    // outlives the SalvaBackup call.
    sorgenti.archivioServer = &amministratore;
    sorgenti.cartellaDati = CartellaFileArchivioServer(database);
  }
  QString file = nomeFile;
  if (file.isEmpty()) {
    RichiestaFile r;
    r.salva = true;
    // The folder from the settings comes first; without open settings, or with an empty value, the
    // documents folder is proposed.
    r.cartella = m->TableSETTAGGI.isActive() ? m->TableSETTAGGI.value(QStringLiteral("DIRECTORYBACKUP")).toString() : QString();
    if (r.cartella.isEmpty()) r.cartella = CartellaDocumenti;
    r.proposto = QDir(r.cartella).filePath(NomeBackupPredefinito(sorgenti.cartellaDati, Oggi()) + QStringLiteral(".VBK"));
    r.filtro = kFiltroSalva;
    r.estensione = QStringLiteral("VBK");
    file = ScegliFile(r, m->finestra);
    if (file.isEmpty()) return BackupAnnullato;
  }
  const EsitoSalvataggio e = SalvaBackup(sorgenti, completo, file);
  if (fileSalvati) *fileSalvati = e.fileSalvati;
  if (dettagli) *dettagli = e.dettagli;
  if (!BinPath.isEmpty()) QDir::setCurrent(BinPath);
  return e.esito;
}

// ---------------------------------------------------------------- restore

namespace {

// One kind of backup file: its extension in capitals and the two halves of the question, between
// which the chosen folder is written.
struct Domanda {
  const char* estensione;
  const char* primo;
  const char* secondo;
};
const Domanda kDomande[] = {
    {".VBK",
     "Sta per essere ripristinato il contenuto del file relativo all'archivio DATI di VAZU Studio Tecnico in:\r\n\r\n",
     "Per un corretto ripristino del contenuto è necessario selezionare come destinazione la cartella DATA di VAZU Studio "
     "Tecnico. Continuare?"},
    {".VBKP",
     "Sta per essere ripristinato il contenuto del file relativo all'archivio PROTOCOLLI di VAZU Studio Tecnico in:\r\n\r\n",
     "Per un corretto ripristino del contenuto è necessario selezionare come destinazione la cartella PROTOCOLLI di VAZU "
     "Studio Tecnico. Continuare?"},
    {".VBKD",
     "Sta per essere ripristinato il contenuto del file relativo all'archivio DOCUMENTI PRATICHE di VAZU Studio Tecnico "
     "in:\r\n\r\n",
     "Per un corretto ripristino del contenuto è necessario selezionare come destinazione la cartella PRATICHE di VAZU "
     "Studio Tecnico. Continuare?"},
};

QString estensioneMaiuscola(const QString& file) {
  // The folder part is cut off first, so a dot in a folder's name is not taken for an extension.
  // "studio.vbkp" gives ".VBKP"; a name without a dot gives an empty text, which matches no row
  // above.
  const QString nome = QFileInfo(file).fileName();
  const int p = nome.lastIndexOf(QLatin1Char('.'));
  return p < 0 ? QString() : nome.mid(p).toUpper();
}

}  // namespace

// Read-only: the check writes nothing beside it.
bool ArchivioDelBackupSano(const QString& file, QString* errore) {
  // Three tests in turn: the file opens as a database, the integrity check passes and the VERSIONE
  // table exists. The first that fails supplies the reason shown to the user.
  const QString danneggiato = QStringLiteral("L'archivio contenuto nel backup è danneggiato");
  sqlite3* h = nullptr;
  QString motivo;
  bool ok = false;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    motivo = QStringLiteral("il file non è un archivio leggibile");
  } else if (!db::detail::preparaConnessione(h, &motivo)) {
    motivo = QStringLiteral("impossibile preparare la lettura dell'archivio");
  } else {
    // SQLite answers with the single row "ok" for a sound database and with one row per problem
    // otherwise, so the rows are collected and compared as a whole. A file that is no database at
    // all often fails only here, because SQLite does not read it when opening.
    db::detail::StmtSqlite verifica(h, QStringLiteral("PRAGMA integrity_check"));
    QStringList problemi;
    while (verifica.ok() && verifica.step()) problemi << verifica.value(0).toString();
    if (!verifica.ok() || !verifica.error().isEmpty())
      motivo = QStringLiteral("il file non è un archivio leggibile");
    else if (problemi != QStringList{QStringLiteral("ok")})
      motivo = QStringLiteral("la verifica di integrità ha trovato %1 problemi").arg(problemi.size());
    else {
      // A sound SQLite file may still belong to something else; the VERSIONE table is the sign
      // that it is an archive. The name is compared in capitals, so its case in the schema does
      // not matter.
      db::detail::StmtSqlite versione(
          h, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = 'VERSIONE'"));
      ok = versione.ok() && versione.step();
      if (!ok) motivo = QStringLiteral("manca la tabella VERSIONE");
    }
  }
  // Both statements have gone out of scope by now, as sqlite3_close refuses a connection with
  // statements still open. Closing a null handle does nothing.
  sqlite3_close(h);
  if (!ok && errore) *errore = danneggiato + QStringLiteral(": ") + motivo + QLatin1Char('.');
  return ok;
}

namespace {

// A restored archive file and its lock are their owner's (or the owner's group's,
// where the installation shares the folder with a group), as a new archive's are.
bool comeArchivioNuovo(const QString& file) {
  QFileDevice::Permissions p = scrittura::kPermessiPrivati;
  if (settings::leggi(settings::Chiave::ArchivioCondivisoGruppo).toBool()) p |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
  // A missing file is prepared first. This matters for the lock, which backups leave out, so a
  // restored folder may not have one yet.
  return (QFileInfo::exists(file) || scrittura::PreparaFileDatabase(file)) && QFile::setPermissions(file, p);
}

// The engine's files of the target that never go with a restored archive file: a
// stale journal would be rolled into the new file at its first open.
QSet<QString> fileMotoreSostituiti() {
  const QString a = db::Session::nomeFileArchivio();
  return {a, a + QStringLiteral("-journal"), a + QStringLiteral("-wal"), a + QStringLiteral("-shm")};
}

}  // namespace

// Replaces a folder with the backup's content, keeping the target's files that the backup does not
// hold. The target stays in its place until the call to sostituisci, so an earlier error, such as
// a damaged ZIP or archive, does not cost the user the present data.
int RipristinaBackup(const QString& fileBackup, const QString& cartella, QString* dettagli) {
  auto errore = [&](const QString& testo) {
    if (dettagli) *dettagli = testo;
    return RipristinoErrore;
  };
  const QString target = pulito(cartella);
  // Only a ".VBK" file is expected to carry a database; for the other two kinds the integrity
  // check is skipped.
  const bool dati = estensioneMaiuscola(fileBackup) == QLatin1String(".VBK");
  QString testo;
  // Nobody may have the target archive open while it is replaced; the lock is held
  // until the new folder is in place.
  db::Session blocco(QStringLiteral("Session_RIPRISTINO"));
  if (QFileInfo::exists(target + QLatin1Char('/') + db::Session::nomeFileArchivio())) {
    // Both steps are needed: opening the archive joins it, and the exclusive lock proves that
    // nobody else is in it.
    if (!blocco.openLocal(target, &testo) || !blocco.tryExclusive(&testo))
      return errore(QStringLiteral("L'archivio di destinazione è in uso: ") + testo);
  }
  // The new folder is built whole beside the target (the backup's files, then the
  // target's files the backup does not replace) and takes its place in one rename.
  SostituzioneCartella sostituzione(target);
  if (!sostituzione.prepara(&testo)) return errore(testo);
  const QString nuova = sostituzione.nuova();
  if (!compressione::EstraiZip(fileBackup, nuova, &testo)) return errore(testo);
  const QString archivio = nuova + QLatin1Char('/') + db::Session::nomeFileArchivio();
  const bool conArchivio = QFileInfo::exists(archivio);
  // Checked before the target's files are added and long before the swap, so a damaged database
  // never reaches the archive's place.
  if (dati && conArchivio && !ArchivioDelBackupSano(archivio, &testo)) return errore(testo);
  // If the backup brings no database, the set is empty and the target's own archive is carried
  // over with its journals; without them its last transactions could be lost or left half done.
  if (!sostituzione.completaDalBersaglio(conArchivio ? fileMotoreSostituiti() : QSet<QString>{}, &testo)) return errore(testo);
  // The permissions are set while the folder still stands apart, so the restored archive never
  // appears at its final place with wider ones.
  if (conArchivio && (!comeArchivioNuovo(archivio) || !comeArchivioNuovo(nuova + QLatin1Char('/') + db::Session::nomeFileBlocco())))
    return errore(QStringLiteral("Impossibile proteggere il file ") + QDir::toNativeSeparators(archivio));
  if (!sostituzione.sostituisci(&testo)) return errore(testo);
  blocco.close();
  return RipristinoEseguito;
}

QStringList RiprendiRipristiniInterrotti() { return RiprendiSostituzioniInterrotte(); }

namespace {
// A data backup on the server: a new database of the name asked, listed on the login
// page; the passwords of the roles made are shown once.
int ripristinoSulServer(const QString& file, const std::function<QString()>& genera, QString* dettagliErrore, QWidget* finestra) {
  DatiMainForm* m = MainForm();
  const std::optional<QString> nome =
      ChiediTesto(QStringLiteral("Ripristino archivio"),
                  QStringLiteral("Il backup viene ripristinato in un nuovo database del server. Nome del nuovo database:"), false, finestra);
  // Both a cancelled question and a name made only of spaces leave the server as it was.
  if (!nome || nome->trimmed().isEmpty()) return RipristinoAnnullato;
  CursoreAttesa cursore;
  const EsitoRipristinoServer e = RipristinaSulServer(file, nome->trimmed(), genera);
  cursore.ripristina();
  if (!e.riuscito) {
    if (dettagliErrore) *dettagliErrore = e.errore + (e.dettagli.isEmpty() ? QString() : QStringLiteral("\n") + e.dettagli);
    return RipristinoErrore;
  }
  // The new database goes into the history of archives and becomes the current choice. If the
  // settings are not open or cannot be edited this is skipped, and the restore still counts as
  // done.
  if (m && m->TableSETTAGGI.isActive() && m->TableSETTAGGI.edit()) {
    m->TableSETTAGGI.setValue(QStringLiteral("PATHARCHIVI"),
                              AggiungiACronologia(nome->trimmed(), m->TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString()));
    m->TableSETTAGGI.setValue(QStringLiteral("DATABASE"), nome->trimmed());
    m->TableSETTAGGI.post();
  }
  if (!e.passwordNuove.isEmpty())
    MostraMessaggio(QStringLiteral("Agli utenti senza un accesso al server è stata assegnata una nuova password, che ora "
                                   "va comunicata loro (non sarà più mostrata):\r\n\r\n") +
                    e.passwordNuove.join(QStringLiteral("\r\n")));
  return RipristinoEseguito;
}
}  // namespace

// Asks for the file, the folder and a confirmation, then restores. Leaving at any question returns
// RipristinoAnnullato before anything is changed. On a server the ".VBKP" and ".VBKD" files still
// follow the folder path, since their content is plain files.
int EseguiRipristino(QString* dettagliErrore, const std::function<QString()>& genera) {
  DatiMainForm* m = MainForm();
  QWidget* finestra = m ? m->finestra : nullptr;
  RichiestaFile r;
  r.cartella = CartellaDocumenti;
  r.filtro = kFiltroApri;
  const QString file = ScegliFile(r, finestra);
  if (file.isEmpty()) return RipristinoAnnullato;
  // On a server a data backup never goes over an archive: it becomes a new database.
  if (ModalitaServer && estensioneMaiuscola(file) == QLatin1String(".VBK")) {
    const int esito = ripristinoSulServer(file, genera, dettagliErrore, finestra);
    if (!BinPath.isEmpty()) QDir::setCurrent(BinPath);
    return esito;
  }
  const QString cartella = ScegliCartella(QStringLiteral("Selezione directory"), QString(), finestra);
  if (cartella.isEmpty() || !EsisteCartella(cartella)) return RipristinoAnnullato;
  const QString ext = estensioneMaiuscola(file);
  // Stays null for an extension outside the table, and the restore then ends as cancelled. The
  // whole extension is compared, so ".VBKP" is not mistaken for ".VBK".
  const Domanda* d = nullptr;
  for (const Domanda& x : kDomande)
    if (ext == QLatin1String(x.estensione)) d = &x;
  if (!d) return RipristinoAnnullato;
  if (!ChiediConferma(QString::fromUtf8(d->primo) + QDir::toNativeSeparators(cartella) + QStringLiteral("\r\n\r\n") +
                          QString::fromUtf8(d->secondo),
                      Pulsante::No))
    return RipristinoAnnullato;
  CursoreAttesa cursore;
  QString dettagli;
  const int esito = RipristinaBackup(file, cartella, &dettagli);
  if (!BinPath.isEmpty()) QDir::setCurrent(BinPath);
  if (dettagliErrore) *dettagliErrore = dettagli;
  return esito;
}

// ---------------------------------------------------------------- form and entry

int EseguiBackup(bool backup, QString* fileSalvati, bool completo, bool interattivo) {
  if (fileSalvati) fileSalvati->clear();
  // `backup` and `completo` count only without the form. In the form the operation is a save, and
  // its check box decides whether the backup is full.
  if (!interattivo) return backup ? EseguiSalvataggio(completo, QString(), fileSalvati) : EseguiRipristino();
  DatiMainForm* m = MainForm();
  BackupForm f(m ? m->finestra : nullptr);
  // Closing the form without a save returns this 0; after a failed attempt it returns the code of
  // that attempt.
  f.nResult = 0;
  f.exec();
  if (fileSalvati) *fileSalvati = f.cFileSalvati;
  return f.nResult;
}

BackupForm::BackupForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BackupForm"));
  setWindowTitle(QStringLiteral("Backup archivio"));
  auto* l = new QVBoxLayout(this);
  LabelCAPTION = new QLabel;
  LabelCAPTION->setObjectName(QStringLiteral("LabelCAPTION"));
  LabelCAPTION->setWordWrap(true);
  QFont grassetto = LabelCAPTION->font();
  grassetto.setBold(true);
  LabelCAPTION->setFont(grassetto);
  l->addWidget(LabelCAPTION);
  auto* riga = new QHBoxLayout;
  ButtonEditFILE = new QLineEdit;
  ButtonEditFILE->setObjectName(QStringLiteral("ButtonEditFILE"));
  // The path can only come from the file dialog, so it always carries a choice the user made
  // there.
  ButtonEditFILE->setReadOnly(true);
  ButtonEditFILE->setMinimumWidth(420);
  ButtonEditFILEScegli = new QToolButton;
  ButtonEditFILEScegli->setObjectName(QStringLiteral("ButtonEditFILEScegli"));
  ButtonEditFILEScegli->setText(QStringLiteral("..."));
  riga->addWidget(ButtonEditFILE, 1);
  riga->addWidget(ButtonEditFILEScegli);
  l->addLayout(riga);
  CheckBoxMODELLI = new QCheckBox(QStringLiteral("Includi modelli, documenti delle pratiche e protocolli"));
  CheckBoxMODELLI->setObjectName(QStringLiteral("CheckBoxMODELLI"));
  CheckBoxMODELLI->setChecked(true);
  l->addWidget(CheckBoxMODELLI);
  const RigaPulsanti pulsanti = CreaRigaPulsanti(QStringLiteral("Salva"), "SpeedButtonSALVA");
  SpeedButtonSALVA = pulsanti.conferma;
  // Enabled once a file has been chosen. With an empty name EseguiSalvataggio would open a dialog
  // of its own.
  SpeedButtonSALVA->setEnabled(false);
  ButtonANNULLA = pulsanti.annulla;
  l->addLayout(pulsanti.riga);
  connect(ButtonEditFILEScegli, &QToolButton::clicked, this, &BackupForm::ButtonEditFILEPropertiesButtonClick);
  connect(SpeedButtonSALVA, &QPushButton::clicked, this, &BackupForm::SpeedButtonSALVAClick);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

void BackupForm::showEvent(QShowEvent* e) {
  LabelCAPTION->setText(QStringLiteral(
      "Funzionalità di backup automatico dell'archivio dati di Quorlen. Per impostare la frequenza del salvataggio dati o "
      "disabilitare l'opzione, utilizzare la funzione accessibile dal menu \"Strumenti | Impostazioni generali ...\""));
  // A wrapped label needs a height that depends on its width, and before the first layout the
  // width may be 0; 420, the file field's minimum, is used then. Without this the long text could
  // be cut.
  LabelCAPTION->setMinimumHeight(LabelCAPTION->heightForWidth(LabelCAPTION->width() > 0 ? LabelCAPTION->width() : 420));
  adjustSize();
  QDialog::showEvent(e);
}

void BackupForm::ButtonEditFILEPropertiesButtonClick() {
  DatiMainForm* m = MainForm();
  RichiestaFile r;
  r.salva = true;
  r.cartella = m && m->TableSETTAGGI.isActive() ? m->TableSETTAGGI.value(QStringLiteral("DIRECTORYBACKUP")).toString() : QString();
  if (r.cartella.isEmpty()) r.cartella = CartellaDocumenti;
  // On a second choice the name picked before is proposed again, but in the default backup folder,
  // not in the folder it was chosen from.
  const QString attuale = QFileInfo(ButtonEditFILE->text()).fileName();
  r.proposto = QDir(r.cartella).filePath(
      !attuale.isEmpty() ? attuale
                         : NomeBackupPredefinito(m ? m->DatabaseDati() : QString(), Oggi()) + QStringLiteral(".VBK"));
  r.filtro = kFiltroSalva;
  r.estensione = QStringLiteral("VBK");
  const QString scelto = ScegliFile(r, this);
  // A cancelled dialog keeps the earlier choice and the state of the save button.
  if (scelto.isEmpty()) return;
  ButtonEditFILE->setText(scelto);
  SpeedButtonSALVA->setEnabled(true);
}

void BackupForm::SpeedButtonSALVAClick() {
  // Disabled for the length of the save, so a second click cannot start another one on the same
  // file.
  SpeedButtonSALVA->setEnabled(false);
  lErrori = false;
  QString dettagli;
  nResult = EseguiSalvataggio(CheckBoxMODELLI->isChecked(), ButtonEditFILE->text(), &cFileSalvati, &dettagli);
  lErrori = nResult == BackupFileMancanti;
  SpeedButtonSALVA->setEnabled(true);
  // On a negative outcome the form stays open after the message, with the button enabled again, so
  // the user can retry or choose another file. Any other outcome closes it, and EseguiBackup reads
  // nResult and cFileSalvati from it.
  if (nResult < 0) {
    MessaggioErrore(TestoEsitoBackup(nResult, QString()), dettagli);
    return;
  }
  accept();
}

}  // namespace archive
