#pragma once
// Compaction and verification of a local archive, from the tools menu of the login
// page. Both hold the archive-wide exclusive lock for their whole run (no other
// session of any process may be connected), ask before they start and report at the
// end; the session they are given is left closed.

#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace archive {

// Position and count of the table being worked on.
using ProgressoManutenzione = std::function<void(int posizione, int totale)>;

// REINDEX and ANALYZE table by table, then VACUUM. False when nothing was done (no
// exclusive access, the question answered No, an engine failure shown to the user).
bool CompattaArchivio(db::Session& dati, const QString& cartella, const ProgressoManutenzione& progresso = {});

// Checks each table; a damaged one is, after the question, repaired by REINDEX and,
// when that is not enough, rebuilt from its readable rows, then its indexes are
// checked against the dictionary of `sistema`. `rapporto` receives the report lines.
bool VerificaArchivio(db::Session& dati, db::Session& sistema, const QString& cartella, QString* rapporto = nullptr,
                      const ProgressoManutenzione& progresso = {});

// The integrity check of one table of an open SQLite session: true when sound.
bool TabellaIntegra(db::Session& dati, const QString& tabella);

}  // namespace archive
