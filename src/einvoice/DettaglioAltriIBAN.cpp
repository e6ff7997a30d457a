/*
 * Lets the user edit the studio's bank accounts or pick one of them. EseguiDettaglioAltriIBAN
 * reads the studio row, LeggiContiStudio unfolds its three fields into one list, and the dialog
 * works on its own copy of that list. Edits change the list first and riempi then redraws the grid
 * from it, so grid rows and list positions stay the same. The archive is written only after OK in
 * edit mode, when ScriviContiStudio folds the list back; in picking mode the chosen account is
 * returned as text.
 */
#include "einvoice/DettaglioAltriIBAN.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Controlli.h"
#include "shared/dati/Messaggi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace einvoice {

namespace {
// Used for both splitting and joining, so what is written can be read back.
const QString kFineRiga = QStringLiteral("\r\n");
}

QList<ContoBancario> LeggiContiStudio(const QString& iban, const QString& bic, const QString& altriIban) {
  QList<ContoBancario> conti;
  // The main account, when there is one, comes first in the list; an empty IBAN gives no main
  // entry.
  if (!iban.isEmpty()) conti.append({iban, bic, true});
  for (const QString& riga : altriIban.split(kFineRiga, Qt::SkipEmptyParts)) {
    const QStringList pezzi = riga.split(QLatin1Char('\t'));
    // A line without a tab gives an account with an empty BIC.
    conti.append({pezzi.value(0), pezzi.value(1), false});
  }
  return conti;
}

void ScriviContiStudio(const QList<ContoBancario>& conti, QString* iban, QString* bic, QString* altriIban) {
  // Cleared first, so a list without a main account stores empty fields and not the caller's old
  // values.
  iban->clear();
  bic->clear();
  QStringList altri;
  for (const ContoBancario& c : conti) {
    if (c.principale) {
      *iban = c.iban;
      *bic = c.bic;
    } else {
      // The same layout LeggiContiStudio splits: IBAN, tab, BIC, one account per line.
      altri.append(c.iban + QLatin1Char('\t') + c.bic);
    }
  }
  *altriIban = altri.join(kFineRiga);
}

// Builds the window for both uses; `selezione` only hides or locks the editing parts. The signals
// are connected before the first riempi, which selects the first account and sets the state of the
// fields.
DettaglioAltriIBANForm::DettaglioAltriIBANForm(QList<ContoBancario> conti, bool selezione, QWidget* parent)
    : QDialog(parent), conti_(std::move(conti)), selezione_(selezione) {
  setObjectName(QStringLiteral("DettaglioAltriIBANForm"));
  setWindowTitle(QStringLiteral("Coordinate bancarie dello studio"));
  auto* l = new QVBoxLayout(this);
  auto* comandi = new QHBoxLayout;
  cxButtonADD = new QPushButton(QStringLiteral("Aggiungi"), this);
  cxButtonADD->setObjectName(QStringLiteral("cxButtonADD"));
  cxButtonDEL = new QPushButton(QStringLiteral("Elimina"), this);
  cxButtonDEL->setObjectName(QStringLiteral("cxButtonDEL"));
  cxButtonPRINCIPALE = new QPushButton(QStringLiteral("Imposta come conto corrente principale"), this);
  cxButtonPRINCIPALE->setObjectName(QStringLiteral("cxButtonPRINCIPALE"));
  comandi->addWidget(cxButtonADD);
  comandi->addWidget(cxButtonDEL);
  comandi->addWidget(cxButtonPRINCIPALE);
  comandi->addStretch();
  l->addLayout(comandi);
  Grid = new QTableWidget(0, 1, this);
  Grid->setObjectName(QStringLiteral("GridIBAN"));
  Grid->setHorizontalHeaderLabels({QStringLiteral("IBAN")});
  Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  Grid->verticalHeader()->hide();
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(Grid, 1);
  auto* f = new QFormLayout;
  EditIBAN = new QLineEdit(this);
  EditIBAN->setObjectName(QStringLiteral("EditIBAN"));
  // 34 characters is the longest IBAN the standard allows, as 11 is the longest BIC.
  EditIBAN->setMaxLength(34);
  EditBIC = new QLineEdit(this);
  EditBIC->setObjectName(QStringLiteral("EditBIC"));
  EditBIC->setMaxLength(11);
  f->addRow(QStringLiteral(" IBAN:"), EditIBAN);
  f->addRow(QStringLiteral(" BIC:"), EditBIC);
  l->addLayout(f);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);
  resize(520, 360);

  if (selezione_) {
    // Picking: the list alone, nothing to edit.
    cxButtonADD->hide();
    cxButtonDEL->hide();
    cxButtonPRINCIPALE->hide();
    EditIBAN->setReadOnly(true);
    EditBIC->setReadOnly(true);
    // Without focus the locked fields are skipped by the Tab key and the keyboard stays on the
    // list.
    EditIBAN->setFocusPolicy(Qt::NoFocus);
    EditBIC->setFocusPolicy(Qt::NoFocus);
    Grid->setFocus();
  }
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { mostraCorrente(); });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] {
    if (selezione_) conferma();
  });
  // textEdited fires for typing only and not for setText, so mostraCorrente can fill the field
  // without writing back into the list.
  connect(EditIBAN, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (corrente() < 0) return;
    conti_[corrente()].iban = t;
    // Redraws the row while the user types, since the grid shows the IBAN.
    riempi(corrente());
  });
  // No redraw is needed here: the grid has no BIC column.
  connect(EditBIC, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (corrente() >= 0) conti_[corrente()].bic = t;
  });
  // The check waits for Enter or the loss of focus, because a half-typed IBAN would fail at each
  // key.
  connect(EditIBAN, &QLineEdit::editingFinished, this, [this] { controllaIban(); });
  connect(cxButtonADD, &QPushButton::clicked, this, [this] { aggiungi(); });
  connect(cxButtonDEL, &QPushButton::clicked, this, [this] { elimina(); });
  connect(cxButtonPRINCIPALE, &QPushButton::clicked, this, [this] { impostaPrincipale(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { conferma(); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  riempi(0);
}

// The row is also held against the list, so a caller that gets 0 or more may index conti_ with it;
// -1 means no account is selected.
int DettaglioAltriIBANForm::corrente() const {
  const int r = Grid->currentRow();
  return r >= 0 && r < conti_.size() ? r : -1;
}

void DettaglioAltriIBANForm::riempi(int riga) {
  // Rebuilding the grid would emit currentCellChanged midway; signals are held back and
  // mostraCorrente is called once at the end.
  const QSignalBlocker blocco(Grid);
  Grid->setRowCount(int(conti_.size()));
  for (int i = 0; i < conti_.size(); ++i) {
    const ContoBancario& c = conti_.at(i);
    // The marker belongs to the display only; the IBAN is read from conti_ and not from the cell.
    // The grid owns its items and deletes the one replaced.
    Grid->setItem(i, 0, new QTableWidgetItem(c.iban + (c.principale ? QStringLiteral(" [Principale]") : QString())));
  }
  // Keeps the wanted row within the list: after the last of three accounts is removed, row 2
  // becomes row 1. An empty list has no row to select.
  if (!conti_.isEmpty()) Grid->setCurrentCell(qBound(0, riga, int(conti_.size()) - 1), 0);
  mostraCorrente();
}

void DettaglioAltriIBANForm::mostraCorrente() {
  const int r = corrente();
  // setText moves the cursor to the end, and riempi runs at each key typed in this field, so equal
  // text is left alone to let the user type in the middle.
  if (EditIBAN->text() != (r >= 0 ? conti_.at(r).iban : QString())) EditIBAN->setText(r >= 0 ? conti_.at(r).iban : QString());
  EditBIC->setText(r >= 0 ? conti_.at(r).bic : QString());
  EditIBAN->setEnabled(r >= 0);
  EditBIC->setEnabled(r >= 0);
  // Offered only where it would change something: while editing, on an account that is not yet the
  // main one.
  cxButtonPRINCIPALE->setVisible(!selezione_ && r >= 0 && !conti_.at(r).principale);
}

void DettaglioAltriIBANForm::aggiungi() {
  conti_.append(ContoBancario{});
  // Selects the new empty account, so what is typed next goes into it.
  riempi(int(conti_.size()) - 1);
  EditIBAN->setFocus();
}

void DettaglioAltriIBANForm::elimina() {
  const int r = corrente();
  if (r < 0) return;
  // The main account cannot be removed; another one has to be made main first.
  if (conti_.at(r).principale) {
    shared::MostraMessaggio(QStringLiteral("Impossibile eliminare le coordinate bancarie principali dello studio"));
    return;
  }
  if (!shared::ChiediConferma(QStringLiteral("Eliminare il record selezionato?"))) return;
  conti_.removeAt(r);
  // The same position now holds the following account, or riempi falls back to the last one.
  riempi(r);
}

void DettaglioAltriIBANForm::impostaPrincipale() {
  const int r = corrente();
  if (r < 0) return;
  // Clearing the whole list first leaves one main account, which ScriviContiStudio relies on: with
  // two, the later would overwrite the earlier.
  for (ContoBancario& c : conti_) c.principale = false;
  conti_[r].principale = true;
  riempi(r);
}

void DettaglioAltriIBANForm::controllaIban() {
  // Only reported: the value stays as typed.
  const QString t = EditIBAN->text().trimmed();
  // Skipped when the field is locked, where the user could not correct the value, and when it is
  // empty.
  if (!EditIBAN->isReadOnly() && !t.isEmpty() && !shared::ControllaIBAN(t))
    shared::MostraMessaggio(QStringLiteral("Il codice IBAN inserito non è corretto"));
}

void DettaglioAltriIBANForm::conferma() {
  if (selezione_) {
    const int r = corrente();
    // The result is IBAN, tab, BIC. With no account selected it is a lone tab, which a caller can
    // still tell from the empty text of a cancelled dialog.
    cResult = r >= 0 ? conti_.at(r).iban + QLatin1Char('\t') + conti_.at(r).bic : QStringLiteral("\t");
  }
  accept();
}

// Returns text only in picking mode; a cancelled dialog, a failed read and edit mode, saved or
// not, give an empty string.
QString EseguiDettaglioAltriIBAN(db::Session& dati, bool selezione, QWidget* parent) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, IBAN, BIC, ALTRIIBAN FROM INTESTAZIONE ORDER BY IDUNICO"));
  QString errore;
  if (!q.open(&errore) || q.eof()) {
    shared::MessaggioErrore(QStringLiteral("Dati dello studio non disponibili"), errore);
    return {};
  }
  // Kept so that the update goes to the same row that was read.
  const qint64 id = q.value(0).toLongLong();
  DettaglioAltriIBANForm f(LeggiContiStudio(q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString()),
                           selezione, parent);
  // The values are already copied into the dialog, so the query need not stay open while the user
  // works.
  q.close();
  if (f.exec() != QDialog::Accepted) return {};
  if (selezione) return f.cResult;
  QString iban, bic, altri;
  ScriviContiStudio(f.conti(), &iban, &bic, &altri);
  // The three fields go in one statement, so the main account and the others cannot be saved one
  // without the other.
  if (!dati.execute(QStringLiteral("UPDATE INTESTAZIONE SET IBAN = ?, BIC = ?, ALTRIIBAN = ? WHERE IDUNICO = ?"), {iban, bic, altri, id},
                    &errore))
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare le coordinate bancarie dello studio"), errore);
  return {};
}

}  // namespace einvoice
