#include "platform/zip/Zip.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace compressione {

namespace {

const QString kAnnullata = QStringLiteral("Operazione annullata");

QString testoErrore(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

QString testoErroreApertura(int codice) {
  zip_error_t e;
  zip_error_init_with_code(&e, codice);
  const QString r = testoErrore(&e);
  zip_error_fini(&e);
  return r;
}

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
  QString nome = voce.nome.isEmpty() ? fi.fileName() : voce.nome;
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!fi.isDir()) {
    lista->append({fi.absoluteFilePath(), nome});
    *totale += fi.size();
    return;
  }
  if (!nome.endsWith(QLatin1Char('/'))) nome += QLatin1Char('/');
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
  std::sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) { return a.nome < b.nome; });
  *lista += dentro;
}

bool dentro(const QString& percorsoCanonico, const QString& baseCanonica) {
  return percorsoCanonico == baseCanonica || percorsoCanonico.startsWith(baseCanonica + QLatin1Char('/'));
}

bool eCollegamento(zip_t* za, zip_uint64_t i) {
  zip_uint8_t sistema = 0;
  zip_uint32_t attributi = 0;
  if (zip_file_get_external_attributes(za, i, 0, &sistema, &attributi) != 0) return false;
  return sistema == ZIP_OPSYS_UNIX && ((attributi >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

QString NomePulitoVoce(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList parti;
  for (QString parte : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // A drive ("C:") or a drive-relative start ("C:dati") only at the head of the name.
    if (parti.isEmpty() && parte.size() >= 2 && parte.at(1) == QLatin1Char(':') && parte.at(0).isLetter())
      parte = parte.mid(2);
    if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")) continue;
    parti << parte;
  }
  return parti.join(QLatin1Char('/'));
}

bool CreaZip(const QString& fileZip, const QList<Voce>& voci, QString* errore, const Progresso& progresso) {
  QList<FileDaAggiungere> lista;
  qint64 totale = 0;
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

  int codice = 0;
  ArchivioAperto a;
  a.za = zip_open(QFile::encodeName(fileZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
  if (!a.za) {
    if (errore) *errore = QStringLiteral("Impossibile creare l'archivio %1: %2").arg(fileZip, testoErroreApertura(codice));
    return false;
  }
  StatoCreazione stato{&progresso, totale};
  for (const FileDaAggiungere& f : lista) {
    const QByteArray nome = f.nome.toUtf8();
    zip_int64_t indice = -1;
    if (f.percorso.isEmpty()) {
      indice = zip_dir_add(a.za, nome.constData(), ZIP_FL_ENC_UTF_8);
    } else {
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
  if (zip_close(a.za) != 0) {
    if (errore)
      *errore = stato.annullata ? kAnnullata
                                : QStringLiteral("Impossibile scrivere l'archivio %1: %2").arg(fileZip, testoErrore(zip_get_error(a.za)));
    return false;  // the guard discards the archive; an older file stays as it was
  }
  a.za = nullptr;
  if (progresso) progresso(totale, totale);
  return true;
}

bool ElencoZip(const QString& fileZip, QList<VoceArchivio>* voci, QString* errore) {
  ArchivioAperto a;
  a.za = apriInLettura(fileZip, errore);
  if (!a.za) return false;
  const zip_int64_t n = zip_get_num_entries(a.za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(a.za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0) continue;
    VoceArchivio v;
    v.nome = QString::fromUtf8(st.name);
    v.cartella = v.nome.endsWith(QLatin1Char('/'));
    if (st.valid & ZIP_STAT_SIZE) v.dimensione = static_cast<qint64>(st.size);
    if (st.valid & ZIP_STAT_COMP_SIZE) v.compressa = static_cast<qint64>(st.comp_size);
    if (st.valid & ZIP_STAT_MTIME) v.modifica = QDateTime::fromSecsSinceEpoch(st.mtime);
    if (voci) voci->append(v);
  }
  return true;
}

bool EstraiZip(const QString& fileZip, const QString& cartella, QString* errore, const Progresso& progresso,
               EsitoEstrazione* esito) {
  ArchivioAperto a;
  a.za = apriInLettura(fileZip, errore);
  if (!a.za) return false;
  const QString base = QDir(cartella).absolutePath();
  if (!QDir().mkpath(base)) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella %1").arg(base);
    return false;
  }
  const QString baseCanonica = QFileInfo(base).canonicalFilePath();

  const zip_int64_t n = zip_get_num_entries(a.za, 0);
  qint64 totale = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(a.za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      totale += static_cast<qint64>(st.size);
  }
  qint64 fatto = 0;
  QByteArray buffer(256 * 1024, Qt::Uninitialized);
  EsitoEstrazione locale;
  EsitoEstrazione& e = esito ? *esito : locale;

  for (zip_int64_t i = 0; i < n; ++i) {
    const auto indice = static_cast<zip_uint64_t>(i);
    const QString nome = QString::fromUtf8(zip_get_name(a.za, indice, ZIP_FL_ENC_GUESS));
    const QString pulito = NomePulitoVoce(nome);
    if (pulito.isEmpty() || eCollegamento(a.za, indice)) {
      e.scartati << nome;
      continue;
    }
    const QString destinazione = base + QLatin1Char('/') + pulito;
    const bool eCartella = nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\'));
    const QString contenitore = eCartella ? destinazione : QFileInfo(destinazione).absolutePath();
    // A folder inside the target may itself be a link that leads elsewhere.
    if (!QDir().mkpath(contenitore) || !dentro(QFileInfo(contenitore).canonicalFilePath(), baseCanonica)) {
      e.scartati << nome;
      continue;
    }
    if (eCartella) continue;

    zip_file_t* zf = zip_fopen_index(a.za, indice, 0);
    QSaveFile out(destinazione);
    if (!zf || !out.open(QIODevice::WriteOnly)) {
      if (errore)
        *errore = QStringLiteral("Impossibile estrarre %1 dall'archivio: %2")
                      .arg(nome, zf ? out.errorString() : testoErrore(zip_get_error(a.za)));
      if (zf) zip_fclose(zf);
      return false;
    }
    bool riuscito = true;
    QString motivo;
    for (;;) {
      const zip_int64_t letti = zip_fread(zf, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
      if (letti < 0) {
        riuscito = false;
        motivo = testoErrore(zip_file_get_error(zf));
        break;
      }
      if (letti == 0) break;
      if (out.write(buffer.constData(), letti) != letti) {
        riuscito = false;
        motivo = out.errorString();
        break;
      }
      fatto += letti;
      if (progresso && !progresso(fatto, totale)) {
        zip_fclose(zf);
        out.cancelWriting();
        if (errore) *errore = kAnnullata;
        return false;
      }
    }
    zip_fclose(zf);
    if (!riuscito || !out.commit()) {
      if (errore)
        *errore = QStringLiteral("Impossibile estrarre %1 dall'archivio: %2").arg(nome, motivo.isEmpty() ? out.errorString() : motivo);
      return false;
    }
    e.estratti << destinazione;
  }
  if (progresso) progresso(totale, totale);
  return true;
}

}  // namespace compressione
