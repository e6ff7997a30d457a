/*
 * Builds the calculator dialog: a tree of tariff items on the left, and on the right the input
 * page, notes and buttons for the item selected. The constructor creates the widgets and notes
 * which field each will edit; the tables are opened and bound at the first showing. Selecting an
 * item passes through CambioVoce, which clears or restores the input row and shows the item's
 * page. Calcola writes the editors to the tables, empties the previous results and asks
 * CalcolaTariffa for the total, and Importa closes the dialog with it. The flag inCambio_ is
 * shared by these steps, so that changes they cause in the tree do not start another item change.
 */
#include "tariffs/FormTariffario.h"

#include "shared/moduli/ErroriCampo.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/EditorOra.h"
#include "shared/moduli/ErroriCampo.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tariffs {

namespace {
// Tree nodes keep the item's id under this role and the parent's id under the next one, so RuoloId
// + 1 is taken as well.
constexpr int RuoloId = Qt::UserRole + 1;

// The item pages as tall as the page shown (a plain stack is as tall as its tallest
// page), so that a short page does not scroll for a long one.
class PagineVoci : public QStackedWidget {
 public:
  explicit PagineVoci(QWidget* parent) : QStackedWidget(parent) {
    // The layout asks for the size hints again just when told that they changed, so a page change
    // has to announce it.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
  }
  // Falls back to the stack's own hint while it holds no page.
  QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint(); }
  QSize minimumSizeHint() const override {
    return currentWidget() ? currentWidget()->minimumSizeHint() : QStackedWidget::minimumSizeHint();
  }
};
}  // namespace

// Creates the window without touching the database. Names set with setObjectName identify the
// widgets, and the tables stay closed until showEvent.
FormTariffario::FormTariffario(int codice, const QString& titolo, const QString& tabellaVoci,
                               const QString& nomePagine, QWidget* parent)
    : QDialog(parent), codice_(codice), tabellaVoci_(tabellaVoci) {
  setWindowTitle(titolo);
  setModal(true);
  resize(1000, 640);
  auto* radice = new QVBoxLayout(this);
  auto* divisore = new QSplitter(this);
  radice->addWidget(divisore, 1);

  cxDBTreeListTARIFFARIO = new QTreeView(divisore);
  cxDBTreeListTARIFFARIO->setObjectName(QStringLiteral("cxDBTreeListTARIFFARIO"));
  modello_ = new QStandardItemModel(this);
  modello_->setHorizontalHeaderLabels({QStringLiteral("STRUTTURA DEL DOCUMENTO")});
  cxDBTreeListTARIFFARIO->setModel(modello_);
  cxDBTreeListTARIFFARIO->setHeaderHidden(true);
  cxDBTreeListTARIFFARIO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxDBTreeListTARIFFARIO->setSortingEnabled(false);
  cxDBTreeListTARIFFARIO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cxDBTreeListTARIFFARIO->setMinimumWidth(300);

  // The page, the calculator's panels and the notes scroll together when they need
  // more room than the screen has; the bottom bar stays below, always on screen.
  auto* scorrimento = new QScrollArea(divisore);
  scorrimento->setObjectName(QStringLiteral("ScrollBoxPAGINE"));
  scorrimento->setFrameShape(QFrame::NoFrame);
  scorrimento->setWidgetResizable(true);
  auto* destra = new QWidget;
  auto* colonna = new QVBoxLayout(destra);
  PageControl = new PagineVoci(destra);
  PageControl->setObjectName(nomePagine);
  colonna->addWidget(PageControl, 1);
  QFormLayout* vuota = nullptr;
  // The empty page has to be added first: it gets index 0, which CambioVoce shows for an item
  // without a page of its own.
  aggiungiPagina(QStringLiteral("TabSheetEMPTY"), &vuota, false);
  areaCondizionale = new QWidget(destra);
  new QVBoxLayout(areaCondizionale);
  areaCondizionale->layout()->setContentsMargins(0, 0, 0, 0);
  colonna->addWidget(areaCondizionale);
  PanelNOTE = new QWidget(destra);
  PanelNOTE->setObjectName(QStringLiteral("PanelNOTE"));
  auto* note = new QVBoxLayout(PanelNOTE);
  note->setContentsMargins(0, 0, 0, 0);
  auto* avvertenze = new QLabel(QStringLiteral(" Avvertenze"), PanelNOTE);
  note->addWidget(avvertenze);
  cxDBMemoNOTE = new QPlainTextEdit(PanelNOTE);
  avvertenze->setBuddy(cxDBMemoNOTE);
  cxDBMemoNOTE->setObjectName(QStringLiteral("cxDBMemoNOTE"));
  cxDBMemoNOTE->setMaximumHeight(110);
  note->addWidget(cxDBMemoNOTE);
  colonna->addWidget(PanelNOTE);
  // The scroll area takes ownership of the panel here, which is why it was created without a
  // parent.
  scorrimento->setWidget(destra);
  divisore->setStretchFactor(1, 1);

  PanelBUTTONS = new QWidget(this);
  PanelBUTTONS->setObjectName(QStringLiteral("PanelBUTTONS"));
  pulsanti_ = new QHBoxLayout(PanelBUTTONS);
  cxCheckBoxDESCRIZIONECALCOLI = new QCheckBox(QStringLiteral("     Descrizione calcolo tariffa"), PanelBUTTONS);
  cxCheckBoxDESCRIZIONECALCOLI->setObjectName(QStringLiteral("cxCheckBoxDESCRIZIONECALCOLI"));
  pulsanti_->addWidget(cxCheckBoxDESCRIZIONECALCOLI);
  pulsanti_->addStretch(1);
  pulsanti_->addWidget(new QLabel(QStringLiteral(" Importo calcolato:"), PanelBUTTONS));
  cxLabelTOTALE = new QLabel(QStringLiteral("0,00 "), PanelBUTTONS);
  cxLabelTOTALE->setObjectName(QStringLiteral("cxLabelTOTALE"));
  cxLabelTOTALE->setMinimumWidth(110);
  cxLabelTOTALE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pulsanti_->addWidget(cxLabelTOTALE);
  SpeedButtonCALCOLA = new QPushButton(QStringLiteral("Calcola"), PanelBUTTONS);
  SpeedButtonCALCOLA->setObjectName(QStringLiteral("SpeedButtonCALCOLA"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), PanelBUTTONS);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  ButtonIMPORTA = new QPushButton(QStringLiteral("Importa"), PanelBUTTONS);
  ButtonIMPORTA->setObjectName(QStringLiteral("ButtonIMPORTA"));
  for (QPushButton* b : {SpeedButtonCALCOLA, ButtonANNULLA, ButtonIMPORTA}) {
    // In a dialog, buttons are auto-default unless told otherwise, and Enter in an input field
    // would then press one of them.
    b->setAutoDefault(false);
    pulsanti_->addWidget(b);
  }
  radice->addWidget(PanelBUTTONS);

  connect(SpeedButtonCALCOLA, &QPushButton::clicked, this, &FormTariffario::Calcola);
  connect(ButtonIMPORTA, &QPushButton::clicked, this, &FormTariffario::Importa);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // The selection model exists from the moment the model is set on the tree, so this connection
  // must come after setModel.
  connect(cxDBTreeListTARIFFARIO->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { CambioVoce(); });
}

FormTariffario::~FormTariffario() = default;

// Tells the dialog which saved item to reopen, or that the calculation is new. It must be called
// before the dialog is first shown, because showEvent reads both values once.
void FormTariffario::imposta(qint64 idTariffa, bool nuovo, bool standAlone) {
  nIDTariffa = idTariffa;
  lNuovo = nuovo;
  if (standAlone) {
    // "Calcola" takes the place of "Importa".
    pulsanti_->removeWidget(SpeedButtonCALCOLA);
    // Adding the button again puts it at the end of the bar, where the hidden "Importa" would be.
    pulsanti_->addWidget(SpeedButtonCALCOLA);
    ButtonIMPORTA->hide();
  }
}

// Marks a row as the studio's own after it is saved. It is connected for open, writable tables
// that have the marking field.
void FormTariffario::segnaRigheDelloStudio(db::Table* t) {
  // A row the studio changed is its own from then on: the refresh of the system folder
  // at an upgrade keeps its figures.
  connect(t, &db::Table::afterPost, this, [t] {
    // The post below raises afterPost again. By then the mark is set, and this test ends the
    // second round; without it the handler would call itself without end.
    if (t->isEmpty() || t->value(QLatin1String(kCampoStudio)).toBool() || !t->edit()) return;
    t->setValue(QLatin1String(kCampoStudio), true);
    t->post();
  });
}

db::Session& FormTariffario::sistema() const { return shared::MainForm()->SessionSYSTEM; }

// Decides whether the table of items opens for editing or read-only.
bool FormTariffario::tariffeModificabili() const {
  return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloModifica);
}

// Adds an input page to the stack and hands back its form layout through the pointer. Pages are
// numbered in the order of these calls, and paginaVoce counts on that order.
QWidget* FormTariffario::aggiungiPagina(const QString& nome, QFormLayout** layout, bool descrizione) {
  auto* p = new QWidget(PageControl);
  p->setObjectName(nome);
  *layout = new QFormLayout(p);
  if (descrizione) {
    auto* d = new QLineEdit(p);
    // Drops the eight letters of "TabSheet" from the page name, so the page name has to start with
    // them for the editor to get a matching name.
    d->setObjectName(QStringLiteral("cxDBTextEditDESCRIZIONE") + nome.mid(8));
    (*layout)->addRow(QStringLiteral(" Descrizione voce riportata in fattura:"), lega(d, QStringLiteral("DESCRIZIONE1")));
  }
  PageControl->addWidget(p);
  return p;
}

// Just records the field and table on the editor as properties. The real binding happens in
// showEvent, since the tables are still closed while the pages are built. Without a table the
// editor belongs to the input row.
QWidget* FormTariffario::lega(QWidget* editor, const QString& campo, db::Table* tabella) {
  editor->setProperty("campoTariffa", campo);
  // Stored as a plain QObject pointer, which showEvent turns back into a table with qobject_cast.
  editor->setProperty("tabellaTariffa", QVariant::fromValue(static_cast<QObject*>(tabella ? tabella : &TableTARIFFARIOTEMP)));
  return editor;
}

QLineEdit* FormTariffario::editorTesto(QWidget* pagina, const QString& nome) {
  auto* e = new QLineEdit(pagina);
  e->setObjectName(nome);
  return e;
}

// Adds a red warning line to a page, hidden at first. It is kept in a list so that nascondiAvvisi
// can hide the warnings of all pages together.
QLabel* FormTariffario::avviso(QFormLayout* l, const QString& nome, const QString& testo) {
  auto* a = new QLabel(testo, l->parentWidget());
  a->setObjectName(nome);
  a->setStyleSheet(QStringLiteral("color: red"));
  a->hide();
  avvisiPagina_.append(a);
  l->addRow(a);
  return a;
}

void FormTariffario::nascondiAvvisi() {
  for (QLabel* a : avvisiPagina_) a->hide();
}

QComboBox* FormTariffario::sceltaFissa(QWidget* pagina, const QString& nome, const QStringList& valori) {
  auto* c = new QComboBox(pagina);
  c->setObjectName(nome);
  c->addItems(valori);
  // Adding items to an empty combo box selects the first one. Clearing the selection keeps a
  // default from looking like the user's choice.
  c->setCurrentIndex(-1);
  return c;
}

// A list whose click fills in the invoice description. The page's own handler clic runs last, when
// the description is already saved and the editors show it.
QListWidget* FormTariffario::listaVoci(QWidget* pagina, const QString& nome, std::function<void(QListWidget*)> clic) {
  auto* l = new QListWidget(pagina);
  l->setObjectName(nome);
  l->setMaximumHeight(150);
  connect(l, &QListWidget::itemClicked, this, [this, l, clic] {
    // A click can arrive without a current row, and currentItem would then be null.
    if (l->currentRow() < 0) return;
    impostaCampo(QStringLiteral("DESCRIZIONE1"), l->currentItem()->text());
    shared::CaricaLegami(this);
    clic(l);
  });
  connect(l, &QListWidget::itemDoubleClicked, this, [this] { TableTARIFFARIOTEMP.post(); });
  return l;
}

// Sets a field of the input row and saves it at once, so code that reads the table next sees the
// new value.
void FormTariffario::impostaCampo(const QString& campo, const QVariant& valore) {
  shared::ImpostaValoreCampo(TableTARIFFARIOTEMP, campo, valore);
  TableTARIFFARIOTEMP.post();
}

double FormTariffario::num(const QString& campo) const { return TableTARIFFARIOTEMP.value(campo).toDouble(); }
QString FormTariffario::testo(const QString& campo) const { return TableTARIFFARIOTEMP.value(campo).toString(); }
bool FormTariffario::flag(const QString& campo) const { return TableTARIFFARIOTEMP.value(campo).toBool(); }

bool FormTariffario::descrizioneCalcoli() const {
  // Counts as off when the parameters could not be opened.
  return TablePARAMETRI.isActive() && TablePARAMETRI.value(QStringLiteral("DESCRIZIONECALCOLI")).toBool();
}

// Does the set-up that needs the database, at the first showing and not again when the dialog is
// hidden and shown. The order matters: open the tables, bind the editors, fill the tree, select
// the item, then prepare its page.
void FormTariffario::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mostrato_) return;
  mostrato_ = true;
  inCambio_ = true;
  {
    // The guard ends with this block, before CambioVoce is called below. Were the flag still set
    // there, that call would return at once and the page would stay unprepared.
    auto riattacca = qScopeGuard([this] { inCambio_ = false; });
    QString errore;
    // The steps run in order and stop at the first failure, so the error text belongs to the step
    // that failed.
    bool ok = apriTabelleTariffa(&errore) && PreparaScambio(sistema(), &errore) && PreparaTemporaneo(sistema(), lNuovo, &errore);
    if (ok) {
      ok = shared::ApriTabellaProtetta(TableTARIFFARIOTEMP, &sistema(), shared::SystemPath,
                                       QStringLiteral("TARIFFARIOTEMP"));
      TableTARIFFARIOTEMP.first();
      TablePARAMETRI.setSession(&shared::MainForm()->SessionDATA);
      TablePARAMETRI.setTableName(QStringLiteral("PARAMETRI"));
      // A failure here does not stop the set-up; later uses of this table check isActive first.
      TablePARAMETRI.open(&errore);
      ok = ok && apriTabellaVoci(tabellaVoci_, &errore);
    }
    if (!ok && !errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile aprire le tabelle del tariffario"), errore);
    // The bindings now that the tables are open.
    for (QWidget* w : findChildren<QWidget*>()) {
      const QVariant campo = w->property("campoTariffa");
      if (!campo.isValid()) continue;
      auto* t = qobject_cast<db::Table*>(w->property("tabellaTariffa").value<QObject*>());
      // Editors of a table that did not open stay unbound, so the dialog can still appear after an
      // error.
      if (t && t->isActive()) shared::LegameCampo::lega(w, t, campo.toString());
    }
    if (TablePARAMETRI.isActive())
      shared::LegameCampo::lega(cxCheckBoxDESCRIZIONECALCOLI, &TablePARAMETRI, QStringLiteral("DESCRIZIONECALCOLI"));
    if (TableVOCI.isActive()) shared::LegameCampo::lega(cxDBMemoNOTE, &TableVOCI, QStringLiteral("NOTE"));
    for (db::Table* t : tabelleForm())
      if (t->isActive() && !t->isReadOnly() && t->hasField(QLatin1String(kCampoStudio))) segnaRigheDelloStudio(t);
    costruisciAlbero();
    // A new calculation, or a saved item no longer in the tree, starts from the first node.
    if (lNuovo || !selezionaVoce(int(nIDTariffa))) {
      if (modello_->rowCount() > 0) cxDBTreeListTARIFFARIO->setCurrentIndex(modello_->index(0, 0));
    }
  }
  // The selection made above was ignored on purpose while the flag was set, so the page is
  // prepared here once.
  CambioVoce();
  // A reopened calculation shows its amount straight away, from the values CambioVoce has just
  // restored.
  if (!lNuovo) Calcola();
}

bool FormTariffario::apriTabellaVoci(const QString& nome, QString* errore) {
  // Without the right to change tariffs the items can be read but not edited.
  return shared::ApriTabellaProtetta(TableVOCI, &sistema(), shared::SystemPath, nome, {},
                                     {.solaLettura = !tariffeModificabili()});
}

void FormTariffario::pulisciInput() { PulisciInput(TableTARIFFARIOTEMP); }

// Changes the title in the tree alone; the table keeps its own.
void FormTariffario::impostaTitoloNodo(int id, const QString& titolo) {
  const QModelIndexList l = modello_->match(modello_->index(0, 0), RuoloId, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
  if (!l.isEmpty()) modello_->setData(l.first(), titolo);
}

// Rebuilds the tree in two passes: first a node for each row, then the links. A child may
// therefore come before its parent in the table.
void FormTariffario::costruisciAlbero() {
  // Emptying and refilling the model moves the focus: no item change meanwhile.
  const bool eraAttivo = inCambio_;
  inCambio_ = true;
  // Restores the earlier value instead of clearing it, because showEvent calls this with the flag
  // already set and still needs it afterwards.
  auto riattacca = qScopeGuard([this, eraAttivo] { inCambio_ = eraAttivo; });
  modello_->removeRows(0, modello_->rowCount());
  if (!TableVOCI.isActive()) return;
  QHash<int, QStandardItem*> nodi;
  QVector<QPair<int, int>> padri;
  for (bool ok = TableVOCI.first(); ok && !TableVOCI.eof(); ok = TableVOCI.next()) {
    const int id = TableVOCI.value(QStringLiteral("IDUNICO")).toInt();
    auto* n = new QStandardItem(TableVOCI.value(QStringLiteral("TITOLO")).toString());
    n->setToolTip(n->text());
    n->setData(id, RuoloId);
    // The parent's id is kept on the node too, as paginaVoce needs it to choose the page.
    n->setData(TableVOCI.value(QStringLiteral("PADRE")).toInt(), RuoloId + 1);
    nodi.insert(id, n);
    padri.append({id, TableVOCI.value(QStringLiteral("PADRE")).toInt()});
  }
  // The pairs sort by id first, which puts siblings in id order. With alberoInOrdineTabella_ they
  // stay in the order of the rows.
  if (!alberoInOrdineTabella_) std::sort(padri.begin(), padri.end());
  for (const auto& [id, padre] : padri) {
    // An unknown parent gives a null pointer. Such a node, or one that names itself as parent,
    // goes to the top level.
    QStandardItem* p = nodi.value(padre);
    (p && padre != id ? p : modello_->invisibleRootItem())->appendRow(nodi.value(id));
  }
  cxDBTreeListTARIFFARIO->expandAll();
}

// Selects the item with this id at any depth and returns false when the tree has none, leaving the
// selection as it was.
bool FormTariffario::selezionaVoce(int id) {
  const QModelIndexList l = modello_->match(modello_->index(0, 0), RuoloId, id, 1, Qt::MatchExactly | Qt::MatchRecursive);
  if (l.isEmpty()) return false;
  cxDBTreeListTARIFFARIO->setCurrentIndex(l.first());
  return true;
}

int FormTariffario::voceCorrente() const {
  // Without a current node the result is 0.
  return cxDBTreeListTARIFFARIO->currentIndex().data(RuoloId).toInt();
}

// Maps an item to its page. An item whose parent is not -1 uses its id minus 2, so item 5 opens
// page 3. A top item shows the empty page when it has children, otherwise the page equal to its
// id.
int FormTariffario::paginaVoce(int id, int padre, bool figli) const {
  if (padre != -1) return id - 2;
  return figli ? 0 : id;
}

bool FormTariffario::ripristinaCalcolo() { return RipristinaCalcolo(sistema(), TableTARIFFARIOTEMP); }

// The tables whose pending edits Calcola saves, and among which showEvent looks for rows to mark
// as the studio's.
QList<db::Table*> FormTariffario::tabelleForm() { return {&TableTARIFFARIOTEMP, &TablePARAMETRI, &TableVOCI}; }

// Moves the dialog to the item selected in the tree. The old item is left first, then the input
// row is restored or cleared, the page chosen and prepared, and the editors reloaded at the end.
void FormTariffario::CambioVoce() {
  // Stops a selection change caused by the work below, or by a calculation in progress, from
  // starting again.
  if (inCambio_) return;
  inCambio_ = true;
  auto riattacca = qScopeGuard([this] { inCambio_ = false; });
  lasciaVoce();
  nNum = 0;
  cxLabelTOTALE->setText(QStringLiteral("0,00 "));
  nascondiPannelli();
  const QModelIndex i = cxDBTreeListTARIFFARIO->currentIndex();
  const int id = i.data(RuoloId).toInt();
  if (!TableVOCI.isActive() || !i.isValid()) return;
  // The notes editor and the title in the missing-tariff message read this table's current row, so
  // it has to follow the selection.
  TableVOCI.moveToKey(id);
  // Saved input belongs to the item it was calculated for. Selecting another item, or working on a
  // new calculation, starts from a cleared row.
  const bool ripristinato = !lNuovo && id == nIDTariffa;
  if (ripristinato)
    ripristinaCalcolo();
  else
    pulisciInput();
  const int pagina = paginaVoce(id, i.data(RuoloId + 1).toInt(), modello_->rowCount(i) > 0);
  // A page number outside the stack shows the empty page.
  PageControl->setCurrentIndex(pagina >= 0 && pagina < PageControl->count() ? pagina : 0);
  PanelNOTE->setVisible(mostraNote(PageControl->currentIndex()));
  preparaVoce(id, ripristinato);
  // Reloaded after preparaVoce, so that values it sets in the input row reach the editors.
  shared::CaricaLegami(this);
  ButtonIMPORTA->setEnabled(voceCalcolata(id));
}

// Brings what the user typed into the tables, then computes. An editor with a value that cannot be
// written stops it before any result is cleared.
void FormTariffario::Calcola() {
  const bool eraAttivo = inCambio_;
  inCambio_ = true;
  auto riattacca = qScopeGuard([this, eraAttivo] { inCambio_ = eraAttivo; });
  QString errore;
  // Only the shown page's editors: a field bound on two pages keeps what the user typed here.
  for (QWidget* w : {PageControl->currentWidget(), PanelNOTE, PanelBUTTONS, areaCondizionale})
    if (!scriviEditori(w, &errore)) {
      // Said once: leaving the field for the button may already have said it.
      shared::SegnalaErroreCampo(focusWidget(), errore);
      return;
    }
  // CalcolaTariffa must find saved values, so open edits are posted first. Tables merely being
  // browsed have nothing to save.
  for (db::Table* t : tabelleForm())
    if (t->isActive() && t->state() != db::DataSetState::Browse) t->post();
  // Emptied before the new calculation, so that one which gives no total does not leave the
  // earlier result in place.
  SvuotaRisultati(sistema());
  const std::optional<double> totale = CalcolaTariffa(voceCorrente());
  // The label shows the amount the line receives: rounded to the cent as the writer rounds it.
  cxLabelTOTALE->setText(shared::FormattaNumero(2, false, shared::Arrotonda(2, totale.value_or(0))) + QLatin1Char(' '));
  // A missing total and a real zero both show as 0,00; the property tells them apart for Importa.
  setProperty("calcolato", totale.has_value());
}

// Leaves out editors hidden on the page, so a value in a hidden field is not written. Visibility
// is judged relative to this dialog, and a null editor does not write.
bool FormTariffario::scriveAlCalcolo(const QWidget* editor, const db::Table*) const {
  return editor && editor->isVisibleTo(this);
}

// Writes the bound editors under radice to their fields and stops at the first one that fails,
// giving it the focus so the user sees which to correct. A null radice counts as done.
bool FormTariffario::scriviEditori(QWidget* radice, QString* errore) {
  if (!radice) return true;
  for (shared::LegameCampo* l : radice->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
    // An editor that does not take part is passed over before its value is checked, so it cannot
    // block the calculation.
    if (!scriveAlCalcolo(l->editor(), l->tabella()) || l->scrivi(errore)) continue;
    if (QWidget* w = l->editor()) w->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // An unbound date or time the form will read must be a good one too.
  return shared::VerificaEditoriDataOra(radice, errore);
}

// Calculates again before closing, so that changes made after the last calculation are taken into
// account.
void FormTariffario::Importa() {
  Calcola();
  if (!property("calcolato").toBool()) return;
  // Set before accept, so the outcome is ready when the dialog closes.
  lResult = true;
  accept();
}

// Builds the message for a missing rate from the table and the item's title. The hint on entering
// rates is added for the three tables of items alone.
QString MessaggioTariffaMancante(const QString& tabella, const QString& titolo) {
  QString m = QStringLiteral("Tariffa non disponibile: mancano i valori della tabella ") + tabella + QStringLiteral(" per ") +
              titolo + QLatin1Char('.');
  if (tabella == QLatin1String("GEOVOCI") || tabella == QLatin1String("INGVOCI") || tabella == QLatin1String("PERVOCI"))
    m += QStringLiteral(" Le tariffe della voce si possono inserire nel calcolatore da un utente con il diritto 9 al livello 3.");
  return m;
}

// An empty name means nothing is missing. Otherwise the user is told which table lacks values for
// the current item, and false lets the caller stop.
bool FormTariffario::tariffaDisponibile(const QString& mancante) const {
  if (mancante.isEmpty()) return true;
  shared::MostraMessaggio(MessaggioTariffaMancante(mancante, TableVOCI.value(QStringLiteral("TITOLO")).toString()));
  return false;
}

// Collects a calculation into one record and writes it for the program that opened the dialog. It
// copies the numbers and flags from the input row, so that row must be saved beforehand.
bool FormTariffario::scriviRisultati(const QStringList& descrizioni, double totale, const QString& calcoli,
                                     int ultimoLogic, const Record& extra) {
  Record r;
  r.insert(QStringLiteral("TIPO"), codice_);
  r.insert(QStringLiteral("TARIFFATIPO"), voceCorrente());
  r.insert(QStringLiteral("DESCRIZIONE"), ComponiDescrizione(descrizioni, calcoli, descrizioneCalcoli()));
  for (int n = 1; n <= 3; ++n) {
    // A list with fewer than three descriptions gives empty texts for the rest.
    r.insert(QStringLiteral("DESCRIZIONE%1").arg(n), descrizioni.value(n - 1));
    for (const char* g : {"NUM", "IMPORTO", "PERC"}) {
      const QString c = QString::fromLatin1(g) + QString::number(n);
      r.insert(c, TableTARIFFARIOTEMP.value(c));
    }
  }
  for (int n = 1; n <= 20; ++n) {
    const QString c = QStringLiteral("LOGIC%1").arg(n);
    // Flags beyond ultimoLogic are written as false even if ticked in the input row: with 5,
    // LOGIC6 to LOGIC20 are false.
    r.insert(c, n <= ultimoLogic && TableTARIFFARIOTEMP.value(c).toBool());
  }
  // The same rounding as on the label, so the stored amount and the one shown agree.
  r.insert(QStringLiteral("TOTALE"), shared::Arrotonda(2, totale));
  r.insert(QStringLiteral("CALCOLI"), calcoli);
  // Added last on purpose: an entry here replaces a field of the same name set above.
  for (auto i = extra.cbegin(); i != extra.cend(); ++i) r.insert(i.key(), i.value());
  QString errore;
  if (!ScriviRisultati(sistema(), r, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il risultato del calcolo"), errore);
    return false;
  }
  return true;
}

}  // namespace tariffs
