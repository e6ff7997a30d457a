#pragma once
// The studio's own price list (TARIFFARIOLIBERO, in the archive): categories at the
// root (PADRE 0, TIPO 1) and items under them (TIPO 2), each priced by a unit amount
// ("I") or by a percentage of an amount ("P"). The list operations, the fee of an
// item and the printed catalogue, without widgets: the form calls these.

#include "platform/db/Table.h"

#include <QString>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace tariffs {

inline constexpr const char* kTabellaLibero = "TARIFFARIOLIBERO";

struct OnorarioLibero {
  double onorario = 0;
  QString testo;  // the calculation text, empty when the fee is 0
};
// Kind "I": quantity × unit amount; kind "P": base × percentage / 100; any other
// kind (a category) 0.
OnorarioLibero CalcolaVoceLibera(const QString& tipoVoce, double unitario, double percentuale, double quantita,
                                 double base);

// The list operations on the table `t` (open, primary index PADRE;ORDINE), on its
// current row. Each new row takes its IDUNICO as ORDINE, so it comes last among its
// siblings. They return the key of the row to focus, 0 when nothing was done.
// "Categoria"/"Voce": an item goes under the focused category, or beside the focused
// item; on an empty list even "Voce" appends a category.
qint64 AppendiRigaLibera(db::Table& t, bool categoria, QString* errore = nullptr);
// A copy of the current item, "Copia di " before its title.
qint64 DuplicaRigaLibera(db::Table& t, QString* errore = nullptr);
// The current row; a category with every item under it, in one transaction.
bool EliminaRigaLibera(db::Table& t, QString* errore = nullptr);
// Every amount item's unit amount raised (or, negative, lowered) by `percentuale` %.
bool AggiornaImportiLibero(db::Session& dati, double percentuale, QString* errore = nullptr);

// The catalogue of the whole list: heading "TARIFFARIO LIBERO" with the studio's
// first heading line, "Pagina n di m" in the footer, each category in a shaded box,
// each item with its kind sign, its text, its boxed figures and its notes.
bool DisegnaTariffarioLibero(db::Session& dati, report::Documento* documento, QString* errore = nullptr);
// The catalogue as a PDF in the temporary folder (NomeDocumentoUscita, replacing an
// existing one); the file name, empty on failure (the message shown).
QString StampaTariffarioLibero(db::Session& dati);

}  // namespace tariffs
