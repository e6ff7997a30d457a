/*
 * Keeps the cost rows of a purchase in memory for a grid and supplies the editors that type into
 * it. A typed text goes from the delegate to setData, which parses it, updates the row and signals
 * the one changed cell. costi() then hands the rows out for the totals, and aggiornaIva puts the
 * computed VAT back by position, so the row order must not change between the two calls. The flag
 * vuota of each row tells an unused row from one that is really in use.
 */
#include "accounting/editori/RigheCostoModello.h"

#include "shared/moduli/EditorImporto.h"
#include "shared/dati/Numeri.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace accounting {

// An unreadable text gives 0 just as an empty one may, so a caller that must tell them apart has
// to pass ok.
double LeggiImporto(const QString& testo, bool* ok) {
  double v = 0;
  const bool letto = shared::InterpretaNumero(testo, &v);
  if (ok) *ok = letto;
  return letto ? v : 0;
}

QVariant RigheCostoModello::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= righe_.size()) return {};
  const RigaGriglia& r = righe_.at(index.row());
  const RigaCosto& c = r.costo;
  // The edit role hands out the raw double, so the editor starts from the full value and not from
  // the two decimals on show. An unused row gives an empty string in both roles.
  const auto numero = [role](double v, bool vuoto) -> QVariant {
    if (role == Qt::EditRole) return vuoto ? QVariant(QString()) : QVariant(v);
    return vuoto ? QString() : shared::FormattaNumeroNonZero(2, v);
  };
  if (role == Qt::TextAlignmentRole)
    return index.column() >= Importo && index.column() != CodiceIva ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                    : QVariant();
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case Conto: return c.conto;
    case DescrizioneConto: return r.descrizioneConto;
    case Importo: return numero(c.importo, c.vuota);
    case CodiceIva: return c.codiceIva;
    // The percentage is hidden only when the row is unused and the value is 0. A used row with 0 %
    // still gives the editor a 0, and an unused row with 40 shows 40.
    case PercDetraibile: return numero(c.percDetraibile, c.vuota && c.percDetraibile == 0);
    case Iva: return numero(c.iva, c.vuota);
    case IvaDetraibile: return numero(c.ivaDetraibile, c.vuota);
    default: return {};
  }
}

// Text is parsed in the same way for each number column, and dataChanged goes out only when the
// parse succeeded.
bool RigheCostoModello::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= righe_.size()) return false;
  RigaCosto& c = righe_[index.row()].costo;
  const QString testo = value.toString();
  bool ok = true;
  switch (index.column()) {
    case Conto: c.conto = testo.trimmed().toUpper(); break;
    case Importo:
      c.importo = LeggiImporto(testo, &ok);
      // The test is on the rounded amount: 0.004 becomes 0.00 and marks the row unused, while -5
      // keeps it in use because a negative cost is a real line.
      c.vuota = testo.trimmed().isEmpty() || shared::Arrotonda(2, c.importo) == 0;
      break;
    case CodiceIva: c.codiceIva = testo; break;
    case PercDetraibile: c.percDetraibile = LeggiImporto(testo, &ok); break;
    case Iva: c.iva = LeggiImporto(testo, &ok); break;
    // The account description and the deductible VAT are refused here; they come in through
    // impostaRiga and aggiornaIva.
    default: return false;
  }
  if (!ok) return false;
  Q_EMIT dataChanged(index, index);
  return true;
}

Qt::ItemFlags RigheCostoModello::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without ItemIsEnabled a view opens no editor on the cell, whatever the column.
  if (solaLettura_) return Qt::ItemIsSelectable;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  const int c = index.column();
  if (c == Conto || c == Importo || c == CodiceIva || c == PercDetraibile || (c == Iva && ivaManuale_))
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant RigheCostoModello::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // The titles follow the order of the Colonna enum, so a column added or moved there needs the
  // same change here. The euro sign is why they are read as UTF-8.
  static const char* const titoli[] = {"Codice conto",    "Descrizione del conto", "Importo, €",      "Aliquota I.V.A.",
                                       "% I.V.A. detraibile", "Totale I.V.A.",     "I.V.A. detraibile"};
  return section >= 0 && section < NumeroColonne ? QString::fromUtf8(titoli[section]) : QVariant();
}

// Pads the loaded rows up to righe and cuts none: 3 loaded rows with righe 10 get 7 unused ones,
// while 12 loaded rows stay 12.
void RigheCostoModello::imposta(const QVector<RigaGriglia>& caricate, int righe) {
  beginResetModel();
  righe_ = caricate;
  RigaGriglia vuota;
  vuota.costo.vuota = true;
  vuota.costo.percDetraibile = 0;
  while (righe_.size() < righe) righe_.append(vuota);
  endResetModel();
}

QVector<RigaCosto> RigheCostoModello::costi() const {
  QVector<RigaCosto> l;
  l.reserve(righe_.size());
  for (const RigaGriglia& r : righe_) l.append(r.costo);
  return l;
}

// Rows are matched by index and any surplus on either side is ignored. It writes to the rows
// directly, not through setData, so one signal covers both VAT columns.
void RigheCostoModello::aggiornaIva(const QVector<RigaCosto>& calcolate) {
  for (int i = 0; i < righe_.size() && i < calcolate.size(); ++i) {
    RigaCosto& c = righe_[i].costo;
    c.iva = calcolate.at(i).iva;
    c.ivaDetraibile = calcolate.at(i).ivaDetraibile;
    c.descrizioneIva = calcolate.at(i).descrizioneIva;
  }
  // An empty grid has no last row: the second index would ask for row -1, hence the test.
  if (!righe_.isEmpty()) Q_EMIT dataChanged(index(0, Iva), index(int(righe_.size()) - 1, IvaDetraibile));
}

void RigheCostoModello::impostaRiga(int riga, const RigaGriglia& r) {
  if (riga < 0 || riga >= righe_.size()) return;
  righe_[riga] = r;
  Q_EMIT dataChanged(index(riga, 0), index(riga, NumeroColonne - 1));
}

DelegatoRighe::Voci VociCodiciIva(const TabellaCodiciIva& codici) {
  // The first entry is blank, so the user can clear a code, and the keys are sorted to give the
  // list a fixed order.
  DelegatoRighe::Voci v{{QString(), QString()}};
  QStringList chiavi = codici.keys();
  chiavi.sort();
  for (const QString& k : chiavi) v.append({k, k + QStringLiteral("  ") + codici.value(k).descrizione});
  return v;
}

QWidget* DelegatoRighe::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.column() == colonnaLista_) {
    auto* c = new QComboBox(parent);
    // The user sees the text, while the value travels as item data; findData and currentData below
    // rely on that.
    for (const auto& v : voci_) c->addItem(v.second, v.first);
    // A choice is posted at once, as the totals follow every change.
    connect(c, &QComboBox::activated, this, [this, c] { Q_EMIT const_cast<DelegatoRighe*>(this)->commitData(c); });
    return c;
  }
  if (numeriche_.contains(index.column())) return new shared::EditorImporto(2, parent);
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void DelegatoRighe::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* c = qobject_cast<QComboBox*>(editor)) {
    // findData gives -1 for a value not in the list, and max turns it into entry 0, the blank one
    // in the list built by VociCodiciIva.
    c->setCurrentIndex(std::max(0, c->findData(index.data(Qt::EditRole).toString())));
    return;
  }
  if (!shared::DelegatoImporto::caricaEditore(editor, index)) QStyledItemDelegate::setEditorData(editor, index);
}

void DelegatoRighe::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* c = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, c->currentData().toString());
    return;
  }
  if (!shared::DelegatoImporto::scriviModello(editor, model, index)) QStyledItemDelegate::setModelData(editor, model, index);
}

bool DelegatoRighe::eventFilter(QObject* watched, QEvent* event) {
  // When the first call returns true the event stops there, and the base delegate's own handling
  // of Enter, Tab or loss of focus, which would close the editor, is not reached.
  return shared::DelegatoImporto::rifiutaUscita(watched, event) || QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace accounting
