#pragma once
// The subjects annex of a building-permit filing: the practice's subjects that the
// model did not place, page after page of the annex template, each page with the
// office addressed and the signatory. Applicants and companies take the numbered
// slots of a page, every designer and works director goes on the current page, and
// one further technician per page. A subject whose block has no field in the family's
// template is left for the closing message instead of being lost.

#include "permits/RoutineModelli.h"

namespace permits {

struct SoggettoPratica;

// Counts: applicants and companies per page (lowered to the slots the family has);
// the region code "FVG" saves an empty page when nobody is left.
void StampaAllegatoSoggetti(ContestoModello& c);

// One subject's rows on the page being built: an applicant in slot 1 to 3, a company in
// slot 1 to 3, or a professional by its role; the subject is marked placed.
void CompilaPaginaSoggetti(ContestoModello& c, SoggettoPratica& s, int slotRichiedente, int slotImpresa);

// The page cycle the subjects annexes share: on each page the first applicants up to
// their room, every designer and works director, one further technician and the first
// companies up to their room, in the order of the printed index, restarting after every
// placement; the header closes each page, which is then saved. Roles 2 and 18 and the
// subjects `collocabile` refuses are left unplaced. With `paginaVuota` a list with
// nobody to place still saves one page.
struct RegolePagine {
  int richiedenti = 1;
  int imprese = 1;
  bool paginaVuota = false;
  // Structural designer and works director count as the page's one further technician.
  bool strutturaliComeAltri = false;
  std::function<bool(const SoggettoPratica&)> collocabile;
  std::function<void(SoggettoPratica&, int slotRichiedente, int slotImpresa)> compila;
  std::function<void()> intestazione;
};
void PagineSoggetti(ContestoModello& c, const RegolePagine& regole);
// The annex's signatory, chosen once per run: the first applicant who signs, else the first.
const SoggettoPratica* FirmatarioAllegato(SoggettiPratica& soggetti);
// Its town in upper case: the seat's for a company, the residence's for a person.
QString LuogoFirmatario(const SoggettoPratica& s);

// The applicant and company slots of the annex page that have a field in a family.
std::array<int, 4> PostiAllegatoSoggetti(int famiglia);

}  // namespace permits
