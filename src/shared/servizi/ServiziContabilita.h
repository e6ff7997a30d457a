#pragma once
// What the accounting lends to the areas that issue, collect and pay documents and
// to the main window: filled by accounting::registraServizi() at start-up. An entry
// left empty means the accounting is not there: its callers book nothing.

#include <QDate>
#include <QString>
#include <QVector>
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

// The deferred VAT that a period's collections made due for one VAT code.
struct QuotaIvaDifferita {
  QString codice;
  double imponibile = 0;
  double imposta = 0;
};

struct ServiziContabilita {
  // The booking of a definitive issue, inside the numbering transaction (after the
  // number, STAMPATA and SALDO were written).
  std::function<bool(db::Session& dati, qint64 documento, QString* errore)> registraEmissioneParcella;
  // The date-order check of a customer document about to be numbered; asks before
  // the numbering transaction opens and may move the document's DATA forward.
  std::function<void(db::Session& dati, qint64 documento)> controllaDataDocumento;
  std::function<bool(db::Session& dati, const IncassoDocumento& incasso, QString* errore)> registraIncassoParcella;
  // The issue entries of a registered document booked again from its rewritten
  // figures under the numbers they had, inside the caller's transaction.
  std::function<bool(db::Session& dati, qint64 documento, QString* errore)> riscriviEmissioneParcella;
  // The key of an account code's row in the archive's chart of accounts; 0 when none.
  std::function<qint64(db::Session& dati, const QString& codice)> idContoDaCodice;
  // "Incasso nota di credito" / "Pagamento fattura passiva"; true when confirmed.
  std::function<bool(PagamentoFattura& pagamento)> eseguiPagamentoFattura;
  // "Tabella codici I.V.A."
  std::function<void()> eseguiTabellaCodIVA;
  // Filled by the practice area: refreshes PRATICHE.SALDODOVUTO of a practice.
  std::function<bool(db::Session& dati, qint64 pratica, QString* errore)> aggiornaSaldoDovutoPratica;
  // The deferred VAT of the collections dated dal..al, by VAT code in the order the
  // codes are first met, as the settlement print shares it out.
  std::function<bool(db::Session& dati, const QDate& dal, const QDate& al, QVector<QuotaIvaDifferita>* quote,
                     QString* errore)>
      ivaDifferitaIncassata;
  // Filled by the tax communications: the periodic VAT settlement (from the cash book
  // with `primaNota`) and the invoice-data communication; each checks its rights.
  std::function<void(bool primaNota)> invioLiquidazioneIVA;
  std::function<void()> spesometroTrimestrale;
};

// A received electronic invoice as the e-invoice reader leaves it for the purchase
// editors: the names of its memory work tables (copies of FATTURE, DETTAGLI and
// SOGGETTI), the document's row in them, the file and the buyer's VAT number it names.
// CODICECLIENTE of the document row is the supplier's archive code, or minus its
// CODICE in the supplier work table when the archive lacks it.
struct FatturaRicevuta {
  QString tabellaFatture;
  QString tabellaDettagli;  // read by the double-entry editor only
  QString tabellaSoggetti;
  qint64 documento = 0;     // IDUNICO of the row in tabellaFatture
  QString fileXml;
  QString partitaIvaCommittente;
  QString fileXsl;
};

// Between the purchase editors and the e-invoice area, in both directions.
struct ServiziFattureRicevute {
  // Filled by the accounting: the purchase editor of the mode in force on a received
  // invoice; the registered document's key, 0 when nothing was registered.
  std::function<qint64(const FatturaRicevuta& fattura)> dettaglioFatturaPassivaDaXML;
  // Filled by the e-invoice area: "Dati fornitore", comparing the archived supplier
  // with the row of the supplier work table and updating what the user accepts.
  std::function<void(qint64 fornitore, const QString& tabellaSoggetti, qint64 codiceFornitoreXml)>
      confrontaDatiFatturaXML;
  // Filled by the fee-note area: the numbering series picker; 0 when cancelled.
  std::function<int()> chiediSezionale;
  // Filled by the fee-note area: the document picker; the chosen FATTURE key, 0 when none.
  std::function<qint64()> selectFatture;
  // Filled by the protocol register: the entry's detail as the register opens it.
  std::function<bool(qint64 voce)> dettaglioRegistro;
};

}  // namespace shared
