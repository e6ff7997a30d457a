/*
 * Runs a modal editor in which the user types a filter expression, helped by lists of fields and
 * operators whose entries are inserted at the caret on double-click. EseguiGetFilterAdvanced
 * copies the caller's values into the dialog's public fields, prepara moves them into the
 * controls, and the confirming handlers move the outcome back. The field list does double duty: it
 * feeds the insertions, and on OK it tells the quote conversion which quoted words are names.
 * lResult, not the return value of exec, decides whether the caller's variables change.
 */
#include "subjects/GetFilterAdvancedForm.h"

#include "platform/db/Table.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

namespace {
const QChar kPuntoMedio(0x00B7);

// Turns a list entry back into a field name: "CODICE  (Ottimizzato)" loses the 15 characters of
// the mark and gives "CODICE". An unmarked entry is just trimmed, so callers may pass either form.
QString campoSenzaMarca(const QString& voce) {
  QString t = voce;
  if (t.endsWith(QLatin1String(MarcaOttimizzato))) t.chop(int(qstrlen(MarcaOttimizzato)));
  return t.trimmed();
}
}  // namespace

QStringList ElencoCampiFiltro(const db::Table& tabella) {
  const db::TableDef& def = tabella.definition();
  QStringList voci;
  for (const db::FieldDef& f : def.fields) voci << f.name;
  // An index helps a condition on its first field, so later fields of a composite index earn no
  // mark here.
  for (const db::IndexDef& i : def.indexes) {
    if (i.fields.isEmpty()) continue;
    const db::FieldDef* primo = def.field(i.fields.first());
    if (!primo || db::isTextType(primo->type)) continue;
    // A field that leads two indexes is marked once: after the first pass its entry carries the
    // mark and no longer equals the bare name.
    for (QString& v : voci)
      if (v.compare(primo->name, Qt::CaseInsensitive) == 0) v = primo->name + QLatin1String(MarcaOttimizzato);
  }
  return voci;
}

// Works in three passes whose order matters. With NOME in the list, "NOME" = "Rossi" first becomes
// ·NOME· = "Rossi", then ·NOME· = 'Rossi', and finally "NOME" = 'Rossi'. Converting the quotes
// before protecting the names would turn the names into text values too.
QString NormalizzaVirgoletteFiltro(const QString& testo, const QStringList& campi) {
  QString t = testo;
  for (const QString& c : campi) {
    const QString nome = campoSenzaMarca(c);
    if (nome.isEmpty()) continue;
    const QString quotato = QLatin1Char('"') + nome + QLatin1Char('"');
    // The match ignores case and writes the list's own spelling, so "nome" comes out as "NOME"
    // when the list has it in capitals.
    t.replace(quotato, kPuntoMedio + nome + kPuntoMedio, Qt::CaseInsensitive);
  }
  t.replace(QLatin1Char('"'), QLatin1Char('\''));
  t.replace(kPuntoMedio, QLatin1Char('"'));
  return t;
}

// The button belongs to the form through its Qt parent; callers keep the pointer without deleting
// it.
QPushButton* PulsanteFiltro(QWidget* form, const QString& testo, const char* nome) {
  auto* b = new QPushButton(testo, form);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// Creates both check boxes and hands them back through the pointers, which must not be null. The
// row has no parent until the caller adds it to a layout, which then owns it.
QHBoxLayout* OpzioniFiltro(QWidget* form, QCheckBox** soloParoleIntere, QCheckBox** ignoraMaiuscole) {
  *soloParoleIntere = new QCheckBox(QStringLiteral("Solo parole intere"), form);
  (*soloParoleIntere)->setObjectName(QStringLiteral("CheckBoxPAROLEINTERE"));
  *ignoraMaiuscole = new QCheckBox(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole"), form);
  (*ignoraMaiuscole)->setObjectName(QStringLiteral("CheckBoxMAIUSCOLE"));
  auto* riga = new QHBoxLayout;
  riga->addWidget(*soloParoleIntere);
  riga->addWidget(*ignoraMaiuscole);
  riga->addStretch();
  return riga;
}

// Builds and connects the controls but leaves the field list empty and the options unchecked;
// prepara must run before the dialog is shown.
GetFilterAdvancedForm::GetFilterAdvancedForm(db::Table* tabella, QWidget* parent)
    : QDialog(parent ? parent : FinestraPrincipale()), TableTEMP(tabella) {
  setObjectName(QStringLiteral("GetFilterAdvancedForm"));
  setWindowTitle(QStringLiteral("Imposta filtro"));
  MemoFILTRO = new QPlainTextEdit(this);
  MemoFILTRO->setObjectName(QStringLiteral("MemoFILTRO"));
  ListBoxCAMPI = new QListWidget(this);
  ListBoxCAMPI->setObjectName(QStringLiteral("ListBoxCAMPI"));
  ListBoxOPERATORI = new QListWidget(this);
  ListBoxOPERATORI->setObjectName(QStringLiteral("ListBoxOPERATORI"));
  ListBoxOPERATORI->addItems({QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>"), QStringLiteral("="),
                              QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("BETWEEN"), QStringLiteral("IN"),
                              QStringLiteral("IS NOT NULL"), QStringLiteral("IS NULL"), QStringLiteral("LIKE"),
                              QStringLiteral("NOT BETWEEN"), QStringLiteral("NOT IN")});
  ListBoxOPERATORILOGICI = new QListWidget(this);
  ListBoxOPERATORILOGICI->setObjectName(QStringLiteral("ListBoxOPERATORILOGICI"));
  ListBoxOPERATORILOGICI->addItems({QStringLiteral("AND"), QStringLiteral("NOT"), QStringLiteral("OR")});
  auto* opzioni = OpzioniFiltro(this, &CheckBoxPAROLEINTERE, &CheckBoxMAIUSCOLE);
  ButtonOK = PulsanteFiltro(this, QStringLiteral("OK"), "ButtonOK");
  ButtonOK->setDefault(true);
  ButtonAZZERA = PulsanteFiltro(this, QStringLiteral("Azzera"), "ButtonAZZERA");
  ButtonANNULLA = PulsanteFiltro(this, QStringLiteral("Annulla"), "ButtonANNULLA");

  auto* liste = new QGridLayout;
  liste->addWidget(new QLabel(QStringLiteral("Campi"), this), 0, 0);
  liste->addWidget(new QLabel(QStringLiteral("Operatori relazionali"), this), 0, 1);
  liste->addWidget(new QLabel(QStringLiteral("Operatori logici"), this), 0, 2);
  liste->addWidget(ListBoxCAMPI, 1, 0);
  liste->addWidget(ListBoxOPERATORI, 1, 1);
  liste->addWidget(ListBoxOPERATORILOGICI, 1, 2);
  liste->setColumnStretch(0, 3);
  liste->setColumnStretch(1, 2);
  liste->setColumnStretch(2, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(ButtonAZZERA);
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Espressione del filtro"), this));
  l->addWidget(MemoFILTRO, 1);
  l->addLayout(liste, 2);
  l->addLayout(opzioni);
  l->addLayout(pulsanti);
  resize(640, 480);

  connect(ListBoxCAMPI, &QListWidget::itemDoubleClicked, this, &GetFilterAdvancedForm::campoScelto);
  connect(ListBoxOPERATORI, &QListWidget::itemDoubleClicked, this, &GetFilterAdvancedForm::operatoreScelto);
  connect(ListBoxOPERATORILOGICI, &QListWidget::itemDoubleClicked, this, &GetFilterAdvancedForm::operatoreScelto);
  // The signal's bool is dropped, as Qt lets a slot take fewer arguments than the signal sends.
  // The reload also puts the field selection back on the first row.
  connect(CheckBoxMAIUSCOLE, &QCheckBox::toggled, this, &GetFilterAdvancedForm::caricaCampi);
  connect(ButtonOK, &QPushButton::clicked, this, &GetFilterAdvancedForm::conferma);
  connect(ButtonAZZERA, &QPushButton::clicked, this, &GetFilterAdvancedForm::azzera);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &GetFilterAdvancedForm::annulla);
  InstallaGestoriForm(this);
}

// Ticking the case option at the end can fire toggled and load the fields a second time, which
// merely repeats the same list.
void GetFilterAdvancedForm::prepara() {
  caricaCampi();
  ListBoxOPERATORI->setCurrentRow(0);
  ListBoxOPERATORILOGICI->setCurrentRow(0);
  MemoFILTRO->setPlainText(cFiltro);
  CheckBoxPAROLEINTERE->setChecked(lNoPartialCompare);
  CheckBoxMAIUSCOLE->setChecked(lCaseInsensitive);
}

void GetFilterAdvancedForm::caricaCampi() {
  ListBoxCAMPI->clear();
  // Without a table the list stays empty, and conferma then has no field names to protect.
  if (TableTEMP) ListBoxCAMPI->addItems(ElencoCampiFiltro(*TableTEMP));
  if (ListBoxCAMPI->count() > 0) ListBoxCAMPI->setCurrentRow(0);
}

void GetFilterAdvancedForm::inserisci(const QString& testo) {
  // Inserting through the text cursor replaces a selection if there is one; focus then returns to
  // the memo so typing can go on.
  MemoFILTRO->textCursor().insertText(testo);
  MemoFILTRO->setFocus();
}

void GetFilterAdvancedForm::campoScelto(QListWidgetItem* voce) {
  // The mark is display text and must not reach the expression.
  if (voce) inserisci(campoSenzaMarca(voce->text()));
}

void GetFilterAdvancedForm::operatoreScelto(QListWidgetItem* voce) {
  // Operators bring their own blanks while field names do not, so choosing CODICE and then >=
  // gives "CODICE >= ".
  if (voce) inserisci(QLatin1Char(' ') + voce->text() + QLatin1Char(' '));
}

// Passes the entries as displayed, marks included, since the conversion strips them itself. The
// public fields are filled before accept, because the caller reads them as soon as exec returns.
void GetFilterAdvancedForm::conferma() {
  QStringList campi;
  for (int i = 0; i < ListBoxCAMPI->count(); ++i) campi << ListBoxCAMPI->item(i)->text();
  lResult = true;
  cFiltro = NormalizzaVirgoletteFiltro(MemoFILTRO->toPlainText(), campi);
  lNoPartialCompare = CheckBoxPAROLEINTERE->isChecked();
  lCaseInsensitive = CheckBoxMAIUSCOLE->isChecked();
  accept();
}

// Counts as a confirmed answer with an empty text. The check boxes are not read, so the two
// options keep the values they came in with.
void GetFilterAdvancedForm::azzera() {
  lResult = true;
  cFiltro.clear();
  accept();
}

void GetFilterAdvancedForm::annulla() {
  lResult = false;
  reject();
}

// Closing the window or pressing Esc leaves lResult at its initial false, just as Annulla does, so
// the three references stay untouched.
bool EseguiGetFilterAdvanced(db::Table& tabella, QString& filtro, bool& soloParoleIntere, bool& ignoraMaiuscole) {
  GetFilterAdvancedForm f(&tabella);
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
