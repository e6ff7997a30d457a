/*
 * Keeps two process-wide tables of page factories, one by page type and one by index for embedded
 * pages, and builds pages from them on request. A factory has to be registered before its page is
 * asked for, otherwise the answer is null. Titles derive from the type number, negative numbers
 * counting as TipoPagina::Pratica.
 */
#include "shared/Pagina.h"

#include <QHash>

namespace shared {

namespace {

// Built on the first call, so registrations made during static initialisation already find it.
QHash<int, FabbricaPagina>& fabbriche() {
  static QHash<int, FabbricaPagina> f;
  return f;
}

QHash<int, FabbricaPagina>& incorporate() {
  static QHash<int, FabbricaPagina> f;
  return f;
}

}  // namespace

int TipoPaginaNormalizzato(int tipo) { return tipo < 0 ? TipoPagina::Pratica : tipo; }

QString TitoloTipoPagina(int tipo) {
  switch (TipoPaginaNormalizzato(tipo)) {
    case 5: return QStringLiteral("Rubrica uffici");
    case 6: return QStringLiteral("Registro protocolli");
    case 7: return QStringLiteral("Gestione delle risorse");
    case 8: return QStringLiteral("Modulistica PDF");
    case 9: return QStringLiteral("Registro fatture");
    case 10: case 14: case 15: return QStringLiteral("Dettaglio parcella");
    case 11: return QStringLiteral("Registro calcoli oneri");
    case 12: return QStringLiteral("Registro pratiche");
    case 13: return QStringLiteral("Contabilità ordinaria");
    case 16: return QStringLiteral("Pratica");
    case 17: return QStringLiteral("Prima nota");
    case 18: return QStringLiteral("Posta");
    case 19: return QStringLiteral("Registro calcolo imposte");
    case 20: return QStringLiteral("Repertorio telematico");
    default: return {};
  }
}

Pagina::Pagina(int tipo, QWidget* parent) : QWidget(parent), tipo_(TipoPaginaNormalizzato(tipo)) {
  setWindowTitle(TitoloTipoPagina(tipo_));
}

Pagina::~Pagina() = default;

// A second registration replaces the first, and an empty factory removes the entry. The type is
// stored as given while lookups normalise it, so register under the non-negative number.
void RegistroPagine::registra(int tipo, FabbricaPagina fabbrica) {
  if (fabbrica) fabbriche().insert(tipo, std::move(fabbrica));
  else fabbriche().remove(tipo);
}

bool RegistroPagine::registrata(int tipo) { return fabbriche().contains(TipoPaginaNormalizzato(tipo)); }

std::unique_ptr<Pagina> RegistroPagine::crea(int tipo) {
  const auto it = fabbriche().constFind(TipoPaginaNormalizzato(tipo));
  if (it == fabbriche().constEnd()) return nullptr;
  std::unique_ptr<Pagina> p = it.value()();
  // A title set by the page or its factory is kept; only an empty one is filled.
  if (p && p->windowTitle().isEmpty()) p->setWindowTitle(TitoloTipoPagina(tipo));
  return p;
}

void RegistroPagine::registraIncorporata(int indice, FabbricaPagina fabbrica) {
  if (fabbrica) incorporate().insert(indice, std::move(fabbrica));
  else incorporate().remove(indice);
}

std::unique_ptr<Pagina> RegistroPagine::creaIncorporata(int indice) {
  // The index is used as it stands, and no title is added.
  const auto it = incorporate().constFind(indice);
  return it == incorporate().constEnd() ? nullptr : it.value()();
}

}  // namespace shared
