// The orders of events, the comparison of identities and the due-time texts.

#include "StorageProva.h"

#include "agenda/TestiRicorrenza.h"
#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <gtest/gtest.h>

using namespace agenda;
using namespace agenda::prova;

// Pins down the orders and texts the agenda relies on, by the sign of each comparison and not its
// size. The first test builds real events in a StorageProva, while the identity and variant checks
// work on plain values. The due-time test turns minutes into a SchedulerReminderDueTimeInfo and
// that into text, and for its last check swaps the text routine shared through DueTimeTextProc().
TEST(Ordinamento, PerTempoEPerVisualizzazione) {
  StorageProva s;
  SchedulerEvent* breve = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0));
  SchedulerEvent* lungo = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 12, 0));
  SchedulerEvent* giornata = s.evento(DataOraDa(2025, 3, 3), DataOraDa(2025, 3, 4));
  giornata->SetAllDayEvent(true);
  // Same start and end as breve and created after it, so the times tie.
  SchedulerEvent* gemello = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0));

  EXPECT_EQ(CompareEventsByTime(breve, breve), 0);
  EXPECT_LT(CompareEventsByTime(giornata, breve), 0);
  EXPECT_LT(CompareEventsByTime(breve, lungo), 0);
  EXPECT_LT(CompareEventsByTime(breve, gemello), 0);  // by index at last
  // For display: all-day first, then among equal starts the longer one.
  EXPECT_LT(CompareEventsForDisplay(giornata, breve), 0);
  EXPECT_LT(CompareEventsForDisplay(lungo, breve), 0);
  // Arguments are swapped here: the tie still puts breve first, as in the order by time.
  EXPECT_GT(CompareEventsForDisplay(gemello, breve), 0);
}

TEST(Ordinamento, IdentitaDegliEventi) {
  SchedulerControlEventID semplice{EventType::etNone, 10, VarNull(), VarNull(), -1};
  SchedulerControlEventID altroSemplice{EventType::etNone, 11, VarNull(), VarNull(), -1};
  SchedulerControlEventID occorrenza2{EventType::etOccurrence, VarNull(), 7, 7, 2};
  SchedulerControlEventID occorrenza5{EventType::etOccurrence, VarNull(), 7, 7, 5};
  SchedulerControlEventID altroModello{EventType::etCustom, 30, 8, 8, 0};
  // The id cannot be what is compared first: semplice has 10 and the occurrence a null, and nulls
  // sort low in ConfrontaVarianti, which would give the opposite result.
  EXPECT_LT(CompareEventIDs(semplice, occorrenza2), 0);
  EXPECT_LT(CompareEventIDs(semplice, altroSemplice), 0);
  EXPECT_EQ(CompareEventIDs(semplice, semplice), 0);
  EXPECT_LT(CompareEventIDs(occorrenza2, occorrenza5), 0);
  // The last value alone (5 against 0) would reverse this, so it must weigh less than the fields
  // before it.
  EXPECT_LT(CompareEventIDs(occorrenza5, altroModello), 0);

  // Together with the next check this fixes the chain: empty variant, then null, then values, even
  // 0.
  EXPECT_LT(ConfrontaVarianti(QVariant(), VarNull()), 0);
  EXPECT_LT(ConfrontaVarianti(VarNull(), 0), 0);
  EXPECT_EQ(ConfrontaVarianti(2, 2.0), 0);
  EXPECT_LT(ConfrontaVarianti(QStringLiteral("A"), QStringLiteral("B")), 0);
  EXPECT_LT(ConfrontaVarianti(QVariantList{1, 2}, QVariantList{1, 3}), 0);
  EXPECT_LT(ConfrontaVarianti(QStringLiteral("abc"), 4), 0);  // cannot be compared
  // Swapping the arguments keeps the negative sign, so for such pairs the result carries no order.
  EXPECT_LT(ConfrontaVarianti(4, QStringLiteral("abc")), 0);

  EXPECT_TRUE(VarEqualsNotEmpty(3, 3));
  // Two empty variants are alike, yet do not count as equal.
  EXPECT_FALSE(VarEqualsNotEmpty(QVariant(), QVariant()));
  EXPECT_TRUE(VarIsNullOrEmptyString(QString("")));
  EXPECT_TRUE(VarIsNullOrEmptyString(VarNull()));
  EXPECT_FALSE(VarIsNullOrEmptyString(0));
  EXPECT_TRUE(GetEventIDOrNull(nullptr).isNull());
}

TEST(Scadenze, ClassificazioneETestiPredefiniti) {
  struct Caso {
    int minuti;
    SchedulerReminderDueTimeElement elemento;
    int valore;
    const char* testo;
  };
  using E = SchedulerReminderDueTimeElement;
  // The rows sit on the edges where the unit changes: 60, 1440 and 20160 minutes. Remainders are
  // dropped: 1439 / 60 gives 23 hours, 20159 / 1440 gives 13 days. Weeks start at 14 days, so 7
  // days still read as days.
  const Caso casi[] = {
      {0, E::dteMinute, 0, "Now"},           {1, E::dteMinute, 1, "1 minute"},
      {59, E::dteMinute, 59, "59 minutes"},  {60, E::dteHour, 1, "1 hour"},
      {1439, E::dteHour, 23, "23 hours"},    {1440, E::dteDay, 1, "1 day"},
      {20159, E::dteDay, 13, "13 days"},     {20160, E::dteWeek, 2, "2 weeks"},
      {-90, E::dteHour, 1, "1 hour overdue"},
  };
  for (const Caso& c : casi) {
    const SchedulerReminderDueTimeInfo info = GetDueTimeInfo(c.minuti);
    EXPECT_EQ(info.Element, c.elemento) << c.minuti;
    EXPECT_EQ(info.ElementValue, c.valore) << c.minuti;
    // Minutes loses the sign; DueKind keeps it.
    EXPECT_EQ(info.Minutes, std::abs(c.minuti)) << c.minuti;
    EXPECT_EQ(GetDueTimeText(info), QString::fromLatin1(c.testo)) << c.minuti;
  }
  EXPECT_EQ(GetDueTimeInfo(-90).DueKind, SchedulerReminderDueTimeKind::dtkOverdue);
  EXPECT_EQ(GetDueTimeInfo(90).DueKind, SchedulerReminderDueTimeKind::dtkActual);

  // The Italian routine, and the default when the variable is emptied.
  EXPECT_EQ(DescrizioneTempoPromemoria(GetDueTimeInfo(-60)), QStringLiteral("1 ora fa"));
  EXPECT_EQ(DescrizioneTempoPromemoria(GetDueTimeInfo(3 * 1440)), QStringLiteral("Fra 3 giorni"));
  EXPECT_EQ(DescrizioneTempoPromemoria(GetDueTimeInfo(0)), QStringLiteral("Adesso"));
  // The routine is shared state, so it is saved and put back for later tests. The check in between
  // is an EXPECT, which lets the restore run even when it fails.
  const DueTimeTextFunc prima = DueTimeTextProc();
  DueTimeTextProc() = nullptr;
  EXPECT_EQ(TestoScadenzaPromemoria(GetDueTimeInfo(5)), QStringLiteral("5 minutes"));
  DueTimeTextProc() = prima;
}
