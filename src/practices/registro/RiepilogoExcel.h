#pragma once
// The economic summary (or estimate) of a practice as a workbook: the detail sheet
// with the line amounts and the group totals as live formulas, the per-step summary
// sheet, the totals and the estimate/actual comparison, from the same computation as
// the PDF.

#include "practices/registro/RiepilogoEconomico.h"

namespace sheet {
class LibroXlsx;
}

namespace practices {

// Fills the workbook (its sheets are added from the first).
void ScriviRiepilogoEconomicoExcel(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, sheet::LibroXlsx& libro);
// Writes it to the file (replaced when it exists).
bool EsportaRiepilogoExcel(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, const QString& file,
                           QString* errore = nullptr);
// "Riepilogo economico della pratica.xlsx" (estimate: "Preventivo della pratica.xlsx") in the temporary folder.
QString FileRiepilogoExcel(bool preventivo);

}  // namespace practices
