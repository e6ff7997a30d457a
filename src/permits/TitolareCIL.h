#pragma once
// The applicant blocks of the CIL model ("Comunicazione di inizio lavori"): a person
// (or a company's legal representative) and a company, in a slot 1 to 6 that chooses
// the Emilia-Romagna titles; the Lazio and Campania boxes one character each; with the
// signature, the title to act, the ownership boxes, the place and the date.

#include "permits/Campi.h"

namespace permits {

struct SoggettoPratica;

void CompilaTitolarePersona(Campi& campi, const SoggettoPratica& s, bool firma, int slot);
void CompilaTitolareDitta(Campi& campi, const SoggettoPratica& s, bool firma, int slot);

}  // namespace permits
