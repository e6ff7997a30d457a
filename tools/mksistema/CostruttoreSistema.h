#pragma once
// Builds the system folder's SQLite file from its factory text: one "<TABLE>.schema"
// per table (fields, indexes, full-text fields) and an optional "<TABLE>.csv" with its
// rows. The format is described in data/system/README.md.

#include "platform/db/Definizioni.h"

namespace db {
class Session;
}

#include <QString>
#include <QStringList>

namespace mksistema {

// Reads a schema text; false with "file:line: reason" in *errore.
bool leggiSchema(const QString& testo, const QString& nomeTabella, const QString& file, db::TableDef* def,
                 QString* errore);
// Creates one table from its "<TABLE>.schema" file (the path) and fills it from the
// ".csv" beside it, in one transaction, on any session: the build and the tests
// load the factory tables through this one routine. `righe` counts the rows added.
bool caricaTabella(db::Session& s, const QString& schema, QString* errore, int* righe = nullptr);
// Builds the SQLite file `uscita` from every *.schema (and its .csv) under `cartella`.
// Writes a temporary file first and puts it in place only when everything succeeded.
bool costruisci(const QString& cartella, const QString& uscita, QString* errore, int* tabelle = nullptr,
                int* righe = nullptr);

}  // namespace mksistema
