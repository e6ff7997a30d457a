/*
 * Holds the control events of a view's period together with the painted subset, the selection and
 * the drag clones. A refill starts in PrepareRange() and ends in EndPopulate(), which rebuilds the
 * painted list, finds the selection again by identity and recreates the clones if there were some.
 * The painted list and the selection only borrow pointers to objects held in items_ and cloni_, so
 * they have to be rebuilt or pruned when those objects go. Posting copies a control event or a
 * clone back into the storage event behind it, and success is read from the storage's error text.
 */
#include "agenda/storage/CachedEventList.h"

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <algorithm>

namespace agenda {

// ---- selection ----

void SchedulerEventSelection::ordina() {
  std::sort(chiavi_.begin(), chiavi_.end(), [](const SchedulerControlEventIDRecord& a, const SchedulerControlEventIDRecord& b) {
    return CompareEventIDs(a, b) < 0;
  });
}

// Binary search, valid only while chiavi_ is sorted. On a miss the result is the position where
// the identity must be inserted to keep the order: with keys A and C, looking for B ends with
// basso = 1, between the two.
int SchedulerEventSelection::cerca(const SchedulerControlEventID& id, bool* trovato) const {
  int basso = 0, alto = static_cast<int>(chiavi_.size()) - 1;
  while (basso <= alto) {
    const int medio = (basso + alto) / 2;
    const int r = CompareEventIDs(chiavi_[medio], id);
    if (r == 0) {
      *trovato = true;
      return medio;
    }
    if (r < 0)
      basso = medio + 1;
    else
      alto = medio - 1;
  }
  *trovato = false;
  return basso;
}

// The test compares identities, not pointers, so an event object created anew by a refill still
// counts as selected when its identity matches a stored key.
bool SchedulerEventSelection::IsSelected(const SchedulerEvent* evento) const {
  if (!evento || chiavi_.isEmpty()) return false;
  bool trovato = false;
  cerca(SchedulerControlEventIDRecord(*evento), &trovato);
  return trovato;
}

void SchedulerEventSelection::Add(SchedulerControlEvent* evento, ModificatoreSelezione m) {
  // A right click on an event already selected leaves the whole selection alone, so that a command
  // on several events can follow.
  if (evento && IsSelected(evento) && m == ModificatoreSelezione::DestroMouse) return;
  // Without Shift or Ctrl the new event replaces the selection. A null event empties it whatever
  // the modifier is.
  if (!evento || (m != ModificatoreSelezione::Shift && m != ModificatoreSelezione::Ctrl)) {
    chiavi_.clear();
    eventi_.clear();
  }
  if (!evento) return;
  const SchedulerControlEventIDRecord id(*evento);
  bool trovato = false;
  const int pos = cerca(id, &trovato);
  // Ctrl toggles: a key already present is taken out. Shift on a selected event changes nothing,
  // and a missing key goes in at the sorted position that cerca() returned.
  if (trovato && m == ModificatoreSelezione::Ctrl)
    chiavi_.removeAt(pos);
  else if (!trovato)
    chiavi_.insert(pos, id);
  Update();
  if (OnEventSelectionChanged) OnEventSelectionChanged(evento);
}

void SchedulerEventSelection::Clear() {
  if (chiavi_.isEmpty() && eventi_.isEmpty()) return;
  chiavi_.clear();
  eventi_.clear();
  if (OnEventSelectionChanged) OnEventSelectionChanged(nullptr);
}

// Stores the identity alone. Items() and Count() stay empty until the next Update() finds the
// matching event in the list, which is why EndPopulate() calls Update() after it.
void SchedulerEventSelection::Select(SchedulerControlEvent* evento) {
  chiavi_.clear();
  eventi_.clear();
  if (evento) chiavi_.append(SchedulerControlEventIDRecord(*evento));
  if (OnEventSelectionChanged) OnEventSelectionChanged(nullptr);
}

// Sorting comes first because IsSelected() searches by halves. The events are then collected in
// list order and the keys rebuilt from them, so an identity no longer in the list drops out of the
// selection for good.
void SchedulerEventSelection::Update() {
  ordina();
  eventi_.clear();
  if (!chiavi_.isEmpty())
    for (SchedulerEvent* e : sorgenti_->List())
      if (IsSelected(e)) eventi_.append(static_cast<SchedulerControlEvent*>(e));
  chiavi_.clear();
  for (SchedulerControlEvent* e : std::as_const(eventi_)) chiavi_.append(SchedulerControlEventIDRecord(*e));
  ordina();
}

// ---- cached list ----

SchedulerCachedEventList::SchedulerCachedEventList() = default;

SchedulerCachedEventList::~SchedulerCachedEventList() {
  // The storage must stop calling this object before its members go. HasListener() covers a list
  // that was never registered or has already been taken off.
  if (storage_ && storage_->HasListener(this)) storage_->RemoveListener(this);
  ClearItems(true);
}

int SchedulerCachedEventList::Add(SchedulerEvent* evento) {
  const int i = SchedulerFilteredEventList::Add(evento);
  // Plain events are recorded by their source, so that CanAddEvent() can recognise one already
  // listed without scanning the items. Recurring ones are left out, as one source can stand behind
  // several of them.
  if (evento->EventType() == agenda::EventType::etNone)
    if (auto* c = dynamic_cast<SchedulerControlEvent*>(evento); c && c->Source()) dizionario_.insert(c->Source(), true);
  return i;
}

void SchedulerCachedEventList::EventAdded(SchedulerEvent* evento) {
  if (auto* c = dynamic_cast<SchedulerControlEvent*>(evento)) c->SelectionAdapter = this;
}

// The argument is ignored: items and clones are destroyed in either case. The painted list goes
// with them, since it would otherwise point to deleted objects.
void SchedulerCachedEventList::ClearItems(bool) {
  cloni_.DestroyItems();
  assoluti_.clear();
  dizionario_.clear();
  SchedulerFilteredEventList::ClearItems(true);
}

void SchedulerCachedEventList::Sort(int (*confronto)(const SchedulerEvent*, const SchedulerEvent*)) {
  SchedulerFilteredEventList::Sort(confronto);
  // The painted list is a separate list of pointers and needs its own sort. Being stable, it
  // leaves events that compare equal in their previous order.
  std::stable_sort(assoluti_.begin(), assoluti_.end(),
                   [confronto](const SchedulerEvent* a, const SchedulerEvent* b) { return confronto(a, b) < 0; });
}

bool SchedulerCachedEventList::CanAddEvent(SchedulerEvent* evento, int indiceRicorrenza) {
  // An empty check range means that no days are shared with an earlier fill, so nothing can be
  // listed twice.
  if (checkStart_ >= checkFinish_) return true;
  if (evento->EventType() != agenda::EventType::etNone) {
    // An occurrence or exception is the same only if both its source and its recurrence index
    // match; other occurrences of the same series are still accepted.
    for (SchedulerEvent* e : std::as_const(items_))
      if (static_cast<SchedulerControlEvent*>(e)->Source() == evento && e->RecurrenceIndex() == indiceRicorrenza)
        return false;
    return true;
  }
  // A plain event is refused only when it touches the checked days and its source is already
  // recorded. One that lies wholly outside those days goes in without the duplicate test.
  return !(evento->IntersectsDays(checkStart_, checkFinish_) && dizionario_.contains(evento));
}

void SchedulerCachedEventList::SetUseTimeRange(bool v) {
  if (v != usaIntervallo_) NeedForceUpdate = true;
  SchedulerFilteredEventList::SetUseTimeRange(v);
}

bool SchedulerCachedEventList::ShowEventsWithoutResource() const {
  return mostraSenzaRisorsa_ || (storage_ && storage_->Resources().IsNullResourceVisible());
}

void SchedulerCachedEventList::SetShowEventsWithoutResource(bool v) {
  // The comparison uses the effective value, which the storage's null resource can also turn on.
  // Setting true while that resource is visible therefore forces no refill.
  if (v != ShowEventsWithoutResource()) NeedForceUpdate = true;
  mostraSenzaRisorsa_ = v;
}

bool SchedulerCachedEventList::PrepareRange(SchedulerStorage* storage, const QVariant& risorsa, DataOra inizio, DataOra fine) {
  // Items are kept only if the new period really overlaps the old one, for the same resource and a
  // storage still listened to. With days 10 to 17 loaded, asking for 15 to 22 keeps the shared
  // items, while 17 to 24 starts again because 17 < 17 is false. This is decided before Init()
  // receives the new period.
  const bool mantiene = !NeedForceUpdate && usaIntervallo_ && fine > inizio_ && inizio < fine_ &&
                        ConfrontaVarianti(risorsa, risorsa_) == 0 && storage && storage == storage_ &&
                        storage->HasListener(this);
  Init(storage, !mantiene, inizio, fine);
  if (mantiene) {
    // Going backwards keeps the remaining indexes right while items are destroyed. The source is
    // taken out of dizionario_ first, as it is read from the item; left there, it could make
    // CanAddEvent() refuse the event later.
    for (int i = Count() - 1; i >= 0; --i) {
      SchedulerControlEvent* e = GetEvent(i);
      if (e->Start() <= fine && e->Finish() >= inizio) continue;
      if (e->EventType() == agenda::EventType::etNone) dizionario_.remove(e->Source());
      DestroyItem(i);
    }
  } else {
    dizionario_.clear();
  }
  ReminderEventsOnly = false;
  NeedForceUpdate = false;
  // Turns the duplicate test off until SetCheckRange() names the shared days.
  checkStart_ = checkFinish_ = 0;
  risorsa_ = risorsa;
  return mantiene;
}

void SchedulerCachedEventList::Init(SchedulerStorage* storage, bool svuota, DataOra inizio, DataOra fine) {
  // Remembers that a drag was under way, so that EndPopulate() recreates the clones after the
  // refill.
  haCloni_ = cloni_.Count() > 0;
  // During a drag the period is widened to take in the selected events and their clones. If days
  // 20 to 27 are asked for and the dragged event lies on day 12, loading starts from 12, so the
  // selection can still be found.
  if (espanso_) {
    inizio = std::min(inizio, minNecessaria_);
    fine = std::max(fine, maxNecessaria_);
  }
  SchedulerFilteredEventList::Init(storage, svuota, inizio, fine);
  timeBias_ = BiasFusoOrario + (storage ? storage->TimeBias() : 0.0);
  // Filling may replace the items, so the borrowed pointers are dropped here and collected again
  // in EndPopulate().
  assoluti_.clear();
}

bool SchedulerCachedEventList::AddEvent(SchedulerEvent* evento, const QVariant& risorsa, bool salta) {
  if (!evento->Visible()) return false;
  if (!salta) {
    // An event passes if it has no resource and such events are shown, if the storage has no
    // resources at all, or if it belongs to at least one visible resource. The skip flag bypasses
    // this test but not the Visible() one.
    bool visibile = ShowEventsWithoutResource() && evento->ResourceID().isNull();
    if (!visibile && storage_) {
      const SchedulerStorageResources& r = storage_->Resources();
      visibile = r.Count() == 0;
      for (int i = 0; i < r.VisibleResourceCount() && !visibile; ++i)
        visibile = evento->IsResourceEvent(r.VisibleResources(i)->ResourceID(), false);
    }
    if (!visibile) return false;
  }
  return SchedulerFilteredEventList::AddEvent(evento, risorsa, salta);
}

void SchedulerCachedEventList::SetSelStart(DataOra v) { selStart_ = espanso_ ? std::min(v, minNecessaria_) : v; }
void SchedulerCachedEventList::SetSelFinish(DataOra v) { selFinish_ = espanso_ ? std::max(v, maxNecessaria_) : v; }

// Bounds are inclusive, so an event that merely touches the painted range is listed. Clones are
// appended after the items, and without a time range everything is taken.
void SchedulerCachedEventList::ricostruisciAssoluti() {
  assoluti_.clear();
  const auto prendi = [&](SchedulerEvent* e) {
    if (!usaIntervallo_ || (e->Start() <= selFinish_ && e->Finish() >= selStart_))
      assoluti_.append(static_cast<SchedulerControlEvent*>(e));
  };
  for (SchedulerEvent* e : std::as_const(items_)) prendi(e);
  for (SchedulerEvent* e : cloni_.List()) prendi(e);
}

void SchedulerCachedEventList::EndPopulate() {
  // CreateClones() calls back into this method. The counter stops that inner call, which would
  // otherwise recurse without end.
  if (changeRef_ > 0) return;
  ++changeRef_;
  ricostruisciAssoluti();
  // Selects the event just posted. PostEvent() left the count without the new draft: 6 items with
  // the draft give 5, and if 6 are listed after the refill, 5 < 6 starts the search. The first
  // item with that source wins, which matters when a series gives several.
  if (beforePostCount_ < Count() && nuovoEvento_) {
    selezione_.Clear();
    for (int i = 0; i < Count(); ++i)
      if (GetEvent(i)->Source() == nuovoEvento_) {
        selezione_.Select(GetEvent(i));
        break;
      }
  }
  nuovoEvento_ = nullptr;
  selezione_.Update();
  // Clones are copied from the selected events, so they can be made only after the selection has
  // been found again. The painted list is then rebuilt to include them.
  if (haCloni_) {
    CreateClones();
    ricostruisciAssoluti();
  }
  --changeRef_;
}

void SchedulerCachedEventList::EventRemoved(SchedulerEvent* evento) {
  // Copies of a removed event keep what they show and stop reading it.
  const auto stacca = [evento](SchedulerEvent* e) {
    auto* c = static_cast<SchedulerControlEvent*>(e);
    if (c->Source() != evento) return;
    // The data is loaded while the source can still be read. Only then is the link cut and the
    // copy marked valid, so that it goes on with the values it holds.
    c->CheckDataValid();
    c->SetSource(nullptr);
    if (c->Pattern() == evento) c->SetPattern(nullptr);
    c->SetIsDataValid(true);
  };
  for (SchedulerEvent* e : std::as_const(items_)) stacca(e);
  for (SchedulerEvent* e : cloni_.List()) stacca(e);
  // Occurrences and exceptions may have another source yet still point to the removed event as
  // their pattern, so that link is cleared separately.
  for (SchedulerEvent* e : std::as_const(items_))
    if (e->Pattern() == evento) e->SetPattern(nullptr);
}

// The end is exclusive: an event from day 100 at 22:00 to day 102 at 00:00 covers 100 and 101, as
// 102 < 102 is false. The second condition keeps an event of no length at midnight, which would
// otherwise cover no day.
bool SchedulerCachedEventList::CopreGiorno(const SchedulerEvent& e, int giorno) {
  const DataOra g = giorno;
  return (g < e.Finish() && giorno >= e.DayStart()) || (e.Finish() == g && e.DayStart() == giorno);
}

// Reads the painted list, so clones are included and items outside the painted range are not.
void SchedulerCachedEventList::ExtractEvents(QList<SchedulerControlEvent*>& destinazione, DataOra data) const {
  destinazione.clear();
  const int giorno = NumeroGiorno(data);
  for (SchedulerControlEvent* e : assoluti_)
    if (CopreGiorno(*e, giorno) && !destinazione.contains(e)) destinazione.append(e);
}

void SchedulerCachedEventList::ExtractEventsByResource(QList<SchedulerControlEvent*>& destinazione,
                                                       const QVariant& risorsa, bool anchesenzaRisorsa) const {
  destinazione.clear();
  for (SchedulerControlEvent* e : assoluti_)
    if (e->IsResourceEvent(risorsa, anchesenzaRisorsa)) destinazione.append(e);
}

void SchedulerCachedEventList::ExtractUsedDays(QList<int>& giorni) const {
  giorni.clear();
  if (items_.isEmpty()) return;
  // With a period the days come out ascending, each once. Without one they follow the order of the
  // events, and contains() keeps out repeats, so the result need not be sorted.
  if (usaIntervallo_) {
    for (int g = NumeroGiorno(inizio_); g <= NumeroGiorno(fine_); ++g)
      for (SchedulerEvent* e : std::as_const(items_))
        if (CopreGiorno(*e, g)) {
          giorni.append(g);
          break;
        }
    return;
  }
  for (SchedulerEvent* e : std::as_const(items_))
    for (int g = NumeroGiorno(e->Start()); g <= NumeroGiorno(e->Finish()); ++g)
      if (!giorni.contains(g)) giorni.append(g);
}

// While clones exist they are the ones drawn as selected; their originals lose the mark unless
// AlwaysShowSelectedEvent is set.
bool SchedulerCachedEventList::IsShownSelected(const SchedulerControlEvent* e) const {
  if (e->IsClone()) return true;
  return IsSelected(e) && (AlwaysShowSelectedEvent || cloni_.Count() == 0);
}

// ---- intersections ----

bool SchedulerCachedEventList::EventsIntersect(const SchedulerEvent& a, const SchedulerEvent& b) const {
  if (a.State() == stato_evento::Free || b.State() == stato_evento::Free) return false;
  // Strict comparisons let events follow one another: 9:00-10:00 and 10:00-11:00 do not intersect.
  // An event without a resource meets those of any resource, and the storage, when there is one,
  // has the last word.
  if (!(a.Start() < b.Finish() && b.Start() < a.Finish())) return false;
  const bool risorse = b.ResourceID().isNull() || a.IsSharedWithResource(b.ResourceID()) || a.ResourceID().isNull() ||
                       b.IsSharedWithResource(a.ResourceID());
  return risorse && (!storage_ || storage_->EventsConflict(a, b));
}

bool SchedulerCachedEventList::HasIntersection(const SchedulerControlEvent* evento) const {
  for (SchedulerEvent* e : std::as_const(items_))
    if (e != evento && EventsIntersect(*evento, *e)) return true;
  return false;
}

bool SchedulerCachedEventList::HasIntersection(const QList<SchedulerControlEvent*>& elenco) const {
  for (int i = 0; i < elenco.size(); ++i)
    for (int j = i + 1; j < elenco.size(); ++j)
      if (elenco[i] != elenco[j] && EventsIntersect(*elenco[i], *elenco[j])) return true;
  return false;
}

bool SchedulerCachedEventList::HasIntersection(const QList<SchedulerControlEvent*>& l1,
                                               const QList<SchedulerControlEvent*>& l2, bool escludiSorgente) const {
  // With escludiSorgente a clone is not tested against the event it was made from, because a move
  // vacates that place. A copy leaves the original there, so HasConflict() then passes false.
  for (SchedulerControlEvent* a : l1)
    for (SchedulerControlEvent* b : l2)
      if (!(escludiSorgente && b->Source() == a) && EventsIntersect(*a, *b)) return true;
  return false;
}

QList<SchedulerControlEvent*> SchedulerCachedEventList::selezionati() const {
  QList<SchedulerControlEvent*> l;
  for (int i = 0; i < selezione_.Count(); ++i) l.append(selezione_.Items(i));
  return l;
}

bool SchedulerCachedEventList::HasConflict(bool copia, bool inizioTrascinamento) const {
  const QList<SchedulerControlEvent*> sel = selezionati();
  // When a drag starts, the selected events are tested against each other. Later a single selected
  // event without clones is tested against the items, and in the other cases the items are tested
  // against the clones.
  if (inizioTrascinamento) return sel.size() > 1 && HasIntersection(sel);
  if (sel.size() == 1 && cloni_.Count() == 0) return HasIntersection(sel.first());
  QList<SchedulerControlEvent*> elementi, cloni;
  for (SchedulerEvent* e : std::as_const(items_)) elementi.append(static_cast<SchedulerControlEvent*>(e));
  for (SchedulerEvent* e : cloni_.List()) cloni.append(static_cast<SchedulerControlEvent*>(e));
  return HasIntersection(elementi, cloni, !copia);
}

bool SchedulerCachedEventList::CalculateClonesRange(DataOra& minimo, DataOra& massimo) const {
  if (cloni_.Count() == 0) return false;
  // Starting from the opposite extremes lets the first clone set both bounds. With no clones the
  // arguments are left untouched, so callers must look at the result.
  minimo = MaxDataOra;
  massimo = MinDataOra;
  for (SchedulerEvent* e : cloni_.List()) {
    minimo = std::min(minimo, e->Start());
    massimo = std::max(massimo, e->Finish());
  }
  return true;
}

bool SchedulerCachedEventList::CalculateSelectionRange(DataOra& minimo, DataOra& massimo) const {
  if (selezione_.Count() == 0) return false;
  minimo = MaxDataOra;
  massimo = MinDataOra;
  for (int i = 0; i < selezione_.Count(); ++i) {
    minimo = std::min(minimo, selezione_.Items(i)->Start());
    massimo = std::max(massimo, selezione_.Items(i)->Finish());
  }
  return true;
}

bool SchedulerCachedEventList::CalculateNecessaryDate(DataOra& minimo, DataOra& massimo) const {
  DataOra a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  const bool c = CalculateClonesRange(a1, b1), s = CalculateSelectionRange(a2, b2);
  if (!c && !s) return false;
  // The union of the two ranges: clones on days 12 to 13 and a selection on 10 to 11 give 10 to
  // 13.
  minimo = c && s ? std::min(a1, a2) : (c ? a1 : a2);
  massimo = c && s ? std::max(b1, b2) : (c ? b1 : b2);
  return true;
}

// ---- clones ----

SchedulerFilteredEventList& SchedulerCachedEventList::CreateClones() {
  cloni_.DestroyItems();
  for (SchedulerControlEvent* s : selezionati()) {
    // The clone's source is the selected control event, not the storage event behind it.
    // PostControlEvent() relies on this extra step to find its target.
    SchedulerControlEvent* c = cloni_.CreateControlEvent(s);
    s->SetIsSource(true);
    c->SetIsClone(true);
    c->SetPattern(s->Pattern());
    cloni_.Add(c);
  }
  haCloni_ = cloni_.Count() > 0;
  espanso_ = CalculateNecessaryDate(minNecessaria_, maxNecessaria_);
  // Called from outside, this leads EndPopulate() to run CreateClones() once more and replace the
  // clones just made. Pointers to clones must therefore be taken from the returned list
  // afterwards.
  EndPopulate();
  return cloni_;
}

void SchedulerCachedEventList::CancelClones() {
  // Has to be cleared before EndPopulate(), which would otherwise recreate the clones.
  haCloni_ = false;
  cloni_.DestroyItems();
  espanso_ = false;
  EndPopulate();
}

void SchedulerCachedEventList::DeleteClone(SchedulerControlEvent* clone) {
  cloni_.Remove(clone);
  assoluti_.removeAll(clone);
}

SchedulerControlEvent* SchedulerCachedEventList::CreateEvent(bool inserisci) {
  auto* e = new SchedulerControlEvent(storage_);  // owned by this list when inserted, else by the caller
  e->SetIsSource(true);
  e->SetTimeBias(timeBias_);
  if (inserisci) {
    SchedulerFilteredEventList::Add(e);
    // Puts the draft in the painted list at once, without waiting for a refill and whatever the
    // painted range.
    assoluti_.append(e);
  }
  return e;
}

void SchedulerCachedEventList::DeleteEvent(SchedulerControlEvent* evento) {
  // An event backed by the storage, or an occurrence, is deleted through its own Delete(). What
  // remains is a draft known only to this list, taken out of the painted list before it is
  // destroyed.
  if (evento->Source() || evento->EventType() == agenda::EventType::etOccurrence) {
    evento->Delete();
    return;
  }
  assoluti_.removeAll(evento);
  const int i = IndexOf(evento);
  if (i >= 0) DestroyItem(i);
}

// ---- posting ----

bool SchedulerCachedEventList::PostEvent(SchedulerControlEvent* evento) {
  if (!storage_) return false;
  // A draft without a source is discounted, since the stored event will take its place.
  // EndPopulate() compares against this number.
  beforePostCount_ = Count() - (evento->Source() ? 0 : 1);
  evento->SetIsEditingInView(false);
  // Clears the old error text, so that whatever UltimoErrore() returns after posting belongs to
  // this write.
  storage_->SegnalaErrore(QString());
  bool ok = true;
  if (!evento->Source()) {
    SchedulerEvent* nuovo = storage_->createEvent();
    evento->SetSource(nuovo);
    nuovoEvento_ = nuovo;
    nuovo->Assign(*evento);
    nuovo->Post();
    ok = storage_->UltimoErrore().isEmpty();
  } else {
    const agenda::EventType t = evento->EventType();
    if (t == agenda::EventType::etNone || t == agenda::EventType::etCustom)
      PostControlEvent(evento, false, t, &ok);
    else if (t == agenda::EventType::etOccurrence)
      PostControlEvent(evento, true, agenda::EventType::etCustom, &ok);
  }
  if (!ok) {
    nuovoEvento_ = nullptr;
    storage_->NotifyListeners(nullptr, false, true);
  }
  return ok;
}

SchedulerEvent* SchedulerCachedEventList::PostControlEvent(SchedulerControlEvent* evento, bool creaNuovo,
                                                           agenda::EventType tipo, bool* ok) {
  if (!storage_) return nullptr;
  evento->ScriviSlot(CampoEventType, static_cast<int>(tipo));
  // A clone reaches the storage in two steps, clone to selected control event to storage event. A
  // newly created event is hung on that middle control event, so the target is found in the same
  // way below.
  auto* sorgenteClone = evento->IsClone() ? dynamic_cast<SchedulerControlEvent*>(evento->Source()) : nullptr;
  if (creaNuovo) {
    SchedulerEvent* nuovo = storage_->createEvent();
    if (sorgenteClone)
      sorgenteClone->SetSource(nuovo);
    else
      evento->SetSource(nuovo);
  }
  SchedulerEvent* bersaglio = sorgenteClone ? sorgenteClone->Source() : evento->Source();
  if (!bersaglio) return nullptr;
  const QString erroreprima = storage_->UltimoErrore();
  storage_->SegnalaErrore(QString());
  // Editing is closed and the target posted whatever happens in between.
  bersaglio->BeginEditing();
  bersaglio->Assign(*evento);
  bersaglio->SetPattern(evento->Pattern());
  const DataOra durata = evento->Finish() - evento->Start();
  // Converts the start from the event's time bias to the storage's: 10:00 with an event bias of
  // one hour and a storage bias of 0 is stored as 11:00. The finish is computed from the duration,
  // so the length does not change.
  const DataOra inizio = evento->Start() + evento->TimeBias() - storage_->TimeBias();
  bersaglio->SetStart(inizio);
  bersaglio->SetFinish(inizio + durata);
  // Exceptions are tied to their pattern by its ID. A plain event must lose the parent, index and
  // recurrence that Assign() may have brought from a series.
  if (tipo != agenda::EventType::etNone) {
    if (evento->Pattern()) bersaglio->SetParentID(evento->Pattern()->ID());
  } else {
    bersaglio->SetParentID(VarNull());
    bersaglio->SetRecurrenceIndex(-1);
    bersaglio->RecurrenceInfo().SetDefaultPattern();
  }
  bersaglio->EndEditing();
  bersaglio->Post();
  if (ok) *ok = storage_->UltimoErrore().isEmpty();
  // On success the earlier error text is put back, so one good write does not hide a previous
  // failure; *ok speaks of this write alone.
  if (storage_->UltimoErrore().isEmpty()) storage_->SegnalaErrore(erroreprima);
  return bersaglio;
}

bool SchedulerCachedEventList::PostClone(SchedulerControlEvent* clone, bool copia) {
  bool ok = true;
  // Moving an occurrence creates an exception, while copying makes an independent plain event.
  // Moving an existing exception updates its own storage event.
  if (clone->EventType() == agenda::EventType::etOccurrence && !copia)
    PostControlEvent(clone, true, agenda::EventType::etCustom, &ok);
  else
    PostControlEvent(clone, copia, copia ? agenda::EventType::etNone : agenda::EventType::etCustom, &ok);
  return ok;
}

bool SchedulerCachedEventList::PostClones(bool copia) {
  if (!storage_) return false;
  bool ok = true;
  storage_->BeginUpdate();
  const QList<SchedulerEvent*> cloni = cloni_.List();
  for (SchedulerEvent* e : cloni) {
    auto* c = static_cast<SchedulerControlEvent*>(e);
    bool questo = true;
    if (c->EventType() == agenda::EventType::etNone)
      PostControlEvent(c, copia, agenda::EventType::etNone, &questo);
    else
      questo = PostClone(c, copia);
    // A failure does not stop the loop: the remaining clones are still written, and the result is
    // false if at least one failed.
    ok = ok && questo;
  }
  // Selection and clones go before EndUpdate(), so a refill that follows it has no clones to
  // recreate.
  ClearSelection();
  CancelClones();
  storage_->EndUpdate();
  return ok;
}

}  // namespace agenda
