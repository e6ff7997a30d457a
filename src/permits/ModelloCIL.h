#pragma once
// The CIL ("Comunicazione di inizio lavori") of every family but Friuli-Venezia Giulia's:
// the office addressed, the applicants, the property and its parcels, the works, the
// privacy notice and the site-safety declarant; in Emilia-Romagna also the designer, the
// works director, the executing company and one further technician. Its applicants annex
// gives one page to each applicant the model left out.

#include "permits/RoutineModelli.h"

namespace permits {

// Counts: the last applicant slot, the Emilia-Romagna professionals' blocks (0: none),
// the last slot that still gets a company's own block.
void CompilaModelloCIL(ContestoModello& c);

// Counts: applicants per page. A family whose annex has no field for them saves no page
// and leaves them to the closing message.
void StampaAllegatoSoggettiCIL(ContestoModello& c);

}  // namespace permits
