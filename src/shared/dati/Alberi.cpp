/*
 * Walks and reads rows through a table's own cursor, so the routines here that work on a caller's
 * table share its current position with the caller. Two tree collectors feed one recursive walk
 * and differ only in how they find a node's first child. The walk counts on siblings standing next
 * to each other. The protocol check and the next-order search note the row number first and go
 * back to it, while the subject's practices are read through a private table.
 */
#include "shared/dati/Alberi.h"

#include "platform/db/Table.h"
#include "shared/dati/Globali.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace shared {

namespace {

const QString kPadre = QStringLiteral("PADRE");
const QString kIdUnico = QStringLiteral("IDUNICO");

// Positions on the first child of a node; false when it has none.
using TrovaFigli = bool (*)(db::Table&, qint64);

bool primoFiglioDataSet(db::Table& t, qint64 nodo) { return t.locate(kPadre, {nodo}); }
// The nearest row may belong to another parent or lie past the end, so its PADRE is compared
// before it counts as a child.
bool primoFiglioIndice(db::Table& t, qint64 nodo) {
  return t.findNearest({nodo}) && !t.eof() && t.value(kPadre).toLongLong() == nodo;
}

// With rows (PADRE, IDUNICO) of (1,2), (1,3), (2,4), starting from 1 gives 1, 2, 4, 3.
void visita(db::Table& t, qint64 nodo, QStringList& elenco, TrovaFigli trova) {
  elenco << QString::number(nodo);
  if (!trova(t, nodo)) return;
  while (!t.eof() && t.value(kPadre).toLongLong() == nodo) {
    const qint64 figlio = t.value(kIdUnico).toLongLong();
    if (!elenco.contains(QString::number(figlio))) {
      // The recursion moves this same cursor, so the child's row number is kept and restored;
      // otherwise next() would go on from somewhere in the child's subtree.
      const int segno = t.recNo();
      visita(t, figlio, elenco, trova);
      t.moveTo(segno);
    }
    t.next();
  }
}

}  // namespace

bool OrdineRiservato(int ordine) { return ordine == 998 || ordine == 999 || ordine == 1000; }

void RaccogliDiscendentiDataSet(db::Table& tabella, qint64 nodo, QStringList& elenco) {
  if (!tabella.isActive()) return;
  visita(tabella, nodo, elenco, primoFiglioDataSet);
}

void RaccogliDiscendenti(db::Table& tabella, qint64 nodo, QStringList& elenco) {
  if (!tabella.isActive()) return;
  const QString indice = tabella.indexName();
  // The empty name selects the primary index, the one whose leading PADRE the nearest-key search
  // needs.
  tabella.setIndexName(QString());
  visita(tabella, nodo, elenco, primoFiglioIndice);
  tabella.setIndexName(indice);
}

bool EsisteProtocolloInNodi(db::Table& righe, const QStringList& chiavi) {
  if (chiavi.isEmpty() || !righe.isActive() || righe.isEmpty()) return false;
  const int segno = righe.recNo();
  bool trovato = false;
  righe.first();
  while (!righe.eof() && !trovato) {
    trovato = chiavi.contains(QString::number(righe.value(kIdUnico).toLongLong())) &&
              !righe.text(QStringLiteral("PROTOCOLLO")).isEmpty();
    righe.next();
  }
  righe.moveTo(segno);
  return trovato;
}

int ProssimoOrdine(db::Table& dettaglio) {
  if (!dettaglio.isActive() || dettaglio.isEmpty()) return 1;
  const QString ordine = QStringLiteral("ORDINE");
  const int segno = dettaglio.recNo();
  dettaglio.last();
  int risultato = 1;
  // Goes backwards from the last row past the reserved numbers: orders 1, 2, 998, 999 give 3.
  while (true) {
    const int o = dettaglio.value(ordine).toInt();
    if (!OrdineRiservato(o)) {
      risultato = o + 1;
      break;
    }
    if (dettaglio.recNo() == 0) break;  // only closing lines
    dettaglio.prior();
  }
  dettaglio.moveTo(segno);
  return risultato;
}

void ElencoPraticheSoggetto(qint64 soggetto, QStringList& elenco) {
  DatiMainForm* m = MainForm();
  if (!m || !m->SessionDATA.isOpen()) return;
  db::Table parti;
  parti.setSession(&m->SessionDATA);
  parti.setTableName(QStringLiteral("PARTI"));
  parti.setReadOnly(true);
  if (!parti.open() || !parti.setIndexName(QStringLiteral("SoggettiIndex"))) return;
  parti.setRange(soggetto);
  parti.first();
  while (!parti.isEmpty() && !parti.eof()) {
    elenco << QString::number(parti.value(QStringLiteral("IDPRATICA")).toLongLong());
    parti.next();
  }
}

QAction* CreaVoceEspandiDescrizioneContatti(QMenu* menu, QTreeView* albero) {
  auto* voce = new QAction(QStringLiteral("Espandi descrizione contatti"), menu);
  voce->setObjectName(QStringLiteral("Espandidescrizionecontatto1"));
  voce->setCheckable(true);
  voce->setChecked(false);
  if (menu) menu->addAction(voce);
  // With the view as context the connection ends when the view is destroyed, so the lambda cannot
  // use a dead pointer.
  QObject::connect(voce, &QAction::toggled, albero, [albero](bool espandi) { EspandiDescrizioneContatti(albero, espandi); });
  // An action that is already unchecked emits no toggled signal, so the starting look is applied
  // by hand.
  EspandiDescrizioneContatti(albero, false);
  return voce;
}

void EspandiDescrizioneContatti(QTreeView* albero, bool espandi) {
  if (!albero) return;
  albero->setWordWrap(espandi);
  // Uniform heights would give every row the height of one, so they must be off while text wraps.
  albero->setUniformRowHeights(!espandi);
  albero->setTextElideMode(espandi ? Qt::ElideNone : Qt::ElideRight);
  albero->doItemsLayout();
}

}  // namespace shared
