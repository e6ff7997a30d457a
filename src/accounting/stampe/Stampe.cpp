/*
 * Connects the accounting pages to the print routines through a fixed table of names and
 * arguments. registraStampe() installs two callbacks, one that runs a print and one that tells
 * whether it exists, and both search the same table, so their answers agree. A new print needs a
 * row in that table to be reachable from the pages.
 */
#include "accounting/stampe/Stampe.h"

#include "accounting/stampe/Bilancio.h"
#include "accounting/stampe/LiquidazioneIVA.h"
#include "accounting/stampe/NumerazioneRegistri.h"
#include "accounting/stampe/PrimaNota.h"
#include "accounting/stampe/RegistroCronologico.h"
#include "accounting/stampe/RegistroIVA.h"
#include "accounting/stampe/RitenuteAcconto.h"
#include "accounting/stampe/ContributiPrevidenziali.h"
#include "accounting/stampe/Scadenzario.h"
#include "accounting/stampe/AnagraficaClientiFornitori.h"
#include "accounting/stampe/CertificazioneRitenute.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <functional>

namespace accounting::stampe {

namespace {

// One row of the table. A routine that accepts two arguments has two rows, and esegui already has
// its own argument bound, so it is called with none.
struct Routine {
  const char* nome;
  int argomento;  // the one argument it takes
  std::function<void()> esegui;
};

// Built at the first call and kept for the run, which is why trova can hand out pointers to its
// rows.
const QVector<Routine>& routine() {
  static const QVector<Routine> r{
      {"EseguiStampaRegistroIVA", 1, [] { EseguiStampaRegistroIVA(1); }},
      {"EseguiStampaRegistroIVA", 2, [] { EseguiStampaRegistroIVA(2); }},
      {"EseguiStampaLiquidazioneIVA", 0, [] { EseguiStampaLiquidazioneIVA(false); }},
      {"EseguiStampaLiquidazioneIVA", 1, [] { EseguiStampaLiquidazioneIVA(true); }},
      {"EseguiStampaRegistroCronologico", 0, [] { EseguiStampaRegistroCronologico(); }},
      {"EseguiStampaBilancio", 0, [] { EseguiStampaBilancio(); }},
      {"EseguiStampaNumerazioneRegistri", 0, [] { EseguiStampaNumerazioneRegistri(); }},
      {"EseguiStampaPrimaNota", 0, [] { EseguiStampaPrimaNota(); }},
      {"EseguiStampaRitenuteAcconto", 0, [] { EseguiStampaRitenuteAcconto(); }},
      {"EseguiStampaContributiPrevidenziali", 0, [] { EseguiStampaContributiPrevidenziali(); }},
      {"EseguiStampaScadenzarioContabile", 0, [] { EseguiStampaScadenzarioContabile(false, false); }},
      {"EseguiStampaScadenzarioAvvisiParcella", 0, [] { EseguiStampaScadenzarioAvvisiParcella(); }},
      {"EseguiStampaCertificazioneRitenute", 0, [] { EseguiStampaCertificazioneRitenute(); }},
      // -1: any year the page passes, the accounting year.
      {"EseguiStampaAnagraficaClientiFornitori", -1, [] { EseguiStampaAnagraficaClientiFornitori(shared::AnnoContabile); }},
  };
  return r;
}

// Name and argument must both match: EseguiStampaRegistroIVA with 2 finds its second row, with 3
// it gives nullptr. A row with -1 matches on the name alone.
const Routine* trova(const QString& nome, int argomento) {
  for (const Routine& r : routine())
    if (nome == QLatin1String(r.nome) && (argomento == r.argomento || r.argomento == -1)) return &r;
  return nullptr;
}

}  // namespace

void registraStampe() {
  shared::ServiziPagineContabili& s = shared::ServiziAree::pagineContabili();
  // A pair without a row does nothing and reports nothing; the pages can ask stampaRegistrata
  // beforehand. The argument serves for the search and is not handed to the routine.
  s.stampaContabile = [](const QString& nome, int argomento) {
    if (const Routine* r = trova(nome, argomento)) r->esegui();
  };
  s.stampaRegistrata = [](const QString& nome, int argomento) { return trova(nome, argomento) != nullptr; };
}

}  // namespace accounting::stampe
