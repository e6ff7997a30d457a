/*
 * Shows a two-level list of categories and items, lets the user edit it, and works out a fee from
 * the chosen item. The current row of TableVOCI is the shared state: page choice, panels,
 * calculation and menu commands all read it. For a calculation, preparaVoce copies the item into
 * TableTARIFFARIOTEMP, the user completes the inputs there, and CalcolaTariffa hands the numbers
 * and the item's kind to CalcolaVoceLibera. Commands that change the list follow one order:
 * salvaVoce posts open edits, the change runs on the table or session, and ricarica rereads the
 * table and rebuilds the tree.
 */
#include "tariffs/TariffarioLibero.h"

#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "tariffs/CalcoloLibero.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>

namespace tariffs {

namespace {

// Page numbers returned by paginaVoce. The constructor adds its pages in this same order, so a
// page inserted or moved there needs the same change here.
enum Pagina { Vuota = 0, Categoria = 1, Voce = 2, Calcolo = 3 };

// Codes kept in TIPOVOCE and DESCRIZIONE2. Only P is ever tested for, so any other value, an empty
// one included, is shown as an amount.
const QString kPercentuale = QStringLiteral("P");
const QString kImporto = QStringLiteral("I");

QLineEdit* editor(QWidget* p, const char* nome) {
  auto* e = new QLineEdit(p);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

QPlainTextEdit* memo(QWidget* p, const char* nome) {
  auto* e = new QPlainTextEdit(p);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaximumHeight(120);
  return e;
}

// The code travels as item data beside the visible text: the handlers read it with currentData and
// preparaVoce looks it up with findData, so a caption can change without touching stored rows.
QComboBox* tipoOnorario(QWidget* p, const char* nome) {
  auto* c = new QComboBox(p);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItem(QStringLiteral("Percentuale"), kPercentuale);
  c->addItem(QStringLiteral("Importo"), kImporto);
  return c;
}

// A panel of label and editor rows under a page's form.
QWidget* pannello(QWidget* pagina, const char* nome, QFormLayout** layout) {
  auto* w = new QWidget(pagina);
  w->setObjectName(QString::fromLatin1(nome));
  *layout = new QFormLayout(w);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  return w;
}

}  // namespace

TariffarioLiberoForm::TariffarioLiberoForm(QWidget* parent)
    : FormTariffario(7, QStringLiteral(" Tariffario libero"), QLatin1String(kTabellaLibero),
                     QStringLiteral("PageControlLIBERO"), parent) {
  setObjectName(QStringLiteral("TariffarioLiberoForm"));
  alberoInOrdineTabella_ = true;
  cxCheckBoxDESCRIZIONECALCOLI->hide();
  QFormLayout* l = nullptr;
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetCATEGORIA"), &l, false);
  l->addRow(QStringLiteral(" Descrizione categoria: "), lega(memo(p, "cxDBMemoCATEGORIA"), QStringLiteral("TITOLO"), &TableVOCI));

  p = aggiungiPagina(QStringLiteral("TabSheetVOCE"), &l, false);
  l->addRow(QStringLiteral(" Descrizione voce: "), lega(memo(p, "cxDBMemoVOCE"), QStringLiteral("TITOLO"), &TableVOCI));
  // Unlike the editors around it, this combo isn't bound to its field through lega: preparaVoce
  // sets it, and the activated handler below writes the choice back.
  tipoVoce_ = tipoOnorario(p, "cxDBImageComboBoxTIPOVOCE");
  l->addRow(QStringLiteral(" Tipo di onorario:"), tipoVoce_);
  // One pointer serves all four panels. Each call to pannello overwrites it, so a panel's rows
  // must be added before the next panel is made.
  QFormLayout* pl = nullptr;
  PanelIMPORTO = pannello(p, "PanelIMPORTO", &pl);
  pl->addRow(QStringLiteral(" Importo unitario:"), lega(editor(p, "cxDBTextEditIMPORTOUNITARIO"), QStringLiteral("IMPORTOUNITARIO"), &TableVOCI));
  pl->addRow(QStringLiteral(" Unità di misura:"), lega(editor(p, "cxDBTextEditUNITAMISURA"), QStringLiteral("UNITAMISURA"), &TableVOCI));
  l->addRow(PanelIMPORTO);
  PanelPERCENT = pannello(p, "PanelPERCENT", &pl);
  pl->addRow(QStringLiteral(" Percentuale da applicare:"), lega(editor(p, "cxDBTextEditPERCENTUALE"), QStringLiteral("PERCENTUALE"), &TableVOCI));
  l->addRow(PanelPERCENT);

  p = aggiungiPagina(QStringLiteral("TabSheetCALCOLO"), &l, false);
  l->addRow(QStringLiteral(" Descrizione voce: "), lega(memo(p, "cxDBMemoVOCECALC"), QStringLiteral("TITOLO"), &TableVOCI));
  tipoCalcolo_ = tipoOnorario(p, "cxDBImageComboBoxTIPOVOCECALC");
  l->addRow(QStringLiteral(" Tipo di onorario:"), tipoCalcolo_);
  PanelIMPORTOCALC = pannello(p, "PanelIMPORTOCALC", &pl);
  // The calculation page edits the input record, not the list: preparaVoce fills IMPORTO1,
  // DESCRIZIONE3 and NUM1 from the item, while NUM2 and IMPORTO2 are left to the user. A price
  // changed here leaves the list's own price as it was.
  pl->addRow(QStringLiteral(" Importo unitario:"), lega(editor(p, "cxDBTextEditIMPORTOUNITARIOCALC"), QStringLiteral("IMPORTO1")));
  pl->addRow(QStringLiteral(" Unità di misura:"), lega(editor(p, "cxDBTextEditUNITAMISURACALC"), QStringLiteral("DESCRIZIONE3")));
  pl->addRow(QStringLiteral(" Quantità:"), lega(editor(p, "cxDBTextEditQUANTITA"), QStringLiteral("NUM2")));
  l->addRow(PanelIMPORTOCALC);
  PanelPERCENTCALC = pannello(p, "PanelPERCENTCALC", &pl);
  pl->addRow(QStringLiteral(" Percentuale da applicare:"), lega(editor(p, "cxDBTextEditPERCENTUALECALC"), QStringLiteral("NUM1")));
  pl->addRow(QStringLiteral(" Importo:"), lega(editor(p, "cxDBTextEditIMPORTOCALC"), QStringLiteral("IMPORTO2")));
  l->addRow(PanelPERCENTCALC);

  // The kind of an item in the list, written at once; on the calculation page it
  // only changes the inputs shown (the list item's kind decides the calculation).
  connect(tipoVoce_, &QComboBox::activated, this, [this] {
    const QString tipo = tipoVoce_->currentData().toString();
    // The activated signal comes from a user's choice and not from setCurrentIndex, so showing
    // another item in preparaVoce writes nothing. On a category or a read-only table the choice
    // changes just the panels.
    if (voce() && !TableVOCI.isReadOnly()) {
      shared::ImpostaValoreCampo(TableVOCI, QStringLiteral("TIPOVOCE"), tipo);
      TableVOCI.post();
    }
    aggiornaPannelli(tipo);
  });
  connect(tipoCalcolo_, &QComboBox::activated, this, [this] {
    const QString tipo = tipoCalcolo_->currentData().toString();
    // Lasts until preparaVoce next runs, which puts the list item's kind back into DESCRIPTION2's
    // field.
    impostaCampo(QStringLiteral("DESCRIZIONE2"), tipo);
    aggiornaPannelli(tipo);
  });

  PopupMenuTARIFFARIO = new QMenu(this);
  PopupMenuTARIFFARIO->setObjectName(QStringLiteral("PopupMenuTARIFFARIO"));
  QMenu* appendi = PopupMenuTARIFFARIO->addMenu(QStringLiteral("Appendi"));
  appendi->addAction(azione("AppendiCategoria1", QStringLiteral("Categoria")));
  appendi->addAction(azione("AppendiVoce1", QStringLiteral("Voce"), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
  duplica_ = azione("Duplica1", QStringLiteral("Duplica"), QKeySequence(Qt::Key_F7));
  PopupMenuTARIFFARIO->addAction(duplica_);
  PopupMenuTARIFFARIO->addAction(azione("Elimina1", QStringLiteral("Elimina"), QKeySequence(Qt::CTRL | Qt::Key_Delete)));
  PopupMenuTARIFFARIO->addSeparator();
  PopupMenuTARIFFARIO->addAction(azione("SpostaSu1", QStringLiteral("Sposta su")));
  PopupMenuTARIFFARIO->addAction(azione("SpostaGiu1", QStringLiteral("Sposta giù")));
  PopupMenuTARIFFARIO->addSeparator();
  PopupMenuTARIFFARIO->addAction(azione("Aggiornavociinpercentuale1", QStringLiteral("Aggiorna importi (in percentuale)")));
  PopupMenuTARIFFARIO->addSeparator();
  PopupMenuTARIFFARIO->addAction(azione("btnStampa", QStringLiteral("Stampa")));
  // The actions are found by object name, so each string must match the one given to azione above;
  // a mismatch yields null and leaves the menu entry without effect.
  connect(findChild<QAction*>(QStringLiteral("AppendiCategoria1")), &QAction::triggered, this, [this] { AppendiCategoria1Click(true); });
  connect(findChild<QAction*>(QStringLiteral("AppendiVoce1")), &QAction::triggered, this, [this] { AppendiCategoria1Click(false); });
  connect(duplica_, &QAction::triggered, this, &TariffarioLiberoForm::Duplica1Click);
  connect(findChild<QAction*>(QStringLiteral("Elimina1")), &QAction::triggered, this, &TariffarioLiberoForm::Elimina1Click);
  connect(findChild<QAction*>(QStringLiteral("SpostaSu1")), &QAction::triggered, this, [this] { SpostaSu1Click(true); });
  connect(findChild<QAction*>(QStringLiteral("SpostaGiu1")), &QAction::triggered, this, [this] { SpostaSu1Click(false); });
  connect(findChild<QAction*>(QStringLiteral("Aggiornavociinpercentuale1")), &QAction::triggered, this,
          &TariffarioLiberoForm::Aggiornavociinpercentuale1Click);
  connect(findChild<QAction*>(QStringLiteral("btnStampa")), &QAction::triggered, this, &TariffarioLiberoForm::btnStampaClick);
  // The enabled state is set just before the menu appears. The F7 shortcut doesn't pass through
  // here, which is why Duplica1Click tests voce() again.
  connect(PopupMenuTARIFFARIO, &QMenu::aboutToShow, this, [this] { duplica_->setEnabled(voce()); });
  cxDBTreeListTARIFFARIO->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cxDBTreeListTARIFFARIO, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    // The tree reports the point in the coordinates of its viewport, so the viewport and not the
    // tree must map it to the screen.
    PopupMenuTARIFFARIO->popup(cxDBTreeListTARIFFARIO->viewport()->mapToGlobal(punto));
  });
}

TariffarioLiberoForm::~TariffarioLiberoForm() = default;

// Adding the action to the form as well as to a menu is what lets its shortcut work while the
// popup menu is closed. The form owns the action.
QAction* TariffarioLiberoForm::azione(const char* nome, const QString& testo, const QKeySequence& tasto) {
  auto* a = new QAction(testo, this);
  a->setObjectName(QString::fromLatin1(nome));
  if (!tasto.isEmpty()) a->setShortcut(tasto);
  addAction(a);
  return a;
}

void TariffarioLiberoForm::imposta(qint64 idTariffa, bool nuovo, bool standAlone) {
  FormTariffario::imposta(idTariffa, nuovo, standAlone);
  // The condition groups as (standAlone || idTariffa == -1): id 12 in a normal run gives 0, while
  // id -1, or any id with standAlone, gives -1.
  modo_ = standAlone || idTariffa == -1 ? -1 : 0;
  if (!standAlone) return;
  SpeedButtonCALCOLA->hide();
  ButtonIMPORTA->hide();
  cxLabelTOTALE->hide();
  // This caption has no member of its own and is found by its text, which must match exactly,
  // leading space included.
  for (QLabel* e : PanelBUTTONS->findChildren<QLabel*>())
    if (e->text() == QLatin1String(" Importo calcolato:")) e->hide();
  ButtonANNULLA->setText(QStringLiteral("Chiudi"));
}

// There are no rate tables to open here: the calculation needs just the item list and the input
// record.
bool TariffarioLiberoForm::apriTabelleTariffa(QString*) { return true; }

// Session and table name have to be set before the open, whose result and error text go straight
// back to the caller.
bool TariffarioLiberoForm::apriTabellaVoci(const QString& nome, QString* errore) {
  TableVOCI.setSession(&shared::MainForm()->SessionDATA);
  TableVOCI.setTableName(nome);
  return TableVOCI.open(errore);
}

// True when the current row is an item: TIPO 2 is an item, TIPO 1 a category. The checks for an
// open, non-empty table come first so that a current row exists when TIPO is read.
bool TariffarioLiberoForm::voce() const {
  return TableVOCI.isActive() && !TableVOCI.isEmpty() && TableVOCI.value(QStringLiteral("TIPO")).toInt() == 2;
}

// The parent alone tells a category from an item: with id 5 and parent 0 the result is Categoria;
// with id 8 and parent 5 it is Voce if modificaElenco() holds, otherwise Calcolo. An id of zero or
// less gives the empty page.
int TariffarioLiberoForm::paginaVoce(int id, int padre, bool) const {
  if (id <= 0) return Vuota;
  if (padre == 0) return Categoria;
  return modificaElenco() ? Voce : Calcolo;
}

// The id must be that of the current row, because CalcolaTariffa reads title and kind from that
// row and doesn't look the id up.
bool TariffarioLiberoForm::voceCalcolata(int id) const {
  return !modificaElenco() && TableVOCI.currentKey() == id && voce();
}

// Switches the panels of both pages together, so the caller needn't know which page is showing.
void TariffarioLiberoForm::aggiornaPannelli(const QString& tipo) {
  const bool percentuale = tipo == kPercentuale;
  PanelPERCENT->setVisible(percentuale);
  PanelIMPORTO->setVisible(!percentuale);
  PanelPERCENTCALC->setVisible(percentuale);
  PanelIMPORTOCALC->setVisible(!percentuale);
}

void TariffarioLiberoForm::preparaVoce(int, bool ripristinato) {
  if (!voce()) return;
  const QString tipo = TableVOCI.value(QStringLiteral("TIPOVOCE")).toString();
  // An unknown or empty kind makes findData return -1, which leaves the combo with no selection.
  tipoVoce_->setCurrentIndex(tipoVoce_->findData(tipo));
  tipoCalcolo_->setCurrentIndex(tipoCalcolo_->findData(tipo));
  aggiornaPannelli(tipo);
  if (modificaElenco()) return;
  // The item into the input record; a stored line keeps its own amounts and
  // quantities, and a new calculation the quantity and base typed last.
  if (!TableTARIFFARIOTEMP.edit()) return;
  // Title, kind and unit are taken from the list even for a stored line, so they follow later
  // changes to the item.
  TableTARIFFARIOTEMP.setValue(QStringLiteral("MEMO1"), TableVOCI.value(QStringLiteral("TITOLO")));
  TableTARIFFARIOTEMP.setValue(QStringLiteral("DESCRIZIONE2"), tipo);
  TableTARIFFARIOTEMP.setValue(QStringLiteral("DESCRIZIONE3"), TableVOCI.value(QStringLiteral("UNITAMISURA")));
  if (!ripristinato) {
    TableTARIFFARIOTEMP.setValue(QStringLiteral("IMPORTO1"), TableVOCI.value(QStringLiteral("IMPORTOUNITARIO")));
    TableTARIFFARIOTEMP.setValue(QStringLiteral("NUM1"), TableVOCI.value(QStringLiteral("PERCENTUALE")));
  }
  TableTARIFFARIOTEMP.post();
}

void TariffarioLiberoForm::salvaVoce() {
  if (!TableVOCI.isActive() || TableVOCI.isEmpty()) return;
  QString errore;
  // Text still held by the editors has to reach the records before the state test below, since
  // writing it may itself start an edit. If an editor's write fails, the row isn't posted and the
  // tree keeps its old title.
  for (QWidget* w : {PageControl->currentWidget(), PanelNOTE})
    if (!shared::ScriviLegamiInUscita(w)) return;
  if (TableVOCI.state() != db::DataSetState::Browse && !TableVOCI.post(&errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare la voce del tariffario"), errore);
  impostaTitoloNodo(int(TableVOCI.currentKey()), TableVOCI.value(QStringLiteral("TITOLO")).toString());
}

void TariffarioLiberoForm::lasciaVoce() { salvaVoce(); }

// The kind comes from the list item, whatever the combo on the calculation page shows. The numbers
// are passed as unit amount, percentage, quantity and base amount. The result is empty when the id
// isn't the current item or the results can't be written.
std::optional<double> TariffarioLiberoForm::CalcolaTariffa(int id) {
  if (!voceCalcolata(id)) return std::nullopt;
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  const OnorarioLibero o = CalcolaVoceLibera(TableVOCI.value(QStringLiteral("TIPOVOCE")).toString(), num(QStringLiteral("IMPORTO1")),
                                             num(QStringLiteral("NUM1")), num(QStringLiteral("NUM2")),
                                             num(QStringLiteral("IMPORTO2")));
  impostaCampo(QStringLiteral("MEMO1"), titolo);
  if (!scriviRisultati({titolo}, o.onorario, o.testo, 2)) return std::nullopt;
  return o.onorario;
}

void TariffarioLiberoForm::ricarica(qint64 seleziona) {
  TableVOCI.refresh();
  costruisciAlbero();
  // An id that isn't in the tree, such as the 0 of a failed append, falls through to the first
  // row. CambioVoce is then called directly, so the page is brought up to date even when the list
  // is empty and no index can be set.
  if (selezionaVoce(int(seleziona))) return;
  QAbstractItemModel* m = cxDBTreeListTARIFFARIO->model();
  if (m->rowCount() > 0) cxDBTreeListTARIFFARIO->setCurrentIndex(m->index(0, 0));
  CambioVoce();
}

void TariffarioLiberoForm::AppendiCategoria1Click(bool categoria) {
  salvaVoce();
  QString errore;
  const qint64 id = AppendiRigaLibera(TableVOCI, categoria, &errore);
  // An id of 0 with no error text means nothing was added and there is nothing to report; the list
  // is reloaded all the same.
  if (id == 0 && !errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la riga al tariffario"), errore);
  ricarica(id);
}

void TariffarioLiberoForm::Duplica1Click() {
  if (!voce() || !shared::ChiediConferma(QStringLiteral("Duplicare la voce selezionata?"), shared::Pulsante::Yes)) return;
  salvaVoce();
  QString errore;
  const qint64 id = DuplicaRigaLibera(TableVOCI, &errore);
  if (id == 0 && !errore.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile duplicare la voce"), errore);
  ricarica(id);
}

void TariffarioLiberoForm::Elimina1Click() {
  if (!TableVOCI.isActive() || TableVOCI.isEmpty()) return;
  const bool categoria = TableVOCI.value(QStringLiteral("TIPO")).toInt() == 1;
  if (!shared::ChiediConferma(categoria ? QStringLiteral("Eliminare la categoria selezionata e le relative voci figlie?")
                                        : QStringLiteral("Eliminare la voce selezionata?")))
    return;
  salvaVoce();
  // Read before the deletion, while the row still exists. Deleting item 8 under category 5 selects
  // 5 afterwards; a category has parent 0, so ricarica goes to the first row.
  const qint64 padre = TableVOCI.value(QStringLiteral("PADRE")).toLongLong();
  QString errore;
  if (!EliminaRigaLibera(TableVOCI, &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare dal tariffario"), errore);
  ricarica(padre);
}

void TariffarioLiberoForm::SpostaSu1Click(bool su) {
  if (!TableVOCI.isActive() || TableVOCI.isEmpty()) return;
  salvaVoce();
  // The key is kept so that ricarica can select the same row again at its new place, wherever the
  // move leaves the table.
  const qint64 id = TableVOCI.currentKey();
  shared::SpostaRecordInOrdine(TableVOCI, su, QStringLiteral("PADRE"), QStringLiteral("ORDINE"), QStringLiteral("IDUNICO"));
  ricarica(id);
}

void TariffarioLiberoForm::Aggiornavociinpercentuale1Click() {
  const std::optional<QString> testo = shared::ChiediTesto(QStringLiteral("Richiesta dati"), QStringLiteral("Percentuale di incremento:"));
  if (!testo) return;
  if (!shared::VerificaNumero(*testo, false)) {
    shared::MostraMessaggio(QStringLiteral("Il valore inserito non è un numero"));
    return;
  }
  // The update works on the session and not through TableVOCI, so an open edit must be posted
  // first; ricarica then rereads the changed amounts.
  salvaVoce();
  const qint64 id = TableVOCI.currentKey();
  QString errore;
  if (!AggiornaImportiLibero(*TableVOCI.session(), shared::LocaleItaliano().toDouble(testo->trimmed()), &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare gli importi del tariffario"), errore);
  ricarica(id);
}

void TariffarioLiberoForm::btnStampaClick() {
  // The print also reads through the session, so the row being edited is posted first to appear in
  // it. An empty file name means there is nothing to open.
  salvaVoce();
  const QString file = StampaTariffarioLibero(*TableVOCI.session());
  if (!file.isEmpty()) shared::ApriFile(file);
}

void TariffarioLiberoForm::reject() {
  // What is still being edited in the list is kept.
  salvaVoce();
  // salvaVoce posts just the item list; the form's other tables still in edit or insert are posted
  // here, before the base class closes the form.
  for (db::Table* t : tabelleForm())
    if (t->isActive() && t->state() != db::DataSetState::Browse) t->post();
  FormTariffario::reject();
}

bool EseguiTariffarioLibero(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioLiberoForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
