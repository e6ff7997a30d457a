// The expansion of one recurring event over ten years (and of one month seen ten
// years after the series began) by the agenda's occurrence calculator, against
// libical's expansion of the same rule in the same run. Each pair prints the ratio
// agenda / libical of their times; the aim is a ratio of 1 or less.

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"

#include <libical/ical.h>

#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace agenda;

namespace {

// Ties one serialisable record to the iCalendar rule for the same days. The two are written by
// hand, so changing one means changing the other, or the ratio compares different work; the
// "occorrenze" counter of each pair shows whether they still agree.
struct Modello {
  const char* nome;
  RecordRicorrenza record;
  const char* regola;
};

// Fills the fields by hand for the table below. The rules beside these records carry no COUNT or
// UNTIL, so the date window is what ends a series.
RecordRicorrenza record(Recurrence tipo, int periodo, DayType giorno, int numero, Days giorni = 0, int anni = 1) {
  RecordRicorrenza r;
  r.RecurrenceByte = static_cast<quint8>(tipo);
  r.Periodicity = periodo;
  r.DayTypeByte = static_cast<quint8>(giorno);
  r.DayNumber = numero;
  r.OccurDays = giorni;
  r.YearPeriodicity = anni;
  r.Count = -1;
  return r;
}

// BYSETPOS=-1 keeps the last day that exists among those listed: for the 31st that gives 30 in
// April and 29 in February 2024, where BYMONTHDAY=31 alone would skip short months. The benchmarks
// keep pointers to these elements, so the array must outlive the run.
const Modello modelli[] = {
    {"ogni_giorno", record(Recurrence::reDaily, 1, DayType::dtEveryDay, 1), "FREQ=DAILY"},
    {"lun_mer_ven", record(Recurrence::reWeekly, 1, DayType::dtDay, 1, BitGiorno(dMonday) | BitGiorno(dWednesday) | BitGiorno(dFriday)),
     "FREQ=WEEKLY;BYDAY=MO,WE,FR;WKST=MO"},
    {"giorni_lavorativi", record(Recurrence::reDaily, 1, DayType::dtWeekDay, 1), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"},
    {"ultimo_venerdi", record(Recurrence::reMonthly, 1, DayType::dtFriday, 5), "FREQ=MONTHLY;BYDAY=-1FR"},
    {"il_31_del_mese", record(Recurrence::reMonthly, 1, DayType::dtDay, 31), "FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1"},
    {"29_febbraio", record(Recurrence::reYearly, 2, DayType::dtDay, 29), "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1"},
};

constexpr int AnnoInizio = 2024;

// The first occurrence day of each pattern, so both sides start in step.
QDate primoGiorno(const Modello& m) {
  // 31 January 2024 is the last day of its month, the 26th its last Friday, and 1 January a
  // Monday, which fits the daily, working-day and Monday-Wednesday-Friday patterns alike.
  switch (m.record.recurrence()) {
    case Recurrence::reMonthly: return m.record.dayType() == DayType::dtDay ? QDate(2024, 1, 31) : QDate(2024, 1, 26);
    case Recurrence::reYearly: return QDate(2024, 2, 29);
    default: return QDate(2024, 1, 1);
  }
}

// Storage, event and calculator are built anew in each call, so their setup is timed, just as the
// libical side parses its rule and makes its iterator each time.
int agenda(const Modello& m, QDate da, QDate a) {
  StorageEventi storage;
  SchedulerEvent evento(&storage);
  const DataOra inizio = DataOraDa(primoGiorno(m), QTime(9, 0));
  evento.SetStart(inizio);
  // Times are counted in days, so 1.0 / 24 is one hour.
  evento.SetFinish(inizio + 1.0 / 24);
  evento.SetEventType(EventType::etPattern);
  evento.SetRecurrenceInfoValue(m.record.Scrivi());
  SchedulerOccurrenceCalculator c(evento, DataOraDa(da), DataOraDa(a), false);
  int n = 0;
  while (c.GetNextOccurrence()) {
    benchmark::DoNotOptimize(c.OccurrenceStart());
    ++n;
  }
  return n;
}

int libical(const Modello& m, QDate da, QDate a) {
  const icalrecurrencetype r = icalrecurrencetype_from_string(m.regola);
  // The null time has every field at zero, so minutes and seconds need no setting.
  icaltimetype t0 = icaltime_null_time();
  const QDate p = primoGiorno(m);
  t0.year = p.year();
  t0.month = p.month();
  t0.day = p.day();
  t0.hour = 9;
  t0.is_date = 0;
  icalrecur_iterator* it = icalrecur_iterator_new(r, t0);
  int n = 0;
  for (;;) {
    const icaltimetype t = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(t)) break;
    const QDate g(t.year, t.month, t.day);
    // An endless rule never yields the null time in the window, so this test is what normally
    // stops the loop.
    if (g > a) break;
    // Earlier occurrences are generated and dropped: the daily rule passes over 3712 of them
    // before it counts the 31 of March 2034.
    if (g < da) continue;
    benchmark::DoNotOptimize(t);
    ++n;
  }
  icalrecur_iterator_free(it);
  return n;
}

void dieciAnni(benchmark::State& stato, const Modello* m, bool nostro) {
  // Both ends are included: 1 January 2024 to 31 December 2033, 3653 days for the daily pattern.
  const QDate da(AnnoInizio, 1, 1), a(AnnoInizio + 9, 12, 31);
  int n = 0;
  for (auto _ : stato) n = nostro ? agenda(*m, da, a) : libical(*m, da, a);
  stato.counters["occorrenze"] = n;
}

// One month seen ten years on: the agenda skips there, libical walks from the start.
void unMeseDopoDieciAnni(benchmark::State& stato, const Modello* m, bool nostro) {
  const QDate da(AnnoInizio + 10, 3, 1), a(AnnoInizio + 10, 3, 31);
  int n = 0;
  for (auto _ : stato) n = nostro ? agenda(*m, da, a) : libical(*m, da, a);
  stato.counters["occorrenze"] = n;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Modello& m : modelli) {
    for (bool nostro : {true, false}) {
      const std::string lato = nostro ? "agenda" : "libical";
      // The names made here are looked up again after the run, as in
      // "agenda/dieci_anni_ogni_giorno" against "libical/dieci_anni_ogni_giorno"; a prefix changed
      // here must change there too.
      benchmark::RegisterBenchmark((lato + "/dieci_anni_" + m.nome).c_str(), dieciAnni, &m, nostro);
      benchmark::RegisterBenchmark((lato + "/un_mese_dopo_dieci_anni_" + m.nome).c_str(), unMeseDopoDieciAnni, &m, nostro);
    }
  }
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  for (const Modello& m : modelli)
    for (const std::string caso : {"dieci_anni_", "un_mese_dopo_dieci_anni_"})
      r.confronta(caso + m.nome + " agenda/libical", "agenda/" + caso + m.nome, "libical/" + caso + m.nome, 1);
  benchmark::Shutdown();
  return r.esito("bench_agenda");
}
