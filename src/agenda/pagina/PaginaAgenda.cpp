/*
 * Builds the agenda page, with a calendar and a filterable list stacked behind one tab bar, and
 * carries the user's commands to the event storage, the archive tables and the printers. After
 * sign-in the storage is opened and handed to the calendar; from then on the current row of
 * TableUTENTEAGENDA says whose agenda is on show, while TableUTENTECORRENTE says who is signed in.
 * AnchorDate ties navigator, tabs and calendar to one day. shared::AgendaAggiornabile is the gate
 * for reading the storage again: it is raised before a full refresh and lowered when the reload is
 * complete. Operations that write SCHEDULER rows directly must end with a storage reload, and
 * reminders and calendar must let go of the storage before it is replaced or closed.
 */
#include "agenda/pagina/PaginaAgenda.h"

#include "agenda/ServiziAgenda.h"
#include "agenda/cloud/ImportaCloud.h"
#include "agenda/editor/ControlliEditor.h"
#include "agenda/editor/EditorEvento.h"
#include "agenda/editor/InserisciEvento.h"
#include "agenda/pagina/NavigatoreDate.h"
#include "agenda/pagina/PannelloToDo.h"
#include "agenda/pagina/RegoleAgenda.h"
#include "agenda/pagina/VociCollegate.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/promemoria/Promemoria.h"
#include "agenda/stampe/EsportaAgenda.h"
#include "agenda/stampe/StampaAgenda.h"
#include "agenda/stampe/StampeAgenda.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace agenda {

namespace {

const QString kCodice = QStringLiteral("CODICE");
const QString kLogin = QStringLiteral("LOGIN");
const char* const kSincronizzazioni[] = {"Sincronizza con Google Calendar", "Sincronizza con iCloud", "Sincronizza con Outlook"};
// Right number asked of shared::UtenteAbilitato before the "Visualizza agenda di" submenu is shown
// and before the list's user combo is enabled.
constexpr int kDirittoAgendaAltri = 14;

// Fetched afresh at each use instead of being kept in a member; callers test it for null, which is
// why so many methods open with that check.
shared::DatiMainForm* dati() { return shared::MainForm(); }

// No calendar outside the archive is reached from this program: its entries say so.
void aggiungiSincronizzazioni(QMenu* menu) {
  // The menu is also the context object of the connections, so entries and handlers disappear with
  // it. menuContenuto relies on this, since its menu is deleted on closing.
  for (const char* t : kSincronizzazioni)
    menu->addAction(QString::fromLatin1(t), menu, [] {
      shared::MostraMessaggio(QStringLiteral("La sincronizzazione con calendari esterni non è disponibile in questo programma."));
    });
}
// A null field reads as false, so a row whose DONE or PRIVATE was not filled in counts as to do
// and not private.
bool vero(const QVariant& v) { return !v.isNull() && v.toBool(); }

// The list shows done rows struck out in grey.
class ModelloElenco : public shared::ModelloTabella {
 public:
  using shared::ModelloTabella::ModelloTabella;
  // Answers just the font and text colour of done rows; other roles, and rows still to do, fall
  // through to the base model.
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if ((ruolo == Qt::FontRole || ruolo == Qt::ForegroundRole) && i.isValid() && tabella()) {
      // A table without a DONE field gives a negative index and the row is drawn normally.
      const int campo = tabella()->fieldIndex(QStringLiteral("DONE"));
      if (campo >= 0 && vero(tabella()->valueAt(i.row(), campo))) {
        if (ruolo == Qt::ForegroundRole) return QColor(128, 128, 128);
        // Only the strike-out is set on this font: the item delegate resolves it against the
        // view's own, so family and size stay those of the grid.
        QFont f;
        f.setStrikeOut(true);
        return f;
      }
    }
    return shared::ModelloTabella::data(i, ruolo);
  }
};

// The rows of a table copied field by field into a new row of another (its key left out).
bool copiaRiga(const db::Table& da, db::Table& a, const QVariantMap& sostituzioni, QString* errore) {
  // errore is filled by post alone; when append fails the result is false and the text stays as
  // the caller left it.
  if (!a.append()) return false;
  for (const db::FieldDef& f : da.definition().fields) {
    // Fields the target does not have are skipped, which lets the same function copy SCHEDULER to
    // the clipboard table and back even if the two differ.
    if (f.type == QLatin1Char('+') || !a.hasField(f.name)) continue;
    // contains() decides, not the value: a substitution holding a null is written as null. That is
    // how callers blank a field, for instance CAPTION in segnaFatto, instead of inheriting the
    // source's text.
    a.setValue(f.name, sostituzioni.contains(f.name) ? sostituzioni.value(f.name) : da.value(f.name));
  }
  // The new row is written here, after the fields are in place, so one post covers the copy.
  return a.post(errore);
}

// Opens SCHEDULER on the caller's own table object, leaving the shared TableSCHEDULER and its
// filter alone. With an id, say 42, the table holds that one row; with QVariant() it is unfiltered
// and serves to append. An id that has no row still returns true with an empty table, so callers
// reading a row also test isEmpty().
bool apriScheduler(db::Table& t, const QVariant& id) {
  shared::DatiMainForm* m = dati();
  if (!m) return false;
  t.setSession(&m->SessionDATA);
  t.setTableName(QStringLiteral("SCHEDULER"));
  if (!t.open()) return false;
  if (id.isValid()) t.setFilter(QStringLiteral("ID = ?"), {id});
  return true;
}

// The clipboard is a memory table of the session and is not created here: when it does not exist
// the result is false, and copy and paste do nothing. setMemory must come before open, since it
// says where the table is looked for.
bool apriAppunti(db::Table& t) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->SessionDATA.memoryTableExists(QStringLiteral("AGENDA_CLIPBOARD"))) return false;
  t.setSession(&m->SessionDATA);
  t.setMemory(true);
  t.setTableName(QStringLiteral("AGENDA_CLIPBOARD"));
  return t.open();
}

// Values that detach an event from its external calendars when it goes to another user's agenda,
// so the row there does not carry the first one's identifiers. The variants are typed nulls: they
// are valid values that clear the field, unlike a plain QVariant().
QVariantMap senzaSincronizzazioni() {
  return {{QStringLiteral("SYNC_ID_GOOGLE"), QVariant(QMetaType::fromType<QString>())},
          {QStringLiteral("SYNC_ID_GOOGLE_STRING"), QVariant(QMetaType::fromType<QString>())},
          {QStringLiteral("SYNC_ID_ICLOUD"), QVariant(QMetaType::fromType<QString>())}};
}

// Menu texts use the ampersand to mark a shortcut letter, while a question box would print it:
// "Ro&ssi" is asked about as "Rossi".
QString senzaAmpersand(QString s) { return s.remove(QLatin1Char('&')); }

// Ties the wait cursor to a scope, so early returns restore it too. Qt keeps override cursors on a
// stack, which makes nesting work: visualizzaRigaElenco may hold one while AggiornaAgendaUtente
// sets another. Copying is forbidden because a second destructor would pop a cursor it did not
// push.
struct CursoreAttesa {
  CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
  CursoreAttesa(const CursoreAttesa&) = delete;
  CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

}  // namespace

// Builds widgets and connections only. No archive data is read here; dopoAccesso does that once a
// session is open.
PaginaAgenda::PaginaAgenda(QWidget* parent) : shared::Pagina(0, parent) {
  setObjectName(QStringLiteral("TabSheetAGENDA"));
  AnchorDate = QDate::currentDate();
  costruisci();
}

// Detaches from the storage without closing it; closing belongs to primaDellaChiusura.
PaginaAgenda::~PaginaAgenda() {
  // The view's list and the reminders leave the storage before the storage may go.
  promemoria_.reset();
  Scheduler1->impostaStorage(nullptr, {});
}

// The order of the two addWidget calls fixes the page numbers, 0 for the calendar and 1 for the
// list, which the rest of the class tests by number. Signals are connected last: adding the first
// tab already makes the tab bar emit currentChanged, and a handler connected by then would run
// cambiaVista on a page only half built.
void PaginaAgenda::costruisci() {
  QHBoxLayout* barra = costruisciBarra();
  PageControlAGENDA = new QStackedWidget(this);
  PageControlAGENDA->setObjectName(QStringLiteral("cxPageControlAGENDA"));
  PageControlAGENDA->addWidget(costruisciCalendario());
  PageControlAGENDA->addWidget(costruisciFoglioElenco());
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addLayout(barra);
  l->addWidget(PageControlAGENDA, 1);
  costruisciMenu();
  collegaCalendario();
  collegaElenco();
}

// The order of the captions fixes the tab numbers used throughout: 0 Giornaliera, 1 Planner, 2
// Settimanale, 3 Mensile, 4 Annuale, 5 Elenco. cambiaVista switches on them, and 0 to 4 are also
// passed to the agenda print as its layout, so a tab inserted in the middle would shift both.
QHBoxLayout* PaginaAgenda::costruisciBarra() {
  TabControlAGENDAVIEW = new QTabBar(this);
  TabControlAGENDAVIEW->setObjectName(QStringLiteral("cxTabControlAGENDAVIEW"));
  for (const char* t : {"Giornaliera", "Planner", "Settimanale", "Mensile", "Annuale", "Elenco"})
    TabControlAGENDAVIEW->addTab(QString::fromLatin1(t));
  // The views' tabs share the width there is, rather than widening the page past the window.
  TabControlAGENDAVIEW->setUsesScrollButtons(true);
  TabControlAGENDAVIEW->setElideMode(Qt::ElideRight);
  // Its menu is not fixed: cambiaVista swaps in the list's menu on tab 5 and the calendar's on the
  // others.
  ToolButtonAGENDA = new QToolButton(this);
  ToolButtonAGENDA->setObjectName(QStringLiteral("JvXPToolButtonAGENDA"));
  ToolButtonAGENDA->setText(QStringLiteral("Agenda"));
  ToolButtonAGENDA->setPopupMode(QToolButton::InstantPopup);
  auto* barra = new QHBoxLayout;
  barra->addWidget(ToolButtonAGENDA);
  barra->addWidget(TabControlAGENDAVIEW, 1);
  return barra;
}

// Page 0: the navigator and the to-do pane beside the calendar.
QWidget* PaginaAgenda::costruisciCalendario() {
  auto* foglioAgenda = new QSplitter(Qt::Horizontal);
  foglioAgenda->setObjectName(QStringLiteral("cxTabSheetAGENDA"));
  auto* sinistra = new QWidget;
  auto* ls = new QVBoxLayout(sinistra);
  ls->setContentsMargins(0, 0, 0, 0);
  DateNavigator = new NavigatoreDate;
  DateNavigator->setObjectName(QStringLiteral("cxScheduler1DateNavigator"));
  PanelTODOLIST = new QWidget;
  PanelTODOLIST->setObjectName(QStringLiteral("PanelTODOLIST"));
  PanelTODOLIST->setLayout(new QVBoxLayout);
  PanelTODOLIST->layout()->setContentsMargins(0, 0, 0, 0);
  ToDo = new PannelloToDo;
  PanelTODOLIST->layout()->addWidget(ToDo);
  ls->addWidget(DateNavigator);
  ls->addWidget(PanelTODOLIST, 1);
  Scheduler1 = new VistaAgenda;
  Scheduler1->setObjectName(QStringLiteral("cxScheduler1"));
  ScrollScheduler = new QScrollArea;
  // The scroll area may stretch the calendar to the space there is; cambiaVista still sizes it by
  // hand in the day view, where the height has to be right before scrolling.
  ScrollScheduler->setWidgetResizable(true);
  ScrollScheduler->setWidget(Scheduler1);
  // The day view pins its header at the top of what is shown: a scroll repaints it whole.
  connect(ScrollScheduler->verticalScrollBar(), &QScrollBar::valueChanged, Scheduler1, qOverload<>(&QWidget::update));
  foglioAgenda->addWidget(sinistra);
  foglioAgenda->addWidget(ScrollScheduler);
  // Index 1 is the calendar's side: extra width goes there, while the navigator and the to-do pane
  // keep theirs.
  foglioAgenda->setStretchFactor(1, 1);
  return foglioAgenda;
}

// Page 1: the list's filter bar and grid.
QWidget* PaginaAgenda::costruisciFoglioElenco() {
  auto* foglioElenco = new QWidget;
  foglioElenco->setObjectName(QStringLiteral("cxTabSheetAGENDAELENCO"));
  auto* le = new QVBoxLayout(foglioElenco);
  // Two rows of filters, so that the list fits a 1280-pixel window.
  auto* filtri = new QHBoxLayout;
  auto* altriFiltri = new QHBoxLayout;
  // etichetta captures this pointer by reference and adds to whichever row it points at, so
  // reassigning it to altriFiltri further down moves the following filters to the second row.
  QHBoxLayout* riga = filtri;
  const auto etichetta = [&](const char* t, QWidget* w) {
    riga->addWidget(new QLabel(QString::fromUtf8(t)));
    riga->addWidget(w);
  };
  DateEditDALLADATA = new shared::EditorData;
  DateEditDALLADATA->setObjectName(QStringLiteral("cxDateEditDALLADATA"));
  DateEditALLADATA = new shared::EditorData;
  DateEditALLADATA->setObjectName(QStringLiteral("cxDateEditALLADATA"));
  for (shared::EditorData* d : {DateEditDALLADATA, DateEditALLADATA}) {
    // An empty date is allowed and means no bound on that side: costruisciElenco then passes an
    // empty text in the filter.
    d->setPermettiVuota(true);
    d->setMaximumWidth(100);
  }
  LookupComboBoxLUOGO = new QComboBox;
  LookupComboBoxLUOGO->setObjectName(QStringLiteral("cxLookupComboBoxLUOGO"));
  // Editable, so a place outside the list can be typed. For the same reason collegaElenco follows
  // its text and not its index.
  LookupComboBoxLUOGO->setEditable(true);
  ComboBoxUTENTE = new QComboBox;
  ComboBoxUTENTE->setObjectName(QStringLiteral("cxComboBoxUTENTE"));
  CheckBoxDONE = new QCheckBox(QStringLiteral("Visualizza anche eventi terminati"));
  CheckBoxDONE->setObjectName(QStringLiteral("cxCheckBoxDONE"));
  ComboBoxCATEGORIA = new QComboBox;
  ComboBoxCATEGORIA->setObjectName(QStringLiteral("cxComboBoxCATEGORIA"));
  CheckBoxTDL = new QCheckBox(QStringLiteral("Visualizza anche to-do-list"));
  CheckBoxTDL->setObjectName(QStringLiteral("cxCheckBoxTDL"));
  etichetta(" Dalla data:", DateEditDALLADATA);
  etichetta(" Alla data:", DateEditALLADATA);
  etichetta(" Luogo:", LookupComboBoxLUOGO);
  etichetta(" Utente:", ComboBoxUTENTE);
  filtri->addStretch(1);
  riga = altriFiltri;
  etichetta(" Categoria:", ComboBoxCATEGORIA);
  altriFiltri->addWidget(CheckBoxDONE);
  altriFiltri->addWidget(CheckBoxTDL);
  altriFiltri->addStretch(1);
  GridAGENDAELENCO = new shared::VistaGriglia;
  GridAGENDAELENCO->setObjectName(QStringLiteral("cxGridAGENDAELENCODBTableView1"));
  GridAGENDAELENCO->setToolTip(QStringLiteral("Agenda (Elenco)"));
  GridAGENDAELENCO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridAGENDAELENCO->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridAGENDAELENCO->setWordWrap(true);
  // The indicator is only a drawing here. The rows are ordered by costruisciElenco through the
  // table's index, and it is costruisciElenco that sets the arrow to match.
  GridAGENDAELENCO->horizontalHeader()->setSortIndicatorShown(true);
  GridAGENDAELENCO->horizontalHeader()->setSectionsClickable(true);
  GridAGENDAELENCO->setContextMenuPolicy(Qt::CustomContextMenu);
  le->addLayout(filtri);
  le->addLayout(altriFiltri);
  le->addWidget(GridAGENDAELENCO, 1);
  return foglioElenco;
}

// The toolbar button's menu and the list's.
void PaginaAgenda::costruisciMenu() {
  // One menu serves both the toolbar button and menuOperazioni, so an entry added here shows up in
  // both places.
  PopupMenuAGENDA = new QMenu(this);
  PopupMenuAGENDA->setObjectName(QStringLiteral("PopupMenuAGENDA"));
  PopupMenuAGENDA->addAction(QStringLiteral("Nuovo evento"), this, [this] { apriEditor(nullptr); });
  PopupMenuAGENDA->addAction(QStringLiteral("Elimina evento"), this, [this] { eliminaEventoSelezionato(); });
  PopupMenuAGENDA->addSeparator();
  // "Aggiorna" reads the archive again: what other workstations wrote appears.
  QAction* aggiorna = PopupMenuAGENDA->addAction(QStringLiteral("Aggiorna"), this, [this] {
    AggiornaAgendaUtente();
    ToDo->FiltraToDoListUtente();
  });
  aggiorna->setObjectName(QStringLiteral("MenuItemAGGIORNA"));
  aggiorna->setShortcut(QKeySequence(Qt::Key_F5));
  // The action is also added to the page itself, so F5 works with the menu closed, and the context
  // limits it to when the page or one of its children has the focus.
  aggiorna->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(aggiorna);
  MenuVisualizzaAgendaDi = PopupMenuAGENDA->addMenu(QStringLiteral("Visualizza agenda di"));
  MenuVisualizzaAgendaDi->setObjectName(QStringLiteral("VisualizzaAgendaITEM"));
  PopupMenuAGENDA->addSeparator();
  // Goes through the navigator instead of the calendar: its signal reaches selezioneNavigatore,
  // which picks the right view. If today is already the selected day no signal comes and nothing
  // moves.
  PopupMenuAGENDA->addAction(QStringLiteral("Vai alla data odierna"), this, [this] {
    DateNavigator->seleziona(QDate::currentDate(), QDate::currentDate());
  })->setObjectName(QStringLiteral("MenuItemOGGI"));
  PopupMenuAGENDA->addSeparator();
  PopupMenuAGENDA->addAction(QStringLiteral("Stampa ..."), this, [] { shared::EseguiComando(12); });
  PopupMenuAGENDA->addAction(QStringLiteral("Esporta in Excel ..."), this, [this] {
    // The last argument is true on tab 4, the yearly view.
    EseguiEsportaAgendaInExcel(DateNavigator->inizioSelezione(), DateNavigator->fineSelezione(),
                               TabControlAGENDAVIEW->currentIndex() == 4);
  });
  PopupMenuAGENDA->addSeparator();
  aggiungiSincronizzazioni(PopupMenuAGENDA);
  // The right and the users are read at each opening, so a new sign-in or a changed list of
  // agendas shows without rebuilding the page.
  connect(PopupMenuAGENDA, &QMenu::aboutToShow, this, [this] {
    MenuVisualizzaAgendaDi->menuAction()->setVisible(shared::UtenteAbilitato(kDirittoAgendaAltri, 1));
    riempiMenuUtenti(MenuVisualizzaAgendaDi, "MenuITEMVisualizzaAgenda",
                     [this](const QVariant& c, const QString&) { CambiaUtenteAgenda(c); });
  });
  PopupMenuAGENDAELENCO = new QMenu(this);
  PopupMenuAGENDAELENCO->setObjectName(QStringLiteral("PopupMenuAGENDAELENCO"));
  QAction* dettaglio = PopupMenuAGENDAELENCO->addAction(QStringLiteral("Visualizza dettaglio"));
  dettaglio->setShortcut(QKeySequence(Qt::Key_F2));
  connect(dettaglio, &QAction::triggered, this, [this] { visualizzaRigaElenco(); });
  PopupMenuAGENDAELENCO->addSeparator();
  QAction* esporta = PopupMenuAGENDAELENCO->addAction(QStringLiteral("Esporta elenco in formato Excel"));
  esporta->setObjectName(QStringLiteral("MenuItemESPORTAEXCELAGENDAELENCO"));
  // The grid is handed over by object name and not by pointer, so the name given in
  // costruisciFoglioElenco cannot be changed on its own.
  connect(esporta, &QAction::triggered, this,
          [this] { shared::EseguiAzioneMainDa(QStringLiteral("ActionESPORTAINEXCEL"), GridAGENDAELENCO->objectName()); });
  PopupMenuAGENDAELENCO->addSeparator();
  // This submenu and the next start empty. aggiornaMenuElenco finds them by object name when the
  // menu opens and fills them according to the row, so the names must stay the same in both
  // places.
  QMenu* sposta = PopupMenuAGENDAELENCO->addMenu(QStringLiteral("Sposta evento in agenda di"));
  sposta->setObjectName(QStringLiteral("MenuItemSPOSTAAGENDAELENCO"));
  QMenu* copia = PopupMenuAGENDAELENCO->addMenu(QStringLiteral("Copia evento in agenda di"));
  copia->setObjectName(QStringLiteral("MenuItemCOPIAAGENDAELENCO"));
  connect(PopupMenuAGENDAELENCO, &QMenu::aboutToShow, this, &PaginaAgenda::aggiornaMenuElenco);
  ToolButtonAGENDA->setMenu(PopupMenuAGENDA);
}

// Joins the calendar and the navigator to the page in two ways: std::function members they call
// when they need an answer (is this event closed, what text, which days have events), and signals
// for what the user does. The functions read the users' tables when called, so they need no update
// when the agenda user changes.
void PaginaAgenda::collegaCalendario() {
  Scheduler1->chiuso = [this](const SchedulerEvent& e) { return chiusoAlVisitatore(e); };
  Scheduler1->testoEvento = [this](const SchedulerEvent& e) {
    return chiusoAlVisitatore(e) ? QStringLiteral("Evento privato") : e.Caption();
  };
  Scheduler1->intestazioneGiorno = [](const QDate& g) { return IntestazioneGiorno(g, QDate::currentDate()); };
  // Computes the navigator's day marks for the signed-in user, whoever's agenda is on show. One
  // pass over the events spreads each over the days it touches, within the range asked for.
  DateNavigator->eventiGiorni = [this](const QDate& da, const QDate& a) {
    QHash<QDate, EventiDelGiorno> esito;
    SchedulerDBStorage* s = ServiziAgenda::Storage();
    if (!s) return esito;
    const QVariant io = codiceUtenteCorrente();
    SchedulerFilteredEventList lista;
    // Times are fractional days, so 1.0 / 86400 is one second. For a month the range runs from
    // 00:00:01 of the first day to 23:59:59 of the last, which keeps out an event that ends at the
    // opening midnight or starts at the closing one.
    s->GetEvents(lista, DataOraDa(da) + 1.0 / 86400, DataOraDa(a.addDays(1)) - 1.0 / 86400, io);
    for (int i = 0; i < lista.Count(); ++i) {
      SchedulerControlEvent* e = lista.GetEvent(i);
      // Events of other resources are dropped, so the marks stay those of the signed-in user while
      // another agenda is loaded.
      if (e->ResourceID().toLongLong() != io.toLongLong()) continue;
      const bool fatto = vero(e->CustomField(QStringLiteral("DONE")));
      // A second is taken off the end because an end at midnight belongs to the day before: an
      // all-day event from the 5th at 00:00 to the 6th at 00:00 marks the 5th only.
      const QDate fine = DataQt(e->Finish() - 1.0 / 86400);
      // The loop is clipped to the days asked for. The inner qMax covers an event of no length at
      // midnight: starting and ending on the 5th at 00:00, its end less one second falls on the
      // 4th, and without the qMax no day would be marked.
      for (QDate g = qMax(da, DataQt(e->Start())); g <= qMin(a, qMax(fine, DataQt(e->Start()))); g = g.addDays(1)) {
        EventiDelGiorno& d = esito[g];
        // The first event of a day sets the flag and the later ones can only lower it: a done
        // event followed by one to do gives true, then false. It has to run before presenti is
        // raised, as presenti tells the first event from the others.
        d.tuttiFatti = d.presenti ? d.tuttiFatti && fatto : fatto;
        d.presenti = true;
      }
    }
    return esito;
  };
  // cambiaVista sets the tab itself, and the guard stops that change from coming back here as if
  // the user had clicked, which would call it a second time and move AnchorDate.
  connect(TabControlAGENDAVIEW, &QTabBar::currentChanged, this, [this](int i) {
    if (!inCambioVista_) cambiaVista(i, true);
  });
  connect(DateNavigator, &NavigatoreDate::selezioneCambiata, this, &PaginaAgenda::selezioneNavigatore);
  connect(Scheduler1, &VistaAgenda::doppioClic, this, [this](SchedulerControlEvent* e) { apriEditor(e); });
  // The builder may return null, for a private event of another user for instance, and then no
  // menu opens. popup returns at once, so the menus free themselves on closing.
  connect(Scheduler1, &VistaAgenda::richiestaMenu, this, [this](const QPoint& g, SchedulerControlEvent* e) {
    if (QMenu* m = e ? menuEvento(e) : menuContenuto()) m->popup(g);
  });
  // A dragged event may leave one day and reach another, so the bold days have to be read again.
  connect(Scheduler1, &VistaAgenda::eventoSpostato, this, [this] { DateNavigator->invalida(); });
}

// The list's filters rebuild it; a header click orders it.
void PaginaAgenda::collegaElenco() {
  // Dates rebuild the list when editing ends, not at each keystroke, since a half-typed date is no
  // filter. The filter handlers can fire freely: costruisciElenco returns at once unless the list
  // is on show.
  for (shared::EditorData* d : {DateEditDALLADATA, DateEditALLADATA})
    connect(d, &QLineEdit::editingFinished, this, [this] { costruisciElenco(); });
  connect(LookupComboBoxLUOGO, &QComboBox::currentTextChanged, this, [this] { costruisciElenco(); });
  connect(ComboBoxCATEGORIA, &QComboBox::currentIndexChanged, this, [this] { costruisciElenco(); });
  connect(ComboBoxUTENTE, &QComboBox::currentIndexChanged, this, [this] { costruisciElenco(); });
  for (QCheckBox* c : {CheckBoxDONE, CheckBoxTDL}) connect(c, &QCheckBox::toggled, this, [this] { costruisciElenco(); });
  // Passes the field under the clicked header, which makes costruisciElenco change the order
  // before rebuilding. Before the first build there is no model to translate the column.
  connect(GridAGENDAELENCO->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (modelloElenco_) costruisciElenco(modelloElenco_->colonna(c).campo);
  });
  connect(GridAGENDAELENCO, &QAbstractItemView::doubleClicked, this, [this] { visualizzaRigaElenco(); });
  // The position arrives in the viewport's coordinates, not the grid's; mapping it from the grid
  // would put the menu off by the height of the header.
  connect(GridAGENDAELENCO, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuAGENDAELENCO->popup(GridAGENDAELENCO->viewport()->mapToGlobal(p)); });
}

// ---- sign-in, users ----

QVariant PaginaAgenda::codiceUtenteCorrente() const {
  // Invalid when nobody is signed in. Callers compare codes with toLongLong(), so that case counts
  // as 0.
  shared::DatiMainForm* m = dati();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(kCodice) : QVariant();
}

QString PaginaAgenda::loginUtenteCorrente() const {
  shared::DatiMainForm* m = dati();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(kLogin).toString() : QString();
}

// Compares codes as numbers, so a difference in the variants' types does not matter. Without an
// open agenda user table the answer is false.
bool PaginaAgenda::AgendaAltrui() const {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableUTENTEAGENDA.isActive()) return false;
  return m->TableUTENTEAGENDA.value(kCodice).toLongLong() != codiceUtenteCorrente().toLongLong();
}

// The one test for private events in somebody else's agenda. Opening, deleting, marking as done
// and the event menu refuse on it, while the calendar and the agenda print replace the text; a new
// operation on events should ask it too.
bool PaginaAgenda::chiusoAlVisitatore(const SchedulerEvent& e) const {
  return ChiusoAlVisitatore(vero(e.CustomField(QStringLiteral("PRIVATE"))), AgendaAltrui());
}

// Runs at each sign-in but connects once per action list, remembered in azioniCollegate_:
// connecting again would make each command run twice. Until the main action list exists it returns
// without marking anything, so the next sign-in tries again.
void PaginaAgenda::collegaAzioni() {
  shared::ElencoAzioni* azioni = shared::ActionListMAIN();
  if (!azioni || azioniCollegate_ == azioni) return;
  azioniCollegate_ = azioni;
  // An action missing from the list is skipped without a word.
  const auto collega = [&](const char* nome, auto gestore) {
    if (QAction* a = azioni->perNome(QString::fromLatin1(nome)))
      connect(a, &QAction::triggered, this, [this, gestore] {
        // The main window's actions are shared by its pages, so the handler works only while this
        // page is visible.
        if (isVisible()) gestore();
      });
  };
  // The to-do grid with the focus takes the edit commands; otherwise the calendar does.
  // A new event is written only by the editor's OK: Esc leaves nothing behind.
  collega("ActionAPPENDI", [this] {
    if (PageControlAGENDA->currentIndex() != 0) {
      // The list shows the calendar's events: a new one is made as on the calendar.
      apriEditor(nullptr);
      costruisciElenco();
    } else if (ToDo->haFocus()) {
      ToDo->appendi();
    } else {
      apriEditor(nullptr);
    }
  });
  // On the list page the command does nothing. On the calendar page the focus decides between the
  // to-do entry and the selected event.
  collega("ActionELIMINA", [this] {
    if (PageControlAGENDA->currentIndex() != 0) return;
    if (ToDo->haFocus()) ToDo->elimina();
    else eliminaEventoSelezionato();
  });
  collega("ActionSPOSTASU", [this] {
    if (PageControlAGENDA->currentIndex() == 0 && ToDo->haFocus()) ToDo->sposta(true);
  });
  collega("ActionSPOSTAGIU", [this] {
    if (PageControlAGENDA->currentIndex() == 0 && ToDo->haFocus()) ToDo->sposta(false);
  });
  // With no event selected apriEditor receives null and opens the editor on a new event.
  collega("ActionVISUALIZZAEDITOR", [this] {
    if (PageControlAGENDA->currentIndex() != 0) return visualizzaRigaElenco();
    if (ToDo->haFocus()) ToDo->visualizzaEditor();
    else apriEditor(Scheduler1->eventoSelezionato());
  });
  collega("ActionSTAMPA", [this] { stampa(); });
  // The print buttons of the main window's print menus, found by name.
  QWidget* finestra = window();
  // The main window is searched when the user signs in, so its print actions must exist by then; a
  // name not found is skipped. As with the shared actions, a hidden page does not answer.
  const auto pulsante = [&](const char* nome, std::function<void()> gestore) {
    if (QAction* a = finestra ? finestra->findChild<QAction*>(QLatin1String(nome)) : nullptr)
      connect(a, &QAction::triggered, this, [this, gestore] {
        if (isVisible()) gestore();
      });
  };
  pulsante("btnStampaToDoList", [this] { stampaToDo(TipoStampaToDo::DaFare); });
  pulsante("btnStampaElencoContattiDaEsaminare", [this] { stampaDaEsaminare(); });
  pulsante("btnStampaDoneList", [this] { stampaToDo(TipoStampaToDo::Fatti); });
  // The main window's cloud timer imports the signed-in user's calendar feed.
  if (QTimer* t = finestra ? finestra->findChild<QTimer*>(QStringLiteral("TimerIMPORTAEVENTICLOUD")) : nullptr)
    connect(t, &QTimer::timeout, this, [this] { importaCloud(); });
  // Adds the three agenda prints to the main window's print menu. An entry already there under the
  // same object name is left alone.
  if (QMenu* menu = finestra ? finestra->findChild<QMenu*>(QStringLiteral("BarSubItemSTAMPAAGENDA")) : nullptr) {
    const std::pair<const char*, const char*> voci[] = {{"btnStampaAgendaGiornaliera", "Giornaliera ..."},
                                                        {"btnStampaAgendaSettimanale", "Settimanale ..."},
                                                        {"btnStampaAgendaMensile", "Mensile ..."}};
    // Layout numbers parallel to voci: daily 0, weekly 2, monthly 3. The planner, 1, has no entry
    // in this menu, so the position in voci cannot be used as the layout.
    const int layout[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
      if (menu->findChild<QAction*>(QLatin1String(voci[i].first))) continue;
      QAction* a = menu->addAction(QLatin1String(voci[i].second));
      a->setObjectName(QLatin1String(voci[i].first));
      // Copied to a local and captured by value, because the entry is triggered long after the
      // loop has ended.
      const int l = layout[i];
      connect(a, &QAction::triggered, this, [this, l] {
        if (isVisible()) stampaLayout(l);
      });
    }
  }
}

// Returns an empty outcome without an open session, which can happen because the timer runs
// regardless of sign-in. Otherwise it imports, reports in the status bar and reloads only if
// something was written.
EsitoImportazioneCloud PaginaAgenda::importaCloud(const QString& certificatiCA) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->SessionDATA.isOpen()) return {};
  const EsitoImportazioneCloud esito = ImportaEventiCloud(m->SessionDATA, codiceUtenteCorrente().toLongLong(), certificatiCA);
  // New and updated items, events and to-do alike, are added up: a single change is enough to call
  // for a reload, while a run that found nothing new leaves the page as it is.
  const bool scritto = esito.eventiNuovi + esito.eventiAggiornati + esito.attivitaNuove + esito.attivitaAggiornate > 0;
  // A timer never raises a modal box: the outcome goes to the status bar.
  if (scritto || !esito.ok() || !esito.saltati.isEmpty())
    if (auto* w = qobject_cast<QMainWindow*>(window())) w->statusBar()->showMessage(esito.testo(), 15000);
  // The import may write events and to-do items, so both sides are read again: the storage through
  // AggiornaAgendaUtente and the to-do table through its own refresh.
  if (scritto) {
    shared::AgendaAggiornabile = true;
    AggiornaAgendaUtente();
    if (m->TableTODOLIST.isActive()) m->TableTODOLIST.refresh();
  }
  return esito;
}

// One set of print functions for the whole process. A member that is set takes the place of the
// built-in print in stampaToDo, stampaLayout and stampa; an unset one leaves the built-in print at
// work.
StampePaginaAgenda& StampeDellaPaginaAgenda() {
  static StampePaginaAgenda s;
  return s;
}

// The to-do list of a kind, in the order the table shows it.
void PaginaAgenda::stampaToDo(TipoStampaToDo tipo) {
  const QString indice = ToDo->perPriorita() ? QStringLiteral("PrioritaIndex") : QString();
  if (const auto& f = StampeDellaPaginaAgenda().toDoList) f(tipo, indice);
  else EseguiStampaToDoList(tipo, indice);
}

void PaginaAgenda::stampaLayout(int layout) {
  if (const auto& f = StampeDellaPaginaAgenda().agenda) f(layout);
  else EseguiStampaAgenda(layout);
}

// The agenda's print rule, first match wins: the to-do grid with the focus prints the
// entries to examine it shows (through the protocol register) or the whole to-do list,
// the list view prints the list, any other view the agenda in its own layout.
void PaginaAgenda::stampa() {
  shared::DatiMainForm* m = dati();
  if (!m) return;
  // Focus comes first because the to-do pane sits on the same page as the calendar: without this
  // test a print asked from the to-do grid would give the calendar.
  if (PageControlAGENDA->currentIndex() == 0 && ToDo->haFocus()) {
    if (ToDo->mostraDaEsaminare()) stampaDaEsaminare();
    else stampaToDo(TipoStampaToDo::Entrambi);
    return;
  }
  if (PageControlAGENDA->currentIndex() == 1) {
    if (const auto& f = StampeDellaPaginaAgenda().elenco) f(m->TableSCHEDULERELENCO);
    else EseguiStampaAgendaElenco(m->TableSCHEDULERELENCO);
    return;
  }
  // The tab number is passed as the layout: tabs 0 to 4 match the values that EseguiStampaAgenda
  // turns into a LayoutAgenda.
  stampaLayout(TabControlAGENDAVIEW->currentIndex());
}

// The register entries the agenda's user has to examine, printed by the protocol register.
void PaginaAgenda::stampaDaEsaminare() {
  shared::DatiMainForm* m = dati();
  if (!m) return;
  // The register's print belongs to the office area and is reached through a function that may be
  // unset; the user is then told so.
  const auto& stampa = shared::ServiziAree::ufficio().stampaRegistro;
  if (!stampa) {
    shared::MostraMessaggio(QStringLiteral("La stampa del registro contatti non è ancora disponibile in questa versione del programma"));
    return;
  }
  const db::Table& u = m->TableUTENTEAGENDA;
  // The code passed is the agenda user's, not the signed-in user's; 0 goes out when there is no
  // current row.
  stampa(u.isActive() && !u.isEmpty() ? u.value(QStringLiteral("CODICE")).toLongLong() : 0);
}

// Asks for the options, works out the period, reads the events for it and hands them to the PDF
// print, which receives file. False comes back for a layout outside 0 to 4, a missing storage or a
// cancelled dialog, before any event is read.
bool PaginaAgenda::EseguiStampaAgenda(int layout, QString* file) {
  shared::DatiMainForm* m = dati();
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!m || !s || layout < 0 || layout > 4) return false;
  const LayoutAgenda l = LayoutAgenda(layout);
  StampaAgendaForm f(l, this);
  if (f.exec() != QDialog::Accepted) return false;
  DatiStampaAgenda d;
  d.layout = l;
  d.tuttoIlGiorno = f.RadioButtonTUTTOILGIORNO->isChecked();
  d.orizzontale = f.RadioButtonORIZZONTALE->isChecked();
  // The period: the one shown when the layout is the view's own, else the day, week,
  // month or year of the view's first day.
  const QDate primo = Scheduler1->primoGiorno().isValid() ? Scheduler1->primoGiorno() : AnchorDate;
  // A layout equal to the tab on show prints exactly the period on screen, so several days chosen
  // in the navigator are printed together.
  if (layout == TabControlAGENDAVIEW->currentIndex()) {
    d.dal = Scheduler1->inizioPeriodo();
    d.al = Scheduler1->finePeriodo();
  } else if (l == LayoutAgenda::Settimanale) {
    // dayOfWeek() runs from 1 for Monday to 7: a Wednesday, 3, moves back two days and a Sunday
    // six.
    d.dal = primo.addDays(1 - primo.dayOfWeek());
    d.al = d.dal.addDays(6);
  } else if (l == LayoutAgenda::Mensile) {
    d.dal = QDate(primo.year(), primo.month(), 1);
    // One month on and one day back gives the last day whatever the month's length, leap
    // Februaries included.
    d.al = d.dal.addMonths(1).addDays(-1);
  } else if (l == LayoutAgenda::Annuale) {
    d.dal = QDate(primo.year(), 1, 1);
    d.al = QDate(primo.year(), 12, 31);
  } else {
    // The daily and planner layouts print the single day.
    d.dal = d.al = primo;
  }
  // Widens the period to whole years even when it came from the view. The order matters: d.dal is
  // settled first and d.al takes its year from it.
  if (l == LayoutAgenda::Annuale) d.dal = QDate(d.dal.year(), 1, 1), d.al = QDate(d.dal.year(), 12, 31);
  // The pages decide what has to be read: each is known by its first day, so the end of the last
  // one is found below by adding a week or a month to it.
  const QList<QDate> pagine = PagineStampaAgenda(l, d.dal, d.al);
  const QDate da = pagine.isEmpty() ? d.dal : pagine.first();
  QDate a = d.al;
  if (l == LayoutAgenda::Settimanale && !pagine.isEmpty()) a = pagine.last().addDays(6);
  // A month's page also shows days of the neighbouring months, so a week is read on either side.
  // For June alone the range goes from 25 May to 7 July.
  if (l == LayoutAgenda::Mensile && !pagine.isEmpty()) a = pagine.last().addMonths(1).addDays(-1).addDays(7);
  const QDate daLetto = l == LayoutAgenda::Mensile ? da.addDays(-7) : da;
  db::Table& ua = m->TableUTENTEAGENDA;
  d.utente = ua.isActive() ? ua.value(kLogin).toString() : QString();
  if (ua.isActive()) {
    d.oraInizio = ua.value(QStringLiteral("ORALAVOROINI")).toTime();
    d.oraFine = ua.value(QStringLiteral("ORALAVOROFIN")).toTime();
  }
  const QVariant risorsa = ua.isActive() ? ua.value(kCodice) : QVariant();
  SchedulerFilteredEventList lista;
  // The end is the midnight after the last day less a millisecond, which takes in the whole last
  // day without the events that start at that midnight.
  s->GetEvents(lista, DataOraDa(daLetto), DataOraDa(a.addDays(1)) - UnMillisecondo, risorsa);
  for (int i = 0; i < lista.Count(); ++i) {
    SchedulerControlEvent* e = lista.GetEvent(i);
    VoceStampaAgenda v;
    v.inizio = DataOraQt(e->Start());
    v.fine = DataOraQt(e->Finish());
    v.tuttoIlGiorno = e->AllDayEvent();
    v.fatto = vero(e->CustomField(QStringLiteral("DONE")));
    // A closed event keeps its times on paper, so the slot is seen as taken, but loses both
    // caption and place.
    const bool chiuso = chiusoAlVisitatore(*e);
    v.testo = chiuso ? QStringLiteral("Evento privato") : e->Caption();
    if (!chiuso) v.luogo = e->Location();
    d.voci.append(v);
  }
  return StampaAgendaPDF(d, file);
}

// Resets the page for a new sign-in. The order counts: old holders release the storage, the new
// storage gets its handlers, the agenda user becomes the signed-in one, then events, to-do list,
// navigator and view follow. It must be safe to run again without a restart, so it also clears
// what the previous user left in the list.
void PaginaAgenda::dopoAccesso() {
  shared::DatiMainForm* m = dati();
  if (!m || !m->SessionDATA.isOpen()) return;
  collegaAzioni();
  const QVariant io = codiceUtenteCorrente();
  // The reminders and the calendar of an earlier sign-in let go of their storage
  // before it is replaced (a sign-out leaves them on it).
  promemoria_.reset();
  Scheduler1->impostaStorage(nullptr, {});
  // May give null; the calendar then stays without a storage, and the methods that need one ask
  // ServiziAgenda::Storage() and return.
  SchedulerDBStorage* s = ServiziAgenda::ApriStorage(m->SessionDATA, io, loginUtenteCorrente());
  if (s) {
    // The storage asks this before reading again, which is why FullRefresh is called with the flag
    // raised in ricaricaStorage and AggiornaAgendaUtente.
    s->AggiornaAgenda = [] { return shared::AgendaAggiornabile; };
    s->OnEventModified = [this](SchedulerEvent& e) {
      // A copy older than the archive's would put back what another workstation
      // changed (a move in the calendar; the editor asks before it posts): overwrite,
      // or drop the move and read the stored event again.
      if (ModificatoAltrove(e) && ChiediModificaAltrove() != RispostaModificaAltrove::Sovrascrivi) {
        // Put off to the next turn of the event loop: reloading here would replace the events
        // while the storage is still handling this one. Returning true stops the change from being
        // written.
        QTimer::singleShot(0, this, [this] { ricaricaStorage(); });
        return true;
      }
      // Reached when the stored row is not newer or the user chose to overwrite; false lets the
      // storage go on with the write.
      eventoModificato(e);
      return false;
    };
    // A new event carries the same stamps as a change, so the other workstations load it.
    s->OnEventInserted = [this](SchedulerEvent& e) {
      eventoModificato(e);
      return false;
    };
    // Each workstation alerts only the signed-in user's own events.
    promemoria_ = std::make_unique<SchedulerReminders>(s);
    // True withholds the alert: it is returned when the reminder's resource is not the signed-in
    // user.
    promemoria_->OnAlertReminder = [this](const agenda::Promemoria& p) {
      return p.risorsa.toLongLong() != codiceUtenteCorrente().toLongLong();
    };
    // The second argument tells the editor that the event already exists.
    promemoria_->OnOpenEvent = [](SchedulerEvent* e) {
      if (e && ServiziEditorAgenda()) ServiziEditorAgenda()(e, false);
    };
    // Called after the handlers are set, so the first round of reminders already goes through the
    // filter above.
    promemoria_->Refresh();
  }
  {
    // Emptied so that cambiaVista, which fills the combo only when it has no entries, loads it
    // again for this user. The blocker keeps the clearing from rebuilding the list.
    const QSignalBlocker b(ComboBoxUTENTE);
    ComboBoxUTENTE->clear();
  }
  elencoCostruito_ = false;
  ordine_ = {};
  // Done before the calendar receives the storage, so that AgendaAltrui is already false when the
  // first events are drawn and the user's own private ones are not covered.
  if (m->TableUTENTEAGENDA.isActive()) m->TableUTENTEAGENDA.locate(kCodice, {io});
  AnchorDate = QDate::currentDate();
  Scheduler1->impostaStorage(s, io);
  CambiaUtenteAgenda(io);
  // CambiaUtenteAgenda connects the to-do list only when its grid already has a model, so at the
  // first sign-in this call is the one that does it.
  ToDo->collega(ordineToDoUtente());
  ToDo->AlternaListaDaEsaminare(false);
  DateNavigator->seleziona(AnchorDate, AnchorDate);
  {
    // The tab is moved silently because cambiaVista is called just below, with false so that
    // AnchorDate stays on today instead of following an old calendar selection.
    const QSignalBlocker b(TabControlAGENDAVIEW);
    TabControlAGENDAVIEW->setCurrentIndex(0);
  }
  cambiaVista(0, false);
}

// The same order as at sign-in: reminders, then calendar, and only when both have let go is the
// storage closed.
void PaginaAgenda::primaDellaChiusura() {
  promemoria_.reset();
  Scheduler1->impostaStorage(nullptr, {});
  ServiziAgenda::ChiudiStorage();
}

void PaginaAgenda::aggiorna() {
  // The archive is queried only in server mode, where other workstations may have written. The
  // call is not a plain question: when it answers yes it also moves this user's refresh stamp, so
  // the flag has to be raised at once or the news would be lost.
  if (shared::ModalitaServer && AgendaModificataDaAltri()) shared::AgendaAggiornabile = true;
  if (shared::AgendaAggiornabile) AggiornaAgendaUtente();
}

// The filter is applied again only on the ordinary to-do list; with the entries to examine on show
// it would take their place.
void PaginaAgenda::riusa(const shared::ParametriPagina& p) {
  Pagina::riusa(p);
  if (!ToDo->mostraDaEsaminare()) ToDo->FiltraToDoListUtente();
}

QWidget* PaginaAgenda::focusPredefinito() const {
  return PageControlAGENDA->currentIndex() == 1 ? static_cast<QWidget*>(GridAGENDAELENCO) : Scheduler1;
}

// The numbers in the first case are answered and enabled, those in the second answered but
// switched off, so they are not offered while the agenda is on show. Other numbers and non-zero
// variants keep the default state.
shared::StatoComando PaginaAgenda::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  if (variante != 0) return s;
  switch (comando) {
    case 5: case 7: case 10: s.gestito = true; break;
    case 4: case 18: case 20: s.gestito = true; s.abilitato = false; break;
    default: break;
  }
  return s;
}

QMenu* PaginaAgenda::menuOperazioni() {
  if (PageControlAGENDA->currentIndex() == 1) return PopupMenuAGENDAELENCO;
  return PopupMenuAGENDA;
}

// Moves the current row of TableUTENTEAGENDA, which is the real change of user: what follows reads
// code, hours and scale from that row. A code that is not found returns before storage and
// calendar are touched.
void PaginaAgenda::CambiaUtenteAgenda(const QVariant& codice) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableUTENTEAGENDA.isActive() || !m->TableUTENTEAGENDA.locate(kCodice, {codice})) return;
  shared::AgendaAggiornabile = true;
  db::Table& ua = m->TableUTENTEAGENDA;
  if (SchedulerDBStorage* s = ServiziAgenda::Storage()) s->SetReminderDefault(vero(ua.value(QStringLiteral("AGENDAAVVISO"))));
  Scheduler1->impostaScala(ScalaTempoDaArchivio(ua.value(QStringLiteral("AGENDATIMESCALE")).toInt()));
  AggiornaAgendaUtente();
  // The to-do list follows the agenda user, in the signed-in user's order.
  if (ToDo->GridTODOLIST->model()) ToDo->collega(ordineToDoUtente());
}

// Comes from the signed-in user's row even when another agenda is open; 0 when there is no such
// row.
int PaginaAgenda::ordineToDoUtente() const {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return 0;
  return m->TableUTENTECORRENTE.value(QStringLiteral("TODOLISTINDEX")).toInt();
}

// The full reload for the agenda user: table filter, storage resource, events, working hours,
// calendar and navigator. ricaricaStorage is the lighter choice when the user has not changed.
void PaginaAgenda::AggiornaAgendaUtente() {
  shared::DatiMainForm* m = dati();
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!m || !s || !m->TableUTENTEAGENDA.isActive()) return;
  CursoreAttesa attesa;
  db::Table& ua = m->TableUTENTEAGENDA;
  const QVariant codice = ua.value(kCodice);
  const QString login = ua.value(kLogin).toString();
  if (m->TableSCHEDULER.isActive()) m->TableSCHEDULER.setFilter(QStringLiteral("RESOURCEID = ?"), {codice});
  // Resource, filter and refresh sit between BeginUpdate and EndUpdate, so listeners get one
  // change and do not draw the new user with the old events.
  s->BeginUpdate();
  s->ImpostaRisorsaDaUtente(ua);
  s->SetFiltroRisorsa(codice);
  // Raised here as well because some callers, such as the F5 entry, arrive with the flag down, and
  // the storage would then refuse to read.
  shared::AgendaAggiornabile = true;
  s->FullRefresh();
  s->EndUpdate();
  Scheduler1->impostaOrarioLavoro(ua.value(QStringLiteral("ORALAVOROINI")).toTime(),
                                  ua.value(QStringLiteral("ORALAVOROFIN")).toTime());
  // Set before the storage is handed over, so the calendar already knows whose agenda it is when
  // it takes the events.
  Scheduler1->agendaAltrui = AgendaAltrui();
  Scheduler1->impostaStorage(s, codice);
  DateNavigator->invalida();
  // Lowered last: from here aggiorna() does nothing until a change raises the flag again.
  shared::AgendaAggiornabile = false;
}

// Compares the latest AGENDALASTUPDATE among the other users who have a login with this user's
// AGENDALASTREFRESH. If somebody wrote at 10:05 and the last refresh was at 10:00 the answer is
// true and the stamp moves to now, so the next call says false until there is a newer write.
bool PaginaAgenda::AgendaModificataDaAltri() {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return false;
  db::Table& io = m->TableUTENTECORRENTE;
  const QDateTime ultima = db::scalar(m->SessionDATA,
                                      QStringLiteral("SELECT MAX(AGENDALASTUPDATE) FROM SOGGETTI WHERE CODICE <> ? AND "
                                                     "LOGIN IS NOT NULL AND LOGIN <> ''"),
                                      {io.value(kCodice)})
                               .toDateTime();
  const QDateTime vista = io.value(QStringLiteral("AGENDALASTREFRESH")).toDateTime();
  // No stamp from the others means nothing to read. A user who has never refreshed has no valid
  // date of his own, so any stamp from the others counts as news.
  if (!ultima.isValid() || (vista.isValid() && ultima <= vista)) return false;
  if (io.edit()) {
    io.setValue(QStringLiteral("AGENDALASTREFRESH"), QDateTime::currentDateTime());
    io.post();
  }
  return true;
}

// Stamps the event and the agenda user's row with the same time. The stamp on the row is what
// other workstations compare in AgendaModificataDaAltri; the one on the event dates that single
// change.
void PaginaAgenda::eventoModificato(SchedulerEvent& e) {
  shared::DatiMainForm* m = dati();
  QDateTime adesso = DataOraQt(Adesso());
  // Cut to whole seconds: 10:15:30.742 is written as 10:15:30 in both places.
  adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second()));
  e.SetCustomFieldValueByName(QStringLiteral("LASTUPDATE"), adesso);
  if (!m || !m->TableUTENTEAGENDA.isActive()) return;
  db::Table& ua = m->TableUTENTEAGENDA;
  // The row is read again before editing, so the stamp goes onto its current contents and not onto
  // an old copy.
  ua.refresh();
  if (ua.edit()) {
    ua.setValue(QStringLiteral("AGENDALASTUPDATE"), adesso);
    ua.post();
  }
  // These open tables are read again after the post so that they do not go on holding the user's
  // data from before the stamp.
  for (db::Table* t : {&m->TableSOGGETTI, &m->TableUTENTI})
    if (t->isActive()) t->refresh();
  // The signed-in user's own table is read again only when the event is his, since otherwise
  // another user's row was stamped.
  if (m->TableUTENTECORRENTE.isActive() && e.ResourceID().toLongLong() == codiceUtenteCorrente().toLongLong())
    m->TableUTENTECORRENTE.refresh();
}

// Reads the events again for the same user, as needed after rows were written straight to the
// archive. The flag is raised just for the refresh and then put back, so a call made while it is
// down does not leave a further full reload pending for aggiorna().
void PaginaAgenda::ricaricaStorage() {
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!s) return;
  const bool prima = std::exchange(shared::AgendaAggiornabile, true);
  s->FullRefresh();
  shared::AgendaAggiornabile = prima;
  Scheduler1->ricarica();
  DateNavigator->invalida();
}

// ---- views ----

void PaginaAgenda::cambiaVista(int indice, bool daUtente) {
  // Moves the whole page to a tab's view. daUtente is true only for a click on the tab bar, and
  // then the day selected in the view being left becomes AnchorDate; calls from the code have
  // already set it.
  inCambioVista_ = true;
  if (TabControlAGENDAVIEW->currentIndex() != indice) TabControlAGENDAVIEW->setCurrentIndex(indice);
  inCambioVista_ = false;
  if (daUtente && Scheduler1->modo() != ModoVista::Settimana && Scheduler1->inizioSelezione().isValid() &&
      PageControlAGENDA->currentIndex() == 0)
    AnchorDate = Scheduler1->inizioSelezione().date();
  {
    // Without the blocker the navigator's signal would reach selezioneNavigatore, which calls this
    // method again.
    const QSignalBlocker b(DateNavigator);
    DateNavigator->seleziona(AnchorDate, AnchorDate);
  }
  if (indice == 5) {
    ToolButtonAGENDA->setMenu(PopupMenuAGENDAELENCO);
    shared::DatiMainForm* m = dati();
    ComboBoxUTENTE->setEnabled(shared::UtenteAbilitato(kDirittoAgendaAltri, 1));
    {
      // The categories are read at each visit, so new ones appear, and the earlier choice is found
      // again by its text. Signals stay blocked because clearing and filling would rebuild the
      // list several times over.
      const QSignalBlocker b(ComboBoxCATEGORIA);
      const QString prima = ComboBoxCATEGORIA->currentText();
      ComboBoxCATEGORIA->clear();
      // The empty first entry stands for no filter: costruisciElenco takes a category only from
      // index 1 on.
      ComboBoxCATEGORIA->addItem(QString());
      if (m) {
        db::Query q(&m->SessionDATA);
        q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE WHERE TIPO = 11 ORDER BY DESCRIZIONE"));
        if (q.open())
          for (; !q.eof(); q.next()) ComboBoxCATEGORIA->addItem(q.value(0).toString().toUpper());
      }
      // findText gives -1 when the earlier category is gone; qMax turns that into the empty entry.
      ComboBoxCATEGORIA->setCurrentIndex(qMax(0, ComboBoxCATEGORIA->findText(prima)));
    }
    // Unlike the categories, the places are loaded once and then kept. The table's existence is
    // checked before the query is opened.
    if (m && LookupComboBoxLUOGO->count() == 0) {
      const QSignalBlocker b(LookupComboBoxLUOGO);
      LookupComboBoxLUOGO->addItem(QString());
      db::Query q(&m->SessionDATA);
      q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM UFFICIPRATICHE ORDER BY DESCRIZIONE"));
      if (m->SessionDATA.tableExists(QStringLiteral("UFFICIPRATICHE")) && q.open())
        for (; !q.eof(); q.next()) LookupComboBoxLUOGO->addItem(q.value(0).toString());
    }
    // Has to come before the list is built, as costruisciElenco returns at once unless page 1 is
    // on show.
    PageControlAGENDA->setCurrentIndex(1);
    // Filled on the first visit after a sign-in, since dopoAccesso empties it. "TUTTI" at index 0
    // means no user filter.
    if (ComboBoxUTENTE->count() == 0 && m) {
      const QSignalBlocker b(ComboBoxUTENTE);
      ComboBoxUTENTE->addItem(QStringLiteral("TUTTI"));
      db::Query q(&m->SessionDATA);
      q.setSql(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE UTENTI = ? AND LOGIN IS NOT NULL ORDER BY LOGIN"));
      q.addBind(QStringLiteral("SI"));
      if (q.open())
        for (; !q.eof(); q.next()) ComboBoxUTENTE->addItem(q.value(0).toString());
      // MatchFixedString ignores case, so a login written in another case is still found. The list
      // opens on the agenda user; if he is missing, qMax falls back to "TUTTI".
      const int i = ComboBoxUTENTE->findText(m->TableUTENTEAGENDA.value(kLogin).toString(), Qt::MatchFixedString);
      ComboBoxUTENTE->setCurrentIndex(qMax(0, i));
    }
    // The combos were filled with their signals blocked, so this single call builds the list with
    // the filters as they now stand.
    costruisciElenco();
    return;
  }
  ToolButtonAGENDA->setMenu(PopupMenuAGENDA);
  PageControlAGENDA->setCurrentIndex(0);
  switch (indice) {
    case 0: Scheduler1->mostra(ModoVista::Giorno, AnchorDate, 1); break;
    case 1: Scheduler1->mostra(ModoVista::Planner, AnchorDate, 1); break;
    case 2: applicaSettimana(); break;
    case 3: Scheduler1->mostra(ModoVista::Mese, AnchorDate); break;
    case 4: Scheduler1->mostra(ModoVista::Anno, AnchorDate); break;
    default: break;
  }
  // A whole day runs from midnight to the next midnight, the form nuovoEvento recognises as an
  // all-day event.
  Scheduler1->selezionaTempo(QDateTime(AnchorDate, QTime(0, 0)), QDateTime(AnchorDate.addDays(1), QTime(0, 0)));
  // Asks the calendar and not the tab, because applicaSettimana may have shown the week as seven
  // day columns, and the same scrolling is then wanted.
  if (Scheduler1->modo() == ModoVista::Giorno) {
    // The working day's first cell selected and at the top.
    const QTime ini = dati() && dati()->TableUTENTEAGENDA.isActive()
                          ? dati()->TableUTENTEAGENDA.value(QStringLiteral("ORALAVOROINI")).toTime()
                          : QTime();
    // Eight o'clock stands in when the agenda user has no starting hour.
    const QDateTime inizio(AnchorDate, ini.isValid() ? ini : QTime(8, 0));
    // One cell long: with a 30-minute scale and an 08:00 start, 08:00 to 08:30 is selected. It
    // replaces the whole-day selection made just above, so a new event starts as a timed one.
    Scheduler1->selezionaTempo(inizio, inizio.addSecs(Scheduler1->scala() * 60));
    Scheduler1->adjustSize();
    // The new height is given by hand before scrolling: a scroll bar cuts its value to the range
    // it has, and with the previous view's height the working hours might not be reachable.
    ScrollScheduler->widget()->resize(ScrollScheduler->viewport()->width(), Scheduler1->sizeHint().height());
    ScrollScheduler->verticalScrollBar()->setValue(Scheduler1->puntoDi(inizio).y() - 40);
  }
}

// Two forms of the week, chosen by the agenda user's SETTIMACOLONNA: seven columns in the day
// view, or the week view proper. The day comes from the navigator, with AnchorDate as the
// fallback, so callers must have set the navigator first, as cambiaVista does.
void PaginaAgenda::applicaSettimana() {
  shared::DatiMainForm* m = dati();
  const QDate primo = DateNavigator->inizioSelezione().isValid() ? DateNavigator->inizioSelezione() : AnchorDate;
  if (m && m->TableUTENTEAGENDA.isActive() && vero(m->TableUTENTEAGENDA.value(QStringLiteral("SETTIMACOLONNA")))) {
    const QDate lunedi = primo.addDays(-shared::GiornoSettimana(primo));
    Scheduler1->mostra(ModoVista::Giorno, lunedi, 7);
  } else {
    Scheduler1->mostra(ModoVista::Settimana, primo);
  }
}

// Turns a selection in the navigator into a view. The weekly tab shows that week; several days, or
// the daily tab, lead to the day view; a single day on another calendar tab keeps the view and
// moves it there.
void PaginaAgenda::selezioneNavigatore(const QDate& inizio, const QDate& fine) {
  const int tab = TabControlAGENDAVIEW->currentIndex();
  if (tab == 2) {
    applicaSettimana();
    return;
  }
  // Both ends count: from the 3rd to the 5th is 2 + 1 = 3 days.
  const int giorni = int(inizio.daysTo(fine)) + 1;
  Scheduler1->selezionaTempo(QDateTime(inizio, QTime(0, 0)), QDateTime(fine.addDays(1), QTime(0, 0)));
  if (tab == 0 || giorni > 1) {
    AnchorDate = inizio;
    {
      // Silent, or the tab's handler would run cambiaVista and replace the run of days with a
      // single one.
      const QSignalBlocker b(TabControlAGENDAVIEW);
      TabControlAGENDAVIEW->setCurrentIndex(0);
    }
    ToolButtonAGENDA->setMenu(PopupMenuAGENDA);
    PageControlAGENDA->setCurrentIndex(0);
    // At most 14 columns: a run of 20 days shows its first 14.
    Scheduler1->mostra(ModoVista::Giorno, inizio, qMin(giorni, 14));
    // A single day goes on to cambiaVista for the selected working cell and the scrolling; a run
    // of days stops at the columns above.
    if (giorni == 1) cambiaVista(0, false);
    return;
  }
  AnchorDate = inizio;
  if (tab >= 1 && tab <= 4) cambiaVista(tab, false);
}

// The scale takes effect at once and is then stored in the agenda user's row, from which
// CambiaUtenteAgenda reads it next time. If the row cannot be edited the new scale lasts only on
// screen.
void PaginaAgenda::impostaScalaTempo(int minuti) {
  shared::DatiMainForm* m = dati();
  Scheduler1->impostaScala(minuti);
  if (!m || !m->TableUTENTEAGENDA.isActive() || !m->TableUTENTEAGENDA.edit()) return;
  m->TableUTENTEAGENDA.setValue(QStringLiteral("AGENDATIMESCALE"), minuti);
  m->TableUTENTEAGENDA.post();
  for (db::Table* t : {&m->TableSOGGETTI, &m->TableUTENTI, &m->TableUTENTECORRENTE})
    if (t->isActive()) t->refresh();
}

// ---- the list ----

void PaginaAgenda::costruisciElenco(const QString& campoColonna) {
  // Rebuilds the list's memory table from the filters and shows it. Every filter handler ends
  // here, and so do the operations on list rows, which is why it first checks that the list is on
  // show.
  shared::DatiMainForm* m = dati();
  if (!m || !m->SessionDATA.isOpen() || PageControlAGENDA->currentIndex() != 1) return;
  CursoreAttesa attesa;
  // Only a click on a header passes a field; the other callers keep the order already chosen.
  if (!campoColonna.isEmpty()) ClicIntestazione(ordine_, campoColonna);
  FiltroElenco f;
  // The dates as the editors read them ("28/12" is of this year), left or not yet.
  const auto testo = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  f.dallaData = testo(DateEditDALLADATA->valore());
  f.allaData = testo(DateEditALLADATA->valore());
  f.luogo = LookupComboBoxLUOGO->currentText();
  // Index 0 is the entry that filters nothing, so it is sent as an empty text and not by its
  // caption; otherwise "TUTTI" below would be looked for as a login.
  f.categoria = ComboBoxCATEGORIA->currentIndex() > 0 ? ComboBoxCATEGORIA->currentText() : QString();
  f.utente = ComboBoxUTENTE->currentIndex() > 0 ? ComboBoxUTENTE->currentText() : QString();
  f.terminati = CheckBoxDONE->isChecked();
  f.todo = CheckBoxTDL->isChecked();
  db::Table& t = m->TableSCHEDULERELENCO;
  // Closed before the memory table behind it is rebuilt, and opened again only on success. After a
  // failure it stays inactive, which the operations on list rows check before reading from it.
  t.close();
  QString errore;
  const bool ok = CostruisciElenco(m->SessionDATA, f, ordine_, codiceUtenteCorrente(), &errore);
  if (ok) {
    t.setSession(&m->SessionDATA);
    t.setMemory(true);
    t.setTableName(QLatin1String(TabellaElenco));
    t.setReadOnly(true);
    t.open();
    // The index carries the order chosen on the header; first() then puts the cursor on the top
    // row of that order.
    t.setIndexName(QLatin1String(IndiceElenco));
    t.first();
  }
  // The model is made once and bound to the shared table object, which stays the same while it is
  // closed and opened again; later calls only change the contents.
  if (!modelloElenco_) {
    QList<shared::ColonnaGriglia> colonne;
    const auto colonna = [&](const char* campo, const char* titolo, int larghezza) {
      shared::ColonnaGriglia c;
      c.campo = QLatin1String(campo);
      c.titolo = QLatin1String(titolo);
      c.larghezza = larghezza;
      colonne << c;
    };
    colonna("UTENTE", "UTENTE", 90);
    colonna("MESSAGE", "DESCRIZIONE", 380);
    colonna("START", "INIZIO", 130);
    colonna("FINISH", "FINE", 130);
    colonna("LOCATION", "LUOGO", 150);
    colonna("CATEGORIA", "CATEGORIA", 150);
    modelloElenco_ = new ModelloElenco(&t, colonne, this);
    GridAGENDAELENCO->impostaModello(modelloElenco_);
    GridAGENDAELENCO->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  int col = modelloElenco_->colonnaDi(ordine_.campo);
  // The order may be on CAPTION, while the description column shows MESSAGE, so the arrow is put
  // on that column.
  if (ordine_.campo == QLatin1String("CAPTION")) col = modelloElenco_->colonnaDi(QStringLiteral("MESSAGE"));
  GridAGENDAELENCO->horizontalHeader()->setSortIndicator(col, ordine_.discendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  elencoCostruito_ = ok;
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile costruire l'elenco dell'agenda"), errore);
}

// ---- operations on events ----

SchedulerEvent* PaginaAgenda::eventoSelezionatoNelloStorage() const {
  // The calendar holds its own view of each event; Source() is the event in the storage, the one
  // to change if the change is to be saved. For an occurrence of a series it is the pattern.
  SchedulerControlEvent* e = Scheduler1->eventoSelezionato();
  return e && e->Source() ? e->Source() : nullptr;
}

// Prepares an event from the calendar's selection for the editor to complete. Null without a
// storage or a main form.
SchedulerEvent* PaginaAgenda::nuovoEvento(bool tuttoIlGiorno) {
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  shared::DatiMainForm* m = dati();
  if (!s || !m) return nullptr;
  QDateTime inizio = Scheduler1->inizioSelezione(), fine = Scheduler1->fineSelezione();
  // With nothing selected the event starts at 9:00 on AnchorDate and lasts one cell of the current
  // scale.
  if (!inizio.isValid()) {
    inizio = QDateTime(AnchorDate, QTime(9, 0));
    fine = inizio.addSecs(Scheduler1->scala() * 60);
  }
  SchedulerEvent* e = s->createEvent();
  e->SetStart(DataOraDa(inizio));
  e->SetFinish(DataOraDa(fine));
  // A selection with both ends at midnight means whole days, so it gives an all-day event even if
  // the caller did not ask for one.
  e->SetAllDayEvent(tuttoIlGiorno || (inizio.time() == QTime(0, 0) && fine.time() == QTime(0, 0)));
  // The owner is the user whose agenda is open, not the one signed in. For this reason both logins
  // go to the rule that decides whether the event starts as private.
  e->SetResourceID(m->TableUTENTEAGENDA.value(kCodice));
  const bool privato = PrivatoNuovoEvento(m->TableUTENTEAGENDA.value(kLogin).toString(), loginUtenteCorrente(),
                                          vero(m->TableUTENTECORRENTE.value(QStringLiteral("AGENDAPRIVATE"))));
  e->SetCustomFieldValueByName(QStringLiteral("PRIVATE"), privato);
  e->SetCustomFieldValueByName(QStringLiteral("DONE"), false);
  return e;
}

void PaginaAgenda::eliminaEventoSelezionato() {
  SchedulerControlEvent* c = Scheduler1->eventoSelezionato();
  // Refused before the question is asked, so a closed event cannot be deleted through the menu or
  // the shared command either.
  if (!c || chiusoAlVisitatore(*c)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare l'evento selezionato?"))) return;
  // The deletion goes through the event and not through the table, so redrawing calendar and
  // navigator is enough and the storage is not reloaded.
  c->Delete();
  Scheduler1->ricarica();
  DateNavigator->invalida();
}

// Null asks for a new event. A closed event is stopped here, because apriEditorSorgente does not
// check.
void PaginaAgenda::apriEditor(SchedulerControlEvent* e) {
  if (e && chiusoAlVisitatore(*e)) return;
  apriEditorSorgente(e ? e->Source() : nullptr);
}

void PaginaAgenda::apriEditorSorgente(SchedulerEvent* sorgente) {
  // The event editor is the agenda area's own dialog, installed at start-up.
  if (const auto& editor = ServiziEditorAgenda()) {
    // The flag is down while the editor is open, so the storage refuses to read again and does not
    // replace the event being edited.
    shared::AgendaAggiornabile = false;
    // Without a source a new event is prepared, and the second argument tells the editor so.
    editor(sorgente ? sorgente : nuovoEvento(false), sorgente == nullptr);
    // Left raised on purpose for the next aggiorna(), which will do a full reload; ricaricaStorage
    // only brings the events up to date now.
    shared::AgendaAggiornabile = true;
    ricaricaStorage();
  }
}

// A simple event takes fatto as given and passes it to whatever it is linked to. An event of a
// series takes the other path, where its type and its stored row decide what is written.
void PaginaAgenda::segnaFatto(bool fatto) {
  SchedulerControlEvent* c = Scheduler1->eventoSelezionato();
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!c || !s || chiusoAlVisitatore(*c)) return;
  SchedulerEvent* sorgente = c->Source();
  if (!sorgente) return;
  const bool ricorrente = c->EventType() == EventType::etOccurrence || c->EventType() == EventType::etCustom;
  if (ricorrente) {
    // The row with the event's id: a stored occurrence already marked is marked to do
    // again; otherwise (the pattern's row) one stored occurrence is written, done.
    db::Table riga, nuova;
    // An occurrence that has no row of its own has no id, so the pattern's row is taken instead.
    const QVariant id = c->ID().isValid() && !c->ID().isNull() ? c->ID() : sorgente->ID();
    if (!apriScheduler(riga, id) || riga.isEmpty()) return;
    QString errore;
    if (c->EventType() == EventType::etCustom && vero(riga.value(QStringLiteral("DONE")))) {
      if (riga.edit()) {
        riga.setValue(QStringLiteral("DONE"), false);
        riga.post(&errore);
      }
    } else if (c->EventType() == EventType::etOccurrence && apriScheduler(nuova, QVariant())) {
      const QVariant nulla(QMetaType::fromType<QString>());
      // Starts from the pattern's row and turns it into one stored occurrence: PARENTID and
      // RECURRENCEINDEX say which one of which series, the times are the occurrence's own, and the
      // null RECURRENCEINFO keeps the copy from being a series itself. Caption and place are
      // written as null instead of being copied.
      copiaRiga(riga, nuova,
                {{QStringLiteral("PARENTID"), sorgente->ID()},
                 {QStringLiteral("TYPE"), int(EventType::etCustom)},
                 {QStringLiteral("START"), DataOraQt(c->Start())},
                 {QStringLiteral("FINISH"), DataOraQt(c->Finish())},
                 {QStringLiteral("OPTIONS"), 0},
                 {QStringLiteral("CAPTION"), nulla},
                 {QStringLiteral("LOCATION"), nulla},
                 {QStringLiteral("RECURRENCEINDEX"), c->RecurrenceIndex()},
                 {QStringLiteral("RECURRENCEINFO"), QVariant(QMetaType::fromType<QByteArray>())},
                 {QStringLiteral("REMINDERMINUTES"), 0},
                 {QStringLiteral("DONE"), true}},
                &errore);
    }
    if (!errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile cambiare lo stato dell'evento"), errore);
    // The rows were written directly to the table, so the storage does not know of them until it
    // is read again.
    ricaricaStorage();
    return;
  }
  // For a simple event the change goes through the storage, so no reload is needed at the end,
  // only a redraw.
  sorgente->SetCustomFieldValueByName(QStringLiteral("DONE"), fatto);
  const int tipo = sorgente->CustomField(QStringLiteral("TIPOLINK")).toInt();
  const qint64 link = sorgente->CustomField(QStringLiteral("IDLINK")).toLongLong();
  // Hours go to the linked item only when the event is being marked done, has real times and has a
  // link. The duration is in days: from 09:00 to 10:30 is 0.0625.
  if (tipo == TipoLinkIter && fatto && !sorgente->AllDayEvent() && link > 0) {
    if (const auto& ore = shared::ServiziAree::registroPratiche().impostaOreTimer)
      ore(link, sorgente->Caption(), sorgente->Finish() - sorgente->Start());
  }
  // Called for both directions, with fatto passed along, so unmarking an event reaches the linked
  // item too.
  EffettoFattoEvento(tipo, link, fatto, DataOraQt(sorgente->Start()), DataOraQt(sorgente->Finish()), DataOraQt(Adesso()));
  Scheduler1->ricarica();
  DateNavigator->invalida();
}

// Copies the archive's row, not the event in memory, into the session's clipboard table. The
// clipboard is emptied first, so it never holds more than one event, which is what incollaEvento
// expects when it takes the first row.
void PaginaAgenda::copiaEvento() {
  db::Table appunti;
  if (!apriAppunti(appunti)) return;
  while (!appunti.isEmpty()) {
    appunti.first();
    // Without this exit a row that cannot be removed would keep the loop going for ever.
    if (!appunti.remove()) break;
  }
  SchedulerEvent* e = eventoSelezionatoNelloStorage();
  db::Table riga;
  if (Scheduler1->eventiSelezionati() != 1 || !e || !apriScheduler(riga, e->ID()) || riga.isEmpty()) return;
  copiaRiga(riga, appunti, {}, nullptr);
}

// Adds the clipboard's event to the open agenda at the selected time, or at 9:00 on AnchorDate
// when nothing is selected. The clipboard is left as it is, so the same event can be pasted again.
void PaginaAgenda::incollaEvento() {
  shared::DatiMainForm* m = dati();
  db::Table appunti, nuova;
  if (!m || !apriAppunti(appunti) || appunti.isEmpty() || !apriScheduler(nuova, QVariant())) return;
  appunti.first();
  QDateTime inizio = Scheduler1->inizioSelezione();
  if (!inizio.isValid()) inizio = QDateTime(AnchorDate, QTime(9, 0));
  // Start, finish and reminder are worked out together from the original times and the new start;
  // a missing reminder comes back invalid and is written below as a null date.
  const TempiIncollati t = TempiIncolla(appunti.value(QStringLiteral("START")).toDateTime(),
                                        appunti.value(QStringLiteral("FINISH")).toDateTime(),
                                        appunti.value(QStringLiteral("REMINDERDATE")).toDateTime(), inizio);
  QString errore;
  if (!copiaRiga(appunti, nuova,
                 {{QStringLiteral("RESOURCEID"), m->TableUTENTEAGENDA.value(kCodice)},
                  {QStringLiteral("START"), t.inizio},
                  {QStringLiteral("FINISH"), t.fine},
                  {QStringLiteral("REMINDERDATE"), t.promemoria.isValid() ? QVariant(t.promemoria)
                                                                           : QVariant(QMetaType::fromType<QDateTime>())}},
                 &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile incollare l'evento"), errore);
  // The row was added behind the storage's back, so it is read again whether or not the post
  // succeeded.
  ricaricaStorage();
}

// Gives the event itself to another user, through the storage. The identifiers of external
// calendars are cleared on the way, since they belong to the agenda it leaves.
void PaginaAgenda::spostaEventoA(const QVariant& codice, const QString& nome) {
  SchedulerEvent* e = eventoSelezionatoNelloStorage();
  SchedulerDBStorage* s = ServiziAgenda::Storage();
  if (!e || !s || Scheduler1->eventiSelezionati() != 1) return;
  if (!shared::ChiediConferma(QStringLiteral("Spostare l'evento selezionato nell'agenda di ") + senzaAmpersand(nome) +
                              QLatin1Char('?')))
    return;
  s->BeginUpdate();
  // Deselected first, because after the change of resource the event no longer belongs to the
  // agenda on show.
  Scheduler1->selezionaEvento(nullptr);
  const QVariantMap via = senzaSincronizzazioni();
  // The cleared identifiers and the new owner sit inside one edit, so they are saved as a single
  // modification.
  e->BeginEditing();
  for (auto it = via.cbegin(); it != via.cend(); ++it) e->SetCustomFieldValueByName(it.key(), it.value());
  e->SetResourceID(codice);
  e->EndEditing();
  s->EndUpdate();
  ricaricaStorage();
}

// Writes a second row for the other user and leaves the original alone. Working on the row lets
// fields that the event object does not expose be copied as well.
void PaginaAgenda::copiaEventoA(const QVariant& codice, const QString& nome) {
  SchedulerEvent* e = eventoSelezionatoNelloStorage();
  db::Table riga, nuova;
  if (!e || Scheduler1->eventiSelezionati() != 1) return;
  if (!shared::ChiediConferma(QStringLiteral("Copiare l'evento selezionato nell'agenda di ") + senzaAmpersand(nome) +
                              QLatin1Char('?')))
    return;
  // The row may have been deleted meanwhile by another workstation; the table then opens empty and
  // nothing is copied.
  if (!apriScheduler(riga, e->ID()) || riga.isEmpty() || !apriScheduler(nuova, QVariant())) return;
  QVariantMap sost = senzaSincronizzazioni();
  sost.insert(QStringLiteral("RESOURCEID"), codice);
  QString errore;
  if (!copiaRiga(riga, nuova, sost, &errore)) shared::MessaggioErrore(QStringLiteral("Impossibile copiare l'evento"), errore);
  ricaricaStorage();
}

void PaginaAgenda::spostaRigaElencoA(const QVariant& codice, const QString& nome) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableSCHEDULERELENCO.isActive() || m->TableSCHEDULERELENCO.isEmpty()) return;
  db::Table& r = m->TableSCHEDULERELENCO;
  // The list mixes two kinds of row: this field is true for events and false for to-do items, and
  // decides both the question and the table to update.
  const bool evento = vero(r.value(QStringLiteral("ISSCHEDULERFIELD")));
  const QString domanda = evento ? QStringLiteral("Spostare l'evento selezionato nell'agenda di ")
                                 : QStringLiteral("Spostare l'evento selezionato nella to-do-list di ");
  if (shared::ChiediConferma(domanda + senzaAmpersand(nome) + QLatin1Char('?'))) {
    // To-do rows carry their id negated in TRUEID, so they cannot clash with events there: a
    // TRUEID of -57 updates the item whose IDUNICO is 57.
    if (evento)
      m->SessionDATA.execute(QStringLiteral("UPDATE SCHEDULER SET RESOURCEID = ? WHERE ID = ?"), {codice, r.value(QStringLiteral("ID"))});
    else
      m->SessionDATA.execute(QStringLiteral("UPDATE TODOLIST SET IDUTENTE = ? WHERE IDUNICO = ?"),
                             {codice, -r.value(QStringLiteral("TRUEID")).toLongLong()});
  }
  // To-do table, storage and list are all read again, since either kind of row may have moved and
  // the writes went straight to the archive.
  if (m->TableTODOLIST.isActive()) m->TableTODOLIST.refresh();
  ricaricaStorage();
  costruisciElenco();
}

// Opens the row under the cursor, an event in the editor or a to-do item in its own dialog, then
// rebuilds the list and returns to the same row.
void PaginaAgenda::visualizzaRigaElenco() {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableSCHEDULERELENCO.isActive() || m->TableSCHEDULERELENCO.isEmpty()) return;
  db::Table& r = m->TableSCHEDULERELENCO;
  // Taken now because costruisciElenco closes the table and moves its cursor; it is used at the
  // end to find the row again.
  const QVariant trueId = r.value(QStringLiteral("TRUEID"));
  if (vero(r.value(QStringLiteral("ISSCHEDULERFIELD")))) {
    SchedulerDBStorage* s = ServiziAgenda::Storage();
    if (!s) return;
    CursoreAttesa attesa;
    // Another user's event opens in that user's agenda, when it is one of the agendas shown.
    const QVariant risorsa = r.value(QStringLiteral("RESOURCEID"));
    // The storage is filtered on the agenda user, so the agenda has to change before the event can
    // be looked up. The change stays after the editor closes: the calendar then shows that user.
    if (risorsa.toLongLong() != m->TableUTENTEAGENDA.value(kCodice).toLongLong()) {
      const auto utenti = UtentiAgenda();
      const bool presente = std::any_of(utenti.begin(), utenti.end(),
                                        [&](const auto& u) { return u.first.toLongLong() == risorsa.toLongLong(); });
      if (!presente) return;
      CambiaUtenteAgenda(risorsa);
    }
    SchedulerEvent* e = s->GetEventByID(r.value(QStringLiteral("ID")));
    // Checked after the change of agenda, because AgendaAltrui depends on it.
    if (!e || chiusoAlVisitatore(*e)) return;
    apriEditorSorgente(e);
  } else {
    // A to-do item: the entry dialog in edit mode, then the agenda user's range again.
    EseguiInserisciEvento(ParametriModificaToDo(-trueId.toLongLong()));
    // The dialog works on the archive, so the table is refreshed before the filter for the agenda
    // user is applied again.
    if (m->TableTODOLIST.isActive()) m->TableTODOLIST.refresh();
    ToDo->FiltraToDoListUtente();
  }
  costruisciElenco();
  if (m->TableSCHEDULERELENCO.isActive()) m->TableSCHEDULERELENCO.locate(QStringLiteral("TRUEID"), {trueId});
}

void PaginaAgenda::copiaRigaElencoA(const QVariant& codice, const QString& nome) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableSCHEDULERELENCO.isActive() || m->TableSCHEDULERELENCO.isEmpty()) return;
  db::Table& r = m->TableSCHEDULERELENCO;
  if (!vero(r.value(QStringLiteral("ISSCHEDULERFIELD")))) return;
  if (!shared::ChiediConferma(QStringLiteral("Copiare l'evento selezionato nell'agenda di ") + senzaAmpersand(nome) +
                              QLatin1Char('?')))
    return;
  db::Table riga, nuova;
  if (apriScheduler(riga, r.value(QStringLiteral("ID"))) && !riga.isEmpty() && apriScheduler(nuova, QVariant()))
    copiaRiga(riga, nuova, {{QStringLiteral("RESOURCEID"), codice}}, nullptr);
  ricaricaStorage();
  costruisciElenco();
}

// ---- menus ----

void PaginaAgenda::riempiMenuUtenti(QMenu* menu, const char* prefisso,
                                    std::function<void(const QVariant&, const QString&)> azione) {
  // Clearing removes the old entries with their connections, so the same submenu can be filled at
  // each opening. The action is kept by value in each entry, as it runs after this call has
  // returned, and the object name is the prefix followed by the user's code.
  menu->clear();
  for (const auto& [codice, login] : UtentiAgenda()) {
    QAction* a = menu->addAction(login);
    a->setObjectName(QLatin1String(prefisso) + codice.toString());
    a->setData(codice);
    connect(a, &QAction::triggered, this, [azione, codice, login] { azione(codice, login); });
  }
}

// Null when no menu should open: no event, a closed one, several selected, or an event without a
// source in the storage. The entries act on the single selected event, so that check protects the
// handlers.
QMenu* PaginaAgenda::menuEvento(SchedulerControlEvent* e) {
  if (!e || chiusoAlVisitatore(*e) || Scheduler1->eventiSelezionati() != 1 || !e->Source()) return nullptr;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenuEVENTO"));
  // A new menu is made at each request and shown with popup, so it has to delete itself on closing
  // or it would pile up under the page.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QStringLiteral("Apri"), this, [this, e] { apriEditor(e); });
  menu->addAction(QStringLiteral("Elimina"), this, [this] { eliminaEventoSelezionato(); });
  menu->addSeparator();
  menu->addAction(QStringLiteral("Stampa evento"));
  menu->addSeparator();
  // Read when the menu opens; it decides the caption and is captured by the handler, so the entry
  // does what its text says even if the event changes meanwhile.
  const bool fatto = vero(e->CustomField(QStringLiteral("DONE")));
  QAction* a = menu->addAction(fatto ? QStringLiteral("Segna come da fare") : QStringLiteral("Segna come già fatto"));
  a->setData(fatto ? 0 : 1);
  connect(a, &QAction::triggered, this, [this, fatto] { segnaFatto(!fatto); });
  menu->addSeparator();
  menu->addAction(QStringLiteral("Sposta evento in to-do-list"));
  menu->addSeparator();
  menu->addAction(QStringLiteral("Copia evento"), this, [this] { copiaEvento(); });
  menu->addAction(QStringLiteral("Incolla evento"), this, [this] { incollaEvento(); });
  menu->addSeparator();
  QMenu* sposta = menu->addMenu(QStringLiteral("Sposta evento in agenda di"));
  riempiMenuUtenti(sposta, "MenuITEMCSpostaAgenda", [this](const QVariant& c, const QString& n) { spostaEventoA(c, n); });
  QMenu* copia = menu->addMenu(QStringLiteral("Copia evento in agenda di"));
  riempiMenuUtenti(copia, "MenuITEMCCopiaAgenda", [this](const QVariant& c, const QString& n) { copiaEventoA(c, n); });
  return menu;
}

QMenu* PaginaAgenda::menuContenuto() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenuCONTENUTO"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QStringLiteral("Nuovo evento"), this, [this] { apriEditor(nullptr); });
  menu->addAction(QStringLiteral("Nuovo evento giornaliero"), this, [this] {
    // Stretches the selection to the whole day, midnight to midnight, which is how nuovoEvento
    // comes to make an all-day event.
    Scheduler1->selezionaTempo(Scheduler1->inizioSelezione().date().startOfDay(),
                               Scheduler1->inizioSelezione().date().addDays(1).startOfDay());
    apriEditor(nullptr);
  });
  menu->addAction(QStringLiteral("Oggi"), this, [this] { DateNavigator->seleziona(QDate::currentDate(), QDate::currentDate()); });
  menu->addSeparator();
  menu->addAction(QStringLiteral("Incolla evento"), this, [this] { incollaEvento(); });
  menu->addSeparator();
  aggiungiSincronizzazioni(menu);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Stampa ..."), this, [] { shared::EseguiComando(12); });
  menu->addAction(QStringLiteral("Esporta in Excel ..."), this, [this] {
    EseguiEsportaAgendaInExcel(DateNavigator->inizioSelezione(), DateNavigator->fineSelezione(),
                               TabControlAGENDAVIEW->currentIndex() == 4);
  });
  // The scale matters only where time runs down in cells, so its entries appear in the day view
  // alone, the current one ticked. As the test is on the mode, they also appear for a week shown
  // in columns.
  if (Scheduler1->modo() == ModoVista::Giorno) {
    menu->addSeparator();
    for (int s : ScaleTempo) {
      QAction* a = menu->addAction(QStringLiteral("%1 minuti").arg(s), this, [this, s] { impostaScalaTempo(s); });
      a->setCheckable(true);
      a->setChecked(Scheduler1->scala() == s);
    }
  }
  return menu;
}

// Runs at each opening of the list's menu, because titles, visibility and handlers depend on the
// row under the cursor. With no row, or a private one while another user's agenda is open, both
// submenus are hidden and not filled.
void PaginaAgenda::aggiornaMenuElenco() {
  shared::DatiMainForm* m = dati();
  auto* sposta = PopupMenuAGENDAELENCO->findChild<QMenu*>(QStringLiteral("MenuItemSPOSTAAGENDAELENCO"));
  auto* copia = PopupMenuAGENDAELENCO->findChild<QMenu*>(QStringLiteral("MenuItemCOPIAAGENDAELENCO"));
  if (!m || !sposta || !copia) return;
  db::Table& r = m->TableSCHEDULERELENCO;
  const bool riga = r.isActive() && !r.isEmpty();
  const bool privatoAltrui = riga && vero(r.value(QStringLiteral("PRIVATE"))) && AgendaAltrui();
  sposta->menuAction()->setVisible(riga && !privatoAltrui);
  copia->menuAction()->setVisible(riga && !privatoAltrui);
  if (!riga || privatoAltrui) return;
  const bool evento = vero(r.value(QStringLiteral("ISSCHEDULERFIELD")));
  sposta->setTitle(evento ? QStringLiteral("Sposta evento in agenda di") : QStringLiteral("Sposta evento nella to-do-list di"));
  copia->setTitle(evento ? QStringLiteral("Copia evento in agenda di") : QStringLiteral("Copia evento nella to-do-list di"));
  // Same prefixes as in the event menu but with the list's handlers, which work on the current row
  // of the table and not on the calendar's selection.
  riempiMenuUtenti(sposta, "MenuITEMCSpostaAgenda", [this](const QVariant& c, const QString& n) { spostaRigaElencoA(c, n); });
  riempiMenuUtenti(copia, "MenuITEMCCopiaAgenda", [this](const QVariant& c, const QString& n) { copiaRigaElencoA(c, n); });
}

// The single place where the event editor is kept. It stays empty until one is installed, so
// callers test it before use and without an editor do nothing.
EditorEvento& ServiziEditorAgenda() {
  static EditorEvento editor;
  return editor;
}

// Start-up entry point: installs the event editor, the entry dialog and the linked entries, then
// registers a factory. The page itself is built only when the factory is called, by which time the
// editor it needs is in place.
void registraPaginaAgenda() {
  InstallaEditorEventi();
  RegistraInserisciEvento();
  registraVociCollegate();
  shared::RegistroPagine::registraIncorporata(shared::PaginaMain::Agenda, [] { return std::make_unique<PaginaAgenda>(); });
}

}  // namespace agenda
