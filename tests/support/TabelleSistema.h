#pragma once
// The factory system tables in tests, as the program ships them: the sistema.db
// the build makes from data/system, or one table of data/system loaded into any
// session (either engine) by the builder's own loader.

#include "platform/db/Definizioni.h"

#include <QString>

namespace db {
class Session;
}

namespace testsupport {

// data/system of the sources, with a final "/".
QString cartellaDatiSistema();
// The factory sistema.db of the build (empty when the build made none).
QString fileSistemaFabbrica();
// A copy of the factory sistema.db as `cartella`/sistema.db (tests may write to it).
bool copiaSistemaFabbrica(const QString& cartella, QString* errore);
// The factory practice-type packages (".ITR") into a system folder; those there stay.
bool copiaPacchettiFabbrica(const QString& cartella, QString* errore);
// The agency's schemas of the factory system folder `fabbrica` (its agenzia/ folder)
// into a system folder; those there stay. copiaPacchettiFabbrica copies them too.
bool copiaSchemiAgenzia(const QString& fabbrica, const QString& cartella, QString* errore);

// The definition of a factory system table, from its .schema file.
bool leggiSchemaSistema(const QString& nome, db::TableDef* def, QString* errore);
// Creates the factory table `nome` in `s` and fills it with its factory rows.
bool caricaTabellaSistema(db::Session& s, const QString& nome, QString* errore);

}  // namespace testsupport
