/*
 * Connects the main window's print, export, engagement-document and I.V.A. actions to their
 * handlers. CollegaStampeMain ties action names to functions, and a triggered action gets a fresh
 * Contesto from which its handler reads the page on show, the current subject and the card. The
 * work itself is mostly done by functions of other areas, held in one shared IngressiStampeMain
 * that ingressi() completes at each use. Entries taken from area services may still be empty, so
 * handlers test them and tell the user when the function is missing. AggiornaStampeMain uses the
 * same entries to decide which commands are visible, so it has to run again when the page or the
 * entries change.
 */
#include "shell/StampeMain.h"

#include "accounting/stampe/ElencoFatture.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/Comandi.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shell/MainForm.h"
#include "subjects/ElencoSoggetti.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/imports/ImportaDaAltroArchivio.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "taxfiles/NuovoSpesometroForm.h"
#include "taxfiles/SpesometroForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

namespace shell {

using namespace shared;

namespace {

void nonDisponibile(const QString& funzione) {
  MostraMessaggio(funzione + QStringLiteral(" non è ancora disponibile in questa versione del programma"));
}

const QString kNegato = QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata");

// Stops at the first function the user lacks at the given level, so at most one refusal message
// appears. An empty list passes.
bool diritti(std::initializer_list<int> funzioni, int livello) {
  for (int f : funzioni)
    if (!UtenteAbilitato(f, livello)) {
      MostraMessaggio(kNegato);
      return false;
    }
  return true;
}

// The entries the program fills from the areas: the empty ones, at each use, so that
// an area registering later is found.
void completa(IngressiStampeMain& i) {
  // Only empty entries are assigned, so one set beforehand through IngressiStampe() is kept. When
  // the area's own service is still empty the entry stays empty and is tried again at the next
  // use.
  if (!i.elencoFatture) i.elencoFatture = accounting::stampe::EseguiStampaElencoFatture;
  if (!i.stampaRegistro) i.stampaRegistro = ServiziAree::ufficio().stampaRegistro;
  if (!i.circolari) i.circolari = ServiziAree::ufficio().circolari;
  if (!i.componiDocumentiVQT) i.componiDocumentiVQT = ServiziAree::ufficio().componiDocumentiVQT;
  if (!i.spesometro) i.spesometro = taxfiles::EseguiSpesometro;
  if (!i.nuovoSpesometro) i.nuovoSpesometro = taxfiles::EseguiNuovoSpesometro;
  if (!i.liquidazioneIVA) i.liquidazioneIVA = ServiziAree::contabilita().invioLiquidazioneIVA;
  if (!i.datiFatture) i.datiFatture = ServiziAree::contabilita().spesometroTrimestrale;
  if (!i.esportaGriglia) i.esportaGriglia = EsportaGrigliaInExcel;
  if (!i.importaDaAltroArchivio) i.importaDaAltroArchivio = subjects::imports::EseguiImportaDaAltroArchivio;
}

// Handlers go through here rather than IngressiStampe(), which returns the entries without
// completing them. The reference points into a static object, so references to its members stay
// valid after the call.
IngressiStampeMain& ingressi() {
  IngressiStampeMain& i = IngressiStampe();
  completa(i);
  return i;
}

// What the handlers work on: the page on show and, on the subjects page, its card.
struct Contesto {
  MainForm& f;
  int attiva() const { return f.PageControlNAVBAR->currentIndex(); }
  // Null unless the subjects page is the one on show, which lets handlers use it both as a guard
  // and to reach the page.
  subjects::PaginaSoggetti* soggetti() const {
    return attiva() == PaginaMain::ElencoSoggetti
               ? qobject_cast<subjects::PaginaSoggetti*>(f.paginaIncorporata(PaginaMain::ElencoSoggetti))
               : nullptr;
  }
  // Unlike soggetti(), this finds the card even while another page is on show, so a handler meant
  // for the subjects page alone must test both.
  subjects::SchedaSoggetto* scheda() const {
    auto* p = qobject_cast<subjects::PaginaSoggetti*>(f.paginaIncorporata(PaginaMain::ElencoSoggetti));
    return p ? p->findChild<subjects::SchedaSoggetto*>() : nullptr;
  }
  // The hosted page counts only while the standard tab is current; a true result also guarantees
  // that paginaOspitata() is not null.
  bool registroFatture() const {
    Pagina* o = f.paginaOspitata();
    return attiva() == f.nTabSheetStandard && o && o->tipo() == TipoPagina::RegistroFatture;
  }
  db::Table& tabellaSoggetti() const { return f.dati().TableSOGGETTI; }
  // Gives 0 when the table is closed or empty, and callers treat 0 or less as no current subject.
  qint64 soggetto() const {
    const db::Table& t = tabellaSoggetti();
    return t.isActive() && !t.isEmpty() ? t.value(QStringLiteral("CODICE")).toLongLong() : 0;
  }
  // The year of the card's documents tab; -1 for every year.
  int anno() const {
    subjects::SchedaSoggetto* c = scheda();
    if (!c || !c->ImageComboBoxANNO->currentData().isValid()) return -1;
    return c->ImageComboBoxANNO->currentData().toInt();
  }
};

// An action name the list does not know is skipped silently. The window is the connection's
// context object, so the connection ends with it and the captured reference is not used
// afterwards. Contesto is built inside the lambda, at trigger time, so the handler sees the
// current page.
void collega(MainForm& f, const char* nome, std::function<void(Contesto&)> gestore) {
  if (QAction* a = f.ActionListMAIN->perNome(QLatin1String(nome)))
    QObject::connect(a, &QAction::triggered, &f, [&f, gestore] {
      Contesto c{f};
      gestore(c);
    });
}

// The subject's documents as the documents tab shows them (its year), or only the
// collected ones of every year, with the subject's name for the title.
void elencoFatture(Contesto& c, bool soloIncassate) {
  db::Table& s = c.tabellaSoggetti();
  const qint64 codice = c.soggetto();
  if (codice <= 0) return;
  // Both tables go through SalvaDataSet before the list is requested, since it is described by
  // table name and filter and not by the rows held here.
  SalvaDataSet(s);
  if (c.f.dati().TableFATTURE.isActive()) SalvaDataSet(c.f.dati().TableFATTURE);
  accounting::stampe::InsiemeElenco insieme;
  insieme.tabella = QStringLiteral("FATTURE");
  insieme.memoria = false;
  insieme.perSoggetto = true;
  const QString nome = s.value(QStringLiteral("COGNOME-RAGSOC")).toString().trimmed() + QLatin1Char(' ') +
                       s.value(QStringLiteral("NOME")).toString().trimmed();
  insieme.nomeSoggetto = nome.trimmed();
  // Conditions and parameters are appended in step, because the placeholders are matched by
  // position. Subject 42 with year 2024 gives "CODICECLIENTE = ? AND ANNO = ?" with 42, 2024; the
  // collected list gives "CODICECLIENTE = ? AND SALDO = ?" with 42, 0, whatever year the card
  // shows.
  insieme.filtro = QStringLiteral("CODICECLIENTE = ?");
  insieme.parametri = {codice};
  if (soloIncassate) {
    insieme.filtro += QStringLiteral(" AND SALDO = ?");
    insieme.parametri << 0;
  } else if (const int anno = c.anno(); anno != -1) {
    insieme.filtro += QStringLiteral(" AND ANNO = ?");
    insieme.parametri << anno;
  }
  // Called without a test because completa() fills this entry with a real function whenever it is
  // empty.
  ingressi().elencoFatture(insieme, false, soloIncassate, 1, true, false, false);
}

void stampaElencoFatture(Contesto& c) {
  subjects::SchedaSoggetto* card = c.scheda();
  if (!c.soggetti() || !card) return;
  // Brings the documents tab forward first, so the list matches the tab whose year filters it.
  card->PageControlANAGRAFICA->setCurrentWidget(card->TabSheetSOGGETTIFATTURE);
  elencoFatture(c, false);
}

void stampaRegistro(qint64 utente) {
  if (const auto& f = ingressi().stampaRegistro) f(utente);
  else nonDisponibile(QStringLiteral("La stampa del registro contatti"));
}

// "Stampa" on the subjects page prints what the card's tab means.
void stampa(Contesto& c) {
  subjects::SchedaSoggetto* card = c.scheda();
  if (!c.soggetti() || !card) return;
  QWidget* tab = card->PageControlANAGRAFICA->currentWidget();
  // The documents tab runs action 24, the contacts register tab 25, and any other tab 19. The
  // action is run through the list, so the handler connected to it does the printing.
  const int azione = tab == card->TabSheetSOGGETTIFATTURE ? 24 : tab == card->TabSheetREGISTRO ? 25 : 19;
  c.f.ActionListMAIN->esegui(azione);
}

void composizioneCircolari(Contesto& c) {
  subjects::PaginaSoggetti* p = c.soggetti();
  if (!p) return;
  const auto& circolari = ingressi().circolari;
  if (!circolari) return nonDisponibile(QStringLiteral("La composizione delle circolari"));
  // The dialog opens in the archive's circulars folder, made when an archive lacks it.
  QString cartella = PreparaCartellaCircolari(CartellaArchivio());
  // If the folder could not be prepared, the dialog still starts from the plain circulars path.
  if (cartella.isEmpty()) cartella = CartellaCircolari(CartellaArchivio());
  const QString file = ChiediFileApertura(&c.f, QStringLiteral("Selezione modello (testo base)"), cartella,
                                          QStringLiteral("Testi base (*.roviv)"));
  if (file.isEmpty()) return;
  // The dialog's filter does not settle what comes back, so existence and extension are checked
  // again. The extension ignores case: "Lettera.ROVIV" is accepted, "Lettera.txt" is refused with
  // a message.
  const QFileInfo info(file);
  if (!info.isFile()) {
    MostraMessaggio(QStringLiteral("Il file ") + file + QStringLiteral(" non esiste"));
    return;
  }
  if (info.suffix().compare(QLatin1String("roviv"), Qt::CaseInsensitive) != 0) {
    MostraMessaggio(QStringLiteral("Il file ") + info.fileName() + QStringLiteral(" non è un testo base (*.roviv)"));
    return;
  }
  circolari(file, p->GridSOGGETTIDBTableView1);
}

void personalizzaLayout(Contesto& c) {
  subjects::PaginaSoggetti* p = c.soggetti();
  if (!p || !p->modello()) return;
  // Column titles take the archive's own captions before the header is handed to the layout
  // dialog.
  const QStringList didascalie = subjects::DidascalieCampiLiberi(c.f.dati().TableLABEL);
  for (int i = 0; i < didascalie.size(); ++i) {
    // Captions count from 0 and fields from 1, so caption 0 goes to TESTOLIBERO1. A field without
    // a column in the model is skipped.
    const int col = p->modello()->colonnaDi(QStringLiteral("TESTOLIBERO%1").arg(i + 1));
    if (col >= 0) p->modello()->impostaTitolo(col, didascalie.at(i).trimmed());
  }
  if (EseguiPersonalizzazioneLayout(p->GridSOGGETTIDBTableView1->horizontalHeader(), 1)) p->CaricaLayoutElencoSoggetti();
}

// The engagement documents: the fee-note register's focused client, or the current subject.
void componiIncarico(Contesto& c, int tipo) {
  const auto& componi = ingressi().componiDocumentiVQT;
  if (!componi) return nonDisponibile(QStringLiteral("La composizione dei documenti d'incarico"));
  qint64 soggetto = c.soggetto();
  // Type 1 keeps the current subject even when the fee-note register is on show; the other types
  // take the client of its focused document. With no subject the value passed on is 0.
  if (tipo != 1 && c.registroFatture()) soggetto = c.f.paginaOspitata()->fatti().idClienteDocumento;
  componi(tipo, true, soggetto, QString(), 0);
}

// A new estimate for the current subject, with a new fee note's arguments; no editor.
void appendiPreventivo(Contesto& c) {
  db::Table& s = c.tabellaSoggetti();
  // A missing right or subject ends the command without a message, unlike the handlers that use
  // diritti().
  if (!UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloModifica) ||
      !UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica) || c.soggetto() <= 0)
    return;
  SalvaDataSet(s);
  DatiNuovoDocumento d;
  d.tipoDocumento = QStringLiteral("Preventivo");
  d.cliente = c.soggetto();
  d.sezionale = 1;
  d.studiSettore = QStringLiteral("-");
  const int anno = c.anno();
  // When the card shows every year (-1), the estimate is dated to the current year, as a document
  // needs a definite one.
  d.anno = anno == -1 ? Oggi().year() : anno;
  d.ritenuta = s.value(QStringLiteral("SOGGETTORA")).toBool();
  QString errore;
  const qint64 id = NuovoDocumento(c.f.dati().SessionDATA, d, &errore);
  // An id of 0 or less means nothing was created, and the reason is in errore.
  if (id <= 0) {
    MessaggioErrore(QStringLiteral("Impossibile aggiungere il preventivo."), errore);
    return;
  }
  db::Table& fatture = c.f.dati().TableFATTURE;
  if (fatture.isActive()) {
    // The row was added through the session and not through this table, so the table is refreshed
    // before the new id can be located.
    fatture.refresh();
    fatture.locate(QStringLiteral("IDUNICO"), {id});
  }
}

// The grid of the menu item that ran the export, found on the built-in pages first.
void esportaInExcel(Contesto& c) {
  QAction* a = c.f.ActionListMAIN->perNome(QStringLiteral("ActionESPORTAINEXCEL"));
  // The action's data carries the grid's object name. A missing name ends here, because findChild
  // with a null name would match the first view it meets.
  const QString nome = a ? a->data().toString() : QString();
  if (nome.isEmpty()) return;
  QAbstractItemView* griglia = nullptr;
  // Pages below Standard are searched in order and the first match wins; the whole window is
  // searched only if none of them holds the grid.
  for (int i = 0; i < PaginaMain::Standard && !griglia; ++i)
    if (Pagina* p = c.f.paginaIncorporata(i)) griglia = p->findChild<QAbstractItemView*>(nome);
  if (!griglia) griglia = c.f.findChild<QAbstractItemView*>(nome);
  if (griglia) ingressi().esportaGriglia(griglia);
}

void trasmissioneTelematica(bool dal2013) {
  if (!diritti({FunzioneGestioneParcelle, FunzioneGestioneContabilita}, LivelloVisualizza)) return;
  // Both branches are members of the same static object, so the reference stays bound to the
  // chosen entry. Rights have been checked before this point.
  const auto& f = dal2013 ? ingressi().nuovoSpesometro : ingressi().spesometro;
  if (f) f();
  else nonDisponibile(QStringLiteral("La comunicazione delle operazioni I.V.A. 2016"));
}

void liquidazioneIVA(Contesto& c) {
  if (!diritti({FunzioneGestioneContabilita}, LivelloVisualizza)) return;
  const auto& f = ingressi().liquidazioneIVA;
  if (!f) return nonDisponibile(QStringLiteral("La comunicazione delle liquidazioni periodiche I.V.A."));
  // The flag is false when the selection button does not exist as well as when it is unchecked.
  f(c.f.btnSelezionePrimaNota && c.f.btnSelezionePrimaNota->isChecked());
}

void importaDaAltroArchivio(Contesto& c) {
  subjects::PaginaSoggetti* p = c.soggetti();
  if (!p || !UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica)) return;
  // The title is rebuilt only when the import reports true, keeping the page's present
  // advanced-search state.
  if (ingressi().importaDaAltroArchivio()) p->AggiornaTitoloElencoSoggetti(p->ricercaAvanzata());
}

}  // namespace

void CollegaStampeMain(MainForm& f) {
  collega(f, "ActionSTAMPA", stampa);
  collega(f, "ActionSTAMPAELENCOFATTURE", stampaElencoFatture);
  collega(f, "ActionSTAMPAELENCOPARCELLEINCASSATE", [](Contesto& c) {
    if (c.soggetti()) elencoFatture(c, true);
  });
  collega(f, "ActionSTAMPAREGISTROCONTATTI", [](Contesto&) { stampaRegistro(0); });
  collega(f, "ActionCOMPOSIZIONECIRCOLARI", composizioneCircolari);
  collega(f, "ActionPERSONALIZZALAYOUT", personalizzaLayout);
  const std::pair<const char*, int> incarichi[] = {{"ActionCOMPONISCHEDAACC", 1},
                                                   {"ActionCOMPONIINCARICOPROF", 2},
                                                   {"ActionCOMPONIINCARICOPROFGEO", 3},
                                                   {"ActionCOMPONIINCARICOPROFING", 4},
                                                   {"ActionCOMPONIINCARICOPROFINGPUB", 5}};
  // The type is captured by value because the lambda outlives this local array; one handler thus
  // serves all five actions, for example ActionCOMPONIINCARICOPROFGEO with type 3.
  for (const auto& [nome, tipo] : incarichi) collega(f, nome, [tipo](Contesto& c) { componiIncarico(c, tipo); });
  collega(f, "ActionESPORTAINEXCEL", esportaInExcel);
  collega(f, "ActionAPPENDIPREVENTIVO", appendiPreventivo);
  collega(f, "ActionTRASMISSIONETELEMATICA", [](Contesto&) { trasmissioneTelematica(false); });
  collega(f, "ActionTRASMISSIONETELEMATICA2013", [](Contesto&) { trasmissioneTelematica(true); });
  collega(f, "ActionLIQUIDAZIONEIVAXML", liquidazioneIVA);
  collega(f, "ActionCOMUNICAZIONEDATIFATTURE", [](Contesto&) {
    if (const auto& d = ingressi().datiFatture) d();
    else nonDisponibile(QStringLiteral("La comunicazione dei dati delle fatture"));
  });
  collega(f, "ActionIMPORTADAALTROARCHIVIO", importaDaAltroArchivio);
}

void AggiornaStampeMain(MainForm& f) {
  // Completing the entries here means an area registered since the last call is taken into
  // account.
  const IngressiStampeMain& i = ingressi();
  const bool soggetti = f.PageControlNAVBAR->currentIndex() == PaginaMain::ElencoSoggetti;
  const auto mostra = [&f](const char* nome, bool visibile) {
    if (QAction* a = f.comando(QLatin1String(nome))) a->setVisible(visibile);
  };
  mostra("btnComposizioneCircolari", soggetti && bool(i.circolari));
  mostra("btnStampaRegistroContatti", soggetti && bool(i.stampaRegistro));
  // The engagement documents stay hidden until their area is there.
  if (!i.componiDocumentiVQT)
    for (const char* n : {"btnComponiIncaricoProfessionale", "btnComponiSchedaAccompagnatoria", "btnComponiIncaricoProfGeo",
                          "btnComponiIncaricoProfIng", "btnComponiIncaricoProfIngPub"})
      mostra(n, false);
}

// The single instance is built at the first call and lasts until the program ends, so entries can
// be set before any window exists.
IngressiStampeMain& IngressiStampe() {
  static IngressiStampeMain i;
  return i;
}

}  // namespace shell
