/*
 * Reads dates typed as free text, checks them against an optional range and stores the last
 * accepted one. Typing, the arrow keys and "+"/"-" change just the text; conferma(), run by Enter
 * or on leaving the field, checks it and hands it to setDate(), which rewrites the text, stores
 * the date and signals a change. A day clicked in the calendar goes straight to setDate().
 */
#include "shared/moduli/EditorData.h"

#include "shared/dati/Date.h"
#include "shared/moduli/ErroriCampo.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace shared {

namespace {

QString testoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

EditorData::EditorData(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
  connect(this, &QLineEdit::returnPressed, this, &EditorData::conferma);
}

EditorData::EditorData(const QDate& giorno, QWidget* parent) : EditorData(parent) { setDate(giorno); }

QDate EditorData::valore() const {
  QDate d;
  // An acceptable text counts even before it is confirmed, and an accepted empty one gives a null
  // date. A refused text falls back to the stored date.
  return valida() && InterpretaData(text(), &d) ? d : data_;
}

QDate EditorData::date() const {
  const QDate d = valore();
  return d.isValid() ? d : minimo_;
}

void EditorData::setDate(const QDate& giorno) {
  // With empty allowed and a minimum of 01/01/1900, setting 01/01/1900 empties the field, while
  // 31/12/1899 is brought up to 02/01/1900.
  QDate d = !giorno.isValid() || (permettiVuota_ && giorno == minimo_) ? QDate() : giorno;
  // A date the form sets outside the range is brought inside it, as Qt's editors do;
  // only a typed one is refused.
  const QDate primo = permettiVuota_ && minimo_.isValid() ? minimo_.addDays(1) : minimo_;
  if (d.isValid() && massimo_.isValid() && d > massimo_) d = massimo_;
  if (d.isValid() && primo.isValid() && d < primo) d = primo;
  // Written even when the date is the same, so that an accepted "5/3" is shown in full. The signal
  // is skipped in that case, which also stops a listener that sets the same date again from
  // looping.
  setText(testoData(d));
  if (d == data_) return;
  data_ = d;
  Q_EMIT dateChanged(date());
}

void EditorData::setPermettiVuota(bool permetti) {
  permettiVuota_ = permetti;
  if (permetti && data_.isValid() && data_ == minimo_) setDate(QDate());
}

bool EditorData::valida(QString* errore) const {
  QDate d;
  if (!InterpretaData(text(), &d, errore)) return false;
  auto rifiuta = [errore](const QString& e) {
    if (errore) *errore = e;
    return false;
  };
  // Empty also passes where it is not allowed as long as no date is stored, so a field never
  // filled in can be left.
  if (!d.isValid())
    return permettiVuota_ || data_.isNull() ? true : rifiuta(QStringLiteral("Scrivere una data (gg/mm/aaaa)"));
  // Where empty is allowed the minimum is the mark of "no date".
  const QDate primo = permettiVuota_ && minimo_.isValid() ? minimo_.addDays(1) : minimo_;
  if ((primo.isValid() && d < primo) || (massimo_.isValid() && d > massimo_)) {
    if (primo.isValid() && massimo_.isValid())
      return rifiuta(QStringLiteral("La data deve essere compresa tra il %1 e il %2").arg(testoData(primo), testoData(massimo_)));
    return primo.isValid() ? rifiuta(QStringLiteral("La data non può precedere il %1").arg(testoData(primo)))
                           : rifiuta(QStringLiteral("La data non può seguire il %1").arg(testoData(massimo_)));
  }
  return true;
}

bool EditorData::conferma() {
  QString errore;
  if (!valida(&errore)) {
    SegnalaErroreCampo(this, errore);
    return false;
  }
  QDate d;
  InterpretaData(text(), &d);
  // Relative text such as "+3" becomes a fixed date here.
  setDate(d.isValid() ? d : QDate());
  return true;
}

void EditorData::setCalendarPopup(bool calendario) {
  if (!calendario) {
    delete calendario_;
    calendario_ = nullptr;
    return;
  }
  // A second call keeps the existing action instead of adding another icon.
  if (calendario_) return;
  calendario_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  calendario_->setObjectName(QStringLiteral("AzioneCalendario"));
  calendario_->setToolTip(QStringLiteral("Calendario (Alt+Giù)"));
  connect(calendario_, &QAction::triggered, this, &EditorData::mostraCalendario);
}

void EditorData::mostraCalendario() {
  auto* popup = new QWidget(this, Qt::Popup);
  // Each opening builds a new popup, which deletes itself on closing.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(popup);
  l->setContentsMargins(0, 0, 0, 0);
  auto* c = new QCalendarWidget(popup);
  c->setObjectName(QStringLiteral("CalendarioData"));
  c->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  c->setSelectedDate(valore().isValid() ? valore() : Oggi());
  l->addWidget(c);
  // The calendar is given no range, so setDate() brings a clicked day inside it. The popup reason
  // passed to setFocus() keeps focusInEvent() from selecting the text.
  connect(c, &QCalendarWidget::clicked, this, [this, popup](const QDate& d) {
    setDate(d);
    popup->close();
    setFocus(Qt::PopupFocusReason);
  });
  popup->move(mapToGlobal(rect().bottomLeft()));
  popup->show();
  c->setFocus();
}

void EditorData::sposta(int giorni) {
  QDate d;
  // With no date to start from, the base is chosen so that the result is today: for giorni = 1 it
  // is yesterday, plus one.
  if (!InterpretaData(text(), &d) || !d.isValid()) d = data_.isValid() ? data_ : Oggi().addDays(-giorni);
  setText(testoData(d.addDays(giorni)));  // the cursor at the end: "+" and "-" go on moving it
}

void EditorData::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  setProperty("_erroreSegnalato", QVariant());
  // Entered by keyboard (or put back after a refused text), the typing replaces the whole date.
  if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason) selectAll();
}

void EditorData::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Opening a popup or switching windows does not count as leaving the field, so half-typed text
  // is not refused then.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) conferma();
}

void EditorData::keyPressEvent(QKeyEvent* e) {
  // A selected date is typed over; with the cursor at its end "+" and "-" move it.
  const bool pieno = !hasSelectedText() && cursorPosition() == text().size();
  QDate d;
  const bool completa = LeggiData(text()).isValid() && InterpretaData(text(), &d);
  // Tested before the plain arrows, or Alt+Down would move the date back a day, as it does when
  // there is no calendar.
  if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier) && calendario_) {
    mostraCalendario();
    return;
  }
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    sposta(e->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  // On an incomplete date these characters are typed as text, which "15-12-2026" and "+3" need.
  if (completa && pieno && (e->text() == QLatin1String("+") || e->text() == QLatin1String("-"))) {
    sposta(e->text() == QLatin1String("+") ? 1 : -1);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace shared
