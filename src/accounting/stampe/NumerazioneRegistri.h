#pragma once
// The page numbering of the bound registers (" Numerazione Registri Contabili"): one
// blank sheet per page number, with the register's title, the studio's line and
// "Pagina [year/]n". Nothing is stored.

#include <QString>

namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RichiestaNumerazione {
  int registro = 0;  // 0 chronological, 1 VAT purchases, 2 VAT sales, 3 fixed assets
  int dallaPagina = 1, allaPagina = 100;
  int anno = 0;
  bool stampaAnno = true;
};

// The items of the register list, in order.
QString NomeRegistroNumerazione(int registro);
bool ComponiNumerazioneRegistri(const RichiestaNumerazione& r, const QString& studio, report::Documento* documento);

void EseguiStampaNumerazioneRegistri();

}  // namespace accounting::stampe
