#pragma once
// Full-text indexes over the fields a table definition names in fullTextFields.
// SQLite: a table "<T>_FTS" of the FTS5 engine holding the joined text of those
// fields under the row's key, kept in step by triggers on insert, update and
// delete. PostgreSQL: a GIN index "<T>_FTS" on the tsvector of the same joined text,
// with no column added to the table.
//
// Both engines index the same words: the text is lower-cased and split at every
// character that is neither a letter nor a decimal digit (accented letters stay as
// they are). PostgreSQL's own parser would keep e-mail and web addresses and
// hyphenated words whole, so the text is split before it becomes a tsvector.
// Searching goes through Dialect::fullTextMatch.

#include "platform/db/Definizioni.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {

class Session;
enum class Engine;

// The words of a text as the indexes hold them, in order (repeats kept).
QStringList fullTextWords(const QString& text);

// The name of the full-text structure of a table ("SOGGETTI_FTS").
QString fullTextName(const QString& table);

// The statements that make the full-text structure of `def` on an engine and fill
// it from the rows the table holds; none for a definition without full-text fields.
QStringList fullTextStatements(Engine engine, const TableDef& def);
// The same for a table createTable has just made, in its transaction: no trigger of
// it can be there yet, only a full-text structure left by an earlier table of that
// name; and the table is empty, so there is nothing to fill it from.
QStringList fullTextStatementsForNewTable(Engine engine, const TableDef& def);
// Makes the full-text structure of `def` (dropping a stale one first) and fills it
// from the rows the table holds. Nothing for a definition without full-text fields.
bool createFullText(Session& session, const TableDef& def, QString* error = nullptr);
// Drops it (nothing when there is none).
bool dropFullText(Session& session, const QString& table, QString* error = nullptr);
// Whether the engine has the structure of a table whose catalogue lists full-text fields.
bool fullTextPresent(const Session& session, const QString& table, bool* present, QString* error = nullptr);
// What a search needs of the definitions of some tables, read from the catalogue
// alone in two statements: each table's name, its auto-increment key, its full-text
// fields and their types (far cheaper than describeTable for tables of many fields).
// In the order asked; a table the catalogue does not know has no fields.
bool fullTextDefinitions(const Session& session, const QStringList& tables, QVector<TableDef>* defs,
                         QString* error = nullptr);
// The tables whose catalogue lists full-text fields that have no structure on the
// engine (an archive made before the program built them, a structure dropped).
bool fullTextMissing(const Session& session, QVector<TableDef>* tables, QString* error = nullptr);

}  // namespace db
