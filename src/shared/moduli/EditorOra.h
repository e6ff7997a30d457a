#pragma once
// The one time editor of the program: a line edit that takes "14:45", "14.45",
// "1445", "945" or "14" and shows hh:mm. Up and Down move it by a minute. A text that
// is no time of day ("25:00", "14:60") is refused with an Italian message when the
// user leaves the field: the focus stays and the last good time is kept. Typing over
// a field entered by keyboard replaces all of it. It keeps the calls of the Qt time
// editor the forms were written with (time, setTime, timeChanged).

#include <QLineEdit>
#include <QTime>

namespace shared {

// Reads a typed time of day. An empty text is a valid null time. False with an
// Italian sentence in *errore otherwise.
bool InterpretaOra(const QString& testo, QTime* ora, QString* errore = nullptr);

class EditorOra : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditorOra(QWidget* parent = nullptr);
  explicit EditorOra(const QTime& ora, QWidget* parent = nullptr);

  QTime time() const;    // the time shown; the last good one while the text is refused
  QTime valore() const;  // null when the field is empty
  void setTime(const QTime& ora);
  void setPermettiVuota(bool permetti) { permettiVuota_ = permetti; }
  void setDisplayFormat(const QString&) {}  // always hh:mm

  bool valida(QString* errore = nullptr) const;
  bool conferma();

 Q_SIGNALS:
  void timeChanged(const QTime& ora);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTime ora_;
  bool permettiVuota_ = false;
};

// Every date and time editor under `radice` holds an accepted value: false at the
// first that does not, with its reason in *errore and the focus put there.
bool VerificaEditoriDataOra(QWidget* radice, QString* errore = nullptr);

}  // namespace shared
