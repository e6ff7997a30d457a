/*
 * Turns the three stored texts of a manual grid into an editable table and back. The texts are
 * parsed into a TabellaManuale, which the dialog loads into its item model. While the dialog is
 * open, the model holds cell texts and alignment codes, the grid's header holds the column widths
 * and a spin box holds the conditional column. On acceptance these are gathered into a new
 * TabellaManuale and written out as text. The caller's strings change only at that last step, so a
 * cancelled dialog leaves them as they were.
 */
#include "printing/designer/DialogoGrigliaManuale.h"

#include "platform/db/Session.h"
#include "printing/designer/DialogoColonne.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace printing {

namespace {

// The alignment code of a cell: the dialog's hidden second grid, kept on the cell itself.
constexpr int RuoloAllineamento = Qt::UserRole + 1;
// Both the width the dialog starts from and the lower limit when it is fitted to the element.
constexpr int LarghezzaMinimaDialogo = 320;
// Used for new columns, for columns whose stored width is missing, and as the fallback when the
// texts are written, so all three agree.
constexpr int LarghezzaColonnaPredefinita = 64;

// Display only: the code itself is kept separately under RuoloAllineamento. Case and outer blanks
// are ignored, so " d " aligns right. "A", an empty code and an unknown one look the same as "S"
// on screen but remain different codes when saved.
Qt::Alignment allineamentoDiCodice(const QString& codice) {
  const QString c = codice.trimmed().toUpper();
  if (c == QLatin1String("S")) return Qt::AlignLeft | Qt::AlignVCenter;
  if (c == QLatin1String("C")) return Qt::AlignHCenter | Qt::AlignVCenter;
  if (c == QLatin1String("D")) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The code goes into the text, the voice into the menu. allineamentoCorrente accepts only codes
// listed here, and a code without its own branch in allineamentoDiCodice is drawn left-aligned.
const struct {
  const char* codice;
  const char* voce;
} kAllineamenti[] = {{"A", "Automatico"}, {"S", "Sinistra"}, {"C", "Centro"}, {"D", "Destra"}};

}  // namespace

// The result is always rectangular: at least one column, and every row of cells and codes exactly
// as long as the width list. The later steps index by row and column on that basis. For example,
// the column lines "1 TAB 80 TAB 0" and "2 TAB 120 TAB 1" give widths 80 and 120 and conditional
// column 2.
TabellaManuale LeggiTabellaManuale(const QString& colonne, const QString& righe, const QString& allineamenti) {
  TabellaManuale t;
  const QStringList col = RigheTestoGriglia(colonne);
  const int n = col.isEmpty() ? 3 : int(col.size());
  t.larghezze = QVector<int>(n, -1);
  bool marcata = false;
  for (int c = 0; c < col.size(); ++c) {
    const QStringList f = col.at(c).split(QLatin1Char('\t'));
    bool ok = false;
    // A line with no second field yields an empty string here, the conversion fails and the width
    // stays at -1, which later becomes the default width.
    const int w = f.value(1).trimmed().toInt(&ok);
    if (ok) t.larghezze[c] = w;
    // Only the first marked line counts; marcata is needed because colonnaCondizionale already
    // starts at 1 and so cannot tell "found" from "not found".
    if (!marcata && f.size() == 3 && f.at(2).trimmed() == QLatin1String("1")) {
      t.colonnaCondizionale = c + 1;
      marcata = true;
    }
  }
  const QStringList rig = RigheTestoGriglia(righe);
  const int righeDati = rig.isEmpty() ? 3 : int(rig.size());
  for (int r = 0; r < righeDati; ++r) {
    // The row count may be the default three with no text behind it, hence the test on r. With
    // three columns, "a TAB b" becomes a, b and an empty cell, while a fourth field would be cut
    // off by mid.
    QStringList celle = r < rig.size() ? rig.at(r).split(QLatin1Char('\t')) : QStringList();
    while (celle.size() < n) celle << QString();
    t.celle << celle.mid(0, n);
    t.allineamenti << QStringList(n, QString());
  }
  const QStringList al = RigheTestoGriglia(allineamenti);
  // Codes are laid over the empty ones made above. Both bounds are checked because this text may
  // have more rows or columns than the cells do; the surplus is ignored.
  for (int r = 0; r < al.size() && r < righeDati; ++r) {
    const QStringList codici = al.at(r).split(QLatin1Char('\t'));
    for (int c = 0; c < codici.size() && c < n; ++c) t.allineamenti[r][c] = codici.at(c);
  }
  return t;
}

// The three outputs are cleared first, so whatever they held is replaced, not extended. Column
// numbers are written from 1 by position: the second column, 120 wide and conditional, becomes "2
// TAB 120 TAB 1".
void ScriviTabellaManuale(const TabellaManuale& t, QString& colonne, QString& righe, QString& allineamenti, int larghezzaPredefinita) {
  colonne.clear();
  righe.clear();
  allineamenti.clear();
  const int n = int(t.larghezze.size());
  for (int c = 0; c < n; ++c) {
    const int w = t.larghezze.at(c) >= 0 ? t.larghezze.at(c) : larghezzaPredefinita;
    colonne += QString::number(c + 1) + QLatin1Char('\t') + QString::number(w) + QLatin1Char('\t') +
               (c + 1 == t.colonnaCondizionale ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\r\n");
  }
  for (int r = 0; r < t.celle.size(); ++r) {
    QStringList celle, codici;
    // A row missing from the alignments gives an empty list, and each of its cells is then written
    // as "A".
    const QStringList al = t.allineamenti.value(r);
    for (int c = 0; c < n; ++c) {
      // The blank written for an empty cell matters most in a one-column grid: an empty line would
      // be skipped on reading and the row would be lost.
      celle << CampoTestoGriglia(t.celle.at(r).value(c));
      const QString a = al.value(c);
      codici << (a.isEmpty() ? QStringLiteral("A") : a);
    }
    righe += celle.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    allineamenti += codici.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
}

// Each name is wrapped as a FATTURE variable, so "TOTALESPESE" becomes "$FATTURE.TOTALESPESE$".
// The order here is the order in the menu.
QStringList VariabiliGrigliaManuale() {
  static const char* const nomi[] = {
      "ALIQUOTAIVA",           "PERCSCONTO",           "TOTONORARIO",
      "TOTONORARIONETTO",      "TOTALESPESE",          "TOTALESPESENETTO",
      "TOTALEESCLUSONETTO",    "ELENCOONORARI-DESC",   "ELENCOONORARI-IMPORTO",
      "ELENCOSPESE-DESC",      "ELENCOSPESE-IMPORTO",  "ELENCOSPESEESENTI-DESC",
      "ELENCOSPESEESENTI-IMPORTO", "ELENCOONORARIACCONTO-DESC", "ELENCOONORARIACCONTO-IMPORTO",
      "ELENCOSPESEACCONTO-DESC",   "ELENCOSPESEACCONTO-IMPORTO", "ELENCOSPESEESENTIACCONTO-DESC",
      "ELENCOSPESEESENTIACCONTO-IMPORTO", "TOTALESENZASPESE"};
  QStringList r;
  for (const char* n : nomi) r << QStringLiteral("$FATTURE.") + QString::fromLatin1(n) + QLatin1Char('$');
  return r;
}

GridDatiForm::GridDatiForm(const QString& cMemo1, const QString& cMemo2, const QString& cMemo3, int nWidth, const QStringList& fatture,
                           QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("GridDatiForm"));
  setWindowTitle(QStringLiteral("Gestione tabella manuale"));

  modello_ = new QStandardItemModel(this);
  GridDATI = new QTableView(this);
  GridDATI->setObjectName(QStringLiteral("GridDATI"));
  GridDATI->setModel(modello_);
  GridDATI->verticalHeader()->hide();
  // Allows narrow stored widths, which the style's own minimum would otherwise enlarge. Together
  // with the stretching turned off below, this keeps the header from altering widths that are
  // later read back from it.
  GridDATI->horizontalHeader()->setMinimumSectionSize(1);
  GridDATI->horizontalHeader()->setDefaultSectionSize(LarghezzaColonnaPredefinita);
  GridDATI->horizontalHeader()->setStretchLastSection(false);
  GridDATI->horizontalHeader()->setHighlightSections(false);
  // The vertical bar always takes its place, so the cells' width does not change with the rows.
  GridDATI->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  GridDATI->setSelectionMode(QAbstractItemView::SingleSelection);
  GridDATI->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  GridDATI->setWordWrap(false);

  SpinNUMEROCOLONNE = new QSpinBox(this);
  SpinNUMEROCOLONNE->setObjectName(QStringLiteral("SpinNUMEROCOLONNE"));
  SpinNUMEROCOLONNE->setRange(1, 99);
  SpinCOLONNACONDIZIONALE = new QSpinBox(this);
  SpinCOLONNACONDIZIONALE->setObjectName(QStringLiteral("SpinCOLONNACONDIZIONALE"));
  SpinCOLONNACONDIZIONALE->setRange(1, 1);
  SpinCOLONNACONDIZIONALE->setToolTip(QStringLiteral("Non stampa la riga se il valore nella colonna è nullo"));
  connect(SpinNUMEROCOLONNE, &QSpinBox::valueChanged, this, &GridDatiForm::cambiaNumeroColonne);

  auto* destra = new QVBoxLayout;
  auto* campi = new QFormLayout;
  campi->addRow(QStringLiteral("Numero colonne:"), SpinNUMEROCOLONNE);
  campi->addRow(QStringLiteral("Colonna condizionale:"), SpinCOLONNACONDIZIONALE);
  destra->addLayout(campi);
  // Each command adds its button to the right-hand column as it is created, so the order of these
  // calls is the order of the buttons.
  auto azione = [&](QAction*& a, const char* nome, const QString& testo, const QKeySequence& tasto, void (GridDatiForm::*metodo)()) {
    a = ComandoDialogo(this, destra, nome, testo, tasto);
    connect(a, &QAction::triggered, this, metodo);
  };
  azione(ActionAPPENDIRIGA, "ActionAPPENDIRIGA", QStringLiteral("Appendi riga"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
         &GridDatiForm::AppendiRiga);
  azione(ActionINSERISCIRIGA, "ActionINSERISCIRIGA", QStringLiteral("Inserisci riga"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         &GridDatiForm::InserisciRiga);
  azione(ActionELIMINARIGA, "ActionELIMINARIGA", QStringLiteral("Elimina riga"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
         &GridDatiForm::EliminaRiga);

  PopupMenuVARIABILI = new QMenu(QStringLiteral("Inserisci variabile"), this);
  PopupMenuVARIABILI->setObjectName(QStringLiteral("PopupMenuVARIABILI"));
  // The text is captured by value because the entry is triggered long after the loop variable is
  // gone.
  auto voceVariabile = [this](const QString& v) {
    QAction* a = PopupMenuVARIABILI->addAction(v);
    a->setData(v);
    connect(a, &QAction::triggered, this, [this, v] { InserisciVariabile(v); });
  };
  voceVariabile(QStringLiteral("$LINEA$"));
  PopupMenuVARIABILI->addSeparator();
  for (const QString& v : VariabiliGrigliaManuale()) voceVariabile(v);
  PopupMenuVARIABILI->addSeparator();
  QStringList ordinati = fatture;
  ordinati.sort();
  for (const QString& f : ordinati) voceVariabile(QStringLiteral("$FATTURE.") + f + QLatin1Char('$'));

  PopupMenuALLINEAMENTO = new QMenu(QStringLiteral("Allineamento"), this);
  PopupMenuALLINEAMENTO->setObjectName(QStringLiteral("PopupMenuALLINEAMENTO"));
  auto* gruppo = new QActionGroup(this);
  for (const auto& a : kAllineamenti) {
    QAction* voce = PopupMenuALLINEAMENTO->addAction(QString::fromLatin1(a.voce));
    voce->setCheckable(true);
    voce->setData(QString::fromLatin1(a.codice));
    gruppo->addAction(voce);
    connect(voce, &QAction::triggered, this, [this, c = QString::fromLatin1(a.codice)] { ImpostaAllineamento(c); });
  }
  connect(PopupMenuALLINEAMENTO, &QMenu::aboutToShow, this, &GridDatiForm::aggiornaMenuAllineamento);

  // Takes the button's text from the menu's title, so both menus must exist before it is called.
  auto bottoneMenu = [&](QToolButton*& b, const char* nome, QMenu* menu) {
    b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(menu->title());
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    destra->addWidget(b);
  };
  bottoneMenu(ButtonVARIABILE, "ButtonVARIABILE", PopupMenuVARIABILI);
  bottoneMenu(ButtonALLINEAMENTO, "ButtonALLINEAMENTO", PopupMenuALLINEAMENTO);
  destra->addStretch(1);

  // The grid's context menu is built from its own action list; the two menu actions appear there
  // as submenus, sharing their entries with the buttons.
  GridDATI->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridDATI->addActions({ActionAPPENDIRIGA, ActionINSERISCIRIGA, ActionELIMINARIGA, PopupMenuVARIABILI->menuAction(),
                        PopupMenuALLINEAMENTO->menuAction()});

  PulsantiConfermaAnnulla(this, destra, ButtonCONFERMA, ButtonANNULLA);

  auto* l = new QHBoxLayout(this);
  l->addWidget(GridDATI, 1);
  l->addLayout(destra);
  resize(LarghezzaMinimaDialogo, 420);

  // Needs the model, the spin boxes and the grid to exist already. The width is fitted afterwards,
  // once the layout is in place, because adattaLarghezza works through it.
  carica(LeggiTabellaManuale(cMemo1, cMemo2, cMemo3));
  shared::InstallaGestoriForm(this);
  adattaLarghezza(nWidth);
  if (modello_->rowCount() > 0) GridDATI->setCurrentIndex(modello_->index(0, 0));
}

GridDatiForm::~GridDatiForm() = default;

void GridDatiForm::carica(const TabellaManuale& t) {
  const int n = int(t.larghezze.size());
  modello_->clear();
  modello_->setColumnCount(n);
  modello_->setRowCount(int(t.celle.size()));
  for (int r = 0; r < t.celle.size(); ++r)
    for (int c = 0; c < n; ++c) {
      auto* item = new QStandardItem(t.celle.at(r).value(c));
      const QString codice = t.allineamenti.value(r).value(c);
      // A cell without a code gets none here, so tabella returns it empty and the writer decides
      // on "A".
      if (!codice.isEmpty()) item->setData(codice, RuoloAllineamento);
      item->setData(int(allineamentoDiCodice(codice)), Qt::TextAlignmentRole);
      modello_->setItem(r, c, item);
    }
  // Widths can be set only now that the model has its columns; clearing the model discards the
  // header's earlier sections.
  for (int c = 0; c < n; ++c) GridDATI->setColumnWidth(c, t.larghezze.at(c) >= 0 ? t.larghezze.at(c) : LarghezzaColonnaPredefinita);
  {
    // The model already has its n columns, so the change must not reach cambiaNumeroColonne.
    const QSignalBlocker b(SpinNUMEROCOLONNE);
    SpinNUMEROCOLONNE->setValue(n);
  }
  // The maximum goes first: it starts at 1, and a stored column 2 would otherwise be cut back to
  // 1.
  SpinCOLONNACONDIZIONALE->setMaximum(n);
  SpinCOLONNACONDIZIONALE->setValue(std::clamp(t.colonnaCondizionale, 1, n));
}

void GridDatiForm::adattaLarghezza(int nWidth) {
  // Widths are measured in the designer's units only when the cells here are as wide
  // as the element there: step the dialog's width until they are.
  // The cells' width is measured from the grid's box: a dialog not shown yet has
  // laid out its grid, not the grid's own viewport.
  auto larghezzaCelle = [this] {
    return GridDATI->width() - 2 * GridDATI->frameWidth() - GridDATI->verticalScrollBar()->sizeHint().width();
  };
  // A hidden dialog gets no resize events: its layout is applied by hand at each step.
  auto applica = [this](int w) {
    resize(w, height());
    layout()->setGeometry(rect());
  };
  layout()->activate();
  applica(width());
  // Moves one pixel per pass: with cells 480 wide and nWidth 500, twenty passes widen the dialog
  // by 20 if the grid takes all the added space. The pass limit ends the loop if the two widths
  // never meet.
  for (int passi = 0; passi < 4000; ++passi) {
    const int cella = larghezzaCelle();
    if (cella == nWidth) break;
    const int w = width() + (cella < nWidth ? 1 : -1);
    if (w < LarghezzaMinimaDialogo) break;
    const int prima = width();
    applica(w);
    if (width() == prima) break;  // the layout allows no narrower dialog
  }
  if (width() < LarghezzaMinimaDialogo) resize(LarghezzaMinimaDialogo, height());
}

// Lowering the number discards the texts and codes of the columns on the right; raising it again
// brings back empty ones. The new maximum also pulls the conditional column down, for example from
// 5 to 3 when three columns remain.
void GridDatiForm::cambiaNumeroColonne(int n) {
  modello_->setColumnCount(n);
  SpinCOLONNACONDIZIONALE->setMaximum(n);
}

// Widths come from the header, so columns dragged by the user are included. Cells in added rows or
// columns have no item until something is set in them, and count as empty text with no code.
TabellaManuale GridDatiForm::tabella() const {
  TabellaManuale t;
  const int n = modello_->columnCount();
  for (int c = 0; c < n; ++c) t.larghezze << GridDATI->columnWidth(c);
  t.colonnaCondizionale = SpinCOLONNACONDIZIONALE->value();
  for (int r = 0; r < modello_->rowCount(); ++r) {
    QStringList celle, codici;
    for (int c = 0; c < n; ++c) {
      const QStandardItem* item = modello_->item(r, c);
      celle << (item ? item->text() : QString());
      codici << (item ? item->data(RuoloAllineamento).toString() : QString());
    }
    t.celle << celle;
    t.allineamenti << codici;
  }
  return t;
}

void GridDatiForm::testi(QString& colonne, QString& righe, QString& allineamenti) const {
  ScriviTabellaManuale(tabella(), colonne, righe, allineamenti, LarghezzaColonnaPredefinita);
}

void GridDatiForm::AppendiRiga() {
  modello_->insertRow(modello_->rowCount());
  // With no current cell the column is -1, and max turns it into the first one.
  GridDATI->setCurrentIndex(modello_->index(modello_->rowCount() - 1, std::max(0, GridDATI->currentIndex().column())));
}

void GridDatiForm::InserisciRiga() {
  const QModelIndex i = GridDATI->currentIndex();
  if (!i.isValid()) return AppendiRiga();
  // The selected row and those below move down by one; the selected place is left empty.
  modello_->insertRow(i.row());
  // The index was taken before the insertion, so its row number now denotes the new empty row.
  GridDATI->setCurrentIndex(modello_->index(i.row(), i.column()));
}

void GridDatiForm::EliminaRiga() {
  const QModelIndex i = GridDATI->currentIndex();
  if (!i.isValid()) return;
  // Row and column are copied before the removal, since the current index moves with it. Deleting
  // the last of four rows (row 3) leaves three, and min then selects row 2.
  const int riga = i.row(), colonna = i.column();
  if (modello_->rowCount() > 1) {
    modello_->removeRow(riga);
  } else {
    // The grid keeps one data row: the only one is emptied instead.
    modello_->removeRow(riga);
    modello_->insertRow(0);
  }
  GridDATI->setCurrentIndex(modello_->index(std::min(riga, modello_->rowCount() - 1), colonna));
}

// Does nothing without a current cell. Yes replaces the text; No appends after a blank, so
// "Totale" becomes "Totale $LINEA$"; any other answer leaves the cell alone.
void GridDatiForm::InserisciVariabile(const QString& variabile) {
  const QModelIndex i = GridDATI->currentIndex();
  if (!i.isValid()) return;
  const int r = shared::ChiediConfermaSiNoAnnulla(
      QStringLiteral("Variabile: ") + variabile + QStringLiteral("\n\nPer sovrascrivere il contenuto della cella selezionata premere SI") +
      QStringLiteral("\nPer inserire la variabile in coda alla cella premere NO"));
  if (r == int(shared::Pulsante::Yes)) modello_->setData(i, variabile);
  else if (r == int(shared::Pulsante::No)) modello_->setData(i, QString(i.data().toString() + QLatin1Char(' ') + variabile));
}

void GridDatiForm::ImpostaAllineamento(const QString& codice) {
  const QModelIndex i = GridDATI->currentIndex();
  if (!i.isValid()) return;
  // Both roles must change together: the first is what gets saved, the second only what the grid
  // shows.
  modello_->setData(i, codice, RuoloAllineamento);
  modello_->setData(i, int(allineamentoDiCodice(codice)), Qt::TextAlignmentRole);
}

// Without a current cell, or with a code not in the table, the answer is "A". The stored code is
// not changed by this, so an unknown one is still written back as it was.
QString GridDatiForm::allineamentoCorrente() const {
  const QString c = GridDATI->currentIndex().data(RuoloAllineamento).toString().trimmed().toUpper();
  for (const auto& a : kAllineamenti)
    if (c == QLatin1String(a.codice)) return c;
  return QStringLiteral("A");
}

// Runs each time the menu is about to open, as the current cell may have changed. Checking an
// entry from code does not emit triggered, so ImpostaAllineamento is not called.
void GridDatiForm::aggiornaMenuAllineamento() {
  const QString c = allineamentoCorrente();
  for (QAction* a : PopupMenuALLINEAMENTO->actions()) a->setChecked(a->data().toString() == c);
}

bool EseguiGridDati(QWidget* parent, QString& cMemo1, QString& cMemo2, QString& cMemo3, int nWidth) {
  QStringList fatture;
  db::TableDef def;
  // Without a main window or a description of the table the list stays empty, and the variables
  // menu simply lacks those last entries.
  if (shared::MainForm() && shared::MainForm()->SessionDATA.describeTable(QStringLiteral("FATTURE"), &def))
    for (const db::FieldDef& f : def.fields) fatture << f.name;
  GridDatiForm f(cMemo1, cMemo2, cMemo3, nWidth, fatture, parent);
  if (f.exec() != QDialog::Accepted) return false;
  f.testi(cMemo1, cMemo2, cMemo3);
  return true;
}

}  // namespace printing
