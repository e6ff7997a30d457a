#pragma once
// Builds the system folder's SQLite file from its factory text: one "<TABLE>.schema"
// per table (fields, indexes, full-text fields) and an optional "<TABLE>.csv" with its
// rows. The format is described in data/system/README.md.

#include "platform/db/Definizioni.h"

#include <QString>
#include <QStringList>

namespace mksistema {

// Reads a schema text; false with "file:line: reason" in *errore.
bool leggiSchema(const QString& testo, const QString& nomeTabella, const QString& file, db::TableDef* def,
                 QString* errore);
// Splits an RFC 4180 text into records. `quoted[r][c]` says whether a field was
// quoted ("" quoted is an empty text, an empty unquoted field is NULL).
bool leggiCsv(const QString& testo, QList<QStringList>* righe, QList<QList<bool>>* quoted, QString* errore);
// Builds the SQLite file `uscita` from every *.schema (and its .csv) under `cartella`.
// Writes a temporary file first and puts it in place only when everything succeeded.
bool costruisci(const QString& cartella, const QString& uscita, QString* errore, int* tabelle = nullptr,
                int* righe = nullptr);

}  // namespace mksistema
