#pragma once
// A drop-down list whose items are check boxes: the subject's categories. Its state
// is a string of "0"/"1" characters, one per item in order ("10100000": the first
// and third items checked); the closed combo shows the checked items' texts. Clicks
// on an item toggle it and leave the list open; closing the list emits chiuso(),
// which is when a bound field takes the new state (LegamiCampi.h).

#include <QComboBox>
#include <QString>
#include <QStringList>

class QStandardItemModel;

namespace shared {

class CaselleCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit CaselleCombo(QWidget* parent = nullptr);

  // Replaces the items (all unchecked) keeping nothing of the old state.
  void impostaVoci(const QStringList& voci);
  QStringList voci() const;

  // The state string. Characters past the last item are kept as they were set, so a
  // field longer than the item list is written back unchanged there.
  QString stato() const;
  void impostaStato(const QString& stato);
  bool selezionata(int voce) const;
  void impostaSelezionata(int voce, bool selezionata);
  // A disabled item keeps its state; the user cannot toggle it.
  void impostaAbilitata(int voce, bool abilitata);

  // The texts of the checked items, separated by "; ".
  QString testoSelezionate() const;

  void showPopup() override;
  void hidePopup() override;

 Q_SIGNALS:
  void chiuso();
  void statoCambiato();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QStandardItemModel* modello_;
  QString coda_;  // characters of the state past the items
  bool premutoNellElenco_ = false;  // a press inside the open list, whose release toggles
};

}  // namespace shared
