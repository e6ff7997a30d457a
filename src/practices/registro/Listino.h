#pragma once
// The studio's price list of expenses, services and advances (TABELLASPESEPRESTAZIONI),
// by kind, and the fill of a booking from one of its items, which the register's
// expenses panel and the multi-practice booking grid share.

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Session;
class Table;
}  // namespace db

namespace practices {

struct VoceListino {
  QString descrizione, unita;
  double quantita = 0, unitario = 0, totale = 0;
};

// The items of one kind (2 expenses, 3 services, 4 advances) by description; none for another kind.
QList<VoceListino> LeggiListino(db::Session& dati, int tipo);

struct ImportiSpesa {
  QString unita;
  double quantita = 0, unitario = 0, totale = 0;
};
// A booking after an item was chosen: the item's unit when it has one, its unit amount
// when not 0, and its quantity and total when its quantity is not 0; otherwise the
// total is the booking's quantity times the unit amount.
ImportiSpesa ApplicaVoceListino(const VoceListino& voce, ImportiSpesa riga);

// The item whose description is the text (ignoring case), nullptr when none.
const VoceListino* TrovaVoceListino(const QList<VoceListino>& listino, const QString& testo);

// Writes one cell of a booking row of an ITER-shaped table and posts it: a description
// found in the price list of the row's kind fills unit and amounts (with `listino`),
// a typed quantity or unit amount (Italian text) keeps the total, a row turned into a
// service without unit gets "ore" (with `ore`). False, the edit cancelled and the user
// told, when the text is no number or the row cannot be written.
struct RegoleCellaSpesa {
  bool listino = true;
  bool ore = true;
};
bool ScriviCellaSpesa(db::Table& tabella, int riga, const QString& campo, const QVariant& valore, RegoleCellaSpesa regole = {});

}  // namespace practices
