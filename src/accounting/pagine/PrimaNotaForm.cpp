/*
 * Runs the cash book page: an editable grid of the year's movements on tab 0, in front of the two
 * VAT registers inherited from PaginaContabile. Commands arrive by number from menus, shortcuts or
 * Trafficator and pass through esegui, which picks the cash book or register action by the active
 * tab. Row changes are written by the free functions of the accounting module; the page then
 * refreshes TablePRIMANOTA, rewrites the footer and goes back to a row by its key. Balances are
 * stored in the table, so a changed date or amount calls for a recalculation before that refresh.
 * carica must have opened the table and built modello_ before the grid can be used.
 */
#include "accounting/pagine/PrimaNotaForm.h"

#include "accounting/TotaliPrimaNota.h"
#include "accounting/pagine/FatturaElettronicaRicevuta.h"
#include "accounting/pagine/OperazioniPrimaNota.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounting::pagine {

namespace {

// The position fixes the command number: entry 0 is command 1, so "Duplica" is 4. The shortcuts,
// kStampe, ComandoDaVariante and the switches all use these numbers, so an entry added in the
// middle would shift every later one away from its meaning.
const char* const kAzioni[AzionePrimaNota::Numero][2] = {
    {"ActionTAGLIA", "Taglia"},
    {"ActionCOPIA", "Copia"},
    {"ActionINCOLLA", "Incolla"},
    {"ActionDUPLICA", "Duplica"},
    {"ActionAPPENDI", "Appendi"},
    {"ActionINSERISCI", "Inserisci"},
    {"ActionELIMINA", "Elimina"},
    {"ActionSPOSTASU", "Sposta su"},
    {"ActionSPOSTAGIU", "Sposta giu"},
    {"ActionVISUALIZZAEDITOR", "Visualizza dettagli"},
    {"ActionTROVA", ""},
    {"ActionSTAMPA", "Stampa"},
    {"ActionINSERISCIANNUALITA", ""},
    {"ActionStampaAnagraficaClientiFornitori", ""},
    {"ActionStampaScadenzariContabili", ""},
    {"ActionPersonalizzaColonne", "Personalizza Colonne"},
    {"ActionStampaREGISTROIVAPARCELLEEMESSE", ""},
    {"ActionStampaREGISTROIVAFATTUREPASSIVE", ""},
    {"ActionNCFORNITORE", "Appendi nota di credito ..."},
    {"ActionESPORTAINEXCEL", ""},
    {"ActionStampaAvvisiScadenza", ""},
    {"ActionSTAMPACONTRPREV", ""},
    {"ActionSTAMPARITACC", ""},
    {"ActionSTAMPACERTIFICAZIONERITENUTE", ""},
    {"ActionRICALCOLAPROGRESSIVI", "Ricalcola progressivi"},
    {"ActionAPERTURACONTI", "Apertura conti"},
    {"ActionSTAMPALIQUIDAZIONEIVA", ""},
    {"ActionSTAMPACERTIFICAZIONEUNICA", ""},
    {"ActionIMPORTAFATTUREELETTRONICHE", "Importa fattura elettronica ..."},
};

// A print handed over to the stampaContabile service. The service receives only the name and one
// number, so anything else it reports on has to be in the archive already.
struct StampaEsterna {
  int comando;
  const char* nome;
  int argomento;  // -1: the accounting year
  // When true, TablePRIMANOTA is refreshed just before the service is called.
  bool aggiornaPrima;
};
// Commands listed here never reach the switches of esegui and disponibile, because both look in
// this table first. The cash book's own print, command 12, is left out since it has steps of its
// own to do beforehand.
const StampaEsterna kStampe[] = {{14, "EseguiStampaAnagraficaClientiFornitori", -1, false},
                                 {15, "EseguiStampaScadenzarioContabile", 0, true},
                                 {17, "EseguiStampaRegistroIVA", 1, true},
                                 {18, "EseguiStampaRegistroIVA", 2, true},
                                 {21, "EseguiStampaScadenzarioAvvisiParcella", 0, false},
                                 {22, "EseguiStampaContributiPrevidenziali", 0, false},
                                 {23, "EseguiStampaRitenuteAcconto", 0, false},
                                 {24, "EseguiStampaCertificazioneRitenute", 0, false},
                                 {27, "EseguiStampaLiquidazioneIVA", 1, false},
                                 {28, "EseguiCertificazioneUnica", 0, false}};

// A null result means that the command is not an external print and the caller must handle it
// itself. The pointer refers to the static table, so it stays valid.
const StampaEsterna* stampaEsterna(int n) {
  for (const StampaEsterna& s : kStampe)
    if (s.comando == n) return &s;
  return nullptr;
}

// The members are callable hooks that can be empty. The code here tests a hook before calling it,
// and disponibile turns an empty one into a disabled command.
shared::ServiziPagineContabili& servizi() { return shared::ServiziAree::pagineContabili(); }

// Runs parallel to kTotali: the amount at index i moves the balance at index i, and i is also the
// offset from kColonnaCassa. The order of both arrays must therefore change together.
const char* const kImporti[] = {"CASSA", "BANCA1", "BANCA2", "BANCA3", "BANCA4", "BANCA5"};
const char* const kTotali[] = {"TOTCASSA", "TOTBANCA1", "TOTBANCA2", "TOTBANCA3", "TOTBANCA4", "TOTBANCA5"};
// Columns 0 and 1 are date and description, so cash is 2, the banks are 3 to 7 and the hidden
// balances 8 to 13. Bank index b, counted from 0, is at kColonnaCassa + 1 + b: the third bank has
// b = 2 and column 5.
constexpr int kColonnaCassa = 2;  // then the five banks, then the six hidden balances

// An amount typed in a cell, by the program's one rule; empty is no amount.
std::optional<QVariant> importoDigitato(const QString& testo) {
  // There are three outcomes: no value at all for text that is not a number, a null double for an
  // empty cell, and otherwise the amount rounded to two decimals. setModelData writes the last two
  // and leaves the cell as it was in the first case.
  double v = 0;
  bool vuoto = false;
  if (!shared::InterpretaNumero(testo, &v, nullptr, &vuoto)) return std::nullopt;
  if (vuoto) return QVariant(QMetaType(QMetaType::Double));
  return QVariant(shared::Arrotonda(2, v));
}

// The cell editors: dates of the year only, stock descriptions, amounts where "." types ",".
class DelegatoPrimaNota : public QStyledItemDelegate {
 public:
  // Year and descriptions come in as functions, not values, so each new editor sees the current
  // accounting year and list although the delegate is created once, before carica fills the list.
  DelegatoPrimaNota(QObject* parent, std::function<int()> anno, std::function<QStringList()> descrizioni)
      : QStyledItemDelegate(parent), anno_(std::move(anno)), descrizioni_(std::move(descrizioni)) {}

  // The column alone decides the editor: 0 is a date, 1 a description, anything else an amount.
  // The other two overrides recognise the editor by its class, so a new kind of editor needs a
  // branch in each of them.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    if (index.column() == 0) {
      auto* d = new shared::EditorData(parent);
      d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
      d->setDateRange(QDate(anno_(), 1, 1), QDate(anno_(), 12, 31));
      return d;
    }
    if (index.column() == 1) {
      auto* c = new QComboBox(parent);
      c->setEditable(true);
      c->addItems(descrizioni_());
      c->lineEdit()->setMaxLength(200);
      return c;
    }
    return new shared::EditorImporto(2, parent);
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QVariant v = index.data(Qt::EditRole);
    if (auto* d = qobject_cast<shared::EditorData*>(editor)) {
      // A row without a valid date opens on 1 January of the accounting year, which lies inside
      // the range set by createEditor.
      d->setDate(v.toDate().isValid() ? v.toDate() : QDate(anno_(), 1, 1));
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
      c->setCurrentText(v.toString());
    } else if (auto* e = qobject_cast<shared::EditorImporto*>(editor)) {
      // A zero amount opens as an empty editor, the same as a null one, so the user can type
      // without first deleting a 0.
      e->impostaValore(v.isNull() || v.toDouble() == 0 ? QVariant() : v);
    }
  }
  // rifiutaUscita sees the event first. When it returns true the event stops here, and the base
  // class does not get to commit or close the editor.
  bool eventFilter(QObject* o, QEvent* e) override {
    return shared::DelegatoImporto::rifiutaUscita(o, e) || QStyledItemDelegate::eventFilter(o, e);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* d = qobject_cast<shared::EditorData*>(editor)) {
      model->setData(index, d->date());
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
      // Cuts to the same 200 characters that the line edit allows, so a longer stock description
      // chosen from the list is limited too.
      model->setData(index, c->currentText().left(200));
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
      if (const std::optional<QVariant> v = importoDigitato(e->text())) model->setData(index, *v);
    }
  }

 private:
  std::function<int()> anno_;
  std::function<QStringList()> descrizioni_;
};

}  // namespace

// Translates a menu variant into a command number. The result 0 means unknown, and both callers
// then reject it because valid commands start at 1.
int PrimaNotaForm::ComandoDaVariante(int variante) {
  switch (variante) {
    case 14: return 17;
    case 15: return 18;
    case 22: return 27;
    case 23: return 14;
    case 24: return 15;
    case 32: return 21;
    case 33: return 22;
    case 34: return 23;
    case 35: return 24;
    case 38: return 28;
    default: return 0;
  }
}

PrimaNotaForm::PrimaNotaForm(QWidget* parent) : PaginaContabile(shared::TipoPagina::PrimaNota, true, parent) {
  setObjectName(QStringLiteral("PrimaNotaForm"));
  setWindowTitle(shared::TitoloTipoPagina(shared::TipoPagina::PrimaNota));
  PageControl->setObjectName(QStringLiteral("cxPageControlPRIMANOTA"));
  // The actions must exist before anything below asks for azione(n), which counts from 1 while
  // azioni_ counts from 0.
  creaAzioni(kAzioni, AzionePrimaNota::Numero);
  for (int i = 0; i < AzionePrimaNota::Numero; ++i) {
    const int n = i + 1;
    connect(azioni_.at(i), &QAction::triggered, this, [this, n] { esegui(n); });
  }
  azione(4)->setShortcut(Qt::Key_F7);
  azione(5)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  azione(6)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  azione(7)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  azione(10)->setShortcut(Qt::Key_F2);
  // Limits the shortcuts to the widget that holds the action and its children, so that other pages
  // can use the same keys without ambiguity.
  for (QAction* a : azioni_) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  auto* foglio = new QWidget(this);
  foglio->setObjectName(QStringLiteral("cxTabSheetPRIMANOTA"));
  auto* l = new QVBoxLayout(foglio);
  l->setContentsMargins(0, 0, 0, 0);
  GridPRIMANOTA = new shared::VistaGriglia(foglio);
  GridPRIMANOTA->setObjectName(QStringLiteral("cxGridPRIMANOTA"));
  GridPRIMANOTA->setToolTip(QStringLiteral("Registro di prima nota"));
  GridPRIMANOTA->setSelectionMode(QAbstractItemView::SingleSelection);
  GridPRIMANOTA->setSelectionBehavior(QAbstractItemView::SelectItems);
  GridPRIMANOTA->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
  GridPRIMANOTA->setContextMenuPolicy(Qt::CustomContextMenu);
  GridPRIMANOTA->setItemDelegate(new DelegatoPrimaNota(
      GridPRIMANOTA, [] { return shared::AnnoContabile; }, [this] { return descrizioni_; }));
  GridPRIMANOTA->installEventFilter(this);
  l->addWidget(GridPRIMANOTA, 1);
  FooterPRIMANOTA = new QLabel(foglio);
  FooterPRIMANOTA->setObjectName(QStringLiteral("FooterPRIMANOTA"));
  l->addWidget(FooterPRIMANOTA);
  TablePRIMANOTA.setTableName(QStringLiteral("PRIMANOTA"));
  // The order of these three calls sets the tab indexes. schedaParcelle and schedaAcquisti return
  // 1 and 2 for this page, and the code below compares currentIndex with 0, 1 and 2 directly.
  aggiungiScheda(foglio, QStringLiteral("Registro di prima nota"));
  aggiungiScheda(GridIVAEMESSE, QStringLiteral("Registro I.V.A. parcelle emesse "));
  aggiungiScheda(GridIVAACQUISTI, QStringLiteral("Registro I.V.A. acquisti "));

  PopupMenuPRIMANOTA = new QMenu(this);
  PopupMenuPRIMANOTA->setObjectName(QStringLiteral("PopupMenuPRIMANOTA"));
  for (int n : {5, 6, 4, 7}) PopupMenuPRIMANOTA->addAction(azione(n));
  PopupMenuPRIMANOTA->addSeparator();
  for (int n : {25, 26}) PopupMenuPRIMANOTA->addAction(azione(n));
  PopupMenuPRIMANOTA->addSeparator();
  QMenu* colonne = PopupMenuPRIMANOTA->addMenu(QStringLiteral("Personalizza colonne"));
  colonne->setObjectName(QStringLiteral("MenuItemPERSONALIZZACOLONNE"));
  for (int b = 0; b < 5; ++b) {
    MenuItemBANCA[b] = colonne->addAction(QStringLiteral("Banca%1").arg(b + 1));
    MenuItemBANCA[b]->setObjectName(QStringLiteral("MenuItemBANCA%1").arg(b + 1));
    MenuItemBANCA[b]->setCheckable(true);
    MenuItemBANCA[b]->setChecked(true);
    // The check mark drives the column: any change of state, by the user or by setChecked, hides
    // or shows the bank at once.
    connect(MenuItemBANCA[b], &QAction::toggled, this,
            [this, b](bool si) { GridPRIMANOTA->setColumnHidden(kColonnaCassa + 1 + b, !si); });
  }
  PopupMenuPRIMANOTA->addSeparator();
  QAction* esporta = PopupMenuPRIMANOTA->addAction(QStringLiteral("Esporta in formato Excel ..."));
  esporta->setObjectName(QStringLiteral("MenuItemESPORTAPRIMANOTA"));
  connect(esporta, &QAction::triggered, this, [this] { shared::EsportaGrigliaInExcel(GridPRIMANOTA); });
  connect(PopupMenuPRIMANOTA, &QMenu::aboutToShow, this, &PrimaNotaForm::preparaBanche);
  connect(GridPRIMANOTA, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuPRIMANOTA->popup(GridPRIMANOTA->viewport()->mapToGlobal(p)); });
}

// The main window frees a hosted page when another takes its place.
PrimaNotaForm::~PrimaNotaForm() { FormDestroy(); }

// Fails without a main form, an open archive or a table that opens. The grid is built only while
// the table is not active; a later call just renews the editing right, runs the base loading and
// goes to the last row.
bool PrimaNotaForm::carica() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  if (!TablePRIMANOTA.isActive()) {
    TablePRIMANOTA.setSession(&m->SessionDATA);
    QString e;
    if (!TablePRIMANOTA.open(&e)) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile aprire la prima nota"), e);
      return false;
    }
    impostaAnno();
    QList<shared::ColonnaGriglia> c;
    auto col = [&](const char* campo, const char* titolo, int larghezza) {
      shared::ColonnaGriglia g;
      g.campo = QLatin1String(campo);
      g.titolo = QString::fromUtf8(titolo);
      g.larghezza = larghezza;
      // The field name is copied into the closure because g is local to this lambda. Capturing it
      // by reference would leave the model with a dangling name when a cell is written.
      g.scrivi = [this, campo = g.campo](int riga, const QVariant& v) { return scriviCella(riga, campo, v); };
      c.append(g);
    };
    col("DATA", "Data di registrazione", 110);
    col("DESCRIZIONE", "Descrizione", 340);
    for (int i = 0; i < 6; ++i) {
      col(kImporti[i], i == 0 ? "Cassa" : "", 100);
      if (i > 0) c.last().titolo = QStringLiteral("Banca %1").arg(i);
      const QString totale = QLatin1String(kTotali[i]);
      // Values are rounded to cents before the sign is tested, so a residue such as -0.001 counts
      // as zero. For example, an amount of 50 in a row whose cash balance is -20 keeps its normal
      // text colour but gets the pink, while an amount of 0 in that row gets none.
      c.last().aspetto = [campo = c.last().campo, totale](const shared::RigaGriglia& r, int ruolo) -> QVariant {
        const double v = shared::Arrotonda(2, r.valore(campo).toDouble());
        if (ruolo == Qt::ForegroundRole) return v < 0 ? QVariant(QColor(Qt::red)) : QVariant();
        // A movement made while the balance of its column is below zero.
        if (v != 0 && shared::Arrotonda(2, r.valore(totale).toDouble()) < 0) return QColor(255, 160, 160);
        return {};
      };
    }
    // The balances travel with the row but stay hidden; the user sees them through the pink cells
    // and the footer.
    for (const char* t : kTotali) {
      shared::ColonnaGriglia g;
      g.campo = QLatin1String(t);
      g.visibile = false;
      g.tag = -1;
      c.append(g);
    }
    modello_ = new shared::ModelloTabella(&TablePRIMANOTA, c, this);
    impostaModelloGriglia(GridPRIMANOTA, modello_, idGriglia(0));
    // Which bank columns are shown is the studio's choice (no value: shown).
    db::Query q(&m->SessionDATA);
    q.setSql(QStringLiteral("SELECT BANCA1VISIBLE, BANCA2VISIBLE, BANCA3VISIBLE, BANCA4VISIBLE, BANCA5VISIBLE FROM PARAMETRI"));
    if (q.open() && !q.eof())
      for (int b = 0; b < 5; ++b) {
        // The actions start checked, so a bank that is to be shown emits no toggled signal here.
        // The column therefore has to be set explicitly as well, or a layout that hides it would
        // remain in force.
        MenuItemBANCA[b]->setChecked(q.value(b).isNull() || q.value(b).toBool());
        // The studio's choice wins over what a user's stored layout says of the bank columns.
        GridPRIMANOTA->setColumnHidden(kColonnaCassa + 1 + b, !MenuItemBANCA[b]->isChecked());
      }
    descrizioni_.clear();
    db::Query d(&m->SessionDATA);
    d.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTADESCRIZIONI ORDER BY IDUNICO"));
    if (d.open())
      for (; !d.eof(); d.next()) descrizioni_.append(d.value(0).toString());
    preparaBanche();
  }
  // Done at each loading, outside the block above, so the grid follows the rights in force at that
  // moment.
  modello_->impostaModificabile(DirittoContabilita(3));
  const bool ok = PaginaContabile::carica();
  TablePRIMANOTA.last();
  tornaARiga(TablePRIMANOTA.currentKey());
  return ok;
}

// Restricts the table to the accounting year, both end days included: for 2024, from 1 January to
// 31 December 2024. First row, last row and record count on this page all refer to this range.
void PrimaNotaForm::impostaAnno() {
  const int a = shared::AnnoContabile;
  TablePRIMANOTA.setRange(QVariantList{QDate(a, 1, 1)}, QVariantList{QDate(a, 12, 31)});
}

void PrimaNotaForm::dopoCambioAnno() { impostaAnno(); }

// The key is read before the refresh and used after it, because row numbers may have changed in
// between. The commands are re-enabled on every tab, since what is available depends on the active
// one.
void PrimaNotaForm::ricaricaScheda() {
  PaginaContabile::ricaricaScheda();
  if (PageControl->currentIndex() == 0) {
    const qint64 id = rigaCorrente();
    if (TablePRIMANOTA.isActive()) TablePRIMANOTA.refresh();
    aggiornaPiede();
    // With no current cell the column is -1, so it is raised to 0 to give a valid index.
    if (id > 0) tornaARiga(id, std::max(0, GridPRIMANOTA->currentIndex().column()));
    ToolButtonMENU->setMenu(PopupMenuPRIMANOTA);
  }
  for (int n = 1; n <= AzionePrimaNota::Numero; ++n) azione(n)->setEnabled(disponibile(n));
}

// Returns 0 for a closed or empty table. Callers treat any value not above zero as "no row".
qint64 PrimaNotaForm::rigaCorrente() const {
  return TablePRIMANOTA.isActive() && !TablePRIMANOTA.isEmpty() ? TablePRIMANOTA.currentKey() : 0;
}

// Finds the row by key and falls back to the last one when the key is 0 or no longer there. Moves
// both the table and the grid, using the table's record number, which starts at 0, as the model
// row.
void PrimaNotaForm::tornaARiga(qint64 id, int colonna) {
  if (!TablePRIMANOTA.isActive() || TablePRIMANOTA.isEmpty()) return;
  if (id <= 0 || !TablePRIMANOTA.moveToKey(id)) TablePRIMANOTA.last();
  GridPRIMANOTA->setCurrentIndex(modello_->index(TablePRIMANOTA.recNo(), colonna));
}

// Reads the last row through valueAt, without moving the current one. Cash is always listed and
// hidden banks are skipped; the labels come from the column headers, so renamed banks appear under
// their own names.
void PrimaNotaForm::aggiornaPiede() {
  if (!TablePRIMANOTA.isActive() || TablePRIMANOTA.isEmpty()) {
    FooterPRIMANOTA->clear();
    return;
  }
  // The balances after the last movement of the year.
  const int ultima = TablePRIMANOTA.recordCount() - 1;
  QStringList parti;
  for (int i = 0; i < 6; ++i) {
    if (i > 0 && GridPRIMANOTA->isColumnHidden(kColonnaCassa + i)) continue;
    const double v = TablePRIMANOTA.valueAt(ultima, TablePRIMANOTA.fieldIndex(QLatin1String(kTotali[i]))).toDouble();
    parti.append(modello_->headerData(kColonnaCassa + i, Qt::Horizontal).toString() + QStringLiteral(": ") +
                 shared::FormattaNumero(2, false, v));
  }
  FooterPRIMANOTA->setText(parti.join(QStringLiteral("    ")));
}

// Called by the model for each edited cell; false means that the value was not accepted. The row
// number is valid only for the present order, so the table is moved there first and the key is
// taken for use after the recalculation.
bool PrimaNotaForm::scriviCella(int riga, const QString& campo, const QVariant& valore) {
  if (!DirittoContabilita(3) || !TablePRIMANOTA.moveTo(riga)) return false;
  if (campo == QLatin1String("DATA")) {
    const QDate d = valore.toDate();
    // A date in another year would put the row outside the table's range, where moveToKey could
    // not bring the user back to it.
    if (!d.isValid() || d.year() != shared::AnnoContabile) return false;
  }
  const qint64 id = TablePRIMANOTA.currentKey();
  QString e;
  // The three steps stop at the first failure, and cancel then takes the row out of edit mode so
  // that the next edit starts afresh.
  if (!TablePRIMANOTA.edit() || !TablePRIMANOTA.setValue(campo, valore) || !TablePRIMANOTA.post(&e)) {
    TablePRIMANOTA.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la riga di prima nota"), e);
    return false;
  }
  // A description affects no balance, so it skips the recalculation and refresh. Changing a cash
  // amount from 10 to 15 instead raises the balance of that row and of the later ones by 5, and
  // these are stored values that must be read again.
  if (campo != QLatin1String("DESCRIZIONE")) {
    // A new date moves the row; an amount changes every later balance.
    if (campo == QLatin1String("DATA"))
      AggiornaTotaliPrimaNota(dati(), id);
    else
      pagine::RicalcolaProgressivi(dati(), shared::AnnoContabile);
    TablePRIMANOTA.refresh();
    TablePRIMANOTA.moveToKey(id);
    aggiornaPiede();
  }
  return true;
}

// Passes the current row's key to the free function, or 0 when there is no row, whereas
// RicalcolaProgressivi works from the accounting year.
void PrimaNotaForm::AggiornaTotali() {
  const qint64 id = rigaCorrente();
  QString e;
  if (!AggiornaTotaliPrimaNota(dati(), id, &e))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile ricalcolare i progressivi"), e);
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(id);
}

// Without the right to change it returns silently. The cash book print also calls it, so in that
// case the print goes ahead with the balances already stored.
void PrimaNotaForm::RicalcolaProgressivi() {
  if (!DirittoContabilita(3)) return;
  const qint64 id = rigaCorrente();
  QString e;
  // The namespace is needed: the plain name would find this method, which hides the free function.
  if (!pagine::RicalcolaProgressivi(dati(), shared::AnnoContabile, &e))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile ricalcolare i progressivi"), e);
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(id);
}

// Inserts at the current row only when lAppend is false and there is a row; on an empty year both
// commands append. An appended row gets its date from the accounting year and today's date, and
// the cursor lands on the description, column 1.
void PrimaNotaForm::Appendi(bool lAppend) {
  if (!DirittoContabilita(3)) return;
  const qint64 corrente = rigaCorrente();
  QString e;
  const qint64 id = lAppend || corrente <= 0
                        ? AppendiRigaPrimaNota(dati(), DataNuovaRigaPrimaNota(shared::AnnoContabile, shared::Oggi()), &e)
                        : InserisciRigaPrimaNota(dati(), corrente, &e);
  if (id <= 0) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aggiungere la riga di prima nota"), e);
    return;
  }
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(id, 1);
}

void PrimaNotaForm::duplica() {
  const qint64 id = rigaCorrente();
  // The tests run from left to right, so the user is asked for confirmation only when there is a
  // row and the right to change it.
  if (id <= 0 || !DirittoContabilita(3) || !shared::ChiediConfermaOK(QStringLiteral("Duplicare il movimento selezionato?")))
    return;
  QString e;
  const qint64 nuovo = DuplicaRigaPrimaNota(dati(), id, &e);
  if (nuovo <= 0) shared::MessaggioErrore(QStringLiteral("Non è stato possibile duplicare la riga"), e);
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  // After a failure nuovo is not positive and the selection returns to the source row.
  tornaARiga(nuovo > 0 ? nuovo : id);
}

void PrimaNotaForm::elimina() {
  const qint64 id = rigaCorrente();
  if (id <= 0 || !DirittoContabilita(7) || !shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?")))
    return;
  const int riga = TablePRIMANOTA.recNo();
  // The neighbour's key must be taken before deletion. With five rows, deleting row 2 picks row 3
  // and deleting row 4, the last, picks row 3 as well; with a single row the result is -1, so dopo
  // becomes 0.
  const int vicina = riga + 1 < TablePRIMANOTA.recordCount() ? riga + 1 : riga - 1;
  const qint64 dopo = vicina >= 0 ? TablePRIMANOTA.keyAt(vicina) : 0;
  QString e;
  if (!EliminaRigaPrimaNota(dati(), id, &e)) shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare la riga"), e);
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(dopo);
}

void PrimaNotaForm::Sposta(bool lSpostaSu) {
  const qint64 id = rigaCorrente();
  if (id <= 0 || !DirittoContabilita(3)) return;
  QString e;
  SpostaRigaPrimaNota(dati(), id, lSpostaSu, &e);
  // The error text decides, not the return value: a move that leaves the text empty shows no
  // message.
  if (!e.isEmpty()) shared::MessaggioErrore(QStringLiteral("Non è stato possibile spostare la riga"), e);
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(id, std::max(0, GridPRIMANOTA->currentIndex().column()));
}

void PrimaNotaForm::AperturaConti() {
  if (!DirittoContabilita(3)) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("La funzione aggiungerà un record iniziale riportante i saldi contabili "
                                               "dell'anno precedente. Proseguire?")))
    return;
  qint64 id = 0;
  QString e;
  // Only Eseguita goes on to the refresh. GiaPresente is not treated as an error: its text is
  // shown as plain information.
  switch (AperturaContiPrimaNota(dati(), shared::AnnoContabile, &id, &e)) {
    case EsitoApertura::GiaPresente: shared::MostraMessaggio(e); return;
    case EsitoApertura::Errore: shared::MessaggioErrore(QStringLiteral("Non è stato possibile eseguire l'apertura dei conti"), e); return;
    case EsitoApertura::Eseguita: break;
  }
  TablePRIMANOTA.refresh();
  aggiornaPiede();
  tornaARiga(id);
}

// Also runs whenever the context menu opens, so renamed banks show up without reloading the page.
void PrimaNotaForm::preparaBanche() {
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT NOMECAMPO, DESCBREVE FROM PRIMANOTABANCHE ORDER BY IDUNICO"));
  if (!q.open()) return;
  for (; !q.eof(); q.next()) {
    // The field name is matched without regard to case or outer spaces: " banca2 " gives b = 1,
    // which is column 4. An empty short description leaves the present title alone.
    const QString campo = q.value(0).toString().trimmed().toUpper();
    for (int b = 0; b < 5; ++b)
      if (campo == QStringLiteral("BANCA%1").arg(b + 1) && !q.value(1).toString().isEmpty()) {
        modello_->impostaTitolo(kColonnaCassa + 1 + b, q.value(1).toString());
        MenuItemBANCA[b]->setText(q.value(1).toString());
      }
  }
  // Brings the check marks in line with the columns, which may have been hidden by some way other
  // than this menu. The signal this may raise sets a column to the state it already has.
  for (int b = 0; b < 5; ++b) MenuItemBANCA[b]->setChecked(!GridPRIMANOTA->isColumnHidden(kColonnaCassa + 1 + b));
}

// Takes the state from the columns, not the check marks, which are aligned only when preparaBanche
// runs. The statement has no condition, so it writes the choice to every row of PARAMETRI.
void PrimaNotaForm::salvaBancheVisibili() {
  QVariantList v;
  for (int b = 0; b < 5; ++b) v.append(!GridPRIMANOTA->isColumnHidden(kColonnaCassa + 1 + b));
  dati().execute(QStringLiteral("UPDATE PARAMETRI SET BANCA1VISIBLE = ?, BANCA2VISIBLE = ?, BANCA3VISIBLE = ?, BANCA4VISIBLE = ?, "
                                "BANCA5VISIBLE = ?"),
                 v);
}

// Combines the active tab, the current row and the hooks that are present. For most commands the
// rights are not looked at here, because the actions check them when they run.
bool PrimaNotaForm::disponibile(int n) const {
  const int s = PageControl->currentIndex();
  const shared::ServiziPagineContabili& h = servizi();
  if (stampaEsterna(n)) return static_cast<bool>(h.stampaContabile) && DirittoContabilita(1);
  switch (n) {
    case 1: case 2: case 3: case 11: case 13: case 16: case 20: return false;
    case 4:
      // Read as: on the cash book a current row is enough; elsewhere only the purchases tab will
      // do, with a current document and the purchase editor present. Issued fee notes cannot be
      // duplicated from this page.
      return s == 0 ? rigaCorrente() > 0 : s == 2 && documentoCorrente() > 0 &&
                                               static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 5: case 6:
      return s == 0 || s == 1 || static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 7: return s == 0 ? rigaCorrente() > 0 : true;
    // Moving a row makes sense only on the cash book, while recalculation and account opening are
    // available from every tab.
    case 8: case 9: case 25: case 26: return s == 0 || n >= 25;
    case 10: return s > 0 && documentoCorrente() > 0;
    case 12: return static_cast<bool>(h.stampaContabile) && DirittoContabilita(1);
    case 19: return static_cast<bool>(shared::ServiziAree::azioniRecord().dettaglioFatturaPassiva);
    case 29: return static_cast<bool>(h.dettaglioFatturaPassivaDaXML);
    default: return true;
  }
}

shared::StatoComando PrimaNotaForm::statoComando(int comando, int variante) const {
  shared::StatoComando s;
  // A variant other than 0 takes precedence over the command number.
  const int n = variante ? ComandoDaVariante(variante) : comando;
  s.gestito = n >= 1 && n <= AzionePrimaNota::Numero;
  s.abilitato = s.gestito && disponibile(n);
  return s;
}

bool PrimaNotaForm::Trafficator(int comando, int variante) {
  const int n = variante ? ComandoDaVariante(variante) : comando;
  if (n < 1 || n > AzionePrimaNota::Numero) return false;
  // trigger does nothing on a disabled action, and the state may date from the last reload, so it
  // is brought up to date first. The true returned below means that the number is known, not that
  // the action ran.
  azione(n)->setEnabled(disponibile(n));
  azione(n)->trigger();
  return true;
}

void PrimaNotaForm::stampa(const char* nome, int argomento, bool aggiornaPrima) {
  const auto& s = servizi().stampaContabile;
  if (!DirittoContabilita(1) || !s) return;
  if (aggiornaPrima && TablePRIMANOTA.isActive()) TablePRIMANOTA.refresh();
  // A negative argument stands for the accounting year: the clients and suppliers list, stored
  // with -1, receives 2024 when that is the current year.
  s(QLatin1String(nome), argomento < 0 ? shared::AnnoContabile : argomento);
}

// On tab 0 the shared commands act on cash book rows, on the other tabs on register documents.
// Cases that do not apply to the active tab simply return.
void PrimaNotaForm::esegui(int n) {
  const int s = PageControl->currentIndex();
  if (const StampaEsterna* st = stampaEsterna(n)) {
    stampa(st->nome, st->argomento, st->aggiornaPrima);
    return;
  }
  switch (n) {
    case 4: s == 0 ? duplica() : duplicaDocumento(); return;
    case 5:
    case 6:
      if (s == 0)
        Appendi(n == 5);
      else
        appendiDocumento(false);
      return;
    case 7: s == 0 ? elimina() : eliminaDocumento(); return;
    case 8:
    case 9:
      if (s == 0) Sposta(n == 8);
      return;
    case 10:
      if (s > 0) apriDocumento();
      return;
    case 12:
      if (!DirittoContabilita(1) || !servizi().stampaContabile) return;
      // Both steps must precede the print: the service is not told which banks are shown and is
      // given no balances, so visible columns and recalculated totals are written to the archive
      // first.
      salvaBancheVisibili();
      RicalcolaProgressivi();
      servizi().stampaContabile(QStringLiteral("EseguiStampaPrimaNota"), 0);
      return;
    case 19:
      // The true argument asks for a credit note, accepted only from the purchases tab.
      if (s == 2) appendiDocumento(true);
      return;
    case 25: RicalcolaProgressivi(); return;
    case 26: AperturaConti(); return;
    case 29: importaFatture({}); return;
    default: return;
  }
}

QString PrimaNotaForm::scegliFileXml() {
  // Static, so the last folder used is remembered for as long as the program runs, even when the
  // page is recreated. It starts from the documents folder, and a cancelled choice leaves it
  // unchanged.
  static QString cartella;
  if (cartella.isEmpty()) cartella = shared::CartellaDocumenti;
  QString scelto;
  // When active, the responder supplies the answer instead of the file dialog; a missing or empty
  // answer counts as a cancelled choice.
  if (shared::RisponditoreInput::attivo()) {
    const std::optional<QStringList> r = shared::RisponditoreInput::prossima(QStringLiteral("Importa fattura elettronica"));
    scelto = r && !r->isEmpty() ? r->first() : QString();
  } else {
    scelto = QFileDialog::getOpenFileName(this, QString(), cartella, QStringLiteral("Fattura elettronica XML (*.XML *.xml)"));
  }
  if (!scelto.isEmpty()) cartella = QFileInfo(scelto).absolutePath();
  return scelto;
}

// An empty list means that the user must choose one file. Each file is read into work tables whose
// names are passed to the editor with the document's id; a file that cannot be read does not stop
// the ones after it.
void PrimaNotaForm::importaFatture(const QStringList& elenco) {
  if (!DirittoContabilita(3)) return;
  const auto& editor = servizi().dettaglioFatturaPassivaDaXML;
  QStringList file = elenco;
  if (file.isEmpty()) {
    const QString scelto = scegliFileXml();
    if (scelto.isEmpty()) return;
    file.append(scelto);
  }
  qint64 ultimo = 0;
  for (const QString& f : file) {
    // Only existing XML files; a dropped PDF or folder is skipped.
    if (!QFileInfo(f).isFile() || QFileInfo(f).suffix().toUpper() != QLatin1String("XML")) continue;
    // The check above looks only at the last extension, ignoring case: "a.XML" and "a.xml" pass,
    // "a.xml.p7m" does not.
    FatturaRicevuta letta;
    QString e;
    const bool ok = LeggiFatturaElettronica(dati(), f, &letta, &e);
    if (!e.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Il file ") + QFileInfo(f).fileName() +
                              QStringLiteral(" non è una fattura elettronica leggibile: ") + e);
      continue;
    }
    // Reached without an error text, so a file that was not read, or a missing editor, is passed
    // over without a message.
    if (!ok || !editor) continue;
    shared::FatturaRicevuta ricevuta;
    ricevuta.tabellaFatture = QLatin1String(TabellaFatturaXml);
    ricevuta.tabellaSoggetti = QLatin1String(TabellaSoggettoXml);
    ricevuta.documento = letta.idDocumento;
    ricevuta.fileXml = f;
    ricevuta.partitaIvaCommittente = letta.pivaCommittente;
    ricevuta.fileXsl = letta.foglioStile;
    // Only a positive id counts as a recorded document, so after several files the selection goes
    // to the last one that was actually recorded.
    if (const qint64 id = editor(ricevuta); id > 0) ultimo = id;
  }
  // Runs once after the loop, also when nothing was recorded, since the editor may need the work
  // tables until then.
  EliminaTabelleFatturaXml(dati());
  if (ultimo > 0) {
    PageControl->setCurrentIndex(schedaAcquisti());
    // Needed even after the tab change: if purchases was already the active tab, setCurrentIndex
    // signals nothing and the new document would not be loaded.
    ricaricaRegistro(false);
    tornaA(TableFATTUREPASSIVE, GridIVAACQUISTI, ultimo);
    aggiornaAnni();
  }
}

// Acts only on the cash book tab. The number is looked up in ORDINE; if it is not found the
// current row stays, and the grid takes the focus either way.
void PrimaNotaForm::vaiANumeroProprio(qint64 numero) {
  if (PageControl->currentIndex() != 0 || !TablePRIMANOTA.isActive()) return;
  if (TablePRIMANOTA.locate(QStringLiteral("ORDINE"), {numero})) tornaARiga(TablePRIMANOTA.currentKey());
  GridPRIMANOTA->setFocus();
}

void PrimaNotaForm::vaiADataProprio(const QDate& giorno) {
  if (PageControl->currentIndex() != 0 || !TablePRIMANOTA.isActive()) return;
  if (TablePRIMANOTA.locate(QStringLiteral("DATA"), {giorno})) tornaARiga(TablePRIMANOTA.currentKey());
  GridPRIMANOTA->setFocus();
}

bool PrimaNotaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == GridPRIMANOTA && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter in the last shown column goes to the next row, appending one at the end.
      int ultima = kColonnaCassa;
      for (int c = kColonnaCassa + 5; c > kColonnaCassa; --c)
        if (!GridPRIMANOTA->isColumnHidden(c)) {
          ultima = c;
          break;
        }
      const QModelIndex i = GridPRIMANOTA->currentIndex();
      if (i.isValid() && i.column() >= ultima) {
        if (i.row() + 1 < modello_->rowCount()) {
          GridPRIMANOTA->setCurrentIndex(modello_->index(i.row() + 1, 0));
        } else if (DirittoContabilita(3)) {
          Appendi(true);
          // Appendi leaves the cursor on the description; entry by keyboard starts again from the
          // date, so it is moved to column 0.
          GridPRIMANOTA->setCurrentIndex(modello_->index(TablePRIMANOTA.recNo(), 0));
        }
        return true;
      }
      GridPRIMANOTA->setCurrentIndex(modello_->index(i.row(), i.column() + 1));
      return true;
    }
  }
  return PaginaContabile::eventFilter(o, e);
}

// Reached before closing and again from the destructor, hence the check on daChiudere. The year
// and the visible banks are written while the archive and grid are still at hand, and the base
// class comes last to finish its own closing.
void PrimaNotaForm::FormDestroy() {
  if (!daChiudere()) return;
  dati().execute(QStringLiteral("UPDATE PARAMETRI SET LASTANNOCONTABILE = ?"), {shared::AnnoContabile});
  salvaBancheVisibili();
  TablePRIMANOTA.close();
  PaginaContabile::FormDestroy();
}

}  // namespace accounting::pagine
