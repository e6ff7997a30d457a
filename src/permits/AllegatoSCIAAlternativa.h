#pragma once
// The subjects annex of the SCIA alternative to the building permit in Veneto and
// Calabria: one applicant per page (a company applicant with its representative),
// every designer and works director, one further technician and one company.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// Counts: applicants per page (a smaller number counts as 1).
void StampaAllegatoSoggettiSCIAAlternativa(ContestoModello& c);
// One subject's rows, with the page header, on the page being built.
void CompilaSoggettoSCIAAlternativa(ContestoModello& c, SoggettoPratica& s, const SoggettoPratica* firmatario);

}  // namespace permits
