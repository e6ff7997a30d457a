#pragma once
// The subjects annex of the building-permit request: page after page, the applicants and
// firms in the slots the template has, every designer and works director, one other
// technician; Lazio's codes, provinces, dates and postcodes one character per box.

#include "permits/RoutineModelli.h"

namespace permits {

// Counts: the firms per page, then the applicants per page.
void StampaAllegatoSoggettiPDC(ContestoModello& c);

}  // namespace permits
