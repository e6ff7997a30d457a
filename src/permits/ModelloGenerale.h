#pragma once
// The general building-permit model: Emilia-Romagna's SCIA, PDC and CILA, Friuli-Venezia
// Giulia's CIL and the CILA of every other family. The document kind, the office, the
// applicants, the property and its parcels, the designer's summary with the signature,
// the works, the privacy notice, Friuli's role boxes and the start of works.

#include "permits/RoutineModelli.h"

namespace permits {

// Counts: applicants on the model, the technicians' blocks switch, the last position that
// still gets a company's own block, executing companies; `tipo` the kind ("CILA", "SCIA",
// "PDC" or empty), `regione` the region code ("FVG" turns technicians off but the designer).
void CompilaModelloGenerale(ContestoModello& c);

}  // namespace permits
