#pragma once
// The accounting editors the pages and the main window open: purchase documents in
// both modes, journal entries and the entries of one document, the chart of
// accounts and its print, guided movements, unbilled expenses and fixed assets.
// Each shows its modal dialog on the main window's archive.

#include <QDate>
#include <QString>

namespace db {
class Session;
}
namespace shared {
struct FatturaRicevuta;
}

namespace accounting {

// How a purchase editor opens: on a saved document, on a new one, on a new copy of
// a saved one, or on a received electronic invoice.
enum class AzioneDettaglioFattura { Modifica = 0, Appendi = 1, Duplica = 2, AppendiXML = 3 };

// "Dettaglio fattura passiva" in double entry. `documento` is the FATTURE key to
// change or duplicate (0 for a new one); `tipoDocumento` "Fattura passiva" or "Nota
// di credito da fornitore" for a new document, the source's kind for a duplicate.
// The key of the document saved or paid, 0 when nothing was saved.
// `fornitore`: the supplier of a new document chosen by the caller (the main
// window's current subject), which the editor then keeps.
qint64 EseguiDettaglioFatturaPassiva(qint64 documento, AzioneDettaglioFattura azione, const QString& tipoDocumento = {},
                                     qint64 fornitore = 0);
// The same in the cash-book mode, with typed totals and no lines.
qint64 EseguiDettaglioFatturaPassivaPrimaNota(qint64 documento, AzioneDettaglioFattura azione,
                                              const QString& tipoDocumento = {}, qint64 fornitore = 0);
// A received electronic invoice, in either mode.
qint64 EseguiDettaglioFatturaPassivaDaXML(const shared::FatturaRicevuta& fattura);
qint64 EseguiDettaglioFatturaPassivaPrimaNotaDaXML(const shared::FatturaRicevuta& fattura);

// "Dettaglio movimento contabile": a journal entry, by its year and number for a
// change or a duplicate. The number of the entry written, 0 when nothing was saved.
enum class AzioneMovimento { Modifica = 0, Appendi = 1, Duplica = 2 };
qint64 EseguiDettaglioMovimento(AzioneMovimento azione, int anno = 0, qint64 numero = 0);
// "Riepilogo movimenti contabili": the entries posted for one FATTURE row.
void EseguiRiepilogoMovimenti(qint64 documento);

// "Piano dei conti" and its two-column print, opened once written; the PDF's path,
// empty on failure.
void EseguiPianoDeiConti();
QString EseguiStampaPianoDeiConti();

// A guided movement of kind 1 to 7 (7: a cash-book row). `anno` 0 and an invalid
// `data` when not given. The number of the new entry (kinds 1-6), the IDUNICO of the
// new cash-book row (kind 7), 0 when nothing was written.
qint64 EseguiRegistrazioneMovimentoGuidato(int tipo, const QString& descrizioneAggiuntiva, int anno, const QDate& data,
                                           double importo);

// "Pagamento spese non fatturate": the number of the last entry written, 0 when none.
qint64 EseguiRegistraSpese();

// The asset editor on REGISTROCESPITI (a negative key for a new asset); the asset's
// key, the new one when one was created.
qint64 EseguiDettaglioCespite(qint64 cespite);
// "Nuova annualità": true on "OK", the year and rate then edited in place.
bool EseguiGetDatiAnnualita(QString* anno, double* percentuale);
// The asset categories; in choose mode the chosen description, a single tab when
// nothing was chosen; `soloGestione` only manages the list.
QString EseguiCategorieCespiti(bool soloGestione);
// Recomputes every depreciation year of the asset from its cost: quotas rounded to
// cents, the year that reaches the cost capped and its rate rewritten; ACCANTONATO
// and RESIDUO follow. The double-entry page's yearly run calls it for each asset.
bool RicalcolaAnnualitaCespite(db::Session& dati, qint64 cespite, QString* errore = nullptr);

}  // namespace accounting
