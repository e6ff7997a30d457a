#pragma once
// Running totals of the cash book: every PRIMANOTA row of the accounting year holds
// the cash total (TOTCASSA) and the five bank totals (TOTBANCA1 … TOTBANCA5) from
// the year's first row up to itself, in key order (DATA, ORDINE, IDUNICO).

#include <QString>

namespace db {
class Session;
}

namespace accounting {

// Recomputes the totals of the row's year from the row `riga` to the year's end;
// earlier rows are not touched. An id that no row has recomputes the whole
// accounting year (shared::AnnoContabile) from its first row.
bool AggiornaTotaliPrimaNota(db::Session& dati, qint64 riga, QString* errore = nullptr);

}  // namespace accounting
