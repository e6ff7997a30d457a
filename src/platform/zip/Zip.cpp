/*
 * Creates, lists and extracts ZIP archives with libzip. For writing, the chosen files and folders
 * are first flattened into a list, then registered as sources; their bytes are read only when
 * zip_close runs, which is also when progress and cancelling take effect. For extraction, each
 * entry name is cleaned, its folders are prepared below the base, and its bytes are copied through
 * FileSicuro while one counter runs against a limit for the whole archive. Entries that do not
 * pass the name, link or folder checks are skipped and reported, while a read or write error ends
 * the extraction.
 */
#include "platform/zip/Zip.h"

#include "platform/file/FileSicuro.h"
#include "platform/settings/ImpostazioniInstallazione.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace compressione {

namespace {

const QString kAnnullata = QStringLiteral("Operazione annullata");

// libzip's texts are English: the user reads what went wrong in Italian, by the code.
QString testoErrore(zip_error_t* e) {
  switch (zip_error_code_zip(e)) {
    case ZIP_ER_OK: return QStringLiteral("nessun errore");
    case ZIP_ER_MULTIDISK: return QStringLiteral("archivio su più volumi non gestito");
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE: return QStringLiteral("impossibile scrivere il file (disco pieno o accesso negato)");
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_TELL: return QStringLiteral("errore di lettura del file");
    case ZIP_ER_CRC: return QStringLiteral("il contenuto non corrisponde al codice di controllo: file danneggiato");
    case ZIP_ER_NOENT: return QStringLiteral("file non trovato");
    case ZIP_ER_EXISTS: return QStringLiteral("il file esiste già");
    case ZIP_ER_OPEN: return QStringLiteral("impossibile aprire il file");
    case ZIP_ER_MEMORY: return QStringLiteral("memoria insufficiente");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("metodo di compressione non gestito");
    case ZIP_ER_EOF: return QStringLiteral("il file termina prima del previsto: file incompleto o danneggiato");
    case ZIP_ER_NOZIP: return QStringLiteral("il file non è un archivio ZIP o è danneggiato");
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("archivio ZIP danneggiato");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("archivio ZIP cifrato: non gestito");
    case ZIP_ER_CANCELLED: return kAnnullata;
    default: return QStringLiteral("errore interno nella gestione dell'archivio ZIP (codice %1)").arg(zip_error_code_zip(e));
  }
}

// zip_open reports a failure as a bare number, so it is wrapped in a zip_error_t that testoErrore
// can read.
QString testoErroreApertura(int codice) {
  zip_error_t e;
  zip_error_init_with_code(&e, codice);
  const QString r = testoErrore(&e);
  zip_error_fini(&e);
  return r;
}

// Drops the archive on an early return, along with any changes not yet written. After a successful
// zip_close the handle is already freed, so the owner must set za to null or it would be freed
// twice.
struct ArchivioAperto {
  zip_t* za = nullptr;
  ~ArchivioAperto() {
    if (za) zip_discard(za);
  }
};

zip_t* apriInLettura(const QString& fileZip, QString* errore) {
  int codice = 0;
  zip_t* za = zip_open(QFile::encodeName(fileZip).constData(), ZIP_RDONLY, &codice);
  if (!za && errore)
    *errore = QStringLiteral("Impossibile aprire l'archivio %1: %2").arg(fileZip, testoErroreApertura(codice));
  return za;
}

// Shared by the file sources of one CreaZip call, so that fatto runs over the whole archive and
// not over one file.
struct StatoCreazione {
  const Progresso* progresso;
  qint64 totale;
  qint64 fatto = 0;
  bool annullata = false;
};

// A file read by libzip through us, so that progress is counted in bytes and a
// cancel stops the writing in the middle of a large file.
struct FileSorgente {
  QFile file;
  StatoCreazione* stato;
  zip_error_t errore;
  FileSorgente(const QString& percorso, StatoCreazione* s) : file(percorso), stato(s) { zip_error_init(&errore); }
  ~FileSorgente() { zip_error_fini(&errore); }
};

// Answers libzip's requests for one file on disk. A failing command stores its reason in f->errore
// and returns -1; libzip then asks for that reason with ZIP_SOURCE_ERROR. A read of 0 bytes means
// the end of the file.
zip_int64_t leggiSorgente(void* ud, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando) {
  auto* f = static_cast<FileSorgente*>(ud);
  switch (comando) {
    case ZIP_SOURCE_OPEN:
      if (!f->file.open(QIODevice::ReadOnly)) {
        zip_error_set(&f->errore, ZIP_ER_OPEN, 0);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      // Once one source has been cancelled, a read on another one fails at once, without calling
      // progress again.
      if (f->stato->annullata) {
        zip_error_set(&f->errore, ZIP_ER_CANCELLED, 0);
        return -1;
      }
      const qint64 letti = f->file.read(static_cast<char*>(dati), static_cast<qint64>(lunghezza));
      if (letti < 0) {
        zip_error_set(&f->errore, ZIP_ER_READ, 0);
        return -1;
      }
      StatoCreazione* s = f->stato;
      // totale was measured before the writing began. If a file grows in the meantime the count
      // stops at the total: with 95 of 100 done, a read of 10 gives 100, not 105.
      s->fatto = qMin(s->fatto + letti, s->totale);
      if (*s->progresso && letti > 0 && !(*s->progresso)(s->fatto, s->totale)) {
        s->annullata = true;
        zip_error_set(&f->errore, ZIP_ER_CANCELLED, 0);
        return -1;
      }
      return letti;
    }
    case ZIP_SOURCE_CLOSE:
      f->file.close();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(dati);
      zip_stat_init(st);
      // Goes by the file name, because libzip may ask for the size and time while the source is
      // not open.
      const QFileInfo fi(f->file.fileName());
      st->size = static_cast<zip_uint64_t>(fi.size());
      st->mtime = static_cast<time_t>(fi.lastModified().toSecsSinceEpoch());
      st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&f->errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
      delete f;  // libzip owns the source from zip_source_function on
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // The list ends with -1. Seeking is not among the commands, so libzip has to read the source
      // from start to end.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&f->errore, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

struct FileDaAggiungere {
  QString percorso;  // empty for a folder entry
  QString nome;
};

// Folders are walked without following links, so an archive never carries files
// from outside the folders that were chosen.
void raccogli(const Voce& voce, QList<FileDaAggiungere>* lista, qint64* totale) {
  const QFileInfo fi(voce.percorso);
  // A name given in the Voce takes the place of the file's own. For a folder /x/docs with no name
  // given, holding a/b.txt, the list gets "docs/", "docs/a/" and "docs/a/b.txt".
  QString nome = voce.nome.isEmpty() ? fi.fileName() : voce.nome;
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!fi.isDir()) {
    lista->append({fi.absoluteFilePath(), nome});
    *totale += fi.size();
    return;
  }
  if (!nome.endsWith(QLatin1Char('/'))) nome += QLatin1Char('/');
  // Folders get entries of their own, with an empty percorso, so that empty ones survive in the
  // archive.
  lista->append({QString(), nome});
  const QDir base(fi.absoluteFilePath());
  QDirIterator it(base.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  QList<FileDaAggiungere> dentro;
  while (it.hasNext()) {
    it.next();
    const QFileInfo f = it.fileInfo();
    const QString relativo = nome + base.relativeFilePath(f.absoluteFilePath());
    if (f.isDir()) {
      dentro.append({QString(), relativo + QLatin1Char('/')});
    } else {
      dentro.append({f.absoluteFilePath(), relativo});
      *totale += f.size();
    }
  }
  // The walk has no fixed order. Sorting by name makes the archive's order repeatable and puts a
  // folder before its contents, since "docs/a/" is a prefix of "docs/a/b.txt".
  std::sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) { return a.nome < b.nome; });
  *lista += dentro;
}

// The added slash keeps a sibling out: with base /tmp/out, the path /tmp/out2/x starts with the
// same letters but is not inside. Both paths must be canonical, or links and ".." would make the
// comparison meaningless.
bool dentro(const QString& percorsoCanonico, const QString& baseCanonica) {
  return percorsoCanonico == baseCanonica || percorsoCanonico.startsWith(baseCanonica + QLatin1Char('/'));
}

// For entries made on Unix the upper 16 bits of the attributes hold the file mode. 0xA1FF0000
// shifted gives 0xA1FF, octal 120777, whose type bits 120000 mean a symbolic link.
bool eCollegamento(zip_t* za, zip_uint64_t i) {
  zip_uint8_t sistema = 0;
  zip_uint32_t attributi = 0;
  if (zip_file_get_external_attributes(za, i, 0, &sistema, &attributi) != 0) return false;
  return sistema == ZIP_OPSYS_UNIX && ((attributi >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

// Turns an entry name into a relative path with forward slashes. Parts equal to ".." are dropped,
// not resolved: "C:\dati\..\a.txt" gives "dati/a.txt" and "../../x" gives "x". The result may be
// empty, as for "../", and different names may give the same path, so callers must handle both.
QString NomePulitoVoce(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList parti;
  for (QString parte : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // A drive ("C:") or a drive-relative start ("C:dati") only at the head of the name.
    if (parti.isEmpty() && parte.size() >= 2 && parte.at(1) == QLatin1Char(':') && parte.at(0).isLetter())
      parte = parte.mid(2);
    // Tested after the drive is cut off, so that "C:" alone vanishes and "C:.." counts as "..".
    if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")) continue;
    parti << parte;
  }
  return parti.join(QLatin1Char('/'));
}

// A new archive in place of `fileZip` (written only when closed); false with the reason.
static bool creaArchivio(const QString& fileZip, ArchivioAperto* a, QString* errore) {
  int codice = 0;
  a->za = zip_open(QFile::encodeName(fileZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
  if (!a->za && errore) *errore = QStringLiteral("Impossibile creare l'archivio %1: %2").arg(fileZip, testoErroreApertura(codice));
  return a->za != nullptr;
}

bool CreaZip(const QString& fileZip, const QList<Voce>& voci, QString* errore, const Progresso& progresso) {
  QList<FileDaAggiungere> lista;
  qint64 totale = 0;
  // The whole list is built before the archive is opened: the total is needed for progress, and a
  // missing file ends the call with nothing begun.
  for (const Voce& v : voci) {
    if (!QFileInfo::exists(v.percorso)) {
      if (errore) *errore = QStringLiteral("Il file %1 non esiste").arg(v.percorso);
      return false;
    }
    raccogli(v, &lista, &totale);
  }
  if (lista.isEmpty()) {
    if (errore) *errore = QStringLiteral("Nessun file da inserire nell'archivio %1").arg(fileZip);
    return false;
  }

  ArchivioAperto a;
  if (!creaArchivio(fileZip, &a, errore)) return false;
  // The sources keep a pointer to this object while zip_close reads them. It is destroyed before
  // the archive guard above, so the close and free commands in leggiSorgente must not touch it.
  StatoCreazione stato{&progresso, totale};
  for (const FileDaAggiungere& f : lista) {
    const QByteArray nome = f.nome.toUtf8();
    zip_int64_t indice = -1;
    if (f.percorso.isEmpty()) {
      indice = zip_dir_add(a.za, nome.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // Ownership moves in steps. The unique_ptr frees the object if no source can be made; after
      // that the source owns it, and zip_source_free deletes it through ZIP_SOURCE_FREE. Once
      // zip_file_add succeeds the archive owns the source, and freeing it here would be a double
      // free.
      auto sorgente = std::make_unique<FileSorgente>(f.percorso, &stato);
      zip_source_t* src = zip_source_function(a.za, &leggiSorgente, sorgente.get());
      if (src) {
        sorgente.release();
        indice = zip_file_add(a.za, nome.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) zip_source_free(src);
      }
    }
    if (indice < 0) {
      if (errore) *errore = QStringLiteral("Impossibile aggiungere %1 all'archivio: %2").arg(f.nome, testoErrore(zip_get_error(a.za)));
      return false;
    }
  }
  // The files are read and compressed here, so a file that cannot be opened or a cancel shows up
  // as a failure of this call.
  if (zip_close(a.za) != 0) {
    if (errore)
      *errore = stato.annullata ? kAnnullata
                                : QStringLiteral("Impossibile scrivere l'archivio %1: %2").arg(fileZip, testoErrore(zip_get_error(a.za)));
    return false;  // the guard discards the archive; an older file stays as it was
  }
  a.za = nullptr;
  // The archive is already complete, so the answer is ignored. When there are only folders or
  // empty files this is the sole progress call, with 0 and 0.
  if (progresso) progresso(totale, totale);
  return true;
}

bool CreaZipDaDati(const QString& fileZip, const QList<VoceDati>& voci, QString* errore) {
  if (voci.isEmpty()) {
    if (errore) *errore = QStringLiteral("Nessun file da inserire nell'archivio %1").arg(fileZip);
    return false;
  }
  ArchivioAperto a;
  if (!creaArchivio(fileZip, &a, errore)) return false;
  // The bytes stay with the caller's list until the archive is closed below.
  for (const VoceDati& v : voci) {
    const QByteArray nome = v.nome.toUtf8();
    // The last argument 0 tells libzip not to free the bytes, which it reads in place.
    zip_source_t* src = zip_source_buffer(a.za, v.dati.constData(), static_cast<zip_uint64_t>(v.dati.size()), 0);
    zip_int64_t indice = -1;
    if (src) {
      indice = zip_file_add(a.za, nome.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (indice < 0) zip_source_free(src);
    }
    if (indice < 0) {
      if (errore) *errore = QStringLiteral("Impossibile aggiungere %1 all'archivio: %2").arg(v.nome, testoErrore(zip_get_error(a.za)));
      return false;
    }
  }
  if (zip_close(a.za) != 0) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere l'archivio %1: %2").arg(fileZip, testoErrore(zip_get_error(a.za)));
    return false;
  }
  a.za = nullptr;
  return true;
}

// Appends to voci without clearing it; with a null list the call just tells whether the archive
// opens. Names are given as stored, not passed through NomePulitoVoce.
bool ElencoZip(const QString& fileZip, QList<VoceArchivio>* voci, QString* errore) {
  ArchivioAperto a;
  a.za = apriInLettura(fileZip, errore);
  if (!a.za) return false;
  const zip_int64_t n = zip_get_num_entries(a.za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    // An entry that cannot be described is left out, and the listing goes on.
    if (zip_stat_index(a.za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0) continue;
    VoceArchivio v;
    v.nome = QString::fromUtf8(st.name);
    v.cartella = v.nome.endsWith(QLatin1Char('/'));
    // libzip marks which fields it could fill in; the others keep the defaults of VoceArchivio.
    if (st.valid & ZIP_STAT_SIZE) v.dimensione = static_cast<qint64>(st.size);
    if (st.valid & ZIP_STAT_COMP_SIZE) v.compressa = static_cast<qint64>(st.comp_size);
    if (st.valid & ZIP_STAT_MTIME) v.modifica = QDateTime::fromSecsSinceEpoch(st.mtime);
    if (voci) voci->append(v);
  }
  return true;
}

LimitiEstrazione LimitiInstallazione() {
  LimitiEstrazione l;
  const qint64 mb = settings::leggi(settings::Chiave::EstrazioneMassimaMB).toLongLong();
  const double rapporto = settings::leggi(settings::Chiave::EstrazioneRapportoMassimo).toDouble();
  // A setting that is missing, not a number or not positive leaves the default of LimitiEstrazione
  // in place. A value of 500 gives 524288000 bytes.
  if (mb > 0) l.byteMassimi = mb * 1024 * 1024;
  if (rapporto > 0) l.rapportoMassimo = rapporto;
  return l;
}

namespace {
constexpr qint64 kMinimoPerRapporto = qint64(10) * 1024 * 1024;

// What an extraction made, so that a stop past a limit leaves nothing behind.
struct Estrazione {
  QStringList fileNuovi, cartelleNuove;
  // Folders go in reverse order of creation, so that inner ones are removed before outer ones.
  // rmdir fails on a folder that is not empty, which leaves in place one that holds other files.
  void annulla() {
    for (const QString& f : fileNuovi) QFile::remove(f);
    for (auto it = cartelleNuove.crbegin(); it != cartelleNuove.crend(); ++it) QDir().rmdir(*it);
  }
};

// The folders of `relativo` below `base`, made when missing and remembered; false
// when an existing part is a link or the result lies outside the base.
bool preparaCartelle(const QString& base, const QString& baseCanonica, const QString& relativo, Estrazione& x) {
  if (!scrittura::PercorsoSenzaCollegamenti(base, relativo)) return false;
  QString corrente = base;
  for (const QString& parte : relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    corrente += QLatin1Char('/') + parte;
    // Existing folders are not recorded, so annulla will not try to remove them. If a file already
    // has this name, mkdir fails and the entry is discarded.
    if (QFileInfo(corrente).isDir()) continue;
    if (!QDir().mkdir(corrente)) return false;
    x.cartelleNuove << corrente;
  }
  return dentro(QFileInfo(corrente).canonicalFilePath(), baseCanonica);
}

enum class Copia { Fatta, Errore, Annullata, OltreLimite };

// One entry into its file, counting against the limits.
Copia copiaVoce(zip_file_t* zf, scrittura::FileSicuro& out, QByteArray& buffer, qint64& fatto, qint64 totale, qint64 massimo,
                const Progresso& progresso, QString* motivo) {
  for (;;) {
    const zip_int64_t letti = zip_fread(zf, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (letti < 0) {
      *motivo = testoErrore(zip_file_get_error(zf));
      return Copia::Errore;
    }
    if (letti == 0) return Copia::Fatta;
    // Counted and compared before writing, so the bytes that pass the limit never reach the file.
    // fatto belongs to the caller and runs on from entry to entry: many small entries reach the
    // limit just as one large entry does.
    fatto += letti;
    if (fatto > massimo) return Copia::OltreLimite;
    if (out.write(QByteArray::fromRawData(buffer.constData(), static_cast<qsizetype>(letti))) != letti) {
      *motivo = out.device()->errorString();
      return Copia::Errore;
    }
    if (progresso && !progresso(fatto, totale)) return Copia::Annullata;
  }
}
}  // namespace

bool EstraiZip(const QString& fileZip, const QString& cartella, QString* errore, const Progresso& progresso,
               EsitoEstrazione* esito, const LimitiEstrazione& limiti) {
  ArchivioAperto a;
  a.za = apriInLettura(fileZip, errore);
  if (!a.za) return false;
  const QString base = QDir(cartella).absolutePath();
  if (scrittura::CollegamentoSimbolico(base) || !QDir().mkpath(base)) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella %1").arg(base);
    return false;
  }
  // Taken after mkpath, because canonicalFilePath gives an empty string for a path that does not
  // exist.
  const QString baseCanonica = QFileInfo(base).canonicalFilePath();
  const zip_int64_t n = zip_get_num_entries(a.za, 0);
  qint64 totale = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(a.za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      totale += static_cast<qint64>(st.size);
  }
  // The declared sizes may lie: the bytes really written are counted too.
  // The ratio counts from a floor on: a few megabytes of text or blank pages may
  // compress far better than 100:1 and harm nobody.
  const double perRapporto = limiti.rapportoMassimo * static_cast<double>(qMax<qint64>(QFileInfo(fileZip).size(), 1));
  // With a ratio of 100, an archive of 51200 bytes would allow 5120000, so the floor of 10485760
  // applies; one of 1048576 bytes allows 104857600. byteMassimi caps either result. The 9.0e18
  // bound keeps the double within the range of qint64, outside which the conversion is undefined.
  const qint64 massimo =
      qMin(limiti.byteMassimi, qMax(kMinimoPerRapporto, static_cast<qint64>(qMin(perRapporto, 9.0e18))));
  const QString oltre = QStringLiteral("L'archivio %1 si espande oltre il limite consentito: estrazione interrotta").arg(fileZip);
  Estrazione x;
  // Archives that declare too much stop here, before any entry is written.
  if (totale > massimo) {
    if (errore) *errore = oltre;
    return false;
  }
  qint64 fatto = 0;
  QByteArray buffer(256 * 1024, Qt::Uninitialized);
  EsitoEstrazione locale;
  EsitoEstrazione& e = esito ? *esito : locale;

  for (zip_int64_t i = 0; i < n; ++i) {
    const auto indice = static_cast<zip_uint64_t>(i);
    const QString nome = QString::fromUtf8(zip_get_name(a.za, indice, ZIP_FL_ENC_GUESS));
    const QString pulito = NomePulitoVoce(nome);
    const bool eCartella = nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\'));
    // The parent folder of a file: "a/b/c.txt" gives "a/b" and "c.txt" gives an empty string, for
    // which preparaCartelle checks just the base.
    const QString relativoCartella = eCartella ? pulito : pulito.section(QLatin1Char('/'), 0, -2);
    if (pulito.isEmpty() || eCollegamento(a.za, indice) || !preparaCartelle(base, baseCanonica, relativoCartella, x)) {
      e.scartati << nome;
      continue;
    }
    if (eCartella) continue;
    const QString destinazione = base + QLatin1Char('/') + pulito;
    // A link planted at the entry's name is left alone, with the entry.
    if (scrittura::CollegamentoSimbolico(destinazione)) {
      e.scartati << nome;
      continue;
    }
    // Noted before the file is written, since afterwards it would exist in either case. A file
    // that replaces an older one is not recorded, so annulla does not delete it.
    const bool nuovo = !QFileInfo::exists(destinazione);
    zip_file_t* zf = zip_fopen_index(a.za, indice, 0);
    scrittura::FileSicuro out(destinazione);
    QString motivo;
    if (!zf || !out.open(&motivo)) {
      if (errore) *errore = QStringLiteral("Impossibile estrarre %1 dall'archivio: %2").arg(nome, zf ? motivo : testoErrore(zip_get_error(a.za)));
      if (zf) zip_fclose(zf);
      return false;
    }
    const Copia c = copiaVoce(zf, out, buffer, fatto, totale, massimo, progresso, &motivo);
    zip_fclose(zf);
    // Only this outcome undoes the earlier entries, and the list of extracted files is emptied to
    // match. After a cancel or an error, files already committed stay on disk and in the list.
    if (c == Copia::OltreLimite) {
      out.cancel();
      x.annulla();
      e.estratti.clear();
      if (errore) *errore = oltre;
      return false;
    }
    if (c == Copia::Annullata) {
      if (errore) *errore = kAnnullata;
      return false;
    }
    if (c == Copia::Errore || !out.commit(&motivo)) {
      if (errore) *errore = QStringLiteral("Impossibile estrarre %1 dall'archivio: %2").arg(nome, motivo);
      return false;
    }
    if (nuovo) x.fileNuovi << destinazione;
    e.estratti << destinazione;
  }
  // Skipped entries count in totale but never in fatto, so this last call is what brings progress
  // to the end.
  if (progresso) progresso(totale, totale);
  return true;
}

bool LeggiVoceZip(const QString& fileZip, const QString& nome, QByteArray* dati, QString* errore,
                  const LimitiEstrazione& limiti) {
  ArchivioAperto a;
  a.za = apriInLettura(fileZip, errore);
  if (!a.za) return false;
  const QByteArray n = nome.toUtf8();
  // Looks for the name exactly as stored in the archive; it is not cleaned first, so "a\b.txt" and
  // "a/b.txt" are different names here.
  const zip_int64_t i = zip_name_locate(a.za, n.constData(), ZIP_FL_ENC_UTF_8);
  if (i < 0 || eCollegamento(a.za, static_cast<zip_uint64_t>(i))) {
    if (errore) *errore = QStringLiteral("L'archivio %1 non contiene %2").arg(fileZip, nome);
    return false;
  }
  const double perRapporto = limiti.rapportoMassimo * static_cast<double>(qMax<qint64>(QFileInfo(fileZip).size(), 1));
  const qint64 massimo =
      qMin(limiti.byteMassimi, qMax(kMinimoPerRapporto, static_cast<qint64>(qMin(perRapporto, 9.0e18))));
  zip_file_t* zf = zip_fopen_index(a.za, static_cast<zip_uint64_t>(i), 0);
  if (!zf) {
    if (errore) *errore = QStringLiteral("Impossibile leggere %1 dall'archivio: %2").arg(nome, testoErrore(zip_get_error(a.za)));
    return false;
  }
  QByteArray r;
  QByteArray buffer(64 * 1024, Qt::Uninitialized);
  bool ok = true;
  for (;;) {
    const zip_int64_t letti = zip_fread(zf, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (letti < 0) {
      if (errore) *errore = QStringLiteral("Impossibile leggere %1 dall'archivio: %2").arg(nome, testoErrore(zip_file_get_error(zf)));
      ok = false;
      break;
    }
    if (letti == 0) break;
    // Checked before appending, so the buffer in memory never grows past the limit, whatever size
    // the entry declares.
    if (r.size() + letti > massimo) {
      if (errore) *errore = QStringLiteral("L'archivio %1 si espande oltre il limite consentito: estrazione interrotta").arg(fileZip);
      ok = false;
      break;
    }
    r.append(buffer.constData(), static_cast<qsizetype>(letti));
  }
  zip_fclose(zf);
  // Assigned only after a complete read: on failure the caller's array keeps its old content.
  if (ok && dati) *dati = r;
  return ok;
}

}  // namespace compressione
