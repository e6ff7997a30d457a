/*
 * Runs two modal dialogs that edit reference tables of the main form's data session, writing
 * straight to a db::Table with no copy kept aside. A caller builds the dialog, calls FormShow to
 * open the table and fill the widgets, and runs exec only if that succeeded. The bank dialog shows
 * one record at a time in a fixed set of edit fields and posts it when the user picks another bank
 * or presses the close button. The descriptions dialog is a one-column grid in which each cell
 * edit, append or delete goes to the table at once.
 */
#include "accounting/pagine/TabellePrimaNota.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::pagine {

namespace {

// Each pair is a column of PRIMANOTABANCHE and its label. The column name is also the key in campi
// and the tail of the widget's object name, so a misspelt one breaks both loading and saving of
// that field. Labels are read as UTF-8 because of the accented "Città".
const char* const kCampiBanca[][2] = {{"DESCBREVE", " Descrizione breve:"}, {"DESCESTESA", " Descrizione estesa:"},
                                      {"AGENZIA", " Agenzia:"},            {"ABI", " ABI:"},
                                      {"CAB", " CAB:"},                    {"INDIRIZZO", " Indirizzo:"},
                                      {"CAP", " CAP:"},                    {"CITTA", " Città:"},
                                      {"PROVINCIA", " Prov.:"},            {"CONTO", " Conto:"},
                                      {"TEL", " Tel.:"},                   {"IBAN", " IBAN:"}};

// Appends the row to the layout as it stands, so it has to be called after the other content for
// the button to end up at the bottom. The caller connects the returned button, since the two
// dialogs close differently.
QPushButton* chiudi(QDialog* d, QBoxLayout* l) {
  auto* riga = new QHBoxLayout;
  riga->addStretch(1);
  auto* b = new QPushButton(QStringLiteral("Chiudi"), d);
  b->setObjectName(QStringLiteral("ButtonANNULLA"));
  riga->addWidget(b);
  l->addLayout(riga);
  return b;
}

}  // namespace

ArchivioBancheForm::ArchivioBancheForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ArchivioBancheForm"));
  setWindowTitle(QStringLiteral("Tabella banche studio (per prima nota)"));
  auto* l = new QVBoxLayout(this);
  cxLookupComboBoxBANCHE = new QComboBox(this);
  cxLookupComboBoxBANCHE->setObjectName(QStringLiteral("cxLookupComboBoxBANCHE"));
  l->addWidget(cxLookupComboBoxBANCHE);
  auto* form = new QFormLayout;
  for (const auto& c : kCampiBanca) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("cxDBTextEdit") + QLatin1String(c[0]));
    campi.insert(QLatin1String(c[0]), e);
    form->addRow(QString::fromUtf8(c[1]), e);
  }
  // The IBAN is written in capitals.
  QLineEdit* iban = campi.value(QStringLiteral("IBAN"));
  // textEdited fires for the user's typing but not for setText, so the handler does not call
  // itself. setText sends the cursor to the end; putting it back lets the user correct a character
  // in the middle.
  connect(iban, &QLineEdit::textEdited, iban, [iban](const QString& t) {
    const int p = iban->cursorPosition();
    iban->setText(t.toUpper());
    iban->setCursorPosition(p);
  });
  l->addLayout(form);
  // Only this button posts the bank on show. Leaving with Esc goes through reject and skips salva.
  connect(chiudi(this, l), &QPushButton::clicked, this, [this] {
    salva();
    accept();
  });
  // activated is emitted for a choice by the user and not for setCurrentIndex, so the call that
  // cambiaBanca makes on the picker does not start it again.
  connect(cxLookupComboBoxBANCHE, &QComboBox::activated, this, &ArchivioBancheForm::cambiaBanca);
}

// Must succeed before exec; on false the error has already been shown.
bool ArchivioBancheForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  TablePRIMANOTABANCHE.setSession(&m->SessionDATA);
  TablePRIMANOTABANCHE.setTableName(QStringLiteral("PRIMANOTABANCHE"));
  QString e;
  if (!TablePRIMANOTABANCHE.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aprire la tabella delle banche"), e);
    return false;
  }
  // Items are added in record order, so an item's index equals its record number. salva and
  // cambiaBanca rely on this when they pass recNo to the picker or an index to moveTo.
  for (int i = 0; i < TablePRIMANOTABANCHE.recordCount(); ++i)
    cxLookupComboBoxBANCHE->addItem(TablePRIMANOTABANCHE.valueAt(i, TablePRIMANOTABANCHE.fieldIndex(QStringLiteral("DESCBREVE"))).toString());
  cambiaBanca(0);
  return true;
}

// Returns false without a message when there is no open table, no record or no edit state; a
// failed post is cancelled, so the table does not stay in edit, and reported.
bool ArchivioBancheForm::salva() {
  if (!TablePRIMANOTABANCHE.isActive() || TablePRIMANOTABANCHE.isEmpty() || !TablePRIMANOTABANCHE.edit()) return false;
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) TablePRIMANOTABANCHE.setValue(it.key(), it.value()->text());
  QString e;
  if (!TablePRIMANOTABANCHE.post(&e)) {
    TablePRIMANOTABANCHE.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la banca"), e);
    return false;
  }
  // The short name may just have changed, and cambiaBanca looks records up by the picker's text,
  // so the item has to follow the record.
  cxLookupComboBoxBANCHE->setItemText(TablePRIMANOTABANCHE.recNo(), campi.value(QStringLiteral("DESCBREVE"))->text());
  return true;
}

void ArchivioBancheForm::cambiaBanca(int indice) {
  // The "mostrata" property is unset until a bank has been loaded. On the first call, from
  // FormShow, the fields are still blank, and posting them would wipe the current record. Saving
  // comes before the item text is read, so picking the same bank again after renaming it searches
  // for the new name.
  if (TablePRIMANOTABANCHE.recNo() >= 0 && cxLookupComboBoxBANCHE->property("mostrata").toBool()) salva();
  // Two banks with the same short name: the picker reaches the first of them.
  const QString nome = cxLookupComboBoxBANCHE->itemText(indice);
  if (!TablePRIMANOTABANCHE.locate(QStringLiteral("DESCBREVE"), {nome})) TablePRIMANOTABANCHE.moveTo(indice);
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) it.value()->setText(TablePRIMANOTABANCHE.value(it.key()).toString());
  // Brings the picker back to the record really reached: if items 1 and 3 share a name and 3 is
  // picked, record 1 is loaded and the picker moves to 1.
  cxLookupComboBoxBANCHE->setCurrentIndex(TablePRIMANOTABANCHE.recNo());
  cxLookupComboBoxBANCHE->setProperty("mostrata", true);
}

DescrizionePrimaNotaForm::DescrizionePrimaNotaForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DescrizionePrimaNotaForm"));
  setWindowTitle(QStringLiteral("Descrizioni prima nota"));
  auto* l = new QVBoxLayout(this);
  Grid = new shared::VistaGriglia(this);
  Grid->setObjectName(QStringLiteral("cxGridDESCRIZIONI"));
  Grid->horizontalHeader()->setVisible(false);
  Grid->horizontalHeader()->setStretchLastSection(true);
  // With this policy the grid's own actions form its context menu, so the two addAction calls
  // below supply both the menu and the shortcuts.
  Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  l->addWidget(Grid, 1);
  auto* appendi = new QAction(QStringLiteral("Appendi"), this);
  appendi->setObjectName(QStringLiteral("Appendi1"));
  appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  auto* elimina = new QAction(QStringLiteral("Elimina"), this);
  elimina->setObjectName(QStringLiteral("Elimina1"));
  elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Grid->addAction(appendi);
  Grid->addAction(elimina);
  connect(appendi, &QAction::triggered, this, &DescrizionePrimaNotaForm::Appendi1Click);
  connect(elimina, &QAction::triggered, this, &DescrizionePrimaNotaForm::Elimina1Click);
  connect(chiudi(this, l), &QPushButton::clicked, this, &QDialog::accept);
  resize(480, 360);
}

bool DescrizionePrimaNotaForm::FormShow() {
  shared::DatiMainForm* m = shared::MainForm();
  TablePRIMANOTADESCRIZIONI.setSession(&m->SessionDATA);
  TablePRIMANOTADESCRIZIONI.setTableName(QStringLiteral("PRIMANOTADESCRIZIONI"));
  QString e;
  if (!TablePRIMANOTADESCRIZIONI.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aprire le descrizioni di prima nota"), e);
    return false;
  }
  shared::ColonnaGriglia c;
  c.campo = QStringLiteral("DESCRIZIONE");
  c.titolo = QStringLiteral("Descrizione");
  // Commits one cell: the grid row is used as the record number, and false tells the model that
  // the value was not stored.
  c.scrivi = [this](int riga, const QVariant& v) {
    QString errore;
    if (!TablePRIMANOTADESCRIZIONI.moveTo(riga) || !TablePRIMANOTADESCRIZIONI.edit()) return false;
    TablePRIMANOTADESCRIZIONI.setValue(QStringLiteral("DESCRIZIONE"), v.toString());
    if (TablePRIMANOTADESCRIZIONI.post(&errore)) return true;
    TablePRIMANOTADESCRIZIONI.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la descrizione"), errore);
    return false;
  };
  modello_ = new shared::ModelloTabella(&TablePRIMANOTADESCRIZIONI, {c}, this);
  Grid->impostaModello(modello_);
  return true;
}

void DescrizionePrimaNotaForm::Appendi1Click() {
  // An empty description stays on the list until it is deleted.
  QString e;
  // The blank record is posted at once, so the user then types into an existing row through the
  // column's scrivi. If append fails, post is not tried; either failure ends in cancel.
  if (!TablePRIMANOTADESCRIZIONI.append() || !TablePRIMANOTADESCRIZIONI.post(&e)) {
    TablePRIMANOTADESCRIZIONI.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aggiungere la descrizione"), e);
    return;
  }
  Grid->setCurrentIndex(modello_->index(TablePRIMANOTADESCRIZIONI.recNo(), 0));
}

void DescrizionePrimaNotaForm::Elimina1Click() {
  // The empty test comes first, so no confirmation is asked when there is nothing to delete.
  if (TablePRIMANOTADESCRIZIONI.isEmpty() || !shared::ChiediConfermaOK(QStringLiteral("Eliminare il record selezionato?"))) return;
  QString e;
  if (!TablePRIMANOTADESCRIZIONI.remove(&e)) shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare la descrizione"), e);
}

void EseguiArchivioBanche() {
  shared::DatiMainForm* m = shared::MainForm();
  ArchivioBancheForm f(m ? m->finestra : nullptr);
  if (f.FormShow()) f.exec();
}

void EseguiDescrizionePrimaNota() {
  shared::DatiMainForm* m = shared::MainForm();
  DescrizionePrimaNotaForm f(m ? m->finestra : nullptr);
  if (f.FormShow()) f.exec();
}

}  // namespace accounting::pagine
