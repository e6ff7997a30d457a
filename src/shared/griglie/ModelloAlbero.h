#pragma once
// A tree over an open db::Table whose rows carry IDUNICO and the parent's key in
// PADRE (the practice's iter, its documents, its contacts register). Rows whose
// PADRE is the root value are the top level; siblings keep the table's order, or
// the order of a comparison the tree is given. The shape is read once per change of
// the table's row set (two fields per row), the texts only for the rows painted.
// It does not own the table.

#include "platform/db/Table.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>

namespace shared {

struct ColonnaAlbero {
  QString campo;
  QString titolo;
  // The text shown for the row at `posizione` of the table, in place of the field's.
  std::function<QString(const db::Table& tabella, int posizione)> testo;
};

class ModelloAlbero : public QAbstractItemModel {
  Q_OBJECT
 public:
  // `precede`: whether the row at position a comes before the one at b among siblings.
  using Confronto = std::function<bool(const db::Table& tabella, int a, int b)>;
  ModelloAlbero(db::Table* tabella, qint64 radice, QList<ColonnaAlbero> colonne, QObject* parent = nullptr);
  ~ModelloAlbero() override;

  void impostaRadice(qint64 radice);
  qint64 radice() const { return radice_; }
  void impostaConfronto(Confronto c);
  // Roles beyond the texts (picture, colour, font) for a node; an invalid value
  // leaves the role to the model.
  using AltriRuoli = std::function<QVariant(const QModelIndex& indice, int ruolo)>;
  void impostaAltriRuoli(AltriRuoli r) { altriRuoli_ = std::move(r); }
  db::Table* tabella() const { return tabella_; }

  qint64 chiave(const QModelIndex& indice) const;  // 0 for the invisible root
  QModelIndex indiceDi(qint64 chiave, int colonna = 0) const;
  int profondita(const QModelIndex& indice) const;  // 0 for the top level, -1 for none
  int posizioneTabella(const QModelIndex& indice) const;
  int nodi() const { return int(nodi_.size()); }
  // Keys of the node and all its descendants, parents first.
  QList<qint64> discendenti(qint64 chiave) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Reads the shape again (the table's signals call it).
  void ricostruisci();

 private:
  struct Nodo {
    qint64 chiave = 0;
    int padre = -1;  // index in nodi_, -1 for the top level
    int riga = 0;    // row among its siblings
    QVector<int> figli;
  };
  QPointer<db::Table> tabella_;
  qint64 radice_;
  QList<ColonnaAlbero> colonne_;
  Confronto confronto_;
  AltriRuoli altriRuoli_;
  std::vector<Nodo> nodi_;  // one per row of the table, at its position
  QVector<int> cima_;
  QHash<qint64, int> perChiave_;
};

}  // namespace shared
