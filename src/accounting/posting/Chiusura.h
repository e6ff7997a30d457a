#pragma once
// Year-end closing of the double-entry accounts (costs and revenues into profit and
// loss, the result, the balance sheet, clients and suppliers into the closing
// balance) and the opening of the next year from the balance-sheet closing lines.

#include <QString>

namespace db {
class Session;
}

namespace accounting {

enum class EsitoChiusura { Eseguita, GiaEseguita, SenzaChiusura, Errore };

// Closes the year: recomputes every account's SALDO and writes the closing entries
// dated 31 December in one transaction. A year closed already is refused.
EsitoChiusura ChiusuraConti(db::Session& dati, int anno, QString* errore = nullptr);
// Opens the year from the balance-sheet closing of the year before: one entry dated
// 1 January. Refused when the year has its opening already or the year before has
// no closing.
EsitoChiusura AperturaConti(db::Session& dati, int anno, QString* errore = nullptr);

// The commands with their questions and messages, on the accounting year.
bool EseguiChiusuraConti(db::Session& dati);
bool EseguiAperturaConti(db::Session& dati);

}  // namespace accounting
