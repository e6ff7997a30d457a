#include "office/ServiziUfficio.h"

#include "office/DocumentoIncarico.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziUfficio.h"

namespace office {

void registraServizi() {
  shared::ServiziAree::ufficio().creaTabellaDocumento = [](db::Table& t, QString* e) { return CreaTabellaDocumento(t, e); };
}

}  // namespace office
