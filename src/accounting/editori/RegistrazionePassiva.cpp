/*
 * Saves a purchase document and posts it as one unit, and provides the small calculations on VAT
 * and account codes that the purchase editors share. The order in RegistraDocumentoPassivo is
 * fixed: rights, document, VAT summary, posting, commit, each step using the key from the save.
 */
#include "accounting/editori/RegistrazionePassiva.h"

#include "accounting/RiepilogoIVA.h"
#include "accounting/posting/Documento.h"
#include "accounting/posting/Movimenti.h"
#include "accounting/posting/Passive.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

namespace accounting {

qint64 RegistraDocumentoPassivo(db::Session& dati, const FatturaPassivaDaSalvare& f, bool primaNota,
                                const QDate& dataPagamento, QString* errore) {
  // The postings need these rights: without them the document is not saved either,
  // so no purchase ever sits in the register without its entries.
  if (!AbilitatoContabilita()) {
    if (errore) *errore = TestoUtenteNonAbilitato;
    return 0;
  }
  // The returns before commit leave the transaction unconfirmed, so a failed summary or posting
  // takes the saved document with it.
  db::Transaction t(dati, QStringLiteral("registrazione contabile del documento d'acquisto"));
  if (!t.ok()) return 0;
  const qint64 id = SalvaFatturaPassiva(dati, f, nullptr, errore);
  if (id <= 0) return 0;
  const bool riepilogo = primaNota ? ScriviRiepilogoIVA(dati, id, f.totali, errore)
                                   : AggiornaRiepilogoIVA(dati, id, false, errore);
  if (!riepilogo) return 0;
  // In double entry a negative net is booked as a receipt only, with no payment. Otherwise the
  // payment counts as full when the amounts agree in cents, which avoids comparing doubles: 121.99
  // against 122.00 is 12199 against 12200, so not full.
  EsitoPassiva esito;
  if (!primaNota && Centesimi(f.totali.nettoAPagare) < 0)
    esito = RegistraRicevimentoFatturaPassiva(dati, id, errore);
  else
    esito = RegistraFatturaPassiva(dati, id, Centesimi(f.importoPagato) == Centesimi(f.totali.nettoAPagare),
                                   dataPagamento, errore);
  if (esito == EsitoPassiva::SenzaDiritti && errore) *errore = TestoUtenteNonAbilitato;
  if (esito != EsitoPassiva::Registrata || !t.commit(errore)) return 0;
  return id;
}

IvaAutofattura IvaAutofatturaPartitaDoppia(const TabellaCodiciIva& codici, const QString& codicePrimaRiga) {
  IvaAutofattura a;
  a.codice = codicePrimaRiga.isEmpty() ? QStringLiteral("22") : codicePrimaRiga;
  const auto it = codici.constFind(a.codice);
  if (it == codici.constEnd()) {
    a.descrizione = QStringLiteral("22%");
    a.aliquota = 22;
  } else {
    a.descrizione = it->descrizione;
    a.aliquota = it->percentuale;
  }
  return a;
}

IvaAutofattura IvaAutofatturaPrimaNota(const TotaliFatturaPassiva& t) {
  IvaAutofattura a;
  // Also prevents a division by zero; the result then has empty texts and rate 0.
  if (Centesimi(t.nettoAPagare) <= 0) return a;
  // VAT 21.98 on a net of 100 gives 21.98, rounded to 22: code 22, description 22%.
  a.aliquota = shared::Arrotonda(0, t.iva / t.nettoAPagare * 100);
  a.codice = QString::number(qRound64(a.aliquota));
  a.descrizione = a.codice + QLatin1Char('%');
  return a;
}

QString NormalizzaCodiceConto(const QString& codice, bool salta05) {
  if (salta05 && codice.startsWith(QLatin1String("05."))) return codice;
  // 03.01 is short enough to stay as it is; 03.0101 has one dot, so it is stripped to 030101 and
  // rebuilt as 03.01.01.
  if (codice.size() <= 5 || codice.count(QLatin1Char('.')) == 2) return codice;
  QString c = codice;
  c.remove(QLatin1Char('.'));
  return c.left(2) + QLatin1Char('.') + c.mid(2, 2) + QLatin1Char('.') + c.mid(4);
}

}  // namespace accounting
