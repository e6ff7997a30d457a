/*
 * Runs the form for a single practice, from opening its tables to writing back what is pending
 * when it goes. The constructor builds actions, pages and menus without data; impostaPratica must
 * supply the id before the first show, since that is when the tables open, the pages are fitted to
 * the practice's kind and grids, trees and fields are bound. Commands reach their handlers through
 * numbered actions, and table or control events reach named routines, both looked up in
 * CablaggioPratica. The current iter node links tree and tables: it positions TableITER, ranges
 * TableITERSP and picks the detail page. FormDestroy saves the remaining edits and drops the
 * memory tables.
 */
#include "practices/form/PraticaForm.h"

#include "platform/db/Query.h"
#include "practices/economia/ImposteLocazione.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/SceltePerizia.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/DocumentiPratica.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/ModelloAlbero.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace practices {

void installaAspettoIter(TPraticaForm& f, ModelloAlbero* modello, QTreeView* albero);

namespace {

// Can be null, which callers take to mean that no archive is open.
shared::DatiMainForm* datiMain() { return shared::MainForm(); }

// Captions of the actions the menus show; the others keep their names.
QString testoAzione(AzionePratica a) {
  switch (a) {
    case AzionePratica::TAGLIA: return QStringLiteral("Taglia");
    case AzionePratica::COPIA: return QStringLiteral("Copia");
    case AzionePratica::INCOLLA: return QStringLiteral("Incolla");
    case AzionePratica::DUPLICA: return QStringLiteral("Duplica");
    case AzionePratica::APPENDI: return QStringLiteral("Appendi");
    case AzionePratica::INSERISCI: return QStringLiteral("Inserisci");
    case AzionePratica::ELIMINA: return QStringLiteral("Elimina");
    case AzionePratica::SPOSTASU: return QStringLiteral("Sposta su");
    case AzionePratica::SPOSTAGIU: return QStringLiteral("Sposta giù");
    case AzionePratica::VISUALIZZAEDITOR: return QStringLiteral("Visualizza dettaglio ...");
    case AzionePratica::STAMPA: return QStringLiteral("Stampa");
    case AzionePratica::APPENDIADEMPIMENTOARCHIVIO: return QStringLiteral("Appendi da archivio ...");
    case AzionePratica::APPENDIADEMPIMENTONUOVO: return QStringLiteral("Appendi nuovo");
    case AzionePratica::APPENDIDOCUMENTOITER: return QStringLiteral("Appendi");
    case AzionePratica::ITERSTATOFATTO: return QStringLiteral("Segna come già fatto");
    case AzionePratica::ITERSTATODAFARE: return QStringLiteral("Segna come da fare");
    case AzionePratica::APPENDINUOVAPARTE: return QStringLiteral("Appendi nuovo soggetto ...");
    case AzionePratica::ORDINASPESE: return QStringLiteral("Ordina spese e prestazioni per data");
    case AzionePratica::ELIMINACORRELAZIONEPARCELLA: return QStringLiteral("Elimina correlazione parcella");
    case AzionePratica::PERSONALIZZALAYOUT: return QStringLiteral("Personalizza layout ...");
    case AzionePratica::APPENDIINCOMBEZAARC: return QStringLiteral("Appendi da archivio ...");
    case AzionePratica::SVUOTAITERSP: return QStringLiteral("Elimina spese e prestazioni multiple ...");
    case AzionePratica::PASSASPESAESENTE: return QStringLiteral("Passa spesa esente in contabilità ...");
    case AzionePratica::STAMPAMODF23: return QStringLiteral("Stampa Modello F23 ...");
    case AzionePratica::STAMPAMOD69: return QStringLiteral("Stampa Modello 69 ...");
    case AzionePratica::STAMPAMODDVL: return QStringLiteral("Stampa Denuncia di contratto verbale di locazione ...");
    case AzionePratica::STAMPAMODCDC: return QStringLiteral("Stampa Modello CDC ...");
    case AzionePratica::STAMPAMODCESSFABB: return QStringLiteral("Stampa Comunicazione cessione di fabbricato ...");
    case AzionePratica::ESPORTAZIONEKOPR: return QStringLiteral("Modello 4 (*.KOPR)");
    case AzionePratica::ESPORTAZIONEKOPRX: return QStringLiteral("Modello Telematico (*.KOPRX)");
    case AzionePratica::ESPORTAOMIEXCEL: return QStringLiteral("Stampa calcolo OMI (formato XLS)");
    case AzionePratica::STAMPAQUOTAZIONIOMI: return QStringLiteral("Stampa quotazioni OMI (formato PDF)");
    case AzionePratica::STAMPACOPERTINAINTERNA: return QStringLiteral("Stampa copertina interna");
    case AzionePratica::STAMPASPESEPRESTAZIONI: return QStringLiteral("Stampa elenco spese e prestazioni");
    case AzionePratica::AZZERA: return QStringLiteral("Azzera calcolo");
    // An action with no caption above shows the name NomeAzionePratica returns, without its first
    // six characters.
    default: return NomeAzionePratica(int(a)).mid(6);
  }
}

}  // namespace

TPraticaForm::TPraticaForm(QWidget* contenitore) : QWidget(contenitore) {
  setObjectName(QStringLiteral("PraticaForm"));
  setWindowTitle(QStringLiteral("Pratica"));
  setWindowFlags(Qt::Widget);  // borderless inside the register's container
  shared::PostaAlleConferme(this);  // no OK: each field left reaches the archive
  // A container without a layout gets one with no margins, so that the form fills it and follows
  // its size.
  if (contenitore) {
    QLayout* l = contenitore->layout();
    if (!l) {
      l = new QVBoxLayout(contenitore);
      l->setContentsMargins(0, 0, 0, 0);
    }
    l->addWidget(this);
  }
  // Being direct children of the form is what lets tabella() find the tables by name.
  for (db::Table* t : {&TablePRATICHE, &TablePARTI, &TableIMMOBILI, &TablePREGRESSO, &TablePRATICHEEDILIZIE, &TableOPERE,
                       &TableINTERVENTIDIA, &TableAFFITTI, &TableSUCCESSIONI, &TableITER, &TableITERSP, &TableDOCUMENTI,
                       &TableFATTURE, &TableSOGGETTI, &TableUTENTI, &TableSPESEPRESTAZIONI, &TableUFFICIPRATICHE,
                       &TableUFFICI, &TableTRIBUTI, &TableOMIVALORI, &TableREGISTRO, &TableITERSPGENERALI})
    t->setParent(this);
  // These names are the lookup keys of tabella(), so changing one breaks whatever asks for it. Two
  // differ from their member: TableREGISTRO answers to "QueryREGISTRO" and TableITERSPGENERALI to
  // "QueryITERSPGENERALI".
  const QHash<db::Table*, const char*> nomi = {
      {&TablePRATICHE, "TablePRATICHE"}, {&TablePARTI, "TablePARTI"}, {&TableIMMOBILI, "TableIMMOBILI"},
      {&TablePREGRESSO, "TablePREGRESSO"}, {&TablePRATICHEEDILIZIE, "TablePRATICHEEDILIZIE"}, {&TableOPERE, "TableOPERE"},
      {&TableINTERVENTIDIA, "TableINTERVENTIDIA"}, {&TableAFFITTI, "TableAFFITTI"}, {&TableSUCCESSIONI, "TableSUCCESSIONI"},
      {&TableITER, "TableITER"}, {&TableITERSP, "TableITERSP"}, {&TableDOCUMENTI, "TableDOCUMENTI"},
      {&TableFATTURE, "TableFATTURE"}, {&TableSOGGETTI, "TableSOGGETTI"}, {&TableUTENTI, "TableUTENTI"},
      {&TableSPESEPRESTAZIONI, "TableSPESEPRESTAZIONI"}, {&TableUFFICIPRATICHE, "TableUFFICIPRATICHE"},
      {&TableUFFICI, "TableUFFICI"}, {&TableTRIBUTI, "TableTRIBUTI"}, {&TableOMIVALORI, "TableOMIVALORI"},
      {&TableREGISTRO, "QueryREGISTRO"}, {&TableITERSPGENERALI, "QueryITERSPGENERALI"}};
  for (auto i = nomi.constBegin(); i != nomi.constEnd(); ++i) i.key()->setObjectName(QLatin1String(i.value()));

  azioni_ = new shared::ElencoAzioni(this, NomeAzionePratica, NumeroAzioniPratica);
  azioni_->setObjectName(QStringLiteral("ActionListPRATICA"));
  // Actions are numbered from 1 to NumeroAzioniPratica inclusive, and the number is the value of
  // the AzionePratica enumerator; 0 is left free, and Trafficator uses it for "no sub-action".
  for (int n = 1; n <= NumeroAzioniPratica; ++n) {
    QAction* a = azioni_->azione(n);
    a->setText(testoAzione(AzionePratica(n)));
    a->setShortcut(ScorciatoiaAzionePratica(n));
    // The shortcut works only while the focus is in the form or in one of its children, so the
    // same keys stay free elsewhere in the window. It also needs the addAction below, because the
    // context refers to the widgets the action is added to.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (AzionePratica(n) == AzionePratica::ESPORTAZIONEKOPR) {
      a->setToolTip(QStringLiteral("Esportazione dati in formato KO.P.R. II - Modello 4 (*.KOPR)"));
      a->setStatusTip(a->toolTip());
    }
    addAction(a);
    // The handler is looked up at the click and not kept here; an action without one does nothing.
    connect(a, &QAction::triggered, this, [this, n] {
      if (const GestoreAzione g = CablaggioPratica::gestore(AzionePratica(n))) g(*this);
    });
  }
  // The order matters: the menus attach popups to the tree and grids of the pages, FormCreate sets
  // the page indexes, and aggiornaAzioni walks the menus just built.
  costruisciPagine();
  costruisciMenu();
  FormCreate();
  aggiornaAzioni();
}

TPraticaForm::~TPraticaForm() { FormDestroy(); }

// Only the first call counts; a later one with another id is ignored, since the tables are ranged
// on the first.
void TPraticaForm::impostaPratica(qint64 idPratica) {
  if (praticaImpostata_) return;
  praticaImpostata_ = true;
  nIDPratica_ = idPratica;
}

QAction* TPraticaForm::azione(AzionePratica a) const { return azioni_->azione(int(a)); }

// Recomputes which commands are shown and which are enabled. Popups and shortcuts share the same
// QAction objects, so one pass updates them together; it must run again whenever the page, the row
// or the rights that the state functions read may have changed.
void TPraticaForm::aggiornaAzioni() {
  for (int n = 1; n <= NumeroAzioniPratica; ++n) {
    const auto a = AzionePratica(n);
    const StatoAzione s = CablaggioPratica::stato(a);
    azioni_->azione(n)->setVisible(CablaggioPratica::presente(a));
    // Without a handler the action is disabled; with a handler and no state function it is
    // enabled; with both, the state function decides.
    azioni_->azione(n)->setEnabled(CablaggioPratica::gestore(a) && (!s || s(*this)));
  }
  // A submenu left with no visible entry goes with them.
  const std::function<bool(QMenu*)> mostraSottomenu = [&mostraSottomenu](QMenu* m) {
    bool qualcuna = false;
    for (QAction* v : m->actions()) {
      // The submenu is worked out first, so the visibility tested on the next line is already the
      // new one. A submenu holding two hidden actions returns false and its own entry disappears.
      if (v->menu()) v->setVisible(mostraSottomenu(v->menu()));
      // Separators do not count, or a submenu with nothing but a line in it would stay visible.
      if (!v->isSeparator() && v->isVisible()) qualcuna = true;
    }
    return qualcuna;
  };
  for (QMenu* m : menuPagine_) mostraSottomenu(m);
}

// Entry point for commands that arrive by number from outside the form. A sub-action other than 0
// takes the place of the action: (5, 0) runs 5, while (5, 12) runs 12. It returns false without
// running anything when the open editor cannot be written.
bool TPraticaForm::Trafficator(int nAction, int nSottoAction) {
  // A toolbar click leaves the focus in the editor: what it holds goes into its row,
  // posted, before the command reads the row (a model name typed, then "Stampa").
  const qint64 nodo = nodoIterCorrente();
  if (!shared::ScriviLegamiInUscita(this)) return false;
  shared::SalvaTabelleForm(this);
  // A posted row may rebuild the tree: the command acts on the node the user chose.
  if (nodo && nodoIterCorrente() != nodo) selezionaNodoIter(nodo);
  // The writes above may have changed the row that the state functions look at, so the states are
  // renewed before the command runs.
  aggiornaAzioni();
  return azioni_->esegui(nSottoAction != 0 ? nSottoAction : nAction);
}

// Returns null for a name no direct child carries; callers have to check.
db::Table* TPraticaForm::tabella(const QString& nomeComponente) {
  return findChild<db::Table*>(nomeComponente, Qt::FindDirectChildrenOnly);
}

shared::VistaGriglia* TPraticaForm::griglia(const QString& nome) const { return griglie_.value(nome); }

bool TPraticaForm::paginaVisibile(PaginaPratica p) const { return pagine_->isTabVisible(int(p)); }
PaginaPratica TPraticaForm::paginaCorrente() const { return PaginaPratica(pagine_->currentIndex()); }
// A request for a page hidden for this kind of practice is ignored and the current page stays.
void TPraticaForm::mostraPagina(PaginaPratica p) {
  if (paginaVisibile(p)) pagine_->setCurrentIndex(int(p));
}
void TPraticaForm::impostaPulsanteMenu(QToolButton* pulsante) { pulsanteMenu_ = pulsante; }
QToolButton* TPraticaForm::pulsanteMenu() const { return qobject_cast<QToolButton*>(pulsanteMenu_.data()); }

// The repertory page keeps its popup inside its own widget, so it is searched there. The result is
// null when that widget does not exist, or when the page has no entry in menuPagine_.
QMenu* TPraticaForm::menuPagina() const {
  if (paginaCorrente() == PaginaPratica::Repertorio)
    return repertorio_ ? repertorio_->findChild<QMenu*>(QStringLiteral("PopupMenuREPERTORIO")) : nullptr;
  return menuPagine_.value(int(paginaCorrente()));
}

// The memory table's name is kept in one place because filling, opening and dropping must agree on
// it; the same goes for the next one.
QString TPraticaForm::nomeMemoriaRegistro() { return QStringLiteral("TMPREGPRAT_1"); }
QString TPraticaForm::nomeMemoriaAnalisi() { return QStringLiteral("ITERSPESEGENERALI_1"); }

// Builds the popups once. Those in menuPagine_ are handed out by menuPagina() according to the
// current page; the object names let controls be found through findChild.
void TPraticaForm::costruisciMenu() {
  using A = AzionePratica;
  // The popups take the shared actions and not copies, so a state set by aggiornaAzioni shows in
  // each popup that lists the action.
  auto menu = [this](const char* nome, std::initializer_list<A> voci) {
    auto* m = new QMenu(this);
    m->setObjectName(QLatin1String(nome));
    for (A a : voci) m->addAction(azione(a));
    return m;
  };
  QMenu* operazioni = menu("PopupMenuOPERAZIONI", {A::APPENDI, A::INSERISCI, A::DUPLICA, A::ELIMINA, A::SPOSTASU, A::SPOSTAGIU});
  menuPagine_.insert(int(PaginaPratica::DatiGenerali),
                     menu("PopupMenuPARTI", {A::APPENDI, A::INSERISCI, A::ELIMINA, A::APPENDINUOVAPARTE, A::SPOSTASU,
                                             A::SPOSTAGIU, A::VISUALIZZAEDITOR}));
  // The properties' popup: the row commands and the list's two exports.
  QMenu* immobili = menu("PopupMenuIMMOBILI", {A::APPENDI, A::INSERISCI, A::DUPLICA, A::ELIMINA, A::SPOSTASU, A::SPOSTAGIU});
  QMenu* esporta = immobili->addMenu(QStringLiteral("Esporta immobili"));
  esporta->menuAction()->setObjectName(QStringLiteral("MenuItemESPORTAIMMOBILI"));
  esporta->addAction(QStringLiteral("Formato Excel"))->setObjectName(QStringLiteral("MenuItemESPORTAIMMOBILIEXCEL"));
  esporta->addAction(QStringLiteral("Formato Word"))->setObjectName(QStringLiteral("MenuItemESPORTAIMMOBILIWORD"));
  // The properties' import from a cadastral extract, when the cadastre area offers it.
  QAction* separaVisura = immobili->addSeparator();
  QAction* visura = immobili->addAction(QStringLiteral("Importa dati da visura per soggetto/immobile (PDF) ..."));
  // The menu creates the action as its own child; reparenting ties its life to the form instead.
  visura->setParent(this);
  visura->setObjectName(QStringLiteral("MenuItemIMPORTAVISURA"));
  // Checked each time the popup opens, because the import service may be registered after the menu
  // was built. The entry follows APPENDI, since importing adds rows as that command does.
  connect(immobili, &QMenu::aboutToShow, this, [this, separaVisura, visura] {
    const bool v = bool(shared::ServiziAree::pratiche().importaVisure);
    separaVisura->setVisible(v);
    visura->setVisible(v);
    visura->setEnabled(azione(AzionePratica::APPENDI)->isEnabled());
  });
  connect(visura, &QAction::triggered, this, [this] {
    const auto& importa = shared::ServiziAree::pratiche().importaVisure;
    const qint64 id = TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong();
    // The conditions are tested again at the click. A practice row with no IDUNICO reads as 0 and
    // stops here, so the import does not start without a practice to attach the properties to.
    if (!importa || id <= 0 || !azione(AzionePratica::APPENDI)->isEnabled()) return;
    // repaint() draws the form at once, where update() would wait for the event loop, which the
    // import call may keep busy.
    repaint();
    importa({}, id, TableIMMOBILI);
  });
  menuPagine_.insert(int(PaginaPratica::Immobili), immobili);
  menuPagine_.insert(int(PaginaPratica::PraticheEdilizie), operazioni);
  menuPagine_.insert(int(PaginaPratica::DatiContratto),
                     menu("PopupMenuAFFITTI", {A::STAMPAMODF23, A::STAMPAMOD69, A::STAMPAMODDVL, A::STAMPAMODCESSFABB}));
  // The succession page has no export button of its own: its popup opens from the
  // register's practice button, and there the two exports sit under their submenu.
  QMenu* successione = menu("PopupMenuSUCCESSIONI", {});
  QMenu* kopr = successione->addMenu(QStringLiteral("Esportazione dati in formato KO.P.R. II"));
  kopr->menuAction()->setObjectName(QStringLiteral("EsportazionedatiinformatoKOPRII1"));
  kopr->addActions({azione(A::ESPORTAZIONEKOPR), azione(A::ESPORTAZIONEKOPRX)});
  menuPagine_.insert(int(PaginaPratica::Successione), successione);
  // The valuation's popup names its print for what it prints; the entry runs the page's print command.
  QMenu* perizie = menu("PopupMenuPERIZIE", {A::APPENDI, A::INSERISCI, A::DUPLICA, A::ELIMINA, A::SPOSTASU, A::SPOSTAGIU});
  QAction* calcolo = perizie->addAction(QStringLiteral("Stampa calcolo OMI (formato PDF)"));
  calcolo->setParent(this);
  calcolo->setObjectName(QStringLiteral("MenuItemSTAMPACALCOLOOMI"));
  // This entry is a separate QAction, since the shared STAMPA action can carry only one caption.
  // Its enabled state is therefore not shared and has to be copied when the popup opens.
  connect(perizie, &QMenu::aboutToShow, this, [this, calcolo] { calcolo->setEnabled(azione(AzionePratica::STAMPA)->isEnabled()); });
  connect(calcolo, &QAction::triggered, azione(A::STAMPA), &QAction::trigger);
  perizie->addActions({azione(A::ESPORTAOMIEXCEL), azione(A::STAMPAQUOTAZIONIOMI)});
  menuPagine_.insert(int(PaginaPratica::Perizia), perizie);
  // Built by hand and not with the helper, because submenus, shared actions and entries of its own
  // alternate here; the order of the calls is the order on screen.
  QMenu* iter = new QMenu(this);
  iter->setObjectName(QStringLiteral("PopupMenuITER"));
  QMenu* incombenze = iter->addMenu(QStringLiteral("Incombenze"));
  incombenze->addActions({azione(A::APPENDI), azione(A::INSERISCI), azione(A::APPENDIINCOMBEZAARC)});
  QMenu* adempimenti = iter->addMenu(QStringLiteral("Adempimenti"));
  adempimenti->addActions({azione(A::APPENDIADEMPIMENTOARCHIVIO), azione(A::APPENDIADEMPIMENTONUOVO)});
  QMenu* modelli = iter->addMenu(QStringLiteral("Modelli e documenti"));
  modelli->menuAction()->setObjectName(QStringLiteral("Modelliedocumenti1"));
  modelli->addAction(azione(A::APPENDIDOCUMENTOITER));
  // The clipboards' items have handlers of their own, not the generic copy and paste.
  auto voce = [this](QMenu* m, const char* nome, const char* testo) {
    QAction* a = m->addAction(QString::fromUtf8(testo));
    a->setParent(this);
    a->setObjectName(QLatin1String(nome));
  };
  iter->addActions({azione(A::DUPLICA), azione(A::ELIMINA)});
  voce(iter, "MenuItemCopiaITER", "Copia");
  voce(iter, "MenuItemIncollaITER", "Incolla");
  iter->addActions({azione(A::SPOSTASU), azione(A::SPOSTAGIU)});
  // The detail item says whether it opens or closes the detail beside the tree.
  voce(iter, "Visualizzadettaglio1", "Visualizza dettaglio ...");
  // voce() returns nothing, so the entry is fetched by the name it has just been given. Choosing
  // it triggers the shared action, and with it the same handler as the toolbar.
  connect(findChild<QAction*>(QStringLiteral("Visualizzadettaglio1")), &QAction::triggered, azione(A::VISUALIZZAEDITOR),
          &QAction::trigger);
  iter->addActions({azione(A::ITERSTATOFATTO), azione(A::ITERSTATODAFARE)});
  menuPagine_.insert(int(PaginaPratica::Iter), iter);
  menuPagine_.insert(int(PaginaPratica::Documenti), menu("PopupMenuDOCUMENTI", {A::APPENDI, A::ELIMINA}));
  menuPagine_.insert(int(PaginaPratica::Contatti),
                     menu("PopupMenuREGISTRO", {A::APPENDI, A::INSERISCI, A::ELIMINA, A::VISUALIZZAEDITOR}));
  menuPagine_.insert(int(PaginaPratica::AnalisiEconomica),
                     menu("PopupMenuANALISIECONOMICA", {A::APPENDI, A::ELIMINA, A::DUPLICA, A::SVUOTAITERSP,
                                                        A::VISUALIZZAEDITOR, A::PASSASPESAESENTE,
                                                        A::ELIMINACORRELAZIONEPARCELLA, A::PERSONALIZZALAYOUT}));
  // The main window's entry for the practice's expense list never shows in this
  // product: the analysis page's popup, where those entries are listed, offers it.
  menuPagine_.value(int(PaginaPratica::AnalisiEconomica))->addSeparator();
  menuPagine_.value(int(PaginaPratica::AnalisiEconomica))->addAction(azione(A::STAMPASPESEPRESTAZIONI));
  // The bookings' popup is left out of menuPagine_: it belongs to a grid inside the iter page,
  // whose page popup is the tree's, and it opens only through the right click set up below.
  QMenu* spese = menu("PopupMenuITERSP", {A::APPENDI, A::INSERISCI, A::ELIMINA, A::DUPLICA, A::SVUOTAITERSP, A::PASSASPESAESENTE});
  voce(spese, "MenuItemCopiaITERSP", "Copia");
  voce(spese, "MenuItemIncollaITERSP", "Incolla");
  spese->addActions({azione(A::SPOSTASU), azione(A::SPOSTAGIU), azione(A::ORDINASPESE)});
  // The tree's and the bookings' popups on a right click (the views get the focus first).
  auto contesto = [this](QWidget* w, QMenu* m) {
    // griglie_.value() gives null for a name it lacks, and such a view simply gets no popup.
    if (!w) return;
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, m, [this, w, m](const QPoint& p) {
      w->setFocus();
      // Set by hand as well as by eventFilter: a view that already has the focus gets no new
      // FocusIn event, and the handlers must still see it as the active view.
      vistaAttiva_ = w;
      m->popup(w->mapToGlobal(p));
    });
  };
  contesto(alberoIter_, iter);
  contesto(griglie_.value(QStringLiteral("GridITERSP")), spese);
  // The properties' grid opens its page's popup (right click or the Menu key), as the page's button does.
  contesto(griglie_.value(QStringLiteral("GridIMMOBILI")), immobili);
}

// Puts the page controls on their starting pages before installaEventiControlli connects their
// change signals, so its routines do not run on a form without data.
void TPraticaForm::FormCreate() {
  pagine_->setCurrentIndex(int(PaginaPratica::DatiGenerali));
  pagineImmobili_->setCurrentIndex(0);
  pagineAnalisi_->setCurrentIndex(0);
  dettaglio_->setCurrentIndex(0);
}

// The tables open on the first show and not in the constructor, which leaves the caller time to
// set the id. Spontaneous shows come from the window system, for instance when a minimised window
// is restored, and do not count.
void TPraticaForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!inizializzata_ && !e->spontaneous()) FormShow();
}

// Remembers which watched view had the focus last. It only observes: the event goes on to the base
// class and is not consumed here.
bool TPraticaForm::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn) vistaAttiva_ = qobject_cast<QWidget*>(oggetto);
  return QWidget::eventFilter(oggetto, evento);
}

// Rereads a table and returns to a row by key, since its position may change when rows come or go.
// With chiave 0 it stays on the current row: on key 42, a call without a key returns to 42, and a
// call with 57 goes to 57. A closed table is left alone.
void TPraticaForm::aggiornaTabella(db::Table& tabella, qint64 chiave) {
  if (!tabella.isActive()) return;
  const qint64 corrente = chiave ? chiave : tabella.currentKey();
  tabella.refresh();
  if (corrente) tabella.moveToKey(corrente);
  // The tree keeps a current index of its own, which moving the table does not change, so the node
  // has to be selected as well.
  if (&tabella == &TableITER && corrente) selezionaNodoIter(corrente);
}

// The document menu is loaded whether or not the practice could be opened; the outcome stays in
// errore_.
void TPraticaForm::FormShow() {
  Inizializza();
  eseguiRoutine("CaricaMenuComponiDocumenti");
}

// Runs a routine by name. A name that yields no routine is passed over in silence, so a misspelt
// one shows up only as something that does not happen.
void TPraticaForm::eseguiRoutine(const char* nome, const QString& campo) {
  if (const RoutinePratica r = CablaggioPratica::routine(QLatin1String(nome))) r(*this, campo);
}

// Prepares the form a single time and returns whether the practice opened. The flag is set before
// the work starts, so a nested call does not begin it again, and after a failure later calls
// report the same result from errore_ without a new attempt.
bool TPraticaForm::Inizializza() {
  if (inizializzata_) return errore_.isEmpty();
  inizializzata_ = true;
  // Nothing repaints while the tables open and range; the last step always runs.
  for (QWidget* w : vistaInAggiornamento_) w->setUpdatesEnabled(false);
  // The rights come first because apriTabelle chooses between read-only and writable from them,
  // and applicaAspetto uses them too.
  diritti_ = DirittiPratica::utenteCorrente();
  // Both combos must be filled before legaSorgenti, which copies their items and codes into the
  // field bindings.
  shared::CaricaComboSottostati(comboSottostato_, true);
  CaricaComboSemestri(comboSemestre_);

  QString errore;
  const bool aperte = apriTabelle(&errore);
  if (aperte) {
    // Must be known before the data events are installed, since it decides whether TOTALEDOVUTO is
    // watched. A null AUTOTOTALEDOVUTO reads as false and therefore counts as a manual total.
    totaleDovutoManuale_ = !TablePRATICHE.value(QStringLiteral("AUTOTOTALEDOVUTO")).toBool();
    // Connected after the tables are open, so the scrolls caused by opening and ranging them do
    // not run the routines.
    installaEventiDataSet();
  }
  // These two run after a failed opening as well, so the form still gets its pages and models. The
  // aspect goes first because legaSorgenti takes the party columns to hide from it.
  applicaAspetto();
  legaSorgenti();
  if (aperte) {
    // Must follow legaSorgenti: the iter tree has a selection model to connect to only once
    // setModel has been called.
    installaEventiControlli();
    eseguiRoutine("InstallaPerizia");
    eseguiRoutine("TestoUfficioTecnico");
    eseguiRoutine("FieldDESCRIZIONEBREVEChange");
    // legaSorgenti selected the first node before the selection signal was connected, so its two
    // reactions are run here by hand, in the same order as in the signal.
    seguiNodoIter();
    eseguiRoutine("CambiaNodoIter");
    eseguiRoutine("AbilitaPannelliDettaglio");
    eseguiRoutine("CambiaTipologiaContratto");
    eseguiRoutine("CambiaApplicaDiritti");
  }
  // A valuation is worked on its own page: it opens there, once the page is bound and
  // installed, so that showing it proposes the newest semester.
  if (tipo_ == TipoPratica::Perizia) mostraPagina(PaginaPratica::Perizia);
  // Needs the grid's model, which legaSorgenti has just set.
  leggiLayoutParcelle();
  for (QWidget* w : vistaInAggiornamento_) w->setUpdatesEnabled(true);
  aggiornaAzioni();
  errore_ = aperte ? QString() : (errore.isEmpty() ? QStringLiteral("Impossibile aprire la pratica.") : errore);
  return aperte;
}

// Opens what the practice needs and stops at the first failure, leaving its message in errore.
// Rights, id and ranges must be set beforehand; on success TablePRATICHE stands on the practice's
// row.
bool TPraticaForm::apriTabelle(QString* errore) {
  shared::DatiMainForm* m = datiMain();
  if (!m) {
    *errore = QStringLiteral("Nessun archivio aperto.");
    return false;
  }
  db::Session* s = &m->SessionDATA;
  // The archive of the settings row, or the one the data session has open.
  const QString database = m->DatabaseDati().isEmpty() ? s->database() : m->DatabaseDati();
  const shared::OpzioniTabella lettura{.solaLettura = true};
  // Without the right to modify, the practice's own tables open read-only, so edits are refused by
  // the tables too and not just by disabled commands.
  const shared::OpzioniTabella scrittura{.solaLettura = !diritti_.modifica};
  const qint64 id = nIDPratica_;
  auto apri = [&](db::Table& t, const char* nome, const char* indice, const shared::OpzioniTabella& o) {
    if (shared::ApriTabella(t, s, database, QLatin1String(nome), QLatin1String(indice), o)) return true;
    *errore = QStringLiteral("Impossibile aprire la tabella %1: %2").arg(QLatin1String(nome), t.lastError());
    return false;
  };
  // Ranges and filters are set before opening, so each table reads its keys once.
  auto perPratica = [&](db::Table& t) { t.setRange(QVariantList{id}, QVariantList{id}); };
  for (db::Table* t : {&TablePARTI, &TableAFFITTI, &TableSUCCESSIONI, &TableDOCUMENTI, &TableIMMOBILI,
                       &TablePRATICHEEDILIZIE, &TablePREGRESSO, &TableFATTURE})
    perPratica(*t);
  // A second view of SOGGETTI, limited on its own index to the rows marked SI; TableSOGGETTI below
  // opens the same table without a range.
  TableUTENTI.setRange(QVariantList{QStringLiteral("SI")}, QVariantList{QStringLiteral("SI")});
  // The ITER table is opened twice and split by TIPODSP: null or up to '1' goes into the tree,
  // while '2', '3' and '4' are bookings. A row with '3' thus appears in TableITERSP and not as a
  // node. The values are text and are compared as text.
  TableITER.setFilter(QStringLiteral("(TIPODSP IS NULL OR TIPODSP <= '1') AND IDPRATICA = ?"), {id});
  TableITERSP.setFilter(QStringLiteral("TIPODSP IN ('2', '3', '4') AND IDPRATICA = ?"), {id});
  // Ranged on key 0 until a parent is known: seguiNodoIter later sets the node for the bookings,
  // and seguiEdilizia the building practice for the two tables that follow.
  TableITERSP.setRange(QVariantList{qint64(0)}, QVariantList{qint64(0)});
  TableOPERE.setRange(QVariantList{qint64(0)}, QVariantList{qint64(0)});
  TableINTERVENTIDIA.setRange(QVariantList{qint64(0)}, QVariantList{qint64(0)});
  bool ok = apri(TableSOGGETTI, "SOGGETTI", "CodIndex", lettura) && apri(TableUTENTI, "SOGGETTI", "UtentiIndex", lettura) &&
            apri(TablePRATICHE, "PRATICHE", "CodIndex", scrittura);
  // Besides checking that the practice exists, this places the table on its row, from which the
  // kind and the other practice values are read later.
  if (ok && !TablePRATICHE.findKey({id})) {
    *errore = QStringLiteral("Pratica non trovata. Errore nel database.");
    ok = false;
  }
  // The kind decides which system tables open below.
  if (ok) tipo_ = TablePRATICHE.value(QStringLiteral("TIPO")).toInt();
  // Once ok is false the chain opens nothing more, so errore keeps the message of the first table
  // that failed.
  ok = ok && apri(TablePARTI, "PARTI", "", scrittura) && apri(TableAFFITTI, "AFFITTI", "", scrittura) &&
       apri(TableSUCCESSIONI, "SUCCESSIONI", "", scrittura) && apri(TableDOCUMENTI, "DOCUMENTI", "", scrittura) &&
       apri(TableIMMOBILI, "IMMOBILI", "", scrittura) && apri(TablePRATICHEEDILIZIE, "PRATICHEEDILIZIE", "", scrittura) &&
       apri(TablePREGRESSO, "PREGRESSO", "", scrittura) && apri(TableFATTURE, "FATTURE", "PraticheIndex", scrittura) &&
       apri(TableINTERVENTIDIA, "INTERVENTIDIA", "", scrittura) && apri(TableOPERE, "OPERE", "", scrittura) &&
       apri(TableITER, "ITER", "", scrittura) && apri(TableITERSP, "ITER", "", scrittura) &&
       apri(TableSPESEPRESTAZIONI, "TABELLASPESEPRESTAZIONI", "", scrittura) &&
       apri(TableUFFICIPRATICHE, "UFFICIPRATICHE", "", scrittura);
  // The two memory lists set no message of their own, hence the general one below when errore is
  // still empty.
  ok = ok && aggiornaRegistro() && aggiornaElencoSpese();
  if (!ok) {
    if (errore->isEmpty()) *errore = QStringLiteral("Impossibile leggere il registro o le spese della pratica.");
    return false;
  }
  // The building practice in view ranges its works.
  const auto seguiEdilizia = [this] {
    // With no building practice the key is 0, which keeps the works of some other practice from
    // showing.
    const qint64 edilizia = TablePRATICHEEDILIZIE.isEmpty() ? 0 : TablePRATICHEEDILIZIE.currentKey();
    TableOPERE.setRange(QVariantList{edilizia}, QVariantList{edilizia});
    TableINTERVENTIDIA.setRange(QVariantList{edilizia}, QVariantList{edilizia});
  };
  // Run once by hand, because the table took its first row before the connection below existed.
  seguiEdilizia();
  connect(&TablePRATICHEEDILIZIE, &db::Table::afterScroll, this, seguiEdilizia);

  // Valuation: the stored semester when it is one whose folder exists, else the newest offered.
  if (tipo_ == TipoPratica::Perizia) ApriTabellePerizia(*this);
  // Revenue Agency offices and F23 tax codes for leases and successions, when the
  // system folder has them.
  if (tipo_ == TipoPratica::Locazione || tipo_ == TipoPratica::Successione || tipo_ == TipoPratica::SuccessioneTestamento) {
    TableUFFICI.setFilter(QStringLiteral("UFFICIO = ?"), {QStringLiteral("UFFICIO DELLE ENTRATE")});
    // The lookup tables from here on are optional: a missing one, or one that fails to open, does
    // not make the function fail, and the practice opens without that list.
    if (shared::EsisteTabella(&m->SessionSYSTEM, shared::SystemPath, QStringLiteral("UFFICI")))
      shared::ApriTabellaProtetta(TableUFFICI, &m->SessionSYSTEM, shared::SystemPath, QStringLiteral("UFFICI"), {}, lettura);
  }
  if (tipo_ == TipoPratica::Locazione) {
    const QString f23 = shared::SystemPath + QStringLiteral("/MODELLIPDF/MODELLOF23");
    // The F23 model folder's own table, else the one the system folder ships.
    if (shared::EsisteTabella(nullptr, f23, QStringLiteral("TRIBUTI")))
      shared::ApriTabellaProtetta(TableTRIBUTI, nullptr, f23, QStringLiteral("TRIBUTI"), {}, lettura);
    else if (shared::EsisteTabella(&m->SessionSYSTEM, shared::SystemPath, QStringLiteral("TRIBUTI")))
      shared::ApriTabellaProtetta(TableTRIBUTI, &m->SessionSYSTEM, shared::SystemPath, QStringLiteral("TRIBUTI"), {}, lettura);
  }
  return true;
}

// Copies the practice's register entries into a memory table, newest first under each parent: of
// two entries with the same PADRE, the one dated the 5th precedes the one dated the 3rd. The copy
// does not follow later changes to REGISTRO, so this must be called again after them.
bool TPraticaForm::aggiornaRegistro() {
  shared::DatiMainForm* m = datiMain();
  if (!m) return false;
  // Closed first because the query below refills the very memory table it has open.
  TableREGISTRO.close();
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO, DATA, ORA, IDUNICO, PADRE, DESCRIZIONE, PROTOCOLLO, ICONA, DAESAMINARE, "
                          "ASSEGNATOA, FATTODA, IDPRATICA, CATEGORIA FROM REGISTRO WHERE IDPRATICA = ? "
                          "ORDER BY PADRE, DATA DESC, ORA DESC"));
  q.addBind(nIDPratica_);
  return q.selectInto(nomeMemoriaRegistro()) && shared::ApriTabellaMemoria(TableREGISTRO, nomeMemoriaRegistro());
}

// Lists the bookings of the whole practice, where TableITERSP shows those of one node. The TIPODSP
// values must stay the same as in that table's filter. IDUNICO settles the order of bookings with
// the same date, and like the register this is a copy to be refreshed by calling again.
bool TPraticaForm::aggiornaElencoSpese() {
  shared::DatiMainForm* m = datiMain();
  if (!m) return false;
  TableITERSPGENERALI.close();
  db::Query q(&m->SessionDATA);
  q.setSql(QStringLiteral("SELECT * FROM ITER WHERE IDPRATICA = ? AND TIPODSP IN ('2', '3', '4') ORDER BY FATTOIL, IDUNICO"));
  q.addBind(nIDPratica_);
  return q.selectInto(nomeMemoriaAnalisi()) && shared::ApriTabellaMemoria(TableITERSPGENERALI, nomeMemoriaAnalisi());
}

// Connects the data events listed by EventiDataSetPratica: scroll events run their routine
// directly, the others watch a set of fields. Entries naming a table the form does not have are
// skipped.
void TPraticaForm::installaEventiDataSet() {
  for (const EventoPratica& e : EventiDataSetPratica()) {
    db::Table* t = tabella(QLatin1String(e.tabella));
    if (!t) continue;
    const QString routine = QLatin1String(e.routine);
    if (e.evento == EventoDataSet::DopoScorrimento) {
      connect(t, &db::Table::afterScroll, this, [this, routine] {
        if (const RoutinePratica r = CablaggioPratica::routine(routine)) r(*this, {});
      });
      continue;
    }
    // The fields come as one string separated by semicolons: "A;B" watches A and B with a single
    // routine.
    const QStringList campi = QString::fromLatin1(e.campi).split(QLatin1Char(';'));
    // TOTALEDOVUTO recomputes the summary only when the user types it.
    if (campi == QStringList{QStringLiteral("TOTALEDOVUTO")} && !totaleDovutoManuale_) continue;
    osservaCampi(*t, campi, routine);
  }
}

// The change routines run when a row whose watched fields took new values is
// posted: the values seen on arriving at the row are kept and compared.
void TPraticaForm::osservaCampi(db::Table& t, const QStringList& campi, const QString& routine) {
  // Both connections below read and write these values after this function has returned, so they
  // share ownership of them.
  auto letti = std::make_shared<std::pair<qint64, QVariantList>>();
  auto leggi = [&t, campi] {
    QVariantList v;
    for (const QString& c : campi) v << t.value(c);
    return v;
  };
  *letti = {t.currentKey(), leggi()};
  // Arriving at a row renews the stored values, so a later post is compared with what that row
  // held and not with the row before it.
  connect(&t, &db::Table::afterScroll, this, [&t, letti, leggi] { *letti = {t.currentKey(), leggi()}; });
  connect(&t, &db::Table::afterPost, this, [this, &t, campi, routine, letti, leggi] {
    const QVariantList ora = leggi();
    // A different key means that the posted row is not the one remembered, as with a new row. All
    // its fields then count as changed, and the previous value is empty.
    const bool stessaRiga = letti->first == t.currentKey();
    // The old values are set aside and the stored ones renewed before the routine runs. A routine
    // that posts this row again is thus compared with the new values and does not start itself
    // over for the same change.
    const QVariantList prima = letti->second;
    *letti = {t.currentKey(), ora};
    for (int i = 0; i < campi.size(); ++i) {
      // Nulls are compared separately because QVariant can hold a null equal to an empty text or a
      // zero. With A;B going from (10, 20) to (10, 25), A is skipped and the routine runs for B
      // with 20 as the previous value.
      if (stessaRiga && prima.value(i) == ora.at(i) && prima.value(i).isNull() == ora.at(i).isNull()) continue;
      valorePrecedente_ = stessaRiga ? prima.value(i) : QVariant();
      if (const RoutinePratica r = CablaggioPratica::routine(routine)) r(*this, campi.at(i));
      // The previous value is valid only while the routine runs; anything that reads it later
      // finds it empty.
      valorePrecedente_ = QVariant();
      return;  // once per post, whatever the number of fields changed
    }
  });
}

// Connects the control events listed by EventiControlliPratica. The event name chooses the branch
// and the control's class the signal; an absent control, or one whose class does not fit the
// event, is passed over.
void TPraticaForm::installaEventiControlli() {
  for (const EventoControllo& e : EventiControlliPratica()) {
    const QString routine = QLatin1String(e.routine);
    const QString evento = QLatin1String(e.evento);
    auto esegui = [this, routine] {
      if (const RoutinePratica r = CablaggioPratica::routine(routine)) r(*this, {});
    };
    QObject* c = findChild<QObject*>(QLatin1String(e.controllo));
    if (!c) continue;
    if (evento == QLatin1String("click")) {
      if (auto* b = qobject_cast<QAbstractButton*>(c)) connect(b, &QAbstractButton::clicked, this, esegui);
      // A field with a button: the button at its right end.
      if (auto* campo = qobject_cast<QLineEdit*>(c)) {
        QAction* pulsante = campo->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        // The button gets the field's name plus a suffix, so it can be found apart from the field
        // itself.
        pulsante->setObjectName(campo->objectName() + QStringLiteral("_PULSANTE"));
        pulsante->setToolTip(QStringLiteral("..."));
        connect(pulsante, &QAction::triggered, this, esegui);
      }
      // Menu entries are covered here too: they are QAction objects with a name, and findChild
      // searches below direct children as well.
      if (auto* a = qobject_cast<QAction*>(c)) connect(a, &QAction::triggered, this, esegui);
    } else if (evento == QLatin1String("doppioclic")) {
      if (auto* v = qobject_cast<QAbstractItemView*>(c)) connect(v, &QAbstractItemView::doubleClicked, this, esegui);
    } else if (evento == QLatin1String("pagina")) {
      if (auto* p = qobject_cast<QTabWidget*>(c)) connect(p, &QTabWidget::currentChanged, this, esegui);
    } else if (evento == QLatin1String("menu")) {
      if (auto* m = qobject_cast<QMenu*>(c)) connect(m, &QMenu::aboutToShow, this, esegui);
    }
  }
  // The focused iter node ranges the bookings and picks the detail page.
  if (QItemSelectionModel* s = alberoIter_->selectionModel())
    connect(s, &QItemSelectionModel::currentChanged, this, [this] {
      // The tables move first, because the routine then finds TableITER on the new node and
      // TableITERSP ranged on its bookings.
      seguiNodoIter();
      eseguiRoutine("CambiaNodoIter");
    });
  // Command states may depend on the page in view, so each change of page computes them again.
  connect(pagine_, &QTabWidget::currentChanged, this, &TPraticaForm::aggiornaAzioni);
}

// Shows or hides pages, panels and columns according to kind, rights and the presence of building
// practices. A table that is closed, as after a failed opening, counts as having none.
void TPraticaForm::applicaAspetto() {
  const bool edilizie = TablePRATICHEEDILIZIE.isActive() && !TablePRATICHEEDILIZIE.isEmpty();
  aspetto_ = AspettoPerTipo(tipo_, edilizie, diritti_);
  // The repertory's page shows once its area is there to fill it.
  if (!shared::ServiziAree::pratiche().repertorioTelematico) aspetto_.pagina[int(PaginaPratica::Repertorio)] = false;
  // The tab positions are the PaginaPratica values, so the tabs must be added in the order of that
  // enumeration.
  for (int p = 0; p < NumeroPaginePratica; ++p) pagine_->setTabVisible(p, aspetto_.pagina[p]);
  pannelloTestamento_->setVisible(aspetto_.pannelloTestamento);
  pannelloSpese_->setVisible(aspetto_.pannelloSpese);
  for (QGroupBox* g : preventivi_) {
    g->setVisible(aspetto_.preventiviVisibili);
    g->setEnabled(aspetto_.preventiviAbilitati);
  }
  pagineAnalisi_->setTabVisible(1, aspetto_.paginaParcelle);
  // Emptied first, so that applying the aspect again does not list the entries twice.
  comboQualita_->clear();
  comboQualita_->addItems(aspetto_.qualita);
  // The page in view may be among those just hidden; the general data page is the one to fall back
  // on.
  if (!pagine_->isTabVisible(pagine_->currentIndex())) pagine_->setCurrentIndex(int(PaginaPratica::DatiGenerali));
}

// Gives grids and trees their models and ties the editors to their fields. The models come first
// because the column settings and the selection of the first node need them.
void TPraticaForm::legaSorgenti() {
  for (const DefinizioneGriglia& g : definizioniGriglie_) {
    // Yes/no fields read "Sì" or nothing, not the stored truth value.
    QList<shared::ColonnaGriglia> colonne = g.colonne;
    for (shared::ColonnaGriglia& c : colonne) {
      const int i = g.tabella->fieldIndex(c.campo);
      // Only logical fields, type 'L', get the text below. A column with its own text function
      // keeps it, and one whose field the table lacks is skipped before its index is used.
      if (c.testo || i < 0 || g.tabella->definition().fields.at(i).type != QLatin1Char('L')) continue;
      // The field name is captured by copy, since the column list it comes from is gone when the
      // grid draws.
      c.testo = [campo = c.campo](const shared::RigaGriglia& r) {
        return r.valore(campo).toBool() ? QStringLiteral("Sì") : QString();
      };
    }
    auto* modello = new shared::ModelloTabella(g.tabella, colonne, g.vista);
    modelli_.insert(g.vista->objectName(), modello);
    g.vista->impostaModello(modello);
  }
  // Party columns by kind.
  if (shared::VistaGriglia* parti = griglie_.value(QStringLiteral("GridPARTI"))) {
    shared::ModelloTabella* m = parti->modello();
    parti->setColumnHidden(m->colonnaDi(QStringLiteral("GRADOPARENTELA")), !aspetto_.colonnaGradoParentela);
    parti->setColumnHidden(m->colonnaDi(QStringLiteral("PERCPOSSESSO")), !aspetto_.colonnaPossesso);
  }
  // The iter tree starts from the practice id with its sign changed: for practice 42 the model is
  // given -42, while the documents and the register start from 0.
  const qint64 radice = -nIDPratica_;
  QList<shared::ColonnaAlbero> iter{{QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), {}},
                            {QStringLiteral("DATASCADENZA"), QStringLiteral("Scadenza"), {}}};
  modelloIter_ = new ModelloAlbero(&TableITER, radice, iter, alberoIter_);
  installaAspettoIter(*this, modelloIter_, alberoIter_);
  alberoIter_->setModel(modelloIter_);
  // The description takes the width the deadline leaves; the whole text is its tooltip.
  shared::ColonnaPrincipaleAlbero(alberoIter_);
  QList<shared::ColonnaAlbero> documenti{{QStringLiteral("NOMECOMPOSTO"), QStringLiteral("Nome"), {}},
                                 {QStringLiteral("REVISIONE"), QStringLiteral("Revisione"), {}},
                                 {QStringLiteral("DATA"), QStringLiteral("Data"), {}}};
  modelloDocumenti_ = new ModelloAlbero(&TableDOCUMENTI, 0, documenti, alberoDocumenti_);
  installaAspettoDocumenti(*this, modelloDocumenti_, alberoDocumenti_);
  alberoDocumenti_->setModel(modelloDocumenti_);
  shared::ColonnaPrincipaleAlbero(alberoDocumenti_);
  QList<shared::ColonnaAlbero> registro{{QStringLiteral("DATA"), QStringLiteral("Data"), {}},
                                {QStringLiteral("ORA"), QStringLiteral("Ora"), {}},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), {}},
                                {QStringLiteral("PROTOCOLLO"), QStringLiteral("Protocollo"), {}}};
  modelloRegistro_ = new ModelloAlbero(&TableREGISTRO, 0, registro, alberoRegistro_);
  alberoRegistro_->setModel(modelloRegistro_);
  // Column 2, counted from 0, is DESCRIZIONE, after DATA and ORA; moving the columns above means
  // changing this number.
  shared::ColonnaPrincipaleAlbero(alberoRegistro_, 2);
  installaRilascioRegistro(*this, alberoRegistro_);
  if (modelloIter_->rowCount() > 0) alberoIter_->setCurrentIndex(modelloIter_->index(0, 0));

  for (const Legame& l : legami_) {
    // Editors of tables that did not open stay unbound, which is what allows this function to run
    // after a failed opening.
    if (!l.tabella->isActive()) continue;
    shared::LegameCampo* b = shared::LegameCampo::lega(l.editore, l.tabella, l.campo);
    // Pairs the text shown with the code stored: SOSPESA on screen is "2" in the row. The table is
    // tested too, because STATO in another table must not get these values.
    if (l.campo == QLatin1String("STATO") && l.tabella == &TablePRATICHE)
      b->impostaValori({{QStringLiteral("IN CORSO"), QStringLiteral("1")}, {QStringLiteral("SOSPESA"), QStringLiteral("2")},
                        {QStringLiteral("CHIUSA"), QStringLiteral("3")}, {QStringLiteral("ANNULLATA"), QStringLiteral("4")}});
    else if (l.campo == QLatin1String("TIPOLOGIACONTRATTO")) {
      QList<shared::LegameCampo::ValoreFisso> v;
      const QStringList atti = TipologieContratto();
      // The stored code is the position plus 1, so the first entry is "1". Reordering
      // TipologieContratto, or inserting in its middle, would change the meaning of the codes
      // already saved.
      for (int i = 0; i < atti.size(); ++i) v.append({atti.at(i), QString::number(i + 1)});
      b->impostaValori(v);
    } else if (l.campo == QLatin1String("PRIORITA"))
      b->impostaValori({{QStringLiteral("Bassa"), QStringLiteral("1")}, {QStringLiteral("Media"), QStringLiteral("2")},
                        {QStringLiteral("Alta"), QStringLiteral("3")}, {QStringLiteral("Urgente"), QStringLiteral("4")}});
    else if (l.campo == QLatin1String("SOTTOSTATO")) {
      QList<shared::LegameCampo::ValoreFisso> v;
      // The code comes from the item's data and not from its position, so the order of the combo
      // can change without touching saved rows.
      for (int i = 0; i < comboSottostato_->count(); ++i) v.append({comboSottostato_->itemText(i), comboSottostato_->itemData(i)});
      b->impostaValori(v);
    } else if (l.campo == QLatin1String("SEMESTRESTIMA") && l.editore == comboSemestre_) {
      QList<shared::LegameCampo::ValoreFisso> v;
      for (int i = 0; i < comboSemestre_->count(); ++i) v.append({comboSemestre_->itemText(i), comboSemestre_->itemData(i)});
      b->impostaValori(v);
    } else if (l.campo == QLatin1String("FASCIAZONASTIMA") && qobject_cast<QComboBox*>(l.editore)) {
      // This table is not among those the constructor names, so it may be absent; the field is
      // then bound without a list.
      if (db::Table* zone = tabella(QStringLiteral("TableOMIZONE")))
        b->impostaElenco(zone, QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"));
    } else if (l.campo == QLatin1String("CURATADA"))
      b->impostaElenco(&TableUTENTI, QStringLiteral("CODICE"), QStringLiteral("COGNOME-RAGSOC"));
  }
}

// Gives 0 when the model does not exist yet; callers read 0 as "no node".
qint64 TPraticaForm::nodoIterCorrente() const {
  return modelloIter_ ? modelloIter_->chiave(alberoIter_->currentIndex()) : 0;
}

// Levels count from 0, and 2 is a document under its task; -1 means that there is no model yet.
int TPraticaForm::profonditaIterCorrente() const {
  return modelloIter_ ? modelloIter_->profondita(alberoIter_->currentIndex()) : -1;
}

namespace {
void selezionaNodo(ModelloAlbero* modello, QTreeView* albero, qint64 chiave) {
  if (!modello) return;
  const QModelIndex i = modello->indiceDi(chiave);
  // A key the tree does not contain leaves the current selection as it was.
  if (!i.isValid()) return;
  albero->setCurrentIndex(i);
  albero->scrollTo(i);
}
}  // namespace

void TPraticaForm::selezionaNodoIter(qint64 chiave) { selezionaNodo(modelloIter_, alberoIter_, chiave); }
void TPraticaForm::selezionaVoceRegistro(qint64 chiave) { selezionaNodo(modelloRegistro_, alberoRegistro_, chiave); }

// Brings tables and detail page into line with the tree's current node. It must run after any
// change of node, whether by signal or by hand.
void TPraticaForm::seguiNodoIter() {
  if (!TableITER.isActive()) return;
  const QModelIndex i = alberoIter_->currentIndex();
  qint64 nodo = modelloIter_ ? modelloIter_->chiave(i) : 0;
  const int profondita = modelloIter_ ? modelloIter_->profondita(i) : -1;
  // The table goes to the node itself before nodo may be replaced by its parent. For document 15
  // under task 9, TableITER stands on 15 while the bookings are ranged on 9.
  if (nodo) TableITER.moveToKey(nodo);
  // A document's bookings are its task's.
  if (profondita == 2) nodo = modelloIter_->chiave(i.parent());
  // An unchanged range is not set again, so moving between a task and its documents neither
  // reloads the bookings nor loses the current one. With no node the range is 0.
  if (TableITERSP.isActive() && TableITERSP.rangeStart() != QVariantList{nodo}) TableITERSP.setRange(QVariantList{nodo}, QVariantList{nodo});
  // The depth is the index of the detail page; with no node it is -1, and qMax turns that into
  // page 0.
  dettaglio_->setCurrentIndex(qMax(0, profondita));
}

void TPraticaForm::leggiLayoutParcelle() {
  shared::VistaGriglia* g = griglie_.value(QStringLiteral("GridPARCELLE"));
  // The columns belong to the model, so without one there is no layout to apply. The number 8 must
  // match the one FormDestroy saves with.
  if (g && g->modello()) shared::CaricaLayoutGriglia(g, 8);
}

// Closes a form that was shown; one that was not has opened nothing and returns at once. It is
// called from the destructor's body, while the tables and views it uses still exist.
void TPraticaForm::FormDestroy() {
  if (!inizializzata_) return;
  if (diritti_.modifica && TablePRATICHE.isActive()) scriviTempParti();
  // Each memory table is closed before it is dropped, so that nothing still has it open.
  TableREGISTRO.close();
  shared::EliminaTabellaMemoria(nomeMemoriaRegistro());
  TableITERSPGENERALI.close();
  shared::EliminaTabellaMemoria(nomeMemoriaAnalisi());
  shared::ScriviLegami(this);  // the last edit, when the form goes without a way out of its own
  // Must follow ScriviLegami: that call moves the editors' contents into the rows, and this one
  // posts the rows.
  shared::SalvaTabelleForm(this);
  if (shared::VistaGriglia* g = griglie_.value(QStringLiteral("GridPARCELLE")); g && g->modello())
    shared::SalvaLayoutGriglia(g, 8, QStringLiteral("1111111111000"));
  svuotaMenuComponi();
  // Deleting a null pointer does nothing, so a repertory that was not created needs no test.
  delete repertorio_.data();
}

// Stores the parties' names as one text in the practice's TEMPPARTI field, in the order the
// parties have. It writes only when the text differs from the one stored, so closing an unchanged
// practice does not touch its row.
void TPraticaForm::scriviTempParti() {
  shared::DatiMainForm* m = datiMain();
  if (!m) return;
  const QString memoria = QStringLiteral("TMPPARTI_1");
  db::Query q(&m->SessionDATA);
  // The hyphen in the field name would read as a minus sign in SQL, so the name goes through
  // nomeSql first.
  const QString cognome = db::nomeSql(QStringLiteral("COGNOME-RAGSOC"));
  // The inner join leaves out a party whose subject is not in SOGGETTI; parties with the same
  // ORDINE follow their IDUNICO.
  q.setSql(QStringLiteral("SELECT PARTI.IDSOGGETTO, PARTI.IDPRATICA, SOGGETTI.") + cognome +
           QStringLiteral(", SOGGETTI.NOME, SOGGETTI.CODICE FROM PARTI JOIN SOGGETTI ON SOGGETTI.CODICE = PARTI.IDSOGGETTO WHERE PARTI.IDPRATICA = ? "
                          "ORDER BY PARTI.ORDINE, PARTI.IDUNICO"));
  q.addBind(nIDPratica_);
  QStringList nomi;
  if (q.selectInto(memoria)) {
    db::Query r(&m->SessionDATA);
    r.setSql(QStringLiteral("SELECT ") + cognome + QStringLiteral(", NOME FROM MEMORY.") + memoria);
    // Trimming removes the space left by a missing part: "A" and "B" give "A B", while "A" with no
    // NOME gives "A".
    for (r.open(); r.isActive() && !r.eof(); r.next())
      nomi << QString(r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString()).trimmed();
    r.close();
  }
  shared::EliminaTabellaMemoria(memoria);
  const QString testo = TestoPartiPratica(nomi);
  if (TablePRATICHE.value(QStringLiteral("TEMPPARTI")).toString() == testo) return;
  // A row already being edited is not put into edit again; its pending changes are posted together
  // with this field.
  if (TablePRATICHE.state() == db::DataSetState::Browse) TablePRATICHE.edit();
  TablePRATICHE.setValue(QStringLiteral("TEMPPARTI"), testo);
  TablePRATICHE.post();
}

// Empties the document menu, which belongs to the shared services and not to this form, so entries
// leading back to the form do not outlive it.
void TPraticaForm::svuotaMenuComponi() {
  QMenu* menu = shared::ServiziAree::pratiche().menuComponiDocumenti;
  if (!menu) return;
  // The loop works on a copy of the list, because removing actions changes the menu's own.
  const QList<QAction*> voci = menu->actions();
  for (auto i = voci.size() - 1; i >= 0; --i) {
    menu->removeAction(voci.at(i));
    // Only actions that the menu owns, or that have no owner, are deleted; one belonging to
    // another object is just taken out, since its owner will delete it.
    if (voci.at(i)->parent() == menu || !voci.at(i)->parent()) delete voci.at(i);
  }
}

}  // namespace practices
