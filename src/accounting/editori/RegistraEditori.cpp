#include "accounting/editori/RegistraEditori.h"

#include "accounting/editori/Editori.h"
#include "accounting/posting/Documento.h"
#include "platform/db/Table.h"
#include "shared/Globali.h"
#include "shared/ServiziAree.h"
#include "shared/ServiziContabilita.h"

namespace accounting {

void registraEditori() {
  shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva = [](int tipo, qint64 documento, bool partitaDoppia) {
    const QString kind = tipo == 5 ? NotaCreditoFornitore : FatturaPassiva;
    const AzioneDettaglioFattura azione = documento > 0 ? AzioneDettaglioFattura::Modifica : AzioneDettaglioFattura::Appendi;
    // A new document from the subjects list is the current subject's.
    qint64 fornitore = 0;
    shared::DatiMainForm* m = shared::MainForm();
    if (documento <= 0 && m && m->TableSOGGETTI.isActive() && !m->TableSOGGETTI.isEmpty())
      fornitore = m->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong();
    return partitaDoppia ? EseguiDettaglioFatturaPassiva(documento, azione, kind, fornitore)
                         : EseguiDettaglioFatturaPassivaPrimaNota(documento, azione, kind, fornitore);
  };
  shared::ServiziAree::fattureRicevute().dettaglioFatturaPassivaDaXML = [](const shared::FatturaRicevuta& f) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m) return 0;
    return LeggiParametri(m->SessionDATA).primaNota ? EseguiDettaglioFatturaPassivaPrimaNotaDaXML(f)
                                                   : EseguiDettaglioFatturaPassivaDaXML(f);
  };
}

}  // namespace accounting
