#pragma once
// The professionals' rows that the SCIA and PDC models share: the one-line summary of
// the works director, the structural designer and one further technician, and the
// architectural designer in full. The titles come from the filler's own block.

#include "permits/Campi.h"

#include <QString>
#include <functional>

namespace permits {

class SoggettiPratica;
struct SoggettoPratica;

// The first works director (4), structural designer (5) and the first technician of
// roles 7 to 16 (lowest role first); nobody is marked.
void RigheAltriProfessionisti(Campi& campi, SoggettiPratica& soggetti, const QString& blocco);

// The architectural designer's particulars, office and register. `casella` is the
// value of the designer-also-directs box; with `emailSoloConPec` the ordinary mail has
// its second row only beside a PEC and takes the first field when there is none.
void RigheProgettista(Campi& campi, const SoggettoPratica& s, const QString& blocco, const QString& casella,
                      bool emailSoloConPec);

// A technician's particulars, one call of `w` per row suffix: name, tax code ("CODFIS"),
// birth (the date only when set), residence, studio, register, the office phone, fax,
// mobile and the certified-or-ordinary mail ("EMAIL", kept as typed).
using ScriviRigaTecnico = std::function<void(const char* suffisso, const QString& valore, bool maiuscolo)>;
void RigheTecnico(const SoggettoPratica& s, const ScriviRigaTecnico& w);

// A firm's building-workers' fund, INPS and INAIL: for each with a seat, its box ("Yes",
// and with `apulia` a second row "On" for the Apulian box) and its "IMPRESA_" rows.
using ScriviRigaImpresa = std::function<void(const QString& riga, const QString& valore, bool maiuscolo)>;
void RigheEntiImpresa(const SoggettoPratica& s, const ScriviRigaImpresa& w, bool apulia);

// The province of a register text: what follows its first "Provincia di " (any case),
// kept only when COMUNI has a town of that name.
QString ProvinciaOrdine(const QString& albo);

}  // namespace permits
