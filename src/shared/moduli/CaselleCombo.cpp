/*
 * Offers a combo box whose list holds checkable items and whose closed face shows the checked ones
 * joined by "; ". The item model holds the marks, and stato() and impostaStato() turn them to and
 * from a string with one '1' or '0' per item. A click in the list reaches eventFilter(), which
 * flips the mark; the model's itemChanged then repaints the box and emits statoCambiato. Replacing
 * the items or the whole state blocks the model's signals, so neither emits statoCambiato.
 */
#include "shared/moduli/CaselleCombo.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace shared {

CaselleCombo::CaselleCombo(QWidget* parent) : QComboBox(parent), modello_(new QStandardItemModel(this)) {
  setModel(modello_);
  view()->viewport()->installEventFilter(this);
  connect(modello_, &QStandardItemModel::itemChanged, this, [this] {
    update();
    Q_EMIT statoCambiato();
  });
}

void CaselleCombo::impostaVoci(const QStringList& voci) {
  const QSignalBlocker blocco(modello_);
  modello_->clear();
  for (const QString& v : voci) {
    auto* item = new QStandardItem(v);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    modello_->appendRow(item);
  }
  // The tail belonged to the previous list; kept, it would be appended to the state of the new
  // one.
  coda_.clear();
  update();
}

QStringList CaselleCombo::voci() const {
  QStringList v;
  for (int i = 0; i < modello_->rowCount(); ++i) v << modello_->item(i)->text();
  return v;
}

QString CaselleCombo::stato() const {
  QString s;
  for (int i = 0; i < modello_->rowCount(); ++i) s += selezionata(i) ? QLatin1Char('1') : QLatin1Char('0');
  return s + coda_;
}

// Items beyond the end of a short string become unchecked, and characters beyond the last item are
// kept in coda_ so that stato() gives them back. With three items, "10110" checks the first and
// third and keeps "10"; "1" reads back as "100".
void CaselleCombo::impostaStato(const QString& stato) {
  {
    const QSignalBlocker blocco(modello_);
    for (int i = 0; i < modello_->rowCount(); ++i)
      modello_->item(i)->setData(i < stato.size() && stato.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked,
                                 Qt::CheckStateRole);
  }
  coda_ = stato.mid(modello_->rowCount());
  update();
}

bool CaselleCombo::selezionata(int voce) const {
  const QStandardItem* item = modello_->item(voce);
  return item && item->checkState() == Qt::Checked;
}

// Unlike impostaStato(), a change made here is announced through itemChanged; an index without an
// item does nothing.
void CaselleCombo::impostaSelezionata(int voce, bool selezionata) {
  if (QStandardItem* item = modello_->item(voce)) item->setCheckState(selezionata ? Qt::Checked : Qt::Unchecked);
}

QString CaselleCombo::testoSelezionate() const {
  QStringList t;
  for (int i = 0; i < modello_->rowCount(); ++i)
    if (selezionata(i)) t << modello_->item(i)->text();
  return t.join(QStringLiteral("; "));
}

// A disabled item ignores clicks but keeps its mark and its place in stato().
void CaselleCombo::impostaAbilitata(int voce, bool abilitata) {
  if (QStandardItem* item = modello_->item(voce)) item->setEnabled(abilitata);
}

void CaselleCombo::showPopup() {
  premutoNellElenco_ = false;
  QComboBox::showPopup();
}

void CaselleCombo::hidePopup() {
  // Hiding the widget hides a closed list too: only a list the user had open counts.
  const bool aperta = view()->isVisible();
  // The base call hides the list, so its visibility has to be read before.
  QComboBox::hidePopup();
  if (aperta) Q_EMIT chiuso();
}

void CaselleCombo::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opzioni;
  initStyleOption(&opzioni);
  opzioni.currentText = testoSelezionate();
  opzioni.currentIcon = {};
  p.drawComplexControl(QStyle::CC_ComboBox, opzioni);
  p.drawControl(QStyle::CE_ComboBoxLabel, opzioni);
}

bool CaselleCombo::eventFilter(QObject* oggetto, QEvent* evento) {
  // A click on an item toggles it; the list stays open until the user leaves it.
  // The release of the click that opened the list lands on the item under the
  // pointer: only a press made inside the list toggles.
  if (oggetto == view()->viewport() && evento->type() == QEvent::MouseButtonPress) premutoNellElenco_ = true;
  if (oggetto == view()->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    const QModelIndex i = view()->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
    if (premutoNellElenco_ && i.isValid() && (modello_->itemFromIndex(i)->flags() & Qt::ItemIsEnabled))
      impostaSelezionata(i.row(), !selezionata(i.row()));
    premutoNellElenco_ = false;
    // Consuming the release keeps the combo's own handling from choosing the item and closing the
    // list.
    return true;
  }
  return QComboBox::eventFilter(oggetto, evento);
}

}  // namespace shared
