// The event storage without a database: update brackets and notices, the gated
// refresh, fields, look-ups, deletion, occurrences, the filtered and cached lists,
// conflicts and free time, selection and drag posting, resources.

#include "StorageProva.h"

#include "agenda/storage/CachedEventList.h"
#include "agenda/storage/ConflictsInfo.h"
#include "agenda/storage/EventList.h"
#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/TaskLinks.h"
#include "agenda/storage/SchedulerStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace agenda;
using namespace agenda::prova;

namespace {

// Counts the notices by kind, so a test can tell a posted or removed event from a general change.
// The tests create it on the stack while the storage belongs to the fixture, so it must be
// unregistered before the test body ends.
struct Ascoltatore : SchedulerStorageListener2 {
  int cambiamenti = 0, rimozioniStorage = 0, pubblicati = 0, rimossi = 0;
  void StorageChanged(SchedulerStorage*) override { ++cambiamenti; }
  void StorageRemoved(SchedulerStorage*) override { ++rimozioniStorage; }
  void EventPosted(SchedulerEvent*) override { ++pubblicati; }
  void EventRemoved(SchedulerEvent*) override { ++rimossi; }
};

// A storage whose "reload" puts back a fixed set of events, as a table would.
class StorageMemoria : public SchedulerStorage {
 public:
  // Shows whether a refresh really reloaded or only sent notices.
  int ricariche = 0;
  std::function<void(StorageMemoria&)> contenuto;
  using SchedulerStorage::AddLoadedEvent;

 protected:
  // Empties the storage and lets contenuto fill it again. With no contenuto set, a reload leaves
  // the storage empty and still reports success.
  bool ReloadEvents() override {
    ++ricariche;
    SvuotaEventi();
    if (contenuto) contenuto(*this);
    return true;
  }
};

// A moment in March 2025: d(3, 9, 30) is 3 March at 09:30. The value counts days, so an hour is
// 1.0 / 24 and a second 1.0 / 86400.
DataOra d(int g, int h = 0, int m = 0) { return DataOraDa(2025, 3, g, h, m); }

class Storage : public ::testing::Test {
 protected:
  // Pins the current time to 3 March at 10:00, so results do not depend on the day of the run. The
  // setting outlives the fixture, hence the release in TearDown.
  void SetUp() override { ImpostaAdessoProva(d(3, 10)); }
  void TearDown() override { ImpostaAdessoProva(std::nullopt); }

  // Creates and posts an event. Ids come from a counter that starts at 1 in each test, and some
  // checks use that number. An invalid risorsa leaves the event without a resource, which matters
  // to the conflict rules.
  SchedulerEvent* evento(DataOra inizio, DataOra fine, const QVariant& risorsa = QVariant(), int stato = stato_evento::Busy) {
    SchedulerEvent* e = s.createEvent();
    e->SetStart(inizio);
    e->SetFinish(fine);
    e->SetState(stato);
    if (risorsa.isValid()) e->SetResourceID(risorsa);
    e->SetID(++ultimoId);
    e->Post();
    return e;
  }
  // Like evento, but the event is a series: start and finish give the first occurrence, and the
  // rule is stored in its written form.
  SchedulerEvent* modello(DataOra inizio, DataOra fine, const RecordRicorrenza& r, const QVariant& risorsa = QVariant()) {
    SchedulerEvent* e = s.createEvent();
    e->SetStart(inizio);
    e->SetFinish(fine);
    e->SetEventType(EventType::etPattern);
    e->SetRecurrenceInfoValue(r.Scrivi());
    if (risorsa.isValid()) e->SetResourceID(risorsa);
    e->SetID(++ultimoId);
    e->Post();
    return e;
  }
  // Replaces one occurrence of the series p, tied to it by parent id and zero-based index. For a
  // daily series from 3 March, index 2 stands for 5 March, even if the dates given here move it
  // elsewhere. p must already have its id; the resource is not copied from it.
  SchedulerEvent* eccezione(SchedulerEvent* p, int indice, EventType tipo, DataOra inizio, DataOra fine) {
    SchedulerEvent* e = s.createEvent();
    e->SetStart(inizio);
    e->SetFinish(fine);
    e->SetEventType(tipo);
    e->SetRecurrenceIndex(indice);
    e->SetParentID(p->ID());
    e->SetID(++ultimoId);
    e->Post();
    return e;
  }
  StorageMemoria s;
  int ultimoId = 0;
};

}  // namespace

TEST_F(Storage, ParentesiDiAggiornamentoENotifiche) {
  Ascoltatore a;
  s.AddListener(&a);
  s.AddListener(&a);  // once only
  s.BeginUpdate();
  s.BeginUpdate();
  // An event created inside the bracket is held as new and stays out of EventCount until it is
  // posted.
  SchedulerEvent* e = s.createEvent();
  e->SetCaption(QStringLiteral("riunione"));
  s.NotifyChanged();
  // This notice and the one before it are held back by the bracket; together they reach the
  // listener as one change.
  s.NotifyListeners(nullptr, false, true);
  EXPECT_EQ(a.cambiamenti, 0);
  EXPECT_EQ(s.EventCount(), 0);
  s.EndUpdate();
  EXPECT_EQ(s.EventCount(), 0);  // the inner bracket posts nothing
  s.EndUpdate();
  // The outermost bracket posts the new event and sends the held notice once.
  EXPECT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.NewEventCount(), 0);
  // One, although the listener was added twice: a second registration is ignored.
  EXPECT_EQ(a.pubblicati, 1);
  EXPECT_EQ(a.cambiamenti, 1);
  EXPECT_FALSE(e->IsEditing());
  s.RemoveListener(&a);
}

TEST_F(Storage, RefreshCompletoSoloConIlFlag) {
  int promemoria = 0;
  s.OnRefreshReminders = [&] { ++promemoria; };
  // The reload yields a single event with id 7 and empty values, so it cannot be confused with the
  // one posted below, whose id is 1.
  s.contenuto = [](StorageMemoria& m) { m.AddLoadedEvent(QVector<QVariant>(m.FieldCount()), 7); };
  bool flag = false;
  // The flag is captured by reference, so changing the variable later changes the storage's next
  // answer.
  s.AggiornaAgenda = [&] { return flag; };
  evento(d(3, 9), d(3, 10));
  Ascoltatore a;
  s.AddListener(&a);
  SchedulerEvent* prima = s.Events(0);
  // Cleared so that only refreshes caused by FullRefresh are counted, not those from posting the
  // event.
  promemoria = 0;
  // With the flag down the events stay as they are, but listeners and reminders are still told
  // once.
  s.FullRefresh();
  EXPECT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.Events(0), prima);  // the same object
  EXPECT_EQ(s.ricariche, 0);
  EXPECT_EQ(a.cambiamenti, 1);
  EXPECT_EQ(promemoria, 1);
  flag = true;
  s.FullRefresh();
  EXPECT_EQ(s.ricariche, 1);
  ASSERT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.Events(0)->ID(), QVariant(7));
  // During a component load only the deferred flag is set.
  s.SetComponentLoading(true);
  s.FullRefresh();
  EXPECT_EQ(s.ricariche, 1);
  EXPECT_TRUE(s.RefreshNeeded());
  s.SetComponentLoading(false);
  s.RemoveListener(&a);
}

TEST_F(Storage, CampiPersonalizzati) {
  EXPECT_EQ(s.FieldCount(), 37);
  // The look-up ignores case: the field is called IDLINK and is the second custom one. An unknown
  // name gives -1.
  EXPECT_EQ(s.ItemByName(QStringLiteral("idlink")), PrimoCampoPersonalizzato + 1);
  EXPECT_EQ(s.ItemByName(QStringLiteral("NONCE")), -1);
  SchedulerEvent* e = evento(d(3, 9), d(3, 10));
  e->SetCustomFieldValueByName(QStringLiteral("CATEGORIA"), QStringLiteral("LAVORO"));
  e->SetCustomFieldValueByName(QStringLiteral("IDLINK"), 12);
  // A new field goes to the end, at index 37, and the event already loaded grows to 38 values
  // without moving the existing ones.
  const int nuovo = s.AddCustomField(QStringLiteral("EXTRA"));
  EXPECT_EQ(nuovo, 37);
  EXPECT_EQ(s.ItemByName(QStringLiteral("TIPOLINK")), PrimoCampoPersonalizzato);
  EXPECT_EQ(e->ValueCount(), 38);
  // A value-type change empties the slot in every loaded event, and only that one.
  s.SetFieldValueType(s.ItemByName(QStringLiteral("CATEGORIA")), TipoValoreCampo::Intero);
  EXPECT_TRUE(e->CustomField(QStringLiteral("CATEGORIA")).isNull());
  EXPECT_EQ(e->CustomField(QStringLiteral("IDLINK")), QVariant(12));
  // Removing the first custom field moves IDLINK down one place. The event's values must shift
  // with the definitions, or IDLINK would read the slot of another field; it still reads 12.
  EXPECT_TRUE(s.RemoveCustomField(QStringLiteral("TIPOLINK")));
  EXPECT_EQ(s.ItemByName(QStringLiteral("IDLINK")), PrimoCampoPersonalizzato);
  EXPECT_EQ(e->CustomField(QStringLiteral("IDLINK")), QVariant(12));
  // A field index the storage does not have is reported, never written past the end.
  e->SetFieldValue(99, 1);
  EXPECT_EQ(s.UltimoErrore(), QStringLiteral("List index out of bounds (99)"));
}

TEST_F(Storage, RicercaPerIdEInseritoGestito) {
  SchedulerEvent* a = evento(d(3, 9), d(3, 10));
  SchedulerEvent* b = evento(d(3, 11), d(3, 12));
  // Makes two events share id 1, to fix which of them the look-up returns.
  b->SetID(a->ID());
  EXPECT_EQ(s.GetEventByID(QVariant()), nullptr);
  EXPECT_EQ(s.GetEventByID(a->ID()), a);               // the first of two equal ids
  EXPECT_EQ(s.GetEventByID(QStringLiteral("1")), a);   // an id as text
  SchedulerEvent* nuovo = s.createEvent();
  nuovo->SetID(50);
  EXPECT_EQ(s.GetEventByID(50), nullptr);  // not posted yet
  Ascoltatore l;
  s.AddListener(&l);
  // A handler that returns true takes over the insertion: the event is stored and can be found by
  // id, but listeners hear nothing.
  s.OnEventInserted = [](SchedulerEvent&) { return true; };
  nuovo->Post();
  EXPECT_EQ(s.GetEventByID(50), nuovo);
  EXPECT_EQ(l.pubblicati, 0);
  EXPECT_EQ(l.cambiamenti, 0);
  s.RemoveListener(&l);
}

TEST_F(Storage, EliminazioniEClear) {
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1));
  // Indexes 2 and 4 are 5 and 7 March; the second one is also moved from 09:00 to 15:00.
  eccezione(p, 2, EventType::etException, d(5, 9), d(5, 10));
  eccezione(p, 4, EventType::etCustom, d(7, 15), d(7, 16));
  SchedulerEvent* semplice = evento(d(3, 9), d(3, 10));
  ASSERT_EQ(p->GetRecurrenceChain().size(), 2);
  Ascoltatore l;
  s.AddListener(&l);
  s.BeginUpdate();
  // Deleting the series takes its two chained events with it, so four events become one. The
  // removal notices go out at once, even inside the bracket, unlike the change notices.
  p->Delete();
  EXPECT_EQ(s.EventCount(), 1);
  EXPECT_EQ(l.rimossi, 3);  // one notice per event
  s.EndUpdate();
  EXPECT_EQ(s.Events(0), semplice);
  // Clear skips the event a handler keeps.
  evento(d(4, 9), d(4, 10));
  // Returning true tells the storage that the handler dealt with the deletion, so the event stays
  // in the list.
  s.OnEventDeleted = [semplice](SchedulerEvent& e) { return &e == semplice; };
  s.Clear();
  ASSERT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.Events(0), semplice);
  s.RemoveListener(&l);
}

TEST_F(Storage, OccorrenzeEliminateECreate) {
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1));
  SchedulerFilteredEventList lista;
  s.GetEvents(lista, d(4), d(4, 23, 59));
  ASSERT_EQ(lista.Count(), 1);
  SchedulerControlEvent* o = lista.GetEvent(0);
  EXPECT_EQ(o->EventType(), EventType::etOccurrence);
  // An occurrence is computed and has no stored event to remove. Deleting it therefore adds an
  // exception to the storage: index 1, since 4 March is one day after the start.
  o->Delete();
  ASSERT_EQ(s.EventCount(), 2);
  SchedulerEvent* x = s.Events(1);
  EXPECT_EQ(x->EventType(), EventType::etException);
  EXPECT_EQ(x->ParentID(), p->ID());
  EXPECT_EQ(x->RecurrenceIndex(), 1);
  s.GetEvents(lista, d(4), d(4, 23, 59));
  EXPECT_EQ(lista.Count(), 0);
  EXPECT_EQ(s.CreateOccurrence(*p, d(4), EventType::etCustom), nullptr);  // already excepted
  // Only the day of the moment passed counts. Noon on 6 March gives index 3, and the start is the
  // series' own 09:00, not 12:00.
  SchedulerEvent* c = s.CreateOccurrence(*p, d(6, 12), EventType::etCustom);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->RecurrenceIndex(), 3);
  EXPECT_EQ(c->Start(), d(6, 9));
  EXPECT_EQ(s.CreateOccurrence(*p, d(6), EventType::etOccurrence), nullptr);
  // A custom occurrence deleted becomes an exception.
  c->Post();
  // The event is kept as an exception because dropping it would let the series produce 6 March
  // again.
  c->Delete();
  EXPECT_EQ(c->EventType(), EventType::etException);
  // RemoveRecurrence drops the chain and leaves a simple event.
  p->RemoveRecurrence();
  EXPECT_EQ(s.EventCount(), 1);
  EXPECT_EQ(p->EventType(), EventType::etNone);
}

TEST_F(Storage, CondivisioneRisorse) {
  SchedulerEvent* e = evento(d(3, 9), d(3, 10));
  e->SetResourceID(QVariantList{2, 5});
  // Taking 5 out of the list {2, 5} leaves the plain value 2, not a list of one. Taking out the
  // last id leaves null, and sharing from null gives a plain value again.
  e->UnshareWithResource(5);
  EXPECT_EQ(e->ResourceID(), QVariant(2));
  e->UnshareWithResource(2);
  EXPECT_TRUE(e->ResourceID().isNull());
  e->ShareWithResource(7);
  EXPECT_EQ(e->ResourceID(), QVariant(7));
  // Day membership and the midnight rule.
  SchedulerEvent* sera = evento(d(3, 9), d(4, 0));
  EXPECT_TRUE(sera->IsDayEvent(d(3)));
  EXPECT_FALSE(sera->IsDayEvent(d(4)));
  SchedulerEvent* zero = evento(d(4, 0), d(4, 0));
  EXPECT_TRUE(zero->IsDayEvent(d(4)));
}

// ---- filtered list ----

TEST_F(Storage, ListaFiltrata) {
  const QVariant io = 1;
  // Both ends of the range are inclusive: an event that only touches 09:00 or 18:00 is listed.
  SchedulerEvent* fineAlBordo = evento(d(10, 8), d(10, 9), io);   // ends at the range start
  SchedulerEvent* inizioAlBordo = evento(d(10, 18), d(10, 19), io);  // starts at its end
  evento(d(11, 9), d(11, 10), io);                                  // outside
  // Daily from 3 March, so index 7 is 10 March and index 6 is 9 March. The range would hold the
  // occurrence of the 10th if it were not excepted.
  SchedulerEvent* p = modello(d(3, 12), d(3, 13), giornaliero(1), io);
  eccezione(p, 7, EventType::etException, d(10, 12), d(10, 13));   // 10 March excepted
  // The helper sets no resource, so it is added here; the query below asks for this resource only.
  eccezione(p, 6, EventType::etCustom, d(10, 14), d(10, 15))->SetResourceID(io);  // 9 March moved to the 10th
  // Returning false keeps the event out of the list. The caption is set after posting, because the
  // filter is only consulted when a list is filled.
  s.OnFilterEvent = [](const SchedulerEvent& e) { return e.Caption() != QStringLiteral("rifiutato"); };
  SchedulerEvent* rifiutato = evento(d(10, 11), d(10, 12), io);
  rifiutato->SetCaption(QStringLiteral("rifiutato"));

  SchedulerFilteredEventList lista;
  s.GetEvents(lista, d(10, 9), d(10, 18), io);
  QList<SchedulerEvent*> sorgenti;
  QList<int> indici;
  for (int i = 0; i < lista.Count(); ++i) {
    sorgenti.append(lista.GetEvent(i)->Source());
    indici.append(lista.GetEvent(i)->RecurrenceIndex());
  }
  EXPECT_TRUE(sorgenti.contains(fineAlBordo));
  EXPECT_TRUE(sorgenti.contains(inizioAlBordo));
  EXPECT_FALSE(sorgenti.contains(rifiutato));
  EXPECT_FALSE(indici.contains(7));  // the exception's index is not produced
  EXPECT_EQ(lista.Count(), 3);       // two simple events and the custom occurrence
  EXPECT_TRUE(indici.contains(6));

  // Without a time range every event is listed and the pattern runs 3000 days.
  SchedulerFilteredEventList tutta;
  // With the range switched off the two dates passed to GetEvents do not limit the result.
  tutta.SetUseTimeRange(false);
  s.GetEvents(tutta, d(10), d(10));
  int occorrenze = 0;
  for (int i = 0; i < tutta.Count(); ++i)
    if (tutta.GetEvent(i)->EventType() == EventType::etOccurrence) ++occorrenze;
  EXPECT_EQ(occorrenze, 3001 - 2);  // days 0..3000 less the two in the chain
}

TEST_F(Storage, ModelloInfinitoDiDecenniFaRestaEdElencaLaSettimana) {
  SchedulerEvent* p = modello(DataOraDa(1990, 1, 1, 8, 0), DataOraDa(1990, 1, 1, 9, 0), giornaliero(1));
  SchedulerFilteredEventList lista;
  s.GetEvents(lista, DataOraDa(2025, 3, 3), DataOraDa(2025, 3, 9, 23, 59));
  ASSERT_EQ(lista.Count(), 7);
  EXPECT_EQ(lista.GetEvent(0)->Start(), DataOraDa(2025, 3, 3, 8, 0));
  // The index counts days from the first occurrence: 1 January 1990 to 3 March 2025 is 12845 days.
  // It stays right although only seven occurrences are listed.
  EXPECT_EQ(lista.GetEvent(0)->RecurrenceIndex(), GiornoDaCivile(2025, 3, 3) - GiornoDaCivile(1990, 1, 1));
  EXPECT_EQ(s.EventCount(), 1);
  EXPECT_EQ(s.Events(0), p);  // never deleted, whatever its age
  // An expansion asked for more than the limit stops there, without deleting.
  SchedulerFilteredEventList lunga;
  // These dates span 12784 days, more than one list may hold, so the count must be exactly the
  // limit.
  s.GetEvents(lunga, DataOraDa(1990, 1, 1), DataOraDa(2025, 1, 1));
  EXPECT_EQ(lunga.Count(), SchedulerFilteredEventList::MassimoOccorrenze);
  EXPECT_EQ(s.EventCount(), 1);
}

TEST_F(Storage, SoloPromemoriaDopoUnaSettimanaPersa) {
  SchedulerEvent* p = modello(d(1, 9), d(1, 10), giornaliero(1));
  p->SetReminder(true);
  p->SetReminderMinutesBeforeStart(15);
  // The dismiss date is the day before the first occurrence, so no reminder of the series counts
  // as dismissed.
  p->RecurrenceInfo().SetDismissDate(NumeroGiorno(d(1)) - 1);
  // Reminders take their time from here, not from the 3 March clock pinned by the fixture.
  s.OraPromemoria = [] { return d(8, 12); };  // a week of missed reminders, today's 9:00 too
  SchedulerFilteredEventList lista;
  s.GetReminderEvents(d(8, 12), lista);
  QList<DataOra> inizi;
  for (int i = 0; i < lista.Count(); ++i) inizi.append(lista.GetEvent(i)->Start());
  // The latest missed day, then every occurrence from today on within 14 days.
  ASSERT_FALSE(inizi.isEmpty());
  // Of the missed days before today only the last, 7 March, is returned, so a long absence does
  // not bring up a reminder for every day. The far end is 8 + 14 = 22 March.
  EXPECT_EQ(inizi.first(), d(7, 9));
  EXPECT_FALSE(inizi.contains(d(6, 9)));
  EXPECT_TRUE(inizi.contains(d(8, 9)));
  EXPECT_TRUE(inizi.contains(d(22, 9)));
}

// ---- conflicts and free time ----

TEST_F(Storage, Conflitti) {
  const QVariant io = 1, altro = 2;
  // One pair of events per case. senzaRisorsa says whether an event without a resource clashes
  // with one that has a resource.
  struct Caso {
    const char* nome;
    DataOra s1, f1;
    QVariant r1;
    DataOra s2, f2;
    QVariant r2;
    bool senzaRisorsa;
    bool atteso;
  } casi[] = {
      {"contigui", d(3, 9), d(3, 10), io, d(3, 10), d(3, 11), io, false, false},
      {"sovrapposti", d(3, 9), d(3, 10), io, d(3, 9, 30), d(3, 11), io, false, true},
      {"altra risorsa", d(3, 9), d(3, 10), io, d(3, 9, 30), d(3, 11), altro, false, false},
      {"senza risorsa, regola spenta", d(3, 9), d(3, 10), io, d(3, 9, 30), d(3, 11), QVariant(), false, false},
      {"senza risorsa, regola accesa", d(3, 9), d(3, 10), io, d(3, 9, 30), d(3, 11), QVariant(), true, true},
  };
  for (const Caso& c : casi) {
    // The cases share one storage, so the previous pair must go first or it would clash with the
    // next.
    s.Clear();
    SchedulerEvent* a = evento(c.s1, c.f1, c.r1);
    evento(c.s2, c.f2, c.r2);
    EXPECT_EQ(a->Conflicts(c.senzaRisorsa), c.atteso) << c.nome;
  }
  // A free event never conflicts.
  s.Clear();
  SchedulerEvent* libero = evento(d(3, 9), d(3, 10), io, stato_evento::Free);
  evento(d(3, 9), d(3, 10), io);
  EXPECT_FALSE(libero->Conflicts(false));
  // A pattern does not conflict with its own exceptions; two exceptions can.
  s.Clear();
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1, 5), io);
  // Index 1 is due on 4 March anyway; index 2 is due on the 5th and is moved to the 4th. The two
  // then overlap from 14:30 to 15:00.
  SchedulerEvent* x1 = eccezione(p, 1, EventType::etCustom, d(4, 14), d(4, 15));
  x1->SetResourceID(io);
  SchedulerEvent* x2 = eccezione(p, 2, EventType::etCustom, d(4, 14, 30), d(4, 16));
  x2->SetResourceID(io);
  EXPECT_TRUE(x1->Conflicts(false));
}

TEST_F(Storage, TempoLibero) {
  const QVariant io = 1;
  // The first two events overlap and form one busy span from 09:00 to 11:00. With 13:00 to 14:00
  // also taken, the window from 8:00 to 18:00 leaves 8-9, 11-13 and 14-18.
  evento(d(3, 9), d(3, 10), io);
  evento(d(3, 9, 30), d(3, 11), io);
  evento(d(3, 13), d(3, 14), io);
  SchedulerEventConflictsInfo info(&s, nullptr, io, d(3, 8), d(3, 18), false);
  ASSERT_EQ(info.TimeRanges.size(), 3);
  EXPECT_EQ(info.TimeRanges[0].Start, d(3, 8));
  EXPECT_EQ(info.TimeRanges[0].Finish, d(3, 9));
  EXPECT_EQ(info.TimeRanges[1].Start, d(3, 11));
  EXPECT_EQ(info.TimeRanges[1].Finish, d(3, 13));
  EXPECT_EQ(info.TimeRanges[2].Finish, d(3, 18));
  // A 30-second gap inside one minute is no free range.
  s.Clear();
  evento(d(3, 8), d(3, 9), io);
  SchedulerEvent* dopo = evento(d(3, 9), d(3, 10), io);
  // The field is written directly to place the start 30 seconds after 09:00, the end of the event
  // before it.
  dopo->SetFieldValue(CampoStart, d(3, 9) + 30.0 / 86400);
  SchedulerEventConflictsInfo stretto(&s, nullptr, io, d(3, 8), d(3, 10), false);
  EXPECT_TRUE(stretto.TimeRanges.isEmpty());

  // A whole day with duration 0: one-day spans from the start day on.
  s.Clear();
  evento(d(10, 9), d(10, 10), io);
  DataOra a = d(10, 15), b = d(10, 16);
  // Both moments are read and then overwritten. 10 March has an event, so the answer is the whole
  // of the 11th, midnight to midnight.
  ASSERT_TRUE(s.FindAvailableAllDay(a, b, 0, false, io));
  EXPECT_EQ(a, d(11));
  EXPECT_EQ(b, d(12));
  // Through FindAvailableTime the duration is the hour between start and finish.
  a = d(10, 15);
  b = d(10, 16);
  ASSERT_TRUE(s.FindAvailableTime(a, b, nullptr, 0, false, io, true));
  // One hour is 1/24 of a day, which a double cannot hold exactly, hence the tolerance of a
  // millisecond.
  EXPECT_NEAR(b - a, 1.0 / 24, UnMillisecondo);
}

TEST_F(Storage, ModelloCheConfliggeOvunqueRestaComEra) {
  const QVariant io = 1;
  evento(d(3, 0), d(5, 0), io);  // two busy days
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1, 1), io);
  // The stored rule is kept as bytes, so any change left behind by the search shows up, not just a
  // change of dates.
  const QByteArray prima = p->GetFieldValueDef(CampoRecurrenceInfo, QVariant()).toByteArray();
  DataOra a = 0, b = 0;
  // A search that fails must leave the event untouched: same start and finish, no open edit, same
  // rule.
  EXPECT_FALSE(s.FindAvailableTime(*p, false, a, b));
  EXPECT_EQ(p->Start(), d(3, 9));
  EXPECT_EQ(p->Finish(), d(3, 10));
  EXPECT_FALSE(p->IsEditing());
  EXPECT_EQ(p->GetFieldValueDef(CampoRecurrenceInfo, QVariant()).toByteArray(), prima);
}

TEST_F(Storage, PermessoDiCollegamento) {
  SchedulerEvent* a = evento(d(3, 9), d(3, 10));
  SchedulerEvent* b = evento(d(3, 11), d(3, 12));
  EXPECT_TRUE(s.AllowLink(*a, *b));
  // With this link in place, joining a to b as well would close a circle, so the same question now
  // gets the opposite answer.
  b->TaskLinks().Add(a);
  EXPECT_FALSE(s.AllowLink(*a, *b));  // b already reaches a
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1));
  SchedulerEvent* o = s.CreateOccurrence(*p, d(4), EventType::etCustom);
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(s.AllowLink(*p, *o));  // an occurrence of its own series
}

// ---- cached list, selection, clones ----

TEST_F(Storage, ListaInCacheSpostataDiUnGiorno) {
  const QVariant io = 1;
  s.Resources().Add()->SetResourceID(io);
  for (int g = 3; g <= 10; ++g) evento(d(g, 9), d(g, 10), io);
  // Runs from 22:00 on the 9th to 02:00 on the 10th, so it touches both the part of the list that
  // is kept and the day read afresh.
  SchedulerEvent* aCavallo = evento(d(9, 22), d(10, 2), io);  // crosses the old boundary
  SchedulerCachedEventList lista;
  // The list has to be a listener of the storage: that is how a change sets NeedForceUpdate.
  s.AddListener(&lista);
  s.GetEvents(lista, d(3), d(9, 23, 59), io);
  // Seven daily events from the 3rd to the 9th plus the one that crosses midnight.
  ASSERT_EQ(lista.Count(), 8);
  // Keeps the pointers to check that moving the window by a day reuses the control events instead
  // of building new ones.
  QList<SchedulerControlEvent*> prima;
  for (int i = 0; i < lista.Count(); ++i) prima.append(lista.GetEvent(i));
  s.GetEvents(lista, d(4), d(10, 23, 59), io);
  int conservati = 0, copieCavallo = 0;
  for (int i = 0; i < lista.Count(); ++i) {
    SchedulerControlEvent* e = lista.GetEvent(i);
    if (e->Start() < d(10) && prima.contains(e)) ++conservati;
    // The crossing event qualifies for both parts, so it must not be added a second time when the
    // new day is read.
    if (e->Source() == aCavallo) ++copieCavallo;
  }
  EXPECT_EQ(conservati, 7);  // six shared days and the crossing event, the same objects
  EXPECT_EQ(copieCavallo, 1);
  // The seven kept events plus the one of 10 March; the event of the 3rd has dropped out.
  EXPECT_EQ(lista.Count(), 8);
  // A storage change makes the next refill complete.
  s.NotifyChanged();
  EXPECT_TRUE(lista.NeedForceUpdate);
  // Day coverage: an event ending at midnight does not cover the next day.
  lista.SetSelStart(d(4));
  lista.SetSelFinish(d(11));
  s.GetEvents(lista, d(4), d(10, 23, 59), io);
  QList<SchedulerControlEvent*> giorno10;
  lista.ExtractEvents(giorno10, d(10));
  // The event at 09:00 and the last two hours of the one that began the evening before.
  EXPECT_EQ(giorno10.size(), 2);
  s.RemoveListener(&lista);
}

TEST_F(Storage, SelezioneRitrovataDopoIlRiempimento) {
  SchedulerEvent* p = modello(d(3, 9), d(3, 10), giornaliero(1));
  SchedulerCachedEventList lista;
  s.AddListener(&lista);
  s.GetEvents(lista, d(3), d(5, 23, 59));
  ASSERT_EQ(lista.Count(), 3);
  // Picks the occurrence of 4 March, index 1. Its control event does not outlive the next rebuild,
  // so the selection has to be found again by what it stands for, not by pointer.
  lista.AddToSelection(lista.GetEvent(1), ModificatoreSelezione::Nessuno);
  s.NotifyChanged();
  s.GetEvents(lista, d(3), d(5, 23, 59));  // rebuilt: new control events
  ASSERT_EQ(lista.Selection().Count(), 1);
  EXPECT_EQ(lista.Selection().Items(0)->RecurrenceIndex(), 1);
  EXPECT_FALSE(lista.IsSelected(lista.GetEvent(0)));
  // Ctrl toggles, Shift adds, a right click keeps a multiple selection.
  lista.AddToSelection(lista.GetEvent(0), ModificatoreSelezione::Ctrl);
  EXPECT_EQ(lista.Selection().Count(), 2);
  lista.AddToSelection(lista.GetEvent(0), ModificatoreSelezione::DestroMouse);
  EXPECT_EQ(lista.Selection().Count(), 2);
  lista.AddToSelection(lista.GetEvent(0), ModificatoreSelezione::Ctrl);
  EXPECT_EQ(lista.Selection().Count(), 1);
  int avvisi = 0;
  lista.Selection().OnEventSelectionChanged = [&](SchedulerEvent*) { ++avvisi; };
  lista.ClearSelection();
  lista.ClearSelection();
  // The second clear finds nothing selected and sends no notice.
  EXPECT_EQ(avvisi, 1);
  // The selected event deleted: nothing stays selected.
  lista.AddToSelection(lista.GetEvent(2), ModificatoreSelezione::Nessuno);
  p->Delete();
  s.GetEvents(lista, d(3), d(5, 23, 59));
  EXPECT_EQ(lista.Selection().Count(), 0);
  // The remembered key must go too, not only the visible item, or a later refill could select
  // something again.
  EXPECT_EQ(lista.Selection().KeyCount(), 0);
  s.RemoveListener(&lista);
}

TEST_F(Storage, TrascinamentoConflittiEScrittura) {
  const QVariant io = 1;
  SchedulerEvent* a = evento(d(3, 9), d(3, 10), io);
  evento(d(3, 10), d(3, 11), io);
  SchedulerCachedEventList lista;
  s.AddListener(&lista);
  s.GetEvents(lista, d(3), d(3, 23, 59));
  // Chosen by source, so the test does not rely on the order of the two events.
  SchedulerControlEvent* ca = lista.GetEvent(0)->Source() == a ? lista.GetEvent(0) : lista.GetEvent(1);
  lista.AddToSelection(ca, ModificatoreSelezione::Nessuno);
  EXPECT_FALSE(lista.HasConflict(false, false));  // touching spans
  // The drag runs in this order: prepare the list, create the clones, move them, then post. Until
  // the post only the clone moves and the stored event keeps its time.
  lista.BeforeUpdate();
  SchedulerFilteredEventList& cloni = lista.CreateClones();
  ASSERT_EQ(cloni.Count(), 1);
  SchedulerControlEvent* clone = cloni.GetEvent(0);
  // One hour long, the clone now ends at 10:05 and overlaps the neighbour that starts at 10:00.
  clone->MoveTo(d(3, 9, 5));  // still over itself: no conflict unless copying
  EXPECT_TRUE(lista.HasConflict(false, false));  // reaches into 10:00-11:00
  clone->MoveTo(d(3, 8, 55));
  EXPECT_FALSE(lista.HasConflict(false, false));
  // From 8:55 to 9:55 it overlaps only its own source. That is no clash when moving, as the source
  // goes away, but it is one when copying, as the source stays.
  EXPECT_TRUE(lista.HasConflict(true, false));
  // Posting as a move writes the new time into the source event, so the storage still holds two
  // events.
  lista.PostClones(false);
  EXPECT_EQ(a->Start(), d(3, 8, 55));
  EXPECT_EQ(s.EventCount(), 2);
  s.RemoveListener(&lista);
}

// ---- resources ----

TEST_F(Storage, Risorse) {
  SchedulerStorageResources& r = s.Resources();
  EXPECT_TRUE(r.IsResourceVisible(9));  // no visible resource: everything visible
  SchedulerStorageResourceItem* a = r.Add();
  a->SetResourceID(1);
  SchedulerStorageResourceItem* b = r.Add();
  // The same id as text. Ids match across types, so resource 1 stays visible through the other
  // item when this one is hidden.
  b->SetResourceID(QStringLiteral("1"));
  EXPECT_TRUE(r.IsResourceVisible(1));
  // Once there are visible resources, an id that belongs to none of them is hidden.
  EXPECT_FALSE(r.IsResourceVisible(3));
  b->SetVisible(false);
  EXPECT_TRUE(r.IsResourceVisible(1));
  b->SetVisible(true);
  // Valid positions end at the count minus one; the count itself gives null, not an error.
  EXPECT_EQ(r.VisibleResources(r.VisibleResourceCount()), nullptr);
  // The half minute is dropped, leaving 08:00, which does not count as an assigned value. 08:30
  // does, and it is then the only property streamed.
  a->SetWorkStart(8.0 / 24 + 30.0 / 86400);
  EXPECT_EQ(a->WorkStart(), 8.0 / 24);
  EXPECT_FALSE(a->WorkStartAssigned());
  a->SetWorkStart(8.5 / 24);
  EXPECT_TRUE(a->WorkStartAssigned());
  EXPECT_EQ(a->ProprietaStreaming().size(), 1);
  // Three images allow indexes 0 to 2, so 3 falls back to -1. A count of -1 makes even index 1
  // fall back.
  r.NumeroImmagini = 3;
  a->SetImageIndex(3);
  EXPECT_EQ(a->ActualImageIndex(), -1);
  r.NumeroImmagini = -1;
  a->SetImageIndex(1);
  EXPECT_EQ(a->ActualImageIndex(), -1);
  EXPECT_EQ(r.GetResourceNameByID(QString()), QString());
  // Stored settings restored in position order.
  SchedulerStorageResourceItem* c = r.Add();
  a->SetName(QStringLiteral("a"));
  b->SetName(QStringLiteral("b"));
  c->SetName(QStringLiteral("c"));
  // Properties written between InitRestore and DoneRestore are applied together at the end, since
  // moving items one by one would shift the numbers used in the property names.
  r.InitRestore();
  // The value is the position times two, plus one if visible. Item 0, a, gets 5: last and visible.
  // Item 1, b, gets 1: first and visible. Item 2, c, gets 2: second and hidden. The order becomes
  // b, c, a.
  r.ScriviProprieta(QStringLiteral("Resource00000000"), 2 * 2 + 1);
  r.ScriviProprieta(QStringLiteral("Resource00000001"), 0 * 2 + 1);
  r.ScriviProprieta(QStringLiteral("Resource00000002"), 1 * 2);
  r.ScriviProprieta(QStringLiteral("Resource00000002WorkDays"), 0x7E);
  r.DoneRestore();
  EXPECT_EQ(r.Item(0)->Name(), QStringLiteral("b"));
  EXPECT_EQ(r.Item(1)->Name(), QStringLiteral("c"));
  EXPECT_EQ(r.Item(2)->Name(), QStringLiteral("a"));
  EXPECT_FALSE(r.Item(1)->Visible());
  EXPECT_EQ(r.Item(1)->WorkDays(), 0x7E);
  // Names are numbered by the new order: number 1 is now c, at position 1 and hidden, so 1 * 2 + 0
  // = 2.
  EXPECT_EQ(r.LeggiProprieta(QStringLiteral("Resource00000001")), QVariant(2));
}

// ---- dates out of range ----

TEST(DataOraFuoriLimiti, RecordDanneggiatoLimitato) {
  // Values far outside the calendar, infinite or not a number must all end as a valid date between
  // the years 1 and 9999.
  for (double garbage : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -5e9}) {
    const QDate data = DataQt(garbage);
    EXPECT_TRUE(data.isValid());
    EXPECT_GE(data.year(), 1);
    EXPECT_LE(data.year(), 9999);
    EXPECT_TRUE(DataOraQt(garbage).isValid());
    // A pattern whose end date is garbage expands to a finite list, or none.
    StorageProva s;
    // The same value is used as the end date of the series and, below, as its original start, as
    // in a damaged record.
    RecordRicorrenza r = giornaliero(1, 0, garbage);
    r.OriginalStart = garbage;
    SchedulerEvent* p = s.modello(DataOraDa(2025, 3, 3, 9, 0), DataOraDa(2025, 3, 3, 10, 0), r);
    const DataOra fine = p->RecurrenceInfo().Finish();
    // Tested apart from the upper limit because comparisons with NaN are false, so a clamp made of
    // comparisons alone can let it through.
    EXPECT_FALSE(std::isnan(fine));
    EXPECT_LE(fine, MaxDataOra);
    EXPECT_GE(DataQt(p->RecurrenceInfo().OriginalStart()).year(), 1);
    SchedulerOccurrenceCalculator c(*p, DataOraDa(2025, 3, 1), DataOraDa(2025, 3, 31), false);
    int n = 0;
    while (c.GetNextOccurrence() && n < 100) ++n;
    // 3 to 31 March is 29 days, the most a daily series from the 3rd can give here. The cap of 100
    // in the loop turns an endless expansion into a failure instead of a hang.
    EXPECT_LE(n, 29);
  }
}
