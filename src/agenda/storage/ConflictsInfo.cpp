/*
 * Finds the events that clash with an event or a period, and the free time left between them.
 * SchedulerEventConflictsInfo does its work in the constructor through Calculate(), which has two
 * modes: one keeps the overlapping events and turns the gaps into TimeRanges, the other expands
 * the tested event into occurrences and only decides whether a clash exists. The storage's
 * searches build on these objects or query the events day by day. AllowLink() stands apart: it
 * walks links and groups to refuse a link that would close a loop.
 */
#include "agenda/storage/ConflictsInfo.h"

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/SchedulerStorage.h"
#include "agenda/storage/TaskLinks.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <QSet>

#include <algorithm>

namespace agenda {

namespace {
// Half-open periods: 9:00-10:00 and 10:00-11:00 do not overlap.
bool sovrapposti(DataOra s1, DataOra f1, DataOra s2, DataOra f2) { return s1 < f2 && s2 < f1; }
bool idUguali(const QVariant& a, const QVariant& b) { return VarEqualsNotEmpty(a, b); }
bool vuoto(const QVariant& v) { return VarIsNullOrEmptyString(v); }
}  // namespace

bool StessoEvento(const SchedulerEvent& primo, const SchedulerEvent& secondo) {
  if (&primo == &secondo) return true;
  const auto occorrenzaDi = [](const SchedulerEvent& o, const SchedulerEvent& p) {
    return o.EventType() == agenda::EventType::etOccurrence && o.Pattern() == &p;
  };
  // A pattern and an occurrence generated from it count as the same event, so a series does not
  // clash with itself.
  if (occorrenzaDi(primo, secondo) || occorrenzaDi(secondo, primo)) return true;
  // Control events are replaced by the event they show, so two views of one event compare equal.
  const auto sorgente = [](const SchedulerEvent& e) -> const SchedulerEvent* {
    const auto* c = dynamic_cast<const SchedulerControlEvent*>(&e);
    return c && c->Source() ? c->Source() : &e;
  };
  const bool stesso = sorgente(primo) == sorgente(secondo) || idUguali(primo.ID(), secondo.ID()) ||
                      (primo.EventType() == agenda::EventType::etPattern && idUguali(primo.ID(), secondo.ParentID())) ||
                      (secondo.EventType() == agenda::EventType::etPattern && idUguali(secondo.ID(), primo.ParentID()));
  if (!stesso) return false;
  // Belonging to the same series is not enough unless primo is its pattern: occurrences 3 and 4
  // share a source but have different indexes, so they are different events.
  return primo.EventType() == agenda::EventType::etPattern || primo.RecurrenceIndex() == secondo.RecurrenceIndex();
}

// Takes the period from the event itself and computes the free ranges inside it.
SchedulerEventConflictsInfo::SchedulerEventConflictsInfo(const SchedulerEvent& evento, bool escludiSenzaRisorsa)
    : storage_(dynamic_cast<SchedulerStorage*>(evento.Storage())), evento_(&evento), escludiSenzaRisorsa_(escludiSenzaRisorsa) {
  ResourceID = evento.ResourceID();
  Start = evento.Start();
  Finish = evento.Finish();
  Calculate(true);
}

// Tests the event within a period given by the caller. This mode leaves TimeRanges empty.
SchedulerEventConflictsInfo::SchedulerEventConflictsInfo(const SchedulerEvent& evento, DataOra inizio, DataOra fine,
                                                         bool escludiSenzaRisorsa)
    : Start(inizio), Finish(fine), storage_(dynamic_cast<SchedulerStorage*>(evento.Storage())), evento_(&evento),
      escludiSenzaRisorsa_(escludiSenzaRisorsa) {
  ResourceID = evento.ResourceID();
  Calculate(false);
}

// Searches a period without a tested event. The identity of `escluso` is recorded before
// Calculate(), which uses it to leave that event out of the busy ones.
SchedulerEventConflictsInfo::SchedulerEventConflictsInfo(SchedulerStorage* storage, const SchedulerEvent* escluso,
                                                         const QVariant& risorsa, DataOra inizio, DataOra fine,
                                                         bool escludiSenzaRisorsa)
    : Start(inizio), Finish(fine), ResourceID(risorsa), storage_(storage), escluso_(escluso),
      escludiSenzaRisorsa_(escludiSenzaRisorsa) {
  if (escluso) idEscluso_.emplace(*escluso);
  Calculate(true);
}

void SchedulerEventConflictsInfo::Calculate(bool tempoLibero) {
  ConflictEvents.DestroyItems();
  ConflictEvents.ExceptEventsWithoutResources = escludiSenzaRisorsa_;
  TimeRanges.clear();
  if (evento_ && tempoLibero) {
    evento_->CheckDataValid();
    Start = evento_->Start();
    Finish = evento_->Finish();
    idEvento_.emplace(*evento_);
  }
  // An event whose state is Free clashes with nothing, so no search is made for it. Without a
  // storage the list stays empty too, and in the free-time mode the whole period is then free.
  if (storage_ && !(evento_ && evento_->State() == stato_evento::Free)) {
    // Fetches one day more on each side than needed; the exact overlap is tested afterwards, event
    // by event.
    storage_->GetEvents(ConflictEvents, Start - 1, Finish + 1, ResourceID);
    if (tempoLibero) {
      // calcolaIntervalli() walks the list once and needs it in order of start.
      ConflictEvents.Sort([](const SchedulerEvent* a, const SchedulerEvent* b) {
        return a->Start() < b->Start() ? -1 : (b->Start() < a->Start() ? 1 : 0);
      });
      for (int i = ConflictEvents.Count() - 1; i >= 0; --i) {
        SchedulerControlEvent* e = ConflictEvents.GetEvent(i);
        if (e->State() == stato_evento::Free || !candidato(e) ||
            (idEscluso_ && (idEscluso_->SameEvent(*e) || (escluso_ && StessoEvento(*e, *escluso_)))))
          ConflictEvents.DestroyItem(i);
      }
    } else {
      ConflictEvents.Sort([](const SchedulerEvent* a, const SchedulerEvent* b) {
        if (a->Finish() <= b->Start()) return -1;
        if (b->Finish() <= a->Start()) return 1;
        return 0;
      });
      rilevaConflitti();
    }
  }
  if (tempoLibero) calcolaIntervalli();
  // The identity serves candidato() during the calculation only.
  idEvento_.reset();
}

bool SchedulerEventConflictsInfo::candidato(SchedulerControlEvent* e) const {
  if (!sovrapposti(e->Start(), e->Finish(), Start, Finish)) return false;
  // With the flag off, an event without a resource does not occupy time; with it on, it does.
  if (!escludiSenzaRisorsa_ && e->ResourceID().isNull()) return false;
  // Resources are compared only when both sides have one. If either is null, the events are not
  // set apart by resource.
  if (evento_ && !e->ResourceID().isNull() && !ResourceID.isNull()) {
    if (!e->IsSharedWithResource(ResourceID)) return false;
    if (idEvento_ && idEvento_->SameEvent(*e)) return false;
  }
  if (evento_ && StessoEvento(*e, *evento_)) return false;
  if (escluso_ && StessoEvento(*e, *escluso_)) return false;
  return true;
}

void SchedulerEventConflictsInfo::rilevaConflitti() {
  // The tested event's own occurrences in the period.
  SchedulerFilteredEventList proprie;
  proprie.Init(storage_, true, Start, Finish);
  SchedulerEvent* provato = const_cast<SchedulerEvent*>(evento_);
  if (provato->EventType() == agenda::EventType::etPattern || provato->SkipExceptions()) {
    // Starts one duration before the period, so an occurrence already running at its beginning is
    // found: with a period from day 100 and a duration of 2 days, the search starts at day 98. It
    // never starts before the series itself.
    SchedulerOccurrenceCalculator c(*provato, std::max(provato->Start(), Start - provato->Duration()), Finish, false);
    while (c.GetNextOccurrence()) {
      if (c.OccurrenceStart() > Finish || c.OccurrenceFinish() < Start) continue;
      auto* o = proprie.CreateControlEvent(provato);
      // Slots hold the time with the event's bias added, whereas the calculator gives times
      // without it.
      o->ScriviSlot(CampoStart, c.OccurrenceStart() + o->TimeBias());
      o->ScriviSlot(CampoFinish, c.OccurrenceFinish() + o->TimeBias());
      o->ScriviSlot(CampoRecurrenceIndex, c.Index());
      o->ScriviSlot(CampoEventType, static_cast<int>(agenda::EventType::etOccurrence));
      o->SetPattern(provato);
      proprie.Add(o);
    }
  } else {
    // An event that does not recur is tested as a single copy of itself.
    proprie.Add(proprie.CreateControlEvent(provato));
  }
  const SchedulerControlEventIDRecord idProvato(*evento_);
  for (int i = ConflictEvents.Count() - 1; i >= 0; --i) {
    SchedulerControlEvent* e = ConflictEvents.GetEvent(i);
    // Free events and the tested event in its other forms are removed before the comparison, or it
    // would clash with itself.
    if (e->State() == stato_evento::Free || idProvato.SameEvent(*e) || StessoEvento(*evento_, *e))
      ConflictEvents.DestroyItem(i);
  }
  bool trovato = false;
  for (int i = 0; i < proprie.Count() && !trovato; ++i) {
    SchedulerEvent* o = proprie[i];
    for (int j = 0; j < ConflictEvents.Count() && !trovato; ++j) {
      SchedulerEvent* e = ConflictEvents[j];
      // Compared in UTC, since the two events may carry different biases.
      if (!sovrapposti(o->UTCStart(), o->UTCFinish(), e->UTCStart(), e->UTCFinish())) continue;
      const bool condivisi = e->IsSharedWithResource(o->ResourceID()) || o->IsSharedWithResource(e->ResourceID());
      // With the flag on, an event without a resource clashes with those of every resource. With
      // it off, the found event must have a resource and the two must share one.
      const bool regola = escludiSenzaRisorsa_ ? (vuoto(e->ResourceID()) || vuoto(o->ResourceID()) || condivisi)
                                               : (!e->ResourceID().isNull() && condivisi);
      if (regola && storage_->EventsConflict(*evento_, *e)) trovato = true;
    }
  }
  // One clash is enough to end the search and keep the list. With none the list is emptied, so an
  // empty list means no conflict.
  if (!trovato) ConflictEvents.DestroyItems();
}

// Cuts the range to the period and drops it if empty or if both ends fall in the same minute:
// 10:00:10-10:00:50 is discarded, while 10:00:50-10:01:05 stays because the minutes differ.
void SchedulerEventConflictsInfo::aggiungiIntervallo(DataOra a, DataOra b) {
  a = std::min(std::max(a, Start), Finish);
  b = std::max(std::min(b, Finish), Start);
  if (a < b && TroncaAlMinuto(a) != TroncaAlMinuto(b)) TimeRanges.append({a, b});
}

void SchedulerEventConflictsInfo::calcolaIntervalli() {
  if (ConflictEvents.Count() == 0) {
    aggiungiIntervallo(Start, Finish);
    return;
  }
  // Sweeps the sorted events and joins those that overlap into one busy block. In a period 8-18
  // with events 9-11, 10-12 and 14-15, the first two form the block 9-12 and the free ranges are
  // 8-9, 12-14 and 15-18.
  DataOra cursore = Start;
  int i = 0;
  while (i < ConflictEvents.Count()) {
    SchedulerEvent* e = ConflictEvents[i];
    aggiungiIntervallo(cursore, e->Start());
    DataOra inizio = e->Start(), fine = e->Finish();
    ++i;
    while (i < ConflictEvents.Count() && sovrapposti(ConflictEvents[i]->Start(), ConflictEvents[i]->Finish(), inizio, fine)) {
      inizio = std::min(inizio, ConflictEvents[i]->Start());
      fine = std::max(fine, ConflictEvents[i]->Finish());
      ++i;
    }
    // The cursor never moves back, even if a block ends before the point already reached.
    cursore = std::max(cursore, fine);
  }
  aggiungiIntervallo(cursore, Finish);
}

// ---- the storage's searches ----

bool SchedulerStorage::EventConflicts(const SchedulerEvent& evento, DataOra inizio, DataOra fine,
                                      bool escludiSenzaRisorsa) const {
  SchedulerEventConflictsInfo info(evento, inizio, fine, escludiSenzaRisorsa);
  return info.HasConflicts();
}

bool SchedulerStorage::FindAvailableTime(DataOra& inizio, DataOra& fine, const SchedulerEvent* escluso, DataOra durata,
                                         bool escludiSenzaRisorsa, const QVariant& risorsa, bool tuttoIlGiorno) {
  if (durata == 0) durata = fine - inizio;
  if (tuttoIlGiorno) return FindAvailableAllDay(inizio, fine, durata, escludiSenzaRisorsa, risorsa);
  // The search covers whole days, from midnight of the first one to SearchRangeDays after the date
  // of the end.
  SchedulerEventConflictsInfo info(this, escluso, risorsa, ParteData(inizio), ParteData(fine) + SearchRangeDays,
                                   escludiSenzaRisorsa);
  for (const IntervalloTempo& r : std::as_const(info.TimeRanges)) {
    // Times are fractions of a day, so a millisecond of tolerance absorbs rounding. The range must
    // also hold the duration after the requested start: for one hour from 10:00, 8:00-10:30 fails
    // because 9:30 is too early, while 9:00-12:00 gives 10:00-11:00.
    if (r.Duration() < durata - UnMillisecondo || TroncaAlMinuto(r.Finish - durata) < TroncaAlMinuto(inizio)) continue;
    inizio = std::max(inizio, r.Start);
    fine = inizio + durata;
    return true;
  }
  return false;
}

bool SchedulerStorage::FindAvailableAllDay(DataOra& inizio, DataOra& fine, DataOra durata, bool escludiSenzaRisorsa,
                                           const QVariant& risorsa) {
  // Without a duration, the number of midnights between the two dates is used, and at least one
  // day.
  if (durata == 0) durata = std::max(1, NumeroGiorno(fine) - NumeroGiorno(inizio));
  const int primo = NumeroGiorno(inizio);
  const DataOra unSecondo = 1.0 / 86400.0;
  for (int g = primo; g <= primo + SearchRangeDays; ++g) {
    SchedulerFilteredEventList lista;
    lista.ExceptEventsWithoutResources = escludiSenzaRisorsa;
    // One second is trimmed at each end, so events that stop or start exactly at midnight do not
    // make the day busy.
    GetEvents(lista, g + unSecondo, g + durata - unSecondo, risorsa);
    bool libero = true;
    // Events in the Free state do not occupy the day; one in a different state is enough to pass
    // to the next.
    for (int i = 0; i < lista.Count() && libero; ++i) libero = lista[i]->State() == stato_evento::Free;
    if (!libero) continue;
    inizio = g;
    fine = inizio + durata;
    return true;
  }
  return false;
}

bool SchedulerStorage::FindAvailableTime(SchedulerEvent& evento, bool escludiSenzaRisorsa, DataOra& inizio, DataOra& fine) {
  const bool conflitto = evento.Conflicts(escludiSenzaRisorsa);
  evento.CheckDataValid();
  inizio = evento.Start();
  fine = evento.Finish();
  // False means that no new time is proposed, either because the event has no conflict or because
  // no free place was found. In the first case the arguments hold the event's own times.
  if (!conflitto) return false;
  if (evento.EventType() == agenda::EventType::etPattern) {
    // Probed in 10-minute steps over a day; the pattern itself is left as it was.
    const DataOra origine = evento.Start();
    const DataOra durata = evento.Duration();
    bool trovato = false;
    evento.BeginEditing();
    for (int minuti = 10; minuti <= 1440 && !trovato; minuti += 10) {
      // The candidate time is written into the event itself because Conflicts() reads it from
      // there. The bias is added back, since Start() returns the time without it.
      evento.ScriviSlot(CampoStart, origine + minuti * UnMinuto + evento.TimeBias());
      evento.ScriviSlot(CampoFinish, origine + minuti * UnMinuto + durata + evento.TimeBias());
      if (!evento.Conflicts(escludiSenzaRisorsa)) {
        inizio = evento.Start();
        fine = evento.Finish();
        trovato = true;
      }
    }
    // The original times are restored before Cancel(), whether or not a place was found; the
    // result is already in the arguments.
    evento.ScriviSlot(CampoStart, origine + evento.TimeBias());
    evento.ScriviSlot(CampoFinish, origine + durata + evento.TimeBias());
    evento.Cancel();
    return trovato;
  }
  // The search works in the storage's time. With an event bias of one hour and a storage bias of
  // 0, 10:00 is searched as 11:00, and a place found at 13:00 is given back as 12:00.
  DataOra s = inizio + evento.TimeBias() - TimeBias();
  DataOra f = s + evento.Duration();
  if (!FindAvailableTime(s, f, &evento, evento.Duration(), escludiSenzaRisorsa, evento.ResourceID(), evento.AllDayEvent()))
    return false;
  inizio = s + TimeBias() - evento.TimeBias();
  fine = f + TimeBias() - evento.TimeBias();
  return true;
}

namespace {
// Depth-first search for a link to `e`, starting from `x` and passing through links, group members
// and parent groups. Only a link counts: being a member or the parent of `e` does not. The visited
// set stops it on loops already present.
bool raggiunge(const SchedulerEvent* x, const SchedulerEvent* e, QSet<const SchedulerEvent*>& visti, bool versoPadre = true) {
  if (!x || x == e || visti.contains(x)) return false;
  visti.insert(x);
  const SchedulerEventLinks& links = x->TaskLinks();
  for (int i = 0; i < links.Count(); ++i) {
    const SchedulerEvent* l = links.Item(i)->Link();
    if (l == e || raggiunge(l, e, visti)) return true;
  }
  // Members are searched without climbing to their parent, which is the group being examined.
  for (const SchedulerEvent* m : x->GroupItems().Items())
    if (raggiunge(m, e, visti, false)) return true;
  return versoPadre && x->ParentGroup() && raggiunge(x->ParentGroup(), e, visti);
}
}  // namespace

bool SchedulerStorage::AllowLink(const SchedulerEvent& evento, const SchedulerEvent& collegato) const {
  if (evento.Storage() != collegato.Storage()) return false;
  if (evento.Pattern() && evento.Pattern() == collegato.Pattern()) return false;
  if (evento.Pattern() == &collegato || collegato.Pattern() == &evento) return false;
  if (!evento.IsSharedWithResource(collegato.ResourceID())) return false;
  if (evento.HasAsParentGroup(&collegato) || collegato.HasAsParentGroup(&evento)) return false;
  // The link is refused if the other event already leads back to this one, to a group above it or
  // to one of its direct members. If B is already linked to A, linking A to B is refused because
  // the search from B reaches A.
  QList<const SchedulerEvent*> bersagli;
  for (const SchedulerEvent* g = &evento; g; g = g->ParentGroup()) bersagli.append(g);
  if (evento.IsGroup())
    for (const SchedulerEvent* m : evento.GroupItems().Items()) bersagli.append(m);
  for (const SchedulerEvent* b : bersagli) {
    // Each target needs a fresh set: events visited for one target have not been checked against
    // the next.
    QSet<const SchedulerEvent*> visti;
    if (raggiunge(&collegato, b, visti)) return false;
  }
  return true;
}

}  // namespace agenda
