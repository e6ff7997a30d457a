#pragma once
// The pickers of a valuation: the OMI semesters of the system folder, the
// two-digit code of an OMI building type, and the types and conservation states
// the valuation grid offers a property by its cadastral category and the zone's
// quotations.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

namespace db {
class Table;
}

namespace practices {

// The nineteen OMI building types, in code order ("01" "Abitazioni civili" …).
const QStringList& TipologieOMI();
// "01" … "19" for a type's description (case ignored); "01" for an unknown one.
QString NumeroTipologiaOMI(const QString& descrizione);

// The semesters of folder names as listed ("2019.02" → "2° semestre 2019"), the
// last listed first; names of another shape are left out.
QList<QPair<QString, QString>> SemestriOMI(const QStringList& cartelle);
// Fills the combo from the folders under the system folder's "PERIZIE"
// (description shown, folder name as the item's data).
void CaricaComboSemestri(QComboBox* combo);

// The type codes a cadastral category may take in order, its factor on the unit
// value, and for a residential one its place (1 to 5, 0 none) in the chain used to
// estimate a type the zone does not quote.
struct TipologieCategoria {
  QStringList codici;
  int gruppo = 0;
  double fattore = 1;
};
TipologieCategoria TipologieOMIPerCategoria(const QString& categoria);
// The categories that have OMI types, in the table's order.
QStringList CategorieOMI();

// The substitute estimate of a missing residential type: (chain place, minimums of
// the types 13, 05, 01, 19, 06) → "factor\r\ncode" (the cadastral tools' routine).
using StimaTipologiaMancante = std::function<QString(int gruppo, const QList<double>& minimi)>;
// The descriptions offered for a property: its category's types quoted in the zone
// (code → minimum value), or the substitute for a residential one when a stima is given.
QStringList ElencoTipologieOMI(const QString& categoria, const QList<QPair<QString, double>>& quotazioni,
                               const StimaTipologiaMancante& stima);
// The zone's quotations read from OMIVALORI (IDTIPOLOGIA, MIN) and the states
// quoted for one type, in key order. The table is left ranged on the zone.
QList<QPair<QString, double>> QuotazioniZona(db::Table& omiValori, const QString& zona);
QStringList StatiOMI(db::Table& omiValori, const QString& zona, const QString& tipologia);

}  // namespace practices
