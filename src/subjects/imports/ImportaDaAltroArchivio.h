#pragma once
// "Importa soggetti da altro archivio ...": subjects chosen in another archive of
// the studio (a folder, or a database of the server) copied into this one. The
// other archive is only read: opened read-only, never upgraded, never locked
// exclusively; on the server with the signed-in user's own role. Every question is
// asked first, then the copies are written in one transaction, each with this
// archive's next CODICEUTENTE and never as a user of this archive.

#include <QList>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace subjects::imports {

inline constexpr const char* TitoloSceltaCartella = "Selezione directory";

// Opens the other archive read-only: a folder holding an archive, or (with `server`)
// a database of the server of `questa` (this archive's session) with its user and
// password. False with the reason (the Part's text for a folder without an archive).
bool ApriAltroArchivio(db::Session& altro, const QString& archivio, bool server, const db::Session& questa,
                       QString* errore);

// The databases of the server the signed-in role may connect to, this one excepted.
QStringList DatabaseRaggiungibili(db::Session& questa, QString* errore);

// The subjects of `origine` with these CODICE, in order, copied into `destinazione`
// (this archive: the main window's session, whose counter gives the CODICEUTENTE).
// `chiedi` answers the question for a subject already present (by VAT number for a
// company, else by tax code; an empty key is never present), the ones chosen earlier
// in the same import included. The number copied (-1 when the writing failed and
// nothing was written) and the first copy's CODICE.
struct EsitoImportazioneArchivio {
  int copiati = 0;
  qint64 primo = 0;
  QString errore;
};
EsitoImportazioneArchivio CopiaSoggettiDaArchivio(db::Session& origine, db::Session& destinazione,
                                                 const QList<qint64>& codici,
                                                 const std::function<bool(const QString& domanda)>& chiedi);

// The main window's action: archive choice, picker, questions, copies; the main
// window's subject list refreshed on the first copy. True when something was copied.
bool EseguiImportaDaAltroArchivio();

}  // namespace subjects::imports
