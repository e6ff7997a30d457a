/*
 * Starts the program: it names the application, installs the filters that watch its windows, fills
 * the registries through which the areas call one another, then builds the permanent forms and
 * shows the main window. The registrations are functions stored in shared service structures, in
 * the fee notes' ingressi() and in the menu registry, to be run later on a click or a request.
 * They all happen before a form exists, so an action looks up the main window when it runs, not
 * when it is registered. A few slots are filled only while empty, so a function placed there
 * earlier stays. The message loop starts last, and the forms live until it ends.
 */
#include "shell/Avvio.h"

#include "agenda/pagina/PaginaAgenda.h"
#include "cadastre/ValoriOMI.h"
#include "cadastre/ImportaVisure.h"
#include "cadastre/RepertorioTelematico.h"
#include "archive/AggiornaArchiviSistema.h"
#include "archive/Dizionario.h"
#include "archive/Backup.h"
#include "archive/CambiaPassword.h"
#include "archive/GestioneUtenti.h"
#include "archive/Impostazioni.h"
#include "archive/ImpostazioniUtente.h"
#include "archive/InfoProdotto.h"
#include "archive/InfoSistema.h"
#include "archive/ProceduraGuidata.h"
#include "archive/SetSMTP.h"
#include "archive/importazione/ImportaDBFForm.h"
#include "archive/importazione/ImportaUfficius.h"
#include "archive/importazione/ImportaVazuSt.h"
#include "shared/moduli/FiltriProgramma.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/Finestre.h"
#include "shared/moduli/Icone.h"
#include "shared/dialoghi/FormattaExcel.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "archive/AssistenzaForm.h"
#include "archive/AutoUpdateForm.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shell/Aspetto.h"
#include "shell/FormePermanenti.h"
#include "shell/Login.h"
#include "shell/MainForm.h"
#include "shell/MenuStrumenti.h"
#include "shell/ServiziAvvio.h"
#include "shell/TestiLocalizzati.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TabellaCodIVAForm.h"
#include "accounting/pagine/TabellePrimaNota.h"
#include "feenotes/ServiziParcelle.h"
#include "einvoice/ServiziEinvoice.h"
#include "office/LinguaggioCAT.h"
#include "office/ServiziUfficio.h"
#include "permits/StampaModelli.h"
#include "subjects/FiltroAvanzato.h"
#include "practices/ServiziPratiche.h"
#include "practices/routines/ArchivioPratica.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parametri.h"
#include "printing/StampaCopertina.h"
#include "printing/StampaParcella.h"
#include "accounting/stampe/ElencoFatture.h"
#include "accounting/stampe/RitenuteAcconto.h"
#include "accounting/stampe/ContributiPrevidenziali.h"
#include "accounting/stampe/Scadenzario.h"
#include "archive/Ristruttura.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziStampe.h"
#include "tariffs/ServiziTariffari.h"
#include "subjects/ServiziSoggetti.h"
#include "subjects/imports/Importazioni.h"
#include "subjects/documents/ServiziDocumenti.h"
#include "subjects/ricerca/RicercaIpertestuale.h"
#include "taxfiles/CertificazioneUnicaForm.h"
#include "taxfiles/InvioLiquidazioneIVAForm.h"
#include "taxfiles/SpesometroTrimestraleForm.h"
#include "taxfiles/SpesometroForm.h"
#include "taxfiles/StudiSettoreIncarichi.h"
#include "taxfiles/StudiSettoreMulti.h"
#include "taxfiles/StudiSettoreStampa.h"
#include "taxfiles/StudiSettoreTabelle.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QApplication>

namespace shell {

namespace {
// The fee-note register's list prints, on the memory table of the documents it shows.
void stampaElencoRegistro(const feenotes::StampaElencoRegistro& s) {
  using T = feenotes::StampaElencoRegistro;
  // Only the invoice list receives this set; the other prints below take their own arguments or
  // none.
  accounting::stampe::InsiemeElenco insieme;
  insieme.tabella = s.memoria;
  insieme.memoria = true;
  switch (s.tipo) {
    case T::ElencoFatture:
      // The summary type counts only when a summary is asked for: with riepilogo false and
      // tipoRiepilogo 3, the print gets 1.
      accounting::stampe::EseguiStampaElencoFatture(insieme, s.riepilogo, s.soloIncassati, s.riepilogo ? s.tipoRiepilogo : 1,
                                                    s.conPratica, s.totaliDettagliati, s.tuttiISezionali);
      return;
    case T::RitenuteAcconto: accounting::stampe::EseguiStampaRitenuteAcconto(); return;
    case T::ContributiPrevidenziali: accounting::stampe::EseguiStampaContributiPrevidenziali(); return;
    case T::ScadenzarioContabile: accounting::stampe::EseguiStampaScadenzarioContabile(true, s.tuttiISezionali); return;
    case T::ScadenzarioAvvisi: accounting::stampe::EseguiStampaScadenzarioAvvisiParcella(); return;
    case T::StudiSettore: taxfiles::EseguiStampaStudiSettore(s.righe); return;
    // One function serves two prints, told apart by its argument: 0 for the assignments' detail, 1
    // for the ISA summary on the next line.
    case T::DettaglioIncarichi: taxfiles::EseguiStampaDettaglioIncarichi(0); return;
    case T::RiepilogoIsa: taxfiles::EseguiStampaDettaglioIncarichi(1); return;
    // A kind with no case above ends here with a message. Because of this default the compiler
    // will not point out a newly added kind, so its case has to be remembered by hand.
    default:
      shared::MostraMessaggio(QStringLiteral("La stampa degli elenchi non è ancora disponibile in questa versione del programma"));
      return;
  }
}
}  // namespace

// The one instance of the start-up hooks, built at the first call and alive until the program
// ends. It comes back by reference because the registrations below write into it.
ServiziAvvio& servizi() {
  static ServiziAvvio s;
  return s;
}

namespace {
// The areas' services, what each lends the others.
void registraServiziAree() {
  // The areas below the shell learn what the areas above offer them.
  subjects::registraServizi();
  // The word list is fetched here, at registration, and handed over as a value; the search is not
  // given a function to ask for it again.
  subjects::ricerca::ImpostaParoleVuote(archive::ParoleVuote());
  feenotes::registraServizi();
  accounting::registraServizi();
  agenda::registraPaginaAgenda();
  for (const auto& [voce, azione] : feenotes::VociStrumenti()) RegistraVoceMenu(voce, azione);
  office::registraServizi();
  // Adapts the shared filter analysis, which returns a structure, to the form the office area
  // expects: a bool, with the condition and its values written through pointers. Both pointers
  // must be valid, since they are written without a test.
  office::ImpostaAnalizzatoreFiltri([](const QString& t, const db::TableDef& d, QString* c, QVariantList* v) {
    const shared::FiltroAnalizzato a = shared::AnalizzaFiltroAvanzato(t, d, false, true);
    *c = a.condizione;
    *v = a.valori;
    // The condition and the values have been written even when this is false, so the caller must
    // look at the result before using them.
    return a.ok;
  });
  for (const auto& [voce, azione] : office::VociMenu()) RegistraVoceMenu(voce, azione);
  practices::registraServizi();
  permits::registraServizi();
  cadastre::registraServizi();
  // The visura import: from the practice form's properties and, export only, from the tools.
  cadastre::registraServiziVisure();
  // The telematic repertory: the practice form's tab and the navigation's page of kind 20.
  cadastre::registraServiziRepertorio();
  RegistraVoceMenu(QStringLiteral("btnImportaVisura"), [] {
    cadastre::EseguiImportaVisure({}, 0, nullptr);
    return false;
  });
}

// The fee notes' prints and layouts, and the e-invoices.
void registraStampe() {
  einvoice::registraServizi();
  // The e-invoice wizard's "Definizione tipologie".
  shared::ServiziAree::parcelle().quoteCassaPrev = feenotes::EseguiQuoteCassaPrev;
  // The print dialog for the fee notes, and what it borrows of the archive and the numbering.
  printing::registraServizi();
  shared::ServiziAree::stampe().ricostruisciTabella = archive::RicostruisciTabella;
  shared::ServiziAree::stampe().registraEmissione = feenotes::RegistraEmissioneStampa;
  // The arguments change places on the way: the slot takes document, number, flag, while the print
  // wants the flag before the number. A call with (12, 2, true) becomes EseguiStampaParcella(12,
  // false, {}, {}, true, 2). A swapped bool and int would still compile, so keep the order in mind
  // when either signature changes.
  feenotes::ingressi().stampaParcella = [](qint64 d, int s, bool r) { printing::EseguiStampaParcella(d, false, {}, {}, r, s); };
  feenotes::ingressi().stampaElenco = stampaElencoRegistro;
  // The model management of fee notes and practice covers, from the File menu's tables.
  RegistraVoceMenu(QStringLiteral("btnParcelleDesigner"), [] {
    // No document stands behind this call: the id is 0 and the second argument true, where the
    // stampaParcella slot above passes a real document and false.
    printing::EseguiStampaParcella(0, true, {}, {}, false, 1);
    return false;
  });
  RegistraVoceMenu(QStringLiteral("btnCopertineDesigner"), [] {
    printing::EseguiStampaCopertina(0, true, {});
    return false;
  });
}

// The tariff calculators, for the fee notes' lines and stand-alone.
void registraTariffari() {
  // The tariff calculators: for the fee notes' lines and, stand-alone, in the tools.
  feenotes::ingressi().tariffario = [](int codice, qint64 id, bool nuovo, bool standAlone) {
    // The code is checked first, so a calculator that the tariffs area does not handle gives a
    // message with its name and the answer false, and nothing is opened.
    if (tariffs::GestisceTariffa(codice)) return tariffs::EseguiTariffario(codice, id, nuovo, standAlone);
    shared::MostraMessaggio(QStringLiteral("Il calcolatore \"") + feenotes::NomeTariffario(codice) +
                            QStringLiteral("\" non è ancora disponibile in questa versione del programma"));
    return false;
  };
  // Each of these three calls goes to the tariffs area at the moment it is made, so the results
  // are those present when the fee notes ask, not those at registration.
  feenotes::ingressi().risultati = [] { return tariffs::RisultatiTariffa(); };
  feenotes::ingressi().svuotaRisultati = [] { tariffs::SvuotaRisultatiTariffa(); };
  feenotes::ingressi().ritornaTariffa = [](const QVariantMap& r) { tariffs::ScriviRitornoTariffa(r); };
  // The stand-alone entries pass -1 as the line's id and true for both flags; only the first
  // number changes and picks the calculator. The numbers do not follow the order of the entries
  // (1, 6, 2, 3, 4, 5, 7, 8), and they must agree with the codes that the tariffario slot
  // receives.
  RegistraVoceMenu(QStringLiteral("btnTariffarioGeometri"), [] {
    tariffs::EseguiTariffario(1, -1, true, true);
    return false;
  });
  RegistraVoceMenu(QStringLiteral("btnTariffarioUrbanistico"), [] {
    tariffs::EseguiTariffario(6, -1, true, true);
    return false;
  });
  RegistraVoceMenu(QStringLiteral("btnTariffarioArchIng"), [] { tariffs::EseguiTariffario(2, -1, true, true); return false; });
  RegistraVoceMenu(QStringLiteral("btnTariffarioPeriti"), [] { tariffs::EseguiTariffario(3, -1, true, true); return false; });
  RegistraVoceMenu(QStringLiteral("btnTariffarioMerloni"), [] { tariffs::EseguiTariffario(4, -1, true, true); return false; });
  RegistraVoceMenu(QStringLiteral("btnTariffarioGiudiziario"), [] { tariffs::EseguiTariffario(5, -1, true, true); return false; });
  RegistraVoceMenu(QStringLiteral("btnTariffarioLibero"), [] { tariffs::EseguiTariffario(7, -1, true, true); return false; });
  RegistraVoceMenu(QStringLiteral("btnTariffarioVQT"), [] { tariffs::EseguiTariffario(8, -1, true, true); return false; });
}

// The archive's upkeep: system tables, backup, set-up wizard, imports, users.
void registraArchivio() {
  // The F23/F24 banks of the File menu's PDF forms.
  RegistraVoceMenu(QStringLiteral("btnBancheF23F24"), [] {
    // The slot is read at the click, so it does not matter whether it was filled before or after
    // this registration. While it is empty the entry does nothing.
    if (const auto& banche = shared::ServiziAree::pratiche().tabellaBancheF23F24) banche(false);
    return false;
  });
  // Filled only when empty: a function set before RegistraAree, for instance by a test, is kept,
  // and a second run changes nothing. The other guarded slots in this function follow the same
  // rule.
  if (!servizi().aggiornaArchiviSistema)
    servizi().aggiornaArchiviSistema = [] { archive::AggiornaArchiviSistema(); };
  if (!servizi().backupAutomatico)
    servizi().backupAutomatico = [] {
      QString salvati;
      // The backup writes its text into salvati, which is not used here; only the numeric outcome
      // goes on to the caller.
      const int esito = archive::EseguiBackup(true, &salvati, true, true);
      // A cancelled backup is kept apart from a failed one. Any outcome other than cancelled or
      // done counts as failed, including a code added later.
      if (esito == archive::BackupAnnullato) return EsitoBackup::Rinunciato;
      return esito == archive::BackupEseguito ? EsitoBackup::Eseguito : EsitoBackup::Fallito;
    };
  // The archive set-up wizard, at first start and from the File menu.
  auto procedura = [](bool primoAvvio, int importazione) {
    // The main window is asked for on each call, because AvviaProgramma registers the areas before
    // it builds the forms. Without one the wizard has no settings table to work on, and the answer
    // is false.
    shared::DatiMainForm* m = shared::MainForm();
    return m && archive::EseguiArchiviWizard(m->TableSETTAGGI, primoAvvio, importazione);
  };
  // The capture must be by copy: procedura is a local of this function, and the stored action runs
  // long after the function has returned.
  if (!servizi().procedutaGuidataPrimoAvvio) servizi().procedutaGuidataPrimoAvvio = [=] { return procedura(true, archive::SceltaLibera); };
  RegistraVoceMenu(QStringLiteral("btnCreaNuovoArchivio"), [=] { return procedura(false, archive::SceltaLibera); });
  // The set-up wizard's import from the earlier edition.
  if (!shared::ServiziAree::importazioneArchivi().importaVazuSt)
    shared::ServiziAree::importazioneArchivi().importaVazuSt = [](const QString& archivio, const QString& dati, const QString& sistema,
                                                                  QWidget* wizard) {
      return archive::importazione::EseguiImportaVazuSt(archivio, dati, sistema, wizard, GeneraNuovaPassword);
    };
  if (!shared::ServiziAree::importazioneArchivi().importaUfficius)
    shared::ServiziAree::importazioneArchivi().importaUfficius = [](const QString& archivio, const QString& cartella, QWidget* wizard) {
      // The importer receives the password generator and the practices' icon lookup as functions,
      // to call while it works.
      return archive::importazione::EseguiImportaUfficius(archivio, cartella, wizard, GeneraNuovaPassword,
                                                          practices::IndiceIconaDocumento);
    };
  // Comes after the two slots are filled, because an entry is registered only if its importer is
  // there. Both entries open the same wizard as btnCreaNuovoArchivio, with the import already
  // chosen in place of SceltaLibera.
  if (shared::ServiziAree::importazioneArchivi().importaVazuSt)
    RegistraVoceMenu(QStringLiteral("btnImportaVAZU"), [=] { return procedura(false, archive::DaVazuSt); });
  if (shared::ServiziAree::importazioneArchivi().importaUfficius)
    RegistraVoceMenu(QStringLiteral("btnImportaUfficius"), [=] { return procedura(false, archive::DaUfficius); });
  RegistraVoceMenu(QStringLiteral("btnGestioneUtenti"), [] {
    // Only an administrator of the archive manages its users.
    const shared::DatiMainForm* m = shared::MainForm();
    // The order of the tests matters: the window must exist before its table is touched, and the
    // table must be active before a value is read. An empty ISADMIN converts to false, so that
    // user is refused like any other who is not an administrator.
    if (!m || !m->TableUTENTECORRENTE.isActive() || !m->TableUTENTECORRENTE.value(QStringLiteral("ISADMIN")).toBool()) {
      shared::MostraMessaggio(QStringLiteral("Funzione riservata all'amministratore dell'archivio"));
      return false;
    }
    archive::EseguiGestioneUtenti(GeneraNuovaPassword);
    return true;
  });
}

// The File and help menus' settings, tables and information.
void registraImpostazioni() {
  for (const auto& [nome, azione] : subjects::imports::VociImportazione()) RegistraVoceMenu(nome, azione);
  RegistraVoceMenu(QStringLiteral("btnTabellaCodiciIVA"), [] { accounting::EseguiTabellaCodIVA(); return false; });
  RegistraVoceMenu(QStringLiteral("btnbanchePrimaNota"), [] { accounting::pagine::EseguiArchivioBanche(); return false; });
  RegistraVoceMenu(QStringLiteral("btnDescrizioniPrimaNota"), [] { accounting::pagine::EseguiDescrizionePrimaNota(); return false; });
  // Ordinary mail and PEC share one form; the second argument is the only difference between these
  // two entries.
  RegistraVoceMenu(QStringLiteral("btnSetSMTPMAIL"), [] { return archive::EseguiSetSMTP(false, false, QString()); });
  RegistraVoceMenu(QStringLiteral("btnSetSMTPPEC"), [] { return archive::EseguiSetSMTP(false, true, QString()); });
  ImpostaInvioNuovaPassword(archive::InviaNuovaPassword);
  RegistraVoceMenu(QStringLiteral("btnImpostazioni"), [] {
    archive::EseguiImpostazioni();
    return false;
  });
  RegistraVoceMenu(QStringLiteral("btnImpostazioniUtente"), [] { return archive::EseguiImpostazioniUtente(); });
  RegistraVoceMenu(QStringLiteral("btnImportaSoggettiDaDatabase"), [] { return archive::importazione::EseguiImportaDBF(); });
  RegistraVoceMenu(QStringLiteral("btnAbout"), [] {
    archive::EseguiAbout();
    return false;
  });
  // Every function in the list must be held at LivelloElimina, and the first one missing ends the
  // check. A user who lacks it on 4 passes 1, 2 and 3, sees the message once and goes no further.
  // Function 7 is not in the list, so its right has no weight here.
  RegistraVoceMenu(QStringLiteral("btnDatabaseBrowser"), [] {
    // For the users who hold every right of the archive's main functions.
    for (int f : {1, 2, 3, 4, 5, 6, 8, 9})
      if (!shared::UtenteAbilitato(f, shared::LivelloElimina)) {
        shared::MostraMessaggio(QStringLiteral("Funzione non abilitata per l'utente corrente"));
        return false;
      }
    archive::EseguiDBBrowser();
    return true;
  });
  RegistraVoceMenu(QStringLiteral("btnCambiaPassword"), [] {
    archive::EseguiCambiaPassword();
    return false;
  });
  // Passed as it is, without a lambda, since the function already has the shape of a menu action.
  RegistraVoceMenu(QStringLiteral("btnTabellaDocIdentita"), subjects::VoceTabellaDocumentiIdentita);
  RegistraVoceMenu(QStringLiteral("btnInfoSistema"), [] {
    archive::EseguiInfoSistema();
    return false;
  });
  // The automatic check passes true and hands its answer back to the start-up; the menu entry
  // below passes false and drops the answer.
  if (!servizi().controlloAggiornamentiAutomatico)
    servizi().controlloAggiornamentiAutomatico = [] { return archive::EseguiAutoUpdate(true); };
  RegistraVoceMenu(QStringLiteral("btnRicercaAggiornamentiInternet"), [] {
    archive::EseguiAutoUpdate(false);
    return false;
  });
  RegistraVoceMenu(QStringLiteral("btnAssistenza"), [] {
    archive::EseguiAssistenza();
    return false;
  });
}

// The grid exports' formatting, the tax communications and the sector studies.
void registraFiscale() {
  // The grid exports give their decimal columns the currency format.
  shared::RegistraFormattaExcel(shared::EseguiFormattaExcel);
  // The tax communications of the tools menu: its commands 45 and 46 run them.
  shared::ServiziAree::contabilita().invioLiquidazioneIVA = taxfiles::EseguiInvioLiquidazioneIVA;
  // Only the name is registered, with no action beside it: the work is reached through the
  // command's number and the slot filled just above. The same holds for
  // btnComunicazioneDatiFatture and for the two entries that close this function.
  shared::RegistroVoci::registra(QStringLiteral("btnLiquidazioneIVAXML"));
  shared::ServiziAree::contabilita().spesometroTrimestrale = taxfiles::EseguiSpesometroTrimestrale;
  shared::RegistroVoci::registra(QStringLiteral("btnComunicazioneDatiFatture"));
  // The sector studies: the ISA code tables (browsed from the tools, picked by the
  // register's view and the subject card) and the multiple assignment.
  RegistraVoceMenu(QStringLiteral("btnTabellaStudiSettore"), [] {
    // Called with -1 and its result dropped, since from the tools the table is only browsed. The
    // two slots below receive the function itself, so their callers choose the argument and get
    // the result.
    taxfiles::EseguiTabellaStudiSettore(-1);
    return false;
  });
  feenotes::ingressi().tabellaStudiSettore = taxfiles::EseguiTabellaStudiSettore;
  feenotes::ingressi().studiSettoreMulti = taxfiles::EseguiStudiSettoreMulti;
  feenotes::ingressi().clientelaGeometri = taxfiles::ClientelaGeometri;
  shared::ServiziAree::parcelle().tabellaStudiSettore = taxfiles::EseguiTabellaStudiSettore;
  // The single certification, among the accounting pages' prints.
  shared::ServiziPagineContabili& contabili = shared::ServiziAree::pagineContabili();
  // Puts a layer over the print already in the slot. The previous function is copied into the
  // lambda before the assignment; if the lambda read the slot instead, it would find itself there
  // and call itself without end. The certification's name is caught here, any other name goes on
  // to the earlier function, and with no earlier function nothing is printed.
  contabili.stampaContabile = [stampa = contabili.stampaContabile](const QString& nome, int argomento) {
    if (nome == QLatin1String("EseguiCertificazioneUnica")) return taxfiles::EseguiCertificazioneUnica();
    if (stampa) stampa(nome, argomento);
  };
  // Tells whether a print exists, and must know the same names as stampaContabile above.
  // "EseguiCertificazioneUnica" gives true at once; another name gets the earlier function's
  // answer, or false when there was none.
  contabili.stampaRegistrata = [registrata = contabili.stampaRegistrata](const QString& nome, int argomento) {
    return nome == QLatin1String("EseguiCertificazioneUnica") || (registrata && registrata(nome, argomento));
  };
  // The annual communications of VAT-relevant operations (2012 and 2016): commands
  // 17 and 42, which check the rights first.
  shared::RegistroVoci::registra(QStringLiteral("btnTrasmissioneTelematica"));
  shared::RegistroVoci::registra(QStringLiteral("btnTrasmissioneTelematica2013"));
}
}  // namespace

// registraFiscale has to come after whatever fills the accounting pages' print slots, because it
// wraps what it finds there. A registration that assigned those slots later would replace the
// wrapper, and the single certification would be lost.
void RegistraAree() {
  registraServiziAree();
  registraStampe();
  registraTariffari();
  registraArchivio();
  registraImpostazioni();
  registraFiscale();
}

// The permanent forms, in their order; the first is the main window.
struct FormePermanenti {
  // Members are built in the order written and destroyed in reverse, so the main window is there
  // before the other three forms and outlives them. Moving a line changes both orders.
  MainForm main;
  DesignParcellaForm designParcella;
  StampaEtichetteForm stampaEtichette;
  DesignCopertinaForm designCopertina;
};

Programma::Programma() : forme_(std::make_unique<FormePermanenti>()) {}
// Defined here, where FormePermanenti is complete: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Programma::~Programma() = default;
MainForm& Programma::main() { return forme_->main; }

// Returns with the main window shown but no message loop running. The caller must keep the
// returned pointer, since the forms are destroyed with it.
std::unique_ptr<Programma> AvviaProgramma(QApplication& app) {
  app.setApplicationName(QStringLiteral("Quorlen"));
  // This name is also added to a dialog's title when TitoliFinestre works out how wide the dialog
  // must be.
  app.setApplicationDisplayName(QStringLiteral("Quorlen"));
  app.setWindowIcon(shared::IconaProgramma());
  InstallaTestiItaliani(app);
  // Installed before any window appears, because its filters act on events such as Show and
  // Polish; the restore messages below and the main window then pass through them too.
  InstallaAspetto(app);
  shared::InstallaFiltriProgramma(app);
  shared::InstallaAdattamentoFinestre(app);
  RegistraAree();
  // A restore that a crash or a power cut stopped is finished or undone before any archive opens.
  for (const QString& testo : archive::RiprendiRipristiniInterrotti()) shared::MostraMessaggio(testo);
  // Builds all four permanent forms at once, after the registrations, so a form may already use
  // the services while it is being constructed. Only the main window is shown here.
  auto programma = std::make_unique<Programma>();
  programma->main().show();
  return programma;
}

int eseguiProgramma(QApplication& app) {
  // Held in a named variable on purpose: a discarded result would destroy the main window before
  // exec began. The forms go when this function returns, while the QApplication they need still
  // exists.
  const std::unique_ptr<Programma> programma = AvviaProgramma(app);
  return app.exec();
}

}  // namespace shell
