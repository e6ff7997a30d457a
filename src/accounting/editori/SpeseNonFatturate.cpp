/*
 * Checks expense lines and posts each used one as a balanced journal entry. Both functions skip
 * lines whose amount is zero in cents, but posting does not repeat the check, so the check has to
 * come first.
 */
#include "accounting/editori/SpeseNonFatturate.h"

#include "accounting/posting/Movimenti.h"
#include "platform/db/Session.h"

namespace accounting {

QString ControllaSpeseNonFatturate(const QVector<SpesaNonFatturata>& righe, int anno) {
  QString messaggio;
  for (const SpesaNonFatturata& r : righe) {
    if (Centesimi(r.importo) == 0) continue;
    if (r.data.isValid() && r.data.year() != anno)
      messaggio = QStringLiteral("La data di questa registrazione non corrisponde all'anno contabile selezionato. "
                                 "Correggere la data della registrazione oppure, cambiare anno contabile per effettuare "
                                 "una registrazione relativa al ") +
                  QString::number(r.data.year());
    // No test returns early, so later ones overwrite earlier ones: a line with neither date nor
    // account reports the account.
    if (!r.data.isValid()) messaggio = QStringLiteral("Registrazione non corretta. E' necessario indicare una data valida.");
    if (r.descrizioneConto.isEmpty())
      messaggio = QStringLiteral("Registrazione non corretta. E' necessario selezionare un conto esistente.");
  }
  return messaggio;
}

qint64 RegistraSpeseNonFatturate(db::Session& dati, const QVector<SpesaNonFatturata>& righe, const QString& contoPagamento,
                                 int anno, QString* errore) {
  db::Transaction t(dati, QStringLiteral("pagamento spese non fatturate"));
  if (!t.ok()) return -1;
  Registrazione r;
  int usate = 0;
  for (const SpesaNonFatturata& s : righe) {
    if (Centesimi(s.importo) == 0) continue;
    Movimento m(anno, s.data, s.descrizione, 0);
    // Both sides carry the same amount: 12.50 on the cost and 12.50 on the payment account.
    m.conto(s.conto, Dare, s.importo);
    m.conto(contoPagamento, Avere, s.importo);
    r.aggiungi(m);
    ++usate;
  }
  // With no line used, numeri() would have no last element to return.
  if (usate == 0) return UltimoNumeroMovimento(dati, QDate(anno, 1, 1), errore);
  if (!r.scrivi(dati, errore) || !t.commit(errore)) return -1;
  return r.numeri().last();
}

}  // namespace accounting
