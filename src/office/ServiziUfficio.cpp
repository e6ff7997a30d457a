#include "office/ServiziUfficio.h"

#include "office/DocumentoIncarico.h"
#include "shared/ServiziAree.h"
#include "shared/ServiziUfficio.h"

namespace office {

void registraServizi() {
  shared::ServiziAree::ufficio().creaTabellaDocumento = [](db::Table& t, QString* e) { return CreaTabellaDocumento(t, e); };
}

}  // namespace office
