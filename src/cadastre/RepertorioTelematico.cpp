/*
 * Shows the filings of the repertory in one list that works in two modes: all the filings of one
 * type, with a title and a search bar, or the filings of one practice, whatever their type. A
 * refresh runs through Inizializza, which notes the current key, has leggi query the rows into the
 * model, selects the key again and updates the title and actions. Inserting, deleting, renumbering
 * and importing are handed to functions outside the page, and the list is then read again. The
 * mode, the type and the practice's number must be set before the first refresh, because the query
 * is built from them. The sort column is one index shared by the model's columns, the database
 * fields and the search captions.
 */
#include "cadastre/RepertorioTelematico.h"

#include "cadastre/DettaglioRepertorio.h"
#include "cadastre/DialoghiRepertorio.h"
#include "cadastre/ImportaRicevute.h"
#include "cadastre/StampaRepertorio.h"
#include "cadastre/Repertorio.h"
#include "cadastre/RicevuteRepertorio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/Input.h"
#include "shared/griglie/Griglie.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QVBoxLayout>

namespace cadastre {

namespace {

// Qt draws the arrow of an ascending sort pointing down; the list shows ▲ over an
// ascending order and ▼ over a descending one, as the studio reads it.
class FrecceOrdine : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget) const override {
    if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(opzione); h && elemento == PE_IndicatorHeaderArrow) {
      // The option arrives const, so the arrow is turned on a copy and the copy is what gets
      // drawn; every other element passes through untouched.
      QStyleOptionHeader o(*h);
      if (o.sortIndicator == QStyleOptionHeader::SortUp)
        o.sortIndicator = QStyleOptionHeader::SortDown;
      else if (o.sortIndicator == QStyleOptionHeader::SortDown)
        o.sortIndicator = QStyleOptionHeader::SortUp;
      return QProxyStyle::drawPrimitive(elemento, &o, pittore, widget);
    }
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
  }
};

}  // namespace

namespace {

using shared::FunzioneRepertorioTelematico;

bool diritto(int livello) { return shared::UtenteAbilitato(FunzioneRepertorioTelematico, livello); }

// The fields a header click sorts by: names of our own, never typed text.
const char* const kCampiOrdine[] = {"PROGRESSIVO", "DATATRASMISSIONE", "DITTA", "TIPOATTO", "DATAAPPROVAZIONE", "COMUNE"};

// Names and captions are parallel arrays, and the position is the action's identity: the code
// below says azioni_[6] for the deletion, and an outside command is the position plus one. Adding
// an entry in the middle would shift shortcuts, menu and commands together.
const char* const kAzioni[] = {"ActionTAGLIA",          "ActionCOPIA",        "ActionINCOLLA",    "ActionDUPLICA",
                               "ActionAPPENDI",         "ActionINSERISCI",    "ActionELIMINA",    "ActionSPOSTASU",
                               "ActionSPOSTAGIU",       "ActionVISUALIZZAEDITOR", "ActionTROVA",  "ActionSTAMPA",
                               "ActionESPORTAINEXCEL",  "ActionIMPORTADARICEVUTEPREGEODOCFA", "ActionRINUMERAPROGRESSIVI"};
const char* const kTesti[] = {"Taglia",  "Copia",   "Incolla",  "Duplica",  "Appendi ...", "Inserisci", "Elimina",
                              "Sposta su", "Sposta giu", "Visualizza dettagli", "ActionTROVA", "Stampa repertorio",
                              "Esporta elenco pratiche in formato Excel ...", "Importa dati da Ricevuta di registrazione",
                              "Rinumera progressivi repertorio"};

// The type of a navigation link of the "Repertorio telematico" group.
int tipoDaLink(const QString& link) {
  // The position plus one is the type: NavBarMAINItemREPERTORIOPLANIMETRIE matches the third word
  // and gives 3. The comparison is exact, so a longer or shorter link gives 0.
  const char* const kLink[] = {"DOCFA", "PREGEO", "PLANIMETRIE", "VOLTURE", "SUCCESSIONI"};
  for (int i = 0; i < 5; ++i)
    if (link == QStringLiteral("NavBarMAINItemREPERTORIO") + QLatin1String(kLink[i])) return i + 1;
  return 0;
}

// The type dialog: 0 when cancelled.
int scegliTipo(int iniziale, QWidget* padre) {
  // A page opened inside a practice starts with type 0, which the clamp turns into 1 so that the
  // dialog opens on a real choice.
  int t = std::clamp(iniziale, 1, 5);
  return EseguiChiediAdT(&t, padre) ? t : 0;
}

}  // namespace

// ---- The list ----

void ModelloRepertorio::imposta(QVector<Riga> righe, bool conPrefisso, int tipo) {
  // The reset makes the view drop its current row and selection, so whoever calls this has to note
  // the current key first and select it again afterwards.
  beginResetModel();
  righe_ = std::move(righe);
  conPrefisso_ = conPrefisso;
  tipo_ = tipo;
  endResetModel();
}

// Finds a row by key, since positions change with each sort or reading. The result is -1 when the
// key is not in the list, for instance after its deletion.
int ModelloRepertorio::rigaDi(qint64 id) const {
  for (int r = 0; r < righe_.size(); ++r)
    if (righe_[r].id == id) return r;
  return -1;
}

// A table's cells have no children, so a valid parent counts zero rows and zero columns, as Qt
// expects of a flat model.
int ModelloRepertorio::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(righe_.size()); }
int ModelloRepertorio::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NumeroColonne; }

// Builds the text of a cell both for display and for Cerca, so a search matches what the user
// reads, dates as dd/MM/yyyy included.
QString ModelloRepertorio::testo(int r, int colonna) const {
  const Riga& g = righe_.at(r);
  const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  switch (colonna) {
    case Numero:
      // Without a date or a number there is no year form to show, and the plain number stands
      // alone. Number 12 of 2024 reads 00012/2024 in type mode and DOCFA-00012/2024 in a practice,
      // where the prefix tells mixed types apart. The prefix comes from the row's own type, not
      // from the model's, which is 0 in a practice.
      if (!g.data.isValid() || g.progressivo == 0) return QString::number(g.progressivo);
      return (conPrefisso_ ? TipoDi(g.tipo).prefisso : QString()) + NumeroRepertorio(g.progressivo, g.data);
    case Data: return data(g.data);
    case Ditta: return g.ditta;
    case TipoAtto: {
      QString t = g.tipoAtto;
      // The second value goes on a line of its own, and the line break is added only when there is
      // a first line to separate it from.
      if (!g.causale.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral("\n")) + g.causale;
      return t;
    }
    case Approvazione: {
      QString t = data(g.dataApprovazione);
      if (!g.protocollo.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Prot. ") + g.protocollo;
      return t;
    }
    case DatiCatastali: {
      // A row with none of the four values gives an empty cell. Otherwise the parts that are
      // filled follow the town, as in "Roma, fgl. 12, n. 345, sub. 6", and an empty part is left
      // out with its label.
      if (g.comune.isEmpty() && g.foglio.isEmpty() && g.particella.isEmpty() && g.sub.isEmpty()) return {};
      QString t = g.comune;
      if (!g.foglio.isEmpty()) t += QStringLiteral(", fgl. ") + g.foglio;
      if (!g.particella.isEmpty()) t += QStringLiteral(", n. ") + g.particella;
      if (!g.sub.isEmpty()) t += QStringLiteral(", sub. ") + g.sub;
      return t;
    }
    default: return {};
  }
}

QVariant ModelloRepertorio::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= righe_.size()) return {};
  if (role == Qt::DisplayRole) return testo(index.row(), index.column());
  // The user role carries the row's key whatever the column, so code holding only an index can
  // reach the record.
  if (role == Qt::UserRole) return righe_.at(index.row()).id;
  return {};
}

QVariant ModelloRepertorio::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Type 3 holds requests rather than transmissions, hence its own captions. In a practice the
  // model's type is 0, so the general captions serve the mixed list.
  const bool plan = tipo_ == 3;
  switch (section) {
    case Numero: return QStringLiteral("Numero di repertorio");
    case Data: return plan ? QStringLiteral("Data richiesta") : QStringLiteral("Data trasmissione");
    case Ditta: return plan ? QStringLiteral("Richiedente/Intestatario") : QStringLiteral("Ditta");
    case TipoAtto: return QStringLiteral("Tipo atto");
    case Approvazione: return QStringLiteral("Data e prot. approvazione");
    case DatiCatastali: return QStringLiteral("Dati catastali");
    default: return {};
  }
}

// ---- The page ----

TRepertorioTelematicoForm::TRepertorioTelematicoForm(QWidget* parent)
    : shared::Pagina(shared::TipoPagina::RepertorioTelematico, parent), modello_(new ModelloRepertorio(this)) {
  setObjectName(QStringLiteral("RepertorioTelematicoForm"));
  setWindowTitle(QStringLiteral("Repertorio telematico"));
  // Only the widgets are built here. No row is read until carica or Inizializza runs, which leaves
  // time to set the mode and the type.
  costruisci();
}

TRepertorioTelematicoForm::~TRepertorioTelematicoForm() = default;

void TRepertorioTelematicoForm::costruisci() {
  // The count must equal the length of both arrays above, and the actions are appended in that
  // order because they are later reached by position.
  for (int i = 0; i < 15; ++i) {
    auto* a = new QAction(QString::fromUtf8(kTesti[i]), this);
    a->setObjectName(QLatin1String(kAzioni[i]));
    azioni_ << a;
  }
  azioni_[3]->setShortcut(Qt::Key_F7);
  azioni_[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  azioni_[6]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  azioni_[9]->setShortcut(Qt::Key_F2);
  // With this context a shortcut fires only while the focus is inside this page, so F2 or
  // Ctrl+Delete pressed elsewhere in the window does not reach it. The actions must also be added
  // to the page, as done next, for the shortcuts to work at all.
  for (QAction* a : std::as_const(azioni_)) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addActions(azioni_.toList());
  connect(azioni_[4], &QAction::triggered, this, &TRepertorioTelematicoForm::Inserisci);
  // Append and insert share one slot: the new row's place comes from its number and the current
  // sort, not from the row selected.
  connect(azioni_[5], &QAction::triggered, this, &TRepertorioTelematicoForm::Inserisci);
  connect(azioni_[6], &QAction::triggered, this, &TRepertorioTelematicoForm::Elimina);
  connect(azioni_[12], &QAction::triggered, this, [this] { shared::EsportaGrigliaInExcel(griglia_); });
  connect(azioni_[14], &QAction::triggered, this, &TRepertorioTelematicoForm::Rinumera);
  connect(azioni_[9], &QAction::triggered, this, &TRepertorioTelematicoForm::Dettaglio);
  connect(azioni_[11], &QAction::triggered, this, [this] {
    // The layout follows the type of the row current when the print starts.
    const QModelIndex i = griglia_->currentIndex();
    const int tipo = i.isValid() ? modello_->riga(i.row()).tipo : nTipo;
    EseguiStampaRepertorioTelematico(modello_->righe(), tipo, this);
  });
  // The lambda drops the checked flag of the signal and calls with no file, which makes the import
  // ask for one.
  connect(azioni_[13], &QAction::triggered, this, [this] { ImportaRicevuta(); });
  // Cut, copy, paste, duplicate and moving rows have no meaning for filings; the
  // search has its own bar.
  for (int i : {0, 1, 2, 3, 7, 8, 10}) azioni_[i]->setEnabled(false);
  setAcceptDrops(true);

  costruisciGriglia();
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PopupMenuREPERTORIO"));
  // The menu holds the same action objects as the shortcuts and commands, so one enabled state
  // serves all of them; it is refreshed just before the menu shows.
  menu_->addActions({azioni_[4], azioni_[6], azioni_[9]});
  menu_->addSeparator();
  menu_->addAction(azioni_[13]);
  menu_->addSeparator();
  menu_->addAction(azioni_[14]);
  menu_->addSeparator();
  menu_->addActions({azioni_[11], azioni_[12]});
  connect(menu_, &QMenu::aboutToShow, this, &TRepertorioTelematicoForm::aggiornaAzioni);
  griglia_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(griglia_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    griglia_->setFocus();
    // A scroll area reports the requested point in its viewport's coordinates. Mapping it from the
    // table itself would shift the menu by the height of the header.
    menu_->popup(griglia_->viewport()->mapToGlobal(p));
  });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(titolo_);
  l->addWidget(barraRicerca_);
  l->addWidget(griglia_, 1);
}

// The title, the search bar and the list, sorted by a click on a header.
void TRepertorioTelematicoForm::costruisciGriglia() {
  titolo_ = new QLabel(this);
  titolo_->setObjectName(QStringLiteral("LabelTITOLO"));
  QFont f = titolo_->font();
  f.setBold(true);
  titolo_->setFont(f);
  barraRicerca_ = new QWidget(this);
  barraRicerca_->setObjectName(QStringLiteral("PanelRICERCA"));
  etichettaRicerca_ = new QLabel(QStringLiteral(" Ricerca [NUMERO]:"), barraRicerca_);
  etichettaRicerca_->setObjectName(QStringLiteral("LabelRICERCA"));
  ricerca_ = new QLineEdit(barraRicerca_);
  ricerca_->setObjectName(QStringLiteral("EditRICERCA"));
  auto* cerca = new QPushButton(QStringLiteral("Ricerca"), barraRicerca_);
  cerca->setObjectName(QStringLiteral("ButtonRICERCA"));
  auto avvia = [this] { Cerca(ricerca_->text()); };
  connect(cerca, &QPushButton::clicked, this, avvia);
  connect(ricerca_, &QLineEdit::returnPressed, this, avvia);
  auto* rb = new QHBoxLayout(barraRicerca_);
  rb->setContentsMargins(0, 0, 0, 0);
  rb->addWidget(etichettaRicerca_);
  rb->addWidget(ricerca_, 1);
  rb->addWidget(cerca);

  griglia_ = new QTableView(this);
  griglia_->setObjectName(QStringLiteral("GridREPERTORIO"));
  griglia_->setToolTip(QStringLiteral("Repertorio telematico"));
  griglia_->setModel(modello_);
  griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
  griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  griglia_->setAlternatingRowColors(true);
  griglia_->setWordWrap(true);
  griglia_->verticalHeader()->hide();
  // Room for two lines of text plus 6 pixels, since the deed and approval cells can hold two
  // lines: a line spacing of 15 gives rows of 36.
  griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().lineSpacing() * 2 + 6);
  griglia_->horizontalHeader()->setResizeContentsPrecision(200);
  griglia_->horizontalHeader()->setSectionsMovable(false);
  griglia_->horizontalHeader()->setSectionsClickable(true);
  griglia_->horizontalHeader()->setSortIndicatorShown(true);
  auto* frecce = new FrecceOrdine;
  // setStyle does not take ownership of a style, so the header is made its parent and destroys it
  // at the end.
  frecce->setParent(griglia_->horizontalHeader());
  griglia_->horizontalHeader()->setStyle(frecce);
  griglia_->horizontalHeader()->setStretchLastSection(true);
  // The view's own sorting is not enabled: a click changes the order of the query and the rows are
  // read again, while the header just draws the arrow.
  connect(griglia_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepertorioTelematicoForm::ordinaPer);
  connect(griglia_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // Dettaglio works on the current row, so the clicked one is made current before the call.
    griglia_->selectRow(i.row());
    Dettaglio();
  });

}

void TRepertorioTelematicoForm::impostaParametri(const shared::ParametriPagina& p) {
  shared::Pagina::impostaParametri(p);
  // A link that names no type leaves nTipo as it was.
  if (const int t = tipoDaLink(p.link); t > 0) nTipo = t;
}

bool TRepertorioTelematicoForm::carica() {
  // Type mode shows the whole studio's filings: it needs the right to see them.
  if (!lModoPratica && !diritto(shared::LivelloVisualizza)) return false;
  Inizializza();
  return true;
}

void TRepertorioTelematicoForm::aggiorna() { Inizializza(); }

// The full refresh, for either mode. It can be called at any time after the widgets exist, and it
// keeps the user on the same record when that record is still listed.
void TRepertorioTelematicoForm::Inizializza() {
  const bool praticaMode = lModoPratica;
  titolo_->setVisible(!praticaMode);
  barraRicerca_->setVisible(!praticaMode);
  // Another type starts again from the number, highest first; a refresh of the same type keeps the
  // order the user chose.
  if (nTipoAttuale != nTipo) {
    colonnaOrdine_ = ModelloRepertorio::Numero;
    discendente_ = true;
  }
  // Must come before leggi, which resets the model and loses the current row.
  const qint64 corrente = idCorrente();
  leggi();
  nTipoAttuale = nTipo;
  // Planimetry requests listed by type have no use for the approval column. A practice mixes
  // types, so there it stays visible.
  griglia_->setColumnHidden(ModelloRepertorio::Approvazione, !praticaMode && nTipo == 3);
  griglia_->horizontalHeader()->setSortIndicator(colonnaOrdine_, discendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  // Widths from the first rows only: a long list opens as fast as its rows are read.
  if (primaVolta_) griglia_->resizeColumnsToContents();
  // Later refreshes leave the widths alone, so those the user has dragged are kept.
  primaVolta_ = false;
  // If the record is gone the first row is selected instead.
  selezionaId(corrente);
  AggiornaTitoloBar();
  aggiornaAzioni();
}

// Replaces the rows of the model with those of the practice or of the type, in the chosen order.
// Without a session, or when the query does not open, the model is filled with an empty list, so
// no stale rows remain.
void TRepertorioTelematicoForm::leggi() {
  QVector<ModelloRepertorio::Riga> righe;
  db::Session* s = shared::SessioneDati();
  const bool praticaMode = lModoPratica;
  if (s) {
    // A field name cannot be a bound value, so it is put into the SQL text; it is picked from the
    // fixed array by column index.
    const QString campo = QLatin1String(kCampiOrdine[colonnaOrdine_]);
    const QString verso = discendente_ ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    cOrdinamentoStampa = campo + verso;
    // Equal values need a stable order: sorting by transmission date gives ORDER BY
    // DATATRASMISSIONE DESC, PROGRESSIVO DESC, IDUNICO, so filings of one day follow their number
    // and the key settles what is left.
    db::Query q(s);
    q.setReadOnly(true);
    // The practice's number and the type are bound values.
    q.setSql(QStringLiteral("SELECT IDUNICO, TIPO, PROGRESSIVO, DATATRASMISSIONE, DITTA, TIPOATTO, CAUSALE, DATAAPPROVAZIONE, "
                            "PROTAPPROVAZIONE, COMUNE, FOGLIO, PARTICELLA, SUB FROM REPERTORIO WHERE %1 = ? ORDER BY %2%3, "
                            "PROGRESSIVO%3, IDUNICO")
                 .arg(praticaMode ? QStringLiteral("ARCHIVIOPRATICHE") : QStringLiteral("TIPO"), campo, verso));
    q.addBind(praticaMode ? QVariant(cArchivioPratiche) : QVariant(nTipo));
    // The row is filled by position, and the positions follow the SELECT list. Field 7, the
    // approval date, is taken ahead of field 4 because the row keeps its two dates next to each
    // other; a change to the SELECT or to the row's fields must be made in both.
    if (q.open())
      for (; !q.eof(); q.next())
        righe.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toLongLong(), q.value(3).toDate(), q.value(7).toDate(),
                      q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(8).toString(),
                      q.value(9).toString(), q.value(10).toString(), q.value(11).toString(), q.value(12).toString()});
  }
  // A practice passes type 0, which selects the general captions, and asks for the prefix on the
  // numbers.
  modello_->imposta(std::move(righe), praticaMode, praticaMode ? 0 : nTipo);
}

void TRepertorioTelematicoForm::AggiornaTitoloBar() {
  if (lModoPratica) return;
  // The number in brackets is the count of rows just read, so this has to follow leggi.
  titolo_->setText(QStringLiteral("     Repertorio telematico ") + TipoDi(nTipo).nome + QStringLiteral(" (") +
                   QString::number(modello_->rowCount()) + QLatin1Char(')'));
}

void TRepertorioTelematicoForm::ordinaPer(int colonna) {
  if (colonna < 0 || colonna >= ModelloRepertorio::NumeroColonne) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only a second click on a column already descending turns it ascending. From the number
  // descending, a click on the number gives ascending, while a click on the party gives
  // descending. The test needs the old column, so it comes before the assignment below.
  discendente_ = !(colonnaOrdine_ == colonna && discendente_);
  colonnaOrdine_ = colonna;
  // In the order of the model's columns and of kCampiOrdine: the same index picks the caption, the
  // sort field and the text that Cerca looks through.
  static const char* const kEtichette[] = {" Ricerca [NUMERO]:", " Ricerca [DATA TRASMISSIONE]:", " Ricerca [DITTA]:",
                                           " Ricerca [TIPO ATTO]:", " Ricerca [DATA APPROVAZIONE]:", " Ricerca [COMUNE]:"};
  QString e = QLatin1String(kEtichette[colonna]);
  // The same two renamings as in the list's headers, under the same condition, so that the search
  // caption and the header agree.
  if (nTipo == 3 && !lModoPratica) {
    if (colonna == ModelloRepertorio::Data) e = QStringLiteral(" Ricerca [DATA RICHIESTA]:");
    if (colonna == ModelloRepertorio::Ditta) e = QStringLiteral(" Ricerca [RICHIEDENTE/INTESTATARIO]:");
  }
  etichettaRicerca_->setText(e);
  Inizializza();
  QApplication::restoreOverrideCursor();
}

// Looks for the text anywhere in the sort column, ignoring case, from the row after the current
// one; pressing the button again therefore moves on to the next match. Returns false for blank
// text, an empty list or no match.
bool TRepertorioTelematicoForm::Cerca(const QString& testo) {
  const QString cercato = testo.trimmed().toUpper();
  const int n = modello_->rowCount();
  if (cercato.isEmpty() || n == 0) return false;
  const QModelIndex c = griglia_->currentIndex();
  int da = c.isValid() ? c.row() + 1 : 0;
  // At most two passes. With row 4 current out of 10, the first covers rows 5 to 9, and if the
  // user agrees the second covers 0 to 9, current row included. From the last row the first pass
  // is empty and the question comes at once.
  while (true) {
    for (int r = da; r < n; ++r)
      if (modello_->testo(r, colonnaOrdine_).toUpper().contains(cercato)) {
        griglia_->selectRow(r);
        return true;
      }
    // A pass that began at row 0 has seen the whole list, so it ends without asking; this is also
    // what stops the loop.
    if (da == 0 || !shared::ChiediConferma(QStringLiteral("Si è raggiunta la fine dell'archivio. Si desidera continuare la "
                                                          "ricerca dall'inizio?")))
      return false;
    da = 0;
  }
}

qint64 TRepertorioTelematicoForm::idCorrente() const {
  const QModelIndex c = griglia_ ? griglia_->currentIndex() : QModelIndex();
  // Zero stands for no current row, and callers treat any key not above zero that way.
  return c.isValid() ? modello_->riga(c.row()).id : 0;
}

// Selecting a row also makes it current, which is what idCorrente reads. An unknown key falls back
// to the first row, and an empty list is left without a selection.
void TRepertorioTelematicoForm::selezionaId(qint64 id) {
  const int r = id > 0 ? modello_->rigaDi(id) : -1;
  if (r >= 0) griglia_->selectRow(r);
  else if (modello_->rowCount() > 0) griglia_->selectRow(0);
}

// Rights and the presence of rows decide each action. The actions disabled at construction, such
// as cut and paste, are not enabled here, so they stay off.
void TRepertorioTelematicoForm::aggiornaAzioni() {
  const bool righe = modello_->rowCount() > 0;
  azioni_[4]->setEnabled(diritto(shared::LivelloModifica));
  azioni_[5]->setEnabled(diritto(shared::LivelloModifica));
  azioni_[6]->setEnabled(righe && diritto(shared::LivelloElimina));
  azioni_[9]->setEnabled(righe && diritto(shared::LivelloVisualizza));
  azioni_[10]->setEnabled(false);  // the repertory has no search of its own
  azioni_[11]->setEnabled(righe);
  azioni_[12]->setEnabled(righe);
  azioni_[13]->setEnabled(importazionePossibile());
  aggiornaImportazione();
  // The renumbering rewrites the whole type: type mode only.
  azioni_[14]->setEnabled(!lModoPratica && righe && diritto(shared::LivelloModifica));
}

// Returns the new key, or 0 when the right is missing, the user declines or the writing fails;
// only a failed writing shows an error. Without the confirmation no type is asked either, and
// nTipo is used as it stands.
qint64 TRepertorioTelematicoForm::AppendiRecord(bool lChiediConferma) {
  if (!diritto(shared::LivelloModifica)) return 0;
  if (lChiediConferma) {
    if (!lModoPratica) {
      if (!shared::ChiediConferma(QStringLiteral("Inserire un nuovo record nel repertorio telematico con contestuale creazione "
                                                 "di protocollo digitale?")))
        return 0;
    } else {
      // A practice takes filings of any type, so here the choice of a type replaces the
      // confirmation, and cancelling it gives 0, which stops the insertion.
      const int t = scegliTipo(nTipo, this);
      if (t < 1 || t > 5) return 0;
      nTipo = t;
    }
  }
  shared::DatiMainForm* m = shared::MainForm();
  db::Session* s = shared::SessioneDati();
  if (!m || !s) return 0;
  // With no current user open the row is written for user 0.
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString errore;
  const qint64 id = AppendiRecordRepertorio(*s, nTipo, cArchivioPratiche, utente, shared::Oggi(), &errore);
  if (id <= 0) shared::MessaggioErrore(QStringLiteral("Impossibile inserire il nuovo record nel repertorio telematico"), errore);
  return id;
}

void TRepertorioTelematicoForm::Inserisci() {
  const qint64 id = AppendiRecord(true);
  if (id <= 0) return;
  // The new key can be selected only once it is in the model, and it must be current before
  // Dettaglio, which opens the current row.
  leggi();
  selezionaId(id);
  AggiornaTitoloBar();
  aggiornaAzioni();
  Dettaglio();
}

// One condition for the menu, the file dialog and the drop, so that the three ways of importing
// cannot disagree.
bool TRepertorioTelematicoForm::importazionePossibile() const { return diritto(shared::LivelloModifica); }

namespace {

struct FormaImportazione {
  QString titolo, descrizione;
  QStringList maschere;
  bool tuttiPdf;
};
// The import's caption and the dialog's filter, by mode and type.
FormaImportazione formaImportazione(bool praticaMode, int tipo) {
  // In a practice the type is not known until a document is picked, so the filter covers the names
  // of several types together.
  if (praticaMode)
    return {QStringLiteral("Importa dati da file PDF o XML"), QStringLiteral("Ricevuta/Attestato in PDF/XML"),
            {QStringLiteral("Ricevuta*.PDF"), QStringLiteral("*DRG.PDF"), QStringLiteral("*PRG.PDF"), QStringLiteral("*.XML")}, true};
  switch (tipo) {
    case 2:
      return {QStringLiteral("Importa dati da Attestato di approvazione"), QStringLiteral("Attestato di approvazione in PDF"),
              {QStringLiteral("Ricevuta*.PDF"), QStringLiteral("*PRG.PDF")}, true};
    case 3: return {QStringLiteral("Importa dati da file di richiesta"), QStringLiteral("File di richiesta (XML)"), {QStringLiteral("*.XML")}, false};
    case 4:
      return {QStringLiteral("Importa dati da Ricevuta di registrazione"), QStringLiteral("Ricevuta di registrazione in PDF"),
              {QStringLiteral("Ricevuta*.PDF")}, true};
    case 5:
      return {QStringLiteral("Importa dati da Comunicazione di avvenuto ricevimento"), QStringLiteral("Comunicazione di ricevimento in PDF"),
              {QStringLiteral("Comunicazione*.PDF")}, true};
    // Type 1, and any number outside 2 to 5.
    default:
      return {QStringLiteral("Importa dati da Ricevuta di registrazione"), QStringLiteral("Ricevuta di registrazione in PDF"),
              {QStringLiteral("Ricevuta*.PDF"), QStringLiteral("*DRG.PDF")}, true};
  }
}

// A filter that takes the names whatever their case: each mask also in small letters and as typed.
QString filtro(const QString& descrizione, const QStringList& maschere) {
  QStringList m;
  // "Ricevuta*.PDF" gives itself, "ricevuta*.pdf" and "Ricevuta*.pdf", which matters where file
  // names are case sensitive. A mask such as "*.PDF" has no letters before the dot, so its last
  // two forms are equal and the duplicate is removed below.
  for (const QString& x : maschere) m << x << x.toLower() << x.left(x.lastIndexOf(QLatin1Char('.'))) + x.mid(x.lastIndexOf(QLatin1Char('.'))).toLower();
  m.removeDuplicates();
  return descrizione + QStringLiteral(" (") + m.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The type a document's name tells (0: it does not): a registration receipt, an
// approval certificate, a floor-plan request.
int tipoDaNome(const QString& file, const QString& nome) {
  // The tests run in order and the first match wins. Types 4 and 5 are never told from a name; in
  // a practice they come from the user's choice.
  const QString n = nome.toUpper();
  const bool ricevuta = n.contains(QLatin1String("RICEVUTA"));
  if (n.contains(QLatin1String("DRG")) || (ricevuta && n.contains(QLatin1String("REGISTRAZIONE")))) return 1;
  if (n.contains(QLatin1String("PRG")) || (ricevuta && n.contains(QLatin1String("APPROVAZIONE")))) return 2;
  // The file is examined only when its name contains .XML, after the tests on the name alone have
  // failed.
  if (n.contains(QLatin1String(".XML")) && VerificaXMLPlanimetrie(file)) return 3;
  return 0;
}

// One message for each type from 1 to 5, found at the type less one.
const char* const kMessaggiTrascinamento[] = {
    "Per creare un repertorio DOCFA a partire da un documento in formato PDF è necessario utilizzare la ricevuta di "
    "registrazione identificabile dalla sigla \"DRG\" contenuta nel nome del file",
    "Per creare un repertorio PREGEO a partire da un documento in formato PDF è necessario utilizzare l'attestato di "
    "approvazione identificabile dalla sigla \"PRG\" contenuta nel nome del file",
    "Per creare un repertorio PLANIMETRIE a partire da un documento in formato XML è necessario utilizzare un file di "
    "richiesta valido",
    "Per creare un repertorio VOLTURA a partire da un documento in formato PDF è necessario utilizzare un file di ricevuta "
    "di registrazione valido",
    "Per creare un repertorio SUCCESSIONE a partire da un documento in formato PDF è necessario utilizzare un file di "
    "comunicazione di ricevimento valido"};

}  // namespace

void TRepertorioTelematicoForm::aggiornaImportazione() {
  // The caption depends on the mode and on nTipo, and both can change after the action is made, so
  // it is set again at each update of the actions.
  azioni_[13]->setText(formaImportazione(lModoPratica, nTipo).titolo);
}

// Settles the type before an import. A page in type mode keeps its own; in a practice the name is
// tried first, then the user is asked, and false means that no type was chosen.
bool TRepertorioTelematicoForm::tipoImportazione(const QString& file, const QString& nome) {
  if (!lModoPratica) return true;
  int t = tipoDaNome(file, nome);
  if (t == 0) t = scegliTipo(nTipo, this);
  if (t < 1 || t > 5) return false;
  // The import receives the page and no type among its arguments, so the choice has to be stored
  // here before it runs.
  nTipo = t;
  return true;
}

// Given a file it imports that one, otherwise it asks for one. Returns the key of the row, which
// is then selected and opened, or a value not above zero when nothing was imported.
qint64 TRepertorioTelematicoForm::ImportaRicevuta(const QString& scelto) {
  if (!importazionePossibile()) return 0;
  QString file = scelto;
  // Taken before a type is chosen for the document, so the dialog matches the caption that the
  // action shows.
  const FormaImportazione forma = formaImportazione(lModoPratica, nTipo);
  if (file.isEmpty()) {
    // An active responder supplies the answer in place of the file dialog; a missing or empty
    // answer counts as a cancellation.
    if (shared::RisponditoreInput::attivo()) {
      const std::optional<QStringList> r = shared::RisponditoreInput::prossima(forma.titolo);
      file = r && !r->isEmpty() ? r->first() : QString();
    } else {
      QString cartella;
      if (db::Session* s = shared::SessioneDati())
        cartella = db::scalar(*s, QStringLiteral("SELECT DOCFAPREGEOPDFPATH FROM IMPOSTAZIONI")).toString();
      // The folder in the settings may be unset or no longer exist, and the documents folder then
      // takes its place.
      if (cartella.isEmpty() || !QDir(cartella).exists()) cartella = shared::CartellaDocumenti;
      QStringList filtri{filtro(forma.descrizione, forma.maschere)};
      if (forma.tuttiPdf) filtri << filtro(QStringLiteral("Tutti i file PDF"), {QStringLiteral("*.PDF")});
      if (lModoPratica) filtri << filtro(QStringLiteral("File di richiesta (XML)"), {QStringLiteral("*.XML")});
      file = QFileDialog::getOpenFileName(this, forma.titolo, cartella, filtri.join(QStringLiteral(";;")), nullptr, QFileDialog::Options());
    }
  }
  // Covers a cancelled dialog as well as a path that is a folder or does not exist.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return 0;
  // In a practice the document's path tells its type, or the user does.
  if (!tipoImportazione(file, file)) return 0;
  const qint64 id = EseguiImportaRicevute(file, this);
  if (id > 0) {
    leggi();
    selezionaId(id);
    AggiornaTitoloBar();
    aggiornaAzioni();
    Dettaglio();
  }
  return id;
}

void TRepertorioTelematicoForm::dragEnterEvent(QDragEnterEvent* e) {
  if (!importazionePossibile() || !e->mimeData()->hasUrls()) return;
  // One local file is enough to accept the drag. Whether the documents suit the type is found out
  // at the drop.
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) {
      e->setDropAction(Qt::CopyAction);  // a drag that would move the files copies them
      e->accept();
      return;
    }
}

void TRepertorioTelematicoForm::dropEvent(QDropEvent* e) {
  if (!importazionePossibile() || !e->mimeData()->hasUrls()) return;
  e->setDropAction(Qt::CopyAction);
  e->accept();
  activateWindow();
  setFocus();
  // Each dropped document in turn; the greatest key is the row shown afterwards.
  qint64 migliore = -1;
  for (const QUrl& u : e->mimeData()->urls()) {
    const QString file = u.toLocalFile();
    // A link that is not a local file, a folder or a document whose type was not chosen is
    // skipped, and the others still go on.
    if (!u.isLocalFile() || !QFileInfo(file).isFile() || !tipoImportazione(file, QFileInfo(file).fileName())) continue;
    migliore = std::max(migliore, EseguiImportaRicevute(file, this));
  }
  if (migliore > 0) {
    leggi();
    // Unlike an import from the menu, a drop may bring several rows, so the last one is selected
    // without opening its detail.
    selezionaId(migliore);
    AggiornaTitoloBar();
    aggiornaAzioni();
  } else if (migliore < 0 && !lModoPratica) {
    // Shown in type mode only, where the expected document is known; 0 stays silent. The clamp
    // keeps the index within the five messages, so type 3 reads the message at index 2.
    shared::MostraMessaggio(QString::fromUtf8(kMessaggiTrascinamento[std::clamp(nTipo, 1, 5) - 1]));
  }
}

void TRepertorioTelematicoForm::Dettaglio() {
  const qint64 id = idCorrente();
  if (id <= 0 || !diritto(shared::LivelloVisualizza)) return;
  // The list is read again only when the dialog reports true; otherwise it keeps its rows and its
  // scroll position.
  if (EseguiDettaglioRepertorio(id, this)) Inizializza();
}

void TRepertorioTelematicoForm::Elimina() {
  const qint64 id = idCorrente();
  if (id <= 0 || !diritto(shared::LivelloElimina)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato e gli eventuali file protocollati?"))) return;
  db::Session* s = shared::SessioneDati();
  if (!s) return;
  QString rimasta, errore;
  // Three outcomes: the row could not be deleted and the reason is shown, the row is gone but its
  // folder remains and is named, or all went and nothing is said.
  if (!EliminaRecordRepertorio(*s, id, &rimasta, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il record selezionato"), errore);
  else if (!rimasta.isEmpty())
    shared::MessaggioAvviso(QStringLiteral("Il record è stato eliminato, ma non è stato possibile eliminare la cartella ") + rimasta);
  // Runs after a failure too, so the list shows what the database really holds.
  Inizializza();
}

// Works on one whole type, so it is refused in a practice, where the list holds only part of each
// type. Two confirmations come before the writing.
void TRepertorioTelematicoForm::Rinumera() {
  if (lModoPratica || !diritto(shared::LivelloModifica)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral(
          "Attenzione! Questa funzione procederà con la rinumerazione dell'intero repertorio in ordine cronologico, "
          "sovrascrivendo gli attuali progressivi. Si consiglia di effettuare un backup dei dati in quanto l'operazione non "
          "sarà annullabile. Proseguire?")))
    return;
  // The upper bound is excluded, so the number lies between 1000000 and 9999998 and has seven
  // digits each time.
  const int r = QRandomGenerator::global()->bounded(1000000, 9999999);
  const std::optional<QString> t = shared::ChiediTesto(QStringLiteral("Conferma operazione"),
                                                       QStringLiteral("Per confermare l'operazione, digitare il numero ") +
                                                           QString::number(r));
  // A cancelled dialog and any text other than the exact digits both stop the operation before the
  // session is touched.
  if (!t || *t != QString::number(r)) {
    shared::MostraMessaggio(QStringLiteral("Operazione non effettuata"));
    return;
  }
  db::Session* s = shared::SessioneDati();
  if (!s) return;
  QString errore;
  bool ok = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ok = RinumeraRepertorio(*s, nTipo, &errore);
    // The cursor goes back to normal before any message opens.
    QApplication::restoreOverrideCursor();
  }
  // The list is refreshed before the outcome is told, so the numbers behind the message are the
  // current ones.
  Inizializza();
  if (ok) shared::MostraMessaggio(QStringLiteral("Operazione di riordino completata"));
  else shared::MessaggioErrore(QStringLiteral("Rinumerazione non effettuata: i progressivi sono rimasti invariati"), errore);
}

// Commands count from 1: command 5 is azioni_[4], the append. True means that the command belongs
// to this page, even when its action is disabled and nothing runs.
bool TRepertorioTelematicoForm::Trafficator(int comando, int) {
  if (comando < 1 || comando > azioni_.size()) return false;
  QAction* a = azioni_[comando - 1];
  // Rights and rows may have changed since the last update, so the states are computed again
  // before the test.
  aggiornaAzioni();
  if (a->isEnabled()) a->trigger();
  return true;
}

shared::StatoComando TRepertorioTelematicoForm::statoComando(int comando, int) const {
  shared::StatoComando s;
  s.gestito = comando >= 1 && comando <= azioni_.size();
  // Reports the state left by the last update of the actions; being const, it computes nothing
  // itself.
  if (s.gestito) s.abilitato = azioni_[comando - 1]->isEnabled();
  return s;
}

// Makes the page reachable in two ways: as a list inside a practice, built and filled at once, and
// as a page of its own, which the registry creates empty.
void registraServiziRepertorio() {
  shared::ServiziAree::pratiche().repertorioTelematico = [](QWidget* pagina, const QString& archivio) -> QWidget* {
    // A practice's filings are seen with the right to see the repertory.
    if (!diritto(shared::LivelloVisualizza)) return nullptr;
    // The page given as parent owns the form, so the caller must not delete it separately.
    auto* f = new TRepertorioTelematicoForm(pagina);
    f->nTipo = 0;
    f->lModoPratica = true;
    f->cArchivioPratiche = archivio;
    // The fields above must be set first, since the query depends on them. This call does not pass
    // through carica, which is why the right is checked at the top of the function.
    f->Inizializza();
    return f;
  };
  shared::RegistroPagine::registra(shared::TipoPagina::RepertorioTelematico,
                                   [] { return std::make_unique<TRepertorioTelematicoForm>(); });
}

}  // namespace cadastre
