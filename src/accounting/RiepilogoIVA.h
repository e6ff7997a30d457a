#pragma once
// The VAT summary (RIEPILOGOIVA) of one document rebuilt from its lines, the
// deductible and the non-deductible part of each VAT code kept apart (the latter
// under the code followed by " ND"). Amounts are kept in cents, so the rows of a
// document add up to its lines.

#include <QString>

namespace db {
class Session;
}

namespace accounting {

// `cancellaPrima`: the document's summary rows are removed first; otherwise the
// lines' amounts are added to the rows already there. Descriptions and rates of new
// rows come from the archive's TABELLAIVA. Runs in one transaction of its own (a
// savepoint inside the caller's).
bool AggiornaRiepilogoIVA(db::Session& dati, qint64 documento, bool cancellaPrima, QString* errore = nullptr);

}  // namespace accounting
