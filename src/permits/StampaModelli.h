#pragma once
// The practice form's print of the building-permit forms: for one action
// ("ActionSTAMPA_SCIA", ...) it chooses the template by the works' region, province
// and municipality, fills it with the filler of the kind and region, adds the
// subjects annex, and saves the filing in the practice's documents folder: one
// joined PDF, or one file per part in Friuli-Venezia Giulia. Each run works in a
// private temporary folder; an earlier filing stays whole until the new one is complete.

#include "permits/RoutineModelli.h"

#include <QString>
#include <array>

class QWidget;

namespace permits {

void registraServizi();

// `form` is a practice form (its tables are found by name).
void StampaModelloEdilizio(QWidget* form, const QString& azione);

// The template the dispatch would use, without asking anything: what the tests and
// the technical-office dialog need to know.
struct SceltaModello {
  enum class Esito { Trovato, SenzaComune, ComuneNonTrovato, ProvinciaNonTrovata } esito = Esito::Trovato;
  QString cartella;        // the template folder
  QString famiglia;        // the family of the title column
  QString regione;         // the region code the fillers and annexes are chosen by
  QString nomeProvincia;   // the province's name, every word capitalised
  QString codiceComune;
};
SceltaModello ScegliModello(const QString& cartellaTipo, const QString& comune, const QString& provincia,
                            bool forzaModello, const QString& modelloForzato);
// What the user is told when the chosen template file is not there: after the fallback
// to the national model, both places looked in.
QString MessaggioModelloMancante(const SceltaModello& scelta, const QString& modello);

struct ChiamataRoutine {
  QString routine;  // empty: none
  QString tipo;
  QString regione;
  std::array<int, 4> conteggi{};
  bool friuli = false;
};
// The filler and the annex of an action for a region code and model code.
ChiamataRoutine CompilatoreModello(const QString& azione, const QString& regione);
ChiamataRoutine AllegatoModello(const QString& azione, const QString& regione, const QString& codiceModello);

}  // namespace permits
