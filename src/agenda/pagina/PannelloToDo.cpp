/*
 * Shows the to-do items of the user whose agenda is open and, in the same grid, the register
 * entries that user still has to examine. The items live in TableTODOLIST, shared with the main
 * window; the entries live in registro_, a memory table that apriDaEsaminare fills afresh.
 * daEsaminare_ says which of the two the grid shows and makes the toggle, delete and move commands
 * do nothing while it is the register. collega has to run once the tables are open: it picks the
 * order, which in turn sets the range and refreshes the label.
 */
#include "agenda/pagina/PannelloToDo.h"

#include "agenda/editor/InserisciEvento.h"
#include "agenda/storage/DataOra.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/dati/FiltroSoggetti.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace agenda {

namespace {
const QString kCodice = QStringLiteral("CODICE");
const QString kIndicePriorita = QStringLiteral("PrioritaIndex");
const QString kTabellaRegistro = QStringLiteral("TMPREG_1");
const QColor kGrigio(128, 128, 128);
constexpr int kRigheCella = 3;

// Can be null when there is no main form, so the methods here test the pointer before they use it.
shared::DatiMainForm* dati() { return shared::MainForm(); }

// An empty variant stands for no agenda user: no main form, a closed table or a table without
// rows.
QVariant codiceUtenteAgenda() {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableUTENTEAGENDA.isActive() || m->TableUTENTEAGENDA.isEmpty()) return {};
  return m->TableUTENTEAGENDA.value(kCodice);
}

// PRIORITA indexes the names from 0 to 4: 3 gives ALTA, while 5 or -1 gives an empty text instead
// of reading outside the array.
QString testoPriorita(int p) {
  static const char* const nomi[] = {"VALUTARE", "BASSA", "MEDIA", "ALTA", "URGENTE"};
  return p >= 0 && p <= 4 ? QLatin1String(nomi[p]) : QString();
}

// The first lines of a memo, as many as a cell shows.
QString righeIniziali(const QString& testo) {
  // replace changes the string in place, so it runs on a copy of the memo. Windows line ends are
  // reduced first, or a carriage return would stay at the end of each piece. A memo of five lines
  // comes back as its first three, a shorter one whole.
  const QStringList righe = QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  return righe.mid(0, kRigheCella).join(QLatin1Char('\n'));
}
// A done item is drawn struck out in grey in the list's column.
class ModelloToDo : public shared::ModelloTabella {
 public:
  using shared::ModelloTabella::ModelloTabella;
  // Adds the struck-out look on top of the base model for the description column alone; other
  // roles and columns go straight to the base class.
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if ((ruolo == Qt::FontRole || ruolo == Qt::ForegroundRole) && i.isValid() && i.column() == 0 && tabella()) {
      // A table without a DONE field gives a negative index, and the row then keeps its plain
      // look.
      const int campo = tabella()->fieldIndex(QStringLiteral("DONE"));
      if (campo >= 0 && shared::VariantInBooleano(tabella()->valueAt(i.row(), campo))) {
        if (ruolo == Qt::ForegroundRole) return kGrigio;
        // Only the strike-out is set on this font. Qt's standard delegate merges it with the
        // view's own font, so family and size stay those of the grid.
        QFont f;
        f.setStrikeOut(true);
        return f;
      }
    }
    return shared::ModelloTabella::data(i, ruolo);
  }
};
}  // namespace

// The signal needs the left button released inside the label, so a press that is dragged off it
// before the release counts as no click.
void EtichettaCliccabile::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT cliccata();
}

PannelloToDo::PannelloToDo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PannelloTODOLIST"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  cxLabelCONTATTIDAESAMINARE = new EtichettaCliccabile;
  cxLabelCONTATTIDAESAMINARE->setObjectName(QStringLiteral("cxLabelCONTATTIDAESAMINARE"));
  cxLabelCONTATTIDAESAMINARE->setCursor(Qt::PointingHandCursor);
  cxLabelCONTATTIDAESAMINARE->setWordWrap(true);
  QFont f = cxLabelCONTATTIDAESAMINARE->font();
  f.setUnderline(true);
  cxLabelCONTATTIDAESAMINARE->setFont(f);
  cxLabelCONTATTIDAESAMINARE->hide();
  GridTODOLIST = new shared::VistaGriglia;
  GridTODOLIST->setObjectName(QStringLiteral("cxGridTODOLISTDBTableView1"));
  GridTODOLIST->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridTODOLIST->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridTODOLIST->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridTODOLIST->setWordWrap(true);
  GridTODOLIST->setContextMenuPolicy(Qt::CustomContextMenu);
  GridTODOLIST->verticalHeader()->hide();
  l->addWidget(cxLabelCONTATTIDAESAMINARE);
  l->addWidget(GridTODOLIST, 1);
  // Has to come before anything that reads the MenuItem pointers: the header gives them no initial
  // value, and collega, the order and the filter all use them.
  preparaMenu();
  connect(cxLabelCONTATTIDAESAMINARE, &EtichettaCliccabile::cliccata, this, [this] { AlternaListaDaEsaminare(true); });
  connect(GridTODOLIST, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (daEsaminare_) return;  // the entries to examine have no pop-up
    preparaMenu();
    PopupMenuTODOLIST->popup(GridTODOLIST->viewport()->mapToGlobal(p));
  });
  connect(GridTODOLIST, &QAbstractItemView::doubleClicked, this, [this] { visualizzaEditor(); });
}

// Defined here because the header only forward-declares db::Table, and the unique_ptr needs the
// complete type to delete it.
PannelloToDo::~PannelloToDo() = default;

// The menu is built on the first call only. Later calls, one for each opening, skip to the end and
// just bring the text of the done item in line with the current row.
void PannelloToDo::preparaMenu() {
  if (!PopupMenuTODOLIST) {
    PopupMenuTODOLIST = new QMenu(this);
    PopupMenuTODOLIST->setObjectName(QStringLiteral("PopupMenuTODOLIST"));
    PopupMenuTODOLIST->addAction(QStringLiteral("Nuovo elemento"), this, [this] { appendi(); });
    PopupMenuTODOLIST->addAction(QStringLiteral("Visualizza editor"), this, [this] { visualizzaEditor(); });
    PopupMenuTODOLIST->addAction(QStringLiteral("Elimina"), this, [this] { elimina(); });
    PopupMenuTODOLIST->addAction(QStringLiteral("Sposta su"), this, [this] { sposta(true); });
    PopupMenuTODOLIST->addAction(QStringLiteral("Sposta giu"), this, [this] { sposta(false); });
    PopupMenuTODOLIST->addSeparator();
    TDLSpostaInAGENDA = PopupMenuTODOLIST->addAction(QStringLiteral("Sposta in agenda"));
    TDLSpostaInAGENDA->setObjectName(QStringLiteral("TDLSpostaInAGENDA"));
    TDLImpostaDONE = PopupMenuTODOLIST->addAction(QStringLiteral("Segna come già fatto"), this, [this] { alternaFatto(); });
    TDLImpostaDONE->setObjectName(QStringLiteral("TDLImpostaDONE"));
    PopupMenuTODOLIST->addSeparator();
    MenuItemTERMINATE = PopupMenuTODOLIST->addAction(QStringLiteral("Visualizza anche le attività terminate"));
    MenuItemTERMINATE->setObjectName(QStringLiteral("MenuItemTERMINATE"));
    MenuItemTERMINATE->setCheckable(true);
    // Qt flips a checkable action before it emits triggered, so the filter already reads the new
    // state.
    connect(MenuItemTERMINATE, &QAction::triggered, this, [this] { FiltraToDoListUtente(); });
    PopupMenuTODOLIST->addSeparator();
    MenuItemINDEXMAIN = PopupMenuTODOLIST->addAction(QStringLiteral("Ordinamento manuale"));
    MenuItemINDEXMAIN->setObjectName(QStringLiteral("MenuItemINDEXMAIN"));
    MenuItemINDEXPRIORITA = PopupMenuTODOLIST->addAction(QStringLiteral("Ordinamento per priorità"));
    MenuItemINDEXPRIORITA->setObjectName(QStringLiteral("MenuItemINDEXPRIORITA"));
    for (QAction* a : {MenuItemINDEXMAIN, MenuItemINDEXPRIORITA}) a->setCheckable(true);
    MenuItemINDEXMAIN->setChecked(true);
    // A click on the order already chosen leaves it chosen.
    connect(MenuItemINDEXMAIN, &QAction::triggered, this, [this] { ImpostaOrdineToDoList(false); });
    // setChecked does not emit triggered, so ImpostaOrdineToDoList can set both check marks
    // without being called again by them.
    connect(MenuItemINDEXPRIORITA, &QAction::triggered, this, [this] { ImpostaOrdineToDoList(true); });
    // The cloud calendars' items: present, without effect here.
    PopupMenuTODOLIST->addSeparator();
    PopupMenuTODOLIST->addAction(QStringLiteral("Sincronizza con Google Calendar"));
    PopupMenuTODOLIST->addAction(QStringLiteral("Sincronizza con iCloud"));
  }
  shared::DatiMainForm* m = dati();
  // The text names what a click would do, not the present state: on a done row it offers to reopen
  // the item.
  const bool fatto = m && m->TableTODOLIST.isActive() && !m->TableTODOLIST.isEmpty() &&
                     shared::VariantInBooleano(m->TableTODOLIST.value(QStringLiteral("DONE")));
  TDLImpostaDONE->setText(fatto ? QStringLiteral("Segna come da fare") : QStringLiteral("Segna come già fatto"));
}

void PannelloToDo::collega(int ordineUtente) {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableTODOLIST.isActive()) return;
  // The model is rebuilt only when there is none yet or when it was made for another table; a
  // repeated call just applies the order and the range again.
  if (!modello_ || modello_->tabella() != &m->TableTODOLIST) {
    QList<shared::ColonnaGriglia> colonne;
    shared::ColonnaGriglia descrizione;
    descrizione.campo = QStringLiteral("DESCRIZIONE");
    descrizione.titolo = QStringLiteral("TO-DO-LIST");
    descrizione.testo = [](const shared::RigaGriglia& r) { return righeIniziali(r.valore(QStringLiteral("DESCRIZIONE")).toString()); };
    shared::ColonnaGriglia priorita;
    priorita.campo = QStringLiteral("PRIORITA");
    priorita.titolo = QStringLiteral("!");
    priorita.larghezza = 70;
    priorita.testo = [](const shared::RigaGriglia& r) { return testoPriorita(r.valore(QStringLiteral("PRIORITA")).toInt()); };
    colonne << descrizione << priorita;
    delete modello_;
    modello_ = new ModelloToDo(&m->TableTODOLIST, colonne, this);
    GridTODOLIST->impostaModello(modello_);
    // The description takes the width left over by the fixed priority column, and the rows below
    // grow with the lines it wraps to.
    GridTODOLIST->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridTODOLIST->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  daEsaminare_ = false;
  // A stored value other than 1, 0 included, means the manual order.
  MenuItemINDEXMAIN->setChecked(ordineUtente != 1);
  MenuItemINDEXPRIORITA->setChecked(ordineUtente == 1);
  ImpostaOrdineToDoList(ordineUtente == 1);
}

bool PannelloToDo::perPriorita() const {
  shared::DatiMainForm* m = dati();
  return m && m->TableTODOLIST.indexName() == kIndicePriorita;
}

void PannelloToDo::FiltraToDoListUtente() {
  shared::DatiMainForm* m = dati();
  if (!m || !m->TableTODOLIST.isActive()) return;
  const QVariant utente = codiceUtenteAgenda();
  db::Table& t = m->TableTODOLIST;
  // The range values follow the index fields, user first and then DONE. Giving the user alone
  // takes in open and finished items; adding false keeps only the open ones. This relies on both
  // orders starting with those two fields.
  if (MenuItemTERMINATE->isChecked()) t.setRange(QVariantList{utente}, QVariantList{utente});
  else t.setRange(QVariantList{utente, false}, QVariantList{utente, false});
  // While the register is shown the label counts to-do items instead, so the count of entries to
  // examine must not overwrite it.
  if (!daEsaminare_) aggiornaEtichetta();
}

void PannelloToDo::ImpostaOrdineToDoList(bool priorita) {
  shared::DatiMainForm* m = dati();
  // The item clicked is checked again whatever the click did: one order is always chosen.
  MenuItemINDEXPRIORITA->setChecked(priorita);
  MenuItemINDEXMAIN->setChecked(!priorita);
  if (!m || !m->TableTODOLIST.isActive()) return;
  // The manual order is the table's empty index name. The second test catches a third index: with
  // some other name set and the manual order asked for, perPriorita() already agrees, but the name
  // is not empty and still has to be cleared.
  if (perPriorita() != priorita || m->TableTODOLIST.indexName().isEmpty() == priorita)
    m->TableTODOLIST.setIndexName(priorita ? kIndicePriorita : QString());
  // The priority column is shown only in the priority order. With the register in the grid column
  // 1 does not belong to the to-do list, so it is left alone, and the switch back sets it.
  if (!daEsaminare_) GridTODOLIST->setColumnHidden(1, !priorita);
  FiltraToDoListUtente();
}

// Turns DONE over on the current row and carries the new value to the linked register entry or
// step in one transaction, so that the item and its link change together. False means nothing was
// done or the change failed.
bool PannelloToDo::alternaFatto() {
  shared::DatiMainForm* m = dati();
  if (!m || daEsaminare_ || !m->TableTODOLIST.isActive() || m->TableTODOLIST.isEmpty()) return false;
  db::Table& t = m->TableTODOLIST;
  const bool fatto = !shared::VariantInBooleano(t.value(QStringLiteral("DONE")));
  // The link is read before the post: under the open-only range an item just marked done no longer
  // belongs to the rows shown, and the cursor may then stand on another one.
  const int tipo = t.value(QStringLiteral("TIPOLINK")).toInt();
  const qint64 link = t.value(QStringLiteral("IDLINK")).toLongLong();
  QString errore;
  db::Transaction tr(m->SessionDATA, QStringLiteral("to-do: fatto"));
  bool ok = tr.ok() && t.edit();
  if (ok) {
    t.setValue(QStringLiteral("DONE"), fatto);
    // The change stamp is written with the flag, in the same post.
    t.setValue(QStringLiteral("LASTUPDATE"), DataOraQt(Adesso()));
    ok = t.post(&errore);
  }
  // At most one of these two runs, since an item has a single link type; an item with another type
  // changes only itself.
  if (ok && tipo == shared::LinkRegistro) shared::ImpostaFattoDaRegistro(link, fatto);
  if (ok && tipo == shared::LinkIter) shared::ImpostaFattoDaIter(link, fatto);
  ok = ok && tr.commit(&errore);
  if (!ok) {
    // Drops the pending edit and reads the rows again, so the grid shows what is stored and not
    // the value that failed.
    t.cancel();
    t.refresh();
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare l'elemento della to-do-list"), errore);
    return false;
  }
  // With only open items shown, a done item leaves the list.
  t.refresh();
  aggiornaEtichetta();
  return true;
}

// Reads the entries into a memory table and makes a new model over it, but does not put that model
// in the grid: the callers do. False means the query or the opening failed.
bool PannelloToDo::apriDaEsaminare() {
  shared::DatiMainForm* m = dati();
  if (!m) return false;
  db::Session& s = m->SessionDATA;
  if (!registro_) registro_ = std::make_unique<db::Table>();
  // The table of the previous reading is closed before it is dropped, because the query below
  // fills one with the same name.
  registro_->close();
  s.dropMemoryTable(kTabellaRegistro);
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO, DATA, ORA, IDUNICO, PADRE, DESCRIZIONE, PROTOCOLLO, ICONA, DAESAMINARE, "
                          "ASSEGNATOA, FATTODA FROM REGISTRO WHERE INSERITODA = ? AND DAESAMINARE = ? "
                          "ORDER BY PADRE, DATA DESC, ORA DESC"));
  // The bindings follow the question marks in order: the user in INSERITODA, then the flag in
  // DAESAMINARE.
  q.addBind(codiceUtenteAgenda());
  q.addBind(true);
  QString errore;
  if (!q.selectInto(kTabellaRegistro, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere i record del registro da esaminare"), errore);
    return false;
  }
  registro_->setSession(&s);
  registro_->setMemory(true);
  registro_->setTableName(kTabellaRegistro);
  registro_->setReadOnly(true);
  if (!registro_->open(&errore)) return false;
  // A model follows its table's rows only from an open table: a new one for each reading.
  {
    // The view lets go of the old model before it is deleted.
    if (GridTODOLIST->model() == modelloRegistro_) GridTODOLIST->setModel(nullptr);
    delete modelloRegistro_;
    shared::ColonnaGriglia c;
    c.campo = QStringLiteral("DESCRIZIONE");
    c.titolo = QStringLiteral("Record da esaminare");
    c.testo = [](const shared::RigaGriglia& r) { return righeIniziali(r.valore(QStringLiteral("DESCRIZIONE")).toString()); };
    modelloRegistro_ = new shared::ModelloTabella(registro_.get(), {c}, this);
  }
  return true;
}

void PannelloToDo::AlternaListaDaEsaminare(bool daEtichetta) {
  shared::DatiMainForm* m = dati();
  if (!m) return;
  GridTODOLIST->setUpdatesEnabled(false);
  // A click asks for the other list; a call with false asks for the current one to be shown again.
  // With the register in the grid, true therefore goes back to the to-do list, while false reads
  // the register anew. If that reading fails the branch below falls back to the to-do list.
  const bool versoRegistro = daEtichetta ? !daEsaminare_ : daEsaminare_;
  if (versoRegistro && apriDaEsaminare()) {
    daEsaminare_ = true;
    GridTODOLIST->impostaModello(modelloRegistro_);
    GridTODOLIST->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Counts the rows in the current range, so finished items are included only when the menu
    // shows them. With 3 rows the label reads "Hai 3 adempimenti nella TO-DO-LIST".
    const int quanti = m->TableTODOLIST.isActive() ? m->TableTODOLIST.recordCount() : 0;
    cxLabelCONTATTIDAESAMINARE->setText(quanti == 0   ? QStringLiteral("Visualizza la TO-DO-LIST")
                                        : quanti == 1 ? QStringLiteral("Hai un adempimento nella TO-DO-LIST")
                                                      : QStringLiteral("Hai ") + QString::number(quanti) +
                                                            QStringLiteral(" adempimenti nella TO-DO-LIST"));
    cxLabelCONTATTIDAESAMINARE->show();
  } else {
    daEsaminare_ = false;
    // Before collega has run there is no to-do model yet, and only the label is updated.
    if (modello_) {
      GridTODOLIST->impostaModello(modello_);
      GridTODOLIST->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
      GridTODOLIST->setColumnHidden(1, !perPriorita());
    }
    aggiornaEtichetta();
  }
  GridTODOLIST->setUpdatesEnabled(true);
}

void PannelloToDo::aggiornaEtichetta() { shared::AggiornaContatoreDaEsaminare(cxLabelCONTATTIDAESAMINARE); }

bool PannelloToDo::haFocus() const { return GridTODOLIST->hasFocus(); }

void PannelloToDo::appendi() {
  // The range is set again only after a save, while the refresh below runs in either case.
  if (EseguiInserisciEvento(ParametriNuovoToDo())) FiltraToDoListUtente();
  if (shared::DatiMainForm* m = dati(); m && m->TableTODOLIST.isActive()) m->TableTODOLIST.refresh();
}

void PannelloToDo::elimina() {
  shared::DatiMainForm* m = dati();
  if (!m || daEsaminare_ || !m->TableTODOLIST.isActive()) return;
  shared::EliminaRigheSelezionate(m->TableTODOLIST, GridTODOLIST, QLatin1String(shared::DomandaEliminaToDoUna),
                                  QLatin1String(shared::DomandaEliminaToDoPiu), -1);
}

void PannelloToDo::sposta(bool su) {
  shared::DatiMainForm* m = dati();
  if (!m || daEsaminare_ || !m->TableTODOLIST.isActive() || m->TableTODOLIST.isEmpty()) return;
  shared::SpostaToDo(m->TableTODOLIST, su);
}

void PannelloToDo::visualizzaEditor() {
  shared::DatiMainForm* m = dati();
  if (!m) return;
  if (daEsaminare_) {
    // The entry's detail is the protocol register's dialog: nothing opens until that area registers it.
    const auto& dettaglio = shared::ServiziAree::azioniRecord().dettaglioRegistro;
    if (!registro_ || registro_->isEmpty() || !dettaglio) return;
    // The entries are read again only when the dialog returns true. That reading makes a new
    // model, which therefore has to be given to the grid again.
    if (dettaglio(registro_->value(QStringLiteral("IDUNICO")).toLongLong(), shared::ChiamanteRegistro::Diario)) {
      apriDaEsaminare();
      GridTODOLIST->impostaModello(modelloRegistro_);
      // Nothing left to examine: back to the to-do list.
      if (registro_->isEmpty()) AlternaListaDaEsaminare(true);
    }
    return;
  }
  if (!m->TableTODOLIST.isActive() || m->TableTODOLIST.isEmpty()) return;
  // IDUNICO identifies the row for the editor. The refresh and the range then follow whatever was
  // changed there: an item marked done leaves the open-only list.
  EseguiInserisciEvento(ParametriModificaToDo(m->TableTODOLIST.value(QStringLiteral("IDUNICO"))));
  m->TableTODOLIST.refresh();
  FiltraToDoListUtente();
}

}  // namespace agenda
