#pragma once
// A priced line and its calculator, both ways: the hand-back record a stored line
// gives its calculator when it is reopened, the result written into the line being
// edited, and the sister expense lines (public works and the guideline) rebuilt
// from the result imported into their main line. Plain routines, no widgets.

#include "feenotes/RigheAutomatiche.h"
#include "feenotes/RisultatiTariffa.h"

#include <QString>
#include <array>

namespace db {
class Session;
class Table;
}  // namespace db

namespace feenotes {

// The three expense reimbursements of a result, kept for "OK".
struct SpeseTariffa {
  int codice = 0;
  std::array<double, 3> importi{};
  std::array<QString, 3> testi;
};
SpeseTariffa SpeseDaRisultati(const RecordRisultati& risultati);

// The hand-back record of the table's current line: TIPO, TARIFFATIPO, CALCOLI,
// TOTALE (the gross), the field groups of its tariff's set under the result's
// names, CONTRAD and URGENZA.
RecordRisultati RecordRitornoTariffa(const db::Table& riga);

// The line's discount and net after its gross, discount kind, discount, percentage
// or time-based part changed, written into the current row (rounded to cents): the
// discount applies to the gross minus the time-based part, in euro ("€") or as a
// percentage (any other kind).
void RicalcolaImportiRiga(db::Table& riga);

// The result into the current line's edit buffer: the calculator's fields, the
// time-based part, the surcharges and the gross, with the discount following the
// new gross; for the guideline also its VAT code, kind and conglomeration flag.
// The caller posts.
bool ScriviRisultatoInRiga(db::Table& riga, const RecordRisultati& risultati);

// Deletes the sister lines of `riga` and writes one per expense above 0 (same
// ORDINE, VAT code and account, kind expense, outside the conglomerated base), then
// the totals run; one transaction.
bool RicostruisciRigheSorelle(db::Session& dati, const Contenitore& c, qint64 riga, const SpeseTariffa& spese,
                              QString* errore = nullptr);

}  // namespace feenotes
