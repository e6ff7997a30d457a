#include "subjects/imports/ModelloElenco.h"

#include "shared/GestoriForm.h"
#include "shared/Input.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableView>
#include <QWheelEvent>

namespace subjects::imports {

void ModelloElenco::impostaColonne(QVector<Colonna> colonne) {
  beginResetModel();
  colonne_ = std::move(colonne);
  endResetModel();
}

void ModelloElenco::ricarica() {
  beginResetModel();
  endResetModel();
}

void ModelloElenco::rigaCambiata(int riga) { Q_EMIT dataChanged(index(riga, 0), index(riga, columnCount() - 1)); }

int ModelloElenco::rowCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : righe_(); }
int ModelloElenco::columnCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : int(colonne_.size()); }

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid() || indice.column() >= colonne_.size() || indice.row() >= rowCount()) return {};
  const Colonna& c = colonne_[indice.column()];
  if (ruolo == Qt::EditRole) ruolo = Qt::DisplayRole;
  return c.dato ? c.dato(indice.row(), ruolo) : QVariant();
}

bool ModelloElenco::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  if (!indice.isValid() || ruolo != Qt::EditRole) return false;
  const Colonna& c = colonne_[indice.column()];
  if (!c.scrivi || !c.scrivi(indice.row(), valore)) return false;
  Q_EMIT dataChanged(indice, indice);
  return true;
}

Qt::ItemFlags ModelloElenco::flags(const QModelIndex& indice) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(indice);
  if (indice.isValid() && colonne_[indice.column()].scrivi) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ModelloElenco::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= colonne_.size()) return {};
  if (ruolo == Qt::DisplayRole) return colonne_[sezione].titolo;
  if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

namespace {
class Rotella : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    auto* vista = qobject_cast<QTableView*>(o->parent());
    if (!vista) return false;
    shared::ScorriGrigliaConRotella(vista, static_cast<QWheelEvent*>(e)->angleDelta().y());
    return true;
  }
};

// "Descrizione|*.A;*.B" pattern lists into Qt's filters, every letter in both cases.
QString filtroQt(const QString& filtro) {
  const QStringList parti = filtro.split(QLatin1Char('|'));
  QStringList filtri;
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QStringList modelli;
    for (const QString& m : parti[i + 1].trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString q;
      for (const QChar c : m.trimmed())
        q += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
      modelli << q;
    }
    filtri << parti[i].trimmed() + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filtri.join(QStringLiteral(";;"));
}
}  // namespace

void ImpostaGriglia(QTableView* griglia, ModelloElenco* modello, bool selezioneMultipla) {
  griglia->setModel(modello);
  griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia->setSelectionMode(selezioneMultipla ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  griglia->verticalHeader()->hide();
  griglia->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  griglia->horizontalHeader()->setSectionsMovable(false);
  griglia->setSortingEnabled(false);
  for (int i = 0; i < modello->colonne().size(); ++i) griglia->setColumnWidth(i, modello->colonne()[i].larghezza);
  griglia->viewport()->installEventFilter(new Rotella(griglia->viewport()));
}

QString ScegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro, QWidget* genitore) {
  if (shared::RisponditoreInput::attivo()) {
    const std::optional<QStringList> r = shared::RisponditoreInput::prossima(titolo);
    return r && !r->isEmpty() ? r->first() : QString();
  }
  return QFileDialog::getOpenFileName(genitore, titolo, cartella, filtroQt(filtro));
}

}  // namespace subjects::imports
