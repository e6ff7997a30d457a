/*
 * Presents the rows of a flat table as a tree for Qt views, linking each row to the row its PADRE
 * field names. ricostruisci reads keys and parents once into a vector of nodes, and the
 * QAbstractItemModel methods then answer about the shape from those nodes, while data reads cell
 * values from the table itself. A node's position in the vector equals its row in the table, and
 * that number is also the internal id of the model indexes. Table signals trigger a rebuild, or
 * just a repaint when a changed row has kept its parent.
 */
#include "practices/form/ModelloAlbero.h"

#include "shared/griglie/Griglie.h"

#include <algorithm>

namespace practices {

ModelloAlbero::ModelloAlbero(db::Table* tabella, qint64 radice, QList<ColonnaAlbero> colonne, QObject* parent)
    : QAbstractItemModel(parent), tabella_(tabella), radice_(radice), colonne_(std::move(colonne)) {
  if (tabella_) {
    // The shape needs two fields per row: the rows the tree reads carry only those
    // and its columns' (a field a display rule reads later joins them).
    QStringList campi{QStringLiteral("IDUNICO"), QStringLiteral("PADRE"), QStringLiteral("ORDINE")};
    // Reads the member, since the parameter was moved from in the initialiser list.
    for (const ColonnaAlbero& c : colonne_)
      if (!c.campo.isEmpty() && !campi.contains(c.campo)) campi << c.campo;
    tabella_->setFetchFields(campi);
    connect(tabella_, &db::Table::rowsReset, this, &ModelloAlbero::ricostruisci);
    connect(tabella_, &db::Table::rowInserted, this, &ModelloAlbero::ricostruisci);
    connect(tabella_, &db::Table::rowRemoved, this, &ModelloAlbero::ricostruisci);
    // A plain repaint is preferred because a model reset makes views lose selection and expanded
    // branches. The parent the table now holds is compared with the one in the node: a row at the
    // top with root 0 whose PADRE becomes 7 differs, so the tree is rebuilt.
    connect(tabella_, &db::Table::rowChanged, this, [this](int posizione) {
      const qint64 k = tabella_->keyAt(posizione);
      const QModelIndex i = indiceDi(k);
      // A changed parent or order moves the node: read the shape again.
      if (!i.isValid()) return ricostruisci();
      const qint64 padre = tabella_->valueAt(posizione, tabella_->fieldIndex(QStringLiteral("PADRE"))).toLongLong();
      const int p = nodi_.at(size_t(perChiave_.value(k))).padre;
      if ((p < 0 ? radice_ : nodi_.at(size_t(p)).chiave) != padre) return ricostruisci();
      Q_EMIT dataChanged(i, indiceDi(k, columnCount() - 1));
    });
  }
  ricostruisci();
}

ModelloAlbero::~ModelloAlbero() = default;

void ModelloAlbero::impostaRadice(qint64 radice) {
  radice_ = radice;
  ricostruisci();
}

void ModelloAlbero::impostaConfronto(Confronto c) {
  confronto_ = std::move(c);
  ricostruisci();
}

// Every index handed out earlier becomes stale here, so the whole rebuild sits between the begin
// and end of a reset. A null or closed table leaves an empty tree.
void ModelloAlbero::ricostruisci() {
  beginResetModel();
  nodi_.clear();
  cima_.clear();
  perChiave_.clear();
  if (tabella_ && tabella_->isActive()) {
    const int cChiave = tabella_->fieldIndex(QStringLiteral("IDUNICO"));
    const int cPadre = tabella_->fieldIndex(QStringLiteral("PADRE"));
    const int n = tabella_->recordCount();
    nodi_.reserve(size_t(n));
    perChiave_.reserve(n);
    QVector<qint64> padri;
    padri.reserve(n);
    // The row's key is its IDUNICO: the table's own list gives it without reading the row.
    const bool chiaveDellaTabella = cChiave < 0 || tabella_->definition().fields.at(cChiave).type == QLatin1Char('+');
    for (int i = 0; i < n; ++i) {
      Nodo x;
      x.chiave = chiaveDellaTabella ? tabella_->keyAt(i) : tabella_->valueAt(i, cChiave).toLongLong();
      // Without a PADRE field each row counts as a child of the root, which gives a flat list.
      padri.append(cPadre >= 0 ? tabella_->valueAt(i, cPadre).toLongLong() : radice_);
      // Should two rows share a key, the later one takes the entry and receives the children.
      // Parents are linked in a second pass because a child may come before its parent in the
      // table.
      perChiave_.insert(x.chiave, int(nodi_.size()));
      nodi_.push_back(x);
    }
    // Rows whose parent is neither the root nor a row of the set (damaged data, a
    // row of another range) are not shown; a loop of parents shows none of its rows.
    for (int i = 0; i < n; ++i) {
      if (padri.at(i) == radice_) {
        cima_.append(i);
        continue;
      }
      const auto p = perChiave_.constFind(padri.at(i));
      if (p == perChiave_.constEnd() || *p == i) continue;
      nodi_[size_t(i)].padre = *p;
      nodi_[size_t(*p)].figli.append(i);
    }
    auto ordina = [this](QVector<int>& v) {
      if (!confronto_) return;
      // The comparison gets table positions, not keys. The stable sort leaves equal rows in table
      // order.
      std::stable_sort(v.begin(), v.end(), [this](int a, int b) { return confronto_(*tabella_, a, b); });
    };
    ordina(cima_);
    // riga must be numbered after sorting, since parent and indiceDi build indexes from it. Sorted
    // children {4, 2} give node 4 row 0 and node 2 row 1.
    for (int r = 0; r < cima_.size(); ++r) nodi_[size_t(cima_.at(r))].riga = r;
    for (Nodo& x : nodi_) {
      ordina(x.figli);
      for (int r = 0; r < x.figli.size(); ++r) nodi_[size_t(x.figli.at(r))].riga = r;
    }
  }
  endResetModel();
}

qint64 ModelloAlbero::chiave(const QModelIndex& indice) const {
  if (!indice.isValid()) return 0;
  return nodi_.at(size_t(indice.internalId())).chiave;
}

QModelIndex ModelloAlbero::indiceDi(qint64 chiave, int colonna) const {
  const auto i = perChiave_.constFind(chiave);
  if (i == perChiave_.constEnd()) return {};
  const Nodo& x = nodi_.at(size_t(*i));
  // A node cut off from the top level (a loop) has no place in the tree.
  if (x.padre < 0 && !cima_.contains(*i)) return {};
  return createIndex(x.riga, colonna, quintptr(*i));
}

int ModelloAlbero::profondita(const QModelIndex& indice) const {
  if (!indice.isValid()) return -1;
  int d = 0;
  // The count of steps is bounded by the number of nodes, so parents that form a ring cannot keep
  // the walk going. A top-level row has depth 0, its child 1.
  for (int p = nodi_.at(size_t(indice.internalId())).padre; p >= 0 && d <= int(nodi_.size()); p = nodi_.at(size_t(p)).padre) ++d;
  return d;
}

int ModelloAlbero::posizioneTabella(const QModelIndex& indice) const {
  if (!indice.isValid()) return -1;
  return int(indice.internalId());  // one node per row of the table, in its order
}

// Breadth first: the list being walked grows with the children of each entry, so the given key
// comes first and a parent precedes its children. An unknown key gives an empty list.
QList<qint64> ModelloAlbero::discendenti(qint64 chiave) const {
  QList<qint64> l;
  const auto i = perChiave_.constFind(chiave);
  if (i == perChiave_.constEnd()) return l;
  QVector<int> coda{*i};
  for (int k = 0; k < coda.size(); ++k) {
    l.append(nodi_.at(size_t(coda.at(k))).chiave);
    coda += nodi_.at(size_t(coda.at(k))).figli;
  }
  return l;
}

QModelIndex ModelloAlbero::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= columnCount()) return {};
  const QVector<int>& figli = parent.isValid() ? nodi_.at(size_t(parent.internalId())).figli : cima_;
  if (row < 0 || row >= figli.size()) return {};
  return createIndex(row, column, quintptr(figli.at(row)));
}

QModelIndex ModelloAlbero::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const int p = nodi_.at(size_t(child.internalId())).padre;
  if (p < 0) return {};
  return createIndex(nodi_.at(size_t(p)).riga, 0, quintptr(p));
}

int ModelloAlbero::rowCount(const QModelIndex& parent) const {
  // By Qt's convention just column 0 has children; parent accordingly returns column 0.
  if (parent.column() > 0) return 0;
  return int(parent.isValid() ? nodi_.at(size_t(parent.internalId())).figli.size() : cima_.size());
}

int ModelloAlbero::columnCount(const QModelIndex&) const { return int(colonne_.size()); }

QVariant ModelloAlbero::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !tabella_) return {};
  const int pos = posizioneTabella(index);
  if (role == shared::RuoloChiave) return chiave(index);
  // The hook is asked before the columns and may override display text; an invalid answer falls
  // through. Edit values bypass both it and the column's text function, so an editor receives the
  // raw field value.
  if (altriRuoli_ && role != Qt::EditRole)
    if (const QVariant v = altriRuoli_(index, role); v.isValid()) return v;
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
  const ColonnaAlbero& c = colonne_.at(index.column());
  if (c.testo && role != Qt::EditRole) return c.testo(*tabella_, pos);
  const int campo = tabella_->fieldIndex(c.campo);
  if (campo < 0) return {};
  const QVariant v = tabella_->valueAt(pos, campo);
  return role == Qt::EditRole ? v : QVariant(db::Table::plainText(tabella_->fieldType(c.campo), v));
}

QVariant ModelloAlbero::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= colonne_.size()) return {};
  return colonne_.at(section).titolo;
}

}  // namespace practices
