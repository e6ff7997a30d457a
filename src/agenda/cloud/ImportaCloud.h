#pragma once
// The periodic import of a cloud calendar's feed into the signed-in user's agenda:
// the iCalendar text (fetched over HTTPS from the address kept sealed in the user's
// row) read with libical; each event becomes a SCHEDULER row keyed by its UID in the
// cloud's id column, each task a TODOLIST row. A rule the 40-byte recurrence record
// can express becomes a pattern, with its excluded dates as deleted occurrences and
// its overridden ones as changed occurrences; any other rule is skipped and named in
// the outcome. Rows already imported change only when the feed says they changed
// later; rows gone from the feed stay. One import is one transaction. Nothing is
// ever sent to the cloud.

#include "agenda/storage/RecurrenceInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class Session;
}

namespace agenda {

struct EsitoImportazioneCloud {
  int eventiNuovi = 0, eventiAggiornati = 0;
  int attivitaNuove = 0, attivitaAggiornate = 0;
  int invariati = 0;
  QStringList saltati;  // "Titolo: motivo"
  QString errore;       // empty: the import ran
  bool ok() const { return errore.isEmpty(); }
  // The line for the status bar.
  QString testo() const;
};

// The record of an RFC 5545 rule starting at `inizio`; false when the record cannot
// state it exactly (its expansion would differ from the rule's).
bool RegolaInRicorrenza(const QString& regola, const QDateTime& inizio, RecordRicorrenza* record, QString* motivo = nullptr);

// A feed fit to hand to the parser: no larger than a calendar can be, opening with
// BEGIN:VCALENDAR (after a byte-order mark and blank lines) and read by the parser as
// one. False with the reason otherwise.
bool ControllaICalendar(const QByteArray& feed, QString* errore);
inline constexpr qint64 DimensioneMassimaICalendar = 64LL * 1024 * 1024;

// The feed written for `utente` (CODICE). `cloud` "1" keys events by
// SYNC_ID_GOOGLE_STRING, "2" by SYNC_ID_ICLOUD; tasks are keyed by SYNC_ID_GOOGLE_STRING.
EsitoImportazioneCloud ImportaICalendar(db::Session& sessione, const QByteArray& feed, qint64 utente, const QString& cloud,
                                        bool eventi, bool attivita);

// The timer's work for the signed-in user: nothing when no cloud is chosen, no
// address is set or neither import is asked; only https addresses are fetched.
// `certificatiCA` adds a certificate file to trust (the tests' loopback server).
EsitoImportazioneCloud ImportaEventiCloud(db::Session& sessione, qint64 utente, const QString& certificatiCA = {});

// The shortest interval of the timer, in minutes.
inline constexpr int MinutiMinimiImportazioneCloud = 30;

}  // namespace agenda
