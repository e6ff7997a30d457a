/*
 * Supplies Italian wording in two ways: a translator that answers Qt's text lookups from a fixed
 * list, and a table that gives a command's caption for its object name. InstallaTestiItaliani puts
 * the translator in front of Qt's own Italian catalogue, so a text in the list wins and the rest
 * falls through. TestoComando depends on neither and needs no installation; it turns its table
 * into a hash at the first call.
 */
#include "shell/TestiLocalizzati.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <array>
#include <cstring>
#include <utility>

namespace shell {

namespace {
// The source text has to be spelled exactly as the program asks for it, ampersand included:
// "&Copy" is found, "Copy" is not. The 22 is part of the type and has to change with the list:
// with more pairs the code does not compile, and with fewer the remaining ones hold null pointers,
// which strcmp must not be given.
const std::array<std::pair<const char*, const char*>, 22> kTesti{{
    {"<No data to display>", "Nessun record inserito. Premere il pulsante Appendi [+]."},
    {"Value out of bounds", "Valore non consentito"},
    {"Today", "Oggi"},
    {"Invalid Date", "Data non valida"},
    {"Clear", "Annulla"},
    {"Next appointment", "Successivo"},
    {"Previous appointment", "Precedente"},
    {"&Cancel", "Annulla"},
    {"&Close", "Chiudi"},
    {"Cu&t", "Taglia"},
    {"&Copy", "Copia"},
    {"&Paste", "Incolla"},
    {"Select &All", "Seleziona tutto"},
    {"&Undo", "Annulla"},
    {"&Redo", "Ripeti"},
    {"&Delete", "Cancella"},
    {"Start:", "Ora di inizio:"},
    {"End:", "Ora di fine:"},
    {"Location:", "Luogo:"},
    {"Reminder:", "Avviso:"},
    {"Complete:", "Completato:"},
    {"None", "Nessuno"},
}};
}  // namespace

// The context, the disambiguation and the count are ignored, so a listed text gets the same
// Italian wherever it is asked for: "Clear" reads "Annulla" in an editor and in a dialog alike.
// Wording meant for one widget class would need the context to be compared too.
QString TraduttoreTestiPacchetto::translate(const char*, const char* sourceText, const char*, int) const {
  // The strcmp below needs a real string, so a null source text ends here as not translated.
  if (!sourceText) return {};
  // The first match wins, so a second pair with the same source text would have no effect.
  for (const auto& [origine, nostro] : kTesti)
    if (std::strcmp(origine, sourceText) == 0) return QString::fromUtf8(nostro);
  // A null QString tells Qt that this translator has no answer, and the search goes on with the
  // one installed before it. Returning sourceText instead would end the search and leave Qt's
  // Italian catalogue unused.
  return {};
}

void InstallaTestiItaliani(QCoreApplication& app) {
  // The application becomes the owner, because installTranslator does not take ownership and the
  // translator has to live as long as texts are looked up. If the load fails, the object simply
  // stays unused until the application is destroyed.
  auto* qt = new QTranslator(&app);
  // Tries the more specific file name before the general one, such as qtbase_it_IT.qm and then
  // qtbase_it.qm. When none is found the program goes on without it, and Qt texts outside our list
  // stay untranslated.
  if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  // Qt asks the translator installed last first, so this has to come after the catalogue:
  // "&Cancel" then gives "Annulla" from our list, whatever the catalogue holds. It is installed
  // even when the catalogue could not be loaded.
  QCoreApplication::installTranslator(new TraduttoreTestiPacchetto(&app));
}

namespace {
// Captions of the commands: the Parts' own where they give one, otherwise a plain
// Italian one in the same manner ("Stampa ... ..." for a print that asks first).
const std::pair<const char*, const char*> kComandi[] = {
    {"btnTaglia", "Taglia"},
    {"btnCopia", "Copia"},
    {"btnIncolla", "Incolla"},
    {"btnDuplica", "Duplica"},
    {"btnAppendi", "Appendi"},
    {"btnInserisci", "Inserisci"},
    {"btnElimina", "Elimina"},
    {"btnSpostaSu", "Sposta su"},
    {"btnSpostaGiu", "Sposta giu"},
    {"btnTrova", "Trova ..."},
    {"btnStampa", "Stampa"},
    {"btnStampaRegistroProtocolli", "Stampa registro protocolli ..."},
    {"btnStampaElenchiPratiche", "Stampa elenchi pratiche ..."},
    {"btnStampaModelloPDFCorrente", "Stampa modello PDF corrente ..."},
    {"btnStampaElenchiParcelleAvvisiPreventivi", "Stampa elenco parcelle (completo)"},
    {"btnStampaParcella", "Stampa parcella ..."},
    {"btnStampaCostoCostruzione", "Stampa costo di costruzione ..."},
    {"btnStampaPrimaNota", "Stampa prima nota ..."},
    {"btnStampaMail", "Stampa messaggio ..."},
    {"btnStampaRepertorio", "Stampa repertorio telematico ..."},
    {"btnStampaElenchiPersonalizzabile", "Stampa elenco soggetti personalizzabile ..."},
    {"btnStampaRubricaUffici", "Stampa rubrica uffici ..."},
    {"btnStampaElenchiSpesePrestazioni", "Stampa elenchi spese e prestazioni ..."},
    {"btnStampaRichiestaDati", "Stampa richiesta dati anagrafici ..."},
    {"btnStampaElenchiDatiAnagrafici", "Stampa elenco soggetti (dati anagrafici) ..."},
    {"btnStampaElenchiDatiEconomici", "Stampa elenco soggetti (dati economici) ..."},
    {"btnTrasmissioneTelematica", "Trasmissione telematica ..."},
    {"btnStampaScheda", "Stampa scheda soggetto ..."},
    {"btnStampaEtichette", "Stampa etichette ..."},
    {"btnStampaRubricaTelefonica", "Stampa rubrica telefonica ..."},
    {"btnStampaElencoFatture", "Stampa elenco fatture ..."},
    {"btnStampaRegistroContatti", "Stampa registro contatti ..."},
    {"btnComposizioneCircolari", "Composizione circolari ..."},
    {"btnStampaEtichetteSelezione", "Stampa etichette per i soggetti selezionati ..."},
    {"btnComponiIncaricoProfessionale", "Composizione incarico professionale ..."},
    {"btnComponiSchedaAccompagnatoria", "Composizione scheda accompagnatoria ..."},
    {"btnStampaParcelleIncassate", "Stampa elenco parcelle incassate ..."},
    {"btnTrasmissioneTelematica2013", "Trasmissione telematica (dal 2013) ..."},
    {"btnStampaElenchiSPSoggetto", "Stampa elenchi spese e prestazioni del soggetto ..."},
    {"btnLiquidazioneIVAXML", "Comunicazione liquidazioni periodiche I.V.A. ..."},
    {"btnComunicazioneDatiFatture", "Comunicazione dati fatture ..."},
    {"btnWizardIncarico", "Procedura guidata incarico professionale ..."},
    {"btnWizardIncaricoSuperBonus", "Procedura guidata incarico professionale (Superbonus 110%) ..."},
    {"btnStampaCalcoloImposte", "Stampa calcolo imposte ..."},
    {"btnStampaRegistroIvaParcelleEmesse", "Stampa registro I.V.A. parcelle emesse ..."},
    {"btnStampaCalcoloSuperfici", "Stampa calcolo superfici ..."},
    {"btnStampaRegistroIvaFattureAcquisto", "Stampa registro I.V.A. fatture di acquisto ..."},
    {"btnStampaOneriUrbanizzazione", "Stampa oneri di urbanizzazione ..."},
    {"btnStampaRegistroCronologicoMovimenti", "Stampa registro cronologico ..."},
    {"btnStampaRegistroCespitiAmmortizzabili", "Stampa registro cespiti ammortizzabili ..."},
    {"btnStampaPianoDeiConti", "Stampa piano dei conti ..."},
    {"btnStampaMastriniContabili", "Stampa mastrini contabili ..."},
    {"btnStampaEstrattiConto", "Stampa estratto conto ..."},
    {"btnStampaElenchiParcelleDaPagare", "Stampa scadenzario parcelle ..."},
    {"btnStampaBilancioContabile", "Stampa bilancio contabile ..."},
    {"btnStampaElenchiParcellePagate", "Stampa elenco parcelle pagate ..."},
    {"btnStampaLiquidazioneIVA", "Stampa liquidazione I.V.A. ..."},
    {"btnStampaAnagraficaClientiFornitori", "Stampa anagrafica clienti fornitori ..."},
    {"btnStampaScadenzariContabili", "Stampa scadenzario contabile ..."},
    {"btnStampaDettaglioIncarichi", "Stampa dettaglio incarichi ..."},
    {"btnStampaNumerazioneRegistriBollati", "Stampa numerazione registri bollati ..."},
    {"btnStampaRiepilogoISA", "Stampa riepilogo ISA ..."},
    {"btnStampaScadenzarioAvvisi", "Stampa avvisi di parcella in scadenza ..."},
    {"btnStampaContribPrevCnt", "Stampa elenco contributi previdenziali ..."},
    {"btnStampaElencoRitenuteAccontoCnt", "Stampa elenco ritenute d'acconto ..."},
    {"btnStampaCertificazioneRitenute", "Stampa certificazione ritenute operate ..."},
    {"btnStampaRiepilogoCespiti", "Stampa riepilogo cespiti ..."},
    {"btnCertificazioneUnica", "Certificazione unica ..."},
    {"btnStampaInventarioAttrezzature", "Stampa inventario attrezzature ..."},
    {"btnStampaBiblioteca", "Stampa biblioteca ..."},
    {"btnStampaInventarioSoftware", "Stampa inventario software ..."},
    {"btnStampaRisorsa", "Stampa scheda risorsa ..."},
    {"btnStampaCopertinePraticaA4Dorsino", "Copertina A4 con dorsino ..."},
    {"btnStampaCopertinePraticaA4Semplificato", "Copertina A4 semplificata ..."},
    {"btnStampaCopertinePraticaRidotto", "Copertina in formato ridotto ..."},
    {"btnStampaRiepilogoEconomicoPratica", "Stampa riepilogo economico pratica ..."},
    {"btnStampaIter", "Stampa iter della pratica ..."},
    {"btnStampaBrogliaccioImmobili", "Stampa brogliaccio immobili ..."},
    {"btnStampaElenchiSpesePrestazioniPRATICA", "Stampa elenco spese e prestazioni della pratica ..."},
    {"btnStampaCopertinePraticaInterna", "Copertina interna ..."},
    {"btnStampaOrganigramma", "Stampa organigramma ..."},
    {"btnStampaPreventivoPratica", "Stampa preventivo ..."},
    {"btnStampaCopertine", "Stampa copertina della pratica ..."},
    {"btnStampaElencoContattiPratica", "Stampa elenco contatti della pratica ..."},
    {"btnStampaElencoRitenuteAcconto", "Stampa elenco ritenute d'acconto ..."},
    {"btnStampaContribPrev", "Stampa elenco contributi previdenziali ..."},
    {"btnStampaElencoParcelleAvanzato", "Stampa elenco parcelle e note di credito ..."},
    {"btnStampaRicercaIpertestuale", "Stampa risultato della ricerca ..."},
    {"btnStampaToDoList", "Stampa attività da svolgere ..."},
    {"btnStampaDoneList", "Stampa attività svolte ..."},
    {"btnStampaElencoContattiDaEsaminare", "Stampa elenco contatti da esaminare ..."},
    {"btnAggiorna", "Aggiorna"},
    {"BarControlContainerItemTIMER1", "Cronometro"},
    {"BarSubItemSTAMPAELENCOSOGGETTI", "Stampa elenchi soggetti"},
    {"BarSubItemStampaElenchiPraticheClienti", "Stampa elenchi pratiche dei clienti"},
    {"BarSubItemCOMPONIINCARICO", "Composizione incarico professionale"},
    {"BarSubItemFATTUREXML", "Fatturazione elettronica"},
    {"BarSubItemStampaCopertine", "Stampa copertine della pratica"},
    {"BarSubItemCOMPONI", "Composizione documenti della pratica"},
    {"BarSubItemSTAMPAAGENDA", "Stampa agenda"},
    {"BarSubItemSTAMPATODOLIST", "Stampa attività"},
    {"BarSubItemCONVERSIONI", "Conversioni"},
};
}  // namespace

// Names are matched whole and with case: "btnTrova" gives "Trova ...", and a name without a line
// in kComandi gives an empty string. The caption may be replaced later: for document type 2,
// CalcolaStatoComandi sets another one on "btnStampaElenchiParcelleDaPagare".
QString TestoComando(const QString& nome) {
  // Built at the first call and kept for the life of the program; the language runs this
  // initializer once, even if two threads arrive together.
  static const QHash<QString, QString> testi = [] {
    QHash<QString, QString> h;
    // fromUtf8 keeps the accents of captions such as "Stampa attività svolte ...". insert replaces
    // an existing key, so for a name listed twice the later caption would win, the opposite of the
    // first match in kTesti.
    for (const auto& [n, t] : kComandi) h.insert(QLatin1String(n), QString::fromUtf8(t));
    return h;
  }();
  return testi.value(nome);
}

}  // namespace shell
