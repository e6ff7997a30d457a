/*
 * Lets the user pick one document from a list by year and kind, or enter one date. In both dialogs
 * the caller's function sets the input fields, calls FormShow to fill the widgets, runs exec() and
 * reads the result from the form, not from the return value of exec(). The document list is
 * rebuilt by CaricaElenco when the year or kind changes, with id_ holding the document ids in the
 * same order as the grid rows.
 */
#include "feenotes/gestione/SelezioneDocumenti.h"

#include "feenotes/gestione/PulsantiDialogo.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace feenotes {


// The values go into *valori in the order of the two question marks, year first. With no kind
// given, "Parcella emessa" chosen and 2024, they are {2024, "Parcella emessa"} and unnumbered
// documents are left out; with a kind given, tipoScelto is ignored and unnumbered ones are listed
// too.
QString TestoSelectFatture(const QString& tipoDocumento, const QString& tipoScelto, int anno, QVariantList* valori) {
  // The LEFT JOIN keeps documents that have no matching client. COALESCE is needed because joining
  // text with NULL gives NULL in SQL, so a missing first name would wipe out the surname as well.
  QString sql = QStringLiteral("SELECT F.IDUNICO, F.NUMDOCUMENTO, F.DATA, COALESCE(S.") +
                db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                QStringLiteral(", '') || ' ' || COALESCE(S.NOME, '') AS NOMINATIVO, F.TOTALEDOCUMENTO, S.CODICE FROM FATTURE F "
                               "LEFT JOIN SOGGETTI S ON F.CODICECLIENTE = S.CODICE WHERE F.ANNO = ? AND F.TIPODOCUMENTO = ?");
  *valori = {anno, tipoDocumento.isEmpty() ? tipoScelto : tipoDocumento};
  if (tipoDocumento.isEmpty()) sql += QStringLiteral(" AND F.NUMDOCUMENTO > 0");
  return sql + QStringLiteral(" ORDER BY F.DATA, F.NUMDOCUMENTO, F.IDUNICO");
}

SelectFattureForm::SelectFattureForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectFattureForm"));
  setWindowTitle(QStringLiteral("Selezione fattura"));
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  LookupComboBoxANNO = new QComboBox(this);
  LookupComboBoxANNO->setObjectName(QStringLiteral("LookupComboBoxANNO"));
  f->addRow(QStringLiteral(" Selezione annualità:"), LookupComboBoxANNO);
  LabelTIPOLOGIADOC = new QLabel(QStringLiteral(" Tipologia documento:"), this);
  LabelTIPOLOGIADOC->setObjectName(QStringLiteral("LabelTIPOLOGIADOC"));
  ComboBoxTIPOLOGIADOC = new QComboBox(this);
  ComboBoxTIPOLOGIADOC->setObjectName(QStringLiteral("ComboBoxTIPOLOGIADOC"));
  // These texts are also the values compared with TIPODOCUMENTO in the query, so changing a label
  // changes what is found.
  ComboBoxTIPOLOGIADOC->addItems({QStringLiteral("Fattura passiva"), QStringLiteral("Nota di credito a cliente"),
                                  QStringLiteral("Nota di credito da fornitore"), QStringLiteral("Parcella emessa")});
  ComboBoxTIPOLOGIADOC->setCurrentIndex(3);
  f->addRow(LabelTIPOLOGIADOC, ComboBoxTIPOLOGIADOC);
  v->addLayout(f);
  GridSELECTFATTURA = new QTableWidget(0, 4, this);
  GridSELECTFATTURA->setObjectName(QStringLiteral("GridSELECTFATTURA"));
  GridSELECTFATTURA->setHorizontalHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Data reg."), QStringLiteral("Soggetto"), QStringLiteral("Totale documento")});
  GridSELECTFATTURA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSELECTFATTURA->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSELECTFATTURA->setSelectionMode(QAbstractItemView::SingleSelection);
  GridSELECTFATTURA->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  GridSELECTFATTURA->setWordWrap(false);
  v->addWidget(GridSELECTFATTURA);
  // ButtonOK gets its button here, so this must come before the connect calls that use it.
  v->addLayout(PulsantiDialogo(this, ButtonOK, ButtonANNULLA));
  connect(ButtonOK, &QPushButton::clicked, this, &SelectFattureForm::ButtonOKClick);
  connect(GridSELECTFATTURA, &QTableWidget::cellDoubleClicked, this, &SelectFattureForm::ButtonOKClick);
  // activated fires on a choice by the user, not when the code fills or sets the box, so FormShow
  // can prepare both boxes without running the query.
  connect(LookupComboBoxANNO, &QComboBox::activated, this, &SelectFattureForm::CaricaElenco);
  connect(ComboBoxTIPOLOGIADOC, &QComboBox::activated, this, &SelectFattureForm::CaricaElenco);
  resize(640, 400);
}

void SelectFattureForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  LookupComboBoxANNO->clear();
  if (m) {
    db::Query q(&m->SessionDATA);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI ORDER BY ANNO"));
    for (q.open(); !q.eof(); q.next()) LookupComboBoxANNO->addItem(q.value(0).toString());
  }
  // The accounting year may have no row in PROGRESSIVIANNUALI, or there may be no main form to
  // read from. Adding it here makes sure that the next lookup finds an entry to select.
  if (LookupComboBoxANNO->findText(QString::number(shared::AnnoContabile)) < 0)
    LookupComboBoxANNO->addItem(QString::number(shared::AnnoContabile));
  LookupComboBoxANNO->setCurrentIndex(LookupComboBoxANNO->findText(QString::number(shared::AnnoContabile)));
  // The kind can be chosen only when the caller has not fixed it.
  LabelTIPOLOGIADOC->setVisible(cTipoDocumento.isEmpty());
  ComboBoxTIPOLOGIADOC->setVisible(cTipoDocumento.isEmpty());
  CaricaElenco();
}

void SelectFattureForm::CaricaElenco() {
  // Grid and id_ are emptied together before the early return, so without a session both are empty
  // and OK gives 0.
  GridSELECTFATTURA->setRowCount(0);
  id_.clear();
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QVariantList valori;
  db::Query q(&m->SessionDATA);
  q.setReadOnly(true);
  q.setSql(TestoSelectFatture(cTipoDocumento, ComboBoxTIPOLOGIADOC->currentText(), LookupComboBoxANNO->currentText().toInt(),
                              &valori));
  // Bound in list order, which must match the order of the question marks in TestoSelectFatture.
  for (const QVariant& v : valori) q.addBind(v);
  const QLocale it(QLocale::Italian, QLocale::Italy);
  for (q.open(); !q.eof(); q.next()) {
    const int r = GridSELECTFATTURA->rowCount();
    GridSELECTFATTURA->insertRow(r);
    // Added in step with insertRow, so id_[r] is the document shown in row r.
    id_.append(q.value(0).toLongLong());
    const qint64 numero = q.value(1).toLongLong();
    const double totale = q.value(4).toDouble();
    // An unnumbered document shows an empty cell instead of 0. The total below does the same, and
    // otherwise uses the Italian form: 12345.6 shows as 12.345,60.
    GridSELECTFATTURA->setItem(r, 0, new QTableWidgetItem(numero == 0 ? QString() : QString::number(numero)));
    GridSELECTFATTURA->setItem(r, 1, new QTableWidgetItem(it.toString(q.value(2).toDate(), QStringLiteral("dd/MM/yyyy"))));
    // Without a client the query gives a single blank, which trimmed() turns into an empty cell.
    GridSELECTFATTURA->setItem(r, 2, new QTableWidgetItem(q.value(3).toString().trimmed()));
    GridSELECTFATTURA->setItem(r, 3, new QTableWidgetItem(totale == 0 ? QString() : it.toString(totale, 'f', 2)));
  }
  // Makes the first document current, so OK works without a click in the grid.
  if (!id_.isEmpty()) GridSELECTFATTURA->selectRow(0);
}

void SelectFattureForm::ButtonOKClick() {
  const int r = GridSELECTFATTURA->currentRow();
  // currentRow() is -1 in an empty grid. The dialog is accepted all the same, with 0 for no
  // document.
  nResult = r >= 0 && r < id_.size() ? id_[r] : 0;
  accept();
}

qint64 EseguiSelectFatture(const QString& tipoDocumento) {
  SelectFattureForm f(shared::FinestraPrincipale());
  // Must be set before FormShow, which uses it to show or hide the kind and to load the list.
  f.cTipoDocumento = tipoDocumento;
  f.FormShow();
  f.exec();
  return f.nResult;
}

QString TitoloRichiestaData(const QString& titolo) {
  // "Data incasso" becomes " Data incasso", while an empty title stays empty. Applying it twice
  // adds no second blank, so FormShow can store the result back in cTitolo.
  return titolo.isEmpty() || titolo.startsWith(QLatin1Char(' ')) ? titolo : QString(QLatin1Char(' ') + titolo);
}

GiveMeDateForm::GiveMeDateForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GiveMeDateForm"));
  setWindowTitle(QStringLiteral("Richiesta data"));
  auto* v = new QVBoxLayout(this);
  auto* r = new QHBoxLayout;
  LabelDATA = new QLabel(this);
  LabelDATA->setObjectName(QStringLiteral("LabelDATA"));
  DateEditDATA = new shared::EditorData(this);
  DateEditDATA->setObjectName(QStringLiteral("DateEditDATA"));
  DateEditDATA->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  DateEditDATA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEditDATA->setCalendarPopup(true);
  r->addWidget(LabelDATA);
  r->addWidget(DateEditDATA, 1);
  v->addLayout(r);
  v->addLayout(PulsantiDialogo(this, ButtonOK, ButtonANNULLA));
  connect(ButtonOK, &QPushButton::clicked, this, &GiveMeDateForm::ButtonOKClick);
}

void GiveMeDateForm::FormShow() {
  cTitolo = TitoloRichiestaData(cTitolo);
  LabelDATA->setText(cTitolo);
  // An invalid date from the caller opens the prompt on today.
  DateEditDATA->setDate(dDate.isValid() ? dDate : QDate::currentDate());
}

void GiveMeDateForm::ButtonOKClick() {
  dDate = DateEditDATA->date();
  // Marks the date as confirmed; closing the dialog any other way leaves lResult false.
  lResult = true;
  accept();
}

bool EseguiGiveMeDate(const QString& titolo, QDate& data) {
  GiveMeDateForm f(shared::FinestraPrincipale());
  f.cTitolo = titolo;
  f.dDate = data;
  f.FormShow();
  f.exec();
  // Without OK the caller's date stays as it was, even if it was invalid.
  if (f.lResult) data = f.dDate;
  return f.lResult;
}

}  // namespace feenotes
