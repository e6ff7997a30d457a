// Control events, their identities and the editing infos: one editor per event
// identity, closed when its event goes away or its pattern's recurrence changes.

#include "StorageProva.h"

#include "agenda/storage/EditingInfo.h"
#include "agenda/storage/EventList.h"
#include "agenda/storage/SchedulerStorage.h"

#include <gtest/gtest.h>

using namespace agenda;
using namespace agenda::prova;

namespace {

DataOra d(int g, int h = 0, int m = 0) { return DataOraDa(2025, 3, g, h, m); }

// An editor that stays open (modeless) until the info closes it.
struct EditorProva : EditorEvento {
  static inline int aperti = 0, chiusi = 0;
  bool MostraModale(SchedulerEditingEventInfo&, bool& modificato) override {
    modificato = true;
    return true;
  }
  void MostraNonModale(SchedulerEditingEventInfo&) override { ++aperti; }
  void Chiudi() override { ++chiusi; }
};

class Controlli : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaAdessoProva(d(3, 10));
    SchedulerEditingEventInfoList::ImpostaEditor([] { return std::make_unique<EditorProva>(); });
    EditorProva::aperti = EditorProva::chiusi = 0;
    p = s.createEvent();
    p->SetStart(d(3, 9));
    p->SetFinish(d(3, 10));
    p->SetCaption(QStringLiteral("Riunione"));
    p->SetEventType(EventType::etPattern);
    p->SetRecurrenceInfoValue(giornaliero(1).Scrivi());
    p->SetID(1);
    p->Post();
    s.GetEvents(lista, d(3), d(6, 23, 59));
  }
  void TearDown() override {
    SchedulerEditingEventInfoList::ImpostaEditor({});
    ImpostaAdessoProva(std::nullopt);
  }
  bool apri(SchedulerControlEvent* e) {
    SchedulerEventEditInfo r;
    r.Event = e;
    r.ShowModal = false;
    bool modificato = false;
    s.EditingEventInfoList().ShowEditor(r, modificato);
    return EditorProva::aperti > 0;
  }
  SchedulerStorage s;
  SchedulerEvent* p = nullptr;
  SchedulerFilteredEventList lista;
};

}  // namespace

TEST_F(Controlli, CopiaDiUnOccorrenzaEIdentita) {
  SchedulerControlEvent* o = lista.GetEvent(1);
  o->ScriviSlot(CampoCaption, QVariant());
  EXPECT_EQ(o->Caption(), QStringLiteral("Riunione"));  // Null reads the pattern's
  o->SetCaption(QStringLiteral("Spostata"));
  EXPECT_EQ(o->Caption(), QStringLiteral("Spostata"));
  EXPECT_EQ(p->Caption(), QStringLiteral("Riunione"));  // nothing reaches the stored event
  o->lockResource(5);
  EXPECT_EQ(o->ResourceID(), QVariant(5));
  o->unlockResource();
  EXPECT_TRUE(o->ResourceID().isNull());
  // Ids: the type is not compared by Equals; another index is another event.
  SchedulerControlEventIDRecord a(*o), b(*o);
  b.EventType = EventType::etCustom;
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(SchedulerControlEventIDRecord(*lista.GetEvent(2)).SameEvent(*o));
  // Freeing a clone clears its source's flag.
  {
    SchedulerControlEvent clone(o);
    clone.SetIsClone(true);
    o->SetIsSource(true);
  }
  EXPECT_FALSE(o->IsSource());
}

TEST_F(Controlli, UnEditorPerIdentitaChiusoQuandoSparisce) {
  ASSERT_GE(lista.Count(), 3);
  apri(lista.GetEvent(1));
  apri(lista.GetEvent(1));  // the same occurrence: brought to the front
  EXPECT_EQ(s.EditingEventInfoList().Count(), 1);
  apri(lista.GetEvent(2));  // another occurrence: a second editor
  EXPECT_EQ(s.EditingEventInfoList().Count(), 2);
  // The pattern's recurrence changes: both close at the next update.
  RecordRicorrenza r = giornaliero(2);
  p->SetRecurrenceInfoValue(r.Scrivi());
  s.EditingEventInfoList().Update();
  EXPECT_EQ(s.EditingEventInfoList().Count(), 0);
  EXPECT_EQ(EditorProva::chiusi, 2);
  // A simple event deleted from the storage closes its editor.
  SchedulerEvent* e = s.createEvent();
  e->SetID(9);
  e->Post();
  SchedulerFilteredEventList altra;
  s.GetEvents(altra, d(3), d(3, 23, 59));
  SchedulerControlEvent* copia = nullptr;
  for (int i = 0; i < altra.Count(); ++i)
    if (altra.GetEvent(i)->Source() == e) copia = altra.GetEvent(i);
  ASSERT_NE(copia, nullptr);
  apri(copia);
  EXPECT_EQ(s.EditingEventInfoList().Count(), 1);
  e->Delete();
  EXPECT_EQ(s.EditingEventInfoList().Count(), 0);
}

TEST_F(Controlli, FestivitaERisorseMultiple) {
  Festivita natale;
  natale.data = DataOraDa(2025, 12, 25);
  natale.testo = QStringLiteral("Natale");
  natale.ricorrenza = prova::annuale(1, 12, DayType::dtDay, 25).Scrivi();
  Festivita ponte;
  ponte.data = DataOraDa(2025, 12, 26, 10);
  ponte.testo = QStringLiteral("Ponte");
  s.Holidays = {natale, ponte};
  const int prima = s.EventCount();
  s.GenerateHolidayEvents(QVariant());
  ASSERT_EQ(s.EventCount(), prima + 2);
  EXPECT_EQ(s.Events(prima)->EventType(), EventType::etPattern);
  SchedulerEvent* giorno = s.Events(prima + 1);
  EXPECT_EQ(giorno->Start(), DataOraDa(2025, 12, 26));
  EXPECT_EQ(giorno->Finish(), DataOraDa(2025, 12, 27));
  EXPECT_TRUE(giorno->AllDayEvent());
  EXPECT_EQ(giorno->State(), stato_evento::Free);
  QStringList nomi;
  EXPECT_TRUE(s.GetHolidayNamesByDate(nomi, true, DataOraDa(2026, 12, 25, 15)));
  EXPECT_EQ(nomi, QStringList{QStringLiteral("Natale")});
  // An array of resources: each event offered once, at the first id that takes it.
  SchedulerEvent* di5 = s.createEvent();
  di5->SetStart(d(4, 9));
  di5->SetFinish(d(4, 10));
  di5->SetResourceID(5);
  di5->Post();
  SchedulerFilteredEventList l;
  s.GetEvents(l, d(4), d(4, 23, 59), QVariantList{3, 5, 7});
  int copie = 0;
  for (int i = 0; i < l.Count(); ++i)
    if (l.GetEvent(i)->Source() == di5) ++copie;
  EXPECT_EQ(copie, 1);
}
