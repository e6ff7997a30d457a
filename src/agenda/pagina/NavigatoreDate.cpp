/*
 * Draws two consecutive months side by side and lets the user pick a day or a range of days.
 * Painting and hit testing share one geometry: a title band, a row of weekday initials and six
 * weeks of seven cells, starting from primaCella(). Clicks, drags and callers all go through
 * seleziona(), which orders the range, scrolls the view if needed and signals a change. The marks
 * of the days come from the eventiGiorni callback, cached until the shown months change or
 * invalida() is called.
 */
#include "agenda/pagina/NavigatoreDate.h"

#include "agenda/pagina/RegoleAgenda.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace agenda {

namespace {
constexpr int kCella = 22;
constexpr int kTitolo = 22;
constexpr int kMargine = 6;
const QColor kRosso(200, 0, 0);
}  // namespace

NavigatoreDate::NavigatoreDate(QWidget* parent) : QWidget(parent) {
  const QDate oggi = QDate::currentDate();
  primoMese_ = QDate(oggi.year(), oggi.month(), 1);
  inizio_ = fine_ = ancora_ = oggi;
  setMinimumSize(sizeHint());
  setMouseTracking(false);
}

// Two months of 7 * 22 + 12 = 166 pixels give a width of 332. The height counts seven cells
// because the weekday initials take a row above the six weeks.
QSize NavigatoreDate::sizeHint() const { return {2 * (7 * kCella + 2 * kMargine), kTitolo + 7 * kCella + 2 * kMargine}; }

void NavigatoreDate::impostaPrimoMese(const QDate& mese) {
  primoMese_ = QDate(mese.year(), mese.month(), 1);
  // The cached marks cover only the months shown before, so they have to be fetched again.
  eventiValidi_ = false;
  update();
}

void NavigatoreDate::seleziona(const QDate& inizio, const QDate& fine) {
  const QDate a = qMin(inizio, fine), b = qMax(inizio, fine);
  // Done before the test for an unchanged range, so selecting the same days again still brings
  // them into view. With March and April shown, a start on 30 April leaves the view alone and one
  // on 1 May makes May the first month.
  if (a < primoMese_ || a > primoMese_.addMonths(2).addDays(-1)) impostaPrimoMese(a);
  if (a == inizio_ && b == fine_) return;
  inizio_ = a;
  fine_ = b;
  update();
  Q_EMIT selezioneCambiata(inizio_, fine_);
}

void NavigatoreDate::invalida() {
  eventiValidi_ = false;
  update();
}

void NavigatoreDate::caricaEventi() {
  if (eventiValidi_) return;
  eventi_.clear();
  // 41 days after the second month's first cell is the last of its 42 cells, so one request covers
  // both grids, neighbouring months' days included. Without a callback the marks stay empty.
  if (eventiGiorni) eventi_ = eventiGiorni(primaCella(0), primaCella(1).addDays(41));
  eventiValidi_ = true;
}

AspettoGiorno NavigatoreDate::aspetto(const QDate& giorno, const QDate& meseMostrato) {
  caricaEventi();
  AspettoGiorno a;
  a.rosso = GiornoRosso(giorno);
  // A day missing from the map yields a default entry. The strike-out also requires that the day
  // has events, so tuttiFatti alone does not set it.
  const EventiDelGiorno e = eventi_.value(giorno);
  a.grassetto = e.presenti;
  a.barrato = e.presenti && e.tuttiFatti;
  a.delMese = giorno.month() == meseMostrato.month() && giorno.year() == meseMostrato.year();
  return a;
}

QRect NavigatoreDate::rettangoloMese(int i) const {
  const int w = 7 * kCella + 2 * kMargine;
  return {i * w, 0, w, height()};
}

QDate NavigatoreDate::primaCella(int i) const {
  const QDate m = primoMese_.addMonths(i);
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a month that starts on a Wednesday steps
  // back two days, one that starts on a Monday none.
  return m.addDays(-(m.dayOfWeek() - 1));
}

QRect NavigatoreDate::rettangoloGiorno(const QDate& giorno) const {
  for (int i = 0; i < 2; ++i) {
    const QDate m = primoMese_.addMonths(i);
    // A day gets the rectangle in its own month, even if the other grid repeats it in grey; a day
    // outside both months gets an empty rectangle.
    if (giorno.month() != m.month() || giorno.year() != m.year()) continue;
    // In the left month, a day 10 cells after the first falls in column 3, row 1: x = 6 + 3 * 22 =
    // 72, y = 44 + 22 = 66.
    const qint64 n = primaCella(i).daysTo(giorno);
    const QRect r = rettangoloMese(i);
    return {r.x() + kMargine + int(n % 7) * kCella, kTitolo + kCella + int(n / 7) * kCella, kCella, kCella};
  }
  return {};
}

QDate NavigatoreDate::giornoIn(const QPoint& p, int* mese) const {
  const int w = 7 * kCella + 2 * kMargine;
  const int i = p.x() / w;
  if (i < 0 || i > 1) return {};
  if (mese) *mese = i;
  const int col = (p.x() - i * w - kMargine) / kCella;
  const int riga = (p.y() - kTitolo - kCella) / kCella;
  // The separate test on y is needed because integer division truncates towards zero: y = 30 gives
  // (30 - 44) / 22 = 0, which would pass for the first week.
  if (p.y() < kTitolo + kCella || col < 0 || col > 6 || riga < 0 || riga > 5) return {};
  return primaCella(i).addDays(riga * 7 + col);
}

void NavigatoreDate::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const QLocale it(QLocale::Italian, QLocale::Italy);
  static const char* iniziali[] = {"L", "M", "M", "G", "V", "S", "D"};
  for (int i = 0; i < 2; ++i) {
    const QDate m = primoMese_.addMonths(i);
    const QRect r = rettangoloMese(i);
    const QRect titolo(r.x() + 1, 1, r.width() - 2, kTitolo - 2);
    p.fillRect(titolo, palette().button());
    p.setPen(palette().buttonText().color());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(titolo, Qt::AlignCenter, it.toString(m, QStringLiteral("MMMM yyyy")));
    p.drawText(titolo.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (i == 0 ? Qt::AlignLeft : Qt::AlignRight),
               i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"));
    f.setBold(false);
    p.setFont(f);
    for (int c = 0; c < 7; ++c) {
      p.setPen(c == 6 ? kRosso : palette().text().color());
      p.drawText(QRect(r.x() + kMargine + c * kCella, kTitolo, kCella, kCella), Qt::AlignCenter, QLatin1String(iniziali[c]));
    }
    p.setPen(palette().mid().color());
    p.drawLine(r.x() + kMargine, kTitolo + kCella - 1, r.x() + kMargine + 7 * kCella, kTitolo + kCella - 1);
    const QDate primo = primaCella(i);
    // Six weeks are enough for any month: 31 days starting on a Sunday need 6 + 31 = 37 cells.
    for (int n = 0; n < 42; ++n) {
      const QDate g = primo.addDays(n);
      const QRect cella(r.x() + kMargine + (n % 7) * kCella, kTitolo + kCella + (n / 7) * kCella, kCella, kCella);
      const AspettoGiorno a = aspetto(g, m);
      // Limited to the month's own days, so a date that appears in both grids is highlighted once.
      const bool selezionato = g >= inizio_ && g <= fine_ && a.delMese;
      if (selezionato) p.fillRect(cella.adjusted(1, 1, -1, -1), palette().highlight());
      if (g == QDate::currentDate() && a.delMese) {
        p.setPen(kRosso);
        p.drawRect(cella.adjusted(1, 1, -2, -2));
      }
      QFont fg = font();
      fg.setBold(a.grassetto);
      fg.setStrikeOut(a.barrato);
      p.setFont(fg);
      // The later assignments win: the selection colour covers the red, and the grey of a
      // neighbouring month covers both.
      QColor colore = a.rosso ? kRosso : palette().text().color();
      if (selezionato) colore = palette().highlightedText().color();
      if (!a.delMese) colore = palette().mid().color();
      p.setPen(colore);
      p.drawText(cella, Qt::AlignCenter, QString::number(g.day()));
    }
  }
}

void NavigatoreDate::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  if (pos.y() < kTitolo) {
    // The left half of the title band goes back a month and the right half forward; the selection
    // is not touched.
    impostaPrimoMese(primoMese_.addMonths(pos.x() < width() / 2 ? -1 : 1));
    return;
  }
  int mese = 0;
  const QDate g = giornoIn(pos, &mese);
  if (!g.isValid()) return;
  // The day was read from the layout as clicked, so the view moves only after that. Days of one
  // shown month repeated in the other's grid move nothing.
  if (g < primoMese_) impostaPrimoMese(primoMese_.addMonths(-1));
  else if (g >= primoMese_.addMonths(2)) impostaPrimoMese(primoMese_.addMonths(1));
  // A plain click sets a new anchor; with Shift the old one stays and the range runs from it to
  // the clicked day.
  if (!(e->modifiers() & Qt::ShiftModifier)) ancora_ = g;
  seleziona(ancora_, g);
}

void NavigatoreDate::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const QDate g = giornoIn(e->position().toPoint());
  // The anchor does not move during a drag, so the range can shrink or turn round it; seleziona()
  // puts the two ends in order.
  if (g.isValid()) seleziona(ancora_, g);
}

}  // namespace agenda
