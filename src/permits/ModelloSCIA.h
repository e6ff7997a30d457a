#pragma once
// The SCIA model ("Segnalazione certificata di inizio attività") of every family
// but Emilia-Romagna's, and of the SCIA alternative to the building permit in
// Abruzzo and Tuscany: it appends the field table's rows from the practice, its
// property rows and its subjects, and marks the subjects it places as printed.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

void CompilaModelloSCIA(ContestoModello& c);

// The applicant blocks, on the subject given, at a position (1 the principal), with
// or without the signature rows.
void CompilaTitolarePersonaSCIA(Campi& campi, const SoggettoPratica& s, int posizione, bool firma);
void CompilaTitolareDittaSCIA(Campi& campi, const SoggettoPratica& s, int posizione, bool firma);

}  // namespace permits
