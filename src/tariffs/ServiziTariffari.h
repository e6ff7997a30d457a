#pragma once
// The entry routines of the calculators this library holds, by tariff code, and the
// result record as the fee notes read it: what the start-up hands to the fee notes
// and to the tools menu.

#include <QVariantMap>

namespace tariffs {

// The calculator of `codice` (1 surveyors, 2 engineers and architects, 4 public
// works, 5 court appraisals, 6 urban planning, 7 the studio's price list, 8 the
// surveyors' body's guideline); false
// for a code this library does not hold or when the user did not press "Importa".
bool EseguiTariffario(int codice, qint64 idTariffa, bool nuovo, bool standAlone);
bool GestisceTariffa(int codice);
// RISULTATI as the calculator left it, field name (upper case) to value.
QVariantMap RisultatiTariffa();
// RISULTATI emptied (the line editor does it whenever it closes).
void SvuotaRisultatiTariffa();
// The hand-back record of a stored line, before its calculator reopens it.
void ScriviRitornoTariffa(const QVariantMap& valori);

}  // namespace tariffs
