/*
 * Records the definitive print of a document: the first-collection data and, except for an "Avviso
 * di parcella", the number from the registered service, in one transaction.
 */
#include "printing/StampaDefinitiva.h"

#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziStampe.h"

namespace printing {

// Rounded to cents before comparing: 1000.00 less 995.50 gives 4.50, while a gap of exactly 10, or
// no collection at all, gives 0.
double ResiduoArrotondabile(double nettoAPagare, double primoIncasso) {
  const double residuo = shared::Arrotonda(2, nettoAPagare - primoIncasso);
  return primoIncasso > 0 && residuo > 0 && residuo < 10 ? residuo : 0;
}

bool RegistraDocumento(db::Session& dati, const DatiRegistrazione& r, qint64* numero, QString* errore) {
  if (numero) *numero = 0;
  const bool avviso = r.tipoDocumento == QLatin1String("Avviso di parcella");
  const auto& registra = shared::ServiziAree::stampe().registraEmissione;
  // Checked before the transaction opens, so nothing is written when numbering is missing.
  if (!avviso && !registra) {
    if (errore) *errore = QStringLiteral("La numerazione dei documenti non è disponibile.");
    return false;
  }
  db::Transaction tr(dati, QStringLiteral("stampa definitiva del documento"));
  if (!tr.ok()) {
    if (errore) *errore = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  const double incasso = r.incasso ? r.importoPrimoIncasso : 0;
  QString sql = QStringLiteral("UPDATE FATTURE SET SCADENZA = ?, IMPORTOPRIMOINCASSO = ?, CONTOPRIMOINCASSO = ?");
  // An invalid due date is stored as a null date. The values must follow the order of the
  // placeholders, the id last.
  QVariantList p{r.scadenza.isValid() ? QVariant(r.scadenza) : QVariant(QMetaType(QMetaType::QDate)), incasso, r.contoPrimoIncasso};
  if (avviso) {
    sql += QStringLiteral(", STAMPATA = ?");
    p << true;
  }
  p << r.documento;
  if (!dati.execute(sql + QStringLiteral(" WHERE IDUNICO = ?"), p, errore)) return false;
  if (!avviso) {
    shared::RichiestaEmissione e;
    e.documento = r.documento;
    e.sezionale = r.sezionale;
    e.primoIncasso = incasso;
    e.abbuono = r.abbuono;
    e.numeroDigitato = r.numeroDigitato;
    e.dataUltimoDocumento = r.dataUltimoDocumento;
    const qint64 n = registra(dati, e, errore);
    // No number means no commit, for the update above as well.
    if (n <= 0) return false;
    if (numero) *numero = n;
  }
  return tr.commit(errore);
}

}  // namespace printing
