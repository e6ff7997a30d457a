#pragma once
// A list of properties, grouped by register (buildings before land) and
// municipality, as a workbook with one sheet per register ("Brogliaccio
// immobili.xlsx") or as a text document with one table per municipality
// ("Brogliaccio immobili.doc"), opened when written. The rows are the practice's
// properties or the rows just read from a cadastral extract (visura), whose value
// is worked out from their income.

#include <QString>
#include <QVector>

namespace db {
class Session;
class Table;
}
namespace sheet {
class LibroXlsx;
}
namespace shared {
class SuperficieTesto;
}

namespace practices {

// A row of the work table BROGLIACCIO.
struct RigaEsportata {
  QString catasto, comune;
  int progressivo = 0;
  QString sezione, foglio, mappale, sub, ubicazione, zona, categoria, classe;
  double ettari = 0;
  QString metriQuadri, metriCubi, vani;
  double rendita = 0;
  QString ral, quota;
  double valore = 0;
  QString graffati;
};

// Fills the memory table BROGLIACCIO of `sessione` from the source rows and reads it
// back in its key order (register, municipality, number).
bool RigheEsportazioneImmobili(db::Session& sessione, const db::Table& sorgente, bool visura, QVector<RigaEsportata>* righe,
                               QString* errore = nullptr);
// The consistency shown for a building: the last of rooms, m² and m³ that is filled,
// with its unit unless the rows come from an extract read for the workbook.
QString ConsistenzaEsportata(const RigaEsportata& r, bool conUnita);

void ScriviCartellaImmobili(const QVector<RigaEsportata>& righe, bool visura, sheet::LibroXlsx& libro);
bool ScriviDocumentoImmobili(const QVector<RigaEsportata>& righe, shared::SuperficieTesto& documento);

// The entry of the practice form and of the extract import: `tipo` 1 the workbook,
// 2 the text document. The file written, empty when none.
QString EseguiEsportaImmobiliExcelWord(db::Table& sorgente, bool visura, int tipo);

}  // namespace practices
