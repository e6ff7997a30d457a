/*
 * Shows the accounting entries linked to one document as a two-level tree: a bold heading for each
 * entry and its lines below. CaricaRiepilogoMovimenti builds it from a single ordered query, and
 * headings and lines both carry the year and number in hidden columns. ModificaMovimentoClick uses
 * those to open the entry editor and reloads the tree when the editor reports a change. The right
 * to modify is held in the visibility of the menu action.
 */
#include "accounting/editori/RiepilogoMovimentiForm.h"

#include "accounting/editori/Editori.h"
#include "accounting/posting/Movimenti.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounting {

namespace {
// The hidden columns: the entry's year and number, which locate it.
constexpr int ColonnaAnno = 3;
// The hidden columns are the last two of the five; columns 0 to 2 hold description, amount and
// side.
constexpr int ColonnaNumero = 4;
}  // namespace

// The load comes last because it needs the tree and also sets the visibility of the action. The
// session is kept by reference and must outlive the dialog.
RiepilogoMovimentiForm::RiepilogoMovimentiForm(db::Session& dati, qint64 documento, QWidget* parent)
    : QDialog(parent), dati_(dati), nIDParcella(documento) {
  setObjectName(QStringLiteral("RiepilogoMovimentiForm"));
  setWindowTitle(QStringLiteral("Riepilogo movimenti contabili"));
  TreeListMOVIMENTI = new QTreeWidget(this);
  TreeListMOVIMENTI->setObjectName(QStringLiteral("TreeListMOVIMENTI"));
  TreeListMOVIMENTI->setColumnCount(5);
  TreeListMOVIMENTI->setHeaderHidden(true);
  TreeListMOVIMENTI->setColumnHidden(ColonnaAnno, true);
  TreeListMOVIMENTI->setColumnHidden(ColonnaNumero, true);
  TreeListMOVIMENTI->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeListMOVIMENTI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeListMOVIMENTI->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Stretching is left to column 0, so the amount and the sign stay narrow at the right.
  TreeListMOVIMENTI->header()->setStretchLastSection(false);
  TreeListMOVIMENTI->setContextMenuPolicy(Qt::ActionsContextMenu);
  ModificaMovimento = new QAction(QStringLiteral("Modifica movimento ..."), this);
  ModificaMovimento->setObjectName(QStringLiteral("ModificaMovimento"));
  ModificaMovimento->setShortcut(Qt::Key_F2);
  TreeListMOVIMENTI->addAction(ModificaMovimento);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addWidget(TreeListMOVIMENTI, 1);
  l->addLayout(pulsanti);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  connect(ModificaMovimento, &QAction::triggered, this, &RiepilogoMovimentiForm::ModificaMovimentoClick);
  // A double click follows the same path as the menu, including the check of the right; the item
  // and column sent by the signal are ignored.
  connect(TreeListMOVIMENTI, &QTreeWidget::itemDoubleClicked, this, &RiepilogoMovimentiForm::ModificaMovimentoClick);
  resize(760, 480);
  CaricaRiepilogoMovimenti();
}

// Can be called again at any time: it clears the tree and rebuilds it. Repainting is suspended
// meanwhile, and must be turned on again at the end or the tree would stay frozen.
void RiepilogoMovimentiForm::CaricaRiepilogoMovimenti() {
  TreeListMOVIMENTI->setUpdatesEnabled(false);
  TreeListMOVIMENTI->clear();
  db::Query q(&dati_);
  // The rows of an entry must arrive together, as a new heading starts whenever year or number
  // changes. ORDER BY on year and number ensures it, and ORDINE keeps the lines in sequence.
  q.setSql(QStringLiteral("SELECT ANNO, NUMERO, DATA, DESCRIZIONE, CONTOALFA, IDCLIENTEFORNITORE, IMPORTO, SEGNO FROM "
                          "MOVIMENTI WHERE IDFATTURA = ? ORDER BY ANNO, NUMERO, ORDINE"));
  q.addBind(nIDParcella);
  QTreeWidgetItem* movimento = nullptr;
  QPair<int, qint64> corrente{-1, -1};
  for (q.open(); !q.eof(); q.next()) {
    const QPair<int, qint64> chiave{q.value(0).toInt(), q.value(1).toLongLong()};
    // The key is the pair, not the number alone: rows 2023/7, 2023/7 and 2024/7 give two headings,
    // the first with two lines. The null test covers the first row.
    if (!movimento || chiave != corrente) {
      corrente = chiave;
      movimento = new QTreeWidgetItem(TreeListMOVIMENTI);
      // Date and description of the heading come from the first line of the entry.
      movimento->setText(0, q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                                q.value(3).toString());
      QFont f = movimento->font(0);
      f.setBold(true);
      movimento->setFont(0, f);
      movimento->setText(ColonnaAnno, QString::number(chiave.first));
      movimento->setText(ColonnaNumero, QString::number(chiave.second));
    }
    auto* riga = new QTreeWidgetItem(movimento);
    const qint64 soggetto = q.value(5).toLongLong();
    QString codice = q.value(4).toString(), descrizione;
    // A line with a customer or supplier shows that subject's name; otherwise the account code, if
    // present, is turned into its description. With neither, the text stays empty.
    if (soggetto >= 1)
      descrizione = shared::NomeSoggetto(nullptr, soggetto, false, false, false, true);
    else if (!codice.isEmpty())
      DescrizioneConto(dati_, &codice, &descrizione);
    riga->setText(0, descrizione);
    riga->setText(1, shared::FormattaNumero(2, false, q.value(6).toDouble()));
    riga->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    riga->setText(2, q.value(7).toString());
    riga->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Repeated on the lines so that the command works from a line as well as from its heading.
    riga->setText(ColonnaAnno, QString::number(chiave.first));
    riga->setText(ColonnaNumero, QString::number(chiave.second));
  }
  TreeListMOVIMENTI->expandAll();
  TreeListMOVIMENTI->setUpdatesEnabled(true);
  aggiornaMenu();
}

// The action is offered only when there is at least one entry and the user holds right 10 at the
// modify level.
void RiepilogoMovimentiForm::aggiornaMenu() {
  ModificaMovimento->setVisible(TreeListMOVIMENTI->topLevelItemCount() > 0 &&
                                shared::UtenteAbilitato(10, shared::LivelloModifica));
}

// The visibility is refreshed and then used as the permission test, so a double click can't get
// round the hidden menu entry. Year and number are read from the item before the editor opens,
// because the reload deletes the items and i must not be used after it.
void RiepilogoMovimentiForm::ModificaMovimentoClick() {
  aggiornaMenu();
  QTreeWidgetItem* i = TreeListMOVIMENTI->currentItem();
  if (!ModificaMovimento->isVisible() || !i) return;
  // By year and number: two years' entries of one document may share a number.
  if (EseguiDettaglioMovimento(AzioneMovimento::Modifica, i->text(ColonnaAnno).toInt(),
                               i->text(ColonnaNumero).toLongLong()) > 0)
    CaricaRiepilogoMovimenti();
}

// Does nothing without a main window; otherwise returns once the dialog is closed.
void EseguiRiepilogoMovimenti(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  RiepilogoMovimentiForm f(m->SessionDATA, documento, m->finestra);
  f.exec();
}

}  // namespace accounting
