#pragma once
// Registers the electronic invoicing's entries of shared::ServiziAree; called once
// at start-up.

#include "shared/servizi/ServiziFatturaElettronica.h"

namespace db {
class Session;
}

namespace einvoice {

void registraServizi();

// The file of a document without the wizard's pages, on the given archive.
shared::FileFatturaPA GeneraFileFatturaPA(db::Session& dati, const shared::RichiestaFileFatturaPA& richiesta,
                                          db::Session* sistema = nullptr);

}  // namespace einvoice
