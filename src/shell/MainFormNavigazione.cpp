// The main window's navigation bar, page hosting and command routing: which page
// shows, which hosted page is made or re-used, where a numbered command goes and
// which commands are on show.
#include "shell/MainForm.h"
#include "shell/StampeMain.h"

#include "shared/dati/AccessoDati.h"
#include "shared/griglie/Griglie.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shell/BarraNavigazione.h"
#include "shell/MenuStrumenti.h"
#include "shell/TestiLocalizzati.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QStatusTipEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

using namespace shared;

namespace {

struct VoceLink {
  const char* gruppo;
  const char* nome;
  const char* testo;
  int diritto;        // 0 = none
  int tipo;           // hosted kind; 0 = a built-in page
  const char* funzione;  // its name in the denial message
};

const VoceLink kLink[] = {
    {"NavBarMAINGroupSOGGETTI", "NavBarMAINItemELENCOSOGGETTI", "Anagrafica clienti", 0, 0, ""},
    {"NavBarMAINGroupSOGGETTI", "NavBarMAINItemRICERCHESOGGETTI", "Ricerche avanzate", 0, 0, ""},
    {"NavBarMAINGroupSOGGETTI", "NavBarMAINItemRICERCAIPERTESTUALE", "Ricerca ipertestuale", 7, 0, "Ricerca ipertestuale"},
    {"NavBarMAINGroupATTIVITA", "NavBarMAINItemAGENDA", "Agenda", 0, 0, ""},
    {"NavBarMAINGroupATTIVITA", "NavBarMAINItemRUBRICAUFFICI", "Rubrica uffici", 3, 5, "Rubrica uffici"},
    {"NavBarMAINGroupATTIVITA", "NavBarMAINItemPROTOCOLLI", "Registro dei protocolli", 6, 6, "Registro protocolli"},
    {"NavBarMAINGroupATTIVITA", "NavBarMAINItemGESTIONERISORSE", "Gestione delle risorse", 4, 7, "Gestione delle risorse"},
    {"NavBarMAINGroupATTIVITA", "NavBarMAINItemPOSTA", "Posta interna", 0, 18, ""},
    {"NavBarMAINGroupREPERTORIO", "NavBarMAINItemREPERTORIODOCFA", "Repertorio DOCFA", 16, 20, "Repertorio telematico"},
    {"NavBarMAINGroupREPERTORIO", "NavBarMAINItemREPERTORIOPREGEO", "Repertorio PREGEO", 16, 20, "Repertorio telematico"},
    {"NavBarMAINGroupREPERTORIO", "NavBarMAINItemREPERTORIOPLANIMETRIE", "Repertorio PLANIMETRIE", 16, 20,
     "Repertorio telematico"},
    {"NavBarMAINGroupREPERTORIO", "NavBarMAINItemREPERTORIOVOLTURE", "Repertorio VOLTURE", 16, 20, "Repertorio telematico"},
    {"NavBarMAINGroupREPERTORIO", "NavBarMAINItemREPERTORIOSUCCESSIONI", "Repertorio SUCCESSIONI", 16, 20,
     "Repertorio telematico"},
    {"NavBarMAINGroupMODULISTICA", "NavBarMAINItemMODULISTICAPDF", "Compilazione modelli", 0, 8, ""},
    {"NavBarMAINGroupCONTABILITA", "NavBarMAINItemPRIMANOTA", "Prima nota", 10, 17, "Contabilità"},
    {"NavBarMAINGroupCONTABILITA", "NavBarMAINItemCONTABILITA", "Contabilità ordinaria", 10, 13, "Contabilità"},
    {"NavBarMAINGroupONERI", "NavBarMAINItemONERI", "Calcolo oneri", 11, 11, "Oneri concessori"},
    {"NavBarMAINGroupIMPOSTE", "NavBarMAINItemTRASFERIMENTI", "Trasferimenti immobiliari", 15, 19, "Calcolo imposte"},
};

const char* const kGruppi[][2] = {
    {"NavBarMAINGroupSOGGETTI", "Soggetti"},          {"NavBarMAINGroupATTIVITA", "Attività"},
    {"NavBarMAINGroupPRATICHE", "Pratiche"},          {"NavBarMAINGroupREPERTORIO", "Repertorio telematico"},
    {"NavBarMAINGroupMODULISTICA", "Modulistica PDF"}, {"NavBarMAINGroupPARCELLAZIONE", "Parcellazione"},
    {"NavBarMAINGroupCONTABILITA", "Contabilità"},    {"NavBarMAINGroupONERI", "Oneri concessori"},
    {"NavBarMAINGroupIMPOSTE", "Calcolo imposte"}};

QString messaggioNegato(const QString& funzione) {
  return QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione \"") + funzione +
         QStringLiteral("\".\r\nRivolgersi all'utente amministratore dell'archivio");
}

// The named commands without a number: the pages' own prints (in the print menu)
// and the entries the tools menu places; and the print sub-menus with the buttons
// they hold.
const char* const kStampePagine[] = {"btnStampaRicercaIpertestuale", "btnStampaToDoList", "btnStampaDoneList",
                                     "btnStampaElencoContattiDaEsaminare"};
const char* const kAltriComandi[] = {
    "btnEsportaDocfa", "btnEsportaDocte", "btnImportaVisura", "btnImputazioneMultiplaSpesePrestazioni", "btnFAQ",
    "btnImpostazioniUtente", "btnCalcolaISTAT", "btnCalcoloVNF", "btnTabellaDocIdentita", "btnTabellaCategorie",
    "btnTabellaStudiSettore", "btnTabellaIndiciIstat", "btnTabellaRaccordoISTAT"};
// Commands kept out of every menu: the refresh shares the refresh timer's empty
// handler, and the work timer has its own toolbar button.
const char* const kSenzaMenu[] = {"btnAggiorna", "BarControlContainerItemTIMER1"};
struct SottoMenu {
  const char* nome;
  std::initializer_list<const char*> voci;
};
const SottoMenu kSottoMenu[] = {
    {"BarSubItemSTAMPAELENCOSOGGETTI",
     {"btnStampaElenchiPersonalizzabile", "btnStampaElenchiDatiAnagrafici", "btnStampaElenchiDatiEconomici"}},
    {"BarSubItemStampaElenchiPraticheClienti",
     {"btnStampaElenchiPraticheClientiAll", "btnStampaElenchiPraticheClientiSelected"}},
    {"BarSubItemCOMPONIINCARICO",
     {"btnComponiIncaricoProfessionale", "btnComponiIncaricoProfGeo", "btnComponiIncaricoProfIng",
      "btnComponiIncaricoProfIngPub", "btnWizardIncarico", "btnWizardIncaricoSuperBonus"}},
    {"BarSubItemFATTUREXML", {}},
    {"BarSubItemStampaCopertine",
     {"btnStampaCopertine", "btnStampaCopertinePraticaA4Dorsino", "btnStampaCopertinePraticaA4Semplificato",
      "btnStampaCopertinePraticaRidotto", "btnStampaCopertinePraticaInterna"}},
    {"BarSubItemCOMPONI", {}},
    {"BarSubItemSTAMPAAGENDA", {}},
    {"BarSubItemSTAMPATODOLIST", {"btnStampaToDoList", "btnStampaDoneList"}},
    {"BarSubItemCONVERSIONI", {}}};

// Commands of this product's fixed configuration: hidden until an area registers
// the routine behind them (shared::RegistroVoci).
const char* const kComandiDaRegistrare[] = {
    "BarSubItemCONVERSIONI", "btnImpostazioniUtente", "btnCalcolaISTAT", "btnCalcoloVNF",
    "btnImputazioneMultiplaSpesePrestazioni", "btnImportaVisura", "btnLiquidazioneIVAXML", "btnComunicazioneDatiFatture",
    "btnTrasmissioneTelematica2013", "btnEsportaDocfa", "btnEsportaDocte", "btnTabellaDocIdentita", "btnTabellaCategorie",
    "btnTabellaStudiSettore", "btnTabellaIndiciIstat", "btnTabellaRaccordoISTAT"};
const char* const kSchedeDaRegistrare[] = {"TabSheetCAMPILIBERI", "TabSheetRUOLI", "TabSheetREGISTRO",
                                           "TabSheetPROFESSIONISTA", "TabSheetSOGGETTIPRATICHE",
                                           "TabSheetDOCUMENTIIDENTITA", "TabSheetIMPRESA"};

bool daRegistrare(const QString& nome) {
  for (const char* n : kComandiDaRegistrare)
    if (nome == QLatin1String(n)) return true;
  return false;
}

// A sub-menu is worth showing only with an entry on show.
bool haVociVisibili(const QMenu* menu) {
  for (const QAction* a : menu->actions())
    if (!a->isSeparator() && a->isVisible()) return true;
  return false;
}

// Runs a function when the watched widget gets the focus or is double-clicked.
class Osservatore : public QObject {
 public:
  Osservatore(QObject* parent, QEvent::Type tipo, std::function<void()> fn)
      : QObject(parent), tipo_(tipo), fn_(std::move(fn)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == tipo_) fn_();
    return QObject::eventFilter(o, e);
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> fn_;
};

// The focus entering a navigation tree; `ritorno` when it comes back with the window
// (a message box closed).
class IngressoAlbero : public QObject {
 public:
  IngressoAlbero(QObject* parent, std::function<void(bool ritorno)> fn) : QObject(parent), fn_(std::move(fn)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) fn_(static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason);
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void(bool)> fn_;
};

// Status tips go to the hint line through ShowHint instead of the status bar's message.
class FiltroSuggerimenti : public QObject {
 public:
  FiltroSuggerimenti(QObject* parent, std::function<void(const QString&)> fn) : QObject(parent), fn_(std::move(fn)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::StatusTip) return QObject::eventFilter(o, e);
    fn_(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }

 private:
  std::function<void(const QString&)> fn_;
};

class CursoreAttesa {
 public:
  CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void MainForm::creaNavigazione(QWidget* principale) {
  auto* h = qobject_cast<QHBoxLayout*>(principale->layout());
  NavBarMAIN = new BarraNavigazione;
  NavBarMAIN->setObjectName(QStringLiteral("NavBarMAIN"));
  NavBarMAIN->setFixedWidth(210);
  for (const auto& g : kGruppi) {
    GruppoNavigazione* gruppo = NavBarMAIN->aggiungiGruppo(QLatin1String(g[0]), QString::fromUtf8(g[1]));
    for (const VoceLink& l : kLink) {
      if (qstrcmp(l.gruppo, g[0]) != 0) continue;
      QToolButton* b = NavBarMAIN->aggiungiLink(gruppo, QLatin1String(l.nome), QString::fromUtf8(l.testo));
      b->setProperty("diritto", l.diritto);
      b->setProperty("tipo", l.tipo);
      b->setProperty("funzione", QString::fromUtf8(l.funzione));
    }
    if (gruppo->objectName() == QLatin1String("NavBarMAINGroupPRATICHE"))
      TreeListPRATICHE = NavBarMAIN->aggiungiAlbero(
          gruppo, QStringLiteral("TreeListPRATICHE"),
          {QStringLiteral("Registro pratiche"), QStringLiteral("Pratiche in corso"), QStringLiteral("Pratiche sospese"),
           QStringLiteral("Pratiche chiuse"), QStringLiteral("Pratiche annullate")});
    if (gruppo->objectName() == QLatin1String("NavBarMAINGroupPARCELLAZIONE"))
      TreeListPARCELLAZIONE = NavBarMAIN->aggiungiAlbero(
          gruppo, QStringLiteral("TreeListPARCELLAZIONE"),
          {QStringLiteral("Parcelle"), QStringLiteral("Avvisi di parcella"), QStringLiteral("Preventivi"),
           QStringLiteral("Studi di settore (ISA)")});
  }
  for (QTreeWidget* t : {TreeListPRATICHE, TreeListPARCELLAZIONE}) t->setCurrentItem(t->topLevelItem(0));
  // On a low screen the bar's groups scroll rather than stretch the window.
  auto* colonna = new QScrollArea;
  colonna->setObjectName(QStringLiteral("ScrollBoxNAVBARMAIN"));
  colonna->setFrameShape(QFrame::NoFrame);
  colonna->setWidgetResizable(true);
  colonna->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  colonna->setWidget(NavBarMAIN);
  colonna->setFixedWidth(NavBarMAIN->width() + colonna->verticalScrollBar()->sizeHint().width());
  h->addWidget(colonna);
  PageControlNAVBAR = new QStackedWidget;
  PageControlNAVBAR->setObjectName(QStringLiteral("PageControlNAVBAR"));
  const char* const fogli[] = {"TabSheetEMPTY", "TabSheetELENCOSOGGETTI", "TabSheetRICERCAIPERTESTUALE", "TabSheetAGENDA"};
  for (int i = 0; i < PaginaMain::Standard; ++i) {
    std::unique_ptr<Pagina> p = RegistroPagine::creaIncorporata(i);
    QWidget* foglio = p ? p.release() : new QWidget;
    foglio->setObjectName(QLatin1String(fogli[i]));
    incorporate_[size_t(i)] = qobject_cast<Pagina*>(foglio);
    PageControlNAVBAR->addWidget(foglio);
  }
  // A page larger than the screen scrolls inside the window instead of pushing the
  // window past the screen's edges.
  auto* scorrimento = new QScrollArea;
  scorrimento->setObjectName(QStringLiteral("ScrollBoxNAVBAR"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  scorrimento->setWidget(PageControlNAVBAR);
  // Only the page on show counts for the size: a large page left behind does not
  // keep the others scrolling.
  connect(PageControlNAVBAR, &QStackedWidget::currentChanged, this, [this](int attiva) {
    for (int i = 0; i < PageControlNAVBAR->count(); ++i)
      PageControlNAVBAR->widget(i)->setSizePolicy(i == attiva ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                                  i == attiva ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  });
  for (int i = 1; i < PageControlNAVBAR->count(); ++i)
    PageControlNAVBAR->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  h->addWidget(scorrimento, 1);
  nTabSheetStandard = PaginaMain::Standard;
}

Pagina* MainForm::paginaIncorporata(int indice) const {
  return indice >= 0 && indice < PaginaMain::Standard ? incorporate_[size_t(indice)].data() : nullptr;
}

void MainForm::creaComandi() {
  ActionListMAIN = new ElencoAzioni(this, NomeAzioneMain, NumeroAzioniMain);
  ActionListMAIN->setObjectName(QStringLiteral("ActionListMAIN"));
  ImpostaActionListMAIN(ActionListMAIN);
  RegistraEsecutoreComandi([this](int n, int v) { EseguiComando(n, v); });
  for (int n = 1; n <= NumeroAzioniMain; ++n)
    if (QAction* a = ActionListMAIN->azione(n)) {
      addAction(a);
      comandi_.insert(a->objectName(), a);
    }
  for (bool superBonus : {false, true})
    if (QAction* a = ActionListMAIN->perNome(superBonus ? QStringLiteral("ActionWIZARDINCARICOSUPERBONUS")
                                                        : QStringLiteral("ActionWIZARDINCARICO")))
      connect(a, &QAction::triggered, this, [this, superBonus] { ActionWIZARDINCARICOExecute(superBonus); });

  ToolBarMAIN = addToolBar(QStringLiteral("Comandi"));
  ToolBarMAIN->setObjectName(QStringLiteral("ToolBarMAIN"));
  QHash<QString, QMenu*> contenitore;
  for (const SottoMenu& m : kSottoMenu) {
    auto* menu = new QMenu(TestoComando(QLatin1String(m.nome)), this);
    menu->setObjectName(QLatin1String(m.nome));
    siSTAMPE->addMenu(menu);
    comandi_.insert(menu->objectName(), menu->menuAction());
    for (const char* v : m.voci) contenitore.insert(QLatin1String(v), menu);
    if (menu->objectName() == QLatin1String("BarSubItemCOMPONI")) shared::ServiziAree::pratiche().menuComponiDocumenti = menu;
  }
  auto nuovo = [&](const QString& nome, const QString& testo) {
    auto* a = new QAction(testo.isEmpty() ? TestoComando(nome) : testo, this);
    a->setObjectName(nome);
    comandi_.insert(nome, a);
    return a;
  };
  for (const PulsanteComando& p : PulsantiComando()) {
    QAction* a = nuovo(p.nome, p.testo);
    const Comando c = p.comando;
    connect(a, &QAction::triggered, this, [this, c] { EseguiComando(c.numero, c.variante); });
    QMenu* menu = contenitore.value(p.nome, c.numero <= 11 && c.variante == 0 ? siMODIFICA : siSTAMPE);
    menu->addAction(a);
    if (c.numero <= 9 && c.variante == 0) ToolBarMAIN->addAction(a);
  }
  if (QAction* stampa = comandi_.value(QStringLiteral("btnStampa"))) ToolBarMAIN->addAction(stampa);
  for (const char* n : kStampePagine) contenitore.value(QLatin1String(n), siSTAMPE)->addAction(nuovo(QLatin1String(n), {}));
  for (const char* n : kSenzaMenu) addAction(nuovo(QLatin1String(n), {}));
  // The tools menu moves these into their places and gives their captions.
  for (const char* n : kAltriComandi) siSTRUMENTI->addAction(nuovo(QLatin1String(n), QStringLiteral(" ")));
  comandi_.insert(QStringLiteral("siSTAMPE"), siSTAMPE->menuAction());
  // The accounting mode: two exclusive buttons.
  auto* modo = new QActionGroup(this);
  btnSelezioneContabilitaOrdinaria = new QAction(QStringLiteral("Contabilità ordinaria"), modo);
  btnSelezioneContabilitaOrdinaria->setObjectName(QStringLiteral("btnSelezioneContabilitaOrdinaria"));
  btnSelezionePrimaNota = new QAction(QStringLiteral("Prima nota"), modo);
  btnSelezionePrimaNota->setObjectName(QStringLiteral("btnSelezionePrimaNota"));
  for (QAction* a : {btnSelezioneContabilitaOrdinaria, btnSelezionePrimaNota}) {
    a->setCheckable(true);
    comandi_.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, &MainForm::btnSelezioneContabilitaOrdinariaClick);
  }
  siSTRUMENTI->addActions(modo->actions());
  ToolBarMAIN->addSeparator()->setObjectName(QStringLiteral("SeparatoreModalitaContabile"));
  ToolBarMAIN->addActions(modo->actions());
}

QAction* MainForm::comando(const QString& nome) const { return comandi_.value(nome); }

void MainForm::CollegaEventiMain() {
  connect(NavBarMAIN, &BarraNavigazione::linkCliccato, this,
          [this](QToolButton* l) { NavBarMAINLinkClick(NavBarMAIN, l); });
  connect(NavBarMAIN, &BarraNavigazione::gruppoPremuto, this, &MainForm::NavBarMAINGroupPress);
  for (QTreeWidget* t : {TreeListPRATICHE, TreeListPARCELLAZIONE}) {
    // The denial would come back with every box closed: the focus returning with the
    // window enters again only for a user who holds the right.
    t->installEventFilter(new IngressoAlbero(t, [this, t](bool ritorno) {
      if (!ritorno) {
        TreeListEnter(t);
      } else if (UtenteAbilitato(t == TreeListPRATICHE ? 8 : 9, 1)) {
        // The focus comes back with the window: the window that had it (a list's popup
        // of the page about to be replaced) is still being left, so the page is
        // changed once that is over.
        QTimer::singleShot(0, this, [this, albero = QPointer<QTreeWidget>(t)] {
          if (albero && albero->hasFocus()) TreeListEnter(albero);
        });
      }
    }));
    connect(t, &QTreeWidget::currentItemChanged, this, [this, t] {
      if (!inIngressoAlbero_) TreeListFocusedNodeChanged(t, t->hasFocus() ? t : nullptr);
    });
  }
  // The focus also moves while a closed dialog is being destroyed, its children half
  // gone: the states are recomputed on the next turn of the loop, once it is.
  auto* rinvio = new QTimer(this);
  rinvio->setSingleShot(true);
  rinvio->setInterval(0);
  connect(rinvio, &QTimer::timeout, this, &MainForm::UpdateItems);
  connect(qApp, &QApplication::focusChanged, this, [rinvio] { rinvio->start(); });
  auto* suggerimenti = new FiltroSuggerimenti(this, [this](const QString& t) { ShowHint(t); });
  suggerimenti->setObjectName(QStringLiteral("FiltroSuggerimenti"));
  installEventFilter(suggerimenti);
  connect(PageControlNAVBAR, &QStackedWidget::currentChanged, this, &MainForm::UpdateItems);
  pannelliStato[2]->installEventFilter(new Osservatore(pannelliStato[2], QEvent::MouseButtonDblClick, [this] {
    // Developers open the archive folder from the status bar.
    if (pannelliStato[2]->text().trimmed().isEmpty() || !ModalitaSviluppo()) return;
    const bool rete = dati_->TableSETTAGGI.value(QStringLiteral("CONNESSIONE")).toString() == QLatin1String("RETE");
    const QString cartella = rete ? PercorsoDatabaseServer : dati_->TableSETTAGGI.value(QStringLiteral("DATABASE")).toString();
    if (!cartella.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(cartella));
  }));
}

// This product's fixed configuration of the main window.
void MainForm::ApplicaConfigurazioneProdotto() {
  if (GruppoNavigazione* g = NavBarMAIN->gruppo(QStringLiteral("NavBarMAINGroupSOGGETTI"))) g->impostaComprimibile(false);
  if (QToolButton* l = NavBarMAIN->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI")))
    l->setText(QStringLiteral("Anagrafica clienti"));
  if (GruppoNavigazione* g = NavBarMAIN->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE"))) {
    g->impostaTitolo(QStringLiteral("Registro documenti"));
    g->impostaComprimibile(false);
  }
  TreeListPARCELLAZIONE->topLevelItem(0)->setText(0, QStringLiteral("Fatture e parcelle"));
  // The register's sector-study view and the subjects' client category come with the ISA tables.
  const bool studiSettore = RegistroVoci::registrata(QStringLiteral("btnTabellaStudiSettore"));
  TreeListPARCELLAZIONE->topLevelItem(3)->setHidden(!studiSettore);
  TreeListPARCELLAZIONE->setFixedHeight(studiSettore ? 81 : 61);
  // What they are on show for is the menus' and the command states' to say.
  for (const char* n : kComandiDaRegistrare)
    if (QAction* a = comando(QLatin1String(n)); a && !RegistroVoci::registrata(QLatin1String(n))) a->setVisible(false);
  // The pages' own widgets of the fixed configuration, wherever their pages put them.
  if (auto* gruppi = findChild<QWidget*>(QStringLiteral("LookupComboBoxGRUPPI"))) gruppi->setEnabled(false);
  for (const char* n : {"LabelCODICEALFACPDEFAULT", "ButtonEditCODICEALFACPDEFAULT"})
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) w->hide();
  for (const char* n : {"LabelSS_CLIENTELA", "ButtonEditSS_CLIENTELA"})
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) w->setVisible(studiSettore);
  // The subject tabs stay hidden until the area that fills them registers them.
  for (const char* n : kSchedeDaRegistrare)
    if (auto* foglio = findChild<QWidget*>(QLatin1String(n)); foglio && !RegistroVoci::registrata(QLatin1String(n)))
      for (QWidget* p = foglio->parentWidget(); p; p = p->parentWidget())
        if (auto* schede = qobject_cast<QTabWidget*>(p)) {
          schede->setTabVisible(schede->indexOf(foglio), false);
          break;
        }
}

// After a successful sign-in, once the working tables are open.
void MainForm::dopoAccesso() {
  for (const QPointer<Pagina>& p : incorporate_)
    if (p) p->dopoAccesso();
  AggiornaModuliAttivi();
  AggiornaModalitaContabile();
  ApplicaConfigurazioneProdotto();
  PageControlMAIN->setCurrentIndex(1);
  UpdateItems();
}

// A link is on show while what it opens is there: the built-in page its area made,
// or the hosted kind some area registered. An area turns its link on by
// registering its page; nothing here names an area.
bool MainForm::linkDisponibile(const QToolButton* link) const {
  if (!link) return false;
  const QString nome = link->objectName();
  if (nome == QLatin1String("NavBarMAINItemELENCOSOGGETTI")) return true;
  if (nome == QLatin1String("NavBarMAINItemRICERCHESOGGETTI")) return paginaIncorporata(PaginaMain::ElencoSoggetti);
  if (nome == QLatin1String("NavBarMAINItemRICERCAIPERTESTUALE")) return paginaIncorporata(PaginaMain::RicercaIpertestuale);
  if (nome == QLatin1String("NavBarMAINItemAGENDA")) return paginaIncorporata(PaginaMain::Agenda);
  // The repertory's links show only to a user who may see the repertory.
  if (link->property("tipo").toInt() == TipoPagina::RepertorioTelematico &&
      !UtenteAbilitato(link->property("diritto").toInt(), LivelloVisualizza))
    return false;
  return RegistroPagine::registrata(link->property("tipo").toInt());
}

void MainForm::AggiornaModuliAttivi() {
  for (GruppoNavigazione* g : NavBarMAIN->gruppi())
    for (QToolButton* l : g->link()) l->setVisible(linkDisponibile(l));
  TreeListPRATICHE->setVisible(RegistroPagine::registrata(TipoPagina::RegistroPratiche));
  aggiornaGruppiNavigazione();
  if (GruppoNavigazione* g = NavBarMAIN->gruppo(QStringLiteral("NavBarMAINGroupPARCELLAZIONE")); g && AltezzaSchermo() > 768)
    g->impostaEspanso(true);
  // The fee-note grid of the subject card only shows the documents.
  if (auto* griglia = findChild<QAbstractItemView*>(QStringLiteral("GridSOGGETTIFATTUREDBTableView1"))) {
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
  }
}

// A group shows while one of its links or its tree does; "Soggetti" and the fee
// notes always, "Calcolo imposte" only while the settings ask for it.
void MainForm::aggiornaGruppiNavigazione() {
  const db::Table& settaggi = dati_->TableSETTAGGI;
  const bool imposte = settaggi.isActive() && settaggi.value(QStringLiteral("VISUALIZZACALCOLOIMPOSTE")).toBool();
  for (GruppoNavigazione* g : NavBarMAIN->gruppi()) {
    const QString nome = g->objectName();
    bool visibile = nome == QLatin1String("NavBarMAINGroupSOGGETTI") || nome == QLatin1String("NavBarMAINGroupPARCELLAZIONE");
    for (const QToolButton* l : g->link()) visibile = visibile || !l->isHidden();
    if (nome == QLatin1String("NavBarMAINGroupPRATICHE")) visibile = !TreeListPRATICHE->isHidden();
    if (nome == QLatin1String("NavBarMAINGroupIMPOSTE")) visibile = visibile && imposte;
    g->setVisible(visibile);
  }
}

void MainForm::AggiornaModalitaContabile() {
  db::Table parametri;
  bool primaNota = false;
  if (dati_->SessionDATA.isOpen() &&
      ApriTabella(parametri, &dati_->SessionDATA, dati_->TableSETTAGGI.value(QStringLiteral("DATABASE")).toString(),
                  QStringLiteral("PARAMETRI"), {}, {.solaLettura = true}) &&
      !parametri.isEmpty())
    primaNota = parametri.value(QStringLiteral("PRIMANOTA")).toBool();
  btnSelezionePrimaNota->setChecked(primaNota);
  btnSelezioneContabilitaOrdinaria->setChecked(!primaNota);
  QToolButton* linkPrimaNota = NavBarMAIN->link(QStringLiteral("NavBarMAINItemPRIMANOTA"));
  QToolButton* linkOrdinaria = NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA"));
  const bool contabilita = linkDisponibile(linkPrimaNota) || linkDisponibile(linkOrdinaria);
  linkPrimaNota->setVisible(primaNota && linkDisponibile(linkPrimaNota));
  linkOrdinaria->setVisible(!primaNota && linkDisponibile(linkOrdinaria));
  // The mode buttons choose between pages some area must offer.
  for (QAction* a : {btnSelezionePrimaNota, btnSelezioneContabilitaOrdinaria}) a->setVisible(contabilita);
  aggiornaGruppiNavigazione();
}

void MainForm::btnSelezioneContabilitaOrdinariaClick() {
  const bool primaNota = btnSelezionePrimaNota->isChecked();
  db::Table parametri;
  QString errore;
  if (ApriTabella(parametri, &dati_->SessionDATA, dati_->TableSETTAGGI.value(QStringLiteral("DATABASE")).toString(),
                  QStringLiteral("PARAMETRI")) &&
      !parametri.isEmpty() && parametri.edit()) {
    parametri.setValue(QStringLiteral("PRIMANOTA"), primaNota);
    if (!parametri.post(&errore)) MessaggioErrore(QStringLiteral("Impossibile registrare la modalità contabile"), errore);
  }
  AggiornaModalitaContabile();
  const QString ospitata = foglioOspitato_ ? foglioOspitato_->windowTitle() : QString();
  if (ospitata == TitoloTipoPagina(TipoPagina::ContabilitaOrdinaria) && btnSelezionePrimaNota->isChecked())
    NavBarMAINLinkClick(nullptr, NavBarMAIN->link(QStringLiteral("NavBarMAINItemPRIMANOTA")));
  else if (ospitata == TitoloTipoPagina(TipoPagina::PrimaNota) && btnSelezioneContabilitaOrdinaria->isChecked())
    NavBarMAINLinkClick(nullptr, NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA")));
}

void MainForm::liberaOspitata() {
  if (!foglioOspitato_) return;
  QWidget* foglio = foglioOspitato_;
  PageControlNAVBAR->removeWidget(foglio);
  foglioOspitato_ = nullptr;
  paginaOspitata_ = nullptr;
  delete foglio;
}

void MainForm::CreaFormInTabSheet(int nTipo, QToolButton* link) {
  if (paginaOspitata_ && !paginaOspitata_->scriviInUscita()) return;  // a refused value keeps the user there
  CursoreAttesa attesa;
  if (dati_->TableSOGGETTI.state() == db::DataSetState::Edit || dati_->TableSOGGETTI.state() == db::DataSetState::Insert)
    dati_->TableSOGGETTI.post();
  const int tipo = TipoPaginaNormalizzato(nTipo);
  nLastActivePageIndex = PageControlNAVBAR->currentIndex();
  const QString titolo = TitoloTipoPagina(tipo);
  // A document or practice editor never survives a change of page.
  if (foglioOspitato_) {
    const QString attuale = foglioOspitato_->windowTitle();
    if (attuale == TitoloTipoPagina(TipoPagina::Pratica) || attuale == TitoloTipoPagina(TipoPagina::ParcellaNuova))
      liberaOspitata();
  }
  ParametriPagina par;
  if (tipo == TipoPagina::RegistroFatture) {
    const QTreeWidgetItem* nodo = TreeListPARCELLAZIONE->currentItem();
    par.tipoDocumento = (nodo ? TreeListPARCELLAZIONE->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(nodo)) : 0) + 1;
  }
  if (tipo == TipoPagina::RegistroPratiche && TreeListPRATICHE->currentItem())
    par.tipoDocumento = TreeListPRATICHE->indexOfTopLevelItem(TreeListPRATICHE->currentItem()) + 1;  // nStato
  if (tipo == TipoPagina::ParcellaDaRegistro && dati_->TableFATTURE.isActive())
    par.idParcella = dati_->TableFATTURE.value(QStringLiteral("IDUNICO")).toLongLong();
  if (tipo == TipoPagina::ParcellaDaRegistro || tipo == TipoPagina::ParcellaDaContabilita ||
      tipo == TipoPagina::ParcellaNuova)
    par.pannelloSuperiore = false;
  if (link) par.link = link->objectName();
  if (nTipo < 0) par.idPratica = -qint64(nTipo);

  if (foglioOspitato_ && foglioOspitato_->windowTitle() == titolo) {
    if (paginaOspitata_) paginaOspitata_->riusa(par);
    PageControlNAVBAR->setCurrentWidget(foglioOspitato_);
    if (paginaOspitata_ && tipo == TipoPagina::RegistroFatture) {
      QWidget* f = paginaOspitata_->focusPredefinito();
      (f ? f : paginaOspitata_.data())->setFocus();
    }
    return;
  }
  if (foglioOspitato_) {
    if (paginaOspitata_) {
      paginaOspitata_->salvaModifiche();
      if (tipo == TipoPagina::ParcellaDaContabilita) par.idParcella = paginaOspitata_->fatti().idDocumentoSelezionato;
    }
    liberaOspitata();
  }
  auto* foglio = new QWidget;
  foglio->setObjectName(QStringLiteral("TabSheetOSPITATO"));
  foglio->setWindowTitle(titolo);
  auto* l = new QVBoxLayout(foglio);
  l->setContentsMargins(0, 0, 0, 0);
  PageControlNAVBAR->addWidget(foglio);
  foglioOspitato_ = foglio;
  std::unique_ptr<Pagina> pagina = RegistroPagine::crea(tipo);
  if (!pagina) return;  // an empty hidden page; no page becomes active
  pagina->impostaParametri(par);
  Pagina* p = pagina.release();
  l->addWidget(p);
  paginaOspitata_ = p;
  if (!p->carica()) return;
  foglio->setWindowTitle(p->titolo());
  PageControlNAVBAR->setCurrentWidget(foglio);
  QWidget* f = p->focusPredefinito();
  (f ? f : p)->setFocus();
}

void MainForm::NavBarMAINLinkClick(QObject* sender, QToolButton* link) {
  if (!link) return;
  if (paginaOspitata_ && !paginaOspitata_->scriviInUscita()) return;  // a refused value keeps the user there
  {
    CursoreAttesa attesa;
    SalvaTabelleForm(dati_->tabelle());
    GruppoNavigazione* gruppo = NavBarMAIN->gruppoDi(link);
    NavBarMAIN->impostaGruppoAttivo(gruppo);
    NavBarMAIN->selezionaLink(link);
    const QString nome = link->objectName();
    ParametriPagina par;
    par.link = nome;
    auto mostra = [&](int indice) {
      if (Pagina* p = paginaIncorporata(indice)) p->riusa(par);
      PageControlNAVBAR->setCurrentIndex(indice);
    };
    const int diritto = link->property("diritto").toInt();
    const bool concesso = diritto == 0 || UtenteAbilitato(diritto, 1);
    if (nome == QLatin1String("NavBarMAINItemELENCOSOGGETTI") || nome == QLatin1String("NavBarMAINItemRICERCHESOGGETTI")) {
      mostra(PaginaMain::ElencoSoggetti);
    } else if (nome == QLatin1String("NavBarMAINItemAGENDA")) {
      mostra(PaginaMain::Agenda);
    } else if (nome == QLatin1String("NavBarMAINItemRICERCAIPERTESTUALE")) {
      if (concesso) mostra(PaginaMain::RicercaIpertestuale);
      else if (sender) MostraMessaggio(messaggioNegato(link->property("funzione").toString()));
    } else if (concesso) {
      CreaFormInTabSheet(link->property("tipo").toInt(), link);
    } else if (sender) {
      MostraMessaggio(messaggioNegato(link->property("funzione").toString()));
    }
    if (gruppo && !gruppo->espanso()) gruppo->impostaEspanso(true);
  }
  UpdateItems();
}

void MainForm::TreeListEnter(QTreeWidget* albero) {
  if (!albero->currentItem()) return;
  const bool pratiche = albero == TreeListPRATICHE;
  if (UtenteAbilitato(pratiche ? 8 : 9, 1)) {
    inIngressoAlbero_ = true;
    CreaFormInTabSheet(pratiche ? TipoPagina::RegistroPratiche : TipoPagina::RegistroFatture);
    inIngressoAlbero_ = false;
  } else {
    MostraMessaggio(messaggioNegato(pratiche ? QStringLiteral("Registro pratiche") : QStringLiteral("Parcellazione")));
    NavBarMAIN->deselezionaLink();
  }
  UpdateItems();
}

void MainForm::TreeListFocusedNodeChanged(QTreeWidget* albero, QObject* sender) {
  if (!albero->currentItem()) return;
  const bool pratiche = albero == TreeListPRATICHE;
  if (UtenteAbilitato(pratiche ? 8 : 9, 1))
    CreaFormInTabSheet(pratiche ? TipoPagina::RegistroPratiche : TipoPagina::RegistroFatture);
  else if (sender)
    MostraMessaggio(messaggioNegato(pratiche ? QStringLiteral("Registro pratiche") : QStringLiteral("Parcellazione")));
  UpdateItems();
}

void MainForm::NavBarMAINGroupPress(GruppoNavigazione* gruppo) {
  if (!gruppo) return;
  for (const QString& nome : GruppiDaComprimere(gruppo->objectName(), !gruppo->espanso(), AltezzaSchermo()))
    if (GruppoNavigazione* g = NavBarMAIN->gruppo(nome)) g->impostaEspanso(false);
}

// "Copia" with no text editor in focus, outside the subjects list (whose copy is its
// own): the record a person looks at, the focused grid's or tree's selected rows, goes
// to the desktop's clipboard as text. True when the command was answered here.
bool MainForm::copiaRigheDellaPagina() {
  if (PageControlNAVBAR->currentIndex() == PaginaMain::ElencoSoggetti) return false;
  if (QWidget* e = EditorAttivo()) {
    // An editor copies its selection; with nothing selected a person is told what to do.
    bool selezione = true;
    if (auto* c = qobject_cast<QComboBox*>(e); c && c->lineEdit()) e = c->lineEdit();
    if (auto* l = qobject_cast<QLineEdit*>(e)) selezione = l->hasSelectedText();
    else if (auto* t = qobject_cast<QTextEdit*>(e)) selezione = t->textCursor().hasSelection();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(e)) selezione = p->textCursor().hasSelection();
    if (selezione) return false;
    MostraMessaggio(QStringLiteral("Selezionare il testo o le righe da copiare."));
    return true;
  }
  const auto vistaDi = [](QWidget* w) -> QAbstractItemView* {
    for (; w; w = w->parentWidget())
      if (auto* v = qobject_cast<QAbstractItemView*>(w)) return v;
    return nullptr;
  };
  QWidget* pagina = PageControlNAVBAR->currentWidget();
  QAbstractItemView* vista = vistaDi(QApplication::focusWidget());
  if (vista && pagina && !pagina->isAncestorOf(vista)) vista = nullptr;
  // A grid whose page makes a copy of its own (a practice's properties as their
  // descriptions) leaves the command to that page.
  if (vista && vista->property(ProprietaCopiaDellaPagina).toBool()) return false;
  if (!vista) {
    Pagina* p = PageControlNAVBAR->currentIndex() < nTabSheetStandard ? paginaIncorporata(PageControlNAVBAR->currentIndex())
                                                                     : paginaOspitata_.data();
    vista = p ? vistaDi(p->focusPredefinito()) : nullptr;
  }
  const QString testo = TestoRigheSelezionate(vista);
  if (testo.isEmpty()) {
    MostraMessaggio(QStringLiteral("Selezionare il testo o le righe da copiare."));
    return true;
  }
  QApplication::clipboard()->setText(testo);
  MostraMessaggio(QStringLiteral("Le righe selezionate sono state copiate nel blocco degli appunti."));
  return true;
}

void MainForm::EseguiComando(int nAction, int nSottoAction) {
  if (nAction == 2 && nSottoAction == 0 && copiaRigheDellaPagina()) return;
  if (InstradaComando(nAction, nSottoAction, PageControlNAVBAR->currentIndex(), nTabSheetStandard) ==
      Destinazione::AzioneMain) {
    ActionListMAIN->esegui(nAction);
    return;
  }
  if (paginaOspitata_) paginaOspitata_->Trafficator(nAction, nSottoAction);
}

void MainForm::ActionWIZARDINCARICOExecute(bool superBonus) {
  const auto& wizard = ServiziAree::registroPratiche().wizardIncarico;
  if (!wizard) return;
  qint64 soggetto = 0, documento = 0;
  bool conSuperBonus = false;
  const int attiva = PageControlNAVBAR->currentIndex();
  if (attiva == PaginaMain::ElencoSoggetti) {
    // The subjects page's focused subject is the main window's SOGGETTI row.
    db::Table& t = dati().TableSOGGETTI;
    if (t.isActive() && !t.isEmpty()) soggetto = t.value(QStringLiteral("CODICE")).toLongLong();
  } else if (attiva == nTabSheetStandard && paginaOspitata_ && paginaOspitata_->tipo() == TipoPagina::RegistroFatture) {
    // Only the fee-note register hands its document over, and only there the super-bonus flag counts.
    const FattiPagina f = paginaOspitata_->fatti();
    soggetto = f.idClienteDocumento;
    documento = f.idDocumentoSelezionato;
    conSuperBonus = superBonus;
  }
  wizard(soggetto, documento, conSuperBonus);
}

IngressoStatoComandi MainForm::ingressoStatoComandi() const {
  IngressoStatoComandi in;
  in.paginaAttiva = PageControlNAVBAR->currentIndex();
  in.nTabSheetStandard = nTabSheetStandard > 0 ? nTabSheetStandard : PaginaMain::Standard;
  in.paginaPrincipale = PageControlMAIN->currentIndex() == 1;
  in.titoloOspitata = foglioOspitato_ ? foglioOspitato_->windowTitle() : QString();
  if (paginaOspitata_) in.fatti = paginaOspitata_->fatti();
  QWidget* f = QApplication::focusWidget();
  in.focusTesto = qobject_cast<QLineEdit*>(f) || qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f);
  in.diritto = [](int funzione, int livello) { return UtenteAbilitato(funzione, livello); };
  Pagina* mostrata = in.paginaAttiva < nTabSheetStandard ? paginaIncorporata(in.paginaAttiva) : paginaOspitata_.data();
  if (mostrata)
    in.statoPagina = [p = QPointer<Pagina>(mostrata)](int comando, int variante) {
      return p ? p->statoComando(comando, variante) : StatoComando{};
    };
  in.inputMultiploOre = bool(ServiziAree::azioniRecord().inputMultiploOre);
  in.aggiornamenti = VoceRegistrata(QStringLiteral("btnRicercaAggiornamentiInternet"));
  return in;
}

// Whether some page answers a button now: a command for the main window's action
// list needs a page connected to that action; one for the hosted page is the page's.
bool MainForm::pulsanteServito(const Comando& c) const {
  if (InstradaComando(c.numero, c.variante, PageControlNAVBAR->currentIndex(), nTabSheetStandard) ==
      Destinazione::AzioneMain)
    return ActionListMAIN->servita(c.numero);
  if (!paginaOspitata_) return false;
  // No hosted page of this program has a search under "Trova" (their command 11 does
  // nothing): it is not offered there.
  return c != Comando{11, 0};
}

void MainForm::UpdateItems() {
  if (!PageControlNAVBAR || !ActionListMAIN) return;
  const IngressoStatoComandi in = ingressoStatoComandi();
  const StatoComandi stato = CalcolaStatoComandi(in);
  for (auto it = stato.constBegin(); it != stato.constEnd(); ++it) {
    if (QAction* a = comando(it.key())) {
      if (it->visibile) a->setVisible(*it->visibile);
      if (it->abilitato) a->setEnabled(*it->abilitato);
      if (!it->testo.isEmpty()) a->setText(it->testo);
    } else if (auto* w = findChild<QWidget*>(it.key())) {
      if (it->visibile) w->setVisible(*it->visibile);
      if (it->abilitato) w->setEnabled(*it->abilitato);
    }
  }
  // The buttons that send a command: shown only while something answers them (and,
  // for the product's optional ones, once their area registered them); never usable
  // on the login page.
  for (const PulsanteComando& p : PulsantiComando()) {
    QAction* a = comando(p.nome);
    if (!a) continue;
    const StatoVoce v = stato.value(p.nome);
    const bool registrato = !daRegistrare(p.nome) || RegistroVoci::registrata(p.nome);
    // A button the tools menu took over is served by the routine registered for its entry.
    const bool servito = pulsanteServito(p.comando) || bool(RegistroVoci::azione(p.nome));
    a->setVisible(registrato && v.visibile.value_or(true) && servito);
    a->setEnabled(in.paginaPrincipale && v.abilitato.value_or(true));
  }
  for (const char* n : kStampePagine)
    if (QAction* a = comando(QLatin1String(n))) a->setEnabled(in.paginaPrincipale);
  AggiornaStampeMain(*this);
  // The accounting mode is the archive's: no archive, no choice.
  for (QAction* a : {btnSelezionePrimaNota, btnSelezioneContabilitaOrdinaria}) a->setEnabled(in.paginaPrincipale);
  for (const SottoMenu& m : kSottoMenu)
    if (QAction* a = comando(QLatin1String(m.nome)))
      a->setVisible(a->isVisible() && a->menu() && haVociVisibili(a->menu()) &&
                    (!daRegistrare(a->objectName()) || RegistroVoci::registrata(a->objectName())));
}

void MainForm::ShowHint(const QString& suggerimento) {
  if (SuggerimentoDaMostrare(suggerimento)) pannelliStato[0]->setText(suggerimento);
}

}  // namespace shell
