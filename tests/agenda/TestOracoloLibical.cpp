// The occurrence calculator against an independent oracle: libical expands the
// same patterns, written as RFC 5545 rules, over the same days, and both must give
// the same occurrence starts.
//
// Times are local wall-clock times on both sides: the agenda's date-times carry no
// zone, so the rules are expanded with floating DTSTARTs; the daylight-saving case
// expands in the Europe/Rome zone and compares the local clock times libical reports.
//
// Where the agenda's rule differs from RFC 5545 on purpose, the rule is written so
// that it states the agenda's meaning, and a separate test shows the difference:
// a month (or February of a common year) that lacks the day takes its last day,
// where RFC 5545's BYMONTHDAY skips it.

#include "StorageProva.h"
#include "TempoIcal.h"

#include "agenda/storage/OccurrenceCalculator.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <QStringList>

using namespace agenda;
using namespace agenda::prova;
using ::prova::inizioIcal;

namespace {

QString testoIcal(const icaltimetype& t) {
  return QString::asprintf("%04d%02d%02dT%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
}


// libical's occurrences dated within [da, a]; with a zone, their local clock times,
// and in `scarti` their offsets from universal time (seconds).
QStringList libical(const char* regola, const QDateTime& inizio, QDate da, QDate a, const char* zona = nullptr,
                    QList<int>* scarti = nullptr) {
  const icalrecurrencetype r = icalrecurrencetype_from_string(regola);
  icalrecur_iterator* it = icalrecur_iterator_new(r, inizioIcal(inizio, zona));
  EXPECT_NE(it, nullptr) << regola;
  QStringList elenco;
  if (!it) return elenco;
  for (int i = 0; i < 1000000; ++i) {
    const icaltimetype t = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(t)) break;
    const QDate giorno(t.year, t.month, t.day);
    if (giorno > a) break;
    if (giorno < da) continue;
    elenco << testoIcal(t);
    if (scarti) {
      int oraLegale = 0;
      scarti->append(icaltimezone_get_utc_offset(const_cast<icaltimezone*>(t.zone), const_cast<icaltimetype*>(&t),
                                                 &oraLegale));
    }
  }
  icalrecur_iterator_free(it);
  return elenco;
}

QStringList nostri(const RecordRicorrenza& r, const QDateTime& inizio, int minuti, QDate da, QDate a) {
  StorageProva s;
  const DataOra partenza = DataOraDa(inizio);
  SchedulerEvent* m = s.modello(partenza, partenza + minuti * UnMinuto, r);
  SchedulerOccurrenceCalculator c(*m, DataOraDa(da), DataOraDa(a), false);
  QStringList elenco;
  while (c.GetNextOccurrence()) elenco << DataOraQt(c.OccurrenceStart()).toString(QStringLiteral("yyyyMMdd'T'HHmm"));
  return elenco;
}

QDateTime alle(int anno, int mese, int giorno, int ore = 9, int minuti = 0) {
  return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti));
}

RecordRicorrenza lavorativi() {
  RecordRicorrenza r = giornaliero(1);
  r.DayTypeByte = static_cast<quint8>(DayType::dtWeekDay);
  return r;
}

struct CasoOracolo {
  const char* nome;
  RecordRicorrenza record;
  QDateTime inizio;
  int minuti;
  const char* regola;
  QDate da, a;
};

}  // namespace

TEST(OracoloLibical, StesseOccorrenzePerOgniTipoDiModello) {
  const CasoOracolo casi[] = {
      {"ogni giorno, 10 volte", giornaliero(1, 10), alle(2025, 3, 3), 60, "FREQ=DAILY;COUNT=10",
       QDate(2025, 3, 1), QDate(2025, 4, 30)},
      {"ogni 3 giorni fino a una data (giorno finale incluso)", giornaliero(3, 0, DataOraDa(2025, 4, 14)),
       alle(2025, 3, 3), 60, "FREQ=DAILY;INTERVAL=3;UNTIL=20250414T235959", QDate(2025, 3, 1), QDate(2025, 6, 1)},
      {"ogni giorno lavorativo", lavorativi(), alle(2025, 3, 5, 8), 30, "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR",
       QDate(2025, 3, 1), QDate(2025, 6, 30)},
      {"ogni 2 settimane lunedi e giovedi, 20 volte", settimanale(2, giorni({dMonday, dThursday}), 20),
       alle(2025, 3, 6, 10), 90, "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;WKST=MO;COUNT=20", QDate(2025, 3, 1),
       QDate(2026, 3, 1)},
      {"sabato e domenica da un mercoledi", settimanale(1, giorni({dSaturday, dSunday})), alle(2025, 3, 5), 60,
       "FREQ=WEEKLY;BYDAY=SA,SU;WKST=MO", QDate(2025, 3, 1), QDate(2025, 5, 1)},
      {"ogni 3 settimane domenica e lunedi", settimanale(3, giorni({dSunday, dMonday})), alle(2025, 3, 9), 60,
       "FREQ=WEEKLY;INTERVAL=3;BYDAY=SU,MO;WKST=MO", QDate(2025, 3, 1), QDate(2025, 12, 31)},
      {"il 15 di ogni mese dal 20 gennaio", mensile(1, DayType::dtDay, 15), alle(2025, 1, 20), 60,
       "FREQ=MONTHLY;BYMONTHDAY=15", QDate(2025, 1, 1), QDate(2025, 12, 31)},
      {"il 31 di ogni mese", mensile(1, DayType::dtDay, 31), alle(2024, 1, 31), 60,
       "FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1", QDate(2024, 1, 1), QDate(2025, 12, 31)},
      {"il 30 ogni 2 mesi in un anno bisestile", mensile(2, DayType::dtDay, 30), alle(2023, 12, 30), 60,
       "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=28,29,30;BYSETPOS=-1", QDate(2023, 12, 1), QDate(2025, 12, 31)},
      {"il 29 di ogni mese in un anno comune", mensile(1, DayType::dtDay, 29), alle(2025, 1, 29), 60,
       "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1", QDate(2025, 1, 1), QDate(2025, 12, 31)},
      {"l'ultimo venerdi del mese", mensile(1, DayType::dtFriday, 5), alle(2024, 1, 26), 60,
       "FREQ=MONTHLY;BYDAY=-1FR", QDate(2024, 1, 1), QDate(2025, 12, 31)},
      {"il 2 martedi ogni 3 mesi, 8 volte", mensile(3, DayType::dtTuesday, 2, 8), alle(2024, 1, 9), 60,
       "FREQ=MONTHLY;INTERVAL=3;BYDAY=2TU;COUNT=8", QDate(2024, 1, 1), QDate(2027, 1, 1)},
      {"il 1 giorno lavorativo", mensile(1, DayType::dtWeekDay, 1), alle(2024, 6, 3), 60,
       "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1", QDate(2024, 6, 1), QDate(2025, 12, 31)},
      {"l'ultimo giorno lavorativo", mensile(1, DayType::dtWeekDay, 5), alle(2024, 5, 31), 60,
       "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", QDate(2024, 5, 1), QDate(2025, 12, 31)},
      {"il 3 giorno festivo ogni 2 mesi", mensile(2, DayType::dtWeekEndDay, 3), alle(2024, 3, 9), 60,
       "FREQ=MONTHLY;INTERVAL=2;BYDAY=SA,SU;BYSETPOS=3", QDate(2024, 3, 1), QDate(2026, 3, 1)},
      {"il 4 giorno del mese", mensile(1, DayType::dtEveryDay, 4), alle(2024, 1, 4), 60, "FREQ=MONTHLY;BYMONTHDAY=4",
       QDate(2024, 1, 1), QDate(2024, 12, 31)},
      {"l'ultimo giorno del mese", mensile(1, DayType::dtEveryDay, 5), alle(2024, 1, 31), 60,
       "FREQ=MONTHLY;BYMONTHDAY=-1", QDate(2024, 1, 1), QDate(2025, 12, 31)},
      {"il 29 febbraio ogni anno", annuale(1, 2, DayType::dtDay, 29), alle(2024, 2, 29), 60,
       "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1", QDate(2024, 1, 1), QDate(2033, 12, 31)},
      {"il 12 marzo ogni 2 anni fino al 2035", annuale(2, 3, DayType::dtDay, 12, 0, DataOraDa(2035, 3, 12)),
       alle(2025, 3, 12, 10), 60, "FREQ=YEARLY;INTERVAL=2;BYMONTH=3;BYMONTHDAY=12;UNTIL=20350312T235959",
       QDate(2025, 1, 1), QDate(2040, 1, 1)},
      {"l'ultima domenica di ottobre", annuale(1, 10, DayType::dtSunday, 5), alle(2024, 10, 27, 2, 30), 60,
       "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", QDate(2024, 1, 1), QDate(2034, 12, 31)},
      {"il primo lunedi di settembre, 6 volte", annuale(1, 9, DayType::dtMonday, 1, 6), alle(2024, 9, 2), 60,
       "FREQ=YEARLY;BYMONTH=9;BYDAY=1MO;COUNT=6", QDate(2024, 1, 1), QDate(2035, 1, 1)},
      {"ogni giorno guardato sette anni dopo", giornaliero(1), alle(2024, 1, 1, 7, 45), 15, "FREQ=DAILY",
       QDate(2031, 1, 1), QDate(2031, 3, 31)},
      {"ogni 2 settimane il mercoledi, 300 volte, guardato dopo anni", settimanale(2, giorni({dWednesday}), 300),
       alle(2024, 1, 3, 18), 60, "FREQ=WEEKLY;INTERVAL=2;BYDAY=WE;WKST=MO;COUNT=300", QDate(2033, 6, 1),
       QDate(2036, 1, 1)},
      {"l'ultimo giorno lavorativo ogni 5 mesi, guardato dopo anni", mensile(5, DayType::dtWeekDay, 5),
       alle(2024, 1, 31, 12), 60, "FREQ=MONTHLY;INTERVAL=5;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", QDate(2030, 2, 1),
       QDate(2034, 1, 1)},
  };
  for (const CasoOracolo& c : casi) {
    const QStringList attesi = libical(c.regola, c.inizio, c.da, c.a);
    EXPECT_FALSE(attesi.isEmpty()) << c.nome;
    EXPECT_EQ(nostri(c.record, c.inizio, c.minuti, c.da, c.a), attesi) << c.nome;
  }
}

TEST(OracoloLibical, CambioDellOraLegale) {
  // 09:00 every day across both changes of 2024 in Rome: the same clock time every
  // day, though the offset from universal time changes.
  for (const auto& [da, a] : {std::pair{QDate(2024, 3, 28), QDate(2024, 4, 3)}, std::pair{QDate(2024, 10, 24), QDate(2024, 10, 30)}}) {
    QList<int> scarti;
    const QStringList attesi = libical("FREQ=DAILY", QDateTime(da, QTime(9, 0)), da, a, "Europe/Rome", &scarti);
    ASSERT_EQ(attesi.size(), 7);
    EXPECT_NE(scarti.first(), scarti.last());
    EXPECT_EQ(nostri(giornaliero(1), QDateTime(da, QTime(9, 0)), 60, da, a), attesi);
  }
}

TEST(OracoloLibical, DifferenzeVoluteDallRfc5545) {
  // BYMONTHDAY=31 skips the months without a 31st; the agenda uses their last day.
  const QDate da(2024, 1, 1), a(2024, 12, 31);
  const QStringList rfc = libical("FREQ=MONTHLY;BYMONTHDAY=31", alle(2024, 1, 31), da, a);
  const QStringList agenda = nostri(mensile(1, DayType::dtDay, 31), alle(2024, 1, 31), 60, da, a);
  EXPECT_EQ(rfc.size(), 7);
  EXPECT_EQ(agenda.size(), 12);
  for (const QString& o : rfc) EXPECT_TRUE(agenda.contains(o)) << qPrintable(o);
  const QStringList ultimiGiorni{"20240229T0900", "20240430T0900", "20240630T0900", "20240930T0900", "20241130T0900"};
  for (const QString& o : ultimiGiorni) EXPECT_TRUE(agenda.contains(o) && !rfc.contains(o)) << qPrintable(o);

  // 29 February: RFC 5545 only in leap years, the agenda on 28 February in the others.
  const QStringList rfcFebbraio =
      libical("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", alle(2024, 2, 29), QDate(2024, 1, 1), QDate(2028, 12, 31));
  EXPECT_EQ(rfcFebbraio, (QStringList{"20240229T0900", "20280229T0900"}));
  EXPECT_EQ(nostri(annuale(1, 2, DayType::dtDay, 29), alle(2024, 2, 29), 60, QDate(2024, 1, 1), QDate(2028, 12, 31)),
            (QStringList{"20240229T0900", "20250228T0900", "20260228T0900", "20270228T0900", "20280229T0900"}));

  // A clock time that does not exist on the day the clocks go forward: the agenda
  // keeps its wall-clock 02:30, libical moves it to 03:30 (and keeps that after).
  const QStringList rfcNotte =
      libical("FREQ=DAILY;COUNT=3", alle(2024, 3, 30, 2, 30), QDate(2024, 3, 30), QDate(2024, 4, 1), "Europe/Rome");
  EXPECT_EQ(rfcNotte.at(1), QStringLiteral("20240331T0330"));
  EXPECT_EQ(nostri(giornaliero(1, 3), alle(2024, 3, 30, 2, 30), 60, QDate(2024, 3, 30), QDate(2024, 4, 1)),
            (QStringList{"20240330T0230", "20240331T0230", "20240401T0230"}));
}
