#pragma once
// The archive database the fee-note forms open their tables in: the one the main
// window's settings name, or the data session's own while no settings row is open.

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"

namespace feenotes {

inline QString DatabaseParcelle(const shared::DatiMainForm& m) {
  const QString d = m.DatabaseDati();
  return d.isEmpty() ? m.SessionDATA.database() : d;
}

}  // namespace feenotes
