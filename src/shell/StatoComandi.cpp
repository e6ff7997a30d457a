/*
 * Decides, from facts gathered beforehand, where a numbered command goes, how the main window's
 * items look and where the operations menu comes from. CalcolaStatoComandi fills a map keyed by
 * object name through the small Regole helper and returns it for the caller to apply. The rules
 * run from top to bottom, and some read back a visibility that an earlier one stored, so their
 * order matters. The answers of the page on show are laid over the result last.
 */
#include "shell/StatoComandi.h"

#include "shared/moduli/Comandi.h"

#include <initializer_list>

namespace shell {

using shared::PaginaMain::Standard;

Destinazione InstradaComando(int comando, int variante, int paginaAttiva, int nTabSheetStandard) {
  // The limit of 14 counts for variant 0 alone. With a hosted page on show, command 4 goes to that
  // page and command 14 to the main window; command 14 with variant 1 goes to the hosted page,
  // even while a built-in page is on show.
  if (variante == 0 && (paginaAttiva < nTabSheetStandard || comando >= 14)) return Destinazione::AzioneMain;
  return Destinazione::PaginaOspitata;
}

namespace {

// Writes into the caller's map by reference, so a Regole must not outlive the StatoComandi it was
// built on. Each setter touches one property of an item and leaves the others unset or as they
// were; a later rule on the same property replaces the earlier value.
class Regole {
 public:
  explicit Regole(StatoComandi& s) : s_(s) {}
  void visibili(std::initializer_list<const char*> nomi, bool v) {
    for (const char* n : nomi) s_[QLatin1String(n)].visibile = v;
  }
  void abilitati(std::initializer_list<const char*> nomi, bool v) {
    for (const char* n : nomi) s_[QLatin1String(n)].abilitato = v;
  }
  void testo(const char* nome, const QString& t) { s_[QLatin1String(nome)].testo = t; }
  // Answers from what the rules have stored so far, not from the widget: an item not yet given a
  // visibility counts as hidden. constFind keeps the question from adding an entry to the map.
  bool visibile(const char* nome) const {
    const auto it = s_.constFind(QLatin1String(nome));
    return it != s_.constEnd() && it->visibile.value_or(false);
  }

 private:
  StatoComandi& s_;
};

// Outside 1 to 4 the caption is empty, which leaves the button with the one it has.
QString testoElencoRegistro(int k) {
  switch (k) {
    case 1: return QStringLiteral("Stampa elenco parcelle (completo)");
    case 2: return QStringLiteral("Stampa elenco avvisi di parcella ...");
    case 3: return QStringLiteral("Stampa elenco preventivi ...");
    case 4: return QStringLiteral("Stampa indici sintetici di affidabilità (Studi di sett  ore) ...");
    default: return {};
  }
}

}  // namespace

StatoComandi CalcolaStatoComandi(const IngressoStatoComandi& in) {
  StatoComandi s;
  Regole r(s);
  // A hosted page counts as on show only when it has a caption and the active index is exactly
  // nTabSheetStandard, the first one after the built-in pages. With a hosted page open behind the
  // agenda, each mostrata() test is false.
  const bool ospitataAttiva = !in.titoloOspitata.isEmpty() && in.paginaAttiva == in.nTabSheetStandard;
  auto mostrata = [&](const char* titolo) { return ospitataAttiva && in.titoloOspitata == QString::fromUtf8(titolo); };
  // Without a rights callback each right is refused, so the items that depend on one come out
  // disabled.
  auto diritto = [&](int f, int l) { return in.diritto && in.diritto(f, l); };
  const int k = in.fatti.tipoDocumento;

  r.abilitati({"btnTaglia"}, in.focusTesto);
  r.abilitati({"btnCopia", "btnIncolla"}, true);

  const bool soggetti = in.paginaAttiva == shared::PaginaMain::ElencoSoggetti;
  r.visibili({"btnStampaScheda", "btnStampaEtichette", "btnStampaEtichetteSelezione", "BarSubItemSTAMPAELENCOSOGGETTI",
              "btnStampaRubricaTelefonica", "btnStampaElencoFatture", "btnStampaParcelleIncassate",
              "BarSubItemStampaElenchiPraticheClienti", "btnStampaElenchiSPSoggetto"},
             soggetti);
  r.visibili({"btnStampaRegistroContatti", "btnStampaRichiestaDati", "ActionSTAMPARICHIESTADATI"}, false);
  r.visibili({"btnStampaRicercaIpertestuale"}, in.paginaAttiva == shared::PaginaMain::RicercaIpertestuale);
  r.visibili({"btnStampaToDoList", "btnStampaDoneList", "BarSubItemSTAMPAAGENDA", "BarSubItemSTAMPATODOLIST",
              "btnStampaElencoContattiDaEsaminare", "btnAggiorna"},
             in.paginaAttiva == shared::PaginaMain::Agenda);

  r.visibili({"btnStampaRubricaUffici"}, mostrata("Rubrica uffici"));
  r.visibili({"btnStampaBiblioteca", "btnStampaInventarioSoftware", "btnStampaInventarioAttrezzature", "btnStampaRisorsa"},
             mostrata("Gestione delle risorse"));
  r.visibili({"btnStampaRegistroProtocolli"}, mostrata("Registro protocolli"));

  r.visibili({"btnStampaElenchiPratiche", "btnStampaElenchiSpesePrestazioni"}, false);
  const bool spesePrestazioni = diritto(12, 1) && diritto(13, 7);
  r.abilitati({"btnStampaElenchiSpesePrestazioni"}, spesePrestazioni);

  const bool registro = mostrata("Registro fatture");
  // The register shows either its list or the editor of one document, and elencoVisibile tells
  // them apart. The list prints need the first; the rule for parcella below takes the second.
  const bool elenco = registro && in.fatti.elencoVisibile;
  r.visibili({"btnStampaElenchiParcelleAvvisiPreventivi"}, elenco);
  if (elenco) r.testo("btnStampaElenchiParcelleAvvisiPreventivi", testoElencoRegistro(k));
  r.visibili({"btnStampaElencoParcelleAvanzato"}, elenco && k != 4);
  r.visibili({"btnStampaElenchiParcellePagate", "btnStampaElencoRitenuteAcconto", "btnStampaContribPrev"}, elenco && k == 1);
  r.visibili({"btnStampaElenchiParcelleDaPagare"}, elenco && (k == 1 || k == 2));
  if (elenco && k == 1) r.testo("btnStampaElenchiParcelleDaPagare", QStringLiteral("Stampa scadenzario parcelle ..."));
  if (elenco && k == 2)
    r.testo("btnStampaElenchiParcelleDaPagare", QStringLiteral("Stampa scadenzario avvisi di parcella ..."));
  r.visibili({"btnStampaDettaglioIncarichi", "btnStampaRiepilogoISA"}, elenco && k == 4);

  const bool parcella =
      in.titoloOspitata == QLatin1String("Dettaglio parcella") || (registro && !in.fatti.elencoVisibile);
  r.visibili({"btnStampaParcella", "btnComponiSchedaAccompagnatoria"}, parcella);
  // Reads back the visibility stored for the register's list print, so it has to come after that
  // rule.
  const bool incarico = soggetti || r.visibile("btnStampaElenchiParcelleAvvisiPreventivi") || parcella;
  r.visibili({"btnComponiIncaricoProfessionale", "btnComponiIncaricoProfGeo", "btnComponiIncaricoProfIng",
              "btnComponiIncaricoProfIngPub"},
             incarico);
  r.visibili({"BarSubItemCOMPONIINCARICO"}, incarico || parcella);

  r.visibili({"BarSubItemStampaCopertine", "BarSubItemCOMPONI", "btnStampaRiepilogoEconomicoPratica",
              "btnStampaPreventivoPratica", "btnStampaOrganigramma", "btnStampaIter", "btnStampaBrogliaccioImmobili",
              "btnStampaElenchiSpesePrestazioniPRATICA", "btnStampaElencoContattiPratica"},
             false);
  // The declarations are made for one practice: the register's editor must show one.
  r.abilitati({"btnEsportaDocfa", "btnEsportaDocte"}, mostrata("Registro pratiche") && !in.fatti.elencoVisibile);
  r.abilitati({"btnStampaElenchiSpesePrestazioniPRATICA", "btnStampaRiepilogoEconomicoPratica", "btnStampaPreventivoPratica"},
              spesePrestazioni);

  r.visibili({"btnStampaModelloPDFCorrente"}, mostrata("Modulistica PDF"));
  r.visibili({"btnStampaCostoCostruzione"}, mostrata("Registro calcoli oneri"));
  r.visibili({"btnStampaCalcoloSuperfici", "btnStampaOneriUrbanizzazione"}, false);
  r.visibili({"btnStampaCalcoloImposte"}, mostrata("Registro calcolo imposte"));
  r.visibili({"btnStampaRepertorio"}, mostrata("Repertorio telematico"));

  r.visibili({"btnStampaRegistroCronologicoMovimenti", "btnStampaRegistroCespitiAmmortizzabili", "btnStampaRiepilogoCespiti",
              "btnStampaPianoDeiConti", "btnStampaMastriniContabili", "btnStampaEstrattiConto", "btnStampaBilancioContabile",
              "btnStampaNumerazioneRegistriBollati"},
             mostrata("Contabilità ordinaria"));
  r.visibili({"btnStampaPrimaNota"}, mostrata("Prima nota"));
  const bool contabilita = mostrata("Contabilità ordinaria") || mostrata("Prima nota");
  r.visibili({"btnStampaRegistroIvaParcelleEmesse", "btnStampaRegistroIvaFattureAcquisto",
              "btnStampaAnagraficaClientiFornitori", "btnStampaScadenzariContabili", "btnStampaScadenzarioAvvisi",
              "btnStampaContribPrevCnt", "btnStampaElencoRitenuteAccontoCnt", "btnStampaCertificazioneRitenute",
              "btnStampaLiquidazioneIVA", "btnCertificazioneUnica"},
             contabilita);
  r.visibili({"btnStampaMail"}, mostrata("Posta"));

  // While "Modulistica PDF" is the hosted page this rule sets neither item, so they keep the state
  // they have unless the page's own answer below changes it.
  if (in.titoloOspitata != QLatin1String("Modulistica PDF")) r.abilitati({"btnStampa", "siSTAMPE"}, in.paginaPrincipale);

  // Uses the visibilities stored above as a sign of which page is on show, so changing one of
  // those rules also changes when inserting and moving are enabled.
  const bool inserisci = r.visibile("btnStampaPrimaNota") || r.visibile("BarSubItemStampaCopertine") ||
                         r.visibile("btnStampaToDoList") || r.visibile("btnStampaParcella") ||
                         r.visibile("btnStampaCostoCostruzione");
  r.abilitati({"btnInserisci"}, inserisci);
  r.abilitati({"btnSpostaSu", "btnSpostaGiu"}, inserisci || r.visibile("btnStampaRubricaUffici"));
  r.abilitati({"btnImportaVisura"}, true);
  // An entry whose area is not there yet stays disabled.
  r.abilitati({"btnImputazioneMultiplaSpesePrestazioni"}, in.inputMultiploOre && diritto(13, 1));
  r.abilitati({"ButtonVERSIONE"}, in.aggiornamenti);

  r.visibili({"BarControlContainerItemTIMER1"}, true);
  const QString& doc = in.fatti.tipoDocumentoParcella;
  // Either an editor on one of these two document types or the register with type 1 is needed: an
  // editor on "Preventivo" with type 3 fails both tests.
  const bool fattureXml = (in.fatti.editorParcella && (doc == QLatin1String("Parcella emessa") ||
                                                       doc == QLatin1String("Nota di credito a cliente"))) ||
                          (in.titoloOspitata == QLatin1String("Registro fatture") && k == 1);
  r.visibili({"BarSubItemFATTUREXML"}, fattureXml);
  r.visibili({"btnComposizioneCircolari", "LabelTIPOLOGIA", "CheckComboBoxTIPOLOGIA"}, false);

  // The record commands and the print are enabled as the page on show says: the
  // branch of its context may be missing (an editor of an area not there yet) or
  // refused, or its list empty.
  if (in.statoPagina)
    for (int n : {4, 5, 7, 10, 12, 18, 20}) {
      const shared::StatoComando st = in.statoPagina(n, 0);
      // A command the page does not handle is skipped, so the value the rules gave it, if there
      // was one, stays.
      if (!st.gestito) continue;
      s[shared::NomeAzioneMain(n)].abilitato = st.abilitato;
      // Several buttons may stand for one command; those tied to n with variant 0 have to follow
      // the action, or the two could show different states.
      for (const shared::PulsanteComando& p : shared::PulsantiComando())
        if (p.comando == shared::Comando{n, 0}) s[p.nome].abilitato = st.abilitato;
    }
  return s;
}

OrigineMenuOperazioni SceltaMenuOperazioni(int paginaAttiva, int nTabSheetStandard, int numeroPagine,
                                           const QString& titoloOspitata) {
  // When nTabSheetStandard is not below numeroPagine there is no hosted page, and the built-in
  // choice is made whatever the active index is: with 6 standard pages and 6 in all, index 6 is
  // not compared with the captions.
  if (nTabSheetStandard >= numeroPagine || paginaAttiva < nTabSheetStandard) {
    switch (paginaAttiva) {
      case shared::PaginaMain::ElencoSoggetti:
      case shared::PaginaMain::RicercaIpertestuale:
      case shared::PaginaMain::Agenda:
        return OrigineMenuOperazioni::PaginaIncorporata;
      default:
        return OrigineMenuOperazioni::Invariato;
    }
  }
  // The hosted pages with a menu of their own; "Registro pratiche", "Repertorio
  // telematico", "Modulistica PDF" and the calculation registers have none.
  static const char* const conMenu[] = {"Rubrica uffici", "Registro protocolli", "Gestione delle risorse", "Posta",
                                        "Registro fatture", "Contabilità ordinaria", "Prima nota"};
  // Captions are compared whole and with case, and fromUtf8 is needed for the accented one. An
  // empty caption matches none and leaves the menu as it is.
  for (const char* t : conMenu)
    if (titoloOspitata == QString::fromUtf8(t)) return OrigineMenuOperazioni::PaginaOspitata;
  return OrigineMenuOperazioni::Invariato;
}

bool SuggerimentoDaMostrare(const QString& suggerimento) {
  static const char* const parole[] = {"TROVA", "CALCOLACF", "TROVAPROVINCIA", "TROVACAP", "CALCOLAVALOREIMMOBILE",
                                       "CALCOLAIMPORTORATA", "CALCOLAIMPORTODEPOSITO", "TROVACODICEUFFICIO",
                                       "TROVADESCRIZIONETRIBUTO", "VERIFICAPIVA"};
  // A keyword counts only at the start of the hint and in capitals: a hint starting with
  // "TROVACAP" is withheld, while "Trova un soggetto" is shown. An empty hint gives true as well.
  for (const char* p : parole)
    if (suggerimento.startsWith(QLatin1String(p))) return false;
  return true;
}

}  // namespace shell
