#pragma once
// The designer's technical report ("Relazione tecnica di asseverazione") of a permit
// request everywhere but Friuli-Venezia Giulia and of the Emilia-Romagna SCIA and CILA:
// the kind, the office addressed, the first applicant, the architectural designer's
// particulars and register, the place and date and the works description. It reads
// every subject, whatever an earlier model or annex has marked.

#include "permits/RoutineModelli.h"

namespace permits {

// The kind ("SCIA", "PDC" or "CILA") is the context's `tipo`.
void CompilaAsseverazione(ContestoModello& c);

}  // namespace permits
