#pragma once
// The applicant of a regional subjects annex page: a natural person, or a company's
// legal representative, in the page's slot 1 to 3, which chooses Emilia-Romagna's and
// Tuscany's titles; the other families have one title per field.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// Appends the subject's rows; it marks nothing. A slot outside 1 to 3 is a caller's
// mistake: asserted, nothing written, false.
bool CompilaRichiedenteAllegato(ContestoModello& c, Campi& campi, const SoggettoPratica& s, int slot);

}  // namespace permits
