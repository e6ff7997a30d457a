#pragma once
// The professionals' rows that the SCIA and PDC models share: the one-line summary of
// the works director, the structural designer and one further technician, and the
// architectural designer in full. The titles come from the filler's own block.

#include "permits/Campi.h"

#include <QString>
#include <functional>
#include <initializer_list>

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

// A firm's registrations: the building-workers' fund, INPS and INAIL, each with its
// group name (the box is "IMPRESA<gruppo>_CHECK") and its fields, the seat first. A
// group is written only when its seat is given. An aggregate of static storage keeps
// the lists' arrays alive; a std::pair built from a braced list would point at one
// gone by the end of the pair's statement.
struct RegistrazioneImpresa {
  const char* gruppo;
  std::initializer_list<const char*> campi;
};
extern const RegistrazioneImpresa RegistrazioniImpresa[3];

// A firm's building-workers' fund, INPS and INAIL: for each with a seat, its box ("Yes",
// and with `apulia` a second row "On" for the Apulian box) and its "IMPRESA_" rows.
using ScriviRigaImpresa = std::function<void(const QString& riga, const QString& valore, bool maiuscolo)>;
void RigheEntiImpresa(const SoggettoPratica& s, const ScriviRigaImpresa& w, bool apulia);

// The province of a register text: what follows its first "Provincia di " (any case),
// kept only when COMUNI has a town of that name.
QString ProvinciaOrdine(const QString& albo);

}  // namespace permits
