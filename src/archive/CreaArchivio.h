#pragma once
// Building archive tables from the data dictionary of the system folder: a whole new
// archive (tables, indexes, full-text fields, default rows, files from the system
// folder, the version row), one missing table, or one table rebuilt in place to its
// new definition keeping its rows (the upgrade's restructure).

#include <QString>

namespace db {
class Session;
}

namespace archive {

enum class EsitoCreazione {
  Eseguita,
  Rinunciata,  // the user declined to overwrite an existing archive: nothing was touched
  Errore,      // the engine refused; a whole archive is then left as it was before
};

// Version a new archive starts at; the version steps bring it up at its first login.
inline constexpr const char* VersioneNuovoArchivio = "2.01";

// On the archive open in `dati`, with the dictionary of `sistema`.
//  - empty `tabella`, no restructure: the whole archive, asking first when the
//    archive already holds one; files are copied into `cartellaFile`;
//  - a table, no restructure: that table made again, empty, with its default rows;
//  - a table, restructure: that table rebuilt to the dictionary keeping its rows.
EsitoCreazione CreaTabelleArchivio(db::Session& dati, db::Session& sistema, const QString& cartellaFile,
                                   const QString& tabella, bool ristruttura, QString* errore = nullptr);

// The same on an archive folder (or, in server mode, a server database): works
// through the main window's sessions, opening the archive when they are not on it.
// Engine errors are shown to the user.
EsitoCreazione CreaTabelleArchivio(const QString& archivio, const QString& tabella = {}, bool ristruttura = false);

// Writes the default rows of a newly made table (nothing for tables without any).
bool ScriviRighePredefinite(db::Session& dati, const QString& tabella, QString* errore = nullptr);

// Creates VERSIONE when missing; stores the program's version in its row, or a new
// archive's version when it has none.
bool PreparaVersione(db::Session& dati, QString* errore = nullptr);

}  // namespace archive
