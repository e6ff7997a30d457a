#pragma once
// The end-of-works communication ("Comunicazione fine lavori"): the office addressed,
// the applicant (a person, or a company after its legal representative), the property
// with up to three parcels from the one selected, and the works director; and its
// annex, the applicants the model left out, one or two a page.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

void CompilaModelloFineLavori(ContestoModello& c);
// The applicant blocks; with `chiusura` the quality (a person's), place and date rows.
void CompilaTitolarePersonaFineLavori(Campi& campi, const SoggettoPratica& s, bool chiusura);
void CompilaTitolareDittaFineLavori(Campi& campi, const SoggettoPratica& s, bool chiusura);

// Counts: the applicants per page; the region code "FVG" saves an empty page when
// nobody is left.
void StampaAllegatoSoggettiFineLavori(ContestoModello& c);

}  // namespace permits
