#pragma once
// ZIP archives over libzip: make one from files and folders, list it, extract it.
// Extraction is for archives from anywhere: every entry lands inside the target
// folder under its cleaned name (drive letters, absolute roots and ".." parts
// dropped); links and entries that would still end up outside are left out.
// Names are stored in UTF-8. Long work reports progress and can be cancelled.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace compressione {

// Work done and total, in bytes; false cancels the operation.
using Progresso = std::function<bool(qint64 fatto, qint64 totale)>;

struct Voce {
  QString percorso;  // file or folder on disk; a folder is added with everything below it
  QString nome;      // its name inside the archive ("/"-separated); empty = the base name
};

struct VoceArchivio {
  QString nome;
  qint64 dimensione = 0;
  qint64 compressa = 0;
  QDateTime modifica;
  bool cartella = false;
};

// Writes the archive, replacing a file of that name only when it is complete; on
// failure or cancel an older archive of that name stays as it was.
bool CreaZip(const QString& fileZip, const QList<Voce>& voci, QString* errore = nullptr,
             const Progresso& progresso = {});

// An entry written from bytes held in memory (a file made for the archive only).
struct VoceDati {
  QString nome;  // "/"-separated name inside the archive
  QByteArray dati;
};
// Writes the archive of those entries, with the same guarantee as CreaZip.
bool CreaZipDaDati(const QString& fileZip, const QList<VoceDati>& voci, QString* errore = nullptr);

bool ElencoZip(const QString& fileZip, QList<VoceArchivio>* voci, QString* errore = nullptr);

struct EsitoEstrazione {
  QStringList estratti;  // full paths of the files written
  QStringList scartati;  // entry names left out (links, names that clean to nothing)
};

// How much an extraction may write: a small archive that expands without end (a
// "ZIP bomb") stops at the first limit passed.
struct LimitiEstrazione {
  qint64 byteMassimi = qint64(2048) * 1024 * 1024;  // bytes written, all entries together
  double rapportoMassimo = 100;                       // bytes written per byte of the archive (past 10 MB)
};
// The installation's limits (EstrazioneMassimaMB, EstrazioneRapportoMassimo).
LimitiEstrazione LimitiInstallazione();

// Existing files of the same name are replaced; a name that is a symbolic link, or
// whose folders are, is never written through. A cancel stops after the file in
// progress; what was already written stays. Past a limit the work stops with an
// error and the files and folders it made are removed.
bool EstraiZip(const QString& fileZip, const QString& cartella, QString* errore = nullptr,
               const Progresso& progresso = {}, EsitoEstrazione* esito = nullptr,
               const LimitiEstrazione& limiti = LimitiInstallazione());

// One entry, found by its exact name, read into memory; nothing is written to
// disk. False when the entry is missing, is a link or expands past the limits.
bool LeggiVoceZip(const QString& fileZip, const QString& nome, QByteArray* dati, QString* errore = nullptr,
                  const LimitiEstrazione& limiti = LimitiInstallazione());

// The relative path an entry is extracted to, "/"-separated; empty when nothing is left.
QString NomePulitoVoce(const QString& nome);

}  // namespace compressione
