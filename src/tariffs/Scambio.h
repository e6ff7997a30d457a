#pragma once
// The three one-record exchange tables of the system folder through which a
// calculator and a fee note meet: TARIFFARIOTEMP (the inputs being edited),
// RISULTATI (the result left for the caller) and RITORNATARIFFA (a stored line's
// inputs handed back). A result is always written whole, so nothing of an earlier
// calculation, of this or another calculator, reaches the caller.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Session;
class Table;
}

namespace tariffs {

using Record = QVariantMap;  // field name (upper case) to value

// The input fields of the short set (codes 1 to 7), as TARIFFARIOTEMP names them;
// `templ` adds TEMPL1..8 (public works).
QStringList CampiInsiemeBreve(bool templ = false);

// The text of the fee line: the first description, then each further non-empty
// one and, when `conCalcoli`, a non-empty calculation text, one per line.
QString ComponiDescrizione(const QStringList& descrizioni, const QString& calcoli, bool conCalcoli);

// The three exchange tables made the session's own: on the system folder's SQLite
// file each gets a temporary copy of its layout, which every unqualified name reaches
// first, so two instances of the program on one installation never see each other's
// records. Run again at no cost; false with the reason when a copy cannot be made.
bool PreparaScambio(db::Session& sistema, QString* errore = nullptr);

// The result record as the caller reads it; empty when there is none.
Record LeggiRisultati(db::Session& sistema);
// Replaces the record with `valori` (fields not given stay empty).
bool ScriviRisultati(db::Session& sistema, const Record& valori, QString* errore = nullptr);
bool SvuotaRisultati(db::Session& sistema, QString* errore = nullptr);
// The hand-back record of a stored line, written before its calculator reopens it;
// fields the record does not have are left out.
bool ScriviRitorno(db::Session& sistema, const Record& valori, QString* errore = nullptr);

// A new calculation starts on one blank scratch record; a reopened one keeps it
// (making one when the table is empty).
bool PreparaTemporaneo(db::Session& sistema, bool nuovo, QString* errore = nullptr);

// The scratch record's short-set inputs cleared (texts empty, numbers 0, flags off),
// or copied from the hand-back record; the table is left posted.
bool PulisciInput(db::Table& temporaneo);
bool RipristinaCalcolo(db::Session& sistema, db::Table& temporaneo, Record* restituito = nullptr);

}  // namespace tariffs
