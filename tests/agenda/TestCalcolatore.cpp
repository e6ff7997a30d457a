// The occurrence calculator's own operations: counting, the sibling check of a
// moved occurrence, the nearest occurrences, reminders, and the arithmetic skip
// towards a far visible start (which must give what a full walk gives).

#include "StorageProva.h"

#include "agenda/storage/OccurrenceCalculator.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <utility>
#include <vector>

using namespace agenda;
using namespace agenda::prova;

namespace {

// Walks the series from its start to the wanted index and stores that occurrence as an event. The
// index must exist in the series, since the loop also stops when the walk ends. The event knows
// its pattern but is not put in the pattern's chain, so it does not count as a stored exception.
SchedulerEvent* occorrenzaDi(StorageProva& s, SchedulerEvent* modello, int indice) {
  SchedulerOccurrenceCalculator c(*modello, 0, GiornoFineAperta, false);
  while (c.GetNextOccurrence() && c.Index() < indice) {
  }
  SchedulerEvent* e = s.evento(c.OccurrenceStart(), c.OccurrenceFinish());
  e->SetEventType(EventType::etOccurrence);
  e->SetRecurrenceIndex(indice);
  e->SetPattern(modello);
  return e;
}

int sposta(SchedulerEvent* modello, SchedulerEvent* occorrenza, DataOra inizio, DataOra fine) {
  // Starts at -1, which is none of the codes the tests expect: 0 when the move is allowed, 1 when
  // it lands on the day of another occurrence, 2 when it passes or overlaps a neighbour.
  int codice = -1;
  modello->ValidateOccurrenceTimeBounds(*occorrenza, inizio, fine, &codice);
  return codice;
}

}  // namespace

TEST(Calcolatore, SpostareUnaOccorrenza) {
  StorageProva s;
  SchedulerEvent* ognigiorno = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  SchedulerEvent* o = occorrenzaDi(s, ognigiorno, 1);
  // Index 1 is 4 March; on the 5th it would share the day with index 2.
  EXPECT_EQ(sposta(ognigiorno, o, DataOraDa(2025, 3, 5, 9, 0), DataOraDa(2025, 3, 5, 10, 0)), 1);

  SchedulerEvent* lunedi =
      s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), settimanale(1, giorni({dMonday})));
  SchedulerEvent* w = occorrenzaDi(s, lunedi, 1);  // Monday 10 March
  // The neighbours are Monday 3 and Monday 17 March, so Thursday 13 lies free between them.
  EXPECT_EQ(sposta(lunedi, w, DataOraDa(2025, 3, 13, 9, 0), DataOraDa(2025, 3, 13, 10, 0)), 0);
  // The 18th is past the next occurrence, on the 17th, and the 2nd in the following check is
  // before the previous one, on the 3rd: both would change the order of the series.
  EXPECT_EQ(sposta(lunedi, w, DataOraDa(2025, 3, 18, 9, 0), DataOraDa(2025, 3, 18, 10, 0)), 2);
  EXPECT_EQ(sposta(lunedi, w, DataOraDa(2025, 3, 2, 9, 0), DataOraDa(2025, 3, 2, 10, 0)), 2);
  EXPECT_EQ(GetOccurrenceConflictText(*lunedi, 1),
            QStringLiteral("Two occurrences of \"\" cannot occur on the same day."));

  // Every 3 days, 48 hours from midnight: touching the previous one is allowed.
  SchedulerEvent* tregiorni = s.modello(DataOraDa(2025, 3, 3), DataOraDa(2025, 3, 5), giornaliero(3));
  SchedulerEvent* t = occorrenzaDi(s, tregiorni, 1);
  EXPECT_EQ(sposta(tregiorni, t, DataOraDa(2025, 3, 5), DataOraDa(2025, 3, 7)), 0);
  // Index 0 runs from 3 March to midnight of the 5th. Starting exactly there only touches it; one
  // millisecond earlier overlaps it.
  EXPECT_EQ(sposta(tregiorni, t, DataOraDa(2025, 3, 5) - UnMillisecondo, DataOraDa(2025, 3, 7) - UnMillisecondo), 2);
}

TEST(Calcolatore, EccezioniNelControlloDeiVicini) {
  StorageProva s;
  SchedulerEvent* m = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  SchedulerEvent* o = occorrenzaDi(s, m, 1);
  // The occurrence of 5 March was deleted: moving there is free.
  s.eccezione(m, 2, EventType::etException, DataOraDa(2025, 3, 5, 9, 0), DataOraDa(2025, 3, 5, 10, 0));
  // Without the exception this day would give code 1, as in the test above; with it the next
  // neighbour is 6 March.
  EXPECT_EQ(sposta(m, o, DataOraDa(2025, 3, 5, 14, 0), DataOraDa(2025, 3, 5, 15, 0)), 0);

  // A changed occurrence stored on Thursday 13 March blocks that day, where the
  // regular walk alone would allow the move.
  SchedulerEvent* lunedi =
      s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), settimanale(1, giorni({dMonday})));
  SchedulerEvent* w = occorrenzaDi(s, lunedi, 1);
  // The same move is checked before and after the changed occurrence is stored, so the different
  // answer comes from that event alone.
  EXPECT_EQ(sposta(lunedi, w, DataOraDa(2025, 3, 13, 9, 0), DataOraDa(2025, 3, 13, 10, 0)), 0);
  s.eccezione(lunedi, 2, EventType::etCustom, DataOraDa(2025, 3, 13, 15, 0), DataOraDa(2025, 3, 13, 16, 0));
  // The hours do not overlap, 9-10 against 15-16: sharing the day is enough for code 1.
  EXPECT_EQ(sposta(lunedi, w, DataOraDa(2025, 3, 13, 9, 0), DataOraDa(2025, 3, 13, 10, 0)), 1);
}

TEST(Calcolatore, ContareLeOccorrenze) {
  StorageProva s;
  SchedulerEvent* m = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  // The limit counts by day, not by hour: 3 to 7 March gives five even at midnight or at 8:00,
  // before that day's occurrence starts.
  for (int ore : {0, 8, 9, 23}) {
    SchedulerOccurrenceCalculator c(*m, 0, GiornoFineAperta, false);
    EXPECT_EQ(c.GetOccurrenceCount(DataOraDa(2025, 3, 7, ore, 0)), 5) << ore;
  }
  SchedulerEvent* finito = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1, 3));
  SchedulerOccurrenceCalculator c(*finito, 0, GiornoFineAperta, false);
  // The limit lies years past the end, so the series' own count of three decides.
  EXPECT_EQ(c.GetOccurrenceCount(DataOraDa(2030, 1, 1)), 3);
}

TEST(Calcolatore, IntervalliPiuVicini) {
  StorageProva s;
  SchedulerEvent* m = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  const DataOra da = DataOraDa(2025, 3, 10), a = DataOraDa(2025, 3, 11);
  DataOra prima = 0, dopo = 0;
  SchedulerOccurrenceCalculator c(*m, 0, GiornoFineAperta, false);
  c.CalcNearestOccurrenceIntervals(da, a, prima, dopo);
  // Measured from the start of the previous occurrence, not its finish: from 9 March at 9:00 to
  // midnight is 15 hours. The next one, on 11 March at 9:00, is 9 hours after `a`. The occurrence
  // of the 10th, inside the interval, counts for neither.
  EXPECT_DOUBLE_EQ(prima, 15.0 / 24);
  EXPECT_DOUBLE_EQ(dopo, 9.0 / 24);
  s.eccezione(m, 6, EventType::etException, DataOraDa(2025, 3, 9, 9, 0), DataOraDa(2025, 3, 9, 10, 0));
  s.eccezione(m, 8, EventType::etCustom, DataOraDa(2025, 3, 11, 12, 0), DataOraDa(2025, 3, 11, 13, 0));
  // The same calculator is asked again and must take account of the events stored since its first
  // answer.
  c.CalcNearestOccurrenceIntervals(da, a, prima, dopo);
  // Index 6, 9 March, is deleted, so the previous one is 8 March at 9:00: 15 + 24 hours. Index 8
  // is changed and is passed over too, though it now starts at noon on the 11th; the next regular
  // one is 12 March at 9:00, 24 + 9 hours.
  EXPECT_DOUBLE_EQ(prima, 39.0 / 24);
  EXPECT_DOUBLE_EQ(dopo, 33.0 / 24);
  // Nothing after the end of a finished series.
  SchedulerEvent* finito = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1, 3));
  SchedulerOccurrenceCalculator f(*finito, 0, GiornoFineAperta, false);
  f.CalcNearestOccurrenceIntervals(da, a, prima, dopo);
  // The three occurrences end on 5 March, before the interval, so the maximum date stands for no
  // next occurrence.
  EXPECT_EQ(dopo, MaxDataOra);
}

TEST(Calcolatore, PromemoriaEOccorrenzeDelModello) {
  StorageProva s;
  SchedulerEvent* m = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  m->SetReminderMinutesBeforeStart(30);
  // For reminders the walk starts at the first occurrence, whatever the visible start.
  SchedulerOccurrenceCalculator promemoria(*m, DataOraDa(2025, 3, 10), DataOraDa(2025, 3, 12), true);
  ASSERT_TRUE(promemoria.GetNextOccurrence());
  EXPECT_EQ(promemoria.Index(), 0);
  EXPECT_DOUBLE_EQ(promemoria.ReminderStart(), DataOraDa(2025, 3, 3, 8, 30));
  SchedulerOccurrenceCalculator vista(*m, DataOraDa(2025, 3, 10), DataOraDa(2025, 3, 12), false);
  ASSERT_TRUE(vista.GetNextOccurrence());
  // Index counts from the start of the series even when the walk begins later: 3 March plus 7 days
  // is the 10th.
  EXPECT_EQ(vista.Index(), 7);
  EXPECT_EQ(vista.OccurrenceStart(), DataOraDa(2025, 3, 10, 9, 0));
  // Starts at 1 because the occurrence of the 10th has already been taken.
  int n = 1;
  while (vista.GetNextOccurrence()) ++n;
  EXPECT_EQ(n, 3);  // 10, 11 and 12 March: the visible finish's day is included
  EXPECT_FALSE(vista.IsValidOccurrence());

  // An occurrence walks its pattern's series.
  SchedulerEvent* o = occorrenzaDi(s, m, 4);
  // `occorrenzaDi` does not set a recurrence record, so the pattern's is copied here. The
  // occurrence itself is on 7 March, yet the walk must begin on the 3rd.
  o->SetRecurrenceInfoValue(m->GetFieldValueDef(CampoRecurrenceInfo, QVariant()).toByteArray());
  SchedulerOccurrenceCalculator dallOccorrenza(*o, 0, GiornoFineAperta, false);
  ASSERT_TRUE(dallOccorrenza.GetNextOccurrence());
  EXPECT_EQ(dallOccorrenza.OccurrenceStart(), DataOraDa(2025, 3, 3, 9, 0));
}

// The skip towards the visible start must land exactly where a full walk lands.
TEST(Calcolatore, SaltoAritmeticoUgualeAlCamminoCompleto) {
  // The 31st of a leap year's January: many months have no such day, and 29 February comes only in
  // some years.
  const DataOra inizio = DataOraDa(2024, 1, 31, 9, 30);
  RecordRicorrenza lavorativi = giornaliero(1);
  lavorativi.DayTypeByte = static_cast<quint8>(DayType::dtWeekDay);
  // The series with a count also test the index across the skip. The 500th occurrence of the
  // weekly-spaced one falls on 24 August 2033, inside the last window, so a miscount would move
  // its end.
  const RecordRicorrenza modelli[] = {
      giornaliero(1),
      giornaliero(7, 500),
      lavorativi,
      settimanale(3, giorni({dSunday, dMonday, dSaturday})),
      settimanale(2, giorni({dWednesday}), 40),
      mensile(1, DayType::dtDay, 31),
      mensile(5, DayType::dtWeekEndDay, 3),
      mensile(2, DayType::dtFriday, 5, 0, DataOraDa(2031, 6, 30)),
      annuale(1, 2, DayType::dtDay, 29),
      annuale(3, 10, DayType::dtSunday, 5, 4),
  };
  for (const RecordRicorrenza& r : modelli) {
    // Windows of 400 days from 17 May of 2024, 2025, 2027 and 2033; some series have ended before
    // the later ones, and then both lists must be empty.
    for (int anni : {0, 1, 3, 9}) {
      const DataOra da = DataOraDa(2024 + anni, 5, 17), a = da + 400;
      CalcolatoreModello salto(r, inizio, 1.0 / 24, da, a);
      // A visible start of 0 leaves nothing to skip, so this walk passes through every occurrence
      // and the filter below drops those before the window.
      CalcolatoreModello cammino(r, inizio, 1.0 / 24, 0, a);
      std::vector<std::pair<int, DataOra>> x, y;
      while (salto.GetNextOccurrence()) x.emplace_back(salto.Index(), salto.OccurrenceStart());
      while (cammino.GetNextOccurrence())
        if (NumeroGiorno(cammino.OccurrenceStart()) >= NumeroGiorno(da))
          y.emplace_back(cammino.Index(), cammino.OccurrenceStart());
      // Index and start are compared exactly, so the skip may not introduce even a rounding
      // difference.
      EXPECT_EQ(x, y) << "modello " << int(r.RecurrenceByte) << "/" << int(r.DayTypeByte) << " anni " << anni;
    }
  }
}

// Records straight from damaged rows: every walk ends, within the range, without a crash.
TEST(Calcolatore, RecordCasualiTerminano) {
  // The fixed seed gives the same records on each run, so a failure can be repeated.
  std::mt19937 caso(11);
  for (int i = 0; i < 400; ++i) {
    QByteArray b(40, '\0');
    for (char& c : b) c = static_cast<char>(caso());
    // Kept to small values, 0-4 here and 0-11 for the day type; a fully random byte would seldom
    // be in these ranges.
    b[offset_ricorrenza::Recurrence] = static_cast<char>(caso() % 5);
    b[offset_ricorrenza::DayType] = static_cast<char>(caso() % 12);
    // Odd rounds get a period of 2 and every third round a day number of 5, in little-endian
    // bytes, so that some records describe a plausible series beside the wild ones.
    if (i % 2) b.replace(offset_ricorrenza::Periodicity, 4, QByteArray::fromHex("02000000"));
    if (i % 3 == 0) b.replace(offset_ricorrenza::DayNumber, 4, QByteArray::fromHex("05000000"));
    const RecordRicorrenza r = RecordRicorrenza::Leggi(b);
    // Every seventh start is a double made of random bits, which may be huge, negative or not a
    // number.
    const DataOra inizio = i % 7 ? DataOraDa(2024, 1, 31, 9, 0) : std::bit_cast<double>(static_cast<quint64>(caso()) << 32 | caso());
    // Every fifth round the visible start lies far beyond the visible finish.
    const DataOra da = i % 5 ? inizio : 1e300, a = DataOraDa(2035, 1, 1);
    CalcolatoreModello c(r, inizio, 1.0 / 24, da, a);
    // At most one occurrence a day.
    const qint64 giorni = std::max<qint64>(0, qint64(NumeroGiorno(a)) - NumeroGiorno(inizio) + 1);
    // With the usual start of 31 January 2024 the limit is 3989 days; it is 0 when the start is
    // after the finish.
    qint64 n = 0;
    while (c.GetNextOccurrence()) {
      ASSERT_LE(NumeroGiorno(c.OccurrenceStart()), NumeroGiorno(a));
      // Also what stops a walk that would go on without end: the first occurrence over the limit
      // ends the test.
      ASSERT_LE(++n, giorni);
    }
  }
}
