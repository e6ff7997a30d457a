/*
 * Four modal dialogs share one pattern: the Esegui routine builds the form on the stack, hands
 * over its arguments, runs it and reads the answer from a public field once exec returns. The
 * string choice and the memo editor only give back a value, while the insurance and grid-column
 * dialogs also write to the database. Their OK handlers close the form only when writing
 * succeeded, so a failure leaves the entries on screen. In the forms that fill themselves through
 * prepara or carica, that call has to come after the fields are set and before exec.
 */
#include "shared/dialoghi/DialoghiComuni.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

namespace {

// Adds a button to the box, which owns it, and gives it an object name by which it can be found.
QPushButton* pulsante(QDialogButtonBox* box, const QString& testo, QDialogButtonBox::ButtonRole ruolo, const char* nome) {
  QPushButton* b = box->addButton(testo, ruolo);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

}  // namespace

// Null when there is no main form; the dialogs built on it then have no parent.
QWidget* FinestraPrincipale() {
  DatiMainForm* m = MainForm();
  return m ? m->finestra : nullptr;
}

// ---- Choice from a list of strings ----

StringListSelectionForm::StringListSelectionForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StringListSelectionForm"));
  setWindowTitle(QStringLiteral("Selezione"));
  auto* l = new QVBoxLayout(this);
  ComboBoxELENCO = new QComboBox(this);
  ComboBoxELENCO->setObjectName(QStringLiteral("ComboBoxELENCO"));
  ListBoxELENCO = new QListWidget(this);
  ListBoxELENCO->setObjectName(QStringLiteral("ListBoxELENCO"));
  auto* box = new QDialogButtonBox(this);
  ButtonOK = pulsante(box, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "ButtonOK");
  ButtonANNULLA = pulsante(box, QStringLiteral("Annulla"), QDialogButtonBox::RejectRole, "ButtonANNULLA");
  l->addWidget(ComboBoxELENCO);
  l->addWidget(ListBoxELENCO);
  l->addWidget(box);
  // OK and a double click on a list item both end in conferma, so the two ways of choosing read
  // the selection alike.
  connect(box, &QDialogButtonBox::accepted, this, &StringListSelectionForm::conferma);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ListBoxELENCO, &QListWidget::itemDoubleClicked, this, &StringListSelectionForm::conferma);
  InstallaGestoriForm(this);
}

void StringListSelectionForm::carica(const QStringList& elenco, const QString& preseleziona, bool combo) {
  combo_ = combo;
  nSelezione = -1;
  // An empty `preseleziona` takes item 0, or -1 when the list itself is empty. With {"A", "B"},
  // "B" gives 1 and "C" gives -1, which leaves nothing chosen.
  const int scelta = preseleziona.isEmpty() ? (elenco.isEmpty() ? -1 : 0) : int(elenco.indexOf(preseleziona));
  if (combo) {
    ComboBoxELENCO->addItems(elenco);
    ComboBoxELENCO->setCurrentIndex(scelta);
    ListBoxELENCO->hide();
    // The list is hidden before the height is taken, so the minimum size counts only the widgets
    // still visible. The height is then fixed, at 68 pixels or more.
    setFixedHeight(qMax(68, minimumSizeHint().height()));
  } else {
    ListBoxELENCO->addItems(elenco);
    ListBoxELENCO->setCurrentRow(scelta);
    if (scelta < 0) ListBoxELENCO->clearSelection();
    ComboBoxELENCO->hide();
  }
}

// Reads the widget that carica left visible. OK is accepted without a choice too: nSelezione is
// then -1, the same answer the caller gets for a cancelled dialog.
void StringListSelectionForm::conferma() {
  if (combo_) {
    nSelezione = ComboBoxELENCO->currentIndex();
  } else {
    const QList<QListWidgetItem*> scelti = ListBoxELENCO->selectedItems();
    nSelezione = scelti.isEmpty() ? -1 : ListBoxELENCO->row(scelti.first());
  }
  accept();
}

int EseguiStringListSelection(const QStringList& elenco, const QString& titolo, const QString& preseleziona,
                              bool combo) {
  StringListSelectionForm f(FinestraPrincipale());
  f.setWindowTitle(titolo);
  f.carica(elenco, preseleziona, combo);
  // nSelezione counts only after an accepted close.
  return f.exec() == QDialog::Accepted ? f.nSelezione : -1;
}

// ---- Memo viewer and editor ----

RovivEditorForm::RovivEditorForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RovivEditorForm"));
  auto* l = new QVBoxLayout(this);
  MemoTESTO = new QPlainTextEdit(this);
  MemoTESTO->setObjectName(QStringLiteral("MemoTESTO"));
  auto* box = new QDialogButtonBox(this);
  ButtonOK = pulsante(box, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "ButtonOK");
  ButtonCHIUDI = pulsante(box, QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole, "ButtonCHIUDI");
  l->addWidget(MemoTESTO);
  l->addWidget(box);
  resize(560, 420);
  // cResult takes the memo's text only here, so any other way of closing leaves the text that
  // prepara put there.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    cResult = MemoTESTO->toPlainText();
    accept();
  });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  // OK is enabled only while the memo differs from cTesto: typing a letter enables it, deleting
  // that letter disables it again.
  connect(MemoTESTO, &QPlainTextEdit::textChanged, this,
          [this] { ButtonOK->setEnabled(MemoTESTO->toPlainText() != cTesto); });
  InstallaGestoriForm(this);
}

// Expects cTitolo, cTesto and lEditabile to be set. A text that is not editable is shown without
// the OK button, so it can only be closed.
void RovivEditorForm::prepara() {
  cResult = cTesto;
  setWindowTitle(cTitolo);
  MemoTESTO->setPlainText(cTesto);
  MemoTESTO->setReadOnly(!lEditabile);
  ButtonOK->setVisible(lEditabile);
  // Must follow setPlainText, which fires textChanged. A text with "\r\n" line ends comes back
  // from the memo with "\n", differs from cTesto and would leave OK enabled before the user has
  // typed anything.
  ButtonOK->setEnabled(false);
}

QString EseguiRovivEditor(const QString& titolo, const QString& testo, bool editabile) {
  RovivEditorForm f(FinestraPrincipale());
  f.cTitolo = titolo;
  f.cTesto = testo;
  f.lEditabile = editabile;
  f.prepara();
  f.exec();
  return f.cResult;
}

// ---- Insurance data ----

DatiAssicurazioneForm::DatiAssicurazioneForm(db::Table& soggetti, bool secondaPolizza, QWidget* parent)
    : QDialog(parent), soggetti_(soggetti) {
  setObjectName(QStringLiteral("DatiAssicurazioneForm"));
  setWindowTitle(QStringLiteral("Assicurazione Responsabilità Civile Professionale "));
  // The second policy lives in the same row under suffixed names: ASSICURAZIONENUMERO becomes
  // ASSICURAZIONENUMEROSP110. A new field for this dialog needs both columns.
  const QString suffisso = secondaPolizza ? QStringLiteral("SP110") : QString();
  auto* l = new QVBoxLayout(this);
  auto* campi = new QFormLayout;
  // Names an editor and ties it to its field of the subject's row, adding the suffix of the chosen
  // policy.
  auto edit = [&](QLineEdit* e, const char* nome, const char* campo) {
    e->setObjectName(QString::fromLatin1(nome));
    LegameCampo::lega(e, &soggetti, QString::fromLatin1(campo) + suffisso);
    return e;
  };
  EditPRESSO = edit(new QLineEdit(this), "EditPRESSO", "ASSICURAZIONEPRESSO");
  EditNUMERO = edit(new QLineEdit(this), "EditNUMERO", "ASSICURAZIONENUMERO");
  EditMASSIMALE = edit(new QLineEdit(this), "EditMASSIMALE", "ASSICURAZIONEMASSIMALE");
  // The policy's date takes the program's date editor, with its keys and checks.
  EditDATA = new EditorData(this);
  edit(EditDATA, "EditDATA", "ASSICURAZIONEDATA");
  LabelMASSIMALE = new QLabel(secondaPolizza ? QStringLiteral(" Massimale *¹:") : QStringLiteral(" Massimale:"), this);
  campi->addRow(QStringLiteral(" Compagnia:"), EditPRESSO);
  campi->addRow(QStringLiteral(" Numero polizza:"), EditNUMERO);
  campi->addRow(LabelMASSIMALE, EditMASSIMALE);
  campi->addRow(QStringLiteral(" Data:"), EditDATA);
  LabelNOTA = new QLabel(QStringLiteral("*¹: non inferiore a € 500.000,00"), this);
  LabelNOTA->setObjectName(QStringLiteral("LabelNOTA"));
  LabelNOTA->setVisible(secondaPolizza);
  auto* box = new QDialogButtonBox(this);
  ButtonOK = pulsante(box, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "ButtonOK");
  ButtonANNULLA = pulsante(box, QStringLiteral("Annulla"), QDialogButtonBox::RejectRole, "ButtonANNULLA");
  l->addLayout(campi);
  l->addWidget(LabelNOTA);
  l->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &DatiAssicurazioneForm::conferma);
  // Annulla drops the pending edit of the row before the dialog closes.
  connect(box, &QDialogButtonBox::rejected, this, [this] {
    soggetti_.cancel();
    reject();
  });
  InstallaGestoriForm(this);
}

// Moves the editors' contents into the row, then posts it. Either failure shows its message and
// keeps the dialog open; a row still in Browse state has no changes and needs no post.
void DatiAssicurazioneForm::conferma() {
  QString errore;
  if (!ScriviLegami(this, &errore)) {
    MessaggioErrore(errore);
    return;
  }
  if (soggetti_.state() != db::DataSetState::Browse && !soggetti_.post(&errore)) {
    MessaggioErrore(QStringLiteral("Impossibile salvare i dati dell'assicurazione"), errore);
    return;
  }
  accept();
}

void EseguiDatiAssicurazione(db::Table& soggetti, bool secondaPolizza) {
  // An edit already under way in the caller is posted first, since the cancel behind Annulla would
  // otherwise drop it together with the insurance fields.
  if (soggetti.isActive() && soggetti.state() != db::DataSetState::Browse) soggetti.post();
  DatiAssicurazioneForm f(soggetti, secondaPolizza, FinestraPrincipale());
  f.exec();
}

// ---- Visible columns of a grid ----

PersonalizzazioneLayoutForm::PersonalizzazioneLayoutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PersonalizzazioneLayoutForm"));
  setWindowTitle(QStringLiteral("Personalizzazione layout"));
  auto* l = new QVBoxLayout(this);
  CheckListBoxCOLONNE = new QListWidget(this);
  CheckListBoxCOLONNE->setObjectName(QStringLiteral("CheckListBoxCOLONNE"));
  auto* box = new QDialogButtonBox(this);
  ButtonOK = pulsante(box, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "ButtonOK");
  ButtonANNULLA = pulsante(box, QStringLiteral("Annulla"), QDialogButtonBox::RejectRole, "ButtonANNULLA");
  l->addWidget(CheckListBoxCOLONNE);
  l->addWidget(box);
  // lResult becomes true only after a successful save, and only then does the dialog close; after
  // a failed one the user can try again or cancel.
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    lResult = salva();
    if (lResult) accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, [this] {
    lResult = false;
    reject();
  });
  InstallaGestoriForm(this);
}

// Lists the columns by their logical index, so the order does not change when the user drags
// columns about. A column without a tag is offered; without a header or a model the list stays
// empty.
void PersonalizzazioneLayoutForm::prepara() {
  CheckListBoxCOLONNE->clear();
  QHeaderView* h = GridDBTableViewTEMP;
  if (!h || !h->model()) return;
  for (int c = 0; c < h->count(); ++c) {
    const QVariant tag = h->model()->headerData(c, h->orientation(), RuoloTagColonna);
    if (tag.isValid() && tag.toInt() < 0) continue;
    auto* voce = new QListWidgetItem(h->model()->headerData(c, h->orientation()).toString(), CheckListBoxCOLONNE);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(h->isSectionHidden(c) ? Qt::Unchecked : Qt::Checked);
  }
}

// The choice is one character for each listed column: three columns with the second unchecked give
// "101". Columns skipped by prepara have no character, so a position in SETTAGGI counts offered
// columns, not columns of the grid.
bool PersonalizzazioneLayoutForm::salva() {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return false;
  // Without a current user the layout is kept under user 0.
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString scelta;
  for (int i = 0; i < CheckListBoxCOLONNE->count(); ++i)
    scelta += CheckListBoxCOLONNE->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  db::Table layout;
  layout.setSession(&m->SessionDATA);
  layout.setTableName(QStringLiteral("GRIDLAYOUT"));
  QString errore;
  db::Transaction salvataggio(m->SessionDATA, QStringLiteral("Salvataggio delle colonne visibili"));
  bool ok = layout.open(&errore);
  // The first save for this grid and user posts a row holding just the two keys; the edit below
  // then serves a new row and a found one alike.
  if (ok && !layout.locate(QStringLiteral("IDGRID;IDUTENTE"), {nIdGrid, utente})) {
    ok = layout.append() && layout.setValue(QStringLiteral("IDGRID"), nIdGrid) &&
         layout.setValue(QStringLiteral("IDUTENTE"), utente) && layout.post(&errore);
  }
  // The commit is last in the chain, so it is reached only when each step before it succeeded.
  ok = ok && layout.edit() && layout.setValue(QStringLiteral("SETTAGGI"), scelta) && layout.post(&errore) &&
       salvataggio.commit(&errore);
  if (!ok) MessaggioErrore(QStringLiteral("Impossibile salvare le colonne scelte"), errore);
  return ok;
}

bool EseguiPersonalizzazioneLayout(QHeaderView* colonne, int nIdGrid) {
  PersonalizzazioneLayoutForm f(FinestraPrincipale());
  f.GridDBTableViewTEMP = colonne;
  f.nIdGrid = nIdGrid;
  f.prepara();
  f.exec();
  // The answer is lResult rather than the dialog's code, because it is set from the outcome of
  // salva.
  return f.lResult;
}

}  // namespace shared
