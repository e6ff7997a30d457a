/*
 * Fills the service tables in shared::ServiziAree with functions that open the accounting editors,
 * so that other areas reach them without including their headers. The lambdas adapt arguments and
 * results to what each table expects, and some choose between the double-entry and the cash-book
 * editor. registraEditori must run before the services are called.
 */
#include "accounting/editori/RegistraEditori.h"

#include "accounting/editori/DataVersamentoRA.h"
#include "accounting/editori/Editori.h"
#include "accounting/posting/Documento.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"

#include <QDate>

namespace accounting {

// The lambdas capture nothing and look up the main window at each call, so registration doesn't
// depend on the window or an open archive.
void registraEditori() {
  shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva = [](int tipo, qint64 documento, bool partitaDoppia) {
    // Type 5 opens a supplier credit note; any other value opens a purchase invoice.
    const QString kind = tipo == 5 ? NotaCreditoFornitore : FatturaPassiva;
    // The pages ask for a copy with the source's key negated.
    const AzioneDettaglioFattura azione = documento > 0   ? AzioneDettaglioFattura::Modifica
                                          : documento < 0 ? AzioneDettaglioFattura::Duplica
                                                          : AzioneDettaglioFattura::Appendi;
    // The sign is dropped only after it has chosen the action: -42 becomes a duplicate of document
    // 42, 42 an edit of it, and 0 a new document.
    documento = documento < 0 ? -documento : documento;
    // A new document from the subjects list is the current subject's.
    qint64 fornitore = 0;
    shared::DatiMainForm* m = shared::MainForm();
    // The supplier stays 0 for an edit or a copy, and for a new document when the subjects table
    // is closed or empty.
    if (azione == AzioneDettaglioFattura::Appendi && m && m->TableSOGGETTI.isActive() && !m->TableSOGGETTI.isEmpty())
      fornitore = m->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong();
    return partitaDoppia ? EseguiDettaglioFatturaPassiva(documento, azione, kind, fornitore)
                         : EseguiDettaglioFatturaPassivaPrimaNota(documento, azione, kind, fornitore);
  };
  // What the accounting pages open of the editors.
  shared::ServiziPagineContabili& p = shared::ServiziAree::pagineContabili();
  p.dettaglioMovimento = [](int opzione, int anno, qint64 numero) {
    return EseguiDettaglioMovimento(static_cast<AzioneMovimento>(opzione), anno, numero);
  };
  // The guided entry opened by type and year alone passes an empty text, a null date and 0 for the
  // rest; the next registration hands over the function with its full parameter list.
  p.movimentoGuidato = [](int tipo, int anno) { return EseguiRegistrazioneMovimentoGuidato(tipo, QString(), anno, QDate(), 0); };
  p.movimentoGuidatoConDati = EseguiRegistrazioneMovimentoGuidato;
  p.registraSpese = [] { return EseguiRegistraSpese(); };
  // The editor's numeric result is reduced to whether it is other than 0.
  p.dettaglioCespite = [](qint64 cespite) { return EseguiDettaglioCespite(cespite) != 0; };
  p.ricalcolaCespite = [](db::Session& dati, qint64 cespite, QString* errore) {
    return RicalcolaAnnualitaCespite(dati, cespite, errore);
  };
  p.stampaPianoDeiConti = [] { EseguiStampaPianoDeiConti(); };
  p.riepilogoMovimenti = [](qint64 documento) { EseguiRiepilogoMovimenti(documento); };
  // This service opens the cash-book editor whatever the archive's mode; the one for received
  // invoices, further down, chooses by the parameters.
  p.dettaglioFatturaPassivaDaXML = [](const shared::FatturaRicevuta& f) { return EseguiDettaglioFatturaPassivaPrimaNotaDaXML(f); };
  p.inputDataVersamentoRA = EseguiInputDataVersamentoRA;
  // The accounting mode of the archive: double entry unless its parameters choose the cash book.
  shared::ServiziAree::stampe().partitaDoppia = [] {
    shared::DatiMainForm* m = shared::MainForm();
    // The order of the tests matters: the parameters are read only from an open session. Without a
    // window or an open archive the answer is false, the same as for the cash book.
    return m && m->SessionDATA.isOpen() && !LeggiParametri(m->SessionDATA).primaNota;
  };
  shared::ServiziAree::fattureRicevute().dettaglioFatturaPassivaDaXML = [](const shared::FatturaRicevuta& f) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return 0;
    // The mode is read at each call, so a change of the parameters applies from the next invoice
    // opened.
    return LeggiParametri(m->SessionDATA).primaNota ? EseguiDettaglioFatturaPassivaPrimaNotaDaXML(f)
                                                   : EseguiDettaglioFatturaPassivaDaXML(f);
  };
}

}  // namespace accounting
