#pragma once
// The upgrade of an older archive at login: its structure brought in line with the
// data dictionary (missing tables made, changed ones rebuilt keeping their rows,
// indexes compared, files copied from the system folder), then the version steps
// in their fixed order. Each step runs in its own transaction and is recorded in the
// archive once done, so an interrupted upgrade resumes where it stopped and no step
// ever runs twice. The caller holds the archive exclusively.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace archive {

// Versions are compared as plain ordinal strings ("2.03h" < "2.04" < "2.21" < "2.21b").
int ConfrontaVersioni(const QString& a, const QString& b);

// One version step: runs when the stored version is below `versione`.
struct PassoVersione {
  QString id;        // stable name, recorded in the archive when the step is done
  QString versione;
  // Empty: a position of the sequence that does nothing.
  std::function<bool(db::Session& dati, db::Session& sistema, QString* errore)> esegui;
};

// The sequence, in run order (the order of the list, not of the versions).
QVector<PassoVersione>& PassiVersione();
// The table of completed steps.
inline constexpr const char* TabellaPassiEseguiti = "VERSIONEPASSI";

struct EsitoAggiornamento {
  QString errore;         // empty: clean run; the caller stamps the version
  QStringList eseguiti;   // ids of the steps run by this call
};

// Runs the upgrade of the archive of `dati` from `versioneMemorizzata`; files go to
// `cartellaFile`. Stops at the first failing step.
EsitoAggiornamento AggiornaArchivio(db::Session& dati, db::Session& sistema, const QString& cartellaFile,
                                    const QString& versioneMemorizzata);

// The first step of the sequence: rights strings made sixteen digits long.
bool PassoDiritti16Funzioni(db::Session& dati, db::Session& sistema, QString* errore);

// Agenda deadlines of identity documents were kept under the fee notes' link kind
// 12; they move to their own kind (shared::LinkDocumentoIdentita), told apart by
// their caption (for TODOLIST, the first line of the description).
inline constexpr const char* TitoloScadenzaDocumento = "Scadenza documento di riconoscimento";
bool PassoScadenzeDocumentoIdentita(db::Session& dati, db::Session& sistema, QString* errore);

}  // namespace archive
