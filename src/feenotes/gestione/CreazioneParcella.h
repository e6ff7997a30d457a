#pragma once
// What the creation wizard writes on OK, without a window: a new customer document
// with its first line (empty, from a template, of a decree wizard, or worked back
// from a gross total), a copy of a quote, advice note or fee note with all its
// lines, or an existing document refilled with one back-calculated line. Everything
// is written in one transaction: a failure leaves the archive as it was.

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace feenotes {

// The kinds of content of the wizard, by their place in its list.
namespace ContenutoWizard {
inline constexpr int Vuota = 0, DaSchema = 1, DaTariffario = 2, DaPreventivo = 3, DaAvviso = 4, DaParcella = 5,
                     ImportoCalcolato = 6, DM1402012 = 7, DM1432013 = 8, DM17062016 = 9;
}

// The contribution and withholding options of a document (ScriviOpzioniDocumento).
struct OpzioniDocumento {
  bool calcolaRitenuta = false;
  double aliquotaRitenuta = 0;
  bool ritenutaBancaria = false;
  bool calcolaCassa = false;
  double aliquotaCassa = 0;
  bool calcolaInps = false;
  double aliquotaInps = 0;
  bool splitPayment = false;
  QString descrizioneIvaCassa;  // the text of the VAT-on-fund list: its code is written when it is found
  QString tipoCassa;
};

// LeggiOpzioniDocumento: the options of PARAMETRI (documento 0) or of a document.
OpzioniDocumento LeggiOpzioniDocumento(db::Session& dati, qint64 documento);

struct RichiestaCreazione {
  QString tipoDocumento;      // "Parcella emessa", "Nota di credito a cliente", "Avviso di parcella", "Preventivo"
  qint64 documento = 0;       // a document to refill (kind 6 only)
  qint64 cliente = 0;
  qint64 pratica = 0;
  qint64 sezionale = 0;
  QString oggetto;
  int contenuto = ContenutoWizard::Vuota;
  qint64 schema = 0;          // kind 1
  int tariffa = 1;            // kind 2: the tariff code 1 to 8
  qint64 origine = 0;         // kinds 3 to 5: the source document
  double totale = 0;          // kind 6: the gross total
  OpzioniDocumento opzioni;
};

struct EsitoCreazione {
  qint64 documento = 0;       // nResult: 0 when nothing was written
  int tipoTariffa = -1;       // nTipoTariffa
  bool ricalcola = false;     // lRefreshCalcoli
  qint64 sezionale = 0;       // the series the document went to
};

// The rate sum q of the back calculation (in percent): INPS, the fund charged on fees
// plus INPS, the VAT on both contributions and the line's VAT; a rate of a code not
// found is left out (negative values mean "not found").
double QuotaRitroso(const OpzioniDocumento& o, double aliquotaIvaCassa, double aliquotaIvaRiga);
// The net worked back from the gross total: G / (q / 100 + 1), not rounded.
double NettoDaLordo(double lordo, double quota);

// The series a document goes to by its client's electronic-invoice data: a public
// administration with complete data takes 2, a private client never (2 or 0 become
// the default series); incomplete data keep the series asked for.
qint64 SezionaleCliente(db::Session& dati, qint64 cliente, qint64 sezionale, qint64 sezionaleDefault);

// The date a copy takes: kept when its year is the accounting year, otherwise today's
// day and month in that year (29 February of a common year: the 28th).
QDate DataCopia(const QDate& origine, int annoContabile, const QDate& oggi);

// OK of the wizard; false (with the text) when it could not be written.
bool CreaDocumento(db::Session& dati, const RichiestaCreazione& richiesta, EsitoCreazione* esito,
                   QString* errore = nullptr);

}  // namespace feenotes
