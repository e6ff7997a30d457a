#pragma once
// Trees and ordered rows. Tree tables carry IDUNICO, the parent's key in PADRE
// and the order among siblings in ORDINE; detail tables keep their lines in ORDINE
// order with 998, 999 and 1000 reserved for the closing lines that stay last.

#include <QStringList>

class QMenu;
class QAction;
class QTreeView;

namespace db {
class Table;
}

namespace shared {

// Order numbers kept for the closing lines of detail tables.
bool OrdineRiservato(int ordine);

// Adds the node's key and then, depth first, the keys of its descendants (a
// child, its subtree, the next child …), as decimal texts. A key already in the
// list is not visited again, which also stops a loop in damaged data.
// The dataset must be in PADRE order.
void RaccogliDiscendentiDataSet(db::Table& tabella, qint64 nodo, QStringList& elenco);
// The same on a table whose primary index begins with PADRE; its index is put back afterwards.
void RaccogliDiscendenti(db::Table& tabella, qint64 nodo, QStringList& elenco);

// Whether a row with one of the keys has a non-empty PROTOCOLLO (the dataset
// holds IDUNICO and PROTOCOLLO); its position is kept.
bool EsisteProtocolloInNodi(db::Table& righe, const QStringList& chiavi);

// ORDINE for a new line of a detail table (positioned in the caller's range, in
// ORDINE order): one more than the last ordinary line, 1 when there is none.
int ProssimoOrdine(db::Table& dettaglio);

// Appends the IDPRATICA of every PARTI row of the subject (a practice may repeat).
void ElencoPraticheSoggetto(qint64 soggetto, QStringList& elenco);

// "Espandi descrizione contatti" of the diary's pop-up menu: a checkable entry (off at
// start) added to `menu`; while it is checked every cell of `albero` grows to show the
// whole of its text, otherwise each row keeps one line.
QAction* CreaVoceEspandiDescrizioneContatti(QMenu* menu, QTreeView* albero);
void EspandiDescrizioneContatti(QTreeView* albero, bool espandi);

}  // namespace shared
