#pragma once
// The regional subjects annex that follows most models: page after page, the parties up
// to the page's room, the architectural designer and works director on every page, the
// structural ones too (counted as other technicians in Emilia-Romagna and Veneto), one
// other technician and one executing firm; each page closes with the office and the
// signatory's place and date.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// Counts: the parties per page; the context's `tipo` is the document kind that ticks the
// Lombard box ("SCIA", "CILA", "SCIANOPDC", "CFL"). Friuli saves an empty page when
// nobody is left.
void StampaAllegatoSoggettiGenerico(ContestoModello& c);

// One subject's block on the page: a party in slot 1 to 3 (0 for the other roles).
void CompilaSoggettoAllegato(ContestoModello& c, const SoggettoPratica& s, int slotRichiedente);

}  // namespace permits
