#include "shared/moduli/Pagina.h"

#include <QHash>

namespace shared {

namespace {

QHash<int, FabbricaPagina>& fabbriche() {
  static QHash<int, FabbricaPagina> f;
  return f;
}

QHash<int, FabbricaPagina>& incorporate() {
  static QHash<int, FabbricaPagina> f;
  return f;
}

struct Voci {
  QHash<QString, AzioneVoce> azioni;
  std::function<void()> osservatore;
};

Voci& voci() {
  static Voci v;
  return v;
}

void notifica() {
  if (voci().osservatore) voci().osservatore();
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

void RegistroPagine::registra(int tipo, FabbricaPagina fabbrica) {
  if (fabbrica) fabbriche().insert(tipo, std::move(fabbrica));
  else fabbriche().remove(tipo);
}

bool RegistroPagine::registrata(int tipo) { return fabbriche().contains(TipoPaginaNormalizzato(tipo)); }

std::unique_ptr<Pagina> RegistroPagine::crea(int tipo) {
  const auto it = fabbriche().constFind(TipoPaginaNormalizzato(tipo));
  if (it == fabbriche().constEnd()) return nullptr;
  std::unique_ptr<Pagina> p = it.value()();
  if (p && p->windowTitle().isEmpty()) p->setWindowTitle(TitoloTipoPagina(tipo));
  return p;
}

void RegistroPagine::registraIncorporata(int indice, FabbricaPagina fabbrica) {
  if (fabbrica) incorporate().insert(indice, std::move(fabbrica));
  else incorporate().remove(indice);
}

std::unique_ptr<Pagina> RegistroPagine::creaIncorporata(int indice) {
  const auto it = incorporate().constFind(indice);
  return it == incorporate().constEnd() ? nullptr : it.value()();
}

void RegistroVoci::registra(const QString& nome, AzioneVoce azione) {
  voci().azioni.insert(nome, std::move(azione));
  notifica();
}

void RegistroVoci::rimuovi(const QString& nome) {
  if (voci().azioni.remove(nome)) notifica();
}

bool RegistroVoci::registrata(const QString& nome) { return voci().azioni.contains(nome); }

AzioneVoce RegistroVoci::azione(const QString& nome) { return voci().azioni.value(nome); }

void RegistroVoci::impostaOsservatore(std::function<void()> fn) { voci().osservatore = std::move(fn); }

}  // namespace shared
