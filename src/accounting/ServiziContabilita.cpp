/*
 * Connects the accounting area to the rest of the program at start-up. It fills the shared service
 * object with this area's routines, then registers its pages, prints and editors, so other areas
 * can reach them through the shared headers alone.
 */
#include "accounting/ServiziContabilita.h"

#include "accounting/PagamentoFatturaForm.h"
#include "accounting/TabellaCodIVAForm.h"
#include "accounting/pagine/RegistrazionePagine.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/RegistraEditori.h"
#include "accounting/posting/Emissione.h"
#include "accounting/posting/Movimenti.h"
#include "accounting/stampe/QuoteIVADifferita.h"
#include "accounting/stampe/Stampe.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

namespace accounting {

// Needs to run before another area uses one of these services, since the entries are assigned
// here.
void registraServizi() {
  // The tables of the accounting that the main window's menus open.
  shared::RegistroVoci::registra(QStringLiteral("btnPianoDeiConti"), [] {
    EseguiPianoDeiConti();
    return false;
  });
  // Held by reference: the assignments below must land in the shared object, not in a copy.
  shared::ServiziContabilita& s = shared::ServiziAree::contabilita();
  // The lambda fixes the three arguments callers pass and returns the routine's own result.
  s.registraEmissioneParcella = [](db::Session& dati, qint64 documento, QString* errore) {
    return RegistraEmissioneParcella(dati, documento, errore);
  };
  s.controllaDataDocumento = ControllaDataDocumento;
  s.registraIncassoParcella = [](db::Session& dati, const shared::IncassoDocumento& incasso, QString* errore) {
    return RegistraIncassoParcella(dati, incasso, errore);
  };
  s.riscriviEmissioneParcella = [](db::Session& dati, qint64 documento, QString* errore) {
    return RiscriviEmissioneParcella(dati, documento, errore);
  };
  s.idContoDaCodice = IdContoDaCodice;
  s.eseguiPagamentoFattura = EseguiPagamentoFattura;
  s.eseguiTabellaCodIVA = EseguiTabellaCodIVA;
  s.ivaDifferitaIncassata = stampe::IvaDifferitaIncassata;
  pagine::registraPagine();
  stampe::registraStampe();
  registraEditori();
}

}  // namespace accounting
