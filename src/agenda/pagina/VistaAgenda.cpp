/*
 * Draws the calendar in five layouts and turns mouse and keyboard input into selections, moves,
 * resizes and caption edits. ricarica fills lista_ from the storage for the period shown; disponi
 * turns those events into rectangles (scatole_) when they are needed, and painting and hit tests
 * both read them. An event is changed through a clone: BeforeUpdate, CreateClones, the edit, then
 * PostClones and a reload, or CancelClones. disposto_ tells whether the rectangles still match the
 * events, the size and the scale, so code that changes one of these has to clear it.
 */
#include "agenda/pagina/VistaAgenda.h"

#include "agenda/storage/SchedulerStorage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace agenda {

namespace {
const QColor kColorePredefinito(200, 220, 250);
const QColor kPrivato(240, 202, 166);
const QColor kOmbraNonLavorativa(235, 235, 235);
const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}
// The colour is an integer with red in the lowest byte: 255 is pure red and 65280 pure green. The
// default marker and negative values give the view's own blue.
QColor coloreEtichetta(int c) {
  if (c == ColoreEtichettaPredefinito || c < 0) return kColorePredefinito;
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
bool vero(const QVariant& v) { return !v.isNull() && v.toBool(); }
// A DataOra counts days, with the time of day as its fraction: .75 gives 1080 minutes, that is
// 18:00. Rounding is needed because most minutes have no exact binary fraction, and truncation
// could lose one.
int minutiDelGiorno(DataOra d) { return int(std::lround((d - std::floor(d)) * 1440.0)); }
// Qt numbers Monday 1 and Sunday 7, so a Wednesday goes back two days and a Monday stays where it
// is.
QDate lunediDi(const QDate& g) { return g.addDays(-(g.dayOfWeek() - 1)); }
}  // namespace

VistaAgenda::VistaAgenda(QWidget* parent) : QWidget(parent) {
  primo_ = QDate::currentDate();
  // Without tracking, Qt sends move events only while a button is down, and the resize cursor
  // could not follow a plain hover.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

VistaAgenda::~VistaAgenda() {
  // The storage must not keep a pointer to a list that is about to go with the view.
  if (storage_) storage_->RemoveListener(&lista_);
}

// The listener moves only when the storage really changes, but the resource is taken and the
// events are reloaded on each call. A null storage detaches the view and leaves it empty.
void VistaAgenda::impostaStorage(SchedulerStorage* storage, const QVariant& risorsa) {
  if (storage_ != storage) {
    if (storage_) storage_->RemoveListener(&lista_);
    storage_ = storage;
    if (storage_) storage_->AddListener(&lista_);
  }
  risorsa_ = risorsa;
  ricarica();
}

// The first day drawn, which can precede primo_: the month view starts on the Monday on or before
// the 1st, so March 2025, whose 1st is a Saturday, starts on 24 February.
QDate VistaAgenda::inizioPeriodo() const {
  switch (modo_) {
    case ModoVista::Settimana: return lunediDi(primo_);
    case ModoVista::Mese: return lunediDi(QDate(primo_.year(), primo_.month(), 1));
    case ModoVista::Anno: return QDate(primo_.year(), 1, 1);
    default: return primo_;
  }
}

QDate VistaAgenda::finePeriodo() const {
  switch (modo_) {
    case ModoVista::Settimana: return inizioPeriodo().addDays(6);
    // The month view has six full weeks, 42 days, whatever the month: March 2025 runs from 24
    // February to 6 April.
    case ModoVista::Mese: return inizioPeriodo().addDays(41);
    case ModoVista::Anno: return QDate(primo_.year(), 12, 31);
    default: return primo_.addDays(qMax(1, giorni_) - 1);
  }
}

// The fields are set before the reload, which derives the period from them, and the signal comes
// last so that its receivers find the new events already loaded.
void VistaAgenda::mostra(ModoVista modo, const QDate& primo, int giorni) {
  modo_ = modo;
  primo_ = primo.isValid() ? primo : QDate::currentDate();
  giorni_ = qMax(1, giorni);
  updateGeometry();
  ricarica();
  Q_EMIT periodoCambiato();
}

void VistaAgenda::impostaScala(int minuti) {
  // The bounds keep the scale above zero, as it is a divisor in the layout. The events stay the
  // same, so the rectangles are redone without a reload.
  scala_ = qBound(5, minuti, 60);
  updateGeometry();
  disposto_ = false;
  update();
}

void VistaAgenda::impostaOrarioLavoro(const QTime& inizio, const QTime& fine) {
  // An invalid time leaves the earlier limit in force.
  if (inizio.isValid()) lavoroInizio_ = inizio;
  if (fine.isValid()) lavoroFine_ = fine;
  update();
}

void VistaAgenda::ricarica() {
  // A reload replaces the events: an edit under way has nothing left to write to.
  if (editorInLinea_) confermaInLinea(false);
  // A drag under way works on clones of the events about to be replaced, so it is cancelled first.
  // Called with false it does not reload, so the two methods do not call each other in a circle.
  if (trascina_ == Trascina::Sposta || trascina_ == Trascina::Ridimensiona) terminaTrascinamento(false, false);
  trascina_ = Trascina::Nessuno;
  // The rectangles point to the listed events and have to go before the list is filled again.
  scatole_.clear();
  if (storage_) {
    const DataOra da = DataOraDa(inizioPeriodo());
    // The end is the last millisecond of the last day: an event starting at the next midnight
    // stays out.
    const DataOra a = DataOraDa(finePeriodo().addDays(1)) - UnMillisecondo;
    storage_->GetEvents(lista_, da, a, risorsa_);
  } else {
    // The storage is going: the list forgets it with its events, or its destructor
    // would ask a freed storage to drop it as a listener.
    lista_.Init(nullptr, true, 0, 0);
  }
  disposto_ = false;
  update();
}

QSize VistaAgenda::sizeHint() const {
  if (modo_ != ModoVista::Giorno) return {800, 600};
  // The day view asks for its full height, one row for each step of the scale: 48 rows at 30
  // minutes, 96 at 15.
  return {800, altezzaIntestazione() + altezzaGiornata() + (1440 / scala_) * altezzaRiga() + 1};
}

QSize VistaAgenda::minimumSizeHint() const {
  if (modo_ != ModoVista::Giorno) return {300, 200};
  // The minimum is the full height too, so a scroll area scrolls the hours and does not squeeze
  // them.
  return {300, sizeHint().height()};
}

// Each lane of long events takes 20 pixels, and one lane is kept even when there are none: three
// lanes make 64 pixels with the margin.
int VistaAgenda::altezzaGiornata() const { return qMax(1, righeGiornata_) * 20 + 4; }

double VistaAgenda::yDaMinuti(int minuti) const {
  // At a scale of 30, minute 90 lies three rows below the all-day strip.
  return altezzaIntestazione() + altezzaGiornata() + double(minuti) / scala_ * altezzaRiga();
}

QString VistaAgenda::testo(const SchedulerEvent& e) const { return testoEvento ? testoEvento(e) : e.Caption(); }

QList<SchedulerControlEvent*> VistaAgenda::eventiMostrati() const {
  QList<SchedulerControlEvent*> l;
  for (int i = 0; i < lista_.Count(); ++i) l.append(lista_.GetEvent(i));
  return l;
}

QList<QPair<QRect, QString>> VistaAgenda::scatoleDisegnate() const {
  QList<QPair<QRect, QString>> l;
  // These are the rectangles of the latest layout; the call does not lay the events out itself.
  for (const Scatola& s : scatole_) l.append({s.r, testo(*s.evento)});
  return l;
}

SchedulerControlEvent* VistaAgenda::eventoSelezionato() const {
  // Null unless exactly one event is selected, so commands on a single event do nothing on a
  // multiple selection. The cast is there because Selection() is called on a non-const list.
  auto& sel = const_cast<SchedulerCachedEventList&>(lista_).Selection();
  return sel.Count() == 1 ? sel.Items(0) : nullptr;
}

void VistaAgenda::selezionaEvento(SchedulerControlEvent* e) {
  lista_.ClearSelection();
  if (e) lista_.AddToSelection(e, ModificatoreSelezione::Nessuno);
  update();
  Q_EMIT selezioneCambiata();
}

void VistaAgenda::selezionaTempo(const QDateTime& inizio, const QDateTime& fine) {
  // The two ends may come in either order, as when the mouse is dragged backwards.
  selInizio_ = qMin(inizio, fine);
  selFine_ = qMax(inizio, fine);
  update();
}

// ---- layout ----

void VistaAgenda::disponi() {
  // Painting and hit tests call this freely; the work is done only after something cleared the
  // flag.
  if (disposto_) return;
  scatole_.clear();
  switch (modo_) {
    case ModoVista::Giorno: disponiGiorni(); break;
    case ModoVista::Planner: disponiPlanner(); break;
    case ModoVista::Settimana: disponiCaselle(2, 3); break;
    case ModoVista::Mese: disponiCaselle(7, 6); break;
    case ModoVista::Anno: disponiAnno(); break;
  }
  disposto_ = true;
}

// Events of one day side by side where they overlap: each takes the first lane free at its start.
template <typename Inizio, typename Fine>
static QList<int> corsie(const QList<SchedulerControlEvent*>& ev, Inizio inizio, Fine fine, int* quante) {
  // Expects the events sorted by start. liberaDa holds the end of the last event in each lane, and
  // an end equal to the next start leaves the lane free: 9-11, 10-12 and 11-13 get lanes 0, 1 and
  // 0, so two lanes are enough.
  QList<int> corsia(ev.size(), 0);
  QList<DataOra> liberaDa;
  for (int i = 0; i < ev.size(); ++i) {
    int c = 0;
    while (c < liberaDa.size() && liberaDa[c] > inizio(ev[i])) ++c;
    if (c == liberaDa.size()) liberaDa.append(0);
    liberaDa[c] = fine(ev[i]);
    corsia[i] = c;
  }
  *quante = int(qMax<qsizetype>(1, liberaDa.size()));
  return corsia;
}

void VistaAgenda::disponiGiorni() {
  const int n = qMax(1, giorni_);
  const int x0 = larghezzaRighello();
  const double w = double(width() - x0) / n;
  // All-day and longer events in lanes over the header band.
  QList<SchedulerControlEvent*> lunghi, brevi;
  for (SchedulerControlEvent* e : eventiMostrati()) (e->IsAllDayOrLonger() ? lunghi : brevi).append(e);
  // A stable sort keeps events with the same start in list order, so they do not swap lanes from
  // one layout to the next.
  std::stable_sort(lunghi.begin(), lunghi.end(), [](auto* a, auto* b) { return a->Start() < b->Start(); });
  int nl = 0;
  const QList<int> cl = corsie(lunghi, [](auto* e) { return e->Start(); }, [](auto* e) { return e->Finish(); }, &nl);
  // Set before any rectangle below is computed, because the height of the strip, and so the
  // position of each hour, depends on it.
  righeGiornata_ = lunghi.isEmpty() ? 1 : nl;
  const DataOra inizio = DataOraDa(primo_);
  for (int i = 0; i < lunghi.size(); ++i) {
    // Positions in whole days from the first one shown, cut to the period. With Monday first, an
    // event from Tuesday 00:00 to Thursday 00:00 gives 1 and 3, so it covers Tuesday and
    // Wednesday.
    const double a = qMax(0.0, std::floor(lunghi[i]->Start()) - inizio);
    double b = qMin(double(n), std::ceil(lunghi[i]->Finish()) - inizio);
    // An event that would get no width, such as one with equal start and end, takes one whole day.
    if (b <= a) b = a + 1;
    scatole_.append({QRect(int(x0 + a * w) + 2, altezzaIntestazione() + 2 + cl[i] * 20, int((b - a) * w) - 4, 18), lunghi[i]});
  }
  for (int g = 0; g < n; ++g) {
    const QDate giorno = primo_.addDays(g);
    // A short event that crosses midnight is collected for both days and so gets two rectangles:
    // 22:00 to 02:00 fills the last two hours of one column and the first two of the next.
    QList<SchedulerControlEvent*> delGiorno;
    for (SchedulerControlEvent* e : brevi)
      if (NumeroGiorno(e->Start()) == NumeroGiorno(DataOraDa(giorno)) ||
          (e->Start() < DataOraDa(giorno) && e->Finish() > DataOraDa(giorno)))
        delGiorno.append(e);
    std::stable_sort(delGiorno.begin(), delGiorno.end(), [](auto* a, auto* b) { return a->Start() < b->Start(); });
    int quante = 1;
    const QList<int> c = corsie(delGiorno, [](auto* e) { return e->Start(); }, [](auto* e) { return e->Finish(); }, &quante);
    const DataOra mezzanotte = DataOraDa(giorno);
    for (int i = 0; i < delGiorno.size(); ++i) {
      // Start and end are cut to this day's 0 to 1440 minutes, which is what splits an event that
      // crosses midnight.
      const int m0 = int(std::lround(qMax(0.0, delGiorno[i]->Start() - mezzanotte) * 1440));
      const int m1 = int(std::lround(qMin(1.0, delGiorno[i]->Finish() - mezzanotte) * 1440));
      // The lanes of one day share its column equally: a column of 208 pixels with two lanes gives
      // 100 to each.
      const double lw = (w - 8) / quante;
      // Very short events get at least half a row, so that they can still be seen and clicked.
      const int y0 = int(yDaMinuti(m0)), y1 = qMax(int(yDaMinuti(m1)), y0 + altezzaRiga() / 2);
      scatole_.append({QRect(int(x0 + g * w + 6 + c[i] * lw), y0 + 1, int(lw) - 2, y1 - y0 - 2), delGiorno[i]});
    }
  }
}

void VistaAgenda::disponiPlanner() {
  const int n = qMax(1, giorni_);
  // The left 100 pixels hold the resource name. disegnaPlanner and tempoIn use the same figure,
  // and the three have to agree.
  const int x0 = 100;
  const double wOra = double(width() - x0) / (24.0 * n);
  QList<SchedulerControlEvent*> ev = eventiMostrati();
  std::stable_sort(ev.begin(), ev.end(), [](auto* a, auto* b) { return a->Start() < b->Start(); });
  int quante = 1;
  const QList<int> c = corsie(ev, [](auto* e) { return e->Start(); }, [](auto* e) { return e->Finish(); }, &quante);
  const DataOra inizio = DataOraDa(primo_);
  for (int i = 0; i < ev.size(); ++i) {
    // Hours from the start of the period, cut at both ends: on the first day 06:00 to 09:00 gives
    // 6 and 9. The rectangle below is at least 6 pixels wide.
    const double a = qMax(0.0, ev[i]->Start() - inizio) * 24, b = qMin(24.0 * n, (ev[i]->Finish() - inizio) * 24);
    scatole_.append({QRect(int(x0 + a * wOra), 2 * altezzaIntestazione() + 4 + c[i] * 22, qMax(6, int((b - a) * wOra) - 1), 20), ev[i]});
  }
}

// The one source of the box geometry in the week and month views, used by layout, drawing and hit
// test alike. Days outside the period and other views get an empty rectangle.
QRect VistaAgenda::rettangoloCasella(const QDate& g) const {
  const qint64 n = inizioPeriodo().daysTo(g);
  if (n < 0) return {};
  if (modo_ == ModoVista::Mese) {
    if (n > 41) return {};
    const int w = width() / 7, h = (height() - altezzaIntestazione()) / 6;
    // Rows are weeks and columns weekdays: day 9 from the start falls in column 2 of row 1.
    return {int(n % 7) * w, altezzaIntestazione() + int(n / 7) * h, w, h};
  }
  if (modo_ == ModoVista::Settimana) {
    if (n > 6) return {};
    const int w = width() / 2, h = height() / 3;
    // Monday to Wednesday fill the left column, Thursday and Friday the upper right.
    if (n < 3) return {0, int(n) * h, w, h};
    if (n < 5) return {w, int(n - 3) * h, w, h};
    return {w, 2 * h + (n == 6 ? h / 2 : 0), w, h / 2};  // Saturday and Sunday share the last box
  }
  return {};
}

QDate VistaAgenda::giornoCasella(const QPoint& pos) const {
  for (QDate g = inizioPeriodo(); g <= finePeriodo(); g = g.addDays(1))
    if (rettangoloCasella(g).contains(pos)) return g;
  // An invalid date means no box was hit, for instance in the pixels left over by the integer
  // divisions.
  return {};
}

void VistaAgenda::disponiCaselle(int, int) {
  for (QDate g = inizioPeriodo(); g <= finePeriodo(); g = g.addDays(1)) {
    const QRect box = rettangoloCasella(g);
    QList<SchedulerControlEvent*> ev;
    // An event that covers several days is placed in each of their boxes, so it can own more than
    // one rectangle.
    for (SchedulerControlEvent* e : eventiMostrati())
      if (SchedulerCachedEventList::CopreGiorno(*e, NumeroGiorno(DataOraDa(g)))) ev.append(e);
    std::stable_sort(ev.begin(), ev.end(), [](auto* a, auto* b) { return a->Start() < b->Start(); });
    // The first 20 pixels are left to the day's title.
    int y = box.y() + 20;
    for (SchedulerControlEvent* e : ev) {
      // Events that do not fit get no rectangle, so in this box they are neither drawn nor found
      // by a click.
      if (y + 16 > box.bottom()) break;
      scatole_.append({QRect(box.x() + 3, y, box.width() - 6, 16), e});
      y += 17;
    }
  }
}

void VistaAgenda::disponiAnno() {
  const int x0 = 70;
  // Each month is a row of 37 columns, the most it can need: up to 6 empty cells before the 1st,
  // then 31 days. This way a column has the same weekday in all twelve rows.
  const int w = (width() - x0) / 37, h = (height() - altezzaIntestazione()) / 12;
  for (SchedulerControlEvent* e : eventiMostrati()) {
    const QDate g = DataQt(e->Start());
    // An event is marked on its start day alone, so one that began in another year does not
    // appear.
    if (g.year() != primo_.year()) continue;
    const QDate primoMese(g.year(), g.month(), 1);
    // 1 March 2025 is a Saturday, so the 10th lands in column 5 + 9 = 14, a Monday column.
    const int col = primoMese.dayOfWeek() - 1 + g.day() - 1;
    scatole_.append({QRect(x0 + col * w + 1, altezzaIntestazione() + (g.month() - 1) * h + h / 2, w - 2, h / 2 - 1), e});
  }
}

// Only marks the layout as stale; the paint that follows a resize rebuilds it.
void VistaAgenda::resizeEvent(QResizeEvent*) { disposto_ = false; }

QRect VistaAgenda::rettangoloEvento(const SchedulerEvent* e) const {
  // Lays out on demand, so the answer is right before the first paint too. It accepts either the
  // event of the view's list or its source in the storage, and returns the first rectangle when
  // there are several.
  const_cast<VistaAgenda*>(this)->disponi();
  for (const Scatola& s : scatole_)
    if (s.evento == e || (e && s.evento->Source() == e)) return s.r;
  return {};
}

QPoint VistaAgenda::puntoDi(const QDateTime& quando) const {
  const qint64 g = primo_.daysTo(quando.date());
  const double w = double(width() - larghezzaRighello()) / qMax(1, giorni_);
  const int minuti = quando.time().hour() * 60 + quando.time().minute();
  // A point in the middle of the day's column, one pixel inside the row, computed with the day
  // view's geometry.
  return {int(larghezzaRighello() + g * w + w / 2), int(yDaMinuti(minuti)) + 1};
}

// The inverse of the layouts: the time under a point, rounded down to the step of the view. valido
// stays false where no time lies, as on the ruler or between boxes, and it may be null.
QDateTime VistaAgenda::tempoIn(const QPoint& pos, bool* valido) const {
  if (valido) *valido = false;
  if (modo_ == ModoVista::Giorno) {
    const int yMin = altezzaIntestazione() + altezzaGiornata();
    if (pos.x() < larghezzaRighello()) return {};
    const double w = double(width() - larghezzaRighello()) / qMax(1, giorni_);
    const int g = qBound(0, int((pos.x() - larghezzaRighello()) / w), giorni_ - 1);
    // Above the hours lies the header or the all-day strip, which stands for the whole day and so
    // gives its midnight.
    if (pos.y() < yMin) {
      if (valido) *valido = true;
      return QDateTime(primo_.addDays(g), QTime(0, 0));
    }
    // Rounds down to the start of the row: at a scale of 30, row 19 gives 570 minutes, 09:30. The
    // upper bound keeps a point below the grid in the last row of the day.
    const int minuti = qBound(0, int((pos.y() - yMin) / altezzaRiga()) * scala_, 1440 - scala_);
    if (valido) *valido = true;
    return QDateTime(primo_.addDays(g), QTime(0, 0)).addSecs(minuti * 60);
  }
  QDate g = modo_ == ModoVista::Settimana || modo_ == ModoVista::Mese ? giornoCasella(pos) : QDate();
  if (modo_ == ModoVista::Planner) {
    const double wOra = double(width() - 100) / (24.0 * qMax(1, giorni_));
    const int ore = int((pos.x() - 100) / wOra);
    if (pos.x() >= 100) {
      if (valido) *valido = true;
      return QDateTime(primo_, QTime(0, 0)).addSecs(qint64(ore) * 3600);
    }
  }
  if (modo_ == ModoVista::Anno) {
    const int x0 = 70, w = (width() - x0) / 37, h = (height() - altezzaIntestazione()) / 12;
    const int mese = (pos.y() - altezzaIntestazione()) / qMax(1, h) + 1;
    if (mese >= 1 && mese <= 12 && pos.x() >= x0) {
      const QDate primoMese(primo_.year(), mese, 1);
      // Undoes the column rule of disponiAnno: for March 2025 column 14 gives 14 - 5 + 1 = 10. The
      // divisors are kept at 1 or more for very small windows, and cells before the 1st or past
      // the month's end are refused below.
      const int giorno = (pos.x() - x0) / qMax(1, w) - (primoMese.dayOfWeek() - 1) + 1;
      if (giorno >= 1 && giorno <= primoMese.daysInMonth()) g = QDate(primo_.year(), mese, giorno);
    }
  }
  if (!g.isValid()) return {};
  if (valido) *valido = true;
  return QDateTime(g, QTime(0, 0));
}

// Searches backwards because later rectangles are painted over earlier ones, so the topmost wins.
// The pointer goes into scatole_ and is good only until that list is cleared or rebuilt.
VistaAgenda::Scatola* VistaAgenda::scatolaIn(const QPoint& pos) {
  disponi();
  for (int i = int(scatole_.size()) - 1; i >= 0; --i)
    if (scatole_[i].r.contains(pos)) return &scatole_[i];
  return nullptr;
}

// ---- drawing ----

void VistaAgenda::paintEvent(QPaintEvent*) {
  disponi();
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  switch (modo_) {
    case ModoVista::Giorno: disegnaGiorni(p); break;
    case ModoVista::Planner: disegnaPlanner(p); break;
    case ModoVista::Settimana: disegnaCaselle(p, 2, 3); break;
    case ModoVista::Mese: disegnaCaselle(p, 7, 6); break;
    case ModoVista::Anno: disegnaAnno(p); break;
  }
  for (const Scatola& s : scatole_) disegnaEvento(p, s, modo_ != ModoVista::Giorno);
  // Drawn after the events, so that the hours scrolled under the pinned band are covered by it.
  disegnaTestataFissa(p);
  if (trascinato_) {
    // The clone follows the mouse as a dashed frame of its new time.
    const int g = int(primo_.daysTo(DataQt(trascinato_->Start())));
    const double w = double(width() - larghezzaRighello()) / qMax(1, giorni_);
    const int y0 = int(yDaMinuti(minutiDelGiorno(trascinato_->Start())));
    // The bottom comes from start plus duration and not from the end's time of day: 23:00 plus two
    // hours gives minute 1500, below the grid, where the end alone would give 60, above the start.
    const int y1 = int(yDaMinuti(minutiDelGiorno(trascinato_->Start()) + int(std::lround(trascinato_->Duration() * 1440))));
    p.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(int(larghezzaRighello() + g * w + 6), y0, int(w - 10), qMax(8, y1 - y0)));
  }
}

int VistaAgenda::scostamentoTestata() const {
  if (modo_ != ModoVista::Giorno) return 0;
  const QRect visibile = visibleRegion().boundingRect();
  // The top of the visible part equals how far the view has been scrolled; zero means nothing has
  // to be pinned.
  return visibile.isEmpty() ? 0 : qMax(0, visibile.top());
}

QPoint VistaAgenda::puntoVista(const QPoint& pos) const {
  // What shows in the pinned header band belongs to the header: the days and the all-day strip.
  const int dy = scostamentoTestata();
  const int banda = altezzaIntestazione() + altezzaGiornata();
  // Scrolled by 300 pixels, a click at y 310 becomes y 10, the place of the header in the
  // unscrolled layout.
  if (dy > 0 && pos.y() >= dy && pos.y() < dy + banda) return {pos.x(), pos.y() - dy};
  return pos;
}

void VistaAgenda::disegnaTestataFissa(QPainter& p) {
  // In the day view the date header and the all-day strip stay in sight above the
  // scrolled hours: drawn again at the top of the visible part.
  const int dy = scostamentoTestata();
  if (dy <= 0) return;
  const int banda = altezzaIntestazione() + altezzaGiornata();
  p.save();
  p.translate(0, dy);
  p.setClipRect(QRect(0, 0, width(), banda));
  p.fillRect(QRect(0, 0, width(), banda), palette().base());
  disegnaGiorni(p);
  // Only the long events lie in the band: a short one starting at midnight has its top one pixel
  // below it.
  for (const Scatola& s : scatole_)
    if (s.r.top() < banda) disegnaEvento(p, s, false);
  p.setClipping(false);
  p.setPen(palette().mid().color());
  p.drawLine(0, banda - 1, width(), banda - 1);
  p.restore();
}

void VistaAgenda::disegnaEvento(QPainter& p, const Scatola& s, bool compatto) const {
  const SchedulerControlEvent& e = *s.evento;
  const bool privato = vero(e.CustomField(QStringLiteral("PRIVATE")));
  const bool fatto = vero(e.CustomField(QStringLiteral("DONE")));
  const bool selezionato = lista_.IsSelected(&e);
  // Privacy wins over the label colour. In a colleague's agenda a private event is greyed further,
  // with the button colour as background.
  QColor sfondo = privato ? kPrivato : coloreEtichetta(e.LabelColor());
  QColor bordo = privato ? kPrivato.darker(130) : sfondo.darker(150);
  QColor testoColore = palette().text().color();
  if (privato) {
    testoColore = agendaAltrui ? palette().color(QPalette::Inactive, QPalette::WindowText) : QColor(128, 128, 128);
    if (agendaAltrui) sfondo = palette().button().color();
  }
  // The year cells are too small for text, so only the colour is painted, without selection or
  // done mark.
  if (modo_ == ModoVista::Anno) {
    p.fillRect(s.r, sfondo);
    return;
  }
  p.setPen(QPen(selezionato ? palette().highlight().color() : bordo, selezionato ? 2 : 1));
  p.setBrush(sfondo);
  p.drawRect(s.r.adjusted(0, 0, -1, -1));
  QFont f = font();
  f.setStrikeOut(fatto);
  p.setFont(f);
  p.setPen(testoColore);
  QString t = testo(e);
  // The compact form gives the start alone, as in "09:30 Testo"; the day view gives both times, as
  // in "09:30-10:30 Testo". All-day and longer events get no time.
  if (compatto && !e.IsAllDayOrLonger()) t = OraQt(e.Start()).toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + t;
  else if (!compatto && !e.IsAllDayOrLonger())
    t = OraQt(e.Start()).toString(QStringLiteral("HH:mm")) + QLatin1Char('-') + OraQt(e.Finish()).toString(QStringLiteral("HH:mm")) +
        QLatin1Char(' ') + t;
  // The place is withheld when the chiuso hook reports the event as closed to the viewer, and in
  // the compact form.
  if (!compatto && !(chiuso && chiuso(e)) && !e.Location().isEmpty()) t += QStringLiteral(" (") + e.Location() + QLatin1Char(')');
  p.drawText(s.r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
}

void VistaAgenda::disegnaGiorni(QPainter& p) {
  const int n = qMax(1, giorni_);
  const int x0 = larghezzaRighello();
  const double w = double(width() - x0) / n;
  const int yMin = altezzaIntestazione() + altezzaGiornata();
  const int righe = 1440 / scala_;
  for (int g = 0; g < n; ++g) {
    const QDate giorno = primo_.addDays(g);
    const int x = int(x0 + g * w);
    for (int r = 0; r < righe; ++r) {
      const QTime t = QTime(0, 0).addSecs(r * scala_ * 60);
      // The working hours include their start and exclude their end, so a row starting exactly at
      // lavoroFine_ is already shaded.
      const bool lavoro = giornoLavorativo(giorno) && t >= lavoroInizio_ && t < lavoroFine_;
      const QRect cella(x, yMin + r * altezzaRiga(), int(w), altezzaRiga());
      p.fillRect(cella, lavoro ? palette().base().color() : kOmbraNonLavorativa);
      const QDateTime quando(giorno, t);
      if (selInizio_.isValid() && quando >= selInizio_ && quando < selFine_) p.fillRect(cella, palette().highlight().color().lighter(170));
      p.setPen(palette().midlight().color());
      p.drawLine(cella.bottomLeft(), cella.bottomRight());
    }
    p.setPen(palette().mid().color());
    p.drawLine(x, 0, x, height());
    const QRect testa(x, 0, int(w), altezzaIntestazione());
    p.fillRect(testa, palette().button());
    QFont f = font();
    f.setBold(giorno == QDate::currentDate());
    p.setFont(f);
    p.setPen(palette().buttonText().color());
    // The long heading supplied by the hook is used only when a single day is shown; several
    // columns take the short date.
    const QString titolo = n == 1 && intestazioneGiorno ? intestazioneGiorno(giorno)
                                                        : italiano().toString(giorno, QStringLiteral("ddd d MMM"));
    p.drawText(testa, Qt::AlignCenter, titolo);
    p.setFont(font());
  }
  // The time ruler.
  p.fillRect(QRect(0, 0, x0, height()), palette().button());
  p.setPen(palette().buttonText().color());
  for (int r = 0; r < righe; ++r) {
    const int minuti = r * scala_;
    // At 30 or 60 minutes only the full hours are labelled. Finer scales label each row: at 15 an
    // hour reads 09:00, 15, 30, 45.
    if (minuti % 60 != 0 && scala_ >= 30) continue;
    const QString t = minuti % 60 == 0 ? QStringLiteral("%1:00").arg(minuti / 60, 2, 10, QLatin1Char('0'))
                                       : QStringLiteral("%1").arg(minuti % 60, 2, 10, QLatin1Char('0'));
    p.drawText(QRect(0, yMin + r * altezzaRiga(), x0 - 4, altezzaRiga()), Qt::AlignRight | Qt::AlignVCenter, t);
  }
  p.setPen(palette().mid().color());
  p.drawLine(0, yMin, width(), yMin);
}

void VistaAgenda::disegnaPlanner(QPainter& p) {
  const int n = qMax(1, giorni_);
  const int x0 = 100;
  const double wOra = double(width() - x0) / (24.0 * n);
  const int h = altezzaIntestazione();
  for (int g = 0; g < n; ++g) {
    const QDate giorno = primo_.addDays(g);
    // Two header rows: the days in the first, the hours in the second; the cells' background
    // starts below both.
    const QRect testa(int(x0 + g * 24 * wOra), 0, int(24 * wOra), h);
    p.fillRect(testa, palette().button());
    p.setPen(palette().buttonText().color());
    p.drawText(testa, Qt::AlignCenter, italiano().toString(giorno, QStringLiteral("dddd d MMMM yyyy")));
    for (int o = 0; o < 24; ++o) {
      const QRect cella(int(x0 + (g * 24 + o) * wOra), h, int(wOra) + 1, height() - h);
      const QTime t(o, 0);
      const bool lavoro = giornoLavorativo(giorno) && t >= lavoroInizio_ && t < lavoroFine_;
      p.fillRect(cella.adjusted(0, h, 0, 0), lavoro ? palette().base().color() : kOmbraNonLavorativa);
      p.setPen(palette().midlight().color());
      p.drawLine(cella.topLeft(), cella.bottomLeft());
      // When an hour has 18 pixels or less, only the even ones are numbered: three days over 900
      // pixels leave 12.5 each.
      if (wOra > 18 || o % 2 == 0) {
        p.setPen(palette().text().color());
        p.drawText(QRect(cella.x(), h, cella.width(), h), Qt::AlignCenter, QString::number(o));
      }
    }
  }
  p.fillRect(QRect(0, 0, x0, height()), palette().button());
  p.setPen(palette().buttonText().color());
  p.drawText(QRect(4, 2 * h, x0 - 8, 30), Qt::AlignLeft | Qt::AlignVCenter,
             storage_ && storage_->ResourceCount() > 0 ? storage_->ResourceNames(0) : QString());
}

void VistaAgenda::disegnaCaselle(QPainter& p, int, int) {
  if (modo_ == ModoVista::Mese) {
    static const char* nomi[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
    const int w = width() / 7;
    for (int c = 0; c < 7; ++c) {
      const QRect r(c * w, 0, w, altezzaIntestazione());
      p.fillRect(r, palette().button());
      p.setPen(palette().buttonText().color());
      p.drawText(r, Qt::AlignCenter, QString::fromUtf8(nomi[c]));
    }
  }
  for (QDate g = inizioPeriodo(); g <= finePeriodo(); g = g.addDays(1)) {
    const QRect box = rettangoloCasella(g);
    // The leading and trailing days of the neighbouring months are shaded like non-working days.
    const bool fuoriMese = modo_ == ModoVista::Mese && g.month() != primo_.month();
    p.fillRect(box, fuoriMese || !giornoLavorativo(g) ? kOmbraNonLavorativa : palette().base().color());
    // The start is compared by day and the end is exclusive: a selection from 14:00 still marks
    // its day, and one ending at midnight does not mark the next. Only the title strip is
    // coloured, leaving the events readable.
    if (selInizio_.isValid() && QDateTime(g, QTime(0, 0)) >= selInizio_.date().startOfDay() &&
        QDateTime(g, QTime(0, 0)) < selFine_)
      p.fillRect(box.adjusted(0, 0, 0, -box.height() + 18), palette().highlight().color().lighter(170));
    p.setPen(palette().mid().color());
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(g == QDate::currentDate());
    p.setFont(f);
    p.setPen(palette().text().color());
    const QString titolo = modo_ == ModoVista::Mese
                               ? (g.day() == 1 ? italiano().toString(g, QStringLiteral("d MMMM")) : QString::number(g.day()))
                               : italiano().toString(g, QStringLiteral("dddd d MMMM"));
    p.drawText(box.adjusted(4, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, titolo);
    p.setFont(font());
  }
}

void VistaAgenda::disegnaAnno(QPainter& p) {
  const int x0 = 70;
  // The same grid as in disponiAnno and tempoIn: the 70 pixel margin, 37 columns and 12 rows have
  // to change together in all three.
  const int w = (width() - x0) / 37, h = (height() - altezzaIntestazione()) / 12;
  static const char* iniziali[] = {"L", "M", "M", "G", "V", "S", "D"};
  p.fillRect(QRect(0, 0, width(), altezzaIntestazione()), palette().button());
  p.setPen(palette().buttonText().color());
  p.drawText(QRect(0, 0, x0, altezzaIntestazione()), Qt::AlignCenter, QString::number(primo_.year()));
  for (int c = 0; c < 37; ++c)
    p.drawText(QRect(x0 + c * w, 0, w, altezzaIntestazione()), Qt::AlignCenter, QLatin1String(iniziali[c % 7]));
  for (int m = 1; m <= 12; ++m) {
    const QDate primoMese(primo_.year(), m, 1);
    const int y = altezzaIntestazione() + (m - 1) * h;
    p.setPen(palette().buttonText().color());
    p.fillRect(QRect(0, y, x0, h), palette().button());
    p.drawText(QRect(4, y, x0 - 4, h), Qt::AlignLeft | Qt::AlignVCenter, italiano().monthName(m));
    for (int d = 1; d <= primoMese.daysInMonth(); ++d) {
      const QDate g(primo_.year(), m, d);
      const QRect cella(x0 + (primoMese.dayOfWeek() - 1 + d - 1) * w, y, w, h);
      p.fillRect(cella, giornoLavorativo(g) ? palette().base().color() : kOmbraNonLavorativa);
      if (selInizio_.isValid() && g >= selInizio_.date() && QDateTime(g, QTime(0, 0)) < selFine_)
        p.fillRect(cella, palette().highlight().color().lighter(170));
      p.setPen(palette().midlight().color());
      p.drawRect(cella.adjusted(0, 0, -1, -1));
      p.setPen(palette().text().color());
      p.drawText(cella.adjusted(0, 1, 0, -h / 2), Qt::AlignCenter, QString::number(d));
    }
  }
}

// ---- mouse ----

void VistaAgenda::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const QPoint pos = puntoVista(e->position().toPoint());
  premuto_ = pos;
  Scatola* s = scatolaIn(pos);
  if (editorInLinea_) confermaInLinea(true);
  giaSelezionato_ = false;
  if (s) {
    SchedulerControlEvent* ev = s->evento;
    // Read before the selection changes below: it records whether this press fell on the event
    // already selected, which lets the release open the caption editor.
    giaSelezionato_ = e->button() == Qt::LeftButton && eventoSelezionato() == ev;
    // A right click on one of several selected events keeps them all selected.
    if (!lista_.IsSelected(ev) || e->button() == Qt::LeftButton) selezionaEvento(ev);
    if (e->button() == Qt::LeftButton && modo_ == ModoVista::Giorno && puoToccare(*ev)) {
      trascina_ = Trascina::Attesa;
      // A press in the last few pixels of the box resizes; elsewhere it moves. Long events have no
      // time edge to pull, so they can only be moved.
      ridimensiona_ = pos.y() >= s->r.bottom() - 4 && !ev->IsAllDayOrLonger();
      bool ok = false;
      tempoPremuto_ = tempoIn(pos, &ok);
      if (!ok) trascina_ = Trascina::Nessuno;
    }
  } else {
    bool ok = false;
    const QDateTime t = tempoIn(pos, &ok);
    if (lista_.Selection().Count() > 0) selezionaEvento(nullptr);
    // A right click inside the selected time keeps it, so that the menu works on the whole range;
    // outside, it selects the step under the mouse.
    if (ok && (e->button() == Qt::LeftButton || !(t >= selInizio_ && t < selFine_))) {
      const bool giornata = modo_ != ModoVista::Giorno || pos.y() < altezzaIntestazione() + altezzaGiornata();
      // A whole day is selected outside the day view and in its header band, one step of the scale
      // among the hours.
      selezionaTempo(t, giornata ? t.addDays(1) : t.addSecs(scala_ * 60));
      tempoPremuto_ = t;
      trascina_ = e->button() == Qt::LeftButton ? Trascina::Tempo : Trascina::Nessuno;
      Q_EMIT selezioneCambiata();
    }
  }
  if (e->button() == Qt::RightButton) {
    trascina_ = Trascina::Nessuno;
    Q_EMIT richiestaMenu(e->globalPosition().toPoint(), s ? s->evento : nullptr);
  }
}

void VistaAgenda::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = puntoVista(e->position().toPoint());
  if (!(e->buttons() & Qt::LeftButton)) {
    Scatola* s = modo_ == ModoVista::Giorno ? scatolaIn(pos) : nullptr;
    // The same edge test as in mousePressEvent, so the cursor announces a resize just where a
    // press would start one.
    setCursor(s && pos.y() >= s->r.bottom() - 4 && puoToccare(*s->evento) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    return;
  }
  bool ok = false;
  const QDateTime t = tempoIn(pos, &ok);
  if (trascina_ == Trascina::Tempo && ok) {
    // Tells from the selection itself whether whole days are being dragged: it starts at midnight
    // and spans full days, so it goes on growing by days.
    const bool giornata = selFine_.secsTo(selInizio_) % 86400 == 0 && selInizio_.time() == QTime(0, 0) &&
                          selInizio_.daysTo(selFine_) >= 1;
    selezionaTempo(tempoPremuto_, giornata ? t.addDays(1) : t.addSecs(scala_ * 60));
    return;
  }
  // Less than 4 pixels of movement still counts as a click, so a shaky press neither moves the
  // event nor prevents the caption edit.
  if (trascina_ == Trascina::Attesa && (pos - premuto_).manhattanLength() >= 4) {
    SchedulerControlEvent* ev = eventoSelezionato();
    if (!ev) return;
    lista_.BeforeUpdate();
    SchedulerFilteredEventList& cloni = lista_.CreateClones();
    if (cloni.Count() == 0) return;
    // From here on the clone takes the changes, while the original stays in place until the drop.
    // Its first times are kept to compute each step and to detect a drop with no change.
    trascinato_ = cloni.GetEvent(0);
    inizioOriginale_ = trascinato_->Start();
    fineOriginale_ = trascinato_->Finish();
    trascina_ = ridimensiona_ ? Trascina::Ridimensiona : Trascina::Sposta;
  }
  if ((trascina_ == Trascina::Sposta || trascina_ == Trascina::Ridimensiona) && ok && trascinato_) {
    // The shift is measured from the pressed time, not from the event's start, and is added to the
    // original times, so steps do not accumulate. An event at 09:00 held at 09:30 and brought to
    // 11:00 moves by 90 minutes, to 10:30.
    const qint64 minuti = tempoPremuto_.secsTo(t) / 60;
    const DataOra delta = double(minuti) * UnMinuto;
    if (trascina_ == Trascina::Sposta) {
      trascinato_->MoveTo(TroncaAlMinuto(inizioOriginale_ + delta));
    } else {
      const DataOra fine = TroncaAlMinuto(fineOriginale_ + delta);
      // The end cannot come nearer to the start than one step: at a scale of 30 an event from
      // 09:00 ends at 09:30 or later.
      trascinato_->SetFinish(qMax(fine, TroncaAlMinuto(inizioOriginale_ + scala_ * UnMinuto)));
    }
    update();
  }
}

void VistaAgenda::terminaTrascinamento(bool applica, bool copia) {
  if (!trascinato_) return;
  // The source is taken before the post, because the reload that follows replaces the events of
  // the list.
  SchedulerEvent* sorgente = eventoSelezionato() ? eventoSelezionato()->Source() : nullptr;
  const bool cambiato = trascinato_->Start() != inizioOriginale_ || trascinato_->Finish() != fineOriginale_;
  // Cleared before the clones are posted or cancelled, since it points to one of them and painting
  // reads it; with the state reset too, the reload below does not try to end the drag again.
  trascinato_ = nullptr;
  trascina_ = Trascina::Nessuno;
  // A drop on the original times is treated as a cancel, and so is one that conflicts with another
  // event, unless overlaps are allowed.
  if (applica && cambiato && (consentiSovrapposizioni || !lista_.HasConflict(copia, false))) {
    lista_.PostClones(copia);
    ricarica();
    Q_EMIT eventoSpostato(sorgente);
  } else {
    lista_.CancelClones();
    update();
  }
}

void VistaAgenda::mouseReleaseEvent(QMouseEvent* e) {
  // Worked out before the drag state is reset: a press that never became a drag is a plain click.
  const bool clicSemplice = trascina_ == Trascina::Attesa || (trascina_ == Trascina::Nessuno && giaSelezionato_);
  if (trascina_ == Trascina::Sposta || trascina_ == Trascina::Ridimensiona)
    terminaTrascinamento(true, e->modifiers() & Qt::ControlModifier);
  else if (trascina_ == Trascina::Tempo)
    Q_EMIT selezioneCambiata();
  trascina_ = Trascina::Nessuno;
  // A second click on the selected event edits its caption in place.
  if (clicSemplice && giaSelezionato_ && e->button() == Qt::LeftButton) {
    // Cleared so that the release ending a double click does not open the editor again.
    giaSelezionato_ = false;
    modificaInLinea();
  }
}

void VistaAgenda::keyPressEvent(QKeyEvent* e) {
  // When the editor cannot open, the key goes on to the base class.
  if (e->key() == Qt::Key_F2 && modificaInLinea()) return;
  QWidget::keyPressEvent(e);
}

bool VistaAgenda::modificaInLinea() {
  SchedulerControlEvent* ev = eventoSelezionato();
  if (!ev || !puoToccare(*ev) || agendaAltrui) return false;
  const QRect r = rettangoloEvento(ev);
  if (r.isEmpty()) return false;
  if (editorInLinea_) confermaInLinea(false);
  inModifica_ = ev;
  editorInLinea_ = new QLineEdit(this);
  editorInLinea_->setObjectName(QStringLiteral("EditorInLinea"));
  // The editor holds the stored caption, not the text that the testoEvento hook may show in its
  // place.
  editorInLinea_->setText(ev->Caption());
  // The editor is at least 60 pixels wide even over a narrow box, and never lower than a line of
  // text needs.
  editorInLinea_->setGeometry(r.x(), r.y(), qMax(r.width(), 60), qMax(editorInLinea_->sizeHint().height(), qMin(r.height(), 24)));
  editorInLinea_->selectAll();
  editorInLinea_->installEventFilter(this);
  editorInLinea_->show();
  editorInLinea_->setFocus();
  return true;
}

bool VistaAgenda::eventFilter(QObject* o, QEvent* e) {
  // Enter confirms and Esc discards, and both are consumed here. The loss of focus is handled by a
  // queued call, after the event in progress has been delivered, so the call checks again that the
  // editor still exists.
  if (o == editorInLinea_ && editorInLinea_) {
    if (e->type() == QEvent::KeyPress) {
      const int tasto = static_cast<QKeyEvent*>(e)->key();
      if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Escape) {
        confermaInLinea(tasto != Qt::Key_Escape);
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Leaving the editor keeps what was typed, as the grid's editors do.
      QMetaObject::invokeMethod(this, [this] { if (editorInLinea_) confermaInLinea(true); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(o, e);
}

void VistaAgenda::confermaInLinea(bool applica) {
  if (!editorInLinea_) return;
  QLineEdit* editor = editorInLinea_;
  // Cleared first so that a nested call finds no editor and returns at once. The filter is removed
  // before hide for the same reason: hiding takes the focus away.
  editorInLinea_ = nullptr;
  const QString testo = editor->text();
  editor->removeEventFilter(this);
  editor->hide();
  // Deleted later and not at once, because this can run inside the editor's own key event.
  editor->deleteLater();
  // May point to an event that a reload has removed, so it is first looked up by address in the
  // list and its caption is read only after that.
  SchedulerControlEvent* ev = inModifica_;
  inModifica_ = nullptr;
  setFocus();
  // The event may have gone with a reload in the meantime.
  if (!applica || !ev || !lista_.List().contains(ev) || testo == ev->Caption()) return;
  // Kept before the reload, for the signal at the end. The event is selected again because the
  // clones are made from the selection.
  SchedulerEvent* sorgente = ev->Source();
  selezionaEvento(ev);
  lista_.BeforeUpdate();
  SchedulerFilteredEventList& cloni = lista_.CreateClones();
  if (cloni.Count() == 0) return;
  cloni.GetEvent(0)->SetCaption(testo);
  lista_.PostClones(false);
  ricarica();
  Q_EMIT eventoSpostato(sorgente);
}

void VistaAgenda::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Stops the second press from starting a drag. The signal carries null for a double click on
  // empty space.
  trascina_ = Trascina::Nessuno;
  Scatola* s = scatolaIn(puntoVista(e->position().toPoint()));
  Q_EMIT doppioClic(s ? s->evento : nullptr);
}

}  // namespace agenda
