// The event record: defaults, the cached block, times, the all-day switch, task
// state, resources, custom fields and the values inherited from a pattern.

#include "StorageProva.h"

#include "agenda/storage/ValoriImpacchettati.h"

#include <gtest/gtest.h>

using namespace agenda;
using namespace agenda::prova;

// Exercises the event record by setting values and reading them back, with the clock held at a
// fixed moment. Getters do more than return a field: they fall back to defaults, use a cached
// block of computed times, or take a missing value from the pattern. Setters also act on one
// another, as completion and task status do, so the order of calls inside a test matters. Times
// are day numbers with the hour as a fraction, hence the divisions by 24, 1440 and 86400.
class Evento : public ::testing::Test {
 protected:
  // The clock has seconds and milliseconds on purpose, so that the cut to the minute shows in the
  // results. It is shared by the whole program, and TearDown must release it or later tests would
  // run at this time.
  void SetUp() override { ImpostaAdessoProva(DataOraDa(2025, 3, 3, 10, 15, 42, 500)); }
  void TearDown() override { ImpostaAdessoProva(std::nullopt); }
  StorageProva s;
};

TEST_F(Evento, ValoriDiUnNuovoEvento) {
  for (bool promemoria : {false, true}) {
    s.promemoria = promemoria;
    SchedulerEvent* e = s.nuovo();
    e->AssignDefaultValues();
    EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 3, 10, 15));
    // 10:15:42.5 is cut to 10:15, and the default length is five minutes, or 5/1440 of a day.
    EXPECT_EQ(e->Finish(), DataOraDa(2025, 3, 3, 10, 20));
    EXPECT_EQ(e->Duration(), 5.0 / 1440);
    EXPECT_EQ(e->State(), stato_evento::Busy);
    EXPECT_EQ(e->LabelColor(), 0x20000000);
    EXPECT_EQ(e->RecurrenceIndex(), -1);
    // The reminder setting adds 4 to the options: 2 becomes 6.
    EXPECT_EQ(e->Options(), promemoria ? 6 : 2);
    EXPECT_EQ(e->EventType(), EventType::etNone);
    EXPECT_EQ(e->RecurrenceInfo().Recurrence(), Recurrence::reWeekly);
    // 3 March 2025 is a Monday: the default weekly pattern takes the weekday of the start.
    EXPECT_EQ(e->RecurrenceInfo().OccurDays(), BitGiorno(dMonday));
  }
}

TEST_F(Evento, ValoriAssentiLeggonoIPredefiniti) {
  SchedulerEvent* e = s.nuovo();
  // AssignDefaultValues was not called, so these are the fallbacks for absent fields and differ
  // from a new event's defaults: State reads 0 here, not Busy.
  EXPECT_EQ(e->Start(), 0.0);
  EXPECT_EQ(e->State(), 0);
  EXPECT_EQ(e->ParentID(), QVariant(-2));
  EXPECT_EQ(e->ReminderMinutesBeforeStart(), -2);
  EXPECT_EQ(e->TaskIndex(), -1);
  EXPECT_EQ(e->LabelColor(), ColoreEtichettaPredefinito);
  // With no reminder minutes stored, the reminder is at the start itself; the -2 read above is not
  // subtracted.
  EXPECT_EQ(e->ReminderDate(), e->Start());
  EXPECT_TRUE(e->GroupID().isNull());
  // Values of the wrong kind read through the defaults; a task status outside 0-4 too.
  e->SetFieldValue(CampoState, QStringLiteral("occupato"));
  e->SetFieldValue(CampoTaskStatus, 9);
  EXPECT_EQ(e->State(), 0);
  EXPECT_EQ(e->TaskStatus(), SchedulerEventTaskStatus::tsNotStarted);
  // Stored times may come as dates of the archive.
  e->SetFieldValue(CampoStart, QDateTime(QDate(2025, 3, 3), QTime(9, 0)));
  EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 3, 9, 0));
}

TEST_F(Evento, TempiTroncatiAlMinutoECacheRicaricata) {
  SchedulerEvent* e = s.evento(DataOraDa(2025, 3, 3, 10, 15, 42), DataOraDa(2025, 3, 3, 11, 0));
  EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 3, 10, 15));
  EXPECT_EQ(e->DayStart(), NumeroGiorno(DataOraDa(2025, 3, 3)));
  // Two hours and thirty seconds from 10:15 give 12:15:30, cut to 12:15.
  e->SetDuration(2.0 / 24 + 30.0 / 86400);
  EXPECT_EQ(e->Finish(), DataOraDa(2025, 3, 3, 12, 15));
  EXPECT_TRUE(e->IsDataValid());
  e->SetFieldValue(CampoFinish, DataOraDa(2025, 3, 4, 12, 15));
  // Writing the field directly marks the cached block as stale; the next read of DayFinish
  // computes it again.
  EXPECT_FALSE(e->IsDataValid());
  EXPECT_EQ(e->DayFinish(), NumeroGiorno(DataOraDa(2025, 3, 4)));
  // The reminder follows the start; the pattern's dismiss day is the day before it.
  e->SetReminderMinutesBeforeStart(15);
  EXPECT_NEAR(e->ReminderDate(), DataOraDa(2025, 3, 3, 10, 0), UnMillisecondo);
  EXPECT_EQ(e->RecurrenceInfo().DismissDate(), NumeroGiorno(DataOraDa(2025, 3, 2)));
  // 10:15:00 stored a hair below itself still reads as 10:15.
  EXPECT_EQ(TroncaAlMinuto(DataOraDa(2025, 3, 3, 10, 15) - 1e-11), DataOraDa(2025, 3, 3, 10, 15));
  // The marker for no date passes through unchanged, so it can still be recognised after the cut.
  EXPECT_EQ(TroncaAlMinuto(NessunaData), NessunaData);
}

TEST_F(Evento, InterruttoreTuttoIlGiorno) {
  SchedulerEvent* e = s.evento(DataOraDa(2025, 3, 3), DataOraDa(2025, 3, 4));
  e->SetAllDayEvent(true);
  EXPECT_EQ(e->Options() & opzioni_evento::AllDayEvent, opzioni_evento::AllDayEvent);
  e->SetAllDayEvent(false);
  // Switching off puts 8:00 on the start day and 8:30 on the finish day, so an event ending at
  // midnight on the 4th now ends at 8:30 on the 4th.
  EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 3, 8, 0));
  EXPECT_EQ(e->Finish(), DataOraDa(2025, 3, 4, 8, 30));
  e->SetAllDayEvent(true);
  EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 3));
  // The finish is cut back to midnight of its own day, not pushed on to the 5th.
  EXPECT_EQ(e->Finish(), DataOraDa(2025, 3, 4));
  // Within one day: the event covers that day.
  SchedulerEvent* breve = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0));
  breve->SetAllDayEvent(true);
  EXPECT_EQ(breve->Start(), DataOraDa(2025, 3, 3));
  // Cutting both ends would leave 3 March to 3 March, an empty event, so the finish becomes the
  // next midnight.
  EXPECT_EQ(breve->Finish(), DataOraDa(2025, 3, 4));
  EXPECT_TRUE(breve->IsAllDayOrLonger());
  // Setting it again changes no time.
  breve->SetAllDayEvent(true);
  EXPECT_EQ(breve->Finish(), DataOraDa(2025, 3, 4));
}

TEST_F(Evento, CompletamentoEStatoDelCompito) {
  SchedulerEvent* e = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 13, 0));
  e->SetTaskComplete(40);
  EXPECT_EQ(e->TaskStatus(), SchedulerEventTaskStatus::tsInProgress);
  // 40 percent of four hours, as a fraction of a day.
  EXPECT_DOUBLE_EQ(e->GetCompletedDuration(), 0.4 * 4.0 / 24);
  e->SetTaskComplete(100);
  EXPECT_EQ(e->TaskStatus(), SchedulerEventTaskStatus::tsComplete);
  e->SetTaskStatus(SchedulerEventTaskStatus::tsInProgress);
  // The 40 held before completion reached 100 comes back when the task is reopened.
  EXPECT_EQ(e->TaskComplete(), 40);
  e->SetTaskStatus(SchedulerEventTaskStatus::tsNotStarted);
  EXPECT_EQ(e->TaskComplete(), 0);
  // Waiting restores the completion held before 100; clearing a waiting task's
  // completion makes it in progress.
  e->SetTaskStatus(SchedulerEventTaskStatus::tsWaiting);
  // The remembered 40 also survives the 0 written by the not started status.
  EXPECT_EQ(e->TaskComplete(), 40);
  e->SetTaskComplete(0);
  EXPECT_EQ(e->TaskStatus(), SchedulerEventTaskStatus::tsInProgress);
  // The status is in progress by now, so going back to 0 gives not started; from waiting, the same
  // 0 gave in progress.
  e->SetTaskComplete(10);
  e->SetTaskComplete(0);
  EXPECT_EQ(e->TaskStatus(), SchedulerEventTaskStatus::tsNotStarted);
}

TEST_F(Evento, RisorseETabellaDegliId) {
  SchedulerEvent* e = s.nuovo();
  EXPECT_EQ(e->ResourceIDCount(), 0);
  EXPECT_FALSE(e->Shared());
  EXPECT_TRUE(e->Visible());

  e->SetResourceID(QVariantList{2, 5});
  // Several ids are packed into one byte array; a list of one, at the end of the test, is stored
  // as the plain id.
  EXPECT_EQ(e->GetFieldValueDef(CampoResourceID, QVariant()).typeId(), QMetaType::QByteArray);
  EXPECT_EQ(e->ResourceIDCount(), 2);
  EXPECT_TRUE(e->Shared());
  EXPECT_EQ(e->GetResourceIDs(1), QVariant(5));
  EXPECT_EQ(e->ResourceIDPosition(5), 1);
  EXPECT_EQ(e->ResourceIDPosition(7), -1);

  s.risorse = {7};
  // Changing the storage's resources does not touch the event's cached block, so it is marked
  // stale by hand before Visible is read again.
  e->SetIsDataValid(false);
  EXPECT_FALSE(e->Visible());
  s.risorse = {5};
  e->SetIsDataValid(false);
  // One shared id is enough: the event has 2 and 5, and only 5 is shown.
  EXPECT_TRUE(e->Visible());

  e->SetResourceID(QVariantList{3});
  EXPECT_EQ(e->GetFieldValueDef(CampoResourceID, QVariant()), QVariant(3));
  EXPECT_EQ(e->ResourceIDCount(), 1);
}

TEST_F(Evento, CampiPersonalizzatiPerNome) {
  SchedulerEvent* e = s.nuovo();
  QString errore;
  ASSERT_TRUE(e->SetCustomFieldValueByName(QStringLiteral("TIPOLINK"), 6, &errore));
  QVariant v;
  // Names are matched without regard to case.
  ASSERT_TRUE(e->GetCustomFieldValueByName(QStringLiteral("tipolink"), v, &errore));
  EXPECT_EQ(v, QVariant(6));
  EXPECT_EQ(e->GetValueByIndex(PrimoCampoPersonalizzato), QVariant(6));
  EXPECT_TRUE(e->CustomField(QStringLiteral("IDLINK")).isNull());

  EXPECT_FALSE(e->GetCustomFieldValueByName(QStringLiteral("NONESISTE"), v, &errore));
  EXPECT_EQ(errore, QStringLiteral("Invalid field name"));
  EXPECT_FALSE(e->SetCustomFieldValueByName(QStringLiteral("NONESISTE"), 1, &errore));
  EXPECT_EQ(errore, QStringLiteral("Invalid custom field"));
  StorageProva altro;
  // A field index belongs to one storage; asking with another storage is refused.
  EXPECT_FALSE(e->GetCustomFieldValue(&altro, PrimoCampoPersonalizzato, v, &errore));
  EXPECT_EQ(errore, QStringLiteral("Invalid custom field"));
  // This index counts from the first custom field: 13 is the last one accepted, 14 is already
  // outside.
  EXPECT_FALSE(e->SetCustomFieldValueByIndex(14, 1, &errore));
  EXPECT_TRUE(e->SetCustomFieldValueByIndex(13, QStringLiteral("x"), &errore));
  EXPECT_EQ(e->CustomField(QStringLiteral("SYNC_ID_GOOGLE_STRING")), QVariant(QStringLiteral("x")));
}

TEST_F(Evento, ValoriEreditatiDalModello) {
  SchedulerEvent* modello = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), giornaliero(1));
  modello->SetCaption(QStringLiteral("Sopralluogo"));
  modello->SetAllDayEvent(false);
  modello->SetReminder(true);
  modello->SetCustomFieldValueByName(QStringLiteral("DONE"), true);
  SchedulerEvent* eccezione = s.eccezione(modello, 2, EventType::etCustom, DataOraDa(2025, 3, 5, 11, 0),
                                          DataOraDa(2025, 3, 5, 12, 0));
  EXPECT_EQ(eccezione->Caption(), QStringLiteral("Sopralluogo"));
  EXPECT_TRUE(eccezione->Reminder());  // Null options take the pattern's word
  QVariant v;
  // This read falls back to the pattern because the exception has no value of its own.
  ASSERT_TRUE(eccezione->GetCustomFieldValue(&s, s.CustomFieldIndexByName(QStringLiteral("DONE")), v));
  EXPECT_EQ(v, QVariant(true));
  // The by-name read is not inherited.
  EXPECT_TRUE(eccezione->CustomField(QStringLiteral("DONE")).isNull());
  // Once written, the exception's own caption hides the pattern's, which stays as it was.
  eccezione->SetCaption(QStringLiteral("Spostato"));
  EXPECT_EQ(eccezione->Caption(), QStringLiteral("Spostato"));
  EXPECT_EQ(modello->Caption(), QStringLiteral("Sopralluogo"));
}

TEST_F(Evento, TipoEventoERicorrenza) {
  SchedulerEvent* e = s.evento(DataOraDa(2025, 3, 4, 9, 0), DataOraDa(2025, 3, 4, 10, 0));
  EXPECT_FALSE(e->IsRecurring());
  e->SetEventType(EventType::etPattern);
  e->RecurrenceInfo().SetRecurrence(Recurrence::reMonthly);
  EXPECT_TRUE(e->IsRecurring());
  // Back to a simple event: the default pattern returns.
  e->SetEventType(EventType::etNone);
  EXPECT_EQ(e->RecurrenceInfo().Recurrence(), Recurrence::reWeekly);
  // 4 March 2025 is a Tuesday, so the restored weekly pattern falls on Tuesdays and nothing of the
  // monthly one remains.
  EXPECT_EQ(e->RecurrenceInfo().OccurDays(), BitGiorno(dTuesday));
}
