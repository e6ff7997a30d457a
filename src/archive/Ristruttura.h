#pragma once
// Rebuilding an archive table to a new definition while keeping its rows, and the
// comparisons that decide whether a table must be rebuilt. A rebuild carries every
// row with all the fields the two definitions share, keys included, in one
// transaction: it either completes or leaves the table as it was.

#include "platform/db/Definizioni.h"

#include <QString>

namespace db {
class Session;
}

namespace archive {

// Whether the table lacks a dictionary field or holds one of another type or size
// (fields the dictionary does not list are no difference).
bool CampiDiversi(const db::TableDef& esistente, const db::TableDef& dizionario);
// Whether the indexes (names and field lists) or the full-text fields differ.
bool IndiciDiversi(const db::TableDef& esistente, const db::TableDef& dizionario);

// Rebuilds the existing table `nuova.name` to `nuova`. A value that cannot take the
// new type of its field is left empty.
bool RicostruisciTabella(db::Session& sessione, const db::TableDef& nuova, QString* errore = nullptr);

// The upgrade's table checks on the archive of `dati`, against the dictionary of
// `sistema`: 1 rebuilt, -1 already matching, 0 failed (errore says why).
int RistrutturaTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore = nullptr);
int VerificaIndiciTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore = nullptr);
// Whether the table's fields or indexes (as the engine really has them) differ from
// the dictionary; changes nothing.
bool StrutturaDiversa(db::Session& dati, db::Session& sistema, const QString& tabella, bool* diversa, QString* errore = nullptr);
// The same check, for the archive verification of the tools menu.
int ControllaIndiciTabella(db::Session& dati, db::Session& sistema, const QString& tabella, QString* errore = nullptr);

}  // namespace archive
