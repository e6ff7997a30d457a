/*
 * Keeps one shared set of entries, built on first call.
 */
#include "shared/servizi/IngressiFatturaElettronica.h"

namespace shared {

IngressiFatturaElettronica& ingressiFatturaElettronica() {
  static IngressiFatturaElettronica i;
  return i;
}

}  // namespace shared
