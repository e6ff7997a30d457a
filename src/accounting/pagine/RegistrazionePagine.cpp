/*
 * Fills two start-up tables: a factory for each of the two accounting page kinds, which builds a
 * new page each time it is called, and the list of print functions.
 */
#include "accounting/pagine/RegistrazionePagine.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "accounting/pagine/PrimaNotaForm.h"
#include "accounting/pagine/StampaCespiti.h"
#include "accounting/pagine/StampaMastrini.h"

#include <memory>

namespace accounting::pagine {

void registraPagine() {
  shared::RegistroPagine::registra(shared::TipoPagina::ContabilitaOrdinaria,
                                   [] { return std::make_unique<ContabilitaOrdinariaForm>(); });
  shared::RegistroPagine::registra(shared::TipoPagina::PrimaNota, [] { return std::make_unique<PrimaNotaForm>(); });
  // The assignment replaces the whole list, so a new print must be added here.
  stampeProprie() = {EseguiStampaMastrini, EseguiStampaRegistroCespitiAmm, EseguiStampaRiepilogoCespitiAmm};
}

}  // namespace accounting::pagine
