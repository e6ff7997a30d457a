/*
 * Lets the user build a filter as rows of criteria kept in the table FILTRO, showing them in a
 * grid with a preview of the resulting condition. The table is the real state: the handlers that
 * add, delete or alter a criterion write to it first and then call aggiorna, which rebuilds grid,
 * preview and button state from it. Grid row r therefore stands for record r. EseguiGetFilter
 * fills the public fields, calls prepara before exec, and copies the fields back when lResult is
 * true. The advanced editor can take over, and its answer closes this dialog as well.
 */
#include "subjects/GetFilterForm.h"

#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/FiltroSoggetti.h"
#include "shared/moduli/GestoriForm.h"
#include "subjects/GetFilterAdvancedForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shared {

namespace {
// Column names shared by the table definition and by the code that reads and writes criteria, so
// both sides stay in step.
const QString kBooleano = QStringLiteral("OPERATOREBOOLEANO");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperatore = QStringLiteral("OPERATORE");
const QString kValore = QStringLiteral("VALORE");
const QString kValore2 = QStringLiteral("VALORE2");

// Layout used when FILTRO has to be created. The widths must hold what the dialog writes: "AND"
// fills the 3 characters of the logical operator, and the longest operator caption, "è maggiore o
// uguale a", takes 21 of 30. VALORE and VALORE2 are equally wide because they receive the same
// typed text.
db::TableDef definizioneFILTRO() {
  db::TableDef d;
  d.name = QStringLiteral("FILTRO");
  d.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {kBooleano, QLatin1Char('A'), 3},
              {kCampo, QLatin1Char('A'), 60},                   {kOperatore, QLatin1Char('A'), 30},
              {kValore, QLatin1Char('A'), 250},                 {kValore2, QLatin1Char('A'), 250}};
  db::IndexDef primario;
  primario.name = QStringLiteral("Primario");
  // The key identifies a criterion; aggiungi never sets it and leaves its value to the table.
  primario.fields = {QStringLiteral("IDUNICO")};
  primario.primary = primario.unique = true;
  d.indexes = {primario};
  return d;
}

// These two operators take no operand. The texts must match the captions in
// OperatoriCriterioFiltro exactly, or aggiungi would store a value for them.
bool senzaValore(const QString& operatore) {
  return operatore == QStringLiteral("è vuoto") || operatore == QStringLiteral("non è vuoto");
}
}  // namespace

// Built once, at the first call, and returned by reference. The chosen caption itself is stored in
// CAMPO, so renaming one here leaves criteria already saved under the old wording.
const QStringList& CampiCriterioFiltro() {
  static const QStringList k{
      QStringLiteral("CODICE"),         QStringLiteral("COGNOME (RAGIONE SOCIALE)"), QStringLiteral("NOME"),
      QStringLiteral("COMUNE"),         QStringLiteral("PROVINCIA"),                 QStringLiteral("INDIRIZZO"),
      QStringLiteral("CAP"),            QStringLiteral("LUOGO DI NASCITA"),          QStringLiteral("PROVINCIA DI NASCITA"),
      QStringLiteral("DATA DI NASCITA"), QStringLiteral("CODICE FISCALE"),           QStringLiteral("PARTITA IVA"),
      QStringLiteral("PROFESSIONE"),    QStringLiteral("TELEFONO"),                  QStringLiteral("FAX"),
      QStringLiteral("EMAIL"),          QStringLiteral("SITOWEB"),                   QStringLiteral("TESTOLIBERO1"),
      QStringLiteral("TESTOLIBERO2"),   QStringLiteral("TESTOLIBERO3"),              QStringLiteral("TESTOLIBERO4"),
      QStringLiteral("TESTOLIBERO5")};
  return k;
}

// Like the field captions, these are stored as text in FILTRO, and senzaValore compares against
// two of them.
const QStringList& OperatoriCriterioFiltro() {
  static const QStringList k{QStringLiteral("contiene"),      QStringLiteral("inizia con"),
                             QStringLiteral("è uguale a"),    QStringLiteral("è minore di"),
                             QStringLiteral("è minore o uguale a"), QStringLiteral("è maggiore di"),
                             QStringLiteral("è maggiore o uguale a"), QStringLiteral("è diverso da"),
                             QStringLiteral("è vuoto"),       QStringLiteral("non è vuoto")};
  return k;
}

// Creation is tried just when the system session is open and lacks the table. If it fails, the
// user sees the reason and the opening is not attempted. Otherwise the result is that of
// ApriTabellaProtetta, which gets a null session when there is no main form.
bool ApriTabellaFILTRO(db::Table& tabella) {
  DatiMainForm* m = MainForm();
  db::Session* sistema = m ? &m->SessionSYSTEM : nullptr;
  if (sistema && sistema->isOpen() && !sistema->tableExists(QStringLiteral("FILTRO"))) {
    QString errore;
    if (!sistema->createTable(definizioneFILTRO(), &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile creare la tabella dei criteri di ricerca"), errore);
      return false;
    }
  }
  return ApriTabellaProtetta(tabella, sistema, SystemPath, QStringLiteral("FILTRO"));
}

GetFilterForm::GetFilterForm(QWidget* parent) : QDialog(parent ? parent : FinestraPrincipale()) {
  setObjectName(QStringLiteral("GetFilterForm"));
  setWindowTitle(QStringLiteral("Imposta filtro"));
  ComboBoxCAMPO = new QComboBox(this);
  ComboBoxCAMPO->setObjectName(QStringLiteral("ComboBoxCAMPO"));
  // The blank first entry means that nothing is chosen yet; aggiungi refuses a criterion while
  // either list is on it.
  ComboBoxCAMPO->addItem(QString());
  ComboBoxCAMPO->addItems(CampiCriterioFiltro());
  ComboBoxOPERATORE = new QComboBox(this);
  ComboBoxOPERATORE->setObjectName(QStringLiteral("ComboBoxOPERATORE"));
  ComboBoxOPERATORE->addItem(QString());
  ComboBoxOPERATORE->addItems(OperatoriCriterioFiltro());
  EditVALORE = new QLineEdit(this);
  EditVALORE->setObjectName(QStringLiteral("EditVALORE"));
  ButtonAGGIUNGI = PulsanteFiltro(this, QStringLiteral("Aggiungi"), "ButtonAGGIUNGI");
  ButtonELIMINA = PulsanteFiltro(this, QStringLiteral("Elimina"), "ButtonELIMINA");
  GridFILTRO = new QTableWidget(0, 4, this);
  GridFILTRO->setObjectName(QStringLiteral("GridFILTRO"));
  GridFILTRO->setHorizontalHeaderLabels(
      {QStringLiteral("Operatore logico"), QStringLiteral("Campo"), QStringLiteral("Operatore"), QStringLiteral("Valore")});
  GridFILTRO->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridFILTRO->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into; the combo box that aggiorna puts in column 0 is the one thing to
  // edit in the grid.
  GridFILTRO->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridFILTRO->horizontalHeader()->setStretchLastSection(true);
  GridFILTRO->verticalHeader()->hide();
  GridFILTRO->setColumnWidth(0, 140);
  GridFILTRO->setColumnWidth(1, 230);
  GridFILTRO->setColumnWidth(2, 170);
  MemoANTEPRIMA = new QPlainTextEdit(this);
  MemoANTEPRIMA->setObjectName(QStringLiteral("MemoANTEPRIMA"));
  MemoANTEPRIMA->setReadOnly(true);
  auto* opzioni = OpzioniFiltro(this, &CheckBoxPAROLEINTERE, &CheckBoxMAIUSCOLE);
  ButtonAZZERA = PulsanteFiltro(this, QStringLiteral("Azzera"), "ButtonAZZERA");
  ButtonAVANZATE = PulsanteFiltro(this, QStringLiteral("Avanzate"), "ButtonAVANZATE");
  ButtonOK = PulsanteFiltro(this, QStringLiteral("OK"), "ButtonOK");
  ButtonANNULLA = PulsanteFiltro(this, QStringLiteral("Annulla"), "ButtonANNULLA");

  auto* criterio = new QGridLayout;
  criterio->addWidget(new QLabel(QStringLiteral("Campo"), this), 0, 0);
  criterio->addWidget(new QLabel(QStringLiteral("Operatore"), this), 0, 1);
  criterio->addWidget(new QLabel(QStringLiteral("Valore"), this), 0, 2);
  criterio->addWidget(ComboBoxCAMPO, 1, 0);
  criterio->addWidget(ComboBoxOPERATORE, 1, 1);
  criterio->addWidget(EditVALORE, 1, 2);
  criterio->addWidget(ButtonAGGIUNGI, 1, 3);
  criterio->addWidget(ButtonELIMINA, 1, 4);
  criterio->setColumnStretch(2, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(ButtonAZZERA);
  pulsanti->addWidget(ButtonAVANZATE);
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addLayout(criterio);
  l->addWidget(GridFILTRO, 2);
  l->addWidget(new QLabel(QStringLiteral("Anteprima filtro"), this));
  l->addWidget(MemoANTEPRIMA, 1);
  l->addLayout(opzioni);
  l->addLayout(pulsanti);
  resize(760, 480);

  connect(ButtonAGGIUNGI, &QPushButton::clicked, this, &GetFilterForm::aggiungi);
  connect(ButtonELIMINA, &QPushButton::clicked, this, &GetFilterForm::elimina);
  // Switching this option rewrites the stored values, not just the preview, so it has a handler of
  // its own.
  connect(CheckBoxMAIUSCOLE, &QCheckBox::toggled, this, &GetFilterForm::maiuscoleCambiato);
  connect(ButtonOK, &QPushButton::clicked, this, &GetFilterForm::conferma);
  connect(ButtonAZZERA, &QPushButton::clicked, this, &GetFilterForm::azzera);
  connect(ButtonAVANZATE, &QPushButton::clicked, this, &GetFilterForm::avanzate);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &GetFilterForm::annulla);
  InstallaGestoriForm(this);
}

bool GetFilterForm::prepara() {
  {
    // Setting the box must not count as a click by the user: with FILTRO already open,
    // maiuscoleCambiato would rewrite the saved criteria.
    const QSignalBlocker blocco(CheckBoxMAIUSCOLE);
    CheckBoxPAROLEINTERE->setChecked(lNoPartialCompare);
    CheckBoxMAIUSCOLE->setChecked(lCaseInsensitive);
  }
  // The check boxes are set before this point because aggiorna reads the case option for the
  // preview.
  const bool aperta = ApriTabellaFILTRO(TableFILTRO);
  aggiorna();
  return aperta;
}

// Walks the whole table to refill the grid, so it notes the current record first and returns to it
// at the end. The flag aggiornando_ makes operatoreBooleanoCambiato ignore signals raised during
// the rebuild.
void GetFilterForm::aggiorna() {
  aggiornando_ = true;
  const int corrente = TableFILTRO.recNo();
  GridFILTRO->setRowCount(0);
  if (TableFILTRO.isActive() && !TableFILTRO.isEmpty()) {
    GridFILTRO->setRowCount(TableFILTRO.recordCount());
    for (int r = 0; r < TableFILTRO.recordCount(); ++r) {
      TableFILTRO.moveTo(r);
      auto* combo = new QComboBox(GridFILTRO);
      combo->setObjectName(QStringLiteral("ComboBoxOPERATOREBOOLEANO%1").arg(r));
      combo->addItems({QString(), QStringLiteral("AND"), QStringLiteral("OR")});
      // Set before the signal is connected, so loading the stored operator is not taken for a
      // change.
      combo->setCurrentText(TableFILTRO.text(kBooleano));
      GridFILTRO->setCellWidget(r, 0, combo);
      // The handler keeps the row number of this rebuild; it stays valid because additions and
      // deletions go through aggiorna, which makes new combo boxes.
      connect(combo, &QComboBox::currentTextChanged, this,
              [this, r](const QString& v) { operatoreBooleanoCambiato(r, v); });
      GridFILTRO->setItem(r, 1, new QTableWidgetItem(TableFILTRO.text(kCampo)));
      GridFILTRO->setItem(r, 2, new QTableWidgetItem(TableFILTRO.text(kOperatore)));
      GridFILTRO->setItem(r, 3, new QTableWidgetItem(TableFILTRO.text(kValore)));
    }
    // Keeps the position within the rows that exist: a remembered 4 with four records left becomes
    // 3, and a negative position becomes 0.
    TableFILTRO.moveTo(corrente >= 0 ? qMin(corrente, TableFILTRO.recordCount() - 1) : 0);
    GridFILTRO->selectRow(TableFILTRO.recNo());
  }
  const bool criteri = TableFILTRO.isActive() && !TableFILTRO.isEmpty();
  // Takes the case option from the check box, since lCaseInsensitive is not updated until the
  // dialog is confirmed.
  MemoANTEPRIMA->setPlainText(criteri ? CostruisciFiltroRicerca(TableFILTRO, CheckBoxMAIUSCOLE->isChecked()).anteprima()
                                      : QString());
  // The advanced editor starts from the text of the criteria, so it is offered only when there are
  // some.
  ButtonAVANZATE->setEnabled(criteri);
  aggiornando_ = false;
}

// Appends the criterion as the last record and posts it at once. The value may be left blank;
// field and operator may not.
void GetFilterForm::aggiungi() {
  const QString campo = ComboBoxCAMPO->currentText();
  const QString operatore = ComboBoxOPERATORE->currentText();
  if (campo.isEmpty() || operatore.isEmpty()) {
    MostraMessaggio(QStringLiteral("Inserire i criteri di ricerca: CAMPO, OPERATORE e VALORE"));
    return;
  }
  if (!TableFILTRO.isActive()) return;
  const bool primo = TableFILTRO.isEmpty();
  TableFILTRO.append();
  // The first criterion has nothing before it to join; later ones start as AND and can be switched
  // to OR in the grid.
  TableFILTRO.setValue(kBooleano, primo ? QString() : QStringLiteral("AND"));
  TableFILTRO.setValue(kCampo, campo);
  TableFILTRO.setValue(kOperatore, operatore);
  if (!senzaValore(operatore)) {
    const QString valore = EditVALORE->text();
    // The text is kept twice. With the case option on, "Rossi" is stored as "ROSSI" in VALORE and
    // as "Rossi" in VALORE2, from which maiuscoleCambiato can bring back the typed form.
    TableFILTRO.setValue(kValore, CheckBoxMAIUSCOLE->isChecked() ? valore.toUpper() : valore);
    TableFILTRO.setValue(kValore2, valore);
  }
  QString errore;
  if (!TableFILTRO.post(&errore)) {
    // Abandons the refused record, so the table does not stay in insert state.
    TableFILTRO.cancel();
    MessaggioErrore(errore);
  }
  // aggiorna selects the record the table is on, so moving to the last one highlights the new
  // criterion.
  TableFILTRO.last();
  aggiorna();
}

void GetFilterForm::elimina() {
  if (!TableFILTRO.isActive() || TableFILTRO.isEmpty()) return;
  const int riga = GridFILTRO->currentRow();
  // Grid rows and records share the same order. With no row selected, the table's own current
  // record is the one deleted.
  if (riga >= 0) TableFILTRO.moveTo(riga);
  QString errore;
  if (!TableFILTRO.remove(&errore)) MessaggioErrore(errore);
  aggiorna();
}

void GetFilterForm::operatoreBooleanoCambiato(int riga, const QString& valore) {
  // Leaves early during a rebuild, with the table closed, or when the row no longer exists;
  // nothing is put into edit state in those cases.
  if (aggiornando_ || !TableFILTRO.isActive() || !TableFILTRO.moveTo(riga)) return;
  // The first criterion joins nothing: whatever is picked for it is cleared again.
  TableFILTRO.edit();
  TableFILTRO.setValue(kBooleano, riga == 0 ? QString() : valore);
  TableFILTRO.post();
  // Rebuilding also puts the combo box of row 0 back to blank when something was picked there.
  aggiorna();
}

// Applies the option to the stored criteria one record at a time. Turning it on makes VALORE
// "ROSSI" from "Rossi"; turning it off copies the typed "Rossi" back from VALORE2, because
// capitals alone cannot tell how it was written.
void GetFilterForm::maiuscoleCambiato(bool attivo) {
  if (!TableFILTRO.isActive()) return;
  const int corrente = TableFILTRO.recNo();
  for (int r = 0; r < TableFILTRO.recordCount(); ++r) {
    TableFILTRO.moveTo(r);
    TableFILTRO.edit();
    const QString digitato = TableFILTRO.text(kValore2);
    TableFILTRO.setValue(kValore, attivo ? TableFILTRO.text(kValore).toUpper() : digitato);
    TableFILTRO.post();
  }
  // Must come before aggiorna, which takes the record to select from the table's position.
  if (corrente >= 0) TableFILTRO.moveTo(corrente);
  aggiorna();
}

void GetFilterForm::conferma() {
  // A criterion still being edited is posted first, so that the filter is read from complete
  // records.
  if (TableFILTRO.state() == db::DataSetState::Edit || TableFILTRO.state() == db::DataSetState::Insert)
    TableFILTRO.post();
  // With no criteria yet, whatever stands in the entry controls is added as if Aggiungi had been
  // pressed. If that adds nothing, the dialog stays open.
  if (TableFILTRO.isEmpty()) aggiungi();
  if (TableFILTRO.isEmpty()) {
    MostraMessaggio(QStringLiteral("Impossibile eseguire la ricerca. Nessun criterio inserito."));
    return;
  }
  lResult = true;
  // The criteria in FILTRO are the answer; a text comes only from the advanced editor.
  cFiltro.clear();
  lNoPartialCompare = CheckBoxPAROLEINTERE->isChecked();
  lCaseInsensitive = CheckBoxMAIUSCOLE->isChecked();
  // Deleting the first criterion can promote one that still says AND or OR. From blank, AND, OR,
  // removing the first leaves AND, OR, and this step makes it blank, OR.
  TableFILTRO.first();
  if (!TableFILTRO.text(kBooleano).isEmpty()) {
    TableFILTRO.edit();
    TableFILTRO.setValue(kBooleano, QString());
    TableFILTRO.post();
  }
  accept();
}

// Ends with a confirmed answer, an empty text and no criteria. The two options are not read from
// the check boxes and keep their incoming values. If the user declines or the deletion fails, the
// dialog stays open.
void GetFilterForm::azzera() {
  if (!ChiediConfermaOK(QStringLiteral("Azzerare i criteri di ricerca attualmente impostati?"), Pulsante::Cancel)) return;
  QString errore;
  if (TableFILTRO.isActive() && !TableFILTRO.session()->execute(QStringLiteral("DELETE FROM FILTRO"), {}, &errore)) {
    MessaggioErrore(errore);
    return;
  }
  // The rows were deleted by a statement on the session rather than through this table object,
  // which has to read them again.
  TableFILTRO.refresh();
  lResult = true;
  cFiltro.clear();
  accept();
}

// Opens the second dialog on the preview text, not on the cFiltro passed in. Working copies carry
// the values, so cancelling there leaves this dialog open and unchanged.
void GetFilterForm::avanzate() {
  DatiMainForm* m = MainForm();
  if (!m) return;
  QString testo = CostruisciFiltroRicerca(TableFILTRO, CheckBoxMAIUSCOLE->isChecked()).anteprima();
  bool intere = CheckBoxPAROLEINTERE->isChecked();
  bool maiuscole = CheckBoxMAIUSCOLE->isChecked();
  // The subjects table is passed for its field list; the expression is not applied to it here.
  if (!EseguiGetFilterAdvanced(m->TableSOGGETTI, testo, intere, maiuscole)) return;
  cFiltro = testo;
  lNoPartialCompare = intere;
  lCaseInsensitive = maiuscole;
  lResult = true;
  accept();
}

// Drops the answer, not the criteria: additions, deletions and changes were posted to FILTRO when
// they were made and remain there.
void GetFilterForm::annulla() {
  lResult = false;
  reject();
}

// The result of prepara is not used, so the dialog opens even without FILTRO, with an empty grid.
// The references change only on a confirmed answer.
bool EseguiGetFilter(QString& filtro, bool& soloParoleIntere, bool& ignoraMaiuscole) {
  GetFilterForm f;
  f.cFiltro = filtro;
  f.lNoPartialCompare = soloParoleIntere;
  f.lCaseInsensitive = ignoraMaiuscole;
  f.prepara();
  f.exec();
  if (f.lResult) {
    filtro = f.cFiltro;
    soloParoleIntere = f.lNoPartialCompare;
    ignoraMaiuscole = f.lCaseInsensitive;
  }
  return f.lResult;
}

}  // namespace shared
