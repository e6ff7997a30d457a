#pragma once
// The demonstration data set: a small surveyor's studio at work in 2018 (its user,
// 180 clients and two suppliers, three practices with their steps, two fee notes
// and two purchase invoices with their postings, agenda, register, a fixed asset).
// The rows are built into the program from data/demo/<TABLE>.csv.

#include <QString>

namespace db {
class Session;
}

namespace demo {

// Empties the set's eighteen tables of an archive made by archive creation and
// writes the set into them, in one transaction: the archive ends up with the whole
// set or as it was. The demonstration user gets `password` (salted hash; an empty
// one is refused); the practice with documents gets its folder under
// `cartellaArchivio` (the archive's folder, or the workstation's folder of a
// server archive), which is created. Ledger lines take the keys of their account
// codes in the archive's chart of accounts, through the accounting's registered
// look-up. The counters continue above the loaded keys. False with the table, the
// row and the reason in *errore. `sorgente` is the folder of the CSV files (the
// built-in set by default). With the system folder's session, an archive without
// fee-note models also gets the factory "Standard" one (through the printing
// area's registered service), so its first print has a model to choose.
bool CaricaDatiDimostrativi(db::Session& dati, const QString& password, const QString& cartellaArchivio,
                            QString* errore, const QString& sorgente = QStringLiteral(":/demo"),
                            db::Session* sistema = nullptr);

// The tables of the set, in the order they are filled.
const QStringList& TabelleDimostrative();

}  // namespace demo
