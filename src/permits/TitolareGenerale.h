#pragma once
// The applicant blocks of the general model (Emilia-Romagna's SCIA, PDC and CILA, Friuli's
// CIL and every other CILA): a person, also a company's legal representative, and a
// company, at a position 1, 2, ... that chooses Emilia-Romagna's titles (1 to 4) and
// Friuli's (1 only); with the signature, the title to act, the place and the date.

#include "permits/Campi.h"

namespace permits {

struct SoggettoPratica;

void CompilaTitolarePersonaGenerale(Campi& campi, const SoggettoPratica& s, bool firma, int posizione);
void CompilaTitolareDittaGenerale(Campi& campi, const SoggettoPratica& s, bool firma, int posizione);

}  // namespace permits
