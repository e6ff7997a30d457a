#pragma once
// The cost lines of the double-entry purchase editor: a fixed number of rows (no
// row is added or removed by the user), an empty amount meaning an unused row.
// Numbers show blank for 0 and with Italian separators otherwise; the VAT column is
// editable only once manual VAT input is on. The model only holds and formats the
// values: the editor looks accounts up and recomputes the totals on each change.

#include "accounting/FatturePassive.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QVector>

namespace accounting {

struct RigaGriglia {
  RigaCosto costo;
  QString descrizioneConto;
};

class RigheCostoModello : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Colonna { Conto, DescrizioneConto, Importo, CodiceIva, PercDetraibile, Iva, IvaDetraibile, NumeroColonne };

  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(righe_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : NumeroColonne; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // `righe` rows, every one cleared, or as many as `caricate` when more.
  void imposta(const QVector<RigaGriglia>& caricate, int righe);
  const QVector<RigaGriglia>& righe() const { return righe_; }
  // The rows as the totals and the save read them (an empty amount marks a row unused).
  QVector<RigaCosto> costi() const;
  // Writes back the VAT, deductible VAT and VAT description the totals computed.
  void aggiornaIva(const QVector<RigaCosto>& calcolate);
  void impostaRiga(int riga, const RigaGriglia& r);
  void impostaIvaManuale(bool manuale) { ivaManuale_ = manuale; }
  bool ivaManuale() const { return ivaManuale_; }
  void impostaSolaLettura(bool sola) { solaLettura_ = sola; }

 private:
  QVector<RigaGriglia> righe_;
  bool ivaManuale_ = false;
  bool solaLettura_ = false;
};

// The editors of a lines grid's cells: the number columns take the program's amount
// editor; one column is a fixed list (value, text) posted as soon as chosen.
class DelegatoRighe : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using Voci = QList<QPair<QString, QString>>;
  DelegatoRighe(int colonnaLista, Voci voci, QList<int> colonneNumeriche, QObject* parent)
      : QStyledItemDelegate(parent), colonnaLista_(colonnaLista), voci_(std::move(voci)),
        numeriche_(std::move(colonneNumeriche)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int colonnaLista_;
  Voci voci_;
  QList<int> numeriche_;
};

// The VAT codes as the list of the cost grid shows them: code and description.
DelegatoRighe::Voci VociCodiciIva(const TabellaCodiciIva& codici);

// A typed amount: Italian separators, or a bare dot as the decimal point; 0 when empty.
double LeggiImporto(const QString& testo, bool* ok = nullptr);

}  // namespace accounting
