#pragma once
// The fitness-for-use filing ("Segnalazione certificata per l'agibilità"): the office, the
// applicant, the works (Umbria), the property and up to three parcels from the selected
// one; and its annex, the applicants left out a few a page with the certifying technician
// on the first.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

void CompilaModelloAgibilita(ContestoModello& c);
void CompilaTitolarePersonaAgibilita(Campi& campi, const SoggettoPratica& s, bool firma);
void CompilaTitolareDittaAgibilita(Campi& campi, const SoggettoPratica& s, bool firma);

// The technical report: the architectural designer as declarant, contacts without fallback;
// it marks nobody.
void CompilaAsseverazioneAgibilita(ContestoModello& c);

// Counts: the applicants per page; the region code "FVG" saves an empty page when nobody is left.
void StampaAllegatoSoggettiAgibilita(ContestoModello& c);

}  // namespace permits
