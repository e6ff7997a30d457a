#pragma once
// The upgrade of an older archive at login: its structure brought in line with the
// data dictionary (missing tables made, changed ones rebuilt keeping their rows,
// indexes compared, files copied from the system folder), then the version steps
// in their fixed order. Each step runs in its own transaction and is recorded in the
// archive once done, so an interrupted upgrade resumes where it stopped and no step
// ever runs twice. The caller holds the archive exclusively.

#include <QSet>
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
  int posizione = 0;  // its place in VersioniPosizioni() (1-based); 0 for none
};

// The sequence, in run order (the order of the list, not of the versions).
QVector<PassoVersione>& PassiVersione();
// The version of every position of the full sequence, in run order (position 1
// first). A position runs on an archive older than its version; the program stamps
// an archive with a version only when every position up to it has run.
const QStringList& VersioniPosizioni();
// Positions of the sequence that do nothing by design.
bool PosizioneVuota(int posizione);
// The version an archive stored at `memorizzata` has truly reached once the steps of
// `eseguiti` (ids) are done: the program's version when no position is missing,
// otherwise the highest version below the first missing one (never lower than the
// stored one). Whether a step ran is decided by its record, not by the version text.
QString VersioneRaggiunta(const QString& memorizzata, const QSet<QString>& eseguiti);
// Whether the login must upgrade the archive (hold it exclusively): a step to run,
// a stamp to move, or a table or index that differs from the dictionary. Changes nothing.
bool AggiornamentoNecessario(db::Session& dati, db::Session& sistema, const QString& versioneMemorizzata, bool* necessario,
                             QString* errore = nullptr);

// The table of completed steps.
inline constexpr const char* TabellaPassiEseguiti = "VERSIONEPASSI";

struct EsitoAggiornamento {
  QString errore;         // empty: clean run; the caller stamps the version
  QStringList eseguiti;   // ids of the steps run by this call
  QString versione;       // the version reached (VersioneRaggiunta), for the stamp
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

// Residuals lowered by the engine's subtraction kept a remainder far below a cent
// (-1,1e-13 for a note paid in three parts): such a SALDO becomes 0, so the note
// reads as paid.
bool PassoSaldiAlCentesimo(db::Session& dati, db::Session& sistema, QString* errore);

}  // namespace archive
