#pragma once
// The direction prompt of a new protocol ("Inserimento protocollo"): two buttons,
// or the keys I and O, answer "IN" or "OUT"; Esc or closing the window answers
// nothing, and then no number is taken.

#include <QDialog>
#include <QString>

class QToolButton;

namespace db {
class Session;
}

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

// A new protocol entry of today, to examine, inserted by `utente`: its number taken
// in the transaction that writes the row. The row's IDUNICO (its number in
// *numero), 0 with the reason in *errore.
qint64 InserisciVoceProtocollo(db::Session& s, const QString& direzione, qint64 utente, QString* numero, QString* errore);

}  // namespace office
