#pragma once
// The archive of a server database copied into this program's local format (and a
// local archive onto the server, the same way): a new archive with every table of the origin, its fields, indexes,
// full-text fields and auto-increment counters, and every row. The rows are read in
// one consistent read-only transaction of the session given, so other workstations
// go on working while the copy is taken.

#include "platform/zip/Zip.h"

#include <QString>

namespace db {
class Session;
}

namespace archive {

// Copies the archive open in `origine` into a new local archive in the folder
// `cartella` (which must hold no archive yet). `progresso` hears the rows copied out
// of the rows to copy. On a failure `errore` says why; the folder's archive file is
// then incomplete and must not be used.
bool CopiaArchivioInLocale(db::Session& origine, const QString& cartella, const compressione::Progresso& progresso,
                           QString* errore = nullptr);
// The same into the empty archive open in `copia`, of either engine; each table in a
// transaction of its own within whatever transaction `copia` holds.
bool CopiaArchivio(db::Session& origine, db::Session& copia, const compressione::Progresso& progresso, QString* errore = nullptr);

}  // namespace archive
