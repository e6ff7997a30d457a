#pragma once
// The prints of the fixed-asset register: "Stampa registro cespiti ammortizzabili",
// one entry per asset depreciated in the accounting year, and "Stampa Riepilogo
// Cespiti", every asset with its depreciation years, totalled per category. Both
// are drawn on A4 pages to a PDF file in the temporary folder.

#include <QString>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::pagine {

// The register of a year; with the heading, the title line and the page numbers
// counted from `primaPagina`.
bool ComponiRegistroCespiti(db::Session& dati, int anno, bool intestazione, int primaPagina, report::Documento* documento,
                            QString* errore = nullptr);
// The summary: 0 every asset, 1 those still to depreciate, 2 those fully depreciated.
bool ComponiRiepilogoCespiti(db::Session& dati, int filtro, report::Documento* documento, QString* errore = nullptr);

// The two dialogs, modal; each writes its PDF and opens it.
void EseguiStampaRegistroCespitiAmm();
void EseguiStampaRiepilogoCespitiAmm();

}  // namespace accounting::pagine
