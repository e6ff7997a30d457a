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

}  // namespace db::detail
