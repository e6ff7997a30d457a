#pragma once
// What "Registra" of a purchase editor writes once its questions are answered: the
// document with its lines (or its typed VAT summary in the cash book), and its
// receipt with the first payment, all in one transaction, so a failure leaves the
// stored document as it was. The self-invoice of a reverse-charge purchase follows
// in a transaction of its own, as its series question needs.

#include "accounting/FatturePassive.h"

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace accounting {

inline const QString TestoUtenteNonAbilitato =
    QStringLiteral("L'utente corrente non è abilitato alla registrazione contabile dei documenti.");

// `primaNota`: the cash-book editor (its VAT summary from the typed totals, and a
// negative net to pay booked like any other). The document's key, 0 on failure with
// the reason in *errore; without rights 9 and 10 at level 3 nothing is written.
qint64 RegistraDocumentoPassivo(db::Session& dati, const FatturaPassivaDaSalvare& f, bool primaNota,
                                const QDate& dataPagamento, QString* errore = nullptr);

// The self-invoice's VAT code, description and rate. Double entry: the first line's
// code (or "22") looked up in TABELLAIVA ("22%" and 22 when missing). Cash book: the
// rate VAT / net to pay rounded to a whole number, the code that number.
struct IvaAutofattura {
  QString codice;
  QString descrizione;
  double aliquota = 0;
};
IvaAutofattura IvaAutofatturaPartitaDoppia(const TabellaCodiciIva& codici, const QString& codicePrimaRiga);
IvaAutofattura IvaAutofatturaPrimaNota(const TotaliFatturaPassiva& t);

// A typed account code rebuilt as "nn.nn.rest" when it is longer than 5 characters
// and does not hold exactly two dots ("030101" → "03.01.01"); codes of the closing
// counterparts ("05.") stay as typed when `salta05` is set.
QString NormalizzaCodiceConto(const QString& codice, bool salta05 = false);

}  // namespace accounting
