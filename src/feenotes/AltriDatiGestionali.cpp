/*
 * Edits a small table of four-value rows that travels as one string, with tabs between values and
 * CRLF between rows. EseguiAltriDatiGestionali opens the dialog on that string; the constructor
 * splits it into grid rows through RigheAltriDati, and conferma checks the grid and joins it again
 * through TestoAltriDati. The text in cResult links the dialog to its caller: it starts as the
 * input and changes only when each row has passed the checks.
 */
#include "feenotes/AltriDatiGestionali.h"

#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace feenotes {

namespace {
constexpr int kValori = 4;
const QString kFineRiga = QStringLiteral("\r\n");
}  // namespace

// Empty text gives no rows, whereas splitting it would give one blank row. Each row leaves with
// exactly kValori values: "A\tB" becomes A, B and two empty strings, and a fifth value is dropped.
QList<QStringList> RigheAltriDati(const QString& testo) {
  QList<QStringList> righe;
  if (testo.isEmpty()) return righe;
  for (const QString& riga : testo.split(kFineRiga)) {
    QStringList v = riga.split(QLatin1Char('\t'));
    while (v.size() < kValori) v.append(QString());
    righe.append(v.mid(0, kValori));
  }
  return righe;
}

// Inverse of RigheAltriDati, with no CRLF after the last row because a trailing one would be read
// back as an extra blank row. Values must contain no tab or CRLF, since nothing escapes them.
QString TestoAltriDati(const QList<QStringList>& righe) {
  QStringList testo;
  for (const QStringList& r : righe) {
    QStringList v = r.mid(0, kValori);
    while (v.size() < kValori) v.append(QString());
    testo.append(v.join(QLatin1Char('\t')));
  }
  return testo.join(kFineRiga);
}

AltriDatiGestionaliForm::AltriDatiGestionaliForm(const QString& testo, QWidget* parent) : QDialog(parent), cResult(testo) {
  setObjectName(QStringLiteral("AltriDatiGestionaliForm"));
  setWindowTitle(QStringLiteral("Altri dati gestionali per fatturazione elettronica"));
  auto* l = new QVBoxLayout(this);
  Grid = new QTableWidget(0, kValori, this);
  Grid->setObjectName(QStringLiteral("GridALTRIDATI"));
  Grid->setHorizontalHeaderLabels(
      {QStringLiteral("Tipo"), QStringLiteral("Descrizione"), QStringLiteral("Numero"), QStringLiteral("Data")});
  Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With this policy the actions added to the grid form its context menu.
  Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* appendiA = new QAction(QStringLiteral("Appendi"), this);
  appendiA->setObjectName(QStringLiteral("ActionAPPENDI"));
  appendiA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  auto* eliminaA = new QAction(QStringLiteral("Elimina"), this);
  eliminaA->setObjectName(QStringLiteral("ActionELIMINA"));
  eliminaA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Grid->addAction(appendiA);
  Grid->addAction(eliminaA);
  connect(appendiA, &QAction::triggered, this, &AltriDatiGestionaliForm::appendi);
  connect(eliminaA, &QAction::triggered, this, &AltriDatiGestionaliForm::elimina);
  l->addWidget(Grid);
  for (const QStringList& r : RigheAltriDati(testo)) {
    const int n = Grid->rowCount();
    Grid->insertRow(n);
    // Indexing up to kValori relies on RigheAltriDati having padded each row.
    for (int c = 0; c < kValori; ++c) Grid->setItem(n, c, new QTableWidgetItem(r.at(c)));
  }
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ok);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  // OK goes through conferma rather than straight to accept, so a rejected row keeps the dialog
  // open.
  connect(ok, &QPushButton::clicked, this, &AltriDatiGestionaliForm::conferma);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  resize(620, 300);
}

void AltriDatiGestionaliForm::appendi() {
  const int n = Grid->rowCount();
  Grid->insertRow(n);
  for (int c = 0; c < kValori; ++c) Grid->setItem(n, c, new QTableWidgetItem);
  Grid->setCurrentCell(n, 0);
}

void AltriDatiGestionaliForm::elimina() {
  QList<int> righe;
  for (const QModelIndex& i : Grid->selectionModel()->selectedRows()) righe.append(i.row());
  // With no whole row selected, the row of the current cell is taken instead.
  if (righe.isEmpty() && Grid->currentRow() >= 0) righe.append(Grid->currentRow());
  if (righe.isEmpty() || !shared::ChiediConferma(QStringLiteral("Eliminare il record selezionato?"))) return;
  // Rows go from the highest index down, because each removal shifts the rows below it: with 1 and
  // 3 selected, removing 1 first would turn 3 into 2.
  std::sort(righe.begin(), righe.end(), std::greater<>());
  for (int r : righe) Grid->removeRow(r);
}

// Stops at the first bad value, makes its cell current and leaves cResult untouched. A grid
// without rows passes and yields empty text.
void AltriDatiGestionaliForm::conferma() {
  QList<QStringList> righe;
  for (int r = 0; r < Grid->rowCount(); ++r) {
    QStringList v;
    // A cell without an item reads as empty.
    for (int c = 0; c < kValori; ++c) v.append(Grid->item(r, c) ? Grid->item(r, c)->text().trimmed() : QString());
    // The type is mandatory even in a row otherwise blank, so an appended row must be filled in or
    // deleted before confirming.
    if (v.at(0).isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Indicare il codice che identifica la tipologia di informazione"));
      Grid->setCurrentCell(r, 0);
      return;
    }
    // Type at most 10 characters, text at most 60, as the invoice allows.
    v[0] = v.at(0).left(10);
    v[1] = v.at(1).left(60);
    if (!v.at(2).isEmpty()) {
      bool ok = false;
      // Dots are dropped as thousands separators before parsing: "1.234,50" becomes "1234,50",
      // read as 1234.5.
      const double n = shared::LocaleItaliano().toDouble(QString(v.at(2)).remove(QLatin1Char('.')), &ok);
      if (!ok) {
        shared::MostraMessaggio(QStringLiteral("Il numero indicato nella riga %1 non è valido").arg(r + 1));
        Grid->setCurrentCell(r, 2);
        return;
      }
      v[2] = shared::FormattaNumero(2, false, n);
    }
    if (!v.at(3).isEmpty()) {
      const QDate d = QDate::fromString(v.at(3), QStringLiteral("dd/MM/yyyy"));
      // Impossible dates such as 31/02/2024 fail here too; an empty date is accepted.
      if (!d.isValid()) {
        shared::MostraMessaggio(QStringLiteral("La data indicata nella riga %1 non è valida").arg(r + 1));
        Grid->setCurrentCell(r, 3);
        return;
      }
      v[3] = d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    righe.append(v);
  }
  cResult = TestoAltriDati(righe);
  accept();
}

// The result of exec is not needed: after a cancel cResult still holds the input text, so the
// caller gets back what it passed.
QString EseguiAltriDatiGestionali(const QString& testo) {
  shared::DatiMainForm* m = shared::MainForm();
  AltriDatiGestionaliForm f(testo, m ? m->finestra : nullptr);
  f.exec();
  return f.cResult;
}

}  // namespace feenotes
