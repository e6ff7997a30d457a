// Version steps of the protocol register.
#include "archive/PassiVersione.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Protocolli.h"

namespace archive {

bool PassoProtocolliUnici(db::Session& dati, db::Session&, QString* errore) {
  // Archives numbered before may hold the same number twice; the index cannot be
  // made on them, and the upgrade must not stop for it: numbering passes over held
  // numbers anyway.
  QString e;
  const qint64 doppi = db::scalar(dati,
                                  QStringLiteral("SELECT COUNT(*) FROM (SELECT PROTOCOLLO FROM REGISTRO WHERE PROTOCOLLO IS NOT "
                                                 "NULL AND PROTOCOLLO <> '' GROUP BY PROTOCOLLO HAVING COUNT(*) > 1) DOPPI"),
                                  {}, &e)
                           .toLongLong();
  if (!e.isEmpty()) {
    if (errore) *errore = e;
    return false;
  }
  return doppi > 0 || shared::IndiceProtocolliUnici(dati, errore);
}

}  // namespace archive
