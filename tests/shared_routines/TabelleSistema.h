#pragma once
// Moved to support/TabelleSistema.h; kept while tests move over.
#include "support/TabelleSistema.h"
namespace testsupport {
inline bool leggiSchema(const QString& nome, db::TableDef* def, QString* errore) {
  return leggiSchemaSistema(nome, def, errore);
}
}  // namespace testsupport
