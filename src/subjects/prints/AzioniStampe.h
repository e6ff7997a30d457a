#pragma once
// The print commands of the main window's action list that the subjects page
// answers: the subject lists, the record cards, the data-update letters, the
// labels and the phone book. Each works on what the page shows.

namespace shared {
class ElencoAzioni;
}

namespace subjects {
class PaginaSoggetti;
}

namespace subjects::prints {

struct SoggettiStampa;

// What the page shows: its table, group selector and selection (the current row
// alone when nothing is selected).
SoggettiStampa SoggettiDellaPagina(const PaginaSoggetti& pagina);

void CollegaStampe(PaginaSoggetti& pagina, shared::ElencoAzioni& azioni);

}  // namespace subjects::prints
