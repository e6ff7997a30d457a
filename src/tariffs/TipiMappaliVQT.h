#pragma once
// The text blocks and vacation blocks that the guideline's cadastral-map and
// land-division sections share. Every line written ends with CR LF.

#include "tariffs/CalcoloVQT.h"

#include <array>
#include <utility>
#include <vector>

namespace tariffs::vqt {

using Righe = std::vector<const char*>;  // UTF-8 lines of a block

// The lines of a block, an empty line first when `rigaVuota`.
void ScriviBlocco(DatiCalcoloVQT& d, const Righe& righe, bool rigaVuota);
// A vacation block: only when ore1 × tariffa1 + ore2 × tariffa2 is above 0, the
// heading, then a line for each pair above 0; the amount goes to TotaleVacazioni.
void BloccoVacazioni(DatiCalcoloVQT& d, const Righe& intestazione, bool rigaVuota, double ore1, double tariffa1,
                     double ore2, double tariffa2);
// The vacation block for recovering earlier update documents (editions 9 and 10).
void BloccoRecuperoPregressi(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* ore1, const char* tariffa1,
                             const char* ore2, const char* tariffa2);
// The "Allegato F" form and the engagement letter, 30.00 each, when the option named
// for each is ticked (none: the edition has no such form).
void ModelliAggiuntivi(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* allegatoF, const char* letteraIncarico);
// "Onorari a discrezione ai sensi dell'art. 60 [...]" as the guideline's forms write it.
extern const char* const kArt60;
// The blocks' lines for the functions of other files.
template <size_t N>
Righe RigheDi(const char* const (&t)[N]) {
  return Righe(t, t + N);
}

// The vacation heading for recovering earlier update documents.
Righe IntestazioneRecuperoPregressi();
// The attendances at the land agency: the sessions line (with the holders' data from
// edition 9) and the vacation article line, "Legge" or "legge".
Righe IntestazioneSessioniAgenzia(bool intestatari, bool maiuscola);

// The fiducial-point monographs (NUM4..NUM9 with IMPORTO4..IMPORTO9), when any count is
// not 0: four count lines into Totale, the hours for new points into the vacations.
void BloccoMonografie(const ContestoVQT& ctx, DatiCalcoloVQT& d, bool dueSpaziPrimaDiMappa);

// Benchmarks: n × a into Totale when both are above 0; the article line by edition.
enum class VarianteCapisaldi { Edizione7, Edizione8, Edizione9 };
void BloccoCapisaldi(DatiCalcoloVQT& d, double n, double a, VarianteCapisaldi variante);

// The field survey: the first station, four count lines (count, amount) and, with
// LOGIC2, the 25 % increase of the whole; the result into Totale. `dopoIntestazione`
// a line some editions write after the heading.
using ConteggiRilievo = std::array<std::pair<double, double>, 4>;
void BloccoRilievo(const ContestoVQT& ctx, DatiCalcoloVQT& d, bool operazioni, bool stazione, double importoStazione,
                   const ConteggiRilievo& conti, const char* dopoIntestazione = nullptr);

// A building survey of `superficie` m² at `scala` ("1:50" .. "1:500"), priced into
// Totale by the brackets of `codice` ("D2B" .. "D2E").
void RilievoFabbricato(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& codice, const QString& scala, double superficie);

// The plans (simple ones "D2B", else "D2C") and the elevations (simple ones "D2D",
// else "D2E") of the amnesty sections, both written: the fields of each.
struct CampiRilievo {
  const char* tipo;
  const char* scala;
  const char* superficie;
};
void RilieviPianteProspetti(const ContestoVQT& ctx, DatiCalcoloVQT& d, const CampiRilievo& piante, const CampiRilievo& prospetti);

// The additional survey sketch, a vacation block; `finale` ends its first line.
void BloccoSchemaAggiuntivo(DatiCalcoloVQT& d, const char* finale, double ore1, double tariffa1, double ore2, double tariffa2);

}  // namespace tariffs::vqt
