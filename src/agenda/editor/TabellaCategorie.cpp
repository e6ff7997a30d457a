/*
 * Edits the category rows directly in the database and returns the one the user double-clicks. The
 * grid is filled by ricarica(), and each edit of a text or a colour is then written by its own
 * UPDATE, with no separate save step. The row's first item carries the identifier and the colour,
 * which the write methods and the result read back. Adding and deleting go to the database first
 * and then reload the grid. Without an open data session the loading and writing methods do
 * nothing.
 */
#include "agenda/editor/TabellaCategorie.h"

#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {
// Null when there is no main form or its data session is closed; the callers test for it before
// each query.
db::Session* sessione() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->SessionDATA.isOpen() ? &m->SessionDATA : nullptr;
}
QIcon campione(int colore) {
  QPixmap p(28, 12);
  p.fill(ColoreDaArchivio(colore));
  QPainter g(&p);
  g.setPen(Qt::darkGray);
  // The outline is one pixel wide, so a 27 by 11 rectangle ends exactly on the last column and row
  // of the 28 by 12 swatch.
  g.drawRect(0, 0, 27, 11);
  return QIcon(p);
}
constexpr int kRigheDispari = 16776176;
}  // namespace

const QList<int>& ColoriCategoria() {
  // Built at the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const QList<int> colori = [] {
    QList<int> c;
    static const char* const html4[] = {"black", "silver", "gray", "white", "maroon", "red", "purple", "fuchsia",
                                        "green", "lime",   "olive", "yellow", "navy", "blue", "teal", "aqua"};
    for (const char* nome : html4) c << ColoreInArchivio(QColor(QLatin1String(nome)));
    c << 16563620 << 12576634 << 16756187 << 8161535 << 6019067 << 7911679 << 14407238 << 14803425 << 15565908 << 4831057
      << 2564572;
    return c;
  }();
  return colori;
}

// The lowest byte is red, then green, then blue: 255 is pure red, and navy (0, 0, 128) is stored
// as 128 << 16 = 8388608. The masks drop anything above the 24 bits.
QColor ColoreDaArchivio(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int ColoreInArchivio(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void CaricaCategorie(QComboBox* combo) {
  // Cleared before the session is tested, so a closed session or a failed query leaves the
  // drop-down empty, not with old entries.
  combo->clear();
  db::Session* s = sessione();
  if (!s) return;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, COLORE, IDUNICO FROM CATEGORIE WHERE TIPO = 11 ORDER BY TIPO, DESCRIZIONE"));
  if (!q.open()) return;
  for (; !q.eof(); q.next()) {
    combo->addItem(campione(q.value(1).toInt()), q.value(0).toString(), q.value(1).toInt());
    // addItem carries a single value, which goes to Qt::UserRole; the identifier has to be set
    // afterwards on the item just added.
    combo->setItemData(combo->count() - 1, q.value(2), Qt::UserRole + 1);
  }
}

TabellaCategorieForm::TabellaCategorieForm(bool mostraColore, bool soloDescrizioni, QWidget* parent)
    : QDialog(parent), mostraColore_(mostraColore) {
  setObjectName(QStringLiteral("TabellaCategorieSchedulerForm"));
  setWindowTitle(soloDescrizioni ? QStringLiteral("Tabella categorie") : QStringLiteral("Tabella categorie eventi agenda e to-do-list"));
  TitoloBANDA = new QLabel(soloDescrizioni ? QStringLiteral("     Descrizione categorie")
                                           : QStringLiteral("     Descrizione e colore visualizzato nell'agenda"));
  TitoloBANDA->setStyleSheet(QStringLiteral("background: #404040; color: white; font-weight: bold; padding: 4px;"));
  ButtonMENU = new QToolButton;
  ButtonMENU->setText(QStringLiteral("▼"));
  ButtonMENU->setPopupMode(QToolButton::InstantPopup);
  PopupMenu = new QMenu(this);
  QAction* appendi = PopupMenu->addAction(QStringLiteral("Appendi"), this, &TabellaCategorieForm::Appendi);
  appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  QAction* elimina = PopupMenu->addAction(QStringLiteral("Elimina"), this, &TabellaCategorieForm::Elimina);
  elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // The dialog gets the actions too, so their shortcuts work while the menu is closed.
  addActions({appendi, elimina});
  ButtonMENU->setMenu(PopupMenu);
  Grid = new QTableWidget(0, 2);
  Grid->setObjectName(QStringLiteral("cxGridCATEGORIE"));
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setAlternatingRowColors(true);
  QPalette p = Grid->palette();
  p.setColor(QPalette::AlternateBase, ColoreDaArchivio(kRigheDispari));
  Grid->setPalette(p);
  Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  Grid->setColumnWidth(1, 150);
  // The colour column is only hidden: its drop-downs are still built, and the result of a double
  // click still carries the colour.
  Grid->setColumnHidden(1, !mostraColore);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"));
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  auto* banda = new QHBoxLayout;
  banda->setSpacing(0);
  banda->addWidget(ButtonMENU);
  banda->addWidget(TitoloBANDA, 1);
  auto* l = new QVBoxLayout(this);
  l->addLayout(banda);
  l->addWidget(Grid, 1);
  auto* basso = new QHBoxLayout;
  basso->addStretch(1);
  basso->addWidget(ButtonCHIUDI);
  l->addLayout(basso);
  resize(mostraColore ? 520 : 380, 420);
  // The signal comes for a change of the item's data roles as well as of its text, so code that
  // sets either must block it when no write is wanted.
  connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (i->column() == 0) scriviDescrizione(i->row());
  });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) {
    QTableWidgetItem* i = Grid->item(riga, 0);
    if (!i) return;
    // The text and the stored colour are joined by a tab, for example "RIUNIONE", a tab, "255".
    // This is the one place that fills cResult; leaving by "Chiudi" keeps it empty.
    cResult = i->text() + QLatin1Char('\t') + QString::number(i->data(Qt::UserRole + 1).toInt());
    accept();
  });
  ricarica();
}

void TabellaCategorieForm::ricarica() {
  // Filling the grid would otherwise raise itemChanged and send an UPDATE for rows that are only
  // being loaded.
  const QSignalBlocker b(Grid);
  Grid->setRowCount(0);
  db::Session* s = sessione();
  if (!s) return;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE, COLORE FROM CATEGORIE WHERE TIPO = 11 ORDER BY TIPO, DESCRIZIONE"));
  if (!q.open()) return;
  for (; !q.eof(); q.next()) {
    const int riga = Grid->rowCount();
    Grid->insertRow(riga);
    auto* d = new QTableWidgetItem(q.value(1).toString());
    d->setData(Qt::UserRole, q.value(0));
    d->setData(Qt::UserRole + 1, q.value(2).toInt());
    Grid->setItem(riga, 0, d);
    auto* colori = new QComboBox;
    colori->setIconSize(QSize(28, 12));
    for (int c : ColoriCategoria()) colori->addItem(campione(c), QString(), c);
    int i = colori->findData(q.value(2).toInt());
    // A stored colour outside the fixed list is added to this row's drop-down alone, so that it is
    // shown as it is; otherwise the index would be -1 and no colour would appear selected.
    if (i < 0) {
      colori->addItem(campione(q.value(2).toInt()), QString(), q.value(2).toInt());
      i = colori->count() - 1;
    }
    colori->setCurrentIndex(i);
    // Connected after the initial setCurrentIndex, so loading writes nothing. The row is asked of
    // the item when the colour changes, not captured as a number.
    connect(colori, &QComboBox::currentIndexChanged, this, [this, colori, d] {
      scriviColore(d->row(), colori->currentData().toInt());
    });
    Grid->setCellWidget(riga, 1, colori);
  }
  Grid->setToolTip(Grid->rowCount() == 0 ? QStringLiteral("Nessun record inserito.") : QString());
}

void TabellaCategorieForm::scriviDescrizione(int riga) {
  QTableWidgetItem* i = Grid->item(riga, 0);
  db::Session* s = sessione();
  if (!i || !s) return;
  const QString testo = i->text().toUpper();
  if (testo != i->text()) {
    // The upper-case text is put back into the cell under a blocker, since setText would raise
    // itemChanged and call this method again. Typing "riunione" shows and stores "RIUNIONE".
    const QSignalBlocker b(Grid);
    i->setText(testo);
  }
  s->execute(QStringLiteral("UPDATE CATEGORIE SET DESCRIZIONE = ? WHERE IDUNICO = ?"), {testo, i->data(Qt::UserRole)});
}

void TabellaCategorieForm::scriviColore(int riga, int colore) {
  QTableWidgetItem* i = Grid->item(riga, 0);
  db::Session* s = sessione();
  if (!i || !s) return;
  // The item is kept in step with the database, so a double click after a colour change returns
  // the new colour without a reload.
  i->setData(Qt::UserRole + 1, colore);
  s->execute(QStringLiteral("UPDATE CATEGORIE SET COLORE = ? WHERE IDUNICO = ?"), {colore, i->data(Qt::UserRole)});
}

void TabellaCategorieForm::Appendi() {
  db::Session* s = sessione();
  if (!s) return;
  s->execute(QStringLiteral("INSERT INTO CATEGORIE (TIPO, DESCRIZIONE, COLORE) VALUES (11, ?, ?)"),
             {QStringLiteral("NUOVA ..."), 16777215});
  ricarica();
  // The reload sorts by description, so the row is looked up by its placeholder text. When several
  // rows still bear that text, the last match becomes the current one.
  const QList<QTableWidgetItem*> nuova = Grid->findItems(QStringLiteral("NUOVA ..."), Qt::MatchExactly);
  if (!nuova.isEmpty()) Grid->setCurrentItem(nuova.last());
}

void TabellaCategorieForm::Elimina() {
  db::Session* s = sessione();
  // currentRow() is -1 when no row is current; the method then ends before asking anything.
  QTableWidgetItem* i = Grid->currentRow() >= 0 ? Grid->item(Grid->currentRow(), 0) : nullptr;
  if (!s || !i) return;
  if (!shared::ChiediConfermaOK(QStringLiteral("Eliminare la categoria selezionata?"))) return;
  s->execute(QStringLiteral("DELETE FROM CATEGORIE WHERE IDUNICO = ?"), {i->data(Qt::UserRole)});
  ricarica();
}

QString EseguiTabellaCategorieScheduler(bool mostraColore, bool soloDescrizioni) {
  TabellaCategorieForm f(mostraColore, soloDescrizioni, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.exec();
  return f.cResult;
}

}  // namespace agenda
