#pragma once
// The practice packages of the cadastral declarations (".DOA", ".DTE"): a ZIP
// archive of one CSV entry per memory table ("DATIGENERALI.csv", in the factory
// tables' format) and, for DOCFA, an empty marker entry naming the tree it holds
// ("ACCATASTADOCFA.TXT"). Written and read in memory, never extracted: a package
// holding any other entry is refused and nothing changes.

#include "platform/db/Definizioni.h"

#include <QList>
#include <QString>

namespace db {
class Session;
}

namespace cadastre {

// Writes the tables' rows (IDUNICO order) and the marker, when one is named.
bool SalvaPacchetto(db::Session& sessione, const QString& file, const QList<db::TableDef>& tabelle,
                    const QString& marcatore, QString* errore);

// Reads a package whose entries must all be among `ammesse` (table names; the
// marker among `marcatori`). The rows of every table found replace those of its
// memory table, field by field by name, keys included; *marcatore receives the
// marker found. All tables are read and checked before any row changes.
bool CaricaPacchetto(db::Session& sessione, const QString& file, const QList<db::TableDef>& ammesse,
                     const QStringList& marcatori, QString* marcatore, QString* errore);

// The package's file name inside a folder: the description with the characters a
// file name may not hold replaced by "_"; empty when nothing usable is left.
QString NomePacchetto(const QString& cartella, const QString& descrizione, const QString& estensione);

}  // namespace cadastre
