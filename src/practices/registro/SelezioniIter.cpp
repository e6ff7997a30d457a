/*
 * Lets the user pick steps, from the ITER rows of a practice or from the templates in
 * TIPOLOGIEADEMPIMENTI, and hands back their keys. PassiPratica puts parents before their
 * children, which DialogoIter::carica needs to build the tree in one pass. In EseguiSelezionaIter
 * costruisci must come first, as it makes the widgets that carica fills and the handlers use; the
 * outcome waits in risultato until exec returns. A step added from the menu goes through
 * AppendiPassoPratica, and the tree is then loaded again. The template dialog has a flat list
 * instead and can return several keys.
 */
#include "practices/registro/SelezioniIter.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/Scrittura.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QSet>
#include <functional>

namespace practices {

namespace {

// The SELECT must give key, parent and description in this order, as they are read by position. If
// the query does not open, the list is empty, the same as for no rows.
QList<NodoPasso> leggiNodi(db::Session& dati, const QString& sql, const QVariantList& valori) {
  QList<NodoPasso> nodi;
  db::Query q(&dati);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  for (q.open(); q.isActive() && !q.eof(); q.next())
    nodi.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
  return nodi;
}

QDialog* nuovoDialogo(QDialog& d, const char* nome, const QString& titolo) {
  d.setObjectName(QLatin1String(nome));
  d.setWindowTitle(titolo);
  d.resize(520, 560);
  return &d;
}

// The dialog is the parent of the button and deletes it, so callers just use the pointer.
QPushButton* pulsante(QDialog& d, QHBoxLayout* l, const QString& testo, const char* nome) {
  auto* b = new QPushButton(testo, &d);
  b->setObjectName(QLatin1String(nome));
  l->addWidget(b);
  return b;
}

}  // namespace

// A top step holds the negated key of its practice in PADRE and a sub-step the key of its parent
// row: -12 in practice 12 against 340 below step 340. The sign is therefore enough to tell them
// apart; livello 1 takes the first kind, 2 the second and 0 does not filter.
QList<NodoPasso> PassiPratica(db::Session& dati, qint64 pratica, int livello, bool soloDaFare) {
  QString sql = QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE FROM ITER WHERE IDPRATICA = ? AND (TIPODSP IS NULL OR TIPODSP = '')");
  if (livello == 1) sql += QStringLiteral(" AND PADRE < 0");
  if (livello == 2) sql += QStringLiteral(" AND PADRE > 0");
  if (soloDaFare) sql += QStringLiteral(" AND FATTOIL IS NULL");
  const QList<NodoPasso> tutti = leggiNodi(dati, sql + QStringLiteral(" ORDER BY ORDINE, IDUNICO"), {pratica});
  // Parents before their children, each level in its order.
  QHash<qint64, QList<NodoPasso>> figli;
  QSet<qint64> presenti;
  // The keys are collected beforehand because a child may come before its parent in ORDINE.
  for (const NodoPasso& n : tutti) presenti.insert(n.id);
  QList<NodoPasso> radici;
  // A row whose parent was filtered out becomes a root instead of being lost. With livello 2 the
  // sub-steps stand at the top for this reason.
  for (const NodoPasso& n : tutti) (presenti.contains(n.padre) ? figli[n.padre] : radici).append(n);
  QList<NodoPasso> ordinati;
  // Goes depth first: with 1 and 2 at the top and 3 below 1, the result is 1, 3, 2. It is a
  // std::function because the lambda has to call itself.
  std::function<void(const QList<NodoPasso>&)> aggiungi = [&](const QList<NodoPasso>& livelloNodi) {
    for (const NodoPasso& n : livelloNodi) {
      ordinati.append(n);
      aggiungi(figli.value(n.id));
    }
  };
  aggiungi(radici);
  return ordinati;
}

qint64 AppendiPassoPratica(db::Session& dati, qint64 pratica, qint64 padre, const QString& descrizione, QString* errore) {
  // The INSERT and the UPDATE of ORDINE belong to one transaction, so that a row is not committed
  // without its place in the order.
  db::Transaction appendi(dati, QStringLiteral("Nuovo adempimento"));
  const qint64 id = appendi.ok() ? InserisciRigaInCoda(dati, QStringLiteral("ITER"),
                                                       QStringLiteral("INSERT INTO ITER (PADRE, IDPRATICA, DESCRIZIONE) VALUES (?, ?, ?)"),
                                                       {padre, pratica, descrizione}, errore)
                                 : 0;
  // The key is given out only once the commit has worked; until then the caller must not count on
  // the row.
  return id > 0 && appendi.commit(errore) ? id : 0;
}

namespace {

// The step-choosing dialog: the search box (hours input only), the tree of the practice's steps, the box of steps to do.
struct DialogoIter {
  // The first four members are filled by position in EseguiSelezionaIter, so their order matters.
  QDialog& d;
  db::Session& dati;
  qint64 pratica;
  int livello;
  QLineEdit* ricerca = nullptr;
  QTreeWidget* albero = nullptr;
  QCheckBox* daFare = nullptr;
  QPushButton *ok = nullptr, *annulla = nullptr;
  // Stays 0 when nothing was chosen, is -1 after "Annulla" and otherwise holds the IDUNICO of the
  // chosen step.
  qint64 risultato = 0;

  void costruisci(bool ricercaVisibile, bool daFareVisibile);
  void carica(bool filtro, qint64 fuoco);
  void scegli(bool soloIncombenze);
  void cerca();
  void menuAppendi();
  void appendi(bool incombenza);
};

void DialogoIter::costruisci(bool ricercaVisibile, bool daFareVisibile) {
  auto* radice = new QVBoxLayout(&d);
  ricerca = new QLineEdit(&d);
  ricerca->setObjectName(QStringLiteral("ButtonEditRICERCA"));
  auto* etichetta = new QLabel(QStringLiteral(" Ricerca:"), &d);
  auto* rigaRicerca = new QHBoxLayout;
  rigaRicerca->addWidget(etichetta);
  rigaRicerca->addWidget(ricerca, 1);
  radice->addLayout(rigaRicerca);
  // Hidden widgets are still created, because the caller uses ricerca and daFare without testing
  // for null.
  etichetta->setVisible(ricercaVisibile);
  ricerca->setVisible(ricercaVisibile);
  albero = new QTreeWidget(&d);
  albero->setObjectName(QStringLiteral("TreeListITER"));
  albero->setHeaderHidden(true);
  radice->addWidget(albero, 1);
  daFare = new QCheckBox(QStringLiteral("Visualizza solo adempimenti da fare"), &d);
  daFare->setObjectName(QStringLiteral("CheckBoxSOLODAFARE"));
  // Set before a handler is connected, so this does not load the tree.
  daFare->setChecked(true);
  daFare->setVisible(daFareVisibile);
  radice->addWidget(daFare);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  ok = pulsante(d, pulsanti, QStringLiteral("OK"), "ButtonOK");
  annulla = pulsante(d, pulsanti, QStringLiteral("Annulla"), "ButtonANNULLA");
  radice->addLayout(pulsanti);
  // With the search shown, Enter in it searches: no button may take the key, or the
  // dialog would make "Annulla" its default on show and close at the first Enter.
  ok->setDefault(!ricercaVisibile);
  ok->setAutoDefault(!ricercaVisibile);
  annulla->setAutoDefault(!ricercaVisibile);
}

void DialogoIter::carica(bool filtro, qint64 fuoco) {
  // This deletes the items, so a pointer to one of them must not be used after a reload; appendi
  // takes the key it needs beforehand.
  albero->clear();
  QHash<qint64, QTreeWidgetItem*> voci;
  QTreeWidgetItem* corrente = nullptr;
  for (const NodoPasso& n : PassiPratica(dati, pratica, livello, filtro)) {
    // The lookup works because the parent has already been inserted. For a parent that is not
    // listed it gives null, and the row goes to the top level.
    QTreeWidgetItem* padre = voci.value(n.padre);
    auto* v = padre ? new QTreeWidgetItem(padre, {n.descrizione}) : new QTreeWidgetItem(albero, {n.descrizione});
    v->setData(0, Qt::UserRole, n.id);
    voci.insert(n.id, v);
    if (n.id == fuoco) corrente = v;
  }
  albero->expandAll();
  // When fuoco is 0 or not in the list, the first row becomes current, so OK has a step to take
  // unless the tree is empty.
  if (!corrente && albero->topLevelItemCount() > 0) corrente = albero->topLevelItem(0);
  if (corrente) albero->setCurrentItem(corrente);
}

void DialogoIter::scegli(bool soloIncombenze) {
  QTreeWidgetItem* v = albero->currentItem();
  if (!v) return;
  int profondita = 0;
  // Counts the ancestors: 0 for a top row, 1 for a row directly below one.
  for (QTreeWidgetItem* x = v->parent(); x; x = x->parent()) ++profondita;
  // After the message the dialog stays open with risultato unchanged, and the user can choose
  // again.
  if (soloIncombenze && profondita != 1) {
    shared::MostraMessaggio(QStringLiteral(
        "Gli eventi dell'agenda non possono essere associati ad interi adempimenti ma solo a singole incombenze"));
    return;
  }
  risultato = v->data(0, Qt::UserRole).toLongLong();
  d.accept();
}

// From the row after the current one, wrapping with the question.
void DialogoIter::cerca() {
  const QString testo = ricerca->text();
  if (testo.isEmpty()) return;
  QList<QTreeWidgetItem*> tutte;
  for (QTreeWidgetItemIterator it(albero); *it; ++it) tutte.append(*it);
  // Without a current item this is -1, and the first pass then starts at row 0.
  const int da = int(tutte.indexOf(albero->currentItem()));
  auto trova = [&](int inizio, int fine) {
    for (int i = inizio; i < fine; ++i)
      if (tutte.at(i)->text(0).contains(testo, Qt::CaseInsensitive)) {
        albero->setCurrentItem(tutte.at(i));
        return true;
      }
    return false;
  };
  // With ten rows and row 6 current, the first pass tries rows 7 to 9 and the second, if
  // confirmed, rows 0 to 6. The current row is thus tried last.
  if (trova(da + 1, int(tutte.size()))) return;
  if (shared::ChiediConferma(QStringLiteral("Si è raggiunta la fine dell'archivio. Si desidera continuare la ricerca dall'inizio?")))
    trova(0, da + 1);
}

// After a sub-step its parent becomes current, so that more can be added to the same step; after a
// step the new one does. With a sub-step selected, the new one becomes its sibling, not its child.
void DialogoIter::appendi(bool incombenza) {
  // Asked again here because the menu only enables or disables its entries at the moment it opens.
  if (!shared::UtenteAbilitato(8, 3)) return;
  QTreeWidgetItem* v = albero->currentItem();
  if (incombenza && !v) return;
  while (incombenza && v->parent()) v = v->parent();  // the top step of the branch
  const QString cosa = incombenza ? QStringLiteral("incombenza") : QStringLiteral("adempimento");
  const QString nuovo = incombenza ? QStringLiteral("Nuova incombenza") : QStringLiteral("Nuovo adempimento");
  const std::optional<QString> t = shared::ChiediTesto(nuovo, QStringLiteral("Descrizione ") + cosa, nuovo);
  if (!t || t->trimmed().isEmpty()) return;
  const qint64 padre = incombenza ? v->data(0, Qt::UserRole).toLongLong() : -pratica;
  QString errore;
  const qint64 id = AppendiPassoPratica(dati, pratica, padre, t->trimmed(), &errore);
  if (id <= 0) return shared::MessaggioErrore(QStringLiteral("Non è stato possibile aggiungere l'") + cosa, errore);
  // Every step listed again, the box of rows to do untouched.
  carica(false, incombenza ? padre : id);
}

// Appending steps and sub-steps from the context menu.
void DialogoIter::menuAppendi() {
  auto* menu = new QMenu(&d);
  menu->setObjectName(QStringLiteral("PopupMenuITER"));
  QAction* nuovoPasso = menu->addAction(QStringLiteral("Appendi adempimento"));
  nuovoPasso->setObjectName(QStringLiteral("ActionAPPENDIADEMPIMENTO"));
  QAction* nuovaIncombenza = menu->addAction(QStringLiteral("Appendi incombenza"));
  nuovaIncombenza->setObjectName(QStringLiteral("ActionAPPENDIINCOMBENZA"));
  d.addAction(nuovoPasso);
  d.addAction(nuovaIncombenza);
  QObject::connect(nuovoPasso, &QAction::triggered, &d, [this] { appendi(false); });
  QObject::connect(nuovaIncombenza, &QAction::triggered, &d, [this] { appendi(true); });
  albero->setContextMenuPolicy(Qt::CustomContextMenu);
  // Rights and current item are looked up at each opening, since both can change while the dialog
  // is shown. The call to popup returns at once, and the menu lives on because the dialog owns it.
  QObject::connect(albero, &QWidget::customContextMenuRequested, &d, [=, this](const QPoint& p) {
    const bool abilitato = shared::UtenteAbilitato(8, 3);
    nuovoPasso->setEnabled(abilitato);
    nuovaIncombenza->setEnabled(abilitato && albero->currentItem());
    menu->popup(albero->viewport()->mapToGlobal(p));
  });
}

}  // namespace

// Returns the key of the step, -1 after "Annulla", or 0 when there is no main form or the dialog
// is closed in another way. Hours input offers the search and the choice by double click; the
// other mode offers the menu for adding steps.
qint64 EseguiSelezionaIter(qint64 nIDPratica, bool lInputMultiploOre, bool lAdempimento, bool lSelectAdempimento,
                           bool lSoloDaFare) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  QDialog d(m->finestra);
  nuovoDialogo(d, "SelezionaIterForm", QStringLiteral("Seleziona iter"));
  // Hours input lists one level only, steps or sub-steps according to lAdempimento; the other mode
  // shows both as a tree.
  DialogoIter s{d, m->SessionDATA, nIDPratica, !lInputMultiploOre ? 0 : lAdempimento ? 1 : 2};
  s.costruisci(lInputMultiploOre, lSoloDaFare);
  // The box is checked even when hidden, so lSoloDaFare has to be tested too, or steps already
  // done would be left out with no way to show them.
  s.carica(lSoloDaFare && s.daFare->isChecked(), 0);
  QObject::connect(s.daFare, &QCheckBox::toggled, &d, [&](bool v) { s.carica(lSoloDaFare && v, 0); });
  const bool soloIncombenze = !lInputMultiploOre && !lSelectAdempimento;
  QObject::connect(s.ok, &QPushButton::clicked, &d, [&] { s.scegli(soloIncombenze); });
  QObject::connect(s.annulla, &QPushButton::clicked, &d, [&] {
    s.risultato = -1;
    d.reject();
  });
  if (lInputMultiploOre) {
    QObject::connect(s.albero, &QTreeWidget::itemDoubleClicked, &d, [&] { s.scegli(soloIncombenze); });
    QObject::connect(s.ricerca, &QLineEdit::returnPressed, &d, [&] { s.cerca(); });
    QAction* trovaAzione =
        s.ricerca->addAction(d.style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    trovaAzione->setObjectName(QStringLiteral("ActionRICERCA"));
    QObject::connect(trovaAzione, &QAction::triggered, &d, [&] { s.cerca(); });
    s.ricerca->setFocus();
  } else {
    s.menuAppendi();
  }
  // This blocks until the dialog closes, so s is still there whenever a handler refers to it.
  d.exec();
  return s.risultato;
}

QList<NodoPasso> ModelliAdempimento(db::Session& dati, const QString& testo) {
  QString sql = QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = 0");
  QVariantList valori;
  if (!testo.isEmpty()) {
    sql += QStringLiteral(" AND ") + dati.dialect().likeInsensitive(QStringLiteral("DESCRIZIONE"), QStringLiteral("?"));
    // The text is escaped before the two % are added, so that the escape does not touch them:
    // "studio" is bound as %studio%.
    valori << QVariant(QLatin1Char('%') + db::Dialect::escapeLike(testo) + QLatin1Char('%'));
  }
  return leggiNodi(dati, sql + QStringLiteral(" ORDER BY DESCRIZIONE, IDUNICO"), valori);
}

// Returns the chosen keys separated by spaces, such as "12 15 31", or an empty string when the
// dialog is cancelled or no row is selected.
QString EseguiSelezioneAdempimenti() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return {};
  db::Session& dati = m->SessionDATA;
  QDialog d(m->finestra);
  nuovoDialogo(d, "SelezioneAdempimentiForm", QStringLiteral("Selezione adempimenti"));
  auto* radice = new QVBoxLayout(&d);
  radice->addWidget(new QLabel(QStringLiteral(" Adempimenti associati alla tipologia: "), &d));
  auto* elenco = new QListWidget(&d);
  elenco->setObjectName(QStringLiteral("GridADEMPIMENTI"));
  elenco->setSelectionMode(QAbstractItemView::ExtendedSelection);
  radice->addWidget(elenco, 1);
  auto* rigaRicerca = new QHBoxLayout;
  rigaRicerca->addWidget(new QLabel(QStringLiteral(" Ricerca:"), &d));
  auto* ricerca = new QLineEdit(&d);
  ricerca->setObjectName(QStringLiteral("ButtonEditRICERCA"));
  rigaRicerca->addWidget(ricerca, 1);
  radice->addLayout(rigaRicerca);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  QPushButton* ok = pulsante(d, pulsanti, QStringLiteral("OK"), "ButtonOK");
  QPushButton* annulla = pulsante(d, pulsanti, QStringLiteral("Annulla"), "ButtonANNULLA");
  ok->setAutoDefault(false);
  radice->addLayout(pulsanti);

  // True while the list shows matches and not all templates; Enter in the search box then steps
  // through the rows.
  bool filtrato = false;
  auto mostra = [&](const QList<NodoPasso>& modelli) {
    elenco->clear();
    for (const NodoPasso& n : modelli) {
      auto* v = new QListWidgetItem(n.descrizione, elenco);
      v->setData(Qt::UserRole, n.id);
    }
    // The first row is selected after each refill, so a selection made before the text changed is
    // gone.
    if (elenco->count() > 0) elenco->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  };
  // A text that matches nothing leaves the whole list shown.
  auto filtra = [&](const QString& testo) {
    const QList<NodoPasso> trovati = testo.isEmpty() ? QList<NodoPasso>() : ModelliAdempimento(dati, testo);
    filtrato = !trovati.isEmpty();
    mostra(filtrato ? trovati : ModelliAdempimento(dati, {}));
  };
  mostra(ModelliAdempimento(dati, {}));
  QObject::connect(ricerca, &QLineEdit::textChanged, &d, filtra);
  QObject::connect(ricerca, &QLineEdit::returnPressed, &d, [&] {
    if (!filtrato) return filtra(ricerca->text());
    // Moves on one row and wraps at the end: from row 2 of 3, (2 + 1) % 3 gives 0. The test on the
    // count also keeps the remainder from dividing by zero.
    if (elenco->count() > 0) elenco->setCurrentRow((elenco->currentRow() + 1) % elenco->count(), QItemSelectionModel::ClearAndSelect);
  });
  QString risultato;
  auto conferma = [&] {
    QStringList scelti;
    // The selection model does not sort these, so the keys may come in another order than the
    // rows.
    for (const QModelIndex& i : elenco->selectionModel()->selectedIndexes())
      scelti << QString::number(i.data(Qt::UserRole).toLongLong());
    risultato = scelti.join(QLatin1Char(' '));
    d.accept();
  };
  QObject::connect(ok, &QPushButton::clicked, &d, conferma);
  QObject::connect(elenco, &QListWidget::itemDoubleClicked, &d, conferma);
  QObject::connect(annulla, &QPushButton::clicked, &d, &QDialog::reject);
  d.exec();
  return risultato;
}

}  // namespace practices
