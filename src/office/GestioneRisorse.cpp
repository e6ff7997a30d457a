/*
 * Shows the resources as a tree beside a stack of cards and edits them through one shared dataset,
 * TableRISORSE. The roots with ids 1, 2 and 3 are the kinds equipment, software and library, and
 * the same number picks the fields, the stack page and the code counter. Moving in the tree first
 * runs salva for the card being left, then nodoCambiato, which positions the dataset and fills the
 * new card. A resource just appended lives in the dataset and under the tree mark -1 until salva
 * writes it or drops it. Commands, prints and deadline buttons call salva first wherever they need
 * a stored record.
 */
#include "office/GestioneRisorse.h"

#include "office/ChiediProtocollo.h"
#include "office/DettaglioRegistro.h"
#include "office/RegistroProtocolli.h"
#include "office/StampaRisorse.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Protocolli.h"
#include "shared/dati/Ricerche.h"
#include "shared/griglie/Griglie.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/servizi/VociAgenda.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace office {

// One control of a card: its field, caption, editor (T text, C value list of a
// category type, D date, S deadline date with its button, E free deadline label
// and date, M memo, F fixed list) and the category type or link type.
struct GestioneRisorseForm::Campo {
  // For type E campo is the date's field and etichetta is not a caption but the name of the field
  // holding the label. numero is the category type for C and the agenda link for S and E;
  // lunghezza 0 sets no limit.
  const char* campo;
  const char* etichetta;
  char tipo;
  int numero = 0;
  int lunghezza = 0;
};

namespace {

using Campo = GestioneRisorseForm::Campo;
constexpr int kRisorse = 4;  // "Gestione delle risorse"
// Indexed by the id of the root, so the empty entry keeps 1 to 3 in their places: root 3 draws its
// codes from BIBLIOTECA.
const char* const kContatori[] = {"", "ATTREZZATURE", "SOFTWARE", "BIBLIOTECA"};

// What Appendi puts in a new resource; one still holding only these is not kept.
const std::pair<const char*, const char*> kNuovaRisorsa[] = {{"NOME", "NUOVA RISORSA"},
                                                             {"ETICHETTASCADENZALIBERA1", "Scadenza generica n. 1"},
                                                             {"ETICHETTASCADENZALIBERA2", "Scadenza generica n. 2"},
                                                             {"ETICHETTASCADENZALIBERA3", "Scadenza generica n. 3"}};
// The tree's mark of the resource appended and not yet written.
constexpr qint64 kRisorsaNuova = -1;

// The fields of one kind of card, in the order they are laid out. Building the card, refreshing
// its buttons and finding a deadline's date all go through this list, so a field added here
// reaches the three of them.
const QList<Campo>& campi(int tipo) {
  static const QList<Campo> attrezzature{
      {"CODICE", " Codice:", 'T'},          {"NOME", " Nome:", 'T'},
      {"ARCHIVIAZIONE", " Ubicazione:", 'C', 1}, {"AUTORE", " Produttore:", 'C', 2},
      {"VERSIONE", " Numero di serie:", 'T'}, {"ARGOMENTO", " Tipologia:", 'C', 3},
      {"DATAACQUISTO", " Data acquisto:", 'D'},
      {"DATASCADENZAGARANZIA", " Data scadenza garanzia:", 'S', shared::LinkGaranziaRisorsa},
      {"DATASCADENZAMANUTENZIONE", " Data scadenza contratto di manutenzione:", 'S', shared::LinkManutenzioneRisorsa}};
  static const QList<Campo> software{
      {"CODICE", " Codice:", 'T'},           {"NOME", " Nome:", 'T'},
      {"ARCHIVIAZIONE", " Installato in: ", 'C', 4}, {"AUTORE", " Produttore:", 'C', 5},
      {"VERSIONE", " Versione:", 'T'},        {"ARGOMENTO", " Tipologia:", 'C', 10},
      {"SOTTOTITOLO", " Licenza:", 'T'},
      {"DATASCADENZAMANUTENZIONE", " Data scadenza contratto di manutenzione:", 'S', shared::LinkManutenzioneSoftware}};
  static const QList<Campo> biblioteca{
      {"CODICE", " Codice:", 'T'},      {"NOME", " Titolo:", 'T'},         {"SOTTOTITOLO", " Sottotitolo:", 'T'},
      {"ARCHIVIAZIONE", " Ubicazione:", 'C', 6}, {"AUTORE", " Autore:", 'C', 7}, {"EDITORE", " Editore:", 'C', 8},
      {"VERSIONE", " Anno di pubblicazione:", 'T', 0, 4}, {"ARGOMENTO", " Argomento:", 'C', 9},
      {"MEDIA", " Media:", 'F'}};
  static const QList<Campo> libere{{"DATASCADENZALIBERA1", "ETICHETTASCADENZALIBERA1", 'E', shared::LinkScadenzaRisorsa1},
                                   {"DATASCADENZALIBERA2", "ETICHETTASCADENZALIBERA2", 'E', shared::LinkScadenzaRisorsa2},
                                   {"DATASCADENZALIBERA3", "ETICHETTASCADENZALIBERA3", 'E', shared::LinkScadenzaRisorsa3},
                                   {"NOTE", "Note", 'M'}};
  // The three free deadlines and the notes close every card. A tipo outside 1 to 3 is brought to
  // the nearest end, so page 0 reads the first list.
  static const QList<Campo> tutti[] = {attrezzature + libere, software + libere, biblioteca + libere};
  return tutti[qBound(1, tipo, 3) - 1];
}

// The same field stands on more than one card, so the page number keeps the names apart: NOME on
// the software card is cxDBNOME_2.
QString nomeEditore(const char* campo, int tipo) { return QStringLiteral("cxDB") + QLatin1String(campo) + QLatin1Char('_') + QString::number(tipo); }

db::Session* dati() { return shared::SessioneDati(); }

}  // namespace

GestioneRisorseForm::GestioneRisorseForm(QWidget* parent) : shared::Pagina(shared::TipoPagina::GestioneRisorse, parent) {
  setObjectName(QStringLiteral("GestioneRisorseForm"));
  setWindowTitle(QStringLiteral("Gestione delle risorse"));
  TableRISORSE.setObjectName(QStringLiteral("TableRISORSE"));
  auto* l = new QVBoxLayout(this);
  auto* titolo = new QLabel(QStringLiteral("<b>Gestione risorse</b>"), this);
  l->addWidget(titolo);
  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* sinistra = new QWidget(split);
  auto* vs = new QVBoxLayout(sinistra);
  vs->setContentsMargins(0, 0, 0, 0);
  vs->addWidget(new QLabel(QStringLiteral(" Elenco risorse"), sinistra));
  TreeListRISORSE = new QTreeWidget(sinistra);
  TreeListRISORSE->setObjectName(QStringLiteral("TreeListRISORSE"));
  TreeListRISORSE->setHeaderHidden(true);
  // The page's own menu, not blocking: an entry's message is answered once the menu is gone.
  TreeListRISORSE->setContextMenuPolicy(Qt::CustomContextMenu);
  vs->addWidget(TreeListRISORSE);
  PageControlRISORSE = new QStackedWidget(split);
  PageControlRISORSE->setObjectName(QStringLiteral("PageControlRISORSE"));
  // An empty page takes index 0, shown when no resource is selected; the cards made next then get
  // the indexes 1 to 3, equal to their kind.
  PageControlRISORSE->addWidget(new QWidget(PageControlRISORSE));
  for (int k = 1; k <= 3; ++k) PageControlRISORSE->addWidget(costruisciScheda(k));
  split->setStretchFactor(1, 3);
  l->addWidget(split, 1);
  menu();
  connect(TreeListRISORSE, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem* prima) {
    // Set while the code itself moves the focus or rebuilds the tree, when neither a save nor a
    // change of card is wanted.
    if (caricando_) return;
    // A value that cannot be written keeps its resource shown.
    if (prima && !salva()) {
      // Putting the old item back fires this same signal; without the flag the failed save would
      // be tried again, message included.
      caricando_ = true;
      TreeListRISORSE->setCurrentItem(prima);
      caricando_ = false;
      return;
    }
    nodoCambiato();
  });
}

// Each kind has its own widgets, built once; changing resource only reloads their values. The card
// scrolls, so a long one does not force the window's height.
QWidget* GestioneRisorseForm::costruisciScheda(int tipo) {
  auto* scorre = new QScrollArea(PageControlRISORSE);
  scorre->setObjectName(QStringLiteral("TabSheetRISORSA") + QString::number(tipo));
  scorre->setWidgetResizable(true);
  auto* pagina = new QWidget(scorre);
  auto* f = new QFormLayout(pagina);
  for (const Campo& c : campi(tipo)) rigaCampo(pagina, f, tipo, c);
  rigaProtocollo(pagina, f, tipo);
  scorre->setWidget(pagina);
  return scorre;
}

// Makes the editor for one field, binds it to TableRISORSE and adds its row. The three cards bind
// to the same dataset, so at any time they refer to the same record and only the page shown
// matters.
void GestioneRisorseForm::rigaCampo(QWidget* pagina, QFormLayout* f, int tipo, const Campo& c) {
  const QString campo = QLatin1String(c.campo);
  QWidget* w = nullptr;
  QWidget* riga = nullptr;
  switch (c.tipo) {
    case 'C': {
      auto* combo = new QComboBox(pagina);
      combo->setEditable(true);
      // nodoCambiato and imparaCategorie find the value lists by this property. The fixed list of
      // type F does not set it, reads as 0 and is passed over by both.
      combo->setProperty("tipoCategoria", c.numero);
      w = combo;
      break;
    }
    case 'F': {
      auto* combo = new QComboBox(pagina);
      w = combo;
      break;
    }
    case 'M': w = new QPlainTextEdit(pagina); break;
    case 'D':
    case 'S':
    case 'E': w = new shared::EditorData(pagina); break;
    default: w = new QLineEdit(pagina); break;
  }
  w->setObjectName(nomeEditore(c.campo, tipo));
  shared::LegameCampo* legame = shared::LegameCampo::lega(w, &TableRISORSE, campo);
  if (c.tipo == 'F') {
    QList<shared::LegameCampo::ValoreFisso> media;
    for (const char* m : {"CATALOGO", "CD", "DVD", "LIBRO", "QUOTIDIANO", "RIVISTA"}) media.append({QLatin1String(m), QLatin1String(m)});
    legame->impostaValori(media);
  }
  if (c.lunghezza > 0) shared::LimitaLunghezzaTesto(w, c.lunghezza);
  if (c.tipo == 'S' || c.tipo == 'E') {
    riga = new QWidget(pagina);
    auto* h = new QHBoxLayout(riga);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    auto* b = new QToolButton(riga);
    b->setObjectName(QStringLiteral("ButtonSCADENZA") + QString::number(c.numero) + QLatin1Char('_') + QString::number(tipo));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
    h->addWidget(b);
    // The button keeps just the link number; PulsanteScadenza works out the field and the resource
    // when it is clicked.
    const int link = c.numero;
    connect(b, &QToolButton::clicked, this, [this, link] { PulsanteScadenza(link); });
    // The button stands beside a filled date only; a changed date starts it again.
    connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this, [this, b](const QString& t) {
      b->setVisible(!t.trimmed().isEmpty());
      // State 0 makes the next click insert an event, state 1 makes it delete. The reset also
      // happens when a card is loaded, since that changes the text too, so aggiornaPulsanti has to
      // run after the loading.
      b->setProperty("stato", 0);
      b->setToolTip(QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
    });
  }
  if (c.tipo == 'E') {
    // The free deadline's label is typed by the user.
    auto* etichetta = new QLineEdit(pagina);
    etichetta->setObjectName(nomeEditore(c.etichetta, tipo));
    etichetta->setMinimumWidth(240);
    shared::LegameCampo::lega(etichetta, &TableRISORSE, QLatin1String(c.etichetta));
    f->addRow(etichetta, riga);
  } else if (c.tipo == 'M') {
    f->addRow(new QLabel(QString::fromUtf8(c.etichetta), pagina));
    f->addRow(w);
  } else {
    f->addRow(QString::fromUtf8(c.etichetta), riga ? riga : w);
  }
}

// The protocol box cannot be typed in: its value changes through the buttons, which write the
// field in the dataset.
void GestioneRisorseForm::rigaProtocollo(QWidget* pagina, QFormLayout* f, int tipo) {
  auto* riga = new QWidget(pagina);
  auto* h = new QHBoxLayout(riga);
  h->setContentsMargins(0, 0, 0, 0);
  auto* protocollo = new QLineEdit(riga);
  protocollo->setObjectName(nomeEditore("PROTOCOLLO", tipo));
  protocollo->setReadOnly(true);
  shared::LegameCampo::lega(protocollo, &TableRISORSE, QStringLiteral("PROTOCOLLO"));
  h->addWidget(protocollo, 1);
  for (auto [nome, testo, azione] : {std::tuple{"ButtonSELEZIONAPROTOCOLLO", "Seleziona esistente", &GestioneRisorseForm::SelezionaProtocollo},
                                     {"ButtonNUOVOPROTOCOLLO", "Inserisci nuovo", &GestioneRisorseForm::NuovoProtocollo},
                                     {"ButtonVISUALIZZAPROTOCOLLO", "Visualizza", &GestioneRisorseForm::VisualizzaProtocollo}}) {
    auto* b = new QPushButton(QLatin1String(testo), riga);
    // As with the editors, the page number ends the name, because the three buttons are repeated
    // on each card.
    b->setObjectName(QLatin1String(nome) + QLatin1Char('_') + QString::number(tipo));
    connect(b, &QPushButton::clicked, this, azione);
    h->addWidget(b);
  }
  f->addRow(QStringLiteral(" Protocollo:"), riga);
}

void GestioneRisorseForm::menu() {
  PopupMenuRISORSE = new QMenu(this);
  PopupMenuRISORSE->setObjectName(QStringLiteral("PopupMenuRISORSE"));
  connect(TreeListRISORSE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuRISORSE->popup(TreeListRISORSE->viewport()->mapToGlobal(p)); });
  // Each action goes into the menu and onto the tree. The tree is what makes the shortcut work
  // while the menu is closed, and the context limits it to when the tree has the focus.
  const auto voce = [this](const QString& testo, const char* nome, const QKeySequence& tasti, auto fn) {
    QAction* a = PopupMenuRISORSE->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(tasti);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, fn);
    TreeListRISORSE->addAction(a);
  };
  voce(QStringLiteral("Appendi"), "ActionAPPENDI", QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { Appendi(); });
  voce(QStringLiteral("Duplica"), "ActionDUPLICA", QKeySequence(Qt::Key_F7), [this] { Duplica(); });
  voce(QStringLiteral("Elimina"), "ActionELIMINA", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Elimina(); });
  PopupMenuRISORSE->addSeparator();
  // The print entries go through Trafficator with the same numbers as the commands, so both ways
  // end in stampa.
  voce(QStringLiteral("Stampa inventario attrezzature"), "ActionSTAMPAINVENTARIOATTREZZATURE", {}, [this] { Trafficator(14, 0); });
  voce(QStringLiteral("Stampa biblioteca"), "ActionSTAMPABIBLIOTECA", {}, [this] { Trafficator(15, 0); });
  voce(QStringLiteral("Stampa inventario software"), "ActionSTAMPAINVENTARIOSOFTWARE", {}, [this] { Trafficator(16, 0); });
  PopupMenuRISORSE->addSeparator();
  voce(QStringLiteral("Stampa scheda risorsa"), "ActionSTAMPASCHEDARISORSA", {}, [this] { Trafficator(17, 0); });
}

// The prints: the pending card written first.
bool GestioneRisorseForm::stampa(int comando) {
  if (!salva()) return true;
  const QTreeWidgetItem* v = TreeListRISORSE->currentItem();
  // The kind is the id of the parent for a resource and the item's own id for a root; with nothing
  // selected it is 1.
  const int tipo = !v ? 1 : v->parent() ? int(v->parent()->data(0, Qt::UserRole).toLongLong()) : int(v->data(0, Qt::UserRole).toLongLong());
  switch (comando) {
    // Prints the list of the kind the focus is in, while 14, 15 and 16 have a fixed kind: 1
    // equipment, 3 library, 2 software.
    case 12: EseguiStampaRisorse(qBound(1, tipo, 3), 0); break;
    case 14: EseguiStampaRisorse(1, 0); break;
    case 15: EseguiStampaRisorse(3, 0); break;
    case 16: EseguiStampaRisorse(2, 0); break;
    default:
      // A category, or a new resource still as "Appendi" left it (dropped unwritten), has no card.
      if (risorsaCorrente() > 0)
        EseguiStampaRisorse(tipo, risorsaCorrente());
      else
        shared::MostraMessaggio(QStringLiteral("Selezionare una risorsa registrata di cui stampare la scheda."));
      break;
  }
  return true;
}

// The levels asked for in this page are 3 to add, change or copy and 7 to delete.
bool GestioneRisorseForm::puo(int livello) const { return shared::UtenteAbilitato(kRisorse, livello); }

// Closed first, so the page can be loaded again on a table already open. False means there is no
// session or the table did not open, and the tree is then left as it was.
bool GestioneRisorseForm::carica() {
  db::Session* s = dati();
  if (!s) return false;
  TableRISORSE.close();
  TableRISORSE.setSession(s);
  TableRISORSE.setTableName(QStringLiteral("RISORSE"));
  // Without the right to change, the cards only show.
  TableRISORSE.setReadOnly(!puo(3));
  QString e;
  if (!TableRISORSE.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire la tabella delle risorse"), e);
    return false;
  }
  // No resource has id 0 in the tree, so the focus goes to the first root.
  caricaAlbero(0);
  return true;
}

void GestioneRisorseForm::aggiorna() {
  // The id is kept, not the item, because rebuilding the tree destroys the items. If that resource
  // is gone the focus falls on the first root.
  const qint64 fuoco = TreeListRISORSE->currentItem() ? TreeListRISORSE->currentItem()->data(0, Qt::UserRole).toLongLong() : 0;
  TableRISORSE.refresh();
  caricaAlbero(fuoco);
}

QWidget* GestioneRisorseForm::focusPredefinito() const { return TreeListRISORSE; }

bool GestioneRisorseForm::scriviInUscita() { return salva(); }

// Rebuilds the whole tree from the table and then puts the focus on the given id. Items held from
// before the call are no longer valid.
void GestioneRisorseForm::caricaAlbero(qint64 fuoco) {
  caricando_ = true;
  TreeListRISORSE->clear();
  QHash<qint64, QTreeWidgetItem*> voci;
  db::Query q(dati());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, NOME FROM RISORSE ORDER BY IDUNICO"));
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    const qint64 id = q.value(0).toLongLong();
    // Parents are looked up in the same pass, so a parent must have a lower id than its children:
    // a row whose parent has not been read yet becomes a top-level item.
    QTreeWidgetItem* padre = voci.value(q.value(1).toLongLong());
    auto* v = padre ? new QTreeWidgetItem(padre, {q.value(2).toString()}) : new QTreeWidgetItem(TreeListRISORSE, {q.value(2).toString()});
    v->setData(0, Qt::UserRole, id);
    voci.insert(id, v);
  }
  TreeListRISORSE->expandAll();
  caricando_ = false;
  QTreeWidgetItem* v = voci.value(fuoco);
  if (!v && TreeListRISORSE->topLevelItemCount() > 0) v = TreeListRISORSE->topLevelItem(0);
  if (v) TreeListRISORSE->setCurrentItem(v);
  // Called directly as well, for the cases where setCurrentItem sends no signal, such as an empty
  // tree: the stack then goes back to its empty page.
  nodoCambiato();
}

// Gives 0 for a root or no item and -1 for a resource not yet written, so callers that need a
// stored record test for more than 0.
qint64 GestioneRisorseForm::risorsaCorrente() const {
  const QTreeWidgetItem* v = TreeListRISORSE->currentItem();
  return v && v->parent() ? v->data(0, Qt::UserRole).toLongLong() : 0;
}

// A resource's card is shown: a written one, or the one just appended.
bool GestioneRisorseForm::schedaAperta() const {
  const QTreeWidgetItem* v = TreeListRISORSE->currentItem();
  return risorsaCorrente() > 0 || (v && v->parent() && v->data(0, Qt::UserRole).toLongLong() == kRisorsaNuova);
}

int GestioneRisorseForm::paginaMostrata() const { return PageControlRISORSE->currentIndex(); }

// Null when the shown page has no button for the link. The page number is needed because the free
// deadlines use the same links on all three cards.
QToolButton* GestioneRisorseForm::pulsante(int tipoLink) const {
  return findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA") + QString::number(tipoLink) + QLatin1Char('_') +
                                 QString::number(paginaMostrata()));
}

// The card of the focused resource: its page, its value lists, its deadline buttons.
void GestioneRisorseForm::nodoCambiato() {
  const QTreeWidgetItem* v = TreeListRISORSE->currentItem();
  const qint64 id = risorsaCorrente();
  const int tipo = v && v->parent() ? int(v->parent()->data(0, Qt::UserRole).toLongLong()) : 0;
  const bool nuova = v && v->parent() && v->data(0, Qt::UserRole).toLongLong() == kRisorsaNuova;
  // A new resource is skipped: the dataset already stands on its pending insert and has no key to
  // move to.
  if (id > 0) TableRISORSE.moveToKey(id);
  // A root, no item, or a parent other than 1 to 3 shows the empty page.
  PageControlRISORSE->setCurrentIndex((id > 0 || nuova) && tipo >= 1 && tipo <= 3 ? tipo : 0);
  if (paginaMostrata() == 0) return;
  for (auto* c : PageControlRISORSE->currentWidget()->findChildren<QComboBox*>()) {
    const int categoria = c->property("tipoCategoria").toInt();
    if (categoria <= 0) continue;
    // The stored text is read before the list is cleared. Signals are off during the refill, so
    // that clearing and adding do not pass for a change typed by the user.
    const QString testo = TableRISORSE.text(shared::LegameCampo::di(c)->campo());
    c->blockSignals(true);
    c->clear();
    db::Query q(dati());
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE WHERE TIPO = ? ORDER BY TIPO, DESCRIZIONE, IDUNICO"));
    q.addBind(categoria);
    for (q.open(); q.isActive() && !q.eof(); q.next()) c->addItem(q.value(0).toString());
    // The lists are editable, so a value that is no longer among the categories is still shown
    // instead of being replaced by the first entry.
    c->setCurrentText(testo);
    c->blockSignals(false);
  }
  // Loading the dates resets the state of their buttons through textChanged, hence the buttons are
  // refreshed afterwards.
  shared::CaricaLegami(PageControlRISORSE->currentWidget());
  aggiornaPulsanti();
}

void GestioneRisorseForm::aggiornaPulsanti() {
  const auto& collegata = shared::ServiziAree::pratiche().voceCollegata;
  const qint64 id = risorsaCorrente();
  for (const Campo& c : campi(paginaMostrata())) {
    QToolButton* b = c.tipo == 'S' || c.tipo == 'E' ? pulsante(c.numero) : nullptr;
    if (!b) continue;
    // Goes by the date in the dataset: a deadline with no date has no button. The link is looked
    // up just for stored resources, as an event refers to the id.
    b->setVisible(!TableRISORSE.value(QLatin1String(c.campo)).toDate().isNull());
    const int link = c.numero;
    const bool presente = collegata && id > 0 && collegata(link, id).trovata;
    b->setProperty("stato", presente ? 1 : 0);
    b->setToolTip(presente ? QStringLiteral("Elimina scadenza da agenda/to-do-list") : QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
  }
}

// Writes the pending card. True means the caller may go on, whether something was written, nothing
// was pending or an untouched new resource was dropped; false means a value or the record was
// refused and the card must stay.
bool GestioneRisorseForm::salva() {
  if (!TableRISORSE.isActive() || TableRISORSE.isReadOnly()) return true;
  // The editors pass their text to the dataset first; before this, the state below may not yet
  // show a change still being typed.
  if (paginaMostrata() > 0 && !shared::ScriviLegamiInUscita(PageControlRISORSE->currentWidget())) return false;
  if (TableRISORSE.state() == db::DataSetState::Browse) return true;
  const bool nuova = TableRISORSE.state() == db::DataSetState::Insert;
  if (nuova && nuovaIntatta()) {
    // Cancelled before the tree item goes, because togliNuova may load another card, and that
    // moves the dataset off the pending insert.
    TableRISORSE.cancel();
    togliNuova();
    return true;
  }
  imparaCategorie();
  // A new resource draws its code as it is written, so a dropped one uses no number.
  if (nuova) {
    // PADRE is the id of the root, so it is also the kind whose counter gives the code.
    const int tipo = int(TableRISORSE.value(QStringLiteral("PADRE")).toLongLong());
    TableRISORSE.setValue(QStringLiteral("CODICE"), QString::number(nuovoCodice(tipo)));
  }
  QString e;
  if (!TableRISORSE.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare la risorsa"), e);
    return false;
  }
  if (nuova) {
    // The item takes its real key in place of the -1 mark; from here on risorsaCorrente sees a
    // stored resource.
    for (QTreeWidgetItemIterator it(TreeListRISORSE); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toLongLong() == kRisorsaNuova) (*it)->setData(0, Qt::UserRole, TableRISORSE.lastInsertedKey());
    TableRISORSE.refresh();
    // After the refresh the dataset is put explicitly on the record just written, so the card goes
    // on showing it.
    TableRISORSE.moveToKey(TableRISORSE.lastInsertedKey());
  }
  const qint64 id = nuova ? TableRISORSE.lastInsertedKey() : risorsaCorrente();
  for (QTreeWidgetItemIterator it(TreeListRISORSE); *it && id > 0; ++it)
    if ((*it)->data(0, Qt::UserRole).toLongLong() == id) (*it)->setText(0, TableRISORSE.text(QStringLiteral("NOME")));
  return true;
}

// The resource appended still as Appendi made it.
bool GestioneRisorseForm::nuovaIntatta() const {
  if (TableRISORSE.state() != db::DataSetState::Insert) return false;
  for (const QString& f : TableRISORSE.fieldNames()) {
    if (f.compare(QLatin1String("PADRE"), Qt::CaseInsensitive) == 0) continue;
    QString atteso;
    for (const auto& [campo, valore] : kNuovaRisorsa)
      if (f.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) atteso = QString::fromUtf8(valore);
    const QVariant v = TableRISORSE.value(f);
    if (atteso.isEmpty() ? !v.isNull() && !v.toString().isEmpty() : v.toString() != atteso) return false;
  }
  return true;
}

// The tree's item of a new resource not kept goes; when it was the focused one, the
// item focused before Appendi takes the focus back.
void GestioneRisorseForm::togliNuova() {
  QTreeWidgetItem* prima = nullptr;
  for (QTreeWidgetItemIterator it(TreeListRISORSE); *it && !prima; ++it)
    if ((*it)->data(0, Qt::UserRole).toLongLong() == primaDellaNuova_) prima = *it;
  for (QTreeWidgetItemIterator it(TreeListRISORSE); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toLongLong() != kRisorsaNuova) continue;
    QTreeWidgetItem* voce = *it;
    const bool corrente = voce == TreeListRISORSE->currentItem();
    caricando_ = true;
    // The focus moves before the deletion, with the flag set so that the change does not call
    // salva again. If the earlier item is not found, the root takes the focus.
    if (corrente) TreeListRISORSE->setCurrentItem(prima ? prima : voce->parent());
    delete voce;
    caricando_ = false;
    if (corrente) nodoCambiato();
    // One marked item at most exists, since Appendi saves or drops the pending one first;
    // returning here also avoids going on from an item just deleted.
    return;
  }
}

// A value typed in a list that its type does not have yet joins the list. An empty
// value adds nothing.
void GestioneRisorseForm::imparaCategorie() {
  if (paginaMostrata() == 0) return;
  for (auto* c : PageControlRISORSE->currentWidget()->findChildren<QComboBox*>()) {
    const int categoria = c->property("tipoCategoria").toInt();
    // Trimmed before the comparison, so a stray space does not create a second category that looks
    // the same.
    const QString testo = c->currentText().trimmed();
    if (categoria <= 0 || testo.isEmpty()) continue;
    if (db::scalar(*dati(), QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = ? AND DESCRIZIONE = ?"), {categoria, testo})
            .toLongLong() > 0)
      continue;
    dati()->execute(QStringLiteral("INSERT INTO CATEGORIE (TIPO, DESCRIZIONE) VALUES (?, ?)"), {categoria, testo});
    // Added to the open list as well, so the value can be chosen without reloading the card.
    c->addItem(testo);
  }
}

// Each call asks the counter for the next number, so it belongs where a record is about to be
// written and not in a preview.
qint64 GestioneRisorseForm::nuovoCodice(int tipo) { return shared::ProssimoProgressivo(QLatin1String(kContatori[qBound(1, tipo, 3)])); }

bool GestioneRisorseForm::Appendi() {
  if (!puo(3) || !salva()) return false;
  // Read after salva, which can delete the item of an untouched new resource and move the focus;
  // an item taken earlier might no longer exist.
  const QTreeWidgetItem* v = TreeListRISORSE->currentItem();
  if (!v) return false;
  // On a root a child of it, on a resource a sibling.
  const qint64 padre = v->parent() ? v->parent()->data(0, Qt::UserRole).toLongLong() : v->data(0, Qt::UserRole).toLongLong();
  // New resources go under the three known kinds only: any other parent has neither card nor
  // counter.
  if (padre < 1 || padre > 3) return false;
  // The new resource is written when a person fills it in (salva); left as it came, it is dropped.
  if (!TableRISORSE.append()) return false;
  TableRISORSE.setValue(QStringLiteral("PADRE"), padre);
  for (const auto& [campo, valore] : kNuovaRisorsa) TableRISORSE.setValue(QLatin1String(campo), QString::fromUtf8(valore));
  QTreeWidgetItem* radice = nullptr;
  for (int i = 0; i < TreeListRISORSE->topLevelItemCount() && !radice; ++i)
    if (TreeListRISORSE->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == padre) radice = TreeListRISORSE->topLevelItem(i);
  if (!radice) {
    // The insert is undone, or the dataset would keep a pending record with no item in the tree.
    TableRISORSE.cancel();
    return false;
  }
  // Kept as an id for togliNuova, which gives the focus back to this item if the new resource is
  // dropped.
  primaDellaNuova_ = v->data(0, Qt::UserRole).toLongLong();
  auto* nuova = new QTreeWidgetItem(radice, {QString::fromUtf8(kNuovaRisorsa[0].second)});
  nuova->setData(0, Qt::UserRole, kRisorsaNuova);
  // Without the flag the change of focus would call salva, which would find the new record
  // untouched and drop it at once.
  caricando_ = true;
  TreeListRISORSE->setCurrentItem(nuova);
  caricando_ = false;
  nodoCambiato();
  return true;
}

bool GestioneRisorseForm::Duplica() {
  // A new resource is written first, like any pending card.
  if (!puo(3) || !schedaAperta() || !salva()) return false;
  // Read after salva, which replaces the mark of a new resource with its key.
  const qint64 id = risorsaCorrente();
  if (id <= 0) return false;
  const int tipo = int(TableRISORSE.value(QStringLiteral("PADRE")).toLongLong());
  // The columns come from the table's definition, so a column added to RISORSE is copied without
  // changes here. PADRE is among them, which keeps the copy under the same root.
  QStringList nomi;
  for (const db::FieldDef& f : TableRISORSE.definition().fields)
    if (f.name != QLatin1String("IDUNICO") && f.name != QLatin1String("NOME") && f.name != QLatin1String("CODICE"))
      nomi << db::nomeSql(f.name);
  // A copy of every field; its own name and code; the agenda's events stay with the original.
  db::Query q(dati());
  // The first parameter is the new code and the second the id of the original, and the binds below
  // follow that order. COALESCE keeps a null name from making the whole new name null.
  q.setSql(QStringLiteral("INSERT INTO RISORSE (NOME, CODICE, ") + nomi.join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT 'COPIA DI ' || COALESCE(NOME, ''), ?, ") + nomi.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RISORSE WHERE IDUNICO = ? RETURNING IDUNICO"));
  q.addBind(QString::number(nuovoCodice(tipo)));
  q.addBind(id);
  QString e;
  if (!q.exec(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare la risorsa"), e);
    return false;
  }
  const qint64 copia = q.lastInsertId().toLongLong();
  TableRISORSE.refresh();
  caricaAlbero(copia);
  return true;
}

// Gathers the linked events and asks every question before the first deletion, so a refusal at any
// point leaves resource, agenda and to-do list as they were.
bool GestioneRisorseForm::Elimina() {
  const qint64 id = risorsaCorrente();
  if (!puo(7) || id <= 0) return false;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?"))) return false;
  // The agenda links of each page's deadlines, indexed by page: five for equipment, four for
  // software, three for the library, as many as the S and E fields in campi. A deadline added
  // there needs its link here, or its events would be left behind.
  static const QList<int> perPagina[] = {{}, {1, 2, 9, 10, 11}, {3, 9, 10, 11}, {9, 10, 11}};
  QStringList tipi;
  for (int t : perPagina[paginaMostrata()]) tipi << QString::number(t);
  db::Session& s = *dati();
  const QString dove = QStringLiteral(" WHERE TIPOLINK IN (") + tipi.join(QLatin1Char(',')) + QStringLiteral(") AND IDLINK = ?");
  QList<qint64> eventi;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ID FROM SCHEDULER") + dove);
  q.addBind(id);
  for (q.open(); q.isActive() && !q.eof(); q.next()) eventi << q.value(0).toLongLong();
  const qint64 attivita = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM TODOLIST") + dove, {id}).toLongLong();
  // Refusing to delete the linked events keeps the resource: no event is left pointing at nothing.
  if (!eventi.isEmpty() &&
      !shared::ChiediConfermaOK(QStringLiteral("L'agenda contiene eventi relativi alla risorsa selezionata. Procedere "
                                               "all'eliminazione degli eventi?"), shared::Pulsante::OK))
    return false;
  if (attivita > 0 &&
      !shared::ChiediConfermaOK(QStringLiteral("La to-do-list contiene eventi relativi alla risorsa selezionata. Procedere "
                                               "all'eliminazione degli eventi?"), shared::Pulsante::OK))
    return false;
  const auto& elimina = shared::ServiziAree::pratiche().eliminaVoce;
  // Agenda events go one by one through the service, which is told just the event's id; the to-do
  // rows are deleted with one statement below.
  for (qint64 evento : eventi) {
    shared::VoceAgendaCollegata v;
    v.trovata = true;
    v.id = evento;
    if (elimina) elimina(v);
  }
  QString e;
  // The resource goes last, and the || stops at the first failure: if the to-do rows cannot be
  // deleted, the resource stays.
  if (!s.execute(QStringLiteral("DELETE FROM TODOLIST") + dove, {id}, &e) ||
      !s.execute(QStringLiteral("DELETE FROM RISORSE WHERE IDUNICO = ?"), {id}, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la risorsa"), e);
    return false;
  }
  // Taken before the reload, which destroys the current item; the focus then goes to the root of
  // the deleted resource.
  const qint64 padre = TreeListRISORSE->currentItem()->parent()->data(0, Qt::UserRole).toLongLong();
  TableRISORSE.refresh();
  caricaAlbero(padre);
  if (const auto& filtra = shared::ServiziAree::pratiche().filtraToDoListUtente) filtra();
  return true;
}

// One button for two actions: with state 1 it deletes the linked events, otherwise it inserts one.
// The card is saved first, as the event needs the id of a stored resource and the date as written.
void GestioneRisorseForm::PulsanteScadenza(int tipoLink) {
  QToolButton* b = pulsante(tipoLink);
  if (!b || !schedaAperta() || !salva()) return;
  const qint64 id = risorsaCorrente();
  if (id <= 0) return;
  const auto& servizi = shared::ServiziAree::pratiche();
  if (b->property("stato").toInt() == 1) {
    if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?"))) return;
    // Every event of the button's link, agenda and to-do list alike.
    for (int giri = 0; giri < 1000 && servizi.voceCollegata && servizi.eliminaVoce; ++giri) {
      const shared::VoceAgendaCollegata v = servizi.voceCollegata(tipoLink, id);
      if (!v.trovata || !servizi.eliminaVoce(v)) break;
    }
    if (servizi.filtraToDoListUtente) servizi.filtraToDoListUtente();
  } else {
    const auto& inserisci = shared::ServiziAree::azioniRecord().inserisciEvento;
    if (!inserisci) {
      shared::MostraMessaggio(QStringLiteral("Agenda non disponibile"));
      return;
    }
    QString campoData, etichetta;
    // The link number leads back to the date's field. The free deadlines also pass the label typed
    // by the user; for the fixed ones it stays empty.
    for (const Campo& c : campi(paginaMostrata()))
      if (c.numero == tipoLink && (c.tipo == 'S' || c.tipo == 'E')) {
        campoData = QLatin1String(c.campo);
        if (c.tipo == 'E') etichetta = TableRISORSE.text(QLatin1String(c.etichetta));
      }
    inserisci(shared::VoceRisorsa(tipoLink, id, etichetta, TableRISORSE.text(QStringLiteral("NOME")),
                                  TableRISORSE.value(campoData).toDate()));
  }
  aggiornaPulsanti();
}

void GestioneRisorseForm::SelezionaProtocollo() {
  if (!schedaAperta() || TableRISORSE.isReadOnly()) return;
  const QString codice = EseguiRegistroProtocolli(QStringLiteral("IN"));
  // An empty code means no entry was chosen, and the present protocol is kept.
  if (codice.isEmpty()) return;
  shared::ImpostaValoreCampo(TableRISORSE, QStringLiteral("PROTOCOLLO"), codice);
  salva();
}

void GestioneRisorseForm::NuovoProtocollo() {
  // The resource must be stored before a number is taken, so that a card that cannot be saved does
  // not use up an entry of the register.
  if (!schedaAperta() || !puo(3) || !salva() || risorsaCorrente() <= 0) return;
  const QString direzione = EseguiChiediProtocollo();
  if (direzione.isEmpty()) return;
  QString e, numero;
  shared::DatiMainForm* m = shared::MainForm();
  // The entry carries the code of the current user, or 0 without a main form.
  const qint64 voce = InserisciVoceProtocollo(*dati(), direzione, m ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0,
                                              &numero, &e);
  // The number is what the card needs, so its absence is taken as the failure.
  if (numero.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire il protocollo"), e);
    return;
  }
  shared::ImpostaValoreCampo(TableRISORSE, QStringLiteral("PROTOCOLLO"), numero);
  // Written before the entry's detail opens, so the link is already stored while the user fills it
  // in.
  salva();
  EseguiDettaglioRegistro(voce, false, false, false, false);
}

void GestioneRisorseForm::VisualizzaProtocollo() {
  const QString codice = TableRISORSE.text(QStringLiteral("PROTOCOLLO")).trimmed();
  if (risorsaCorrente() <= 0 || codice.isEmpty() || !salva()) return;
  // If several entries share the number the oldest id is opened; with none, MIN gives null, which
  // reads as 0, and nothing opens.
  const qint64 voce = db::scalar(*dati(), QStringLiteral("SELECT MIN(IDUNICO) FROM REGISTRO WHERE PROTOCOLLO = ?"), {codice}).toLongLong();
  if (voce > 0) EseguiDettaglioRegistro(voce, false, false, false, false);
}

bool GestioneRisorseForm::Trafficator(int comando, int variante) {
  // A variante other than 0 takes the place of comando: (14, 0) runs 14, while (5, 17) runs 17.
  switch (variante != 0 ? variante : comando) {
    case 1:
    case 2:
    case 3: return shared::AppuntiEditorAttivo(variante != 0 ? variante : comando);
    // True says the command belongs to this page, not that it succeeded: a refused copy still
    // counts as handled. Only unknown numbers return false.
    case 4: return Duplica(), true;
    case 5: return Appendi(), true;
    case 7: return Elimina(), true;
    case 12:
    case 14:
    case 15:
    case 16:
    case 17: return stampa(variante != 0 ? variante : comando);
    default: return false;
  }
}

// Must list the same numbers as Trafficator, or a command would be shown enabled and do nothing,
// or the reverse. Numbers not known here leave the default state.
shared::StatoComando GestioneRisorseForm::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  const int n = variante != 0 ? variante : comando;
  if (n >= 1 && n <= 3) {
    // The clipboard acts on the card's focused field.
    s.gestito = true;
    s.abilitato = shared::EditorAttivo() != nullptr;
    return s;
  }
  if (n == 12 || (n >= 14 && n <= 17)) {
    s.gestito = true;
    // The lists can always be printed; the single card needs a stored resource, the same test
    // stampa makes.
    s.abilitato = n != 17 || risorsaCorrente() > 0;
    return s;
  }
  if (n != 4 && n != 5 && n != 7) return s;
  s.gestito = true;
  // Appending needs the right alone, copying an open card as well, deleting a stored resource and
  // level 7. So a new, unwritten resource can be copied, since Duplica writes it first, but not
  // deleted.
  s.abilitato = n == 5 ? puo(3) : (n == 4 ? schedaAperta() : risorsaCorrente() > 0) && puo(n == 7 ? 7 : 3);
  return s;
}

void registraPaginaRisorse() {
  // Registers a factory and not a page: the form is built when the registry calls it.
  shared::RegistroPagine::registra(shared::TipoPagina::GestioneRisorse, [] { return std::make_unique<GestioneRisorseForm>(); });
}

}  // namespace office
