/*
 * Lays out an agenda as a document in daily, weekly, monthly or yearly form, and holds the dialog
 * that offers the choices for it. ImpaginaAgenda first turns the period into a list of dates, one
 * for each page, then runs a report whose callbacks draw heading, foot and body. The body callback
 * walks the dates and hands each to the drawing function of the layout; the day, week and month
 * ones pick their events through vociDelGiorno. The heading callback shares the page index with
 * that walk, so the index has to move before a new page is asked for.
 */
#include "agenda/stampe/StampaAgenda.h"

#include "platform/report/Report.h"
#include "agenda/stampe/StampeAgenda.h"
#include "shared/dati/Globali.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace agenda {

namespace {
constexpr double kMargine = 12.7;
constexpr double kIntestazione = 5.08;  // header and footer bands
constexpr int kMaxGiorni = 62;
const QColor kGrigio(128, 128, 128);
const QColor kSfondoTitolo(225, 225, 225);
const QColor kSfondoEvento(240, 240, 240);

const QLocale& italiano() {
  static const QLocale l(QLocale::Italian, QLocale::Italy);
  return l;
}

// Italian day and month names come in lower case, while a title starts with a capital: "lunedì 3
// marzo" becomes "Lunedì 3 marzo".
QString maiuscolaIniziale(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday (3) goes back 2 days, a Sunday 6,
// a Monday none.
QDate lunedi(const QDate& g) { return g.addDays(1 - g.dayOfWeek()); }

QString oraTesto(const QTime& t) { return t.toString(QStringLiteral("HH:mm")); }

// The events of one day, those lasting all day first, then by start.
QList<const VoceStampaAgenda*> vociDelGiorno(const DatiStampaAgenda& d, const QDate& g) {
  // The pointers point into d.voci and hold only while that list is left unchanged.
  QList<const VoceStampaAgenda*> l;
  // The day is the half-open span from midnight to the next midnight, so an event ending at 00:00
  // does not show on the following day.
  const QDateTime inizio(g, QTime(0, 0)), fine(g.addDays(1), QTime(0, 0));
  for (const VoceStampaAgenda& v : d.voci) {
    // An event with no length, or ending before it starts, counts as one second long; otherwise
    // one starting exactly at midnight would fail vf > inizio and vanish from its day.
    const QDateTime vf = v.fine > v.inizio ? v.fine : v.inizio.addSecs(1);
    if (v.inizio < fine && vf > inizio) l.append(&v);
  }
  // Stable, so events with the same start keep the order of d.voci. disegnaGiorno relies on the
  // order by start when it assigns lanes.
  std::stable_sort(l.begin(), l.end(), [](const VoceStampaAgenda* a, const VoceStampaAgenda* b) {
    if (a->tuttoIlGiorno != b->tuttoIlGiorno) return a->tuttoIlGiorno;
    return a->inizio < b->inizio;
  });
  return l;
}

// "09:00-10:30 Sopralluogo" as the week and month boxes list an event.
QString rigaEvento(const VoceStampaAgenda& v, const QDate& g) {
  if (v.tuttoIlGiorno) return v.testo;
  const QTime da = v.inizio.date() < g ? QTime(0, 0) : v.inizio.time();
  return oraTesto(da) + QLatin1Char(' ') + v.testo;
}

void testoRitagliato(report::Report& x, const QString& t, double x1, double y1, double x2, double y2) {
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  x.stampaRitagliato(t, x1, y1, x2, y2, report::Allineamento::Sinistra, y1 + report::misure::ascendente(x.carattere()));
}

void barraTitolo(report::Report& x, double x1, double y1, double x2, double y2, const QString& testo, bool centro) {
  x.setRiempimento(kSfondoTitolo);
  x.rettangolo(x1, y1, x2, y2);
  // The fill is switched off again at once, because later rectangles, such as the month boxes
  // drawn over their shading, must stay transparent.
  x.setRiempimento(std::nullopt);
  // Centres the text by its height: in a bar 8 high with ascent 3 and descent 1 the baseline falls
  // at y1 + 5, leaving 2 above and 2 below.
  const double base = y1 + (y2 - y1 + report::misure::ascendente(x.carattere()) - report::misure::discendente(x.carattere())) / 2;
  if (centro) x.stampaRitagliato(testo, x1, y1, x2, y2, report::Allineamento::Centro, base);
  else x.stampaRitagliato(testo, x1 + 1, y1, x2 - 1, y2, report::Allineamento::Sinistra, base);
}

// Lines of events inside a box, one per line from `y`; the last line that fits
// says how many are left when they do not all fit.
void righeEventi(report::Report& x, const QList<const VoceStampaAgenda*>& voci, const QDate& g, double x1, double y,
                 double x2, double y2) {
  const double h = report::misure::interlinea(x.carattere());
  const int posti = int((y2 - y) / h);
  for (int i = 0; i < voci.size() && i < posti; ++i) {
    // With 6 events and 4 lines, three are listed and the fourth line says "... altri 3": the
    // count includes the event whose line it takes.
    const bool ultimo = i == posti - 1 && voci.size() > posti;
    const QString t = ultimo ? QStringLiteral("... altri ") + QString::number(voci.size() - i) : rigaEvento(*voci[i], g);
    // setBarrato changes the current font, so it is saved and put back for each line; a completed
    // event is struck through without affecting the next.
    report::Carattere c = x.carattere();
    x.setBarrato(!ultimo && voci[i]->fatto);
    testoRitagliato(x, t, x1, y + i * h, x2, y + (i + 1) * h);
    x.setCarattere(c);
  }
}

struct Area {
  double x1, y1, x2, y2;
};

Area areaCorpo(report::Report& x) {
  return {x.margineSinistro(), x.margineSuperiore() + kIntestazione + 2, x.larghezzaPagina() - x.margineDestro(),
          x.altezzaPagina() - x.margineInferiore() - kIntestazione};
}

// One day with its time scale: the events lasting all day in a strip above, the
// timed ones as boxes side by side where they overlap.
void disegnaGiorno(report::Report& x, const DatiStampaAgenda& d, const QDate& g) {
  const Area a = areaCorpo(x);
  QTime da = d.tuttoIlGiorno ? QTime(0, 0) : d.oraInizio, a_ = d.tuttoIlGiorno ? QTime(23, 59, 59) : d.oraFine;
  // Missing or reversed working hours fall back to the whole day, so that the scale does not
  // collapse.
  if (!da.isValid() || !a_.isValid() || da >= a_) da = QTime(0, 0), a_ = QTime(23, 59, 59);
  // The scale runs on whole hours, start rounded down and end rounded up: 08:30 to 17:15 gives 480
  // and 1080 minutes, and 23:59:59 gives 1440.
  const int minDa = da.hour() * 60, minA = qMin(24 * 60, (a_.hour() + (a_.minute() || a_.second() ? 1 : 0)) * 60);
  const QList<const VoceStampaAgenda*> voci = vociDelGiorno(d, g);
  QList<const VoceStampaAgenda*> tuttoGiorno, orari;
  for (const VoceStampaAgenda* v : voci) (v->tuttoIlGiorno ? tuttoGiorno : orari).append(v);

  x.setGrassetto(true);
  barraTitolo(x, a.x1, a.y1, a.x2, a.y1 + 8, maiuscolaIniziale(italiano().toString(g, QStringLiteral("dddd d MMMM yyyy"))), false);
  x.setGrassetto(false);
  const double h = report::misure::interlinea(x.carattere());
  double y = a.y1 + 8;
  const double righello = 14;
  if (!tuttoGiorno.isEmpty()) {
    const double fondo = y + 1 + h * qMin<int>(int(tuttoGiorno.size()), 6);
    x.rettangolo(a.x1, y, a.x2, fondo);
    righeEventi(x, tuttoGiorno, g, a.x1 + righello + 1, y + 0.5, a.x2 - 1, fondo);
    y = fondo;
  }
  // The rows of half an hour.
  const int righe = qMax(1, (minA - minDa) / 30);
  const double altezza = (a.y2 - y) / righe;
  // Turns minutes from midnight into a height on the page. With the scale starting at 08:00, 09:15
  // lies 2.5 rows down; times outside the printed hours are clamped to its edges, which cuts long
  // events there.
  const auto yDi = [&](int minuti) { return y + double(qBound(minDa, minuti, minA) - minDa) / 30 * altezza; };
  x.rettangolo(a.x1, y, a.x2, a.y2);
  x.linea(a.x1 + righello, y, a.x1 + righello, a.y2);
  for (int r = 0; r < righe; ++r) {
    const int m = minDa + r * 30;
    const double yr = yDi(m);
    if (r > 0) x.linea(m % 60 ? a.x1 + righello : a.x1, yr, a.x2, yr);
    if (m % 60 == 0) testoRitagliato(x, QStringLiteral("%1:00").arg(m / 60, 2, 10, QLatin1Char('0')), a.x1 + 1, yr, a.x1 + righello - 1, yr + altezza);
  }
  // Overlapping events share the width: each goes into the first lane free at its start.
  struct Posto {
    const VoceStampaAgenda* v;
    int inizio, fine, corsia;
  };
  QList<Posto> posti;
  // Keeps the end, in minutes, of the last event put in each lane. The search needs events in
  // order of start: 09:00-10:30 takes lane 0, 10:00-11:00 lane 1, and 10:30-12:00 goes back to
  // lane 0, as an end equal to the start counts as free.
  QList<int> finiCorsie;
  for (const VoceStampaAgenda* v : std::as_const(orari)) {
    // Parts on other days are cut off: an earlier start becomes 0, a later end 1440. An event
    // without length gets one minute.
    const int i = v->inizio.date() < g ? 0 : v->inizio.time().msecsSinceStartOfDay() / 60000;
    int f = v->fine.date() > g ? 24 * 60 : v->fine.time().msecsSinceStartOfDay() / 60000;
    if (f <= i) f = i + 1;
    if (f <= minDa || i >= minA) continue;  // outside the hours printed
    int c = 0;
    while (c < finiCorsie.size() && finiCorsie[c] > i) ++c;
    if (c == finiCorsie.size()) finiCorsie.append(f);
    else finiCorsie[c] = f;
    posti.append({v, i, f, c});
  }
  // One width serves the whole day: the number of lanes at the busiest moment narrows even events
  // that overlap nothing.
  const double larghezza = (a.x2 - a.x1 - righello) / qMax<int>(1, int(finiCorsie.size()));
  for (const Posto& p : std::as_const(posti)) {
    const double x1 = a.x1 + righello + p.corsia * larghezza, x2 = x1 + larghezza;
    const double y1 = yDi(p.inizio), y2 = qMax(yDi(p.fine), y1 + h);
    x.setRiempimento(kSfondoEvento);
    x.rettangolo(x1 + 0.5, y1, x2 - 0.5, qMin(y2, a.y2));
    x.setRiempimento(std::nullopt);
    const QTime fine = p.v->fine.date() > g ? QTime(23, 59) : p.v->fine.time();
    QString t = oraTesto(p.v->inizio.date() < g ? QTime(0, 0) : p.v->inizio.time()) + QLatin1Char('-') + oraTesto(fine) +
                QLatin1Char(' ') + p.v->testo;
    if (!p.v->luogo.isEmpty()) t += QStringLiteral(" (") + p.v->luogo + QLatin1Char(')');
    report::Carattere c = x.carattere();
    x.setBarrato(p.v->fatto);
    testoRitagliato(x, t, x1 + 1.5, y1 + 0.3, x2 - 1.5, qMin(y2, a.y2));
    x.setCarattere(c);
  }
}

// The week from Monday: seven boxes, stacked on a portrait page, side by side on a landscape one.
void disegnaSettimana(report::Report& x, const DatiStampaAgenda& d, const QDate& primo) {
  const Area a = areaCorpo(x);
  for (int i = 0; i < 7; ++i) {
    const QDate g = primo.addDays(i);
    Area b;
    if (d.orizzontale) {
      const double w = (a.x2 - a.x1) / 7;
      b = {a.x1 + i * w, a.y1, a.x1 + (i + 1) * w, a.y2};
    } else {
      const double hh = (a.y2 - a.y1) / 7;
      b = {a.x1, a.y1 + i * hh, a.x2, a.y1 + (i + 1) * hh};
    }
    x.rettangolo(b.x1, b.y1, b.x2, b.y2);
    x.setGrassetto(true);
    barraTitolo(x, b.x1, b.y1, b.x2, b.y1 + 6, maiuscolaIniziale(italiano().toString(g, QStringLiteral("dddd d MMMM"))), false);
    x.setGrassetto(false);
    righeEventi(x, vociDelGiorno(d, g), g, b.x1 + 1.5, b.y1 + 6.5, b.x2 - 1.5, b.y2 - 0.5);
  }
}

// The month as weeks from Monday: a row of week-day names, then a box a day.
void disegnaMese(report::Report& x, const DatiStampaAgenda& d, const QDate& primoDelMese) {
  const Area a = areaCorpo(x);
  const QDate inizio = lunedi(primoDelMese);
  const QDate ultimo = primoDelMese.addMonths(1).addDays(-1);
  // Counts the rows from the Monday on or before the 1st to the last day: in March 2025 that is 24
  // February to 31 March, 35 days apart, so 35 / 7 + 1 = 6 weeks.
  const int settimane = int((inizio.daysTo(ultimo) / 7) + 1);
  x.setGrassetto(true);
  barraTitolo(x, a.x1, a.y1, a.x2, a.y1 + 8, maiuscolaIniziale(italiano().toString(primoDelMese, QStringLiteral("MMMM yyyy"))), true);
  const double w = (a.x2 - a.x1) / 7;
  for (int c = 0; c < 7; ++c)
    barraTitolo(x, a.x1 + c * w, a.y1 + 8, a.x1 + (c + 1) * w, a.y1 + 14, maiuscolaIniziale(italiano().dayName(c + 1)), true);
  x.setGrassetto(false);
  const double top = a.y1 + 14, hh = (a.y2 - top) / settimane;
  const double h = report::misure::interlinea(x.carattere());
  for (int s = 0; s < settimane; ++s)
    for (int c = 0; c < 7; ++c) {
      const QDate g = inizio.addDays(s * 7 + c);
      const Area b{a.x1 + c * w, top + s * hh, a.x1 + (c + 1) * w, top + (s + 1) * hh};
      // Days of the neighbouring months fill the grid, shaded and in grey with their events too.
      // The shading comes before the border so the frame stays on top, and the text goes back to
      // black after each box.
      if (g.month() != primoDelMese.month()) {
        x.ombreggia(b.x1, b.y1, b.x2, b.y2, 8);
        x.setColoreTesto(kGrigio);
      }
      x.rettangolo(b.x1, b.y1, b.x2, b.y2);
      x.stampaRitagliato(QString::number(g.day()), b.x1, b.y1, b.x2 - 1, b.y1 + h, report::Allineamento::Destra,
                         b.y1 + report::misure::ascendente(x.carattere()));
      righeEventi(x, vociDelGiorno(d, g), g, b.x1 + 1, b.y1 + h, b.x2 - 1, b.y2 - 0.5);
      x.setColoreTesto(Qt::black);
    }
}

// The year: twelve small months, days holding events in bold on grey.
void disegnaAnno(report::Report& x, const DatiStampaAgenda& d, int anno) {
  const Area a = areaCorpo(x);
  const int colonne = d.orizzontale ? 4 : 3, righe = 12 / colonne;
  const double w = (a.x2 - a.x1) / colonne, hh = (a.y2 - a.y1 - 10) / righe;
  x.setGrassetto(true);
  barraTitolo(x, a.x1, a.y1, a.x2, a.y1 + 8, QStringLiteral("Anno ") + QString::number(anno), true);
  x.setGrassetto(false);
  QSet<QDate> occupati;
  for (const VoceStampaAgenda& v : d.voci) {
    // One millisecond is taken off the end, so an event finishing at midnight on the 5th marks
    // days up to the 4th.
    const QDate fine = (v.fine > v.inizio ? v.fine.addMSecs(-1) : v.inizio).date();
    for (QDate g = v.inizio.date(); g <= fine && occupati.size() < 400; g = g.addDays(1))
      if (g.year() == anno) occupati.insert(g);
  }
  const report::Carattere base = x.carattere();
  for (int m = 0; m < 12; ++m) {
    const double x1 = a.x1 + (m % colonne) * w + 2, y1 = a.y1 + 10 + (m / colonne) * hh, x2 = x1 + w - 4;
    const QDate primo(anno, m + 1, 1);
    x.setGrassetto(true);
    barraTitolo(x, x1, y1, x2, y1 + 6, maiuscolaIniziale(italiano().standaloneMonthName(m + 1)), true);
    // Seven rows: one for the day initials and up to six for weeks, since at worst 6 empty cells
    // and 31 days take 37 cells.
    const double cw = (x2 - x1) / 7, ch = (hh - 10) / 7;
    x.setDimensioneFont(base.punti - 1);
    for (int c = 0; c < 7; ++c)
      x.stampaRitagliato(italiano().dayName(c + 1, QLocale::NarrowFormat), x1 + c * cw, y1 + 6, x1 + (c + 1) * cw, y1 + 6 + ch,
                         report::Allineamento::Centro, y1 + 6 + ch * 0.75);
    x.setGrassetto(false);
    const int spostamento = primo.dayOfWeek() - 1;
    for (int g = 1; g <= primo.daysInMonth(); ++g) {
      const QDate giorno(anno, m + 1, g);
      // In a month starting on Wednesday spostamento is 2: day 1 goes in cell 2, the third column,
      // and day 6 in cell 7, the first column of the second row.
      const int cella = spostamento + g - 1;
      const double cx = x1 + (cella % 7) * cw, cy = y1 + 6 + ch * (1 + cella / 7);
      const bool evento = occupati.contains(giorno);
      if (evento) x.ombreggia(cx + 0.3, cy + 0.3, cx + cw - 0.3, cy + ch - 0.3, 20);
      x.setGrassetto(evento);
      x.setColoreTesto(giorno.dayOfWeek() == Qt::Sunday ? QColor(Qt::red) : QColor(Qt::black));
      x.stampaRitagliato(QString::number(g), cx, cy, cx + cw, cy + ch, report::Allineamento::Centro, cy + ch * 0.75);
    }
    x.setCarattere(base);
  }
}

QString titoloPagina(LayoutAgenda l, const QDate& g) {
  switch (l) {
    case LayoutAgenda::Giornaliera:
    case LayoutAgenda::Planner:
      return QStringLiteral("Agenda giornaliera");
    case LayoutAgenda::Settimanale:
      return QStringLiteral("Agenda settimanale dal ") + g.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" al ") +
             g.addDays(6).toString(QStringLiteral("dd/MM/yyyy"));
    case LayoutAgenda::Mensile:
      return QStringLiteral("Agenda mensile");
    case LayoutAgenda::Annuale:
      return QStringLiteral("Agenda annuale");
  }
  return {};
}
}  // namespace

// Returns one date for each page: the day itself, the Monday of a week, the 1st of a month or 1
// January. An invalid dal gives no pages; a missing or earlier al reduces the period to dal alone.
QList<QDate> PagineStampaAgenda(LayoutAgenda layout, const QDate& dal, const QDate& al) {
  QList<QDate> pagine;
  if (!dal.isValid()) return pagine;
  const QDate fine = al.isValid() && al >= dal ? al : dal;
  switch (layout) {
    case LayoutAgenda::Giornaliera:
    case LayoutAgenda::Planner:
      for (QDate g = dal; g <= fine && pagine.size() < kMaxGiorni; g = g.addDays(1)) pagine.append(g);
      break;
    case LayoutAgenda::Settimanale:
      for (QDate g = lunedi(dal); g <= fine; g = g.addDays(7)) pagine.append(g);
      break;
    case LayoutAgenda::Mensile:
      // Testing the 15th ignores the days of neighbouring months in a month grid: 24 February to 6
      // April 2025 yields March only. The 15th also exists in every month, so addMonths never has
      // to shorten the date.
      for (QDate g(dal.year(), dal.month(), 15); g <= fine; g = g.addMonths(1))
        if (g >= dal) pagine.append(QDate(g.year(), g.month(), 1));
      // A period holding no 15th, such as 20 to 28 March, prints the month of dal.
      if (pagine.isEmpty()) pagine.append(QDate(dal.year(), dal.month(), 1));
      break;
    case LayoutAgenda::Annuale: {
      // The middle day decides the year even when the period spills over both ends: 30 December
      // 2024 to 5 January 2026 is 371 days, and 185 days on falls in July 2025.
      const QDate centro = dal.addDays(dal.daysTo(fine) / 2);
      pagine.append(QDate(centro.year(), 1, 1));
      break;
    }
  }
  return pagine;
}

report::Documento ImpaginaAgenda(const DatiStampaAgenda& d) {
  const QList<QDate> pagine = PagineStampaAgenda(d.layout, d.dal, d.al);
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setOrientamento(d.orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait);
  r.setMargini(kMargine, kMargine, kMargine, kMargine);
  r.setTitolo(QStringLiteral("Stampa dell'agenda"));
  // Shared by reference between the body and heading callbacks; the captured locals are still
  // alive because esegui runs before this function returns.
  int indice = 0;
  r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 8); };
  r.NuovaPagina = [&](report::Report& x) {
    const report::Carattere c = x.carattere();
    x.setDimensioneFont(c.punti);
    x.setColoreTesto(kGrigio);
    x.inizio();
    // With an invalid dal the list is empty and the body loop draws nothing; this test keeps the
    // heading from reading past the end.
    const QDate g = indice < pagine.size() ? pagine[indice] : QDate();
    x.stampaSinistra(titoloPagina(d.layout, g), x.margineSinistro());
    x.stampaDestra(d.utente, x.larghezzaPagina() - x.margineDestro());
    x.setCarattere(c);
  };
  r.PiePagina = [](report::Report& x) {
    const report::Carattere c = x.carattere();
    x.setColoreTesto(kGrigio);
    x.vaiAPiePagina();
    x.stampaDestra(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine,
                   x.larghezzaPagina() - x.margineDestro());
    x.setCarattere(c);
  };
  r.Stampa = [&](report::Report& x) {
    // The loop advances the outer indice, not a local one: the heading of each new page reads it
    // to name the right week.
    for (indice = 0; indice < pagine.size(); ++indice) {
      if (indice > 0) x.nuovaPagina();
      const QDate g = pagine[indice];
      switch (d.layout) {
        case LayoutAgenda::Giornaliera:
        case LayoutAgenda::Planner:
          disegnaGiorno(x, d, g);
          break;
        case LayoutAgenda::Settimanale:
          disegnaSettimana(x, d, g);
          break;
        case LayoutAgenda::Mensile:
          disegnaMese(x, d, g);
          break;
        case LayoutAgenda::Annuale:
          disegnaAnno(x, d, g.year());
          break;
      }
    }
  };
  r.esegui();
  return r.documento();
}

bool StampaAgendaPDF(const DatiStampaAgenda& dati, QString* file) {
  return SalvaStampaAgenda(ImpaginaAgenda(dati), shared::TempPath + QStringLiteral("/Agenda"), file);
}

StampaAgendaForm::StampaAgendaForm(LayoutAgenda layout, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StampaAgendaForm"));
  setWindowTitle(QStringLiteral("Stampa agenda giornaliera"));
  auto* l = new QVBoxLayout(this);
  auto* tipo = new QGroupBox(QStringLiteral(" Tipo di stampa:"));
  tipo->setObjectName(QStringLiteral("GroupBoxTIPO"));
  auto* lt = new QVBoxLayout(tipo);
  RadioButtonORARIOLAVORATIVO = new QRadioButton(QStringLiteral("ORARIO LAVORATIVO"));
  RadioButtonORARIOLAVORATIVO->setObjectName(QStringLiteral("RadioButtonORARIOLAVORATIVO"));
  RadioButtonTUTTOILGIORNO = new QRadioButton(QStringLiteral("TUTTO IL GIORNO"));
  RadioButtonTUTTOILGIORNO->setObjectName(QStringLiteral("RadioButtonTUTTOILGIORNO"));
  RadioButtonORARIOLAVORATIVO->setChecked(true);
  lt->addWidget(RadioButtonORARIOLAVORATIVO);
  lt->addWidget(RadioButtonTUTTOILGIORNO);
  // The hours matter only to disegnaGiorno, which serves these two layouts, so the group is
  // disabled for the others.
  tipo->setEnabled(layout == LayoutAgenda::Giornaliera || layout == LayoutAgenda::Planner);
  auto* orientamento = new QGroupBox(QStringLiteral(" Orientamento:"));
  orientamento->setObjectName(QStringLiteral("GroupBoxORIENTAMENTO"));
  auto* lo = new QVBoxLayout(orientamento);
  RadioButtonVERTICALE = new QRadioButton(QStringLiteral("VERTICALE"));
  RadioButtonVERTICALE->setObjectName(QStringLiteral("RadioButtonVERTICALE"));
  RadioButtonORIZZONTALE = new QRadioButton(QStringLiteral("ORIZZONTALE"));
  RadioButtonORIZZONTALE->setObjectName(QStringLiteral("RadioButtonORIZZONTALE"));
  RadioButtonVERTICALE->setChecked(true);
  // Radio buttons exclude each other among children of the same parent; the separate group boxes
  // keep the orientation independent of the hours.
  lo->addWidget(RadioButtonVERTICALE);
  lo->addWidget(RadioButtonORIZZONTALE);
  auto* scelte = new QHBoxLayout;
  scelte->addWidget(tipo);
  scelte->addWidget(orientamento);
  l->addLayout(scelte);
  auto* pulsanti = new QDialogButtonBox;
  ButtonSTAMPA = pulsanti->addButton(QStringLiteral("Stampa"), QDialogButtonBox::AcceptRole);
  ButtonSTAMPA->setObjectName(QStringLiteral("ButtonSTAMPA"));
  ButtonSTAMPA->setDefault(true);
  ButtonANNULLA = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(pulsanti);
}

}  // namespace agenda
