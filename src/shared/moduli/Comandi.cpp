/*
 * Maps toolbar and menu button names to numbered commands and keeps the numbered actions that
 * answer them. A button name resolves to a Comando, whose numero is the 1-based place of an action
 * in an ElencoAzioni; the main window's action names come from a fixed table here. Two static
 * holders join the parts: the published main list, which EseguiAzioneMainDa searches, and the
 * registered router, which EseguiComando calls. Until they are set, calls that go through them do
 * nothing.
 */
#include "shared/moduli/Comandi.h"

#include <QAction>
#include <QMetaMethod>
#include <QPointer>

namespace shared {

namespace {

// The position is the command number: entry n - 1 names action n. The empty string holds place 32
// so that the names after it keep their numbers; without it ActionSTAMPAPRATICHECLIENTESELECTED
// would move from 33 to 32 and the rest would shift with it.
const char* const kAzioniMain[NumeroAzioniMain] = {
    "ActionTAGLIA", "ActionCOPIA", "ActionINCOLLA", "ActionDUPLICA", "ActionAPPENDI", "ActionINSERISCI",
    "ActionELIMINA", "ActionSPOSTASU", "ActionSPOSTAGIU", "ActionVISUALIZZAEDITOR", "ActionTROVA", "ActionSTAMPA",
    "ActionSTAMPAELENCHIPERSONALIZZABILE", "ActionSTAMPARICHIESTADATI", "ActionSTAMPAELENCODATIANAGRAFICI",
    "ActionSTAMPAELENCODATIECONOMICI", "ActionTRASMISSIONETELEMATICA", "ActionTENDINA", "ActionSTAMPASCHEDA",
    "ActionAPPENDICORRELATO", "ActionRICERCAIPERTESTUALE", "ActionSTAMPAETICHETTE", "ActionSTAMPARUBRICATELEFONICA",
    "ActionSTAMPAELENCOFATTURE", "ActionSTAMPAREGISTROCONTATTI", "ActionCOMPOSIZIONECIRCOLARI",
    "ActionPERSONALIZZALAYOUT", "ActionSTAMPAETICHETTESELEZIONE", "ActionSTAMPAPRATICHECLIENTE",
    "ActionESPORTAINEXCEL", "ActionAPPENDIPRATICAFAST", "", "ActionSTAMPAPRATICHECLIENTESELECTED",
    "ActionCOMPONIINCARICOPROF", "ActionCOMPONISCHEDAACC", "ActionSTAMPAELENCOPARCELLEINCASSATE",
    "ActionIMPORTADAALTROARCHIVIO", "ActionCOMPONIINCARICOPROFGEO", "ActionCOMPONIINCARICOPROFING",
    "ActionCOMPONIINCARICOPROFINGPUB", "ActionAPPENDIPREVENTIVO", "ActionTRASMISSIONETELEMATICA2013",
    "ActionSTAMPAELENCHISPSOGGETTO", "ActionIMPORTASOGGETTIVOLTURA", "ActionLIQUIDAZIONEIVAXML",
    "ActionCOMUNICAZIONEDATIFATTURE", "ActionWIZARDINCARICO", "ActionWIZARDINCARICOSUPERBONUS"};

QList<PulsanteComando> costruisciPulsanti() {
  QList<PulsanteComando> p;
  // Appends one row per name, all sending {n, v} with an empty caption. The variant is 0 unless
  // given; rows that carry a caption are appended directly instead.
  auto metti = [&p](std::initializer_list<const char*> nomi, int n, int v = 0) {
    for (const char* nome : nomi) p.append({QString::fromLatin1(nome), QString(), {n, v}});
  };
  const char* const modifica[] = {"btnTaglia", "btnCopia", "btnIncolla", "btnDuplica", "btnAppendi",
                                  "btnInserisci", "btnElimina", "btnSpostaSu", "btnSpostaGiu"};
  // The array order matters, since the command is the index plus one: btnIncolla at i = 2 sends 3,
  // which is ActionINCOLLA. The bound 9 must match the array's length.
  for (int i = 0; i < 9; ++i) metti({modifica[i]}, i + 1);
  metti({"btnTrova"}, 11);
  metti({"btnStampa", "btnStampaRegistroProtocolli", "btnStampaElenchiPratiche", "btnStampaModelloPDFCorrente",
         "btnStampaElenchiParcelleAvvisiPreventivi", "btnStampaParcella", "btnStampaCostoCostruzione",
         "btnStampaPrimaNota", "btnStampaMail", "btnStampaRepertorio"},
        12);
  metti({"btnStampaElenchiPersonalizzabile", "btnStampaRubricaUffici", "btnStampaElenchiSpesePrestazioni"}, 13);
  metti({"btnStampaRichiestaDati"}, 14);
  metti({"btnStampaElenchiDatiAnagrafici"}, 15);
  metti({"btnStampaElenchiDatiEconomici"}, 16);
  metti({"btnTrasmissioneTelematica"}, 17);
  metti({"btnStampaScheda"}, 19);
  metti({"btnStampaEtichette"}, 22);
  metti({"btnStampaRubricaTelefonica"}, 23);
  metti({"btnStampaElencoFatture"}, 24);
  metti({"btnStampaRegistroContatti"}, 25);
  metti({"btnComposizioneCircolari"}, 26);
  metti({"btnStampaEtichetteSelezione"}, 28);
  p.append({QStringLiteral("btnStampaElenchiPraticheClientiAll"), QStringLiteral("Tutti i soggetti"), {29, 0}});
  p.append({QStringLiteral("btnStampaElenchiPraticheClientiSelected"), QStringLiteral("Soggetto selezionato"), {33, 0}});
  metti({"btnComponiIncaricoProfessionale"}, 34);
  metti({"btnComponiSchedaAccompagnatoria"}, 35);
  metti({"btnStampaParcelleIncassate"}, 36);
  p.append({QStringLiteral("btnComponiIncaricoProfGeo"),
            QStringLiteral("Composizione incarico professionale Geometri ..."), {38, 0}});
  p.append({QStringLiteral("btnComponiIncaricoProfIng"),
            QStringLiteral("Composizione incarico professionale Architetti/Ingegneri ..."), {39, 0}});
  p.append({QStringLiteral("btnComponiIncaricoProfIngPub"),
            QStringLiteral("Composizione incarico professionale Architetti/Ingegneri (Lavori Pubblici) ..."), {40, 0}});
  metti({"btnTrasmissioneTelematica2013"}, 42);
  metti({"btnStampaElenchiSPSoggetto"}, 43);
  metti({"btnLiquidazioneIVAXML"}, 45);
  metti({"btnComunicazioneDatiFatture"}, 46);
  metti({"btnWizardIncarico"}, 47);
  metti({"btnWizardIncaricoSuperBonus"}, 48);
  // From here on the rows carry a variant: the first number still picks the action and the second
  // goes along with it, so btnStampaCalcoloImposte sends {12, 13}, which is ActionSTAMPA with
  // variant 13. Two buttons may share a pair, as with {12, 14}, so a command does not lead back to
  // a single button name.
  metti({"btnStampaCalcoloImposte"}, 12, 13);
  metti({"btnStampaRegistroIvaParcelleEmesse", "btnStampaCalcoloSuperfici"}, 12, 14);
  metti({"btnStampaRegistroIvaFattureAcquisto", "btnStampaOneriUrbanizzazione"}, 12, 15);
  metti({"btnStampaRegistroCronologicoMovimenti"}, 12, 16);
  metti({"btnStampaRegistroCespitiAmmortizzabili"}, 12, 17);
  metti({"btnStampaPianoDeiConti"}, 12, 18);
  metti({"btnStampaMastriniContabili"}, 12, 19);
  metti({"btnStampaEstrattiConto", "btnStampaElenchiParcelleDaPagare"}, 12, 20);
  metti({"btnStampaBilancioContabile", "btnStampaElenchiParcellePagate"}, 12, 21);
  metti({"btnStampaLiquidazioneIVA"}, 12, 22);
  metti({"btnStampaAnagraficaClientiFornitori"}, 12, 23);
  metti({"btnStampaScadenzariContabili"}, 12, 24);
  metti({"btnStampaDettaglioIncarichi"}, 12, 25);
  metti({"btnStampaNumerazioneRegistriBollati"}, 12, 27);
  metti({"btnStampaRiepilogoISA"}, 12, 31);
  metti({"btnStampaScadenzarioAvvisi"}, 12, 32);
  metti({"btnStampaContribPrevCnt"}, 12, 33);
  metti({"btnStampaElencoRitenuteAccontoCnt"}, 12, 34);
  metti({"btnStampaCertificazioneRitenute"}, 12, 35);
  metti({"btnStampaRiepilogoCespiti"}, 12, 37);
  metti({"btnCertificazioneUnica"}, 12, 38);
  metti({"btnStampaInventarioAttrezzature"}, 13, 14);
  metti({"btnStampaBiblioteca"}, 13, 15);
  metti({"btnStampaInventarioSoftware"}, 13, 16);
  metti({"btnStampaRisorsa"}, 13, 17);
  metti({"btnStampaCopertinePraticaA4Dorsino"}, 13, 24);
  metti({"btnStampaCopertinePraticaA4Semplificato"}, 13, 25);
  metti({"btnStampaCopertinePraticaRidotto"}, 13, 26);
  metti({"btnStampaRiepilogoEconomicoPratica"}, 13, 27);
  metti({"btnStampaIter"}, 13, 28);
  metti({"btnStampaBrogliaccioImmobili"}, 13, 29);
  metti({"btnStampaElenchiSpesePrestazioniPRATICA"}, 13, 32);
  metti({"btnStampaCopertinePraticaInterna"}, 13, 34);
  metti({"btnStampaOrganigramma"}, 13, 36);
  metti({"btnStampaPreventivoPratica"}, 13, 39);
  metti({"btnStampaCopertine"}, 13, 43);
  metti({"btnStampaElencoContattiPratica"}, 13, 50);
  metti({"btnStampaElencoRitenuteAcconto"}, 14, 14);
  metti({"btnStampaContribPrev"}, 16, 16);
  metti({"btnStampaElencoParcelleAvanzato"}, 18, 18);
  return p;
}

// An action that counts who listens to it, so the main window can tell a command
// some page answers from one nobody serves yet.
class AzioneContata : public QAction {
 public:
  using QAction::QAction;
  // Connections to triggered counted so far, less those undone; servita() reads it.
  int ascoltatori = 0;

 protected:
  // Qt calls this when something connects to a signal of this action. Signals other than
  // triggered, such as changed, are left out because listening to them does not carry out the
  // command. Two connections from the same page count as two.
  void connectNotify(const QMetaMethod& segnale) override {
    if (segnale == QMetaMethod::fromSignal(&QAction::triggered)) ++ascoltatori;
  }
  void disconnectNotify(const QMetaMethod& segnale) override {
    // An invalid method is a disconnection of everything from this action.
    if (!segnale.isValid()) ascoltatori = 0;
    else if (segnale == QMetaMethod::fromSignal(&QAction::triggered) && ascoltatori > 0) --ascoltatori;
  }
};

// The QPointer does not own the list and turns null when the list is destroyed, so
// ActionListMAIN() then answers nullptr instead of a dangling pointer.
QPointer<ElencoAzioni>& azioniMain() {
  static QPointer<ElencoAzioni> a;
  return a;
}

// A function-local static is built at first use, so registering a router does not depend on the
// initialisation order of static objects elsewhere.
EsecutoreComandi& esecutore() {
  static EsecutoreComandi e;
  return e;
}

}  // namespace

// Number 1 reads entry 0 and number 48 the last entry. The range test must come first, as the
// plain array checks no index.
QString NomeAzioneMain(int n) {
  if (n < 1 || n > NumeroAzioniMain) return {};
  return QString::fromLatin1(kAzioniMain[n - 1]);
}

// The table is built at the first call and kept for the rest of the run, so callers may hold the
// reference.
const QList<PulsanteComando>& PulsantiComando() {
  static const QList<PulsanteComando> p = costruisciPulsanti();
  return p;
}

// Scans the table in order for an exact, case-sensitive match. An unknown name gives numero 0,
// which no action can have because places start at 1.
Comando ComandoDiPulsante(const QString& nome) {
  for (const PulsanteComando& p : PulsantiComando())
    if (p.nome == nome) return p.comando;
  return {};
}

// The actions become children of this list, itself a child of padre, so they are destroyed along
// with it. The naming function is asked once for each number from 1 to quante.
ElencoAzioni::ElencoAzioni(QObject* padre, const std::function<QString(int)>& nomi, int quante) : QObject(padre) {
  setObjectName(QStringLiteral("ElencoAzioni"));
  // The full size is set first, so places skipped below stay nullptr and later actions keep index
  // n - 1.
  azioni_.resize(quante, nullptr);
  for (int n = 1; n <= quante; ++n) {
    const QString nome = nomi(n);
    if (nome.isEmpty()) continue;
    // This must be an AzioneContata, because servita() casts the stored pointers to that type
    // without checking.
    auto* a = new AzioneContata(this);
    a->setObjectName(nome);
    azioni_[n - 1] = a;
  }
}

ElencoAzioni::~ElencoAzioni() = default;

QAction* ElencoAzioni::azione(int n) const { return n >= 1 && n <= azioni_.size() ? azioni_.at(n - 1) : nullptr; }

QAction* ElencoAzioni::perNome(const QString& nome) const {
  // Empty places are null in the list, hence the pointer test before the name is read.
  for (QAction* a : azioni_)
    if (a && a->objectName() == nome) return a;
  return nullptr;
}

// For an empty place or a number out of range the cast pointer stays null and the answer is false.
bool ElencoAzioni::servita(int n) const {
  const auto* a = static_cast<const AzioneContata*>(azione(n));
  return a && a->ascoltatori > 0;
}

// True means that the action was triggered, not that someone handled it; servita() tells whether
// anyone is connected.
bool ElencoAzioni::esegui(int n) const {
  QAction* a = azione(n);
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  return true;
}

ElencoAzioni* ActionListMAIN() { return azioniMain(); }
void ImpostaActionListMAIN(ElencoAzioni* elenco) { azioniMain() = elenco; }

// Replaces any earlier router; an empty function switches EseguiComando off again.
void RegistraEsecutoreComandi(EsecutoreComandi fn) { esecutore() = std::move(fn); }
void EseguiComando(int comando, int variante) {
  if (esecutore()) esecutore()(comando, variante);
}

bool EseguiAzioneMainDa(const QString& azione, const QString& origine) {
  ElencoAzioni* elenco = ActionListMAIN();
  QAction* a = elenco ? elenco->perNome(azione) : nullptr;
  if (!a || !a->isEnabled()) return false;
  // Set before trigger() because directly connected handlers run inside that call and can read the
  // origin from the action. It is emptied right afterwards so that a later trigger from elsewhere
  // does not find an old origin.
  a->setData(origine);
  a->trigger();
  a->setData(QVariant());
  return true;
}

}  // namespace shared
