#pragma once
// Booking of purchase documents (purchase invoices and supplier credit notes): the
// receipt with its first payment, the receipt alone of a document whose net to pay
// is negative, and every later payment, in the journal or in the cash book by the
// mode read when they run. Each runs in one transaction, nested in the caller's.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace accounting {

enum class EsitoPassiva {
  Registrata,
  SenzaDiritti,  // the user lacks level 3 on fee notes (9) and accounting (10): nothing booked
  Errore
};

// `pagataInteramente`: the first payment equals the net to pay, in cents.
EsitoPassiva RegistraFatturaPassiva(db::Session& dati, qint64 documento, bool pagataInteramente,
                                    const QDate& dataPagamento, QString* errore = nullptr);

// The receipt alone (double entry only), every line on the side of its sign.
EsitoPassiva RegistraRicevimentoFatturaPassiva(db::Session& dati, qint64 documento, QString* errore = nullptr);

// After the caller lowered SALDO by the amount: SALDO 0 books what the earlier
// payments left of the costs, the deductible VAT and the withholding.
EsitoPassiva RegistraPagamentoFatturaPassiva(db::Session& dati, qint64 documento, const QString& conto, double importo,
                                             const QDate& dataPagamento, QString* errore = nullptr);

}  // namespace accounting
