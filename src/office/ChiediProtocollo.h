#pragma once
// The direction prompt of a new protocol ("Inserimento protocollo"): two buttons,
// or the keys I and O, answer "IN" or "OUT"; Esc or closing the window answers
// nothing, and then no number is taken.

#include <QDialog>
#include <QString>

class QToolButton;

namespace office {

class ChiediProtocolloForm : public QDialog {
  Q_OBJECT
 public:
  explicit ChiediProtocolloForm(QWidget* parent = nullptr);
  QString cResult;
  QToolButton* ButtonIN = nullptr;
  QToolButton* ButtonOUT = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void scegli(const QString& direzione);
};

// "IN", "OUT" or empty.
QString EseguiChiediProtocollo();

}  // namespace office
