/*
 * Connects the prints and exports of this folder to their callers: the service functions reached
 * through ServiziAree, and the routines and actions that the practice form finds by name or id.
 * The entries are thin lambdas that pass their arguments on and hand no result back. Registration
 * has to come before the first call.
 */
#include "practices/elenchi/RegistraStampe.h"

#include "practices/elenchi/StampaCopertine.h"
#include "practices/elenchi/StampaIter.h"
#include "practices/elenchi/StampaPerizia.h"
#include "practices/elenchi/StampaBrogliaccio.h"
#include "practices/elenchi/CalcoloOMIExcel.h"
#include "practices/elenchi/EsportaImmobili.h"
#include "practices/elenchi/StampaQuotazioneOMI.h"
#include "practices/economia/BancaLocazione.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/servizi/ServiziAree.h"

namespace practices {

void registraStampeFissePratica() {
  shared::ServiziPratiche& s = shared::ServiziAree::pratiche();
  s.stampaIter = [](QWidget* form) { EseguiStampaIter(form); };
  s.stampaCopertine = [](qint64 pratica, int tipo) { EseguiStampaCopertine(pratica, tipo); };
  s.stampaPerizia = [](QWidget* form, int) { EseguiStampaPerizia(form); };
  s.stampaBrogliaccioImmobili = [](QWidget* form) { EseguiStampaBrogliaccioImmobili(form); };
  s.stampaQuotazioneOMI = [](QWidget* form) { EseguiStampaQuotazioneOMI(form); };
  s.esportaImmobiliExcelWord = [](db::Table& immobili, bool visura, int tipo) { EseguiEsportaImmobiliExcelWord(immobili, visura, tipo); };
  // One lambda serves both names; `t = tipo` copies the number, so the stored routine does not
  // depend on the loop variable.
  for (const auto& [nome, tipo] : {std::pair{"EsportaImmobiliExcel", 1}, std::pair{"EsportaImmobiliWord", 2}})
    CablaggioPratica::registraRoutine(QLatin1String(nome), [t = tipo](TPraticaForm& f, const QString&) {
      // Looked up when the routine runs, not when it is registered: a service replaced later is
      // the one used, and an empty one makes the routine do nothing.
      if (const auto& esporta = shared::ServiziAree::pratiche().esportaImmobiliExcelWord) esporta(f.TableIMMOBILI, false, t);
    });
  CablaggioPratica::registraRoutine(QStringLiteral("PrelevaDatiArchivioBanche"), [](TPraticaForm& f, const QString&) {
    PrelevaBancaLocazione(f);
  });
  CablaggioPratica::registraAzione(AzionePratica::ESPORTAOMIEXCEL, [](TPraticaForm& f) { EseguiEsportaCalcoloOMIExcel(&f); });
}

}  // namespace practices
