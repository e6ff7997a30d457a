/*
 * Keeps events in a plain pointer list and, in the filtered list, turns stored events into control
 * events the list owns and frees. A caller sets the range through PrepareRange or Init, then
 * passes stored events to AddEvent, which sends simple and custom ones to AddSimpleEvent and
 * patterns to AddOccurrences. The latter walks a SchedulerOccurrenceCalculator and builds one
 * control event per accepted index. Storage, range, Now and ReminderEventsOnly are shared by these
 * steps, so they must be set before events are added.
 */
#include "agenda/storage/EventList.h"

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/SchedulerStorage.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <algorithm>
#include <memory>

namespace agenda {

// ---- plain list ----

int SchedulerEventList::Add(SchedulerEvent* evento) {
  items_.append(evento);
  EventAdded(evento);
  return static_cast<int>(items_.size()) - 1;
}

// Returns the index the event had, or -1 when it is not listed. Removing the last of three items
// leaves two, and 2 was its index, so the shortcut agrees with the general path without a search.
int SchedulerEventList::Remove(SchedulerEvent* evento) {
  if (!items_.isEmpty() && items_.last() == evento) {
    items_.removeLast();
    return static_cast<int>(items_.size());
  }
  const int i = static_cast<int>(items_.indexOf(evento));
  if (i >= 0) items_.removeAt(i);
  return i;
}

// An index out of range does nothing. The pointer leaves the list before the event is freed, so
// the list never holds a dangling entry.
void SchedulerEventList::DestroyItem(int i) {
  SchedulerEvent* e = items_.value(i, nullptr);
  if (!e) return;
  items_.removeAt(i);
  FreeEvent(e);
}

void SchedulerEventList::FreeEvent(SchedulerEvent* evento) {
  evento->SetIsDeletion(true);
  evento->SetParentGroup(nullptr);
  // The lists that create their events own them: this is where they are freed.
  std::unique_ptr<SchedulerEvent> liberato(evento);
}

// With distruggi false the pointers are just dropped and the events live on. Otherwise every event
// is marked and detached from its group before the first one is freed, and the list is emptied by
// the exchange, so code reached while freeing finds no half-destroyed neighbours in it.
void SchedulerEventList::ClearItems(bool distruggi) {
  if (distruggi) {
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
      items_[i]->SetIsDeletion(true);
      items_[i]->SetParentGroup(nullptr);
    }
    const QList<SchedulerEvent*> daLiberare = std::exchange(items_, {});
    for (int i = static_cast<int>(daLiberare.size()) - 1; i >= 0; --i) FreeEvent(daLiberare[i]);
  }
  items_.clear();
}

// The comparison returns a negative number when its first argument goes first. Events that compare
// equal keep their current order.
void SchedulerEventList::Sort(int (*confronto)(const SchedulerEvent*, const SchedulerEvent*)) {
  std::stable_sort(items_.begin(), items_.end(),
                   [confronto](const SchedulerEvent* a, const SchedulerEvent* b) { return confronto(a, b) < 0; });
}

// ---- filtered list ----

SchedulerFilteredEventList::~SchedulerFilteredEventList() { DestroyItems(); }

bool SchedulerFilteredEventList::CanAddEvent(SchedulerEvent*, int) { return true; }

bool SchedulerFilteredEventList::PrepareRange(SchedulerStorage* storage, const QVariant&, DataOra inizio, DataOra fine) {
  Init(storage, true, inizio, fine);
  // Reminder mode is switched off here, so a caller that wants it must set the flag after this
  // call.
  ReminderEventsOnly = false;
  return false;
}

void SchedulerFilteredEventList::Init(SchedulerStorage* storage, bool svuota, DataOra inizio, DataOra fine) {
  if (svuota) DestroyItems();
  inizio_ = inizio;
  fine_ = fine;
  storage_ = storage;
}

double SchedulerFilteredEventList::GetTimeBias() const { return storage_ ? storage_->TimeBias() : 0.0; }

SchedulerControlEvent* SchedulerFilteredEventList::CreateControlEvent(SchedulerEvent* sorgente) {
  auto* e = new SchedulerControlEvent(sorgente);  // owned by the list from Add on
  ValidateTimeBias(e);
  return e;
}

void SchedulerFilteredEventList::ValidateTimeBias(SchedulerControlEvent* evento) const {
  // The daylight part is taken at the start of the source event when there is one, otherwise at
  // the control event's own start.
  const SchedulerEvent* riferimento = evento->Source() ? evento->Source() : evento;
  riferimento->CheckDataValid();
  evento->SetTimeBias(GetTimeBias() + GetDaylightBias(riferimento->Start()));
}

SchedulerControlEvent* SchedulerFilteredEventList::AddControlEvent(SchedulerEvent* sorgente) {
  SchedulerControlEvent* e = CreateControlEvent(sorgente);
  Add(e);
  return e;
}

// A null request accepts every event. For any other request only an event without a resource can
// match here, and only with the flag set; events that do have resources are decided by
// IsSharedWithResource in TestRisorsa.
bool SchedulerFilteredEventList::IsResourceMatch(const QVariant& risorsaEvento, const QVariant& richiesta) const {
  return richiesta.isNull() || (risorsaEvento.isNull() && ExceptEventsWithoutResources);
}

bool SchedulerFilteredEventList::TestRisorsa(SchedulerEvent* evento, const QVariant& risorsa, bool salta) const {
  return salta || IsResourceMatch(evento->ResourceID(), risorsa) || evento->IsSharedWithResource(risorsa);
}

bool SchedulerFilteredEventList::AddEvent(SchedulerEvent* evento, const QVariant& risorsa, bool salta) {
  const agenda::EventType t = evento->EventType();
  if (t == agenda::EventType::etNone || t == agenda::EventType::etCustom) return AddSimpleEvent(evento, risorsa, salta);
  if (t == agenda::EventType::etPattern || evento->SkipExceptions()) return AddOccurrences(evento, risorsa, salta);
  // Other types add nothing by themselves: occurrences come from expanding their pattern.
  return false;
}

bool SchedulerFilteredEventList::AddSimpleEvent(SchedulerEvent* evento, const QVariant& risorsa, bool salta) {
  if (storage_ && !storage_->DoFilterEvent(*evento)) return false;
  if (!CanAddEvent(evento, evento->RecurrenceIndex())) return false;
  if (ReminderEventsOnly) {
    if (!evento->Reminder() || evento->ReminderDate() > fine_) return false;
  } else if (usaIntervallo_ && (evento->Start() > fine_ || evento->Finish() < inizio_)) {
    return false;
  }
  if (!TestRisorsa(evento, risorsa, salta)) return false;
  SchedulerControlEvent* e = AddControlEvent(evento);
  e->SetPattern(evento->Pattern());
  return true;
}

namespace {
// One period of the pattern, in days, at least: where a missed reminder may lie.
DataOra unPeriodo(const RecordRicorrenza& r) {
  // A periodicity of zero or less counts as one. Months and years take their longest length, so
  // the result is never shorter than the real period: every 2 months gives 62 days.
  const int n = std::max(1, r.Periodicity);
  switch (r.recurrence()) {
    case Recurrence::reDaily: return n;
    case Recurrence::reWeekly: return 7.0 * n;
    case Recurrence::reMonthly: return 31.0 * n;
    case Recurrence::reYearly: return 366.0 * std::max(1, r.YearPeriodicity);
  }
  return 366.0;
}
}  // namespace

bool SchedulerFilteredEventList::AddOccurrences(SchedulerEvent* pattern, const QVariant& risorsa, bool salta) {
  if (!pattern->Visible()) return false;
  if (!TestRisorsa(pattern, risorsa, salta)) return false;
  // Must be set before the calculator is built, because the calculator reads it from the pattern.
  pattern->RecurrenceInfo().DisplayTimeBias = GetTimeBias();
  const DataOra inizioModello = pattern->Start();
  DataOra limite = fine_;
  if (!usaIntervallo_) {
    // Without a range the series' own finish plus one day is the limit; if that falls before the
    // pattern's start, a long fixed span from the start replaces it.
    limite = pattern->RecurrenceInfo().Finish() + 1.0;
    if (limite < inizioModello) limite = inizioModello + SearchRangeDays * 100.0;
  }
  // Occurrences before the range are skipped arithmetically, keeping their indexes;
  // in reminder-only mode the latest missed one lies within one period of today.
  DataOra daDove = inizioModello;
  // Example: on day 100 a weekly pattern with a reminder 1440 minutes ahead starts the search at
  // 100 - 7 - 1 = 92. In range mode the step back is one duration, so a two-day occurrence that
  // began on day 98 is still found for a range starting on day 100.
  if (ReminderEventsOnly)
    daDove = std::max(inizioModello, ParteData(Now) - unPeriodo(pattern->RecurrenceInfo().GetData()) -
                                         std::max(0, pattern->ReminderMinutesBeforeStart()) / 1440.0);
  else if (usaIntervallo_)
    daDove = std::max(inizioModello, inizio_ - pattern->Duration());
  SchedulerOccurrenceCalculator calcolatore(*pattern, daDove, limite, false);
  bool aggiunto = false;
  int prodotte = 0;
  while (calcolatore.GetNextOccurrence()) {
    SchedulerEvent* eccezione = nullptr;
    // An index with a stored replacement yields nothing here, yet it still counts towards the
    // limit below.
    if (!pattern->FindExceptionByIndex(calcolatore.Index(), eccezione) && AddOccurrence(calcolatore, pattern))
      aggiunto = true;
    // A malformed pattern must not hang the agenda: stop, keep everything stored.
    if (++prodotte >= MassimoOccorrenze) break;
  }
  return aggiunto;
}

// Today and the occurrence's day must both lie after the dismissed day. After a dismissal on day
// 100, nothing is needed until day 101, and then only for occurrences from day 101 on.
bool SchedulerFilteredEventList::IsReminderOccurrenceNeeded(const SchedulerOccurrenceCalculator& c) const {
  const int congedo = c.DismissDate();
  return NumeroGiorno(Now) > congedo && NumeroGiorno(c.OccurrenceStart()) > congedo && c.ReminderStart() < fine_;
}

SchedulerControlEvent* SchedulerFilteredEventList::AddOccurrence(SchedulerOccurrenceCalculator& c, SchedulerEvent* pattern) {
  if (!CanAddEvent(pattern, c.Index())) return nullptr;
  if (ReminderEventsOnly && !pattern->Reminder()) return nullptr;
  if (ReminderEventsOnly) {
    if (!IsReminderOccurrenceNeeded(c)) return nullptr;
    if (c.FOccurrence && NumeroGiorno(Now) > NumeroGiorno(c.ReminderStart())) {
      // Only the latest missed reminder is kept.
      const int pos = IndexOf(c.FOccurrence);
      if (pos >= 0) DestroyItem(pos);
      // The event has just been freed, so the calculator must forget it.
      c.FOccurrence = nullptr;
    }
    // Taken after the removal above, this is the index the new event gets when it is appended.
    c.FOccurrencePos = Count();
  } else if (usaIntervallo_ && (c.OccurrenceStart() > fine_ || c.OccurrenceFinish() < inizio_)) {
    return nullptr;
  }
  SchedulerControlEvent* e = AddControlEvent(pattern);
  if (ReminderEventsOnly) c.FOccurrence = e;
  if (!pattern->ID().isNull()) e->ScriviSlot(CampoParentID, pattern->ID());
  const double bias = pattern->RecurrenceInfo().DisplayTimeBias;
  // Times are cut to whole minutes and shifted by the bias that CreateControlEvent has already set
  // on the event.
  e->ScriviSlot(CampoStart, TroncaAlMinuto(c.OccurrenceStart() + bias - bias) + e->TimeBias());
  e->ScriviSlot(CampoFinish, TroncaAlMinuto(c.OccurrenceFinish()) + e->TimeBias());
  e->ScriviSlot(CampoRecurrenceIndex, c.Index());
  e->ScriviSlot(CampoEventType, static_cast<int>(agenda::EventType::etOccurrence));
  e->SetPattern(pattern);
  e->ScriviSlot(CampoOptions, pattern->Options());
  e->ScriviSlot(CampoReminderDate, pattern->GetFieldValueDef(CampoReminderDate, VarNull()));
  // Placed after the slot writes, so a freshly generated occurrence does not count as edited.
  e->SetModified(false);
  ValidateTimeBias(e);
  // The filter runs last because it must see the finished occurrence, with its own times and
  // index. A refusal undoes the addition: the calculator's pointer is cleared first, then the last
  // item is destroyed.
  if (storage_ && !storage_->DoFilterEvent(*e)) {
    if (c.FOccurrence == e) c.FOccurrence = nullptr;
    DestroyItem(Count() - 1);
    return nullptr;
  }
  return e;
}

}  // namespace agenda
