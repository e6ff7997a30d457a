#pragma once
// The archive's counters: the one row of PROGRESSIVI (year 0) and the rows by year
// of PROGRESSIVIANNUALI. Every number the program gives out, and every counter a
// person sets, goes through here: on the database server through the archive's
// routine quorlen_contatore, which writes as the archive's owner once it has checked
// the caller's right for the series (the users themselves may only read the two
// tables); on a file archive, or on a server archive without the routine, directly.
// The change joins the caller's transaction and holds the row's write lock until it
// ends, so two workstations never draw the same number.

#include "platform/db/Session.h"

#include <QString>

namespace db {

enum class ModoContatore {
  Prossimo,  // raised by one
  Almeno,    // raised to the value when lower (a number typed by hand)
  Imposta,   // set to the value
};

// Changes the counter `campo` (PROGRESSIVI when `anno` is 0, else that year's row of
// PROGRESSIVIANNUALI, made when missing) and gives its new value through `valore`.
bool AggiornaContatore(Session& s, const QString& campo, int anno, ModoContatore modo, qint64 dato, qint64* valore,
                       QString* errore = nullptr);
// The next number of a counter; 0 on failure.
qint64 ProssimoNumero(Session& s, const QString& campo, int anno = 0, QString* errore = nullptr);
// The year's row of PROGRESSIVIANNUALI, made when missing, with its write lock held
// until the caller's transaction ends; no counter changes.
bool BloccaAnnoContatori(Session& s, int anno, QString* errore = nullptr);

// Whether the session stands on a server archive whose routine `firma` (as
// "public.name(types)") exists; false on a file archive.
bool RoutineDisponibile(Session& s, const QString& firma);

}  // namespace db
