/*
 * Imports the properties listed in a visura PDF: the text is parsed into rows, the rows go into an
 * in-memory table, and a grid on that table lets the user tick them, set right, share and address
 * by group, then insert them in a practice or export them. EseguiImportaVisure drives it, calling
 * LeggiVisura first and showing the form only if that succeeds. Grid, group editor, export and
 * insertion work on the same db::Table and its single current row, so the routines that walk it
 * note the current key and go back to it. The destructor drops the memory table.
 */
#include "cadastre/ImportaVisure.h"

#include "cadastre/ImmobiliVisura.h"
#include "cadastre/LetturaVisura.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/Input.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cadastre {

namespace {

// The hourglass for the span of a routine, put back however it ends.
struct Clessidra {
  // Qt keeps override cursors on a stack, so each push here needs the one pop in the destructor.
  // Callers limit the object to an inner block when a message box follows, so that the box does
  // not appear under the hourglass.
  Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Clessidra() { QApplication::restoreOverrideCursor(); }
};

QPushButton* link(QWidget* padre, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo, padre);
  b->setObjectName(QLatin1String(nome));
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// When the input responder is active its next answer stands in for the file dialog. An empty
// string means that nothing was chosen, either way.
QString scegliVisura(QWidget* padre) {
  const QString titolo = QStringLiteral("Leggi visura in formato PDF");
  if (shared::RisponditoreInput::attivo()) {
    const std::optional<QStringList> r = shared::RisponditoreInput::prossima(titolo);
    return r && !r->isEmpty() ? r->first() : QString();
  }
  static QString ultima;  // the folder used last, for the next choice
  // Starts from the folder used last, then from the documents folder if one is set, then from the
  // user's home.
  const QString cartella = !ultima.isEmpty() ? ultima : shared::CartellaDocumenti.isEmpty() ? QDir::homePath() : shared::CartellaDocumenti;
  const QString f = QFileDialog::getOpenFileName(padre, titolo, cartella, QStringLiteral("Documento PDF (*.PDF *.pdf *.Pdf)"));
  // A cancelled choice leaves the remembered folder alone.
  if (!f.isEmpty()) ultima = QFileInfo(f).absolutePath();
  return f;
}

}  // namespace

// Only the table object is made here. The grid and buttons do not exist until LeggiVisura has
// opened the table, so the form must not be shown before that returns true.
TImportaVisureForm::TImportaVisureForm(const QString& fileName, qint64 idPratica, QWidget* parent)
    : QDialog(parent), cFileName(fileName), nIDPratica(idPratica), visura_(new db::Table(this)) {
  setObjectName(QStringLiteral("ImportaVisureForm"));
  setWindowTitle(QStringLiteral("Importa dati da visura per soggetto (formato PDF)"));
  visura_->setObjectName(QStringLiteral("TableIMMOBILIVISURA"));
}

TImportaVisureForm::~TImportaVisureForm() {
  // The table is closed before the memory table under it is dropped. visura_ is still alive at
  // this point, since Qt deletes child objects only after this body has run.
  visura_->close();
  if (shared::DatiMainForm* m = shared::MainForm()) m->SessionDATA.dropMemoryTable(kImmobiliVisura);
}

// Parses the file, makes the memory table anew, opens it and only then builds the controls, whose
// model needs an open table. Each failure shows its own message and returns false.
bool TImportaVisureForm::LeggiVisura() {
  lDirittiQuoteOk = false;
  shared::DatiMainForm* m = shared::MainForm();
  QVector<ImmobileVisura> righe;
  {
    Clessidra c;
    // Without the main form righe stays empty. The test for empty rows then returns before m is
    // used, so that test must stay ahead of the code that opens the table.
    if (m) righe = AnalizzaTestoVisura(TestoVisuraPdf(cFileName), SiglaDaSezct(m->SessionSYSTEM));
  }
  QString errore;
  // The test for rows comes first on purpose: it keeps an empty list from making a table and m
  // from being used when null.
  if (!righe.isEmpty() && !CreaImmobiliVisura(m->SessionDATA, righe, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare l'elenco degli immobili della visura"), errore);
    return false;
  }
  if (righe.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Nessun dato disponibile nel file selezionato"));
    return false;
  }
  visura_->setSession(&m->SessionDATA);
  visura_->setMemory(true);
  visura_->setTableName(kImmobiliVisura);
  if (!visura_->open(&errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare l'elenco degli immobili della visura"), errore);
    return false;
  }
  // Sets the dialog's layout, and a widget can hold only one, so this is reached once in the life
  // of a form.
  costruisci();
  shared::MostraMessaggio(QStringLiteral("Operazione terminata. Sono stati importati n. ") + QString::number(righe.size()) +
                          QStringLiteral(" immobili. ") +
                          QStringLiteral("Verranno ora mostrati i dati rilevati al fine di effettuare il controllo, la selezione e ") +
                          QStringLiteral("l'inserimento delle quote e dei diritti trasferiti"));
  return true;
}

void TImportaVisureForm::costruisci() {
  using shared::ColonnaGriglia;
  // Answers only the alignment role; for the other roles it returns an invalid QVariant, which
  // carries no value of its own.
  auto destra = [](const shared::RigaGriglia&, int ruolo) {
    return ruolo == Qt::TextAlignmentRole ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  };
  // The positions matter: the lines below address columns by index, and ModificaGruppo reads PROG
  // from column 1. A column added or moved here means adjusting those numbers too.
  QList<ColonnaGriglia> colonne{{QStringLiteral("SELEZIONE"), QString(), -1},
                                {QStringLiteral("PROG"), QStringLiteral("#"), -1},
                                {QStringLiteral("CATASTO"), QString(), -1},
                                {QStringLiteral("COMUNE"), QStringLiteral("Comune"), -1},
                                {QStringLiteral("SEZIONE"), QStringLiteral("Sez."), -1},
                                {QStringLiteral("FOGLIO"), QStringLiteral("Fgl."), -1},
                                {QStringLiteral("MAPPALE"), QStringLiteral("Num."), -1},
                                {QStringLiteral("SUB"), QStringLiteral("Sub."), -1},
                                {QStringLiteral("ZONA"), QStringLiteral("ZC"), -1},
                                {QStringLiteral("CATEGORIA"), QStringLiteral("Cat."), -1},
                                {QStringLiteral("CLASSE"), QStringLiteral("Cl."), -1},
                                {QStringLiteral("CONSISTENZA"), QStringLiteral("Consistenza"), -1},
                                {QStringLiteral("RENDITA"), QStringLiteral("RC/RD"), -1},
                                {QStringLiteral("RAL"), QStringLiteral("RA"), -1},
                                {QStringLiteral("UBICAZIONE"), QStringLiteral("Ubicazione"), -1},
                                {QStringLiteral("DIRITTO"), QStringLiteral("Diritto"), -1},
                                {QStringLiteral("QUOTA"), QStringLiteral("Quota"), -1}};
  colonne[0].spunta = true;
  colonne[14].larghezza = 220;
  colonne[15].larghezza = 140;
  // Columns 5 to 7 are sheet, number and subordinate, aligned to the right.
  for (int i = 5; i <= 7; ++i) colonne[i].aspetto = destra;
  modello_ = new shared::ModelloTabella(visura_, colonne, this);
  // The grid does not edit cells; the ticks change through commutaSelezione and SelezionaTutto,
  // which write to the table.
  modello_->impostaModificabile(false);
  griglia_ = new shared::VistaGriglia(this);
  griglia_->setObjectName(QStringLiteral("cxGridIMMOBILIVISURADBTableView1"));
  griglia_->impostaModello(modello_);
  griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows must stay in table order, because ModificaGruppo takes the first and last selected rows
  // as the ends of a PROG range.
  griglia_->setSortingEnabled(false);
  griglia_->setWordWrap(true);
  griglia_->horizontalHeader()->setSectionsMovable(false);
  // Fits columns 0 to 13 to their contents. Address and right, 14 and 15, keep the widths given
  // above, and the share is left at its default.
  for (int c = 0; c < 14; ++c) griglia_->resizeColumnToContents(c);
  // A double click toggles the row's tick, though the grid is read-only. Read from
  // the viewport: moving the grid's row moves the table, and the view then no
  // longer pairs the press with the double click.
  griglia_->viewport()->installEventFilter(this);

  QPushButton* gruppo = link(this, "cxLabelMODIFICAGRUPPO", QStringLiteral("Modifica dati per gruppi di immobili"));
  gruppo->setToolTip(QStringLiteral("Modifica del diritto e della quota trasferita, dell'ubicazione e delle osservazioni"));
  QPushButton* tutto = link(this, "cxLabelSELEZIONATUTTO", QStringLiteral("Seleziona tutto"));
  QPushButton* niente = link(this, "cxLabelDESELEZIONATUTTO", QStringLiteral("Deseleziona tutto"));
  connect(gruppo, &QPushButton::clicked, this, &TImportaVisureForm::ModificaGruppo);
  connect(tutto, &QPushButton::clicked, this, [this] { SelezionaTutto(true); });
  connect(niente, &QPushButton::clicked, this, [this] { SelezionaTutto(false); });

  // True only when an export routine has been registered; otherwise the export button and menu
  // entries are shown disabled.
  const bool esportazione = bool(shared::ServiziAree::pratiche().esportaImmobiliExcelWord);
  auto* esporta = new QToolButton(this);
  esporta->setObjectName(QStringLiteral("ButtonESPORTA"));
  esporta->setText(QStringLiteral("Esporta"));
  esporta->setPopupMode(QToolButton::InstantPopup);
  auto* menuEsporta = new QMenu(esporta);
  menuEsporta->addAction(QStringLiteral("Formato Excel"), this, [this] { Esporta(1); })->setObjectName(QStringLiteral("MenuItemEXCEL"));
  menuEsporta->addAction(QStringLiteral("Formato Word"), this, [this] { Esporta(2); })->setObjectName(QStringLiteral("MenuItemWORD"));
  esporta->setMenu(menuEsporta);
  esporta->setEnabled(esportazione);
  auto* inserisci = new QPushButton(QStringLiteral("Inserisci"), this);
  inserisci->setObjectName(QStringLiteral("ButtonINSERISCI"));
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  connect(inserisci, &QPushButton::clicked, this, &TImportaVisureForm::Inserisci);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // With a practice the rows go into it; without one the list can only be exported.
  esporta->setVisible(nIDPratica == 0);
  inserisci->setVisible(nIDPratica != 0);

  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenuIMMOBILIVISURA"));
  popup->addAction(QStringLiteral("Modifica dati per gruppo di immobili ..."), this, &TImportaVisureForm::ModificaGruppo);
  popup->addAction(QStringLiteral("Seleziona tutto"), this, [this] { SelezionaTutto(true); });
  popup->addAction(QStringLiteral("Deseleziona tutto"), this, [this] { SelezionaTutto(false); });
  popup->addSeparator();
  // Unlike the button, the menu entries do not depend on the practice: with the export registered,
  // they work in both cases.
  popup->addAction(QStringLiteral("Esporta elenco in formato Excel"), this, [this] { Esporta(1); })->setEnabled(esportazione);
  popup->addAction(QStringLiteral("Esporta elenco in formato Word"), this, [this] { Esporta(2); })->setEnabled(esportazione);
  griglia_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(griglia_, &QWidget::customContextMenuRequested, popup,
          [this, popup](const QPoint& p) { popup->popup(griglia_->viewport()->mapToGlobal(p)); });

  auto* collegamenti = new QHBoxLayout;
  collegamenti->addWidget(gruppo);
  collegamenti->addWidget(tutto);
  collegamenti->addWidget(niente);
  collegamenti->addStretch();
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(esporta);
  pulsanti->addWidget(inserisci);
  pulsanti->addWidget(chiudi);
  auto* l = new QVBoxLayout(this);
  l->addLayout(collegamenti);
  l->addWidget(griglia_, 1);
  l->addLayout(pulsanti);
  resize(1180, 520);
}

// Takes each double click on the viewport, even one on the empty area below the rows, and returns
// true so that the view does not handle it as well. The event's position is already in viewport
// coordinates, as indexAt expects.
bool TImportaVisureForm::eventFilter(QObject* o, QEvent* e) {
  if (griglia_ && o == griglia_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    const QModelIndex i = griglia_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (i.isValid()) commutaSelezione(i.row());
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Goes from grid row to key and from key to table row, since editing acts on the table's current
// row. With no valid key, or a key no longer found, nothing changes.
void TImportaVisureForm::commutaSelezione(int riga) {
  const qint64 k = modello_->chiave(riga);
  if (k <= 0 || !visura_->moveToKey(k)) return;
  visura_->edit();
  // An empty field reads as false, so the first double click ticks it.
  visura_->setValue(QStringLiteral("SELEZIONE"), !visura_->value(QStringLiteral("SELEZIONE")).toBool());
  visura_->post();
}

// Writes the tick on each row in turn, which moves the table's current row; the key noted at the
// start brings it back. If a row cannot be posted the walk stops, and the rows before it keep
// their new tick.
void TImportaVisureForm::SelezionaTutto(bool seleziona) {
  const qint64 corrente = modello_ ? modello_->chiave(modello_->rigaCorrente()) : 0;
  for (bool r = visura_->first(); r && !visura_->eof(); r = visura_->next()) {
    visura_->edit();
    visura_->setValue(QStringLiteral("SELEZIONE"), seleziona);
    if (!visura_->post()) break;
  }
  if (corrente > 0) visura_->moveToKey(corrente);
}

// Opens the group editor with the selection as the proposed range. Only the two ends count: with
// PROG 3, 5 and 9 selected it proposes 3 to 9, so 4 is included as well. With fewer than two rows
// it passes 0 and 0, which the editor turns into the whole list.
void TImportaVisureForm::ModificaGruppo() {
  const qint64 corrente = modello_->chiave(modello_->rigaCorrente());
  QList<int> righe;
  for (const QModelIndex& i : griglia_->selectionModel()->selectedRows()) righe << i.row();
  // selectedRows promises no order, so the rows are sorted before the first and last are taken.
  std::sort(righe.begin(), righe.end());
  int da = 0, a = 0;
  if (righe.size() >= 2) {
    const auto prog = [this](int r) { return modello_->data(modello_->index(r, 1), Qt::EditRole).toInt(); };
    da = prog(righe.first());
    a = prog(righe.last());
  }
  EseguiModDirittoQuoteVisura(*visura_, da, a, this);
  // Worked out again from the table even after Annulla, so the flag always reflects what the rows
  // hold now. Inserisci uses it to decide whether to ask for confirmation.
  lDirittiQuoteOk = DirittiQuoteCompleti(*visura_);
  if (corrente > 0) visura_->moveToKey(corrente);
}

// The tipo values are those given by the menus, 1 for Excel and 2 for Word. The current row is put
// back afterwards because the exporter is handed the live table.
void TImportaVisureForm::Esporta(int tipo) {
  const auto& esporta = shared::ServiziAree::pratiche().esportaImmobiliExcelWord;
  if (!esporta) return;
  Clessidra c;
  const qint64 corrente = modello_->chiave(modello_->rigaCorrente());
  esporta(*visura_, true, tipo);
  if (corrente > 0) visura_->moveToKey(corrente);
}

// The question about missing rights and shares is skipped only if the group editor has been used
// and left every row complete, since LeggiVisura clears the flag and ModificaGruppo alone sets it.
void TImportaVisureForm::Inserisci() {
  if (!lDirittiQuoteOk &&
      !shared::ChiediConferma(QStringLiteral("Non sono stati specificati i diritti e le quote trasferite, che possono essere "
                                             "inseriti tramite la funzione \"Modifica dati per gruppi di immobili\". "
                                             "Proseguire ugualmente?")))
    return;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QString errore;
  bool ok = false;
  {
    Clessidra c;
    // inseriti_ receives the count that EseguiImportaVisure reads once the dialog has closed.
    ok = InserisciImmobiliVisura(m->SessionDATA, *visura_, nIDPratica, ProvinciaDaComuni(m->SessionSYSTEM), &inseriti_, &errore);
  }
  // A failed insertion writes nothing, and the form stays open with the user's choices.
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire gli immobili della visura nella pratica"), errore);
    return;
  }
  accept();
}

// ---- The group editor ----

TModDirittoQuoteVisuraForm::TModDirittoQuoteVisuraForm(db::Table& tabella, int nStart, int nEnd, QWidget* parent)
    : QDialog(parent), tabella_(tabella) {
  setObjectName(QStringLiteral("ModDirittoQuoteVisuraForm"));
  setWindowTitle(QStringLiteral("Modifica dati per gruppi di immobili"));
  da_ = new QSpinBox(this);
  da_->setObjectName(QStringLiteral("cxSpinEditDA"));
  a_ = new QSpinBox(this);
  a_->setObjectName(QStringLiteral("cxSpinEditA"));
  // The range must be set before the values: a QSpinBox stops at 99 by default, so a proposed end
  // of 250 would be cut to 99.
  for (QSpinBox* s : {da_, a_}) s->setRange(1, 999999);
  diritto_ = new QCheckBox(QStringLiteral("Diritto trasferito: "), this);
  diritto_->setObjectName(QStringLiteral("cxCheckBoxDIRITTO"));
  testoDiritto_ = new QComboBox(this);
  testoDiritto_->setObjectName(QStringLiteral("cxComboBoxDIRITTO"));
  // The listed rights are suggestions, and other text can be typed; conferma trims it and keeps 20
  // characters.
  testoDiritto_->setEditable(true);
  testoDiritto_->addItems({QStringLiteral("PIENA PROPRIETA'"), QStringLiteral("NUDA PROPRIETA'"), QStringLiteral("COSTRUZIONE"),
                           QStringLiteral("USUFRUTTO"), QStringLiteral("USO/ABITAZIONE"), QStringLiteral("SUPERFICIE"),
                           QStringLiteral("ENFITEUSI")});
  quota_ = new QCheckBox(QStringLiteral("Quota trasferita: "), this);
  quota_->setObjectName(QStringLiteral("cxCheckBoxQUOTA"));
  divendo_ = new QLineEdit(QStringLiteral("1"), this);
  divendo_->setObjectName(QStringLiteral("cxSpinEditDIVENDO"));
  divore_ = new QLineEdit(QStringLiteral("1"), this);
  divore_->setObjectName(QStringLiteral("cxSpinEditDIVORE"));
  ubicazione_ = new QCheckBox(QStringLiteral("Ubicazione:"), this);
  ubicazione_->setObjectName(QStringLiteral("cxCheckBoxUBICAZIONE"));
  testoUbicazione_ = new QLineEdit(this);
  testoUbicazione_->setObjectName(QStringLiteral("cxTextEditUBICAZIONE"));
  testoUbicazione_->setMaxLength(80);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ButtonOK"));
  ok_->setDefault(true);
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));

  // Two zeros mean that no range was proposed, and the editor then offers 1 to the number of rows.
  // On an empty table max keeps the end at 1, the lowest value allowed.
  if (nStart != 0 || nEnd != 0) {
    da_->setValue(nStart);
    a_->setValue(nEnd);
  } else {
    da_->setValue(1);
    a_->setValue(std::max(1, tabella.recordCount()));
  }
  // Keeps the end from falling below the start. The connection on the next line is made after the
  // start was set, so the first minimum is given by hand. Later, with 3 to 5 shown, raising the
  // start to 8 moves the end to 8 too; lowering the start leaves the end where it is.
  a_->setMinimum(da_->value());
  connect(da_, &QSpinBox::valueChanged, this, [this](int v) { a_->setMinimum(v); });
  for (QCheckBox* c : {diritto_, quota_, ubicazione_}) connect(c, &QCheckBox::toggled, this, &TModDirittoQuoteVisuraForm::aggiornaOK);
  connect(ok_, &QPushButton::clicked, this, &TModDirittoQuoteVisuraForm::conferma);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

  auto* f = new QFormLayout;
  f->addRow(QStringLiteral(" Dal numero:"), da_);
  f->addRow(QStringLiteral(" Al numero:"), a_);
  f->addRow(diritto_, testoDiritto_);
  auto* q = new QHBoxLayout;
  q->addWidget(divendo_);
  q->addWidget(new QLabel(QStringLiteral("/"), this));
  q->addWidget(divore_);
  f->addRow(quota_, q);
  f->addRow(ubicazione_, testoUbicazione_);
  auto* p = new QHBoxLayout;
  p->addStretch();
  p->addWidget(ok_);
  p->addWidget(annulla);
  auto* l = new QVBoxLayout(this);
  l->addLayout(f);
  l->addLayout(p);
  // All three boxes start unticked, so this first call disables their fields and OK.
  aggiornaOK();
}

// Each field follows its tick box, and OK needs at least one tick, so a confirmation with nothing
// to change is not possible.
void TModDirittoQuoteVisuraForm::aggiornaOK() {
  testoDiritto_->setEnabled(diritto_->isChecked());
  divendo_->setEnabled(quota_->isChecked());
  divore_->setEnabled(quota_->isChecked());
  testoUbicazione_->setEnabled(ubicazione_->isChecked());
  ok_->setEnabled(diritto_->isChecked() || quota_->isChecked() || ubicazione_->isChecked());
}

// Gathers the ticked parts in a ModificaGruppo and applies them to the range. An unticked part
// stays unset and so leaves the rows' values alone. Bad input or a failed write returns without
// closing, so that the user can correct it.
void TModDirittoQuoteVisuraForm::conferma() {
  ModificaGruppo m;
  // A ticked box sets this part even when the text is empty, which is different from leaving the
  // box unticked.
  if (diritto_->isChecked()) m.diritto = testoDiritto_->currentText().trimmed().left(20);
  if (quota_->isChecked()) {
    bool okN = false, okD = false;
    // toInt fails on empty text, on decimals such as "1,5" and on numbers too large for an int,
    // and the flags catch these cases. A numerator of 0 passes; the denominator must be at least
    // 1, so a share never divides by zero.
    const int n = divendo_->text().trimmed().toInt(&okN), d = divore_->text().trimmed().toInt(&okD);
    if (!okN || n < 0) {
      shared::MostraMessaggio(QStringLiteral("Il numeratore della quota trasferita deve essere un numero intero"));
      divendo_->setFocus();
      divendo_->selectAll();
      return;
    }
    if (!okD || d < 1) {
      shared::MostraMessaggio(QStringLiteral("Il denominatore della quota trasferita deve essere un numero intero non inferiore a 1"));
      divore_->setFocus();
      divore_->selectAll();
      return;
    }
    m.quota = std::make_pair(n, d);
  }
  if (ubicazione_->isChecked()) m.ubicazione = testoUbicazione_->text();
  QString errore;
  if (!ApplicaModificaGruppo(tabella_, da_->value(), a_->value(), m, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile modificare gli immobili della visura"), errore);
    return;
  }
  accept();
}

// ---- Entries ----

int EseguiImportaVisure(const QString& fileName, qint64 idPratica, db::Table* immobili, QWidget* parent) {
  if (!parent) parent = QApplication::activeWindow();
  const QString file = fileName.isEmpty() ? scegliVisura(parent) : fileName;
  // A cancelled choice and a path that does not exist both count as nothing inserted, without a
  // message.
  if (file.isEmpty() || !QFileInfo::exists(file)) return 0;
  int inseriti = 0;
  {
    // The form lives only in this block, so its memory table is dropped before the caller's table
    // is refreshed. The count must be copied out while the form still exists.
    TImportaVisureForm f(file, idPratica, parent);
    if (f.LeggiVisura()) {
      f.exec();
      inseriti = f.inseriti();
    }
  }
  // The caller's list is read again only if it is open and rows were really added.
  if (immobili && immobili->isActive() && inseriti > 0) immobili->refresh();
  return inseriti;
}

// Returns when the dialog closes, with any changes already written to tabella. There is no result,
// so the caller has to look at the table, as TImportaVisureForm::ModificaGruppo does.
void EseguiModDirittoQuoteVisura(db::Table& tabella, int nStart, int nEnd, QWidget* parent) {
  TModDirittoQuoteVisuraForm f(tabella, nStart, nEnd, parent);
  f.exec();
}

// Makes the import available to other areas through the shared services, so they need not depend
// on this form. The count is dropped here; callers see the result through their immobili table,
// refreshed when rows were added.
void registraServiziVisure() {
  shared::ServiziAree::pratiche().importaVisure = [](const QString& file, qint64 pratica, db::Table& immobili) {
    EseguiImportaVisure(file, pratica, &immobili);
  };
}

}  // namespace cadastre
