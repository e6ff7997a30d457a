#pragma once
// The building-permit request ("Richiesta di permesso di costruire") of every family
// but Emilia-Romagna's: the office addressed, the applicants, the property and its
// parcels, the works description and, in Friuli-Venezia Giulia, the professionals.
// It appends the field table's rows and marks the subjects it places as printed.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// Counts: applicants on the model, the Friuli flag, the last applicant position that
// still gets its company block; the region code is the context's `regione`.
void CompilaModelloPDC(ContestoModello& c);

// The applicant blocks on the subject given: `principale` adds the signature rows,
// `ordinale` (1 or 2) chooses the Friuli titles of the person block.
void CompilaTitolarePersonaPDC(Campi& campi, const SoggettoPratica& s, bool principale, int ordinale);
void CompilaTitolareDittaPDC(Campi& campi, const SoggettoPratica& s, bool principale, int ordinale);

}  // namespace permits
