#pragma once
// What the two accounting pages ("Contabilità ordinaria" and "Prima nota") open of
// the editors, dialogs and prints that other areas own. Each area fills its entries
// at start-up (the fee notes, the e-invoicing, the practices and the accounting's
// own editors); an entry left empty means its area is not there yet, and the command
// that needs it does nothing (its action is disabled).

#include "shared/servizi/ServiziContabilita.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace db {
class Session;
}

namespace shared {

// What the collection dialog of a fee note shows and hands back.
struct DatiIncassoParcella {
  double importo = 0;   // in: the document's balance; out: what was collected
  QString conto;        // an account code in double entry, "CASSA" or "BANCAn" in the cash book
  QDate scadenza;
  QDate dataIncasso;
  double abbuono = 0;   // written off
  bool notaCredito = false;
  qint64 documento = 0;
};

struct ServiziPagineContabili {
  // The accounting and fiscal prints and the single certification, by the name of
  // the routine that shows their dialog ("EseguiStampaRegistroIVA", "EseguiStampaBilancio",
  // "EseguiStampaLiquidazioneIVA", "EseguiCertificazioneUnica" …) with its one argument
  // (register, cash-book flag, year; 0 when it takes none).
  std::function<void(const QString& stampa, int argomento)> stampaContabile;
  // The withholding payment date of a purchase document; true when it was set.
  std::function<bool(qint64 documento, const QString& dataAttuale)> inputDataVersamentoRA;
  // The journal entry editor: 0 edit, 1 append, 2 duplicate; the entry's NUMERO, 0 when not saved.
  std::function<qint64(int opzione, int anno, qint64 numero)> dettaglioMovimento;
  // The guided movements (type 1 to 5) and the payment of unbilled expenses; the entry written, 0 when none.
  std::function<qint64(int tipo, int anno)> movimentoGuidato;
  // A guided movement with its extra description, date and amount given (kind 6 an
  // exempt advance or expense of a practice in double entry, 7 in the cash book; the
  // practice form and the register's expenses panel post them so): the entry written,
  // 0 when none.
  std::function<qint64(int tipo, const QString& descrizione, int anno, const QDate& data, double importo)>
      movimentoGuidatoConDati;
  std::function<qint64()> registraSpese;
  // The fixed-asset editor (-1: a new asset); true when it saved.
  std::function<bool(qint64 cespite)> dettaglioCespite;
  // The asset editor's recomputation of one asset's years (rounded quotas, the capped rate rewritten).
  std::function<bool(db::Session& dati, qint64 cespite, QString* errore)> ricalcolaCespite;
  // The chart-of-accounts print.
  std::function<void()> stampaPianoDeiConti;
  // The movements of one document.
  std::function<void(qint64 documento)> riepilogoMovimenti;
  // The fee-note editor on a document, modal and without its top panel.
  std::function<void(qint64 documento)> dettaglioParcella;
  // The collection dialog of a fee note; true when confirmed.
  std::function<bool(DatiIncassoParcella& dati)> eseguiIncassoParcella;
  // The protocol register as a picker of one direction ("IN"): the chosen PROTOCOLLO, empty when none.
  std::function<QString(const QString& direzione)> registroProtocolli;
  // The double-entry page's import of a received e-invoice: the saved document, 0 when none.
  std::function<qint64(QWidget* pagina, const QStringList& file)> importaFatturaElettronica;  // no file: it asks for one
  // The cash-book purchase editor on a read e-invoice (its work tables, row, file and
  // buyer's VAT number): the saved document, 0 when none.
  std::function<qint64(const FatturaRicevuta& fattura)> dettaglioFatturaPassivaDaXML;
};

}  // namespace shared
