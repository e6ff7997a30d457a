#pragma once
// Pieces shared by the db classes and nowhere else: value conversion between the
// engines' stored forms and the C++ types of the dictionary's type codes.

#include "platform/db/DateIso.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Sqlite.h"

#include <QString>
#include <QVariant>

namespace db::detail {

QVariant nulloDi(QChar type);
// A stored value as the C++ type of its type code ('?' = unknown: left as read).
QVariant converti(QChar type, const QVariant& v, bool pg);
// The type code of a declared column type of either engine (ours or the catalogue's);
// `size` receives the length of a text, the decimals of a decimal.
QChar codiceDaDichiarazione(const QString& decl, int* size = nullptr);
// The type code of a value the driver returned ('?' when it says nothing).
QChar codiceDaValore(const QVariant& v);
// Whether a statement changes the schema (CREATE, ALTER, DROP).
bool cambiaSchema(const QString& sql);

// The folded keys of a local archive's case-insensitive indexes are plain columns,
// so that the file holds nothing that calls a function of the program (MAIUSCOLO,
// or upper() and lower(), which the program's connections fold over all of Unicode)
// and the stock sqlite3 shell changes, compacts, dumps and reloads it.
// The file keeps, besides the columns (`campi`: the fields' SQL names), an index of
// the rows whose keys are to be folded and a trigger, of the engine's own SQL, that
// empties a row's keys when one of its fields changes. Each connection of the
// program adds temporary triggers that fold the emptied keys and those of every row
// inserted; at open it folds what another tool left empty (preparaChiaviPiegate).
QString condizioneDaPiegare(const QStringList& campi, const QString& riga);
QStringList istruzioniPiegatura(const QString& tabella, const QStringList& campi);
QStringList istruzioniPiegaturaConnessione(const QString& tabella, const QStringList& campi);

}  // namespace db::detail
