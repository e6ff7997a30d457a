#pragma once
// The economic-analysis page of the practice form: the computed figures under the
// practice's rates, the advances file's total kept with the form, and the routines
// the form's wiring runs on its fields, menu items and bookings grids.

#include <QString>

class QWidget;

namespace shared {
class RigaGriglia;
}

namespace practices {

class TPraticaForm;

// The read-only figures of the analysis, the estimate's totals and the two
// advances commands, built into the analysis page (names as the routines find them).
QWidget* CreaRiepilogoEconomico(TPraticaForm& form);

// The advances total the form holds (0 until the file has been read).
double TotaleAccontiForm(const TPraticaForm& form);

// Reads the advances file into the form and recomputes.
void LeggiAccontiDaFile(TPraticaForm& form);
// The advances editor on the practice's file (rights 8/3 and 13/7), then recomputes.
void ScriviAccontiSuFile(TPraticaForm& form);

// The text of a booking's kind in the bookings grids: "Spesa", "Prestazione",
// "Anticipazione", or "Anticipazione cont." for an advance already posted.
QString TestoTipoSpesa(const QVariant& tipo, const QVariant& passatoContabilita);
QString TestoTipoSpesaGriglia(const shared::RigaGriglia& riga);

// Plugs the routines above into the form's wiring.
void registraRoutineEconomia();

}  // namespace practices
