#pragma once
// Collections of customer documents, shared by the fee-note and the accounting pages.

#include "shared/servizi/ServiziContabilita.h"

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace shared {

// A collection of a customer document: SCADENZA set, SALDO lowered by the amount and
// the write-off and stored to the cent, then the collection booked through the
// accounting (which reads the lowered residual), all in one transaction: a failed
// booking leaves the residual as it was. An invalid due date is stored empty.
bool RegistraIncassoDocumento(db::Session& dati, const IncassoDocumento& incasso, const QDate& scadenza,
                              QString* errore = nullptr);

}  // namespace shared
