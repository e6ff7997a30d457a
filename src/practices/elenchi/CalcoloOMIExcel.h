#pragma once
// The OMI valuation of the practice on the practice form as a workbook, with every
// step of the computation spelled out: the sheet "Calcolo del valore normale"
// saved as "CalcoloOmi.xlsx" in the temporary folder and opened.

#include "practices/elenchi/StampaPerizia.h"

#include <QString>

class QWidget;

namespace sheet {
class LibroXlsx;
}

namespace practices {

struct DatiCalcoloOMI {
  QString comune;
  bool zonaAperta = false;  // the form's zone table is open
  QString codiceZona, descrizioneZona;
  QVector<ImmobilePerizia> immobili;  // those with an OMI type, in the form's order
};

// The form's data: its properties with an OMI type read in their order, the table
// neither filtered nor moved.
DatiCalcoloOMI DatiCalcoloOMIDaForm(QWidget* praticaForm);
// Fills sheet 0 of `libro`; false when the OMI arithmetic is missing.
bool ScriviCalcoloOMI(const DatiCalcoloOMI& dati, sheet::LibroXlsx& libro);

// The practice form's export; the file written, empty when none.
QString EseguiEsportaCalcoloOMIExcel(QWidget* praticaForm);

}  // namespace practices
