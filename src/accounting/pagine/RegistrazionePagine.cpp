#include "accounting/pagine/RegistrazionePagine.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "accounting/pagine/PrimaNotaForm.h"

#include <memory>

namespace accounting::pagine {

void registraPagine() {
  shared::RegistroPagine::registra(shared::TipoPagina::ContabilitaOrdinaria,
                                   [] { return std::make_unique<ContabilitaOrdinariaForm>(); });
  shared::RegistroPagine::registra(shared::TipoPagina::PrimaNota, [] { return std::make_unique<PrimaNotaForm>(); });
}

}  // namespace accounting::pagine
