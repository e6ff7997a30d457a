/*
 * Shows the internal mail as a folder tree, a message grid and a reading pane, with menus, drag
 * and drop and a PDF print. Folders and messages are rows of the same POSTA table: types 7 and 8
 * are messages, and PADRE links each row to its folder. Choosing a folder fills the grid, and
 * choosing a message fills the pane and starts the timer that marks it as read. Commands change
 * the archive first and then reload the tree and grid from it, so the widgets hold little more
 * than keys and types. Inizializza must have run before any command, because it sets the user and
 * the folder keys the others rely on.
 */
#include "office/PostaForm.h"

#include "office/NuovaMail.h"
#include "office/PostaInterna.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "platform/text/Rtf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziMain.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QTextDocument>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace office {

namespace {

// Item data roles: the row's IDUNICO, its TIPO and the folder name without the unread count. In
// the grid the first two are stored on the ColIcona item alone, so code looking for a message's
// key must read that column.
constexpr int kChiave = Qt::UserRole;
constexpr int kTipo = Qt::UserRole + 1;
constexpr int kNome = Qt::UserRole + 2;
// Marks a drag as coming from this page. The drop handler checks this format together with the
// source widget.
const QString kMimeMessaggi = QStringLiteral("application/x-quorlen-posta");

// Values are the grid's column indexes and the last one is their count. The header labels and the
// texts built in caricaMessaggi follow this order, so a new column has to be added in all three
// places.
enum Colonna { ColIcona, ColMittente, ColDestinatario, ColOggetto, ColData, ColOra, QuanteColonne };

// An empty error text is replaced by a general one, so a failed operation still tells the user
// something.
void mostraErrore(const QString& e) {
  shared::MostraMessaggio(e.isEmpty() ? QStringLiteral("Operazione sulla posta non riuscita.") : e);
}

// Types not listed, user categories among them, get the plain folder icon.
QString iconaTipo(int tipo) {
  switch (tipo) {
    case TipoPosta::InArrivo: return QStringLiteral("mail-inbox");
    case TipoPosta::Inviata: return QStringLiteral("mail-send");
    case TipoPosta::Letta: return QStringLiteral("mail-read");
    case TipoPosta::Eliminata:
    case TipoPosta::Cestino: return QStringLiteral("user-trash");
    case TipoPosta::MessaggioLetto: return QStringLiteral("mail-read");
    case TipoPosta::MessaggioDaLeggere: return QStringLiteral("mail-unread");
    default: return QStringLiteral("folder");
  }
}

}  // namespace

// One builder per part of the page: the folders, the message list, the reading
// pane, the two menus and the page's events.
PostaForm::PostaForm(QWidget* parent) : shared::Pagina(shared::TipoPagina::Posta, parent) {
  setObjectName(QStringLiteral("PostaForm"));
  setWindowTitle(QStringLiteral("Posta"));
  auto* v = new QVBoxLayout(this);
  auto* titolo = new QToolButton(this);
  titolo->setObjectName(QStringLiteral("ButtonTITOLO"));
  titolo->setText(QStringLiteral("     Posta"));
  titolo->setPopupMode(QToolButton::InstantPopup);
  titolo->setToolButtonStyle(Qt::ToolButtonTextOnly);
  v->addWidget(titolo);
  auto* split = new QSplitter(Qt::Horizontal, this);
  // The order of these calls matters: the menus attach their actions to the grid and the tree, the
  // title button needs PopupMenuPOSTA, and collegaEventi connects widgets that must already exist.
  // No data is read here; that happens in carica.
  costruisciCartelle(split);
  auto* destra = new QSplitter(Qt::Vertical, split);
  costruisciElenco(destra);
  costruisciLettura(destra);
  // Index 1 is the right-hand side, which takes the extra width when the window grows, while the
  // folders keep theirs.
  split->setStretchFactor(1, 3);
  v->addWidget(split, 1);
  menuMessaggi();
  titolo->setMenu(PopupMenuPOSTA);
  menuCartelle();
  collegaEventi();
}

void PostaForm::costruisciCartelle(QWidget* split) {
  auto* sinistra = new QWidget(split);
  auto* vs = new QVBoxLayout(sinistra);
  vs->setContentsMargins(0, 0, 0, 0);
  vs->addWidget(new QLabel(QStringLiteral(" Elenco cartelle"), sinistra));
  TreeCATPOSTA = new QTreeWidget(sinistra);
  TreeCATPOSTA->setObjectName(QStringLiteral("TreeCATPOSTA"));
  TreeCATPOSTA->setHeaderHidden(true);
  // The menu is not opened by the tree itself: this policy makes it emit the signal that
  // collegaEventi connects.
  TreeCATPOSTA->setContextMenuPolicy(Qt::CustomContextMenu);
  vs->addWidget(TreeCATPOSTA);
}

void PostaForm::costruisciElenco(QWidget* destra) {
  GridPOSTA = new QTableWidget(0, QuanteColonne, destra);
  GridPOSTA->setObjectName(QStringLiteral("GridPOSTA"));
  GridPOSTA->setHorizontalHeaderLabels({QString(), QStringLiteral("Mittente"), QStringLiteral("Destinatario"), QStringLiteral("Oggetto"),
                                        QStringLiteral("Data"), QStringLiteral("Ora")});
  // messaggiSelezionati uses selectedRows, which reports a row only when all of it is selected, so
  // selection by rows must stay on.
  GridPOSTA->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several messages can be selected at once; marking, moving and deleting act on all of them.
  GridPOSTA->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridPOSTA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridPOSTA->verticalHeader()->hide();
  GridPOSTA->horizontalHeader()->setSectionResizeMode(ColOggetto, QHeaderView::Stretch);
  GridPOSTA->setColumnWidth(ColIcona, 28);
  GridPOSTA->setContextMenuPolicy(Qt::CustomContextMenu);
}

void PostaForm::costruisciLettura(QWidget* destra) {
  auto* lettura = new QWidget(destra);
  auto* vl = new QVBoxLayout(lettura);
  vl->setContentsMargins(0, 0, 0, 0);
  auto* riga = new QHBoxLayout;
  LabelDESTINATARIO = new QLabel(lettura);
  LabelDESTINATARIO->setObjectName(QStringLiteral("LabelDESTINATARIO"));
  LabelDATA = new QLabel(lettura);
  LabelDATA->setObjectName(QStringLiteral("LabelDATA"));
  LabelDATA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  riga->addWidget(LabelDESTINATARIO, 1);
  riga->addWidget(LabelDATA);
  vl->addLayout(riga);
  LabelMITTENTE = new QLabel(lettura);
  LabelMITTENTE->setObjectName(QStringLiteral("LabelMITTENTE"));
  LabelOGGETTO = new QLabel(lettura);
  LabelOGGETTO->setObjectName(QStringLiteral("LabelOGGETTO"));
  QFont grassetto = LabelOGGETTO->font();
  grassetto.setBold(true);
  LabelOGGETTO->setFont(grassetto);
  vl->addWidget(LabelMITTENTE);
  vl->addWidget(LabelOGGETTO);
  MemoTESTO = new QTextBrowser(lettura);
  // The object name differs from the member name, so a search by name has to use this one.
  MemoTESTO->setObjectName(QStringLiteral("MemoTESTOLETTURA"));
  vl->addWidget(MemoTESTO, 1);
}

namespace {

// Adds one entry to a menu, which owns it. The callable is a template parameter so that any lambda
// fits, and ricevente is the context of the connection, which ends when that object is destroyed.
// An empty key sequence leaves the entry without a shortcut.
template <class Azione>
QAction* azioneMenu(QObject* ricevente, QMenu* menu, const QString& testo, const QString& nome, const QKeySequence& tasti,
                    Azione fn) {
  QAction* a = menu->addAction(testo);
  a->setObjectName(nome);
  if (!tasti.isEmpty()) a->setShortcut(tasti);
  QObject::connect(a, &QAction::triggered, ricevente, fn);
  return a;
}

}  // namespace

void PostaForm::menuMessaggi() {
  const auto azione = [this](QMenu* menu, const QString& testo, const QString& nome, const QKeySequence& tasti, auto fn) {
    return azioneMenu(this, menu, testo, nome, tasti, fn);
  };
  PopupMenuPOSTA = new QMenu(this);
  PopupMenuPOSTA->setObjectName(QStringLiteral("PopupMenuPOSTA"));
  azione(PopupMenuPOSTA, QStringLiteral("Segna come già letto"), QStringLiteral("ActionSEGNALETTO"), QKeySequence(QStringLiteral("Ctrl+L")),
         [this] { SegnaSelezionati(true); });
  azione(PopupMenuPOSTA, QStringLiteral("Segna come da leggere"), QStringLiteral("ActionSEGNADALEGGERE"),
         QKeySequence(QStringLiteral("Ctrl+D")), [this] { SegnaSelezionati(false); });
  azione(PopupMenuPOSTA, QStringLiteral("Elimina"), QStringLiteral("ActionELIMINA"), QKeySequence(QStringLiteral("Ctrl+Del")),
         [this] { Elimina(); });
  PopupMenuPOSTA->addSeparator();
  azione(PopupMenuPOSTA, QStringLiteral("Nuovo messaggio"), QStringLiteral("ActionNUOVO"), QKeySequence(QStringLiteral("Ctrl+Ins")),
         [this] { NuovoMessaggio(TipoNuovaMail::Nuovo); });
  azione(PopupMenuPOSTA, QStringLiteral("Rispondi all'autore"), QStringLiteral("ActionRISPONDI"), {},
         [this] { NuovoMessaggio(TipoNuovaMail::Risposta); });
  azione(PopupMenuPOSTA, QStringLiteral("Inoltra messaggio"), QStringLiteral("ActionINOLTRA"), {},
         [this] { NuovoMessaggio(TipoNuovaMail::Inoltro); });
  azione(PopupMenuPOSTA, QStringLiteral("Stampa messaggio"), QStringLiteral("ActionSTAMPA"), {}, [this] { StampaMessaggio(); });
  // The actions are also added to the grid, so their keys work without opening the menu. The
  // context limits them to when the focus is in the grid: Ctrl+Ins and Ctrl+Del are used by the
  // folder menu as well, and with a wider context the two would be ambiguous.
  for (QAction* a : PopupMenuPOSTA->actions()) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GridPOSTA->addAction(a);
  }
  // The operations on a message do nothing without one: on an empty folder the menu
  // shows them off rather than offering entries that answer nothing. Back on when it
  // closes, so that the keys keep reaching their handlers.
  const QStringList suMessaggio{QStringLiteral("ActionSEGNALETTO"), QStringLiteral("ActionSEGNADALEGGERE"),
                                QStringLiteral("ActionELIMINA"),    QStringLiteral("ActionRISPONDI"),
                                QStringLiteral("ActionINOLTRA"),    QStringLiteral("ActionSTAMPA")};
  // The check is made at each opening, since the selection changes between one and the next.
  connect(PopupMenuPOSTA, &QMenu::aboutToShow, this, [this, suMessaggio] {
    const bool messaggio = !messaggiSelezionati().isEmpty();
    for (QAction* a : PopupMenuPOSTA->actions())
      if (suMessaggio.contains(a->objectName())) a->setEnabled(messaggio);
  });
  connect(PopupMenuPOSTA, &QMenu::aboutToHide, this, [this] {
    for (QAction* a : PopupMenuPOSTA->actions()) a->setEnabled(true);
  });
}

// Same scheme as the message menu, with the actions attached to the tree. "Elimina" calls the same
// method there too, which tells the two cases apart by the focus.
void PostaForm::menuCartelle() {
  const auto azione = [this](QMenu* menu, const QString& testo, const QString& nome, const QKeySequence& tasti, auto fn) {
    return azioneMenu(this, menu, testo, nome, tasti, fn);
  };
  PopupMenuCATPOSTA = new QMenu(this);
  PopupMenuCATPOSTA->setObjectName(QStringLiteral("PopupMenuCATPOSTA"));
  azione(PopupMenuCATPOSTA, QStringLiteral("Nuova categoria"), QStringLiteral("ActionNUOVACATEGORIA"),
         QKeySequence(QStringLiteral("Ctrl+Ins")), [this] { NuovaCategoriaUtente(false); });
  azione(PopupMenuCATPOSTA, QStringLiteral("Nuova sottocategoria"), QStringLiteral("ActionNUOVASOTTOCATEGORIA"), {},
         [this] { NuovaCategoriaUtente(true); });
  QAction* elimina = azione(PopupMenuCATPOSTA, QStringLiteral("Elimina"), QStringLiteral("ActionELIMINACATEGORIA"),
                            QKeySequence(QStringLiteral("Ctrl+Del")), [this] { Elimina(); });
  QAction* rinomina = azione(PopupMenuCATPOSTA, QStringLiteral("Rinomina"), QStringLiteral("ActionRINOMINA"), QKeySequence(Qt::Key_F2),
                             [this] { Rinomina(); });
  for (QAction* a : PopupMenuCATPOSTA->actions()) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TreeCATPOSTA->addAction(a);
  }
  connect(PopupMenuCATPOSTA, &QMenu::aboutToShow, this, [this, elimina, rinomina] {
    const QTreeWidgetItem* it = TreeCATPOSTA->currentItem();
    // Folders of the other types, such as the inbox or the sent mail, cannot be deleted or
    // renamed. Elimina and Rinomina test the type again, because they can be reached without this
    // menu.
    const bool categoria = it && it->data(0, kTipo).toInt() == TipoPosta::Categoria;
    elimina->setEnabled(categoria);
    rinomina->setEnabled(categoria);
  });
}

void PostaForm::collegaEventi() {
  // The position arrives in viewport coordinates, so it is the viewport that converts it to the
  // screen.
  connect(TreeCATPOSTA, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuCATPOSTA->popup(TreeCATPOSTA->viewport()->mapToGlobal(p)); });
  connect(GridPOSTA, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuPOSTA->popup(GridPOSTA->viewport()->mapToGlobal(p)); });

  // Messages are dragged from the grid onto a folder of the tree, and only there.
  GridPOSTA->viewport()->installEventFilter(this);
  // The mouse and drop events of an item view reach its viewport, so the filter is installed there
  // and eventFilter compares against the viewports.
  TreeCATPOSTA->setAcceptDrops(true);
  TreeCATPOSTA->viewport()->setAcceptDrops(true);
  TreeCATPOSTA->viewport()->installEventFilter(this);

  // A repeating timer. TickLettura needs two ticks on the same message, so with 1500 ms an unread
  // message is marked about three seconds after it was selected.
  TimerLETTURA = new QTimer(this);
  TimerLETTURA->setObjectName(QStringLiteral("TimerLETTURA"));
  TimerLETTURA->setInterval(1500);
  connect(TimerLETTURA, &QTimer::timeout, this, &PostaForm::TickLettura);
  connect(TreeCATPOSTA, &QTreeWidget::currentItemChanged, this, [this] { caricaMessaggi(); });
  // start on a running timer begins the interval again, so going quickly through the list marks
  // nothing. With several rows selected, or none, no message counts as being read.
  connect(GridPOSTA, &QTableWidget::itemSelectionChanged, this, [this] {
    mostraMessaggio();
    if (messaggiSelezionati().size() == 1)
      TimerLETTURA->start();
    else
      TimerLETTURA->stop();
  });
}

PostaForm::~PostaForm() = default;

QWidget* PostaForm::focusPredefinito() const { return GridPOSTA; }

// Reports success even when Inizializza returned early for lack of a session or a user; the page
// then opens empty.
bool PostaForm::carica() {
  Inizializza();
  return true;
}

void PostaForm::aggiorna() { Inizializza(); }

// Used for the first load and for each refresh. Without a session or a current user it leaves the
// page untouched.
void PostaForm::Inizializza() {
  db::Session* s = shared::SessioneDati();
  shared::DatiMainForm* m = shared::MainForm();
  if (!s || !m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return;
  utente_ = m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
  // Read before the tree is rebuilt, so that a refresh returns to the folder the user was in.
  qint64 fuoco = cartellaCorrente();
  if (!caricato_) {
    // Done on the first load only. The flag is set even after an error, so the message is not
    // repeated at each refresh.
    QString errore;
    if (!CreaCartellePredefinite(*s, utente_, &errore)) mostraErrore(errore);
    caricato_ = true;
    // No folder has key 0, so caricaCartelle chooses the first one of the tree.
    fuoco = 0;
  }
  // The bin used by Elimina is the folder of type Eliminata, although TipoPosta also has a Cestino
  // value. If no such folder is found, Elimina treats every deletion as final.
  nIDCestino = CartellaPosta(*s, utente_, TipoPosta::Eliminata);
  nIDPostaInviata = CartellaPosta(*s, utente_, TipoPosta::Inviata);
  caricaCartelle(fuoco);
  AggiornaVocePosta();
}

// Rebuilds the whole tree, then the grid. The old tree items are destroyed here, so callers must
// take the keys they need from them beforehand.
void PostaForm::caricaCartelle(qint64 fuoco) {
  db::Session* s = shared::SessioneDati();
  // clear and setCurrentItem would each emit currentItemChanged and reload the grid. With signals
  // blocked the messages are loaded once, by the call at the end.
  const QSignalBlocker b(TreeCATPOSTA);
  TreeCATPOSTA->clear();
  db::Query q(s);
  // Leaves out types 7 and 8, the messages, and so returns just the folders of this user.
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE FROM POSTA WHERE IDUTENTE = ? AND TIPO NOT IN (7, 8) "
                          "ORDER BY IDUNICO"));
  q.addBind(utente_);
  QHash<qint64, QTreeWidgetItem*> voci;
  QList<QPair<qint64, QTreeWidgetItem*>> figli;
  if (q.open()) {
    for (; !q.eof(); q.next()) {
      auto* it = new QTreeWidgetItem;
      const qint64 id = q.value(0).toLongLong();
      const int n = q.value(4).toInt();
      const QString nome = q.value(3).toString();
      it->setData(0, kChiave, id);
      it->setData(0, kTipo, q.value(2).toInt());
      // Keeps the name without the count, which Rinomina offers for editing.
      it->setData(0, kNome, nome);
      // Three unread messages in "Lavoro" show as "Lavoro (3)"; with none the name stands alone.
      it->setText(0, n > 0 ? nome + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') : nome);
      it->setIcon(0, QIcon::fromTheme(iconaTipo(q.value(2).toInt())));
      voci.insert(id, it);
      figli.append({q.value(1).toLongLong(), it});
    }
  }
  // Linking waits for a second pass because a folder can have a lower key than its parent, for
  // instance after being placed under a newer one. A folder whose parent is 0 or was not read goes
  // to the top level, so it stays visible.
  for (const auto& [padre, it] : figli) {
    if (QTreeWidgetItem* p = voci.value(padre))
      p->addChild(it);
    else
      TreeCATPOSTA->addTopLevelItem(it);
  }
  TreeCATPOSTA->expandAll();
  // When the requested folder is gone, the first top-level one is chosen; in an empty tree this is
  // null and nothing becomes current.
  QTreeWidgetItem* scelto = voci.value(fuoco, TreeCATPOSTA->topLevelItem(0));
  TreeCATPOSTA->setCurrentItem(scelto);
  // The grid still holds the rows from before the rebuild, so the message that was current is
  // found again if it is still in this folder.
  caricaMessaggi(messaggioCorrente());
}

// Signals are not blocked here: choosing another folder loads its messages through
// currentItemChanged. Returns false, and changes nothing, when the key is not in the tree.
bool PostaForm::FocusCartella(qint64 cartella) {
  QTreeWidgetItemIterator it(TreeCATPOSTA);
  for (; *it; ++it) {
    if ((*it)->data(0, kChiave).toLongLong() == cartella) {
      TreeCATPOSTA->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

// 0 stands for no folder; the callers test for a positive key.
qint64 PostaForm::cartellaCorrente() const {
  const QTreeWidgetItem* it = TreeCATPOSTA->currentItem();
  return it ? it->data(0, kChiave).toLongLong() : 0;
}

// Follows the current row, which the reading pane, answering, forwarding and printing use. It is 0
// when there is none.
qint64 PostaForm::messaggioCorrente() const {
  const int r = GridPOSTA->currentRow();
  const QTableWidgetItem* it = r >= 0 ? GridPOSTA->item(r, ColIcona) : nullptr;
  return it ? it->data(kChiave).toLongLong() : 0;
}

// Returns the keys of all selected rows, which marking, moving and deleting work on; with a
// multiple selection this differs from messaggioCorrente.
QList<qint64> PostaForm::messaggiSelezionati() const {
  QList<qint64> r;
  for (const QModelIndex& i : GridPOSTA->selectionModel()->selectedRows())
    r << GridPOSTA->item(i.row(), ColIcona)->data(kChiave).toLongLong();
  return r;
}

// Fills the grid with the messages of the current folder and selects the one with key fuoco, then
// refreshes the reading pane.
void PostaForm::caricaMessaggi(qint64 fuoco) {
  db::Session* s = shared::SessioneDati();
  const qint64 cartella = cartellaCorrente();
  const QTreeWidgetItem* c = TreeCATPOSTA->currentItem();
  const bool inviata = c && c->data(0, kTipo).toInt() == TipoPosta::Inviata;
  // In the sent folder the sender would be the user on each row, so the recipient is shown in its
  // place.
  GridPOSTA->setColumnHidden(ColMittente, inviata);
  GridPOSTA->setColumnHidden(ColDestinatario, !inviata);
  {
    // Filling and selecting would otherwise emit itemSelectionChanged and read messages along the
    // way. The block ends before mostraMessaggio, so that later selections by the user are heard
    // again.
    const QSignalBlocker b(GridPOSTA);
    GridPOSTA->setRowCount(0);
    db::Query q(s);
    // Newest first; messages of the same date and time are ordered by key, so their order does not
    // change from one load to the next.
    q.setSql(QStringLiteral("SELECT IDUNICO, TIPO, MITTENTE, DESTINATARIO, OGGETTO, DATA, ORA FROM POSTA WHERE PADRE = ? AND TIPO IN (7, 8) "
                            "AND IDUTENTE = ? ORDER BY DATA DESC, ORA DESC, IDUNICO DESC"));
    q.addBind(cartella);
    q.addBind(utente_);
    int riga = -1;
    if (cartella > 0 && q.open()) {
      for (; !q.eof(); q.next()) {
        const int r = GridPOSTA->rowCount();
        GridPOSTA->insertRow(r);
        const int tipo = q.value(1).toInt();
        auto* icona = new QTableWidgetItem(QIcon::fromTheme(iconaTipo(tipo)), QString());
        icona->setData(kChiave, q.value(0).toLongLong());
        icona->setData(kTipo, tipo);
        GridPOSTA->setItem(r, ColIcona, icona);
        const QStringList testi{q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                QLocale().toString(q.value(5).toDate(), QStringLiteral("dd/MM/yyyy")),
                                QLocale().toString(q.value(6).toTime(), QStringLiteral("HH:mm"))};
        // testi has no entry for the icon, hence the shift: ColOggetto is 3 and reads testi[2].
        for (int col = ColMittente; col < QuanteColonne; ++col) {
          auto* it = new QTableWidgetItem(testi[col - ColMittente]);
          // Unread messages are in bold, which the reload after TickLettura removes.
          if (tipo == TipoPosta::MessaggioDaLeggere) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
          }
          GridPOSTA->setItem(r, col, it);
        }
        if (q.value(0).toLongLong() == fuoco) riga = r;
      }
    }
    // With fuoco 0, or when that message has left the folder, the first row is selected; an empty
    // folder selects nothing.
    if (riga < 0 && GridPOSTA->rowCount() > 0) riga = 0;
    if (riga >= 0) GridPOSTA->selectRow(riga);
  }
  mostraMessaggio();
  // The selection above was made with signals blocked, so the timer has to be started here. One
  // already running is left alone, so a reload does not begin its interval again.
  if (messaggiSelezionati().size() == 1 && !TimerLETTURA->isActive()) TimerLETTURA->start();
}

// The pane is cleared before anything is read, so an empty folder or a message no longer in the
// archive does not leave the previous text on view.
void PostaForm::mostraMessaggio() {
  const qint64 id = messaggioCorrente();
  LabelDESTINATARIO->clear();
  LabelMITTENTE->clear();
  LabelDATA->clear();
  LabelOGGETTO->clear();
  MemoTESTO->clear();
  if (id <= 0) return;
  db::Query q(shared::SessioneDati());
  q.setSql(QStringLiteral("SELECT MITTENTE, DESTINATARIO, OGGETTO, DATA, ORA, TESTO FROM POSTA WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open() || q.eof()) return;
  LabelDESTINATARIO->setText(QStringLiteral("Destinatario: ") + q.value(1).toString());
  LabelMITTENTE->setText(q.value(0).toString());
  LabelDATA->setText(QLocale().toString(q.value(3).toDate(), QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                     QLocale().toString(q.value(4).toTime(), QStringLiteral("HH:mm")));
  LabelOGGETTO->setText(q.value(2).toString());
  text::readMemo(q.value(5).toString(), *MemoTESTO->document());
}

// Called after changes to messages. The folder key is taken before the tree is cleared, and the
// tree is reloaded because the unread counts are part of its texts. caricaCartelle already loads
// the messages; the second load is for putting the focus on a given one.
void PostaForm::dopoModifica(qint64 fuocoMessaggio) {
  const qint64 cartella = cartellaCorrente();
  caricaCartelle(cartella);
  if (fuocoMessaggio > 0) caricaMessaggi(fuocoMessaggio);
  AggiornaVocePosta();
}

void PostaForm::SegnaSelezionati(bool letti) {
  const QList<qint64> sel = messaggiSelezionati();
  if (sel.isEmpty()) return;
  QString errore;
  if (!SegnaMessaggi(*shared::SessioneDati(), cartellaCorrente(), sel, letti, &errore)) mostraErrore(errore);
  // At 1500 ms a message just marked as unread would be marked as read again about three seconds
  // later. With one minute per tick the user's choice lasts at least until the second tick.
  TimerLETTURA->setInterval(60000);
  dopoModifica(messaggioCorrente());
}

// One command for two things: with the focus in the tree it deletes a category, otherwise the
// selected messages. The caller must therefore leave the focus where the user had it.
void PostaForm::Elimina() {
  db::Session& s = *shared::SessioneDati();
  QString errore;
  if (TreeCATPOSTA->hasFocus()) {
    const QTreeWidgetItem* it = TreeCATPOSTA->currentItem();
    if (!it || it->data(0, kTipo).toInt() != TipoPosta::Categoria) return;
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la categoria e tutti i messaggi in essa contenuti?"))) return;
    // Taken before the reload, which destroys the item. It is also where the focus goes
    // afterwards; 0, for a top-level category, leads to the first folder.
    const qint64 padre = it->parent() ? it->parent()->data(0, kChiave).toLongLong() : 0;
    if (!EliminaCategoria(s, it->data(0, kChiave).toLongLong(), &errore)) mostraErrore(errore);
    caricaCartelle(padre);
    AggiornaVocePosta();
    return;
  }
  const QList<qint64> sel = messaggiSelezionati();
  if (sel.isEmpty()) return;
  const qint64 cartella = cartellaCorrente();
  bool ok = true;
  // Deleting takes two steps. Outside the bin the messages are moved there without a question,
  // since they can still be recovered; inside it, or when there is no bin, they are removed for
  // good and a confirmation is required.
  if (nIDCestino > 0 && cartella != nIDCestino) {
    ok = SpostaMessaggi(s, cartella, nIDCestino, sel, &errore);
  } else {
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il messaggio di posta in modo definitivo?"))) return;
    ok = EliminaMessaggi(s, cartella, sel, &errore);
  }
  if (!ok) mostraErrore(errore);
  TimerLETTURA->setInterval(60000);
  // No focus is passed because the current message has just left the folder, and the grid falls
  // back to its first row.
  dopoModifica();
}

void PostaForm::NuovoMessaggio(int tipo) {
  // Answering and forwarding need a message to start from and do nothing without one; a new
  // message passes 0, which preparaOrigine ignores.
  const qint64 origine = tipo == TipoNuovaMail::Nuovo ? 0 : messaggioCorrente();
  if (tipo != TipoNuovaMail::Nuovo && origine <= 0) return;
  // The reload follows only a message actually sent, so that the sent folder and the counts are up
  // to date; cancelling costs no query.
  if (EseguiNuovaMail(tipo, nIDPostaInviata, origine)) dopoModifica(messaggioCorrente());
}

void PostaForm::NuovaCategoriaUtente(bool sottocategoria) {
  const QTreeWidgetItem* it = TreeCATPOSTA->currentItem();
  qint64 padre = 0;
  // A subcategory goes under the current folder, a category beside it. With folder 12 current,
  // itself under 5, the parent is 12 in the first case and 5 in the second; at the top level, or
  // with no folder current, it is 0.
  if (it) padre = sottocategoria ? it->data(0, kChiave).toLongLong() : (it->parent() ? it->parent()->data(0, kChiave).toLongLong() : 0);
  bool ok = false;
  const QString nome = QInputDialog::getText(this, QStringLiteral("Nuova categoria"), QStringLiteral("Digitare il nome della categoria"),
                                             QLineEdit::Normal, QStringLiteral("Nuova categoria"), &ok);
  // Cancelling and a name made of blanks alone both end here without a change.
  if (!ok || nome.trimmed().isEmpty()) return;
  QString errore;
  const qint64 id = NuovaCategoria(*shared::SessioneDati(), utente_, padre, nome.trimmed(), &errore);
  if (id <= 0) mostraErrore(errore);
  // A new category becomes the current folder; after an error the focus stays where it was.
  caricaCartelle(id > 0 ? id : cartellaCorrente());
}

void PostaForm::Rinomina() {
  const QTreeWidgetItem* it = TreeCATPOSTA->currentItem();
  // The F2 key reaches this method directly, so the type is tested here as well as in the menu.
  if (!it || it->data(0, kTipo).toInt() != TipoPosta::Categoria) return;
  bool ok = false;
  // The name offered comes from kNome and not from the text shown; otherwise the unread count, as
  // in "Lavoro (3)", would end up in the new name.
  const QString nome = QInputDialog::getText(this, QStringLiteral("Rinomina categoria"), QStringLiteral("Digitare il nome della categoria"),
                                             QLineEdit::Normal, it->data(0, kNome).toString(), &ok);
  if (!ok || nome.trimmed().isEmpty()) return;
  const qint64 id = it->data(0, kChiave).toLongLong();
  QString errore;
  if (!RinominaCategoria(*shared::SessioneDati(), id, nome.trimmed(), &errore)) mostraErrore(errore);
  caricaCartelle(id);
}

// Marks the current message as read once two ticks in a row find it there, still unread. The first
// tick on message 40 just stores 40 in nOldIDUnico; the second finds the same key and marks it.
// Passing to message 41 in between stores 41 and the wait begins again.
void PostaForm::TickLettura() {
  const qint64 id = messaggioCorrente();
  const int r = GridPOSTA->currentRow();
  const bool daLeggere = r >= 0 && GridPOSTA->item(r, ColIcona)->data(kTipo).toInt() == TipoPosta::MessaggioDaLeggere;
  if (id > 0 && daLeggere && id == nOldIDUnico) {
    QString errore;
    if (!SegnaMessaggi(*shared::SessioneDati(), cartellaCorrente(), {id}, true, &errore)) mostraErrore(errore);
    // Reloading with this key keeps the message selected while its bold type and the folder's
    // count are updated.
    dopoModifica(id);
  } else {
    nOldIDUnico = id;
  }
  AggiornaVocePosta();
}

// Moves the selected messages to the folder they were dropped on. Dropping them on the folder they
// are already in does nothing.
void PostaForm::SpostaSuCartella(qint64 cartella) {
  const qint64 da = cartellaCorrente();
  if (cartella <= 0 || cartella == da) return;
  QString errore;
  if (!SpostaMessaggi(*shared::SessioneDati(), da, cartella, messaggiSelezionati(), &errore)) mostraErrore(errore);
  dopoModifica();
}

// Handles dragging on the grid's viewport and dropping on the tree's. Returning true ends the
// event here; anything not handled goes on to the base class.
bool PostaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == GridPOSTA->viewport()) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The starting point from which the next moves are measured.
      if (m->button() == Qt::LeftButton) DragDropPointPosta = m->position().toPoint();
    } else if (e->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPoint d = m->position().toPoint() - DragDropPointPosta;
      // A drag begins beyond 6 pixels on either axis, so a click with a slight movement remains a
      // click: an offset of (6, 6) does not start one, (2, 7) does. An empty grid has nothing to
      // drag.
      if ((m->buttons() & Qt::LeftButton) && (qAbs(d.x()) > 6 || qAbs(d.y()) > 6) && messaggioCorrente() > 0) {
        auto* drag = new QDrag(GridPOSTA);
        auto* dati = new QMimeData;
        dati->setData(kMimeMessaggi, QByteArray::number(cartellaCorrente()));
        drag->setMimeData(dati);
        // Blocks until the drop or its cancellation. The move event is then consumed, so that the
        // grid does not also extend its selection with it.
        drag->exec(Qt::MoveAction);
        return true;
      }
    }
  } else if (o == TreeCATPOSTA->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // Enter and move events derive from QDropEvent, so one cast serves both. Over the empty part
      // of the tree itemAt is null and the drop is refused.
      auto* d = static_cast<QDropEvent*>(e);
      const QTreeWidgetItem* it = TreeCATPOSTA->itemAt(d->position().toPoint());
      if (d->mimeData()->hasFormat(kMimeMessaggi) && d->source() == GridPOSTA && it)
        d->acceptProposedAction();
      else
        d->ignore();
      // Consumed in both cases, so that the tree's own drag handling does not change the answer
      // just given.
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      const QTreeWidgetItem* it = TreeCATPOSTA->itemAt(d->position().toPoint());
      if (!d->mimeData()->hasFormat(kMimeMessaggi) || d->source() != GridPOSTA || !it) return true;
      d->acceptProposedAction();
      const qint64 cartella = it->data(0, kChiave).toLongLong();
      // The move reloads the tree and the grid, so it is put off to the event loop, after this
      // handler has returned. The key is captured by value because the item itself may be gone by
      // then.
      QTimer::singleShot(0, this, [this, cartella] { SpostaSuCartella(cartella); });
      return true;
    }
  }
  return shared::Pagina::eventFilter(o, e);
}

// Returns the path of the PDF written and opened, or an empty string when nothing was printed.
QString PostaForm::StampaMessaggio() {
  // The print is of one message: a command that reaches here without one says so,
  // rather than doing nothing.
  const qint64 id = messaggioCorrente();
  if (id <= 0) {
    shared::MostraMessaggio(QStringLiteral("Selezionare il messaggio da stampare."));
    return {};
  }
  db::Query q(shared::SessioneDati());
  q.setSql(QStringLiteral("SELECT MITTENTE, DESTINATARIO, OGGETTO, DATA, ORA, TESTO FROM POSTA WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open() || q.eof()) {
    shared::MessaggioErrore(QStringLiteral("Il messaggio da stampare non si trova più nell'archivio."), q.lastError());
    return {};
  }
  const QString mittente = q.value(0).toString(), destinatari = q.value(1).toString(), oggetto = q.value(2).toString();
  const QString quando = shared::DataEstesa(q.value(3).toDate()) + QLatin1Char(' ') + q.value(4).toTime().toString(QStringLiteral("HH:mm"));
  QTextDocument corpo;
  text::readMemo(q.value(5).toString(), corpo);
  // Just the plain text is printed; fonts and colours of the message are left out.
  const QString testo = corpo.toPlainText();
  report::Report r;
  r.setMargini(15, 20, 15, 15);
  r.setTitolo(QStringLiteral("Messaggio di posta"));
  // All positions below are measured from these two: x0 is the left edge and x0 + a the right one.
  const double a = r.larghezzaStampabile(), x0 = r.margineSinistro();
  // Draws the page heading: recipients and page number, a rule, then the message details. The two
  // callbacks capture local variables by reference, which holds because esegui runs before this
  // method ends.
  r.NuovaPagina = [&](report::Report& rr) {
    rr.inizio();
    rr.setFont(QStringLiteral("Arial"), 11);
    rr.setGrassetto(true);
    rr.setSottolineato(true);
    rr.stampaSinistra(destinatari, x0);
    rr.setGrassetto(false);
    rr.setSottolineato(false);
    rr.setFont(QStringLiteral("Arial"), 7);
    rr.stampaDestra(QStringLiteral("Pagina %1 di ").arg(rr.paginaCorrente()) + report::MacroTotalePagine, x0 + a);
    rr.setFont(QStringLiteral("Arial"), 11);
    rr.linea(x0, rr.fondoRiga(), x0 + a, rr.fondoRiga());
    rr.setFont(QStringLiteral("Arial"), 9);
    rr.nuovaRiga(2);
    // Labels start at the left edge and values 25 units further in, so that the values line up
    // whatever the length of the label.
    for (const auto& [etichetta, valore] : {std::pair{QStringLiteral("Da:"), mittente}, {QStringLiteral("Data:"), quando},
                                           {QStringLiteral("A:"), destinatari}, {QStringLiteral("Oggetto:"), oggetto}}) {
      rr.setGrassetto(true);
      rr.stampaSinistra(etichetta, x0);
      rr.setGrassetto(false);
      rr.stampaSinistra(valore, x0 + 25);
      rr.nuovaRiga();
    }
    rr.nuovaRiga(2);
  };
  r.Stampa = [&](report::Report& rr) {
    report::Memo m;
    m.setTesto(testo);
    // The body is set one unit inside the printable width on each side.
    m.inizio = x0 + 1;
    m.fine = x0 + a - 1;
    rr.stampaMemo(m);
  };
  r.esegui();
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/POSTA"), QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  QString e;
  // The name is tested first, so salvaPdf is not called without a file; in that case e stays empty
  // and just the general text describes the error.
  if (file.isEmpty() || !report::salvaPdf(r.documento(), file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere la stampa"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

void PostaForm::AggiornaVocePosta() { shared::AggiornaVocePosta(); }

// Carries out a numbered command of the main window; the result says whether the page recognises
// the number, not whether the action succeeded.
bool PostaForm::Trafficator(int comando, int) {
  QWidget* w = QApplication::focusWidget();
  switch (comando) {
    case 1:
    case 2:
    case 3:
      // The slot is called by name on whichever widget has the focus, so editors and the reading
      // pane need no separate code; a widget without such a slot is left unchanged.
      if (w) QMetaObject::invokeMethod(w, comando == 1 ? "cut" : comando == 2 ? "copy" : "paste");
      return true;
    case 5:
      // As in Elimina, the focus decides: a new category from the tree, a new message from
      // anywhere else.
      if (TreeCATPOSTA->hasFocus())
        NuovaCategoriaUtente(false);
      else
        NuovoMessaggio(TipoNuovaMail::Nuovo);
      return true;
    case 7: Elimina(); return true;
    case 12: StampaMessaggio(); return true;
    case 13: SegnaSelezionati(true); return true;
    case 14: SegnaSelezionati(false); return true;
    // The numbers 4, 6 and 8 to 11 are accepted with no action; those outside 1 to 14 return
    // false.
    default: return comando >= 1 && comando <= 14;
  }
}

// Must recognise the same range as Trafficator, so that a command shown as handled here is also
// accepted there.
shared::StatoComando PostaForm::statoComando(int comando, int) const {
  shared::StatoComando s;
  s.gestito = comando >= 1 && comando <= 14;
  // Deleting stays enabled even with an empty grid, because it may concern a category in the tree.
  // The two marking commands need at least one row.
  if (comando == 7 || comando == 13 || comando == 14) s.abilitato = GridPOSTA->rowCount() > 0 || comando == 7;
  if (comando == 12) s.abilitato = !messaggiSelezionati().isEmpty();  // the print is of the focused message
  return s;
}

// Registers how to build the page, not a page: the function given here creates a new PostaForm
// each time it is called.
void registraPaginaPosta() {
  shared::RegistroPagine::registra(shared::TipoPagina::Posta, [] { return std::make_unique<PostaForm>(); });
}

}  // namespace office
