#pragma once
// The hand changes of the cash book (PRIMANOTA): new rows at the end or before a
// row, copies, deletions, moves within a date and the carry-forward of the previous
// year's balances. Rows of one date are ordered by ORDINE; every change recomputes
// the running totals from where it happened, in the same transaction.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace accounting::pagine {

// The date of a new row: today in the current year, 31 December in any other.
QDate DataNuovaRigaPrimaNota(int anno, const QDate& oggi);

// A row dated `data` at the end of its date (ORDINE = its own key); its key, 0 on failure.
qint64 AppendiRigaPrimaNota(db::Session& dati, const QDate& data, QString* errore = nullptr);
// A row before `riga`: same date and ORDINE, the rows of that date from that ORDINE on move on by one.
qint64 InserisciRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore = nullptr);
// A copy of every field of the row, ordered last in its date.
qint64 DuplicaRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore = nullptr);
bool EliminaRigaPrimaNota(db::Session& dati, qint64 riga, QString* errore = nullptr);
// Exchanges the row with the one before (up) or after it when that has the same date;
// false when there is none (nothing changes).
bool SpostaRigaPrimaNota(db::Session& dati, qint64 riga, bool su, QString* errore = nullptr);

// "Apertura conti": a first-day row carrying the previous year's final balances.
inline constexpr const char* MessaggioRiportoPresente = "Il riporto dei saldi dell'anno precedente è già presente";
QString DescrizioneRiporto(int anno);
enum class EsitoApertura { Eseguita, GiaPresente, Errore };
EsitoApertura AperturaContiPrimaNota(db::Session& dati, int anno, qint64* riga = nullptr, QString* errore = nullptr);

// Recomputes the running totals of the whole year.
bool RicalcolaProgressivi(db::Session& dati, int anno, QString* errore = nullptr);

}  // namespace accounting::pagine
