#pragma once
// The engagement record of the document composer: the one-row memory table
// DOCUMENTO that the professional-assignment wizard fills and the composer reads.
// Its fields are the composer's contract; nothing here writes to the archive.

#include "platform/db/Definizioni.h"

#include <QString>

namespace db {
class Table;
}

namespace office {

// The name of the memory table and its fields, in the composer's order.
inline const QString TabellaDocumento = QStringLiteral("DOCUMENTO");
db::TableDef DefinizioneTabellaDocumento();

// Defines DOCUMENTO in the memory database of the table's session (the main
// window's data session when the table has none), dropping an earlier one, and
// points the table at it. The table is left closed; false with the reason in
// *errore when the engine refuses it.
bool CreaTabellaDocumento(db::Table& tabella, QString* errore = nullptr);

}  // namespace office
