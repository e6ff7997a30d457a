/*
 * Shows the dialogs of the asset register: the editor of one asset with its yearly rows, the
 * prompt for a year and its rate, and the list of categories. The editor has no save button: a
 * field is written when its editing ends, and the asset is then read again so that the screen
 * shows what the database holds. The arithmetic and the refusals on years stay in the functions of
 * Cespiti.h, after which the editor reloads. While a form fills its own widgets, caricamento_
 * stops their signals from writing the values back. The Esegui functions at the end run the
 * dialogs modally.
 */
#include "accounting/editori/CespitiForm.h"

#include "accounting/editori/Cespiti.h"
#include "accounting/editori/Editori.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorImporto.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounting {

namespace {
// Serves amounts and percentages alike: the percentage fields pass 100 as the maximum. The lower
// bound is 0, so a negative cost or rate cannot be typed.
QDoubleSpinBox* importo(QWidget* parent, const char* nome, double massimo = 999999999.99) {
  auto* s = new shared::CampoImporto(parent);
  s->setObjectName(QString::fromLatin1(nome));
  s->setRange(0, massimo);
  return s;
}
// Read-only fields are those filled by a picker (supplier, category) or by the recomputation (the
// two totals).
QLineEdit* campo(QWidget* parent, const char* nome, bool solaLettura = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(solaLettura);
  return e;
}
}  // namespace

// A negative key asks for a new asset, and nIdCespite then takes the key of the inserted row. The
// widgets are built first, then filled by carica, and only then connected to the code that saves
// them.
DettaglioCespiteForm::DettaglioCespiteForm(db::Session& dati, qint64 cespite, QWidget* parent)
    : QDialog(parent), nIdCespite(cespite), dati_(dati) {
  setObjectName(QStringLiteral("DettaglioCespiteForm"));
  setWindowTitle(QStringLiteral("Dettaglio cespite"));
  if (nIdCespite < 0) {
    // A new asset is in the register from the moment its editor opens.
    db::Query q(&dati_);
    q.setSql(QStringLiteral("INSERT INTO REGISTROCESPITI (DESCRIZIONE) VALUES ('Nuovo cespite') RETURNING IDUNICO"));
    // The key comes from the RETURNING clause. If the insertion fails, nIdCespite stays negative.
    if (q.exec()) nIdCespite = q.lastInsertId().toLongLong();
  }
  auto* f = new QFormLayout;
  TextEditDESCRIZIONE = campo(this, "TextEditDESCRIZIONE");
  f->addRow(QStringLiteral(" Descrizione:"), TextEditDESCRIZIONE);
  ButtonEditFORNITORE = campo(this, "ButtonEditFORNITORE", true);
  auto* sceltaFornitore = new QToolButton(this);
  sceltaFornitore->setText(QStringLiteral("..."));
  auto* fornitore = new QHBoxLayout;
  fornitore->addWidget(ButtonEditFORNITORE, 1);
  fornitore->addWidget(sceltaFornitore);
  f->addRow(QStringLiteral(" Fornitore:"), fornitore);
  TextEditDATADOC = new shared::EditorData(this);
  TextEditDATADOC->setObjectName(QStringLiteral("TextEditDATADOC"));
  // The document date is optional: an empty field is valid and is stored as NULL.
  TextEditDATADOC->setPermettiVuota(true);
  f->addRow(QStringLiteral(" Data del documento:"), TextEditDATADOC);
  TextEditNUMDOC = campo(this, "TextEditNUMDOC");
  f->addRow(QStringLiteral(" Numero del documento:"), TextEditNUMDOC);
  SpinEditIMPORTO = importo(this, "SpinEditIMPORTO");
  f->addRow(QStringLiteral(" Importo:"), SpinEditIMPORTO);
  SpinEditPERCAMM = importo(this, "SpinEditPERCAMM", 100);
  f->addRow(QStringLiteral(" Percentuale di ammortamento:"), SpinEditPERCAMM);
  TextEditACCANTONATO = campo(this, "TextEditACCANTONATO", true);
  f->addRow(QStringLiteral(" Importo accantonato:"), TextEditACCANTONATO);
  TextEditRESIDUO = campo(this, "TextEditRESIDUO", true);
  f->addRow(QStringLiteral(" Importo residuo:"), TextEditRESIDUO);
  TextEditANNOVENDITA = campo(this, "TextEditANNOVENDITA");
  TextEditANNOVENDITA->setMaxLength(4);
  f->addRow(QStringLiteral(" Anno di vendita:"), TextEditANNOVENDITA);
  ButtonEditCATEGORIA = campo(this, "ButtonEditCATEGORIA", true);
  auto* sceltaCategoria = new QToolButton(this);
  sceltaCategoria->setText(QStringLiteral("..."));
  auto* categoria = new QHBoxLayout;
  categoria->addWidget(ButtonEditCATEGORIA, 1);
  categoria->addWidget(sceltaCategoria);
  f->addRow(QStringLiteral(" Categoria:"), categoria);
  GridANNUALITA = new QTableWidget(0, 3, this);
  GridANNUALITA->setObjectName(QStringLiteral("GridANNUALITA"));
  GridANNUALITA->setHorizontalHeaderLabels(
      {QStringLiteral("Anno"), QStringLiteral("Percentuale di ammortamento"), QStringLiteral("Importo")});
  GridANNUALITA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridANNUALITA->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridANNUALITA->horizontalHeader()->setStretchLastSection(true);
  // With this policy the grid's context menu is made of the actions added to it below, so no menu
  // is built by hand.
  GridANNUALITA->setContextMenuPolicy(Qt::ActionsContextMenu);
  InserisciAnnualita = new QAction(QStringLiteral("Inserisci annualità"), this);
  InserisciAnnualita->setObjectName(QStringLiteral("InserisciAnnualita"));
  InserisciAnnualita->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  EliminaAnnualita = new QAction(QStringLiteral("Elimina annualità"), this);
  EliminaAnnualita->setObjectName(QStringLiteral("EliminaAnnualita"));
  EliminaAnnualita->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  GridANNUALITA->addAction(InserisciAnnualita);
  GridANNUALITA->addAction(EliminaAnnualita);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addWidget(GridANNUALITA, 1);
  l->addLayout(pulsanti);
  carica();
  // Closing has nothing to write, because each field has been saved on its own by then.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::accept);
  connect(InserisciAnnualita, &QAction::triggered, this, &DettaglioCespiteForm::InserisciAnnualitaClick);
  connect(EliminaAnnualita, &QAction::triggered, this, &DettaglioCespiteForm::EliminaAnnualitaClick);
  connect(TextEditDESCRIZIONE, &QLineEdit::editingFinished, this, [this] { salva("DESCRIZIONE", TextEditDESCRIZIONE->text()); });
  connect(TextEditNUMDOC, &QLineEdit::editingFinished, this, [this] { salva("NUMDOC", TextEditNUMDOC->text()); });
  connect(TextEditANNOVENDITA, &QLineEdit::editingFinished, this,
          [this] { salva("ANNOVENDITA", TextEditANNOVENDITA->text().trimmed()); });
  connect(TextEditDATADOC, &QLineEdit::editingFinished, this, [this] {
    if (!TextEditDATADOC->valida()) return;  // the editor says why and keeps the focus
    const QDate d = TextEditDATADOC->valore();
    // An empty date is bound as a null QVariant that still carries the date type, so the column
    // becomes NULL and not an invalid date.
    salva("DATADOC", d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
  });
  connect(SpinEditIMPORTO, &QDoubleSpinBox::editingFinished, this, [this] { salva("IMPORTO", SpinEditIMPORTO->value()); });
  connect(SpinEditPERCAMM, &QDoubleSpinBox::editingFinished, this, [this] { salva("PERCAMM", SpinEditPERCAMM->value()); });
  connect(sceltaFornitore, &QToolButton::clicked, this, [this] {
    bool ok = false;
    const qint64 c = shared::EseguiSelectSoggetti(false, 2, std::nullopt, -1, nullptr, {}, 0, false).toLongLong(&ok);
    // A result that is not a number, or not a positive one, means that no supplier was picked, and
    // the stored one stays.
    if (!ok || c <= 0) return;
    // The register keeps the supplier's name as text, not the key. A later change of that name
    // does not reach the asset through this form.
    salva("FORNITORE", shared::NomeSoggetto(nullptr, c));
  });
  connect(sceltaCategoria, &QToolButton::clicked, this, [this] {
    const QString c = EseguiCategorieCespiti(false);
    // A tab means that nothing is to be changed. An empty string is different: it passes this test
    // and clears the asset's category.
    if (c != QLatin1String("\t")) salva("CATEGORIA", c);
  });
  resize(640, 620);
}

// Reads the asset into the fields and then rebuilds the grid of its years. It runs at opening and
// after each write, because a change to one year can also change other years and both totals. If
// the asset is not found the fields keep what they had.
void DettaglioCespiteForm::carica() {
  // Filling the fields must not count as editing: salva returns at once while this is set.
  caricamento_ = true;
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, FORNITORE, DATADOC, NUMDOC, IMPORTO, PERCAMM, ACCANTONATO, RESIDUO, "
                          "ANNOVENDITA, CATEGORIA FROM REGISTROCESPITI WHERE IDUNICO = ?"));
  q.addBind(nIdCespite);
  if (q.open() && !q.eof()) {
    TextEditDESCRIZIONE->setText(q.value(0).toString());
    ButtonEditFORNITORE->setText(q.value(1).toString());
    TextEditDATADOC->setDate(q.value(2).toDate());
    TextEditNUMDOC->setText(q.value(3).toString());
    SpinEditIMPORTO->setValue(q.value(4).toDouble());
    SpinEditPERCAMM->setValue(q.value(5).toDouble());
    // The two totals are shown as stored, not computed here. Saving IMPORTO alone leaves the year
    // amounts as they were; they are worked out again when a year is written.
    TextEditACCANTONATO->setText(shared::FormattaNumero(2, false, q.value(6).toDouble()));
    TextEditRESIDUO->setText(shared::FormattaNumero(2, false, q.value(7).toDouble()));
    TextEditANNOVENDITA->setText(q.value(8).toString());
    ButtonEditCATEGORIA->setText(q.value(9).toString());
  }
  caricamento_ = false;
  caricaAnnualita();
}

void DettaglioCespiteForm::caricaAnnualita() {
  // The grid is emptied first, so a reload does not add the same years twice.
  GridANNUALITA->setRowCount(0);
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT ANNO, PERCAMM, IMPORTO FROM REGISTROCESPITIANNUALITA WHERE IDCESPITE = ? ORDER BY ANNO"));
  q.addBind(nIdCespite);
  for (q.open(); !q.eof(); q.next()) {
    const int r = GridANNUALITA->rowCount();
    GridANNUALITA->insertRow(r);
    GridANNUALITA->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
    GridANNUALITA->setItem(r, 1, new QTableWidgetItem(shared::FormattaNumero(2, false, q.value(1).toDouble())));
    GridANNUALITA->setItem(r, 2, new QTableWidgetItem(shared::FormattaNumero(2, false, q.value(2).toDouble())));
  }
}

// Writes one column of the asset and reloads it. The column name goes into the statement as text,
// because a name cannot be a bound parameter, so callers must pass fixed names and never typed
// text; the value itself is bound.
void DettaglioCespiteForm::salva(const char* nome, const QVariant& valore) {
  if (caricamento_) return;
  QString e;
  if (!dati_.execute(QStringLiteral("UPDATE REGISTROCESPITI SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(nome)),
                     {valore, nIdCespite}, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare il cespite"), e);
  // The reload also follows a failed update, so the field goes back to the stored value after the
  // message.
  carica();
}

// The order matters: permission first, then whether the asset can take another year, then the
// prompt, then the question about overwriting. Nothing is written until all of them have passed.
void DettaglioCespiteForm::InserisciAnnualitaClick() {
  if (!shared::UtenteAbilitato(10, shared::LivelloModifica)) return;
  const EsitoAnnualita esito = ControllaNuovaAnnualita(dati_, nIdCespite);
  if (esito != EsitoAnnualita::Inserita) return shared::MostraMessaggio(TestoEsitoAnnualita(esito));
  // The prompt proposes the accounting year and the asset's own rate. Both can be changed there,
  // and a different rate applies to that year only, not to the asset.
  QString anno = QString::number(shared::AnnoContabile);
  double perc = SpinEditPERCAMM->value();
  if (!EseguiGetDatiAnnualita(&anno, &perc)) return;
  // ScriviAnnualita overwrites an existing year without asking, so the question has to come before
  // it.
  if (EsisteAnnualita(dati_, nIdCespite, anno) &&
      !shared::ChiediConferma(QStringLiteral("Una annualità di ammortamento per l'anno ") + anno +
                              QStringLiteral(" esiste già. Sovrascriverla?")))
    return;
  QString e;
  if (!ScriviAnnualita(dati_, nIdCespite, anno, perc, &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare l'annualità"), e);
  // The whole asset is read again, since the recomputation may have lowered the rate just typed to
  // fit what was left of the cost.
  carica();
}

void DettaglioCespiteForm::EliminaAnnualitaClick() {
  // The row is -1 when the grid has no current cell, and the next line then stops before a missing
  // item is read.
  const int r = GridANNUALITA->currentRow();
  if (!shared::UtenteAbilitato(10, shared::LivelloElimina) || r < 0) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare l'annualità selezionata?"))) return;
  QString e;
  // The namespace is needed: inside the class the plain name means the menu action
  // EliminaAnnualita, which hides the function. The year is taken from the text of the first
  // column, which is the key of the row within the asset.
  if (!accounting::EliminaAnnualita(dati_, nIdCespite, GridANNUALITA->item(r, 0)->text(), &e))
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'annualità"), e);
  carica();
  // The cursor stays at the same position, or moves to the new last row. Deleting row 2 of three
  // rows leaves two, and min(2, 1) selects row 1; with no rows left nothing is selected.
  if (GridANNUALITA->rowCount() > 0) GridANNUALITA->setCurrentCell(std::min(r, GridANNUALITA->rowCount() - 1), 0);
}

// Only collects the two values and touches no data. EseguiGetDatiAnnualita sets them before
// showing the dialog and reads them after OK.
GetDatiAnnualitaForm::GetDatiAnnualitaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GetDatiAnnualitaForm"));
  setWindowTitle(QStringLiteral("Nuova annualità"));
  SpinEditANNO = new QSpinBox(this);
  SpinEditANNO->setObjectName(QStringLiteral("SpinEditANNO"));
  // The spin box forces a value from outside into this range: a year text that is not a number
  // converts to 0 and is shown as 1990.
  SpinEditANNO->setRange(1990, 9999);
  SpinEditPERCAMM = importo(this, "SpinEditPERCAMM", 100);
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral(" Anno:"), SpinEditANNO);
  f->addRow(QStringLiteral(" Percentuale di ammortamento:"), SpinEditPERCAMM);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ok);
  pulsanti->addWidget(annulla);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addLayout(pulsanti);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// One dialog with two uses. With soloGestione it only maintains the list, so the confirm button is
// hidden and the other one reads as a close button; otherwise the current row can be confirmed as
// the choice.
CategorieCespitiForm::CategorieCespitiForm(db::Session& dati, bool soloGestione, QWidget* parent)
    : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("CategorieCespitiForm"));
  setWindowTitle(QStringLiteral("Categorie cespiti ammortizzabili"));
  GridCATEGORIE = new QTableWidget(0, 1, this);
  GridCATEGORIE->setObjectName(QStringLiteral("GridCATEGORIE"));
  GridCATEGORIE->setHorizontalHeaderLabels({QStringLiteral("Descrizione")});
  GridCATEGORIE->horizontalHeader()->setStretchLastSection(true);
  GridCATEGORIE->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* appendi = new QAction(QStringLiteral("Appendi"), this);
  appendi->setObjectName(QStringLiteral("Appendi"));
  appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  auto* elimina = new QAction(QStringLiteral("Elimina"), this);
  elimina->setObjectName(QStringLiteral("Elimina"));
  elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  GridCATEGORIE->addAction(appendi);
  GridCATEGORIE->addAction(elimina);
  ButtonOK = new QPushButton(QStringLiteral("Conferma"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setVisible(!soloGestione);
  ButtonANNULLA = new QPushButton(soloGestione ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addWidget(GridCATEGORIE, 1);
  l->addLayout(pulsanti);
  connect(appendi, &QAction::triggered, this, &CategorieCespitiForm::AppendiClick);
  connect(elimina, &QAction::triggered, this, &CategorieCespitiForm::EliminaClick);
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    // Without a current row cResult keeps the value it had before, and the dialog still closes.
    if (QTableWidgetItem* i = GridCATEGORIE->currentItem()) cResult = i->text();
    accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // A description edited in the cell is saved at once. The signal also fires when the code itself
  // fills a cell, hence the test on caricamento_; without it each reload would write every row
  // back.
  connect(GridCATEGORIE, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (caricamento_) return;
    dati_.execute(QStringLiteral("UPDATE CATEGORIECESPITI SET DESCRIZIONE = ? WHERE IDUNICO = ?"),
                  {i->text(), i->data(Qt::UserRole)});
  });
  // The signal is already connected at this point, so this first fill relies on the flag that
  // carica sets.
  carica();
}

void CategorieCespitiForm::carica() {
  caricamento_ = true;
  GridCATEGORIE->setRowCount(0);
  db::Query q(&dati_);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM CATEGORIECESPITI ORDER BY ORDINE, IDUNICO"));
  for (q.open(); !q.eof(); q.next()) {
    const int r = GridCATEGORIE->rowCount();
    GridCATEGORIE->insertRow(r);
    auto* i = new QTableWidgetItem(q.value(1).toString());
    // The row's key travels hidden in the item, so that updates and deletions find the record
    // whatever its text or position. It is set before the item enters the grid.
    i->setData(Qt::UserRole, q.value(0));
    GridCATEGORIE->setItem(r, 0, i);
  }
  caricamento_ = false;
}

// Inserts an empty category that the user then names in the grid, where the edit is saved by the
// itemChanged handler.
void CategorieCespitiForm::AppendiClick() {
  db::Query q(&dati_);
  q.setSql(QStringLiteral("INSERT INTO CATEGORIECESPITI (DESCRIZIONE) VALUES ('') RETURNING IDUNICO"));
  if (!q.exec()) return;
  const qint64 id = q.lastInsertId().toLongLong();
  // ORDINE is the new row's key, so it sorts last.
  dati_.execute(QStringLiteral("UPDATE CATEGORIECESPITI SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id});
  carica();
  // The new row has the highest order, so after the reload it is the last one and becomes current,
  // ready for typing.
  GridCATEGORIE->setCurrentCell(GridCATEGORIE->rowCount() - 1, 0);
}

// Removes the row from the list of categories only. Assets hold the category as text, so those
// that use it keep their description.
void CategorieCespitiForm::EliminaClick() {
  QTableWidgetItem* i = GridCATEGORIE->currentItem();
  if (!i || !shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?"))) return;
  dati_.execute(QStringLiteral("DELETE FROM CATEGORIECESPITI WHERE IDUNICO = ?"), {i->data(Qt::UserRole)});
  carica();
}

// Gives back the key of the asset, which for a new one is the key created when the editor opened,
// however the dialog was closed. Without a main window there is no session to work on, and the
// result is 0.
qint64 EseguiDettaglioCespite(qint64 cespite) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  DettaglioCespiteForm f(m->SessionDATA, cespite, m->finestra);
  f.exec();
  return f.nIdCespite;
}

// Both parameters carry the proposed values in and the chosen ones out. On cancel they are left
// untouched and the result is false.
bool EseguiGetDatiAnnualita(QString* anno, double* percentuale) {
  shared::DatiMainForm* m = shared::MainForm();
  GetDatiAnnualitaForm f(m ? m->finestra : nullptr);
  f.SpinEditANNO->setValue(anno->toInt());
  f.SpinEditPERCAMM->setValue(*percentuale);
  if (f.exec() != QDialog::Accepted) return false;
  *anno = QString::number(f.SpinEditANNO->value());
  *percentuale = f.SpinEditPERCAMM->value();
  return true;
}

// Returns the tab that callers read as no change when there is no main window or when the list was
// opened only for maintenance. Otherwise it returns cResult, whichever button closed the dialog.
QString EseguiCategorieCespiti(bool soloGestione) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return QStringLiteral("\t");
  CategorieCespitiForm f(m->SessionDATA, soloGestione, m->finestra);
  f.exec();
  return soloGestione ? QStringLiteral("\t") : f.cResult;
}

}  // namespace accounting
