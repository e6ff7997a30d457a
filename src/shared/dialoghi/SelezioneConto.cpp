/*
 * Lets the user pick one account from the PIANODEICONTI tree in a modal dialog. The first fill and
 * the search both go through carica, which rebuilds the tree from one query and keeps each row's
 * values in the item's data roles. The search, the OK button and the confirmation then read those
 * roles, not the database. conferma copies the current item into the dialog's public fields before
 * accepting, and EseguiSelectConto reads them once exec returns. nIdSearch has to be set before
 * prepara, which looks it up in the filled tree.
 */
#include "shared/dialoghi/SelezioneConto.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shared {

namespace {

// Stored on column 0 of each item. They start at Qt::UserRole so that they do not collide with the
// roles Qt uses for text and icon.
enum Ruolo { RuoloId = Qt::UserRole, RuoloLivello, RuoloCodice, RuoloDescrizione, RuoloPercentuale };

// carica reads these columns by position, 0 to 5, so a change of order must be made there too. The
// trailing space separates the table name from the filter.
const QString kColonne =
    QStringLiteral("SELECT IDUNICO, PADRE, LIVELLO, CODICEALFA, DESCRIZIONE, PERCDETRAIBILITAIVA FROM PIANODEICONTI ");

}  // namespace

SelectContoForm::SelectContoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectContoForm"));
  setWindowTitle(QStringLiteral("Seleziona conto"));
  auto* l = new QVBoxLayout(this);
  EditCERCA = new QLineEdit(this);
  EditCERCA->setObjectName(QStringLiteral("EditCERCA"));
  EditCERCA->setPlaceholderText(QStringLiteral("Cerca nella descrizione"));
  QAction* cerca = EditCERCA->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  cerca->setObjectName(QStringLiteral("ActionCERCA"));
  DBTreeListPDC = new QTreeWidget(this);
  DBTreeListPDC->setObjectName(QStringLiteral("DBTreeListPDC"));
  DBTreeListPDC->setHeaderHidden(true);
  DBTreeListPDC->setColumnCount(1);
  auto* box = new QDialogButtonBox(this);
  ButtonOK = box->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = box->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  l->addWidget(EditCERCA);
  l->addWidget(DBTreeListPDC);
  l->addWidget(box);
  resize(520, 560);

  // The search text is typed in upper case, as the descriptions are compared.
  connect(EditCERCA, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int cursore = EditCERCA->cursorPosition();
    // setText moves the caret to the end, hence the saved position. It does not emit textEdited,
    // so this handler does not call itself.
    EditCERCA->setText(t.toUpper());
    EditCERCA->setCursorPosition(cursore);
  });
  // The local action hides the method of the same name, so the call needs this->.
  connect(cerca, &QAction::triggered, this, [this] { this->cerca(EditCERCA->text()); });
  connect(DBTreeListPDC, &QTreeWidget::currentItemChanged, this, &SelectContoForm::aggiornaOk);
  // A double click does not pass through the OK button, so conferma tests the level itself; on a
  // parent row it returns and the dialog stays open.
  connect(DBTreeListPDC, &QTreeWidget::itemDoubleClicked, this, &SelectContoForm::conferma);
  connect(box, &QDialogButtonBox::accepted, this, &SelectContoForm::conferma);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  InstallaGestoriForm(this);
}

// filtro is joined to the SQL as it stands and needs one ? for each entry of valori, in the same
// order; typed text belongs in valori. Without a session, or when the query does not open, the
// tree is left empty.
void SelectContoForm::carica(const QString& filtro, const QVariantList& valori, bool espandi) {
  DBTreeListPDC->setUpdatesEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DBTreeListPDC->clear();
  if (db::Session* s = SessioneDati()) {
    db::Query q(s);
    q.setReadOnly(true);
    q.setSql(kColonne + filtro + QStringLiteral(" ORDER BY LIVELLO, CODICEALFA, IDUNICO"));
    for (const QVariant& v : valori) q.addBind(v);
    QHash<qint64, QTreeWidgetItem*> nodi;
    if (q.open()) {
      // Parents come first: levels are read in order.
      while (!q.eof()) {
        const qint64 id = q.value(0).toLongLong();
        // A PADRE whose row has not been read in this fill gives a null pointer, and the account
        // then becomes a top-level item instead of being lost.
        QTreeWidgetItem* padre = nodi.value(q.value(1).toLongLong());
        auto* voce = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(DBTreeListPDC);
        voce->setText(0, q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString());
        voce->setData(0, RuoloId, id);
        voce->setData(0, RuoloLivello, q.value(2).toInt());
        voce->setData(0, RuoloCodice, q.value(3).toString());
        voce->setData(0, RuoloDescrizione, q.value(4).toString());
        voce->setData(0, RuoloPercentuale, q.value(5).toDouble());
        voce->setIcon(0, style()->standardIcon(q.value(2).toInt() < 3 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        nodi.insert(id, voce);
        q.next();
      }
    }
  }
  if (espandi) DBTreeListPDC->expandAll();
  else DBTreeListPDC->collapseAll();
  QApplication::restoreOverrideCursor();
  DBTreeListPDC->setUpdatesEnabled(true);
  // The old items are gone, so the button has to be worked out again for the new tree.
  aggiornaOk();
}

void SelectContoForm::prepara() {
  carica(QStringLiteral("WHERE NATURA < 5"), {}, false);
  // Zero means that no account is to be shown. A key that is not in the tree changes nothing in
  // the selection.
  if (nIdSearch > 0) {
    QTreeWidgetItemIterator it(DBTreeListPDC);
    for (; *it; ++it)
      if ((*it)->data(0, RuoloId).toLongLong() == nIdSearch) {
        DBTreeListPDC->setCurrentItem(*it);
        // The tree was filled collapsed; scrolling to the item also opens its parents.
        DBTreeListPDC->scrollToItem(*it);
        break;
      }
  }
  aggiornaOk();
}

void SelectContoForm::cerca(const QString& testo) {
  const QString t = testo.trimmed().toUpper();
  if (t.isEmpty()) {
    carica(QStringLiteral("WHERE NATURA < 5"), {}, false);
    return;
  }
  // Upper case on both sides makes the match ignore case: " iva " becomes "%IVA%" and finds
  // "Erario c/Iva".
  const QString contiene = QLatin1Char('%') + t + QLatin1Char('%');
  // A level-2 row is kept when it is the parent of a match, since carica could not hang the match
  // under it otherwise. The pattern occurs twice in the SQL and is therefore bound twice.
  carica(QStringLiteral("WHERE NATURA < 5 AND (LIVELLO = 1 OR (LIVELLO = 3 AND UPPER(DESCRIZIONE) LIKE ?) OR "
                        "(LIVELLO = 2 AND IDUNICO IN (SELECT PADRE FROM PIANODEICONTI WHERE NATURA < 5 AND "
                        "LIVELLO = 3 AND UPPER(DESCRIZIONE) LIKE ?)))"),
         {contiene, contiene}, true);
  // No account matches: the tree stays empty rather than listing the bare top level.
  bool trovato = false;
  // Level-1 rows come back whatever the text, so a filled tree does not prove a match; a level-3
  // item does.
  for (QTreeWidgetItemIterator it(DBTreeListPDC); *it && !trovato; ++it)
    trovato = (*it)->data(0, RuoloLivello).toInt() == 3;
  if (!trovato) DBTreeListPDC->clear();
  aggiornaOk();
}

// Must apply the same test as conferma, or the button would be enabled for a row that conferma
// refuses.
void SelectContoForm::aggiornaOk() {
  QTreeWidgetItem* c = DBTreeListPDC->currentItem();
  ButtonOK->setEnabled(c && c->data(0, RuoloLivello).toInt() == 3);
}

void SelectContoForm::conferma() {
  QTreeWidgetItem* c = DBTreeListPDC->currentItem();
  if (!c || c->data(0, RuoloLivello).toInt() != 3) return;  // only level-3 accounts are chosen
  // The fields are filled before accept, because the caller reads them as soon as the dialog
  // closes.
  nIdUnicoConto = c->data(0, RuoloId).toLongLong();
  cCodiceAlfa = c->data(0, RuoloCodice).toString();
  cDescrizione = c->data(0, RuoloDescrizione).toString();
  nPercDetraibilitaIva = c->data(0, RuoloPercentuale).toDouble();
  accept();
}

// Each of the three pointers may be null when the caller does not need that value.
qint64 EseguiSelectConto(qint64 contoIniziale, QString* codiceAlfa, QString* descrizione, double* percDetraibilitaIva) {
  SelectContoForm f(FinestraPrincipale());
  f.nIdSearch = contoIniziale;
  if (percDetraibilitaIva) f.nPercDetraibilitaIva = *percDetraibilitaIva;
  f.prepara();
  const bool scelto = f.exec() == QDialog::Accepted;
  if (codiceAlfa) *codiceAlfa = scelto ? f.cCodiceAlfa : QString();
  if (descrizione) *descrizione = scelto ? f.cDescrizione : QString();
  if (scelto && percDetraibilitaIva) *percDetraibilitaIva = f.nPercDetraibilitaIva;
  return scelto ? f.nIdUnicoConto : 0;
}

// A result of 0 does not tell a missing account from a missing session or from a percentage that
// is really 0.
double PercentualeDetraibilitaConto(const QString& codiceAlfa) {
  db::Session* s = SessioneDati();
  if (!s) return 0;
  return db::scalar(*s, QStringLiteral("SELECT PERCDETRAIBILITAIVA FROM PIANODEICONTI WHERE CODICEALFA = ?"), {codiceAlfa})
      .toDouble();
}

}  // namespace shared
