#pragma once
// What the accounting lends to the areas that issue, collect and pay documents and
// to the main window: filled by accounting::registraServizi() at start-up. An entry
// left empty means the accounting is not there: its callers book nothing.

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace shared {

// A later collection of an issued fee note (or the payment of a customer credit
// note), booked inside the caller's transaction that lowered SALDO.
struct IncassoDocumento {
  qint64 documento = 0;
  QString conto;         // an account code in double entry, a cash-book column ("CASSA", "BANCA1" …)
  double importo = 0;    // what was collected (paid, for a credit note)
  QDate data;            // date of the collection
  double abbuono = 0;    // the part of the balance written off as an allowance
};

// The payment dialog of purchase documents: in and out values.
struct PagamentoFattura {
  double importo = 0;  // in: the default and maximum; out: what was paid
  QString conto;
  QDate scadenza;
  QDate dataPagamento;
  bool notaCredito = false;
  bool pagamentoAbilitato = true;
  bool reverseCharge = false;  // only the account can be chosen: the whole amount is paid
};

struct ServiziContabilita {
  // The booking of a definitive issue, inside the numbering transaction (after the
  // number, STAMPATA and SALDO were written).
  std::function<bool(db::Session& dati, qint64 documento, QString* errore)> registraEmissioneParcella;
  // The date-order check of a customer document about to be numbered; asks before
  // the numbering transaction opens and may move the document's DATA forward.
  std::function<void(db::Session& dati, qint64 documento)> controllaDataDocumento;
  std::function<bool(db::Session& dati, const IncassoDocumento& incasso, QString* errore)> registraIncassoParcella;
  // The key of an account code's row in the archive's chart of accounts; 0 when none.
  std::function<qint64(db::Session& dati, const QString& codice)> idContoDaCodice;
  // "Incasso nota di credito" / "Pagamento fattura passiva"; true when confirmed.
  std::function<bool(PagamentoFattura& pagamento)> eseguiPagamentoFattura;
  // "Tabella codici I.V.A."
  std::function<void()> eseguiTabellaCodIVA;
  // Filled by the practice area: refreshes PRATICHE.SALDODOVUTO of a practice.
  std::function<bool(db::Session& dati, qint64 pratica, QString* errore)> aggiornaSaldoDovutoPratica;
};

}  // namespace shared
