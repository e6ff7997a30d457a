#pragma once
// The SCIA alternative to the building permit ("Segnalazione certificata di inizio attività
// alternativa al PDC") everywhere but Abruzzo and Tuscany: the office, the applicant (a
// person, or a company after its legal representative), the property and its parcel, the
// works, Veneto's safety section, Friuli's professionals and architectural designer.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// The context's `friuli` adds the architectural designer, marked placed.
void CompilaModelloSCIAAlternativaPDC(ContestoModello& c);
// The applicant blocks; with `firma` the quality, place and date rows.
void CompilaTitolarePersonaSCIAAlternativa(Campi& campi, const SoggettoPratica& s, bool firma);
void CompilaTitolareDittaSCIAAlternativa(Campi& campi, const SoggettoPratica& s, bool firma);

}  // namespace permits
