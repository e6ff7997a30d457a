#pragma once
// The reads and changes behind the tabs of the two accounting pages: the VAT
// registers of issued fee notes and of purchases, the chronological journal and the
// fixed assets. Each routine is one statement or one transaction on the archive and
// knows no widget, so the pages stay thin and the rules can be tested on both
// engines. Values are always bound; a failure leaves the archive as it was and
// says why in `errore`.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Session;
}
namespace shared {
struct IncassoDocumento;
}

namespace accounting::pagine {

inline constexpr const char* ParcellaEmessa = "Parcella emessa";
inline constexpr const char* NotaCreditoCliente = "Nota di credito a cliente";
inline constexpr const char* FatturaPassiva = "Fattura passiva";
inline constexpr const char* NotaCreditoFornitore = "Nota di credito da fornitore";

// The registers the print flags belong to (the index the range reset receives).
enum class Registro { ParcelleEmesse = 0, Acquisti = 1, Cronologico = 2 };

// Issued fee notes and customer credit notes of the year that have a number, into
// memory table `memoria`, with NUMERODOCUMENTO "12" or "12/B" (a series after the
// first shows its SIGLA). Series 0 lists every series, 1 the first (stored empty or
// 0), any other its own. The double-entry page orders by date, the cash book by number.
bool CaricaRegistroParcelle(db::Session& dati, int anno, qint64 sezionale, bool primaNota, const QString& memoria,
                            QString* errore = nullptr);
// Numbered purchase invoices and supplier credit notes of the year, by number.
bool CaricaRegistroAcquisti(db::Session& dati, int anno, const QString& memoria, QString* errore = nullptr);
// One row per journal entry of the year (ANNO, NUMERO, PROGRESSIVO, DATA, DESCRIZIONE,
// STAMPATO, TOTALE = the sum of its DARE lines), by definitive number with the
// entries not yet numbered ("=") last, then date and number.
bool CaricaCronologico(db::Session& dati, int anno, const QString& memoria, QString* errore = nullptr);
// Every fixed asset, by description.
bool CaricaCespiti(db::Session& dati, const QString& memoria, QString* errore = nullptr);

// "Numero progressivo" as the journal shows it: the number without leading zeros, blank when not a number.
QString TestoProgressivo(const QString& progressivo);

// A journal entry printed in the definitive journal cannot be deleted.
QString MessaggioMovimentoStampato();
enum class EsitoEliminazione { Eliminato, Stampato, Errore };
EsitoEliminazione EliminaMovimento(db::Session& dati, int anno, qint64 numero, QString* errore = nullptr);

// A purchase document printed in the VAT register cannot be deleted ("La fattura
// passiva selezionata risulta già …"). Otherwise its lines, VAT summary, journal lines
// and cash-book rows go with it in one transaction, and the cash book's running
// totals are recomputed where rows went.
QString MessaggioDocumentoStampato(const QString& tipoDocumento);
EsitoEliminazione EliminaDocumentoPassivo(db::Session& dati, qint64 documento, QString* errore = nullptr);

// Print flags of one document, of one journal entry, or of a range.
bool AnnullaFlagDocumento(db::Session& dati, qint64 documento, QString* errore = nullptr);
bool AnnullaFlagMovimento(db::Session& dati, int anno, qint64 numero, QString* errore = nullptr);
struct RichiestaAnnullaFlag {
  Registro registro = Registro::ParcelleEmesse;
  bool interoAnno = false;  // "INTERO ANNO CONTABILE"; otherwise "SELEZIONE NUMERO"
  int da = 1;
  int a = 1;
  int anno = 0;
};
QString DomandaAnnullaFlag(const RichiestaAnnullaFlag& r);
bool AnnullaFlagAvanzato(db::Session& dati, const RichiestaAnnullaFlag& r, QString* errore = nullptr);

// "Imposta saldo": the typed text with every "." read as the decimal separator;
// nothing when it is then not a number.
std::optional<double> LeggiImportoSaldo(const QString& testo);
bool ImpostaSaldoDocumento(db::Session& dati, qint64 documento, double saldo, QString* errore = nullptr);

// A later collection of a fee note (or payment of a customer credit note): the due
// date and the lowered balance written and the collection booked in one transaction.
bool IncassaDocumento(db::Session& dati, const shared::IncassoDocumento& incasso, const QDate& scadenza,
                      QString* errore = nullptr);

// The incoming protocol of a purchase document: a REGISTRO row numbered IN on the
// year of `adesso`, and the document's PROTOCOLLO, in one transaction. The new
// REGISTRO key, 0 on failure.
struct ProtocolloCreato {
  qint64 id = 0;
  QString numero;
};
ProtocolloCreato CreaProtocolloFatturaPassiva(db::Session& dati, qint64 documento, qint64 utente, const QDateTime& adesso,
                                              QString* errore = nullptr);
// Associates an existing protocol number with the document.
bool AssociaProtocollo(db::Session& dati, qint64 documento, const QString& protocollo, QString* errore = nullptr);

// The depreciation of every asset for a year: each asset in use in the year that has
// something left to set aside and no row for the year gets one (the rate times the
// cost, rounded to cents and capped at the residue, the rate then rewritten to what
// the capped quota is); set-aside and residue are recomputed for every asset. The
// count of rows added, -1 on failure.
int InserisciAnnualitaCespiti(db::Session& dati, int anno, QString* errore = nullptr);
bool RicalcolaTotaliCespite(db::Session& dati, qint64 cespite, QString* errore = nullptr);
// Deletes an asset and its years.
bool EliminaCespite(db::Session& dati, qint64 cespite, QString* errore = nullptr);

}  // namespace accounting::pagine
