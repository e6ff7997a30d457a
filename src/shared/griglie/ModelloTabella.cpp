/*
 * Serves an open table to Qt views as a flat model whose rows are the table's positions and whose
 * columns are the entries of a column list. The constructor limits the fields to fetch, then
 * connects to the table's signals; from then on the row count changes only inside those handlers.
 * Reads go through a by-position helper that substitutes the edit buffer on the row being edited,
 * and the column's own functions may replace the text or value. Writes pass the editability check
 * and then the column's writer, so this code never sets a field itself.
 */
#include "shared/griglie/ModelloTabella.h"

#include "shared/griglie/Griglie.h"

#include <QLocale>

namespace shared {

namespace {

bool decimale(QChar tipo) { return tipo == QLatin1Char('$') || tipo == QLatin1Char('#'); }

bool numerico(QChar tipo) {
  switch (tipo.unicode()) {
    case '$': case '#': case 'N': case 'S': case 'I': case '+': return true;
    default: return false;
  }
}

// The row as the grid shows it: the edit buffer for the current row while it is edited.
QVariant valoreRiga(const db::Table& t, int riga, int campo) {
  // A column or rule without a table field arrives here as -1 and yields an invalid value.
  if (campo < 0) return {};
  if (t.state() != db::DataSetState::Browse && t.state() != db::DataSetState::Inactive && riga == t.recNo())
    return t.value(campo);
  return t.valueAt(riga, campo);
}

}  // namespace

// With size 2, 12345.5 in a '$' or '#' field becomes "12.345,50", while null and 0 both become an
// empty text. The size is clamped to 0-18 decimals. Without a field there is no type to format by,
// so the variant's own text is used.
QString TestoCella(const db::Table& tabella, int campo, const QVariant& valore) {
  if (campo < 0) return valore.toString();
  const db::FieldDef& f = tabella.definition().fields.at(campo);
  if (decimale(f.type)) {
    if (valore.isNull() || valore.toDouble() == 0) return {};
    return QLocale(QLocale::Italian, QLocale::Italy).toString(valore.toDouble(), 'f', qBound(0, f.size, 18));
  }
  return db::Table::plainText(f.type, valore);
}

QVariant RigaGriglia::valore(const QString& campo) const {
  return valoreRiga(tabella_, riga_, tabella_.fieldIndex(campo));
}

// Looks the field up once and uses its index for both the value and its format; an unknown name
// gives an empty text.
QString RigaGriglia::testo(const QString& campo) const {
  const int c = tabella_.fieldIndex(campo);
  return TestoCella(tabella_, c, valoreRiga(tabella_, riga_, c));
}

ModelloTabella::ModelloTabella(db::Table* tabella, QList<ColonnaGriglia> colonne, QObject* parent)
    : QAbstractTableModel(parent), tabella_(tabella), colonne_(std::move(colonne)) {
  // The rows the grid reads carry only its columns' fields (the card reads the
  // current row whole; a display rule's other field joins them when first read).
  if (tabella_) {
    QStringList campi;
    for (const ColonnaGriglia& c : colonne_)
      if (!c.campo.isEmpty()) campi << c.campo;
    tabella_->setFetchFields(campi);
  }
  collega();
}

ModelloTabella::~ModelloTabella() = default;

// Called once, by the constructor: a second call would connect each handler again and count each
// insertion twice.
void ModelloTabella::collega() {
  auto campi = [this] {
    campi_.clear();
    // One entry per column, -1 included, so that a column number indexes both lists alike.
    for (const ColonnaGriglia& c : colonne_) campi_ << (tabella_ && !c.campo.isEmpty() ? tabella_->fieldIndex(c.campo) : -1);
  };
  campi();
  righe_ = tabella_ && tabella_->isActive() ? tabella_->recordCount() : 0;
  if (!tabella_) return;
  db::Table* t = tabella_;
  connect(t, &db::Table::rowsAboutToBeReset, this, [this] { beginResetModel(); });
  // Field indexes and row count are renewed before endResetModel, because views query the model
  // again as soon as it runs.
  connect(t, &db::Table::rowsReset, this, [this, campi] {
    campi();
    righe_ = tabella_->isActive() ? tabella_->recordCount() : 0;
    endResetModel();
  });
  // Qt wants the begin call before the rows change and the end call after. Inserting at 3 in a
  // grid of 10 announces row 3, then the count becomes 11, then the views are told.
  connect(t, &db::Table::rowAboutToBeInserted, this, [this](int p) { beginInsertRows({}, p, p); });
  connect(t, &db::Table::rowInserted, this, [this] {
    ++righe_;
    endInsertRows();
  });
  connect(t, &db::Table::rowAboutToBeRemoved, this, [this](int p) { beginRemoveRows({}, p, p); });
  connect(t, &db::Table::rowRemoved, this, [this] {
    --righe_;
    endRemoveRows();
  });
  connect(t, &db::Table::rowChanged, this, [this](int p) {
    // The whole row is announced, since a computed column may depend on whichever field changed.
    if (p >= 0 && p < righe_ && !colonne_.isEmpty()) Q_EMIT dataChanged(index(p, 0), index(p, int(colonne_.size()) - 1));
  });
}

int ModelloTabella::colonnaDi(const QString& campo) const {
  for (int i = 0; i < colonne_.size(); ++i)
    if (colonne_.at(i).campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void ModelloTabella::impostaTitolo(int colonna, const QString& titolo) {
  if (colonna < 0 || colonna >= colonne_.size() || colonne_.at(colonna).titolo == titolo) return;
  colonne_[colonna].titolo = titolo;
  Q_EMIT headerDataChanged(Qt::Horizontal, colonna, colonna);
}

qint64 ModelloTabella::chiave(int riga) const { return tabella_ && riga < righe_ ? tabella_->keyAt(riga) : 0; }
int ModelloTabella::rigaDi(qint64 k) const { return tabella_ ? tabella_->positionOfKey(k) : -1; }
int ModelloTabella::rigaCorrente() const { return tabella_ && tabella_->isActive() ? tabella_->recNo() : -1; }

// A valid parent is a cell, and cells of a flat table have no children.
int ModelloTabella::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : righe_; }
int ModelloTabella::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colonne_.size()); }

QVariant ModelloTabella::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !tabella_ || index.row() >= righe_ || index.column() >= colonne_.size()) return {};
  const ColonnaGriglia& c = colonne_.at(index.column());
  const int campo = campi_.value(index.column(), -1);
  const RigaGriglia riga(*tabella_, index.row());
  switch (role) {
    case Qt::DisplayRole:
      if (c.spunta) return {};
      // The order decides: a display rule wins over a computed value, which wins over the field. A
      // computed value is formatted by the type of the column's field, if it has one.
      if (c.testo) return c.testo(riga);
      if (c.valore) return TestoCella(*tabella_, campo, c.valore(riga));
      return TestoCella(*tabella_, campo, valoreRiga(*tabella_, index.row(), campo));
    case Qt::EditRole:
      // The display rule is not consulted here, so editors receive the value and not its decorated
      // text.
      if (c.valore) return c.valore(riga);
      return valoreRiga(*tabella_, index.row(), campo);
    case RuoloChiave:
      return tabella_->keyAt(index.row());
    case Qt::CheckStateRole:
      // Returning a state, even Unchecked, would make the view draw a box in an ordinary column.
      if (!c.spunta) return {};
      return (c.valore ? c.valore(riga) : valoreRiga(*tabella_, index.row(), campo)).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
      return c.testoNelSuggerimento ? data(index, Qt::DisplayRole) : QVariant();
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
      return c.aspetto ? c.aspetto(riga, role) : QVariant();
    case Qt::TextAlignmentRole:
      // The field's type decides, so a computed column aligns right only if it names a numeric
      // field.
      if (campo >= 0 && numerico(tabella_->definition().fields.at(campo).type))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      return {};
    default:
      return {};
  }
}

QVariant ModelloTabella::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (section < 0 || section >= colonne_.size()) return {};
  const ColonnaGriglia& c = colonne_.at(section);
  switch (role) {
    case Qt::DisplayRole: return c.titolo;
    case RuoloTagColonna: return c.tag;
    case RuoloTipoCampo: {
      const int campo = campi_.value(section, -1);
      if (campo < 0 || !tabella_) return QString();
      return QString(tabella_->definition().fields.at(campo).type);
    }
    default: return {};
  }
}

Qt::ItemFlags ModelloTabella::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (!cellaModificabile(index)) return f;
  // A tick column is not ItemIsEditable, so a click toggles it and no text editor opens over the
  // box.
  return f | (colonne_.at(index.column()).spunta ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool ModelloTabella::cellaModificabile(const QModelIndex& index) const {
  if (!index.isValid() || !modificabile_ || index.column() >= colonne_.size() || index.row() >= righe_ || !tabella_)
    return false;
  const ColonnaGriglia& c = colonne_.at(index.column());
  return c.scrivi && (!c.modificabileRiga || c.modificabileRiga(RigaGriglia(*tabella_, index.row())));
}

bool ModelloTabella::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!cellaModificabile(index)) return false;
  const ColonnaGriglia& c = colonne_.at(index.column());
  QVariant v = value;
  if (c.spunta) {
    if (role != Qt::CheckStateRole) return false;
    // Only Qt::Checked becomes true; a partial state is written as false.
    v = value.toInt() == Qt::Checked;
  } else if (role != Qt::EditRole) {
    return false;
  }
  // On a refusal no change is announced and the false result reaches the delegate.
  if (!c.scrivi(index.row(), v)) return false;
  Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
  return true;
}

void ModelloTabella::impostaModificabile(bool modificabile) {
  if (modificabile_ == modificabile) return;
  modificabile_ = modificabile;
  // The cells' flags depend on this switch, so views are told to look at every row again.
  if (righe_ > 0) Q_EMIT dataChanged(index(0, 0), index(righe_ - 1, columnCount() - 1));
}

void ModelloTabella::sort(int column, Qt::SortOrder order) {
  Q_UNUSED(order)  // the table knows the orders of its indexes only
  if (!tabella_ || column < 0 || column >= colonne_.size() || colonne_.at(column).indice.isEmpty()) return;
  // Choosing the index already in use returns before the pending edit would be posted.
  if (tabella_->indexName().compare(colonne_.at(column).indice, Qt::CaseInsensitive) == 0) return;
  const bool inModifica = tabella_->state() == db::DataSetState::Edit || tabella_->state() == db::DataSetState::Insert;
  if (inModifica && !tabella_->post()) return;  // the edit stays; the order with it
  // A new index would drop the table's range (a group of the list, the rows of one
  // subject) and show rows the grid is not about: under a range the order stays.
  if (!tabella_->rangeStart().isEmpty()) return;
  tabella_->setIndexName(colonne_.at(column).indice);
}

}  // namespace shared
