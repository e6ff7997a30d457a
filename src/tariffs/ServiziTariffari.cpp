/*
 * Dispatches a tariff code to its calculator and gives callers access to the exchange records
 * without handling a session themselves. The record routines take the system session from the main
 * form and run PreparaScambio before each access, so they can be called in any order.
 */
#include "tariffs/ServiziTariffari.h"

#include "shared/dati/Globali.h"
#include "tariffs/Scambio.h"
#include "tariffs/TariffarioGeom.h"
#include "tariffs/TariffarioGiudiziario.h"
#include "tariffs/TariffarioIng.h"
#include "tariffs/TariffarioLibero.h"
#include "tariffs/TariffarioMerloni.h"
#include "tariffs/TariffarioPeriti.h"
#include "tariffs/TariffarioUrbanistico.h"
#include "tariffs/TariffarioVQT.h"

namespace tariffs {

// Has to list the same codes as the switch in EseguiTariffario, or a code would be announced and
// then answered with false.
bool GestisceTariffa(int codice) { return codice == 1 || codice == 2 || codice == 3 || codice == 4 || codice == 5 || codice == 6 || codice == 7 || codice == 8; }

bool EseguiTariffario(int codice, qint64 idTariffa, bool nuovo, bool standAlone) {
  switch (codice) {
    case 1: return EseguiTariffarioGeom(idTariffa, nuovo, standAlone);
    case 2: return EseguiTariffarioIng(idTariffa, nuovo, standAlone);
    case 3: return EseguiTariffarioPeriti(idTariffa, nuovo, standAlone);
    case 4: return EseguiTariffarioMerloni(idTariffa, nuovo, standAlone);
    case 5: return EseguiTariffarioGiudiziario(idTariffa, nuovo, standAlone);
    case 6: return EseguiTariffarioUrbanistico(idTariffa, nuovo, standAlone);
    case 7: return EseguiTariffarioLibero(idTariffa, nuovo, standAlone);
    case 8: return EseguiTariffarioVQT(idTariffa, nuovo, standAlone);
    default: return false;
  }
}

QVariantMap RisultatiTariffa() {
  shared::DatiMainForm* m = shared::MainForm();
  // An absent main form, a failed preparation and an empty RISULTATI all give an empty map.
  return m && PreparaScambio(m->SessionSYSTEM) ? LeggiRisultati(m->SessionSYSTEM) : QVariantMap();
}

void SvuotaRisultatiTariffa() {
  shared::DatiMainForm* m = shared::MainForm();
  if (m && PreparaScambio(m->SessionSYSTEM)) SvuotaRisultati(m->SessionSYSTEM);
}

void ScriviRitornoTariffa(const QVariantMap& valori) {
  shared::DatiMainForm* m = shared::MainForm();
  // Without a main form or exchange tables nothing is written, and the caller gets no sign of it.
  if (m && PreparaScambio(m->SessionSYSTEM)) ScriviRitorno(m->SessionSYSTEM, valori);
}

}  // namespace tariffs
