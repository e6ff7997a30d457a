#pragma once
// The one date editor of the program: a line edit that takes a date the way people
// type it ("15/12/2026", "15122026", "15/12/26", "15-12-2026", "5/3" for this year,
// "oggi", "ieri", "domani", "+3" for three days from today) and shows it as
// gg/mm/aaaa. Up and Down (and "+"/"-" on a complete date) move it by a day. A text
// that is no date, or falls outside the range, is refused with an Italian message
// when the user leaves the field: the focus stays, the last good date is kept and
// nothing changed is ever handed on. Typing over a field entered by keyboard replaces
// all of it. An empty field is an empty date only where the form allows it.
//
// It keeps the calls of the Qt date editor the forms were written with (date,
// setDate, minimumDate, dateChanged, the special text that stands for "no date"),
// so a form's code reads the same.

#include "shared/dati/Date.h"

#include <QDate>
#include <QLineEdit>

class QAction;

namespace shared {

class EditorData : public QLineEdit {
  Q_OBJECT
 public:
  explicit EditorData(QWidget* parent = nullptr);
  explicit EditorData(const QDate& giorno, QWidget* parent = nullptr);

  // The date shown. An empty field answers the minimum date (null when none is set),
  // the value the forms take for "no date".
  QDate date() const;
  // The date, null when the field is empty.
  QDate valore() const;
  // A null date, or the minimum where empty is allowed, empties it; a date outside
  // the range is brought to its nearest end.
  void setDate(const QDate& giorno);

  // Whether the field may stay empty; a special value text (the Qt editors' way of
  // showing "no date" at the minimum) allows it too.
  void setPermettiVuota(bool permetti);
  bool permettiVuota() const { return permettiVuota_; }
  void setSpecialValueText(const QString& testo) { setPermettiVuota(!testo.isEmpty()); }

  // Where empty is allowed the minimum itself is the "no date" mark and the first
  // date accepted is the day after.
  void setMinimumDate(const QDate& d) { minimo_ = d; }
  void setMaximumDate(const QDate& d) { massimo_ = d; }
  void setDateRange(const QDate& minimo, const QDate& massimo) {
    minimo_ = minimo;
    massimo_ = massimo;
  }
  QDate minimumDate() const { return minimo_; }
  QDate maximumDate() const { return massimo_; }
  void setCalendarPopup(bool calendario);
  void setDisplayFormat(const QString&) {}  // always gg/mm/aaaa

  // Whether the text is a date the field accepts; the reason in *errore otherwise.
  bool valida(QString* errore = nullptr) const;
  // The text made the field's date: false (message shown, focus kept) when refused.
  bool conferma();

 Q_SIGNALS:
  void dateChanged(const QDate& giorno);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void mostraCalendario();
  void sposta(int giorni);
  QDate data_;
  QDate minimo_, massimo_;
  bool permettiVuota_ = false;
  QAction* calendario_ = nullptr;
};

}  // namespace shared
