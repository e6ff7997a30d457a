// The stored recurrence record, the pattern's validity and its descriptions.

#include "StorageProva.h"

#include "agenda/TestiRicorrenza.h"
#include "agenda/storage/RecurrenceInfo.h"
#include "agenda/storage/SchedulerEvent.h"
#include "agenda/TestiAgenda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace agenda;
using namespace agenda::prova;

namespace {

// Lets the tests write expected bytes as hex text, in the order in which they lie in the stored
// record.
QByteArray esadecimale(const char* testo) { return QByteArray::fromHex(QByteArray(testo)); }

// Field offsets follow from the sizes: Count 0, DayNumber 4, DayType 8, Finish 9, OccurDays 17,
// Periodicity 18, the kind 22, OriginalStart 23, YearPeriodicity 31, marker 35, DismissDate 36,
// which makes 40 bytes. Numbers are little-endian and nothing is padded, so a change to one
// field's size shifts all those after it.
const QByteArray RecordPredefinito = esadecimale(
    "0a000000"          // Count 10
    "01000000"          // DayNumber 1
    "00"                // DayType day
    "000000000000f0bf"  // Finish -1.0
    "00"                // OccurDays
    "01000000"          // Periodicity 1
    "00"                // daily
    "0000000000000000"  // OriginalStart
    "01000000"          // YearPeriodicity 1
    "01"                // marker
    "00000000");        // DismissDate

}  // namespace

TEST(RecordRicorrenza, BytesInRecordBytesOutIdentici) {
  ASSERT_EQ(RecordPredefinito.size(), 40);
  EXPECT_EQ(RecordRicorrenza().Scrivi(), RecordPredefinito);

  // Holds values outside the enums and ranges. They must survive a read and a write as they are,
  // because clamping or normalising them would alter rows the user never edited.
  RecordRicorrenza strano;
  strano.DayTypeByte = 200;        // a kind no editor writes
  strano.RecurrenceByte = 9;
  strano.Finish = std::nan("7");   // a NaN with a payload
  strano.OccurDays = 0xFF;
  strano.Count = std::numeric_limits<qint32>::min();
  strano.Marcatore = 0;
  const RecordRicorrenza modelli[] = {
      giornaliero(3, 10), settimanale(2, giorni({dMonday, dThursday}), 0, DataOraDa(2025, 6, 30)),
      mensile(1, DayType::dtFriday, 5), annuale(2, 2, DayType::dtDay, 29, -1), strano};
  for (const RecordRicorrenza& r : modelli) {
    // The comparison is on bytes, not on fields: a NaN is not equal even to itself, so comparing
    // Finish would fail for the last model although the record is intact.
    const QByteArray b = r.Scrivi();
    ASSERT_EQ(b.size(), 40);
    EXPECT_EQ(RecordRicorrenza::Leggi(b).Scrivi(), b);
  }
  // Any 40 bytes at all go back out unchanged.
  std::mt19937 caso(40);
  // The generator has a fixed seed, so each run tries the same 500 buffers and a failure can be
  // repeated.
  for (int i = 0; i < 500; ++i) {
    QByteArray b(40, '\0');
    for (char& c : b) c = static_cast<char>(caso());
    ASSERT_EQ(RecordRicorrenza::Leggi(b).Scrivi(), b);
  }
}

TEST(RecordRicorrenza, LunghezzeSbagliateDannoIlRecordPredefinito) {
  // The lengths are empty, far too short, one byte either side of 40, and two whole records. The
  // filler 0x07 differs from the defaults, so a record read in part would show up in the
  // comparison.
  for (int n : {0, 1, 39, 41, 80}) {
    const RecordRicorrenza r = RecordRicorrenza::Leggi(QByteArray(n, '\x07'));
    EXPECT_EQ(r.Scrivi(), RecordPredefinito) << n;
  }
}

TEST(RecurrenceInfo, EventoSenzaValoreEPrimaScrittura) {
  SchedulerEvent evento;  // no stored value at all
  // Reading through the const reference must work with nothing stored: the getters answer with the
  // values of the default record.
  const SchedulerEventRecurrenceInfo& info = evento.RecurrenceInfo();
  EXPECT_EQ(info.Count(), 10);
  EXPECT_EQ(info.Recurrence(), Recurrence::reDaily);
  EXPECT_EQ(info.Periodicity(), 1);
  EXPECT_EQ(info.Finish(), -1.0);

  // The first setter has to build a whole record, not just its own field. The loop below checks
  // that every byte outside Periodicity still equals the default.
  evento.RecurrenceInfo().SetPeriodicity(2);
  QByteArray valore;
  ASSERT_TRUE(evento.GetRecurrenceInfoValue(valore));
  ASSERT_EQ(valore.size(), 40);
  for (int i = 0; i < 40; ++i) {
    // Periodicity starts at 4 + 4 + 1 + 8 + 1 = 18 and takes four bytes, so 18 to 21 are the only
    // ones allowed to differ.
    if (i >= 18 && i <= 21) continue;
    EXPECT_EQ(valore[i], RecordPredefinito[i]) << i;
  }
  EXPECT_EQ(valore.mid(18, 4), esadecimale("02000000"));

  // A value of the wrong length is replaced by a full record on the first write.
  evento.SetRecurrenceInfoValue(QByteArray("corto"));
  // Five bytes are not a record, so the getters fall back to the defaults, as they do for an event
  // without a value.
  EXPECT_EQ(evento.RecurrenceInfo().Count(), 10);
  evento.RecurrenceInfo().SetCount(3);
  evento.GetRecurrenceInfoValue(valore);
  EXPECT_EQ(valore.size(), 40);
  // Back to 1, not the 2 written earlier: the wrong-length value had replaced that record, and the
  // new one starts from the defaults.
  EXPECT_EQ(evento.RecurrenceInfo().Periodicity(), 1);

  // Writing the original start sets the marker; it reads back as its date.
  evento.RecurrenceInfo().SetOriginalStart(DataOraDa(2025, 3, 3, 9, 30));
  // The original start is kept as a day only, so 09:30 is lost.
  EXPECT_EQ(evento.RecurrenceInfo().OriginalStart(), DataOraDa(2025, 3, 3));
  evento.RecurrenceInfo().SetFinish(DataOraDa(2025, 4, 1, 10, 15, 42));
  // The end keeps its time but is cut to the minute: 10:15:42 reads back as 10:15.
  EXPECT_EQ(evento.RecurrenceInfo().Finish(), DataOraDa(2025, 4, 1, 10, 15));
}

TEST(RecurrenceInfo, ModelloPredefinito) {
  StorageProva s;
  SchedulerEvent* e = s.evento(DataOraDa(2025, 3, 5, 9, 0), DataOraDa(2025, 3, 5, 10, 0));  // a Wednesday
  // The default pattern is derived from the event's own start: weekly, on the weekday of 5 March,
  // with no end. The event needs its start before this call.
  e->RecurrenceInfo().SetDefaultPattern();
  const SchedulerEventRecurrenceInfo& r = e->RecurrenceInfo();
  EXPECT_EQ(r.Count(), -1);
  EXPECT_EQ(r.Recurrence(), Recurrence::reWeekly);
  EXPECT_EQ(r.OccurDays(), BitGiorno(dWednesday));
  EXPECT_EQ(r.Finish(), -1.0);
  EXPECT_TRUE(r.IsInfinity());
  // The pattern's start is the day alone, without the event's 09:00.
  EXPECT_EQ(r.Start(), DataOraDa(2025, 3, 5));
}

TEST(RecurrenceInfo, StatiDiValidita) {
  struct Caso {
    const char* nome;
    RecordRicorrenza record;
    double oreDurata;
    RecurrenceValidStatus atteso;
  };
  using S = RecurrenceValidStatus;
  // The two records differ only in Periodicity: "every working day" is valid with 1 and rejected
  // with 2.
  RecordRicorrenza giornoLavorativoOgniDue = giornaliero(2);
  giornoLavorativoOgniDue.DayTypeByte = static_cast<quint8>(DayType::dtWeekDay);
  RecordRicorrenza giornoLavorativo = giornoLavorativoOgniDue;
  giornoLavorativo.Periodicity = 1;
  // Day 31 is accepted with a warning status because shorter months lack it, while 32 exists in
  // none. 29 February is valid although only leap years have it. The duration cases fail when an
  // occurrence outlasts the gap to the next: 30 hours from Monday 09:00 end on Tuesday at 15:00,
  // after Tuesday's has begun. A single occurrence of 26 hours has no next one to overlap.
  const Caso casi[] = {
      {"settimanale senza giorni", settimanale(1, 0), 1, S::rvsInvalidPattern},
      {"mensile il 31", mensile(1, DayType::dtDay, 31), 1, S::rvsReplaceOccurrenceDate},
      {"mensile il 28", mensile(1, DayType::dtDay, 28), 1, S::rvsValid},
      {"mensile il 32", mensile(1, DayType::dtDay, 32), 1, S::rvsInvalidPattern},
      {"mensile ogni 0 mesi", mensile(0, DayType::dtMonday, 1), 1, S::rvsInvalidPattern},
      {"annuale il 29 febbraio", annuale(1, 2, DayType::dtDay, 29), 1, S::rvsValid},
      {"annuale il 30 febbraio", annuale(1, 2, DayType::dtDay, 30), 1, S::rvsInvalidPattern},
      {"annuale mese 13", annuale(1, 13, DayType::dtMonday, 1), 1, S::rvsInvalidPattern},
      {"ogni giorno, 2 ore", giornaliero(1), 2, S::rvsValid},
      {"ogni giorno, 26 ore", giornaliero(1), 26, S::rvsInvalidDuration},
      {"una sola occorrenza di 26 ore", giornaliero(1, 1), 26, S::rvsValid},
      {"ogni giorno lavorativo", giornoLavorativo, 2, S::rvsValid},
      {"giorno lavorativo ogni 2", giornoLavorativoOgniDue, 2, S::rvsInvalidPattern},
      {"mensile di 40 giorni", mensile(1, DayType::dtDay, 10), 40 * 24, S::rvsInvalidDuration},
      {"mensile senza giorno possibile", mensile(1, DayType::dtMonday, 0), 1, S::rvsInvalidDuration},
      {"settimanale lun e mar di 30 ore", settimanale(1, giorni({dMonday, dTuesday})), 30, S::rvsInvalidDuration},
  };
  for (const Caso& c : casi) {
    StorageProva s;
    const DataOra inizio = DataOraDa(2025, 3, 3, 9, 0);  // a Monday
    // DataOra counts in days, so hours are divided by 24: 26 hours add about 1.083. Each case has
    // its own storage, so no earlier model can affect its status.
    SchedulerEvent* e = s.modello(inizio, inizio + c.oreDurata / 24.0, c.record);
    EXPECT_EQ(e->RecurrenceInfo().GetValidStatus(), c.atteso) << c.nome;
  }
  StorageProva s;
  SchedulerEvent* semplice = s.evento(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 5, 9, 0));
  // This is the weekly record without days that the first case rejects. On a plain event it is not
  // judged at all.
  semplice->SetRecurrenceInfoValue(settimanale(1, 0).Scrivi());
  EXPECT_EQ(semplice->RecurrenceInfo().GetValidStatus(), S::rvsValid);  // not recurring
}

TEST(RecurrenceInfo, ValidateSpostaAllaPrimaOccorrenza) {
  StorageProva s;
  // Tuesday 4 March, weekly on Mondays: the first occurrence is Monday 10 March.
  SchedulerEvent* e = s.modello(DataOraDa(2025, 3, 4, 9, 0), DataOraDa(2025, 3, 4, 10, 30),
                                settimanale(1, giorni({dMonday})));
  QString errore;
  ASSERT_TRUE(e->RecurrenceInfo().Validate(&errore));
  EXPECT_EQ(e->Start(), DataOraDa(2025, 3, 10, 9, 0));
  // The finish moves with the start, so the event keeps its 90 minutes.
  EXPECT_EQ(e->Finish(), DataOraDa(2025, 3, 10, 10, 30));

  SchedulerEvent* senza = s.modello(DataOraDa(2025, 3, 4, 9, 0), DataOraDa(2025, 3, 4, 10, 0),
                                    mensile(1, DayType::dtFriday, 0));
  // The first Friday would be number 1, so number 0 yields no occurrence. Validate then fails,
  // fills in the message and leaves the event where it was.
  EXPECT_FALSE(senza->RecurrenceInfo().Validate(&errore));
  EXPECT_EQ(errore, QStringLiteral("The recurrence pattern is not valid."));
  EXPECT_EQ(senza->Start(), DataOraDa(2025, 3, 4, 9, 0));
}

TEST(RecurrenceInfo, FineEDataFinale) {
  StorageProva s;
  const DataOra inizio = DataOraDa(2025, 3, 3, 9, 0);
  SchedulerEvent* e = s.modello(inizio, inizio + 1.0 / 24, giornaliero(2, 5));
  EXPECT_FALSE(e->RecurrenceInfo().IsInfinity());
  // Five occurrences every two days fall on 3, 5, 7, 9 and 11 March; the end date is the day of
  // the last one.
  EXPECT_EQ(e->RecurrenceInfo().EndDate(), DataOraDa(2025, 3, 11));
  // With a count of 0 the end comes from Finish instead of from the number of occurrences.
  e->RecurrenceInfo().SetCount(0);
  e->RecurrenceInfo().SetFinish(DataOraDa(2025, 5, 1));
  EXPECT_EQ(e->RecurrenceInfo().EndDate(), DataOraDa(2025, 5, 1));
  e->RecurrenceInfo().SetCount(-1);
  EXPECT_EQ(e->RecurrenceInfo().EndDate(), NessunaData);
  // A negative count never ends, whatever end date the record still holds.
  EXPECT_TRUE(e->RecurrenceInfo().IsInfinity());
  e->RecurrenceInfo().SetCount(0);
  // A count of 0 with Finish at -1.0 leaves neither limit, so this pattern is endless too.
  e->RecurrenceInfo().SetFinish(-1.0);
  EXPECT_TRUE(e->RecurrenceInfo().IsInfinity());
}

TEST(DescrizioneRicorrenza, TestiIngesiPredefiniti) {
  StorageProva s;
  const DataOra inizio = DataOraDa(2025, 3, 3, 9, 0);
  SchedulerEvent* e = s.modello(inizio, inizio + 1.5 / 24, giornaliero(2, 5));
  // The true argument asks for the full sentence with its dates; false, used further down, gives
  // only the pattern and the times.
  EXPECT_EQ(GetRecurrenceDescription(e->RecurrenceInfo(), true),
            QStringLiteral("Occurs every 2 days effective 03/03/2025 until 11/03/2025 from 09:00 to 10:30."));
  e->RecurrenceInfo().SetCount(-1);
  EXPECT_EQ(GetRecurrenceDescription(e->RecurrenceInfo(), true),
            QStringLiteral("Occurs every 2 days effective 03/03/2025 from 09:00 to 10:30."));
  // Past 24 hours an end time alone would mislead, so the text gives the length instead: 26 hours
  // are 1560 minutes.
  e->SetFinish(inizio + 26.0 / 24);
  EXPECT_EQ(GetRecurrenceDescription(e->RecurrenceInfo(), false),
            QStringLiteral("every 2 days from 09:00 for ") + MinutesToTextProc()(1560));
  // 1560 / 1440 is 1.083, shown with one decimal.
  EXPECT_EQ(MinutesToTextInglese(1560), QStringLiteral("1.1 days"));

  SchedulerEvent* giornata = s.modello(DataOraDa(2025, 3, 3), DataOraDa(2025, 3, 4), mensile(1, DayType::dtFriday, 5));
  giornata->SetAllDayEvent(true);
  // Number 5 means the last such weekday of the month, not a fifth one. The weekday's name is
  // Italian even inside the English sentence.
  EXPECT_EQ(GetRecurrenceDescription(giornata->RecurrenceInfo(), false), QStringLiteral("the last venerdì of every month"));
  EXPECT_TRUE(GetRecurrenceDescription(s.evento(inizio, inizio + 0.1)->RecurrenceInfo(), true).isEmpty());

  struct Durata {
    int minuti;
    const char* testo;
  };
  // The unit grows with the length: 90 minutes are not whole hours and stay minutes, 120 become 2
  // hours, and 2160 are 1.5 days.
  for (const Durata& d : {Durata{0, "0 minutes"}, Durata{1, "1 minute"}, Durata{90, "90 minutes"},
                          Durata{120, "2 hours"}, Durata{1440, "1 day"}, Durata{2160, "1.5 days"},
                          Durata{10080, "1 week"}, Durata{20160, "2 weeks"}})
    EXPECT_EQ(MinutesToTextInglese(d.minuti), QString::fromLatin1(d.testo)) << d.minuti;
}

// The texts are process-wide hooks, reached through functions that return references. This fixture
// saves them, installs the Italian ones and puts the old ones back, since the tests above expect
// the English defaults.
class DescrizioneItaliana : public ::testing::Test {
 protected:
  void SetUp() override {
    // The saving must come before the two install calls, or TearDown would restore the Italian
    // texts.
    descrizione_ = RecurrenceDescriptionProc();
    minuti_ = MinutesToTextProc();
    scadenza_ = DueTimeTextProc();
    testi_ = TestiStorageEventi();
    shared::LocalizzaScheduler();
    InstallaTestiRicorrenza();
  }
  void TearDown() override {
    RecurrenceDescriptionProc() = descrizione_;
    MinutesToTextProc() = minuti_;
    DueTimeTextProc() = scadenza_;
    TestiStorageEventi() = testi_;
  }
  RecurrenceDescriptionFunc descrizione_;
  MinutesToTextFunc minuti_;
  DueTimeTextFunc scadenza_;
  TestiStorage testi_;
};

TEST_F(DescrizioneItaliana, EsempiDelProgramma) {
  StorageProva s;
  SchedulerEvent* e = s.modello(DataOraDa(2019, 1, 7, 9, 0), DataOraDa(2019, 1, 7, 10, 30),
                                settimanale(1, giorni({dMonday, dThursday})));
  // Called through the hook rather than by the function's name, so the test also proves that the
  // installation took effect.
  EXPECT_EQ(RecurrenceDescriptionProc()(e->RecurrenceInfo(), true),
            QStringLiteral("Ricorre ogni lunedì e giovedì a partire dal 07/01/2019 dalle 09:00 alle 10:30."));

  struct Caso {
    RecordRicorrenza record;
    const char* atteso;
  };
  const Caso casi[] = {
      {settimanale(3, giorni({dMonday})), "ogni 3 settimane di lunedì"},
      {settimanale(1, giorni({dMonday, dWednesday, dFriday})), "ogni lunedì, mercoledì e venerdì"},
      {mensile(1, DayType::dtFriday, 5), "il ultimo venerdì di ogni mese"},
      {mensile(2, DayType::dtWeekDay, 2), "il 2° giorno lavorativo di ogni 2 mesi"},
      {annuale(1, 3, DayType::dtDay, 12), "ogni marzo 12"},
  };
  for (const Caso& c : casi) {
    // All-day events of one day have no time part.
    SchedulerEvent* g = s.modello(DataOraDa(2019, 1, 7), DataOraDa(2019, 1, 8), c.record);
    g->SetAllDayEvent(true);
    EXPECT_EQ(RecurrenceDescriptionProc()(g->RecurrenceInfo(), false), QString::fromUtf8(c.atteso));
  }

  SchedulerEvent* conConteggio = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 4, 11, 0), giornaliero(3, 4));
  // Four occurrences every three days fall on 3, 6, 9 and 12 March. The event lasts 26 hours,
  // hence a length instead of an end time, with a decimal comma.
  EXPECT_EQ(RecurrenceDescriptionProc()(conConteggio->RecurrenceInfo(), true),
            QStringLiteral("Ricorre ogni 3 giorni a partire dal 03/03/2025 fino al 12/03/2025 dalle 09:00 per 1,1 giorni."));
  EXPECT_EQ(TestiStorageEventi().ricorrenzaNonValida, QStringLiteral("Ricorrenza non valida"));
  EXPECT_EQ(TestiStorageEventi().campoPersonalizzatoNonValido, QStringLiteral("Campo personalizzato non valido"));
}
