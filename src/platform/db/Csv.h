#pragma once
// The factory text format of table rows: RFC 4180 records whose first record names
// the fields, values in locale-free forms (ISO dates and times, "." decimals, 0/1
// Booleans, Base64 binaries). An empty unquoted field is NULL, a quoted "" an empty
// text. Used by the system-folder builder and by the loaders of built-in data sets.

#include "platform/db/Definizioni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// Splits a text into records. `quoted[r][c]` says whether a field was quoted.
// False with the reason in *error (unclosed quotes, text after a closing quote).
bool parseCsv(const QString& text, QList<QStringList>* records, QList<QList<bool>>* quoted, QString* error);

// The stored value of one field's text for a field of the given definition. False
// with the reason in *reason when the text is no value of the field's type; a text
// longer than its size is kept and *reason holds a warning.
bool csvValue(const FieldDef& field, const QString& text, bool quoted, QVariant* out, QString* reason);

// The text of one value in that format: NULL an empty field, an empty text "",
// a text always quoted; the reverse of csvValue.
QString csvField(const FieldDef& field, const QVariant& value);
// One record: the fields joined by commas, then CR LF.
QString csvRecord(const QStringList& fields);

}  // namespace db
