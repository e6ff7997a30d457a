/*
 * Connects events and actions of the practice form to code through names and numbers instead of
 * direct calls. Two constant tables say which routine name belongs to which event, and two
 * registries, shared by the whole process, hold the functions behind the names and the actions.
 * Registration fills the registries, and a lookup hands back a copy of what is there at that
 * moment. A lookup that finds nothing gives an empty function, which the caller must test before
 * calling. The registries have no lock, so registration and lookup must not run at the same time
 * on different threads.
 */
#include "practices/form/CablaggioPratica.h"

#include <QHash>
#include <utility>

namespace practices {

// The list is built on the first call and the same object is returned afterwards. One row can
// cover several fields: "UNITARIO;QUANTITA" sends a change of either to CalcolaTotaleSpesa. A
// routine can also appear in several rows: TotaleSpeseIncombenza runs on a scroll of TableITERSP
// and on a change of its TOTALE, so the footer follows both.
const QList<EventoPratica>& EventiDataSetPratica() {
  using E = EventoDataSet;
  static const QList<EventoPratica> t = {
      {"TablePRATICHE", E::CambioCampo, "STATO", "CambiaStatoPratica"},
      {"TablePRATICHE", E::CambioCampo,
       "ALIQUOTASPESEGENERALI;ALTRICOSTI;ALIQUOTACASSA;ALIQUOTAIVA;AUTOTOTALEDOVUTO;SOLOIMPONIBILE",
       "AggiornaRiepilogoEconomico"},
      // Only when AUTOTOTALEDOVUTO is off at opening: the form checks it.
      {"TablePRATICHE", E::CambioCampo, "TOTALEDOVUTO", "AggiornaRiepilogoEconomico"},
      {"TablePRATICHE", E::CambioCampo, "DESCRIZIONEBREVE", "FieldDESCRIZIONEBREVEChange"},
      {"TablePRATICHE", E::CambioCampo, "ARCHIVIOPRATICA", "CambiaArchivioPratica"},
      {"TablePRATICHE", E::CambioCampo, "COMUNEIMMOBILE", "AggiornaZoneOMI"},
      {"TablePRATICHE", E::CambioCampo, "FASCIAZONASTIMA", "AggiornaValoriOMI"},
      {"TableITER", E::CambioCampo, "PREVENTIVOSPESE;PREVENTIVOPRESTAZIONI", "CalcolaTotalePreventivo"},
      {"TableITERSP", E::CambioCampo, "UNITARIO;QUANTITA", "CalcolaTotaleSpesa"},
      {"TableIMMOBILI", E::CambioCampo, "OMINUOVACOSTRUZIONE;OMISTATO;OMIVALMIN;OMIVALMAX;OMISUPMQ;OMIPIANO",
       "CalcolaValoreOMI"},
      {"TableAFFITTI", E::CambioCampo, "TIPOCONTRATTO", "CambiaTipoContratto"},
      {"TableAFFITTI", E::CambioCampo, "TIPOLOGIACONTRATTO", "CambiaTipologiaContratto"},
      {"TableAFFITTI", E::CambioCampo, "APPLICAIMPTS", "CambiaApplicaDiritti"},
      {"TableIMMOBILI", E::DopoScorrimento, "", "AbilitaPannelliDettaglio"},
      {"TableOPERE", E::DopoScorrimento, "", "AbilitaPannelliDettaglio"},
      {"TableDOCUMENTI", E::DopoScorrimento, "", "AbilitaPannelliDettaglio"},
      {"TablePRATICHEEDILIZIE", E::DopoScorrimento, "", "MostraInterventiPraticaEdilizia"},
      {"TableITERSP", E::DopoScorrimento, "", "TotaleSpeseIncombenza"},
      {"TableITERSP", E::CambioCampo, "TOTALE", "TotaleSpeseIncombenza"},
  };
  return t;
}

// Controls may share a routine, as the two office fields do with ScegliUfficioEntrate; the routine
// receives the form and an empty field name, not the control. A routine name misspelt here still
// compiles and simply finds no function at lookup.
const QList<EventoControllo>& EventiControlliPratica() {
  static const QList<EventoControllo> t = {
      {"ButtonINTERVENTIDIA", "click", "ScegliInterventiDIA"},
      {"ButtonVINCOLI", "click", "ScegliVincoli"},
      {"ButtonEditGRAFFATI", "click", "ScegliParticelleGraffate"},
      {"ButtonIMPRESEAGGIUNTIVE", "click", "ScegliImpreseAggiuntive"},
      {"ButtonASL", "click", "ScegliASL"},
      {"TreeListITER", "doppioclic", "DoppioClicIter"},
      {"TreeListITER", "nodo", "CambiaNodoIter"},
      {"ButtonEditMODELLODSP", "click", "ScegliModelloDocumento"},
      {"MemoSTATO", "entra", "EntraMemoStatoIter"},
      {"ToolButtonAGENDA", "click", "InserisciScadenzaIter"},
      {"ToolButtonMODIFICA", "click", "ModificaScadenzaIter"},
      {"MenuItemAGENDA", "click", "VoceAgendaIter"},
      {"MenuItemAVVIATIMER", "click", "AvviaTimerDaMenu"},
      {"MenuItemFERMATIMER", "click", "FermaTimerDaMenu"},
      {"PopupMenuITER", "menu", "ApriMenuIter"},
      {"PopupMenuITERSP", "menu", "ApriMenuSpese"},
      {"MenuItemCopiaITER", "click", "CopiaIter"},
      {"MenuItemIncollaITER", "click", "IncollaIter"},
      {"MenuItemCopiaITERSP", "click", "CopiaSpesa"},
      {"MenuItemIncollaITERSP", "click", "IncollaSpesa"},
      {"TreeListDOCUMENTI", "doppioclic", "ApriDocumentoPratica"},
      {"ButtonEditPATHCOMPOSTO", "click", "ModificaCollegamentoDocumento"},
      {"PageControlPRATICA", "pagina", "CambiaPaginaPratica"},
      {"MenuItemAELEGGIACCONTI", "click", "LeggiAccontiDaFile"},
      {"MenuItemAESCRIVIACCONTI", "click", "ScriviAccontiSuFile"},
      {"LabelCALCOLA", "click", "CalcolaImposteLocazione"},
      {"LabelCARICAZONE", "click", "CaricaZoneOMI"},
      {"LabelNUOVOSEMESTRE", "click", "NuovoSemestreOMI"},
      {"ButtonEditUFFICIOTECNICO", "click", "ApriDatiUfficioTecnico"},
      {"ButtonEditUFFICIO", "click", "ScegliUfficioEntrate"},
      {"ButtonEditUFFICIO_SUC", "click", "ScegliUfficioEntrate"},
      {"ButtonAzzeraUFFICIO", "click", "AzzeraUfficioEntrate"},
      {"ButtonAzzeraUFFICIO_SUC", "click", "AzzeraUfficioEntrate"},
      {"GridANALISIECONOMICA", "doppioclic", "ActionVISUALIZZAEDITORExecute"},
      {"MenuItemESPORTAIMMOBILIEXCEL", "click", "EsportaImmobiliExcel"},
      {"MenuItemESPORTAIMMOBILIWORD", "click", "EsportaImmobiliWord"},
      {"LabelArchivioBanche", "click", "PrelevaDatiArchivioBanche"},
  };
  return t;
}

namespace {
// The map lives inside the function so that it is constructed on first use. A registration made
// during static initialisation in another source file therefore finds it ready.
QHash<QString, RoutinePratica>& registroRoutine() {
  static QHash<QString, RoutinePratica> r;
  return r;
}
struct Azione {
  GestoreAzione gestore;
  StatoAzione stato;
  PresenzaAzione presenza;
};
// Keyed by the action's enum value as an int, which is also the number used for its name.
QHash<int, Azione>& azioni() {
  static QHash<int, Azione> a;
  return a;
}
}  // namespace

// An empty function removes the name, and a second registration under the same name replaces the
// first.
void CablaggioPratica::registraRoutine(const QString& nome, RoutinePratica fn) {
  if (fn)
    registroRoutine().insert(nome, std::move(fn));
  else
    registroRoutine().remove(nome);
}

// Returns a copy, so a routine that registers its own name again while running does not destroy
// the function being executed.
RoutinePratica CablaggioPratica::routine(const QString& nome) { return registroRoutine().value(nome); }

// Handler, state and presence are stored as one entry. Registering an action again without a state
// test therefore drops the earlier one, and an empty handler removes all three.
void CablaggioPratica::registraAzione(AzionePratica azione, GestoreAzione fn, StatoAzione stato, PresenzaAzione presenza) {
  if (fn)
    azioni().insert(int(azione), {std::move(fn), std::move(stato), std::move(presenza)});
  else
    azioni().remove(int(azione));
}

GestoreAzione CablaggioPratica::gestore(AzionePratica azione) { return azioni().value(int(azione)).gestore; }
// Empty both for an unregistered action and for one registered without a state test; gestore tells
// the two cases apart.
StatoAzione CablaggioPratica::stato(AzionePratica azione) { return azioni().value(int(azione)).stato; }
bool CablaggioPratica::presente(AzionePratica azione) {
  const auto a = azioni().constFind(int(azione));
  // An unregistered action counts as absent, and one without a presence test as present.
  // SVUOTAITERSP, registered with a handler alone, gives true. A presence test is run again at
  // each call, so its answer may change over time.
  return a != azioni().constEnd() && (!a->presenza || a->presenza());
}

}  // namespace practices
