#pragma once
// What the CIL and the general model share: the applicants in their positions, the
// printed mark that follows a subject's fields, and the parcels read by row.

#include "permits/RoutineModelli.h"

#include <functional>

namespace permits {

// Writes a subject's rows and marks it printed only when one of them has a known title
// in the template in use (a "?" writes nothing): a subject without one is left for the annex.
void ScriviSegnando(ContestoModello& c, SoggettoPratica& s, const std::function<void()>& scrivi);

// The annex's mark, once it wrote a subject's rows from row `da` on: printed when a row of
// known title took it, otherwise set aside (-1) for the rest of the run, to be named at the
// end. A works director the designer's box carries counts with the designer.
void SegnaCollocato(ContestoModello& c, SoggettoPratica& s, int da);

// The applicants: the first who signs (else the first) at position 1 with the signature,
// then the others up to the first count; a company's representative before its own block,
// which comes only while the position is within the third count. The first applicant, or none.
using BloccoTitolare = void (*)(Campi&, const SoggettoPratica&, bool firma, int posizione);
SoggettoPratica* CompilaRichiedentiModello(ContestoModello& c, BloccoTitolare persona, BloccoTitolare ditta);

// The one applicant of a model: the first who signs, else the first; a person with the
// signature rows, or a company after its legal representative (without them). Marked
// placed as ScriviSegnando says; the applicant, or none.
using BloccoRichiedente = void (*)(Campi&, const SoggettoPratica&, bool firma);
SoggettoPratica* CompilaRichiedentePrincipale(ContestoModello& c, BloccoRichiedente persona, BloccoRichiedente ditta);

// The person rows the one-applicant models share, by their "TITOLARE_" keys: full name (not
// trimmed), surname, first name, tax code, birth (its nation only with a birth province; the
// date twice, the second for Calabria), residence, PEC-or-mail, the phone pair and the mobile.
using ScriviRigaTitolare = std::function<void(const QString& riga, const QString& valore, bool maiuscolo)>;
void RigheTitolarePersona(const SoggettoPratica& s, const ScriviRigaTitolare& w);

// The company rows they share: capacity, name, tax code (else VAT number) and both apart,
// the chamber of commerce with its province and number, the seat's town and province.
void RigheTitolareDitta(const SoggettoPratica& s, const ScriviRigaTitolare& w);

// A field of the practice's property row `riga`, read without moving the table; empty past the end.
QString CampoParticella(const db::Table* immobili, int riga, const char* campo);
int NumeroParticelle(const db::Table* immobili);

}  // namespace permits
