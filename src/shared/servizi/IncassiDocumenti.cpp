#include "shared/servizi/IncassiDocumenti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"

namespace shared {

bool RegistraIncassoDocumento(db::Session& dati, const IncassoDocumento& incasso, const QDate& scadenza, QString* errore) {
  db::Transaction t(dati, QStringLiteral("incasso del documento"));
  if (!t.ok()) return false;
  // The residual is worked out here and stored to the cent: the engine's own
  // subtraction leaves a paid note a hair's breadth from 0 (1.220,00 less 406,67,
  // 406,67 and 406,66), and every "paid" test and the final collection's remainders
  // test for 0.
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(incasso.documento);
  if (!q.open(errore)) return false;
  if (q.eof()) {
    if (errore) *errore = QStringLiteral("Documento non trovato");
    return false;
  }
  const double saldo = q.value(0).toDouble();
  q.close();
  const double residuo = Arrotonda(2, saldo - Arrotonda(2, incasso.importo + incasso.abbuono));
  if (!dati.execute(QStringLiteral("UPDATE FATTURE SET SCADENZA = ?, SALDO = ? WHERE IDUNICO = ?"),
                    {scadenza.isValid() ? QVariant(scadenza) : QVariant(QMetaType(QMetaType::QDate)), residuo,
                     incasso.documento},
                    errore))
    return false;
  const auto& registra = ServiziAree::contabilita().registraIncassoParcella;
  if (registra && !registra(dati, incasso, errore)) return false;
  return t.commit(errore);
}

}  // namespace shared
