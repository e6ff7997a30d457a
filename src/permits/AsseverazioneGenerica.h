#pragma once
// The generic technical report ("Relazione tecnica di asseverazione") that the
// architectural designer signs: the SCIA's everywhere but Emilia-Romagna, the permit
// request's in Friuli-Venezia Giulia, the SCIA alternative's in Friuli-Venezia Giulia,
// Abruzzo and Tuscany. The designer's particulars, register, contacts, place and date,
// the works description and the office addressed; it marks nobody.

#include "permits/RoutineModelli.h"

namespace permits {

// The province of the office is the context's `nomeProvincia`.
void CompilaAsseverazioneGenerica(ContestoModello& c);

// The SCIA alternative's report everywhere else: the designer and the register, place and
// date, the short description and the works over ten lines, the privacy notice's controller.
void CompilaAsseverazioneSCIAAlternativaPDC(ContestoModello& c);

}  // namespace permits
