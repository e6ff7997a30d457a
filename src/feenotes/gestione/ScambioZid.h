#pragma once
// The exchange file of one customer document: a ZIP with the extension ".ZID" holding
// the document, its lines and its client as three tables, each written as a SQLite
// file under the entry names "FATTURE.DAT", "DETTAGLI.DAT" and "SOGGETTI.DAT" (no
// index or blob files: ".IDX" and ".BLB" entries are accepted and ignored on import).
// The client travels with its registry data only, never a login, password or rights.
// An imported file is outside input: only the expected entries, each under a size
// limit, are extracted into a private temporary folder, and anything else refuses the
// file before a row is written.

#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace feenotes {

// The proposed file name: the kind, and " (CLIENT NAME)" when it has a client.
QString NomeFileZid(db::Session& dati, qint64 documento);

bool EsportaZid(db::Session& dati, qint64 documento, const QString& fileZid, QString* errore = nullptr);

// Whether the client of the file should come along (the question to the user).
using ChiediClienteZid = std::function<bool()>;
// The new unnumbered document of the current accounting year in series 1, 0 when the
// file holds none or was refused (the reason in *errore).
qint64 ImportaZid(db::Session& dati, const QString& fileZid, const ChiediClienteZid& chiediCliente,
                  QString* errore = nullptr);

// The register's commands: the file dialogs, the question and the messages.
bool EseguiEsportaZid(qint64 documento);
qint64 EseguiImportaZid();

}  // namespace feenotes
