/*
 * Moves each event through three owning lists: createEvent puts it in nuovi_, PostEvent moves it
 * to eventi_, DeleteEvent to eliminati_, and closing the outermost update bracket frees it. Inside
 * a bracket NotifyChanged only records that something changed; EndUpdate then posts what is still
 * new, frees what was deleted, rebuilds the chains of pattern exceptions and sends the held
 * notice. Range queries read ordinati_, a cache of raw pointers that must be emptied whenever
 * events or their times change. The loading, rebuilding and destroying flags hold refreshes back,
 * so the points where they are set and cleared matter.
 */
#include "agenda/storage/SchedulerStorage.h"

#include "agenda/storage/EditingInfo.h"
#include "agenda/storage/EventList.h"
#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <QHash>

#include <algorithm>

namespace agenda {

namespace {
TipoValoreCampo tipoStandard(int indice) {
  switch (indice) {
    case CampoCaption: case CampoLocation: case CampoMessage: return TipoValoreCampo::Testo;
    case CampoFinish: case CampoReminderDate: case CampoStart: return TipoValoreCampo::DataEOra;
    case CampoRecurrenceInfo: case CampoResourceID: case CampoTaskLinks: case CampoReminderResourcesData:
    case CampoGroupID: return TipoValoreCampo::Variant;
    // An index not named above counts as an integer, so a standard field of another kind needs its
    // own case here.
    default: return TipoValoreCampo::Intero;
  }
}

// The bracket of a scope.
struct Blocco {
  explicit Blocco(SchedulerStorage& s) : s_(s) { s_.BeginUpdate(); }
  // Runs on early returns too. At the outermost level it frees deleted events, so a pointer to one
  // must not be used after the scope ends.
  ~Blocco() { s_.EndUpdate(); }
  SchedulerStorage& s_;
};
}  // namespace

SchedulerStorage::SchedulerStorage(QStringList campiPersonalizzati)
    : StorageEventi(std::move(campiPersonalizzati)), risorse_(this) {
  caricamento_ = true;
  infoModifica_ = std::make_unique<SchedulerEditingEventInfoList>(this);
  tipi_.resize(FieldCount());
  for (int i = 0; i < tipi_.size(); ++i) tipi_[i] = i < PrimoCampoPersonalizzato ? tipoStandard(i) : TipoValoreCampo::Testo;
  caricamento_ = false;
}

SchedulerStorage::~SchedulerStorage() {
  // Listeners hear of the removal while the lists are still whole, so they can still read the
  // events. The notice is skipped if a bracket is open.
  NotifyListeners(nullptr, true, true);
  // From here RefreshDeferred answers true, so a DeleteEvent or FullRefresh that arrives during
  // the teardown returns at once.
  distruzione_ = true;
  infoModifica_->ChiudiTutte();
  nuovi_.clear();
  eventi_.clear();
  eliminati_.clear();
  ordinati_.clear();
}

// ---- fields ----

TipoValoreCampo SchedulerStorage::FieldValueType(int indice) const {
  return indice >= 0 && indice < tipi_.size() ? tipi_[indice] : TipoValoreCampo::Intero;
}

void SchedulerStorage::SetFieldValueType(int indice, TipoValoreCampo tipo) {
  if (indice < 0 || indice >= tipi_.size() || tipi_[indice] == tipo) return;
  tipi_[indice] = tipo;
  for (auto* lista : {&nuovi_, &eventi_, &eliminati_})
    for (auto& e : *lista) e->AdattaRecord(FieldCount(), indice);
  LayoutChanged();
}

int SchedulerStorage::AddCustomField(const QString& nome) {
  // An existing name, whatever its case, gives back its index and adds nothing; an empty name adds
  // nothing either.
  if (nome.isEmpty() || CustomFieldIndexByName(nome) >= 0) return CustomFieldIndexByName(nome);
  // The name is added first because FieldCount() counts the names, and the records below are
  // resized to that count.
  NomiCampiPersonalizzati().append(nome);
  tipi_.append(TipoValoreCampo::Testo);
  for (auto* lista : {&nuovi_, &eventi_, &eliminati_})
    for (auto& e : *lista) e->AdattaRecord(FieldCount());
  LayoutChanged();
  return FieldCount() - 1;
}

bool SchedulerStorage::RemoveCustomField(const QString& nome) {
  const int indice = CustomFieldIndexByName(nome);
  if (indice < 0) return false;
  NomiCampiPersonalizzati().removeAt(indice - PrimoCampoPersonalizzato);
  // Custom fields after this one move down by one index, so any index kept by a caller must be
  // looked up again by name.
  tipi_.remove(indice);
  for (auto* lista : {&nuovi_, &eventi_, &eliminati_})
    for (auto& e : *lista) e->AdattaRecord(FieldCount(), -1, indice);
  LayoutChanged();
  return true;
}

// ---- lists ----

SchedulerEvent* SchedulerStorage::Events(int i) const {
  if (i < 0 || i >= EventCount()) return nullptr;
  return eventi_[static_cast<size_t>(i)].get();
}

bool SchedulerStorage::IsNewEvent(const SchedulerEvent& evento) const {
  return std::any_of(nuovi_.begin(), nuovi_.end(), [&](const auto& e) { return e.get() == &evento; });
}

bool SchedulerStorage::IsEventDeleted(const SchedulerEvent& evento) const {
  return evento.IsDeletion() ||
         std::any_of(eliminati_.begin(), eliminati_.end(), [&](const auto& e) { return e.get() == &evento; });
}

// Matches by address and passes ownership to the caller, or returns nullptr when the event is not
// in that list. Ignoring the result destroys the event, which PostEvent and CancelEvent rely on.
std::unique_ptr<SchedulerEvent> SchedulerStorage::estrai(std::vector<std::unique_ptr<SchedulerEvent>>& da,
                                                         const SchedulerEvent* e) {
  for (auto it = da.begin(); it != da.end(); ++it)
    if (it->get() == e) {
      std::unique_ptr<SchedulerEvent> preso = std::move(*it);
      da.erase(it);
      return preso;
    }
  return nullptr;
}

const QList<SchedulerEvent*>& SchedulerStorage::GetSortedList() {
  // The cache counts as current while its size equals the number of stored events. A change of
  // times leaves the size alone, so such a change must go through NotifyChanged, which empties the
  // cache.
  if (ordinati_.size() != EventCount()) {
    ordinati_.clear();
    ordinati_.reserve(EventCount());
    for (const auto& e : eventi_) {
      // UpdateStructure marks the data of the events as not valid, so it is brought up to date
      // before the times are compared.
      e->CheckDataValid();
      ordinati_.append(e.get());
    }
    std::sort(ordinati_.begin(), ordinati_.end(),
              [](const SchedulerEvent* a, const SchedulerEvent* b) { return CompareEventsByTime(a, b) < 0; });
  }
  return ordinati_;
}

SchedulerEvent* SchedulerStorage::AddLoadedEvent(QVector<QVariant> valori, const QVariant& id) {
  eventi_.push_back(std::make_unique<SchedulerEvent>(this));
  SchedulerEvent* e = eventi_.back().get();
  e->CaricaRecord(std::move(valori), id);
  e->SetIndex(EventCount() - 1);
  return e;
}

void SchedulerStorage::SvuotaEventi() {
  for (auto& e : eventi_) e->SetIsDeletion(true);
  // These are raw pointers into eventi_, so they go before the events they point to.
  ordinati_.clear();
  eventi_.clear();
}

// ---- update brackets and notices ----

void SchedulerStorage::BeginUpdate() { ++lockCount_; }

// An unmatched call is ignored. Closing the outermost bracket also posts each event still in
// nuovi_, even one created by other code that has not posted it yet.
void SchedulerStorage::EndUpdate() {
  if (lockCount_ <= 0) return;
  // While this is set, a general change notice only sets isChanged_ instead of reaching the
  // listeners.
  internalUpdate_ = true;
  if (lockCount_ == 1) {
    PostEvents();
    ReleaseDeletedEvents();
  }
  // The count must reach zero before the hook runs, because UpdateStructure does nothing while the
  // storage is locked.
  if (--lockCount_ == 0) OnUltimaChiusura();
  internalUpdate_ = false;
  if (isChanged_) NotifyChanged();
}

void SchedulerStorage::NotifyChanged() {
  ordinati_.clear();
  // Under a lock the flag stays set and EndUpdate calls this again. Otherwise it is cleared before
  // the listeners run, since NotifyListeners may set it anew.
  isChanged_ = IsLocked();
  if (isChanged_) return;
  NotifyListeners(nullptr, false, true);
  if (!caricamento_ && !componenteInCaricamento_ && !distruzione_ && strutturaInCorso_ == 0 && OnRefreshReminders)
    OnRefreshReminders();
}

void SchedulerStorage::NotifyListeners(SchedulerEvent* evento, bool rimosso, bool controllaBlocco) {
  // Notices about a single event pass false here and go out even inside a bracket, while the event
  // still exists.
  if (controllaBlocco && lockCount_ > 0) return;
  // The loop walks a copy because a listener may add or remove listeners during its call; one
  // removed meanwhile is caught by the contains test and skipped.
  const QList<SchedulerStorageListener*> elenco = ascoltatori_;
  for (int i = static_cast<int>(elenco.size()) - 1; i >= 0; --i) {
    SchedulerStorageListener* l = elenco[i];
    if (!ascoltatori_.contains(l)) continue;
    if (evento) {
      if (auto* l2 = dynamic_cast<SchedulerStorageListener2*>(l)) {
        if (rimosso)
          l2->EventRemoved(evento);
        else
          l2->EventPosted(evento);
      }
    } else if (rimosso) {
      l->StorageRemoved(this);
    } else if (caricamento_ || componenteInCaricamento_ || distruzione_ || strutturaInCorso_ > 0 || internalUpdate_) {
      isChanged_ = true;
    } else {
      l->StorageChanged(this);
    }
  }
}

void SchedulerStorage::AddListener(SchedulerStorageListener* l) {
  if (l && !ascoltatori_.contains(l)) ascoltatori_.append(l);
}

void SchedulerStorage::RemoveListener(SchedulerStorageListener* l) { ascoltatori_.removeAll(l); }

void SchedulerStorage::FullRefresh() {
  if (RefreshDeferred()) {
    refreshNeeded_ = true;
    return;
  }
  caricamento_ = true;
  if (AggiornaAgenda && AggiornaAgenda()) {
    if (lockCount_ == 0 && OnStopReminders) OnStopReminders();
    ReloadEvents();
    // Cleared before StructureChanged, since UpdateStructure asks for the reminders' refresh only
    // when no load is running.
    caricamento_ = false;
    StructureChanged();
  }
  // Covers the path where nothing was reloaded. Left set, the flag would turn the notice below
  // into a mere isChanged_ mark.
  caricamento_ = false;
  if (OnRefreshReminders) OnRefreshReminders();
  NotifyListeners(nullptr, false, true);
}

void SchedulerStorage::StructureChanged() {
  UpdateStructure();
  if (!distruzione_) infoModifica_->Update();
}

// Rebuilds each pattern's chain from nothing in two passes: the first numbers the events, clears
// old links and groups exceptions and custom occurrences by the text of their parent id; the
// second hangs each group on its pattern. An occurrence whose parent is not stored keeps a null
// link.
void SchedulerStorage::LinkPatternExceptions() {
  QHash<QString, QList<SchedulerEvent*>> gruppi;
  for (int i = 0; i < EventCount(); ++i) {
    SchedulerEvent* e = eventi_[static_cast<size_t>(i)].get();
    e->SetIndex(i);
    e->SetIsDataValid(false);
    const agenda::EventType t = e->EventType();
    if (t == agenda::EventType::etException || t == agenda::EventType::etCustom) {
      e->SetLink(nullptr);
      gruppi[e->ParentID().toString()].append(e);
    } else if (t == agenda::EventType::etPattern) {
      e->SetLink(nullptr);
    }
  }
  if (gruppi.isEmpty()) return;
  for (const auto& p : eventi_) {
    if (p->EventType() != agenda::EventType::etPattern) continue;
    const auto it = gruppi.constFind(p->ID().toString());
    if (it == gruppi.constEnd()) continue;
    SchedulerEvent* coda = nullptr;
    for (SchedulerEvent* m : *it) {
      m->SetPattern(p.get());
      SchedulerEvent* testa = p->Link();
      // Only the head is compared: an index at or below it goes to the front, a higher one to the
      // tail. Members arriving as 5, 2, 7 give 5, then 2-5, then 2-5-7.
      if (!testa || m->RecurrenceIndex() <= testa->RecurrenceIndex()) {
        m->SetLink(testa);
        p->SetLink(m);
        if (!coda) coda = m;
      } else {
        // The tail is set by now: the first pass cleared the pattern's link, so the first member
        // took the branch above.
        coda->SetLink(m);
        m->SetLink(nullptr);
        coda = m;
      }
    }
  }
}

void SchedulerStorage::UpdateStructure() {
  if (IsLocked()) return;
  if (OnStopReminders) OnStopReminders();
  LinkPatternExceptions();
  // Raised while task links load, so that refreshes asked for meanwhile are deferred instead of
  // re-entering this rebuild.
  ++strutturaInCorso_;
  ordinati_.clear();
  for (const auto& e : eventi_) {
    if (!e->GetFieldValueDef(CampoTaskLinks, QVariant()).isNull()) e->LoadTaskLinks();
    e->SetIsDataValid(false);
  }
  --strutturaInCorso_;
  if (!caricamento_ && !distruzione_ && OnRefreshReminders) OnRefreshReminders();
  refreshNeeded_ = false;
}

// ---- events ----

SchedulerEvent* SchedulerStorage::createEvent() {
  // The storage owns the event from the start; the returned pointer lasts until the event is
  // cancelled, refused in PostEvent or freed after deletion.
  nuovi_.push_back(std::make_unique<SchedulerEvent>(this));
  SchedulerEvent* e = nuovi_.back().get();
  e->BeginEditing();
  e->AssignDefaultValues();
  return e;
}

// For a new event the handler comes first and may take the insertion over, in which case no record
// is written and no EventPosted is sent. A stored event goes through PostEventChanges instead.
void SchedulerStorage::PostEvent(SchedulerEvent& evento) {
  Blocco blocco(*this);
  bool esiste = true;
  if (IsNewEvent(evento)) {
    eventi_.push_back(estrai(nuovi_, &evento));
    evento.SetIndex(EventCount() - 1);
    ordinati_.clear();
    if (DoEventInserted(evento)) {
      evento.ChiudiModifica();
      return;
    }
    if (!CheckRequiredFields()) {
      // The result is dropped, so the event is destroyed here. The reference is dead from this
      // point, esiste keeps it out of the notice, and callers must not touch the event afterwards.
      estrai(eventi_, &evento);
      esiste = false;
    } else {
      InsertEventRecord(evento);
      evento.ChiudiModifica();
    }
  } else {
    PostEventChanges(evento);
  }
  if (esiste) NotifyListeners(&evento, false, false);
  NotifyChanged();
}

bool SchedulerStorage::PostEventChanges(SchedulerEvent& evento) {
  if (DoEventModified(evento)) return true;
  if (!IsDataBound()) {
    evento.ScambiaRecordModifica();
    return true;
  }
  // The count is raised by hand, not with Blocco, so lowering it again posts nothing, frees
  // nothing and rebuilds nothing.
  ++lockCount_;
  bool ok = EditEventRecord(evento);
  if (ok) {
    // The fields are written before the records are swapped, because PropagateEventValue compares
    // the edited value with the stored one.
    for (int i = 0; i < FieldCount(); ++i) PropagateEventValue(evento, i);
    ok = PostEventRecord(evento);
  }
  // The event keeps what was edited also when the write failed: the user's
  // changes are never dropped silently, and the error text says what happened.
  evento.ScambiaRecordModifica();
  --lockCount_;
  return ok;
}

void SchedulerStorage::PropagateEventValue(SchedulerEvent& evento, int indice) {
  SchedulerEvent* pattern = evento.Pattern();
  // A changed or deleted occurrence keeps Null where it reads its pattern's value,
  // so its row goes back as it came and follows later changes of the pattern.
  const agenda::EventType tipo = evento.EventType();
  if ((tipo == agenda::EventType::etCustom || tipo == agenda::EventType::etException) && pattern && pattern != &evento &&
      IsPatternInheritedField(indice)) {
    const QVariant modificato = evento.Valori().value(indice);
    const QVariant memorizzato = evento.GetFieldValueDef(indice, QVariant());
    const QVariant delModello = pattern->GetValueByIndex(indice);
    // With a stored Null, a pattern value "A" and an edited "A", nothing is written. If the stored
    // value was "B" and the edit brings it back to "A", the write goes ahead.
    if (modificato == delModello && (memorizzato.isNull() || modificato == memorizzato)) return;
  }
  WriteEventValue(evento, indice);
}

void SchedulerStorage::SetEventValue(SchedulerEvent& evento, int indice, const QVariant& valore) {
  evento.ScriviSlot(indice, valore);
  // During editing the notice waits until the changes are posted or cancelled.
  if (!evento.IsEditing()) NotifyChanged();
}

void SchedulerStorage::CancelEvent(SchedulerEvent& evento) {
  // This frees an event that was never posted, so the caller's reference is no longer usable.
  if (IsNewEvent(evento)) estrai(nuovi_, &evento);
  NotifyChanged();
}

void SchedulerStorage::DeleteEvent(SchedulerEvent& evento) {
  // Checked before the bracket opens, so a refused deletion does not set off the work of closing
  // one. A handler that answers true has taken the deletion over.
  if (RefreshDeferred() || IsEventDeleted(evento) || DoEventDeleted(evento)) return;
  Blocco blocco(*this);
  // The event's recurrence chain is deleted with it; the event itself comes last.
  QList<SchedulerEvent*> daTogliere = evento.GetRecurrenceChain();
  daTogliere.append(&evento);
  for (SchedulerEvent* e : std::as_const(daTogliere)) {
    if (!DeleteEventRecord(*e)) return;
    e->SetParentGroup(nullptr);
    std::unique_ptr<SchedulerEvent> preso = estrai(eventi_, e);
    if (!preso) preso = estrai(nuovi_, e);
    // The event is kept alive rather than freed because the listeners still receive its pointer
    // below.
    if (preso) eliminati_.push_back(std::move(preso));
  }
  // Notices start only after the whole chain has left the lists, so no listener finds half of it
  // still stored.
  for (SchedulerEvent* e : std::as_const(daTogliere)) NotificaRimozione(*e);
  NotifyChanged();
  // Erasing shifted the later events, and each index must again equal the position in eventi_.
  for (int i = 0; i < EventCount(); ++i) eventi_[static_cast<size_t>(i)]->SetIndex(i);
}

void SchedulerStorage::NotificaRimozione(SchedulerEvent& evento) {
  NotifyListeners(&evento, true, false);
  ordinati_.removeAll(&evento);
}

void SchedulerStorage::ReleaseDeletedEvents() {
  if (eliminati_.empty()) return;
  // The events live in this local list until the function returns, so the editing infos that refer
  // to them are removed first.
  std::vector<std::unique_ptr<SchedulerEvent>> daLiberare = std::move(eliminati_);
  eliminati_.clear();
  for (auto& e : daLiberare) {
    infoModifica_->DeleteInfoByEvent(*e);
    e->SetIsDeletion(true);
  }
}

void SchedulerStorage::PostEvents() {
  if (nuovi_.empty()) return;
  // This raises the count to at least 2 when called from EndUpdate, so its own closing does not
  // call PostEvents again.
  Blocco blocco(*this);
  while (!nuovi_.empty()) PostEvent(*nuovi_.back());
}

void SchedulerStorage::Clear() {
  Blocco blocco(*this);
  // A copy of the pointers, since DeleteEvent changes eventi_. Deleting a pattern takes its chain
  // along, hence the check below; the bracket keeps those events alive until the loop is over.
  const QList<SchedulerEvent*> tutti = [&] {
    QList<SchedulerEvent*> l;
    for (const auto& e : eventi_) l.append(e.get());
    return l;
  }();
  for (SchedulerEvent* e : tutti)
    if (!IsEventDeleted(*e)) DeleteEvent(*e);
}

void SchedulerStorage::DimenticaEventi(const std::function<bool(const SchedulerEvent&)>& quali) {
  Blocco blocco(*this);
  QList<SchedulerEvent*> presi;
  for (const auto& e : eventi_)
    if (quali(*e)) presi.append(e.get());
  for (SchedulerEvent* e : std::as_const(presi)) {
    eliminati_.push_back(estrai(eventi_, e));
    NotificaRimozione(*e);
  }
  if (!presi.isEmpty()) NotifyChanged();
}

SchedulerEvent* SchedulerStorage::GetEventByID(const QVariant& id) const {
  if (!id.isValid() || id.isNull()) return nullptr;
  for (const auto& e : eventi_)
    if (!e->ID().isNull() && ConfrontaVarianti(e->ID(), id) == 0) return e.get();
  return nullptr;
}

bool SchedulerStorage::AddEventsInRange(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine,
                                        const QVariantList& risorse) {
  const int primo = NumeroGiorno(inizio), ultimo = NumeroGiorno(fine);
  const bool usaIntervallo = lista.UseTimeRange();
  for (SchedulerEvent* e : GetSortedList()) {
    // The list is sorted by start, so the first event beyond the margin ends the search. With a
    // last day of 100, day 101 is still offered and day 102 stops the loop.
    if (usaIntervallo && e->DayStart() > ultimo + 1) break;
    if (usaIntervallo && !e->IntersectsDays(primo, ultimo + 1)) continue;
    if (risorse.isEmpty()) {
      lista.AddEvent(e, VarNull(), true);
      continue;
    }
    for (const QVariant& r : risorse)
      if (lista.AddEvent(e, r, r.isNull())) break;
  }
  return true;
}

bool SchedulerStorage::GetEvents(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine, const QVariant& risorsa) {
  return GetEvents(lista, inizio, fine, risorsa.isNull() || !risorsa.isValid() ? QVariantList{} : QVariantList{risorsa});
}

bool SchedulerStorage::GetEvents(SchedulerFilteredEventList& lista, DataOra inizio, DataOra fine, const QVariantList& risorse) {
  // Read before PrepareRange sets the new range, as the parts still to be loaded are worked out
  // from the old bounds.
  const DataOra vecchioInizio = lista.Start(), vecchiaFine = lista.Finish();
  const QVariant risorsa = risorse.isEmpty() ? VarNull() : (risorse.size() == 1 ? risorse.first() : QVariant(risorse));
  const bool mantiene = lista.PrepareRange(this, risorsa, inizio, fine);
  // The contents are kept and only the missing ends are loaded. Going from days 10-20 to 8-22
  // searches 8-10 and 20-22, with check ranges 9-11 and 19-21 around the seams, where an event
  // already listed can turn up again.
  if (mantiene) {
    if (inizio < vecchioInizio) {
      const int g = NumeroGiorno(vecchioInizio);
      lista.SetCheckRange(g - 1, g + 1);
      AddEventsInRange(lista, inizio, vecchioInizio, risorse);
    }
    if (fine > vecchiaFine) {
      const int g = NumeroGiorno(vecchiaFine);
      lista.SetCheckRange(g - 1, g + 1);
      AddEventsInRange(lista, vecchiaFine, fine, risorse);
    }
    lista.SetCheckRange(0, 0);
  } else {
    AddEventsInRange(lista, inizio, fine, risorse);
  }
  lista.EndPopulate();
  return lista.Count() > 0;
}

bool SchedulerStorage::GetReminderEvents(DataOra quando, SchedulerFilteredEventList& lista) {
  if (caricamento_) return false;
  lista.Init(this, true, NessunaData, quando + 14);
  lista.ReminderEventsOnly = true;
  lista.Now = OraPromemoria ? OraPromemoria() : Adesso();
  for (const auto& e : eventi_) lista.AddEvent(e.get(), VarNull(), true);
  lista.EndPopulate();
  return lista.Count() > 0;
}

SchedulerEvent* SchedulerStorage::CreateOccurrence(SchedulerEvent& pattern, DataOra data, agenda::EventType tipo) {
  if ((tipo != agenda::EventType::etException && tipo != agenda::EventType::etCustom) ||
      pattern.EventType() != agenda::EventType::etPattern)
    return nullptr;
  pattern.CheckDataValid();
  const int giorno = NumeroGiorno(data);
  // The search starts one duration before the date, though not before the pattern does, and ends
  // seven days after it.
  SchedulerOccurrenceCalculator c(pattern, std::max(pattern.Start(), ParteData(data) - pattern.Duration()), data + 7, false);
  while (c.GetNextOccurrence()) {
    SchedulerEvent* eccezione = nullptr;
    // An occurrence that already has its own event is passed over. In a daily pattern whose
    // requested day was already changed, the next one falls a day later and the answer is nullptr.
    if (pattern.FindExceptionByIndex(c.Index(), eccezione)) continue;
    const int g = NumeroGiorno(c.OccurrenceStart());
    if (giorno < g) return nullptr;
    if (giorno > g) continue;
    SchedulerEvent* o = createEvent();
    // The copy comes first, since the calls below replace the pattern's times, type and ids with
    // those of the occurrence. The result stays new and in editing until the caller posts it.
    o->Assign(pattern);
    o->SetStart(c.OccurrenceStart());
    o->SetFinish(c.OccurrenceFinish());
    o->SetRecurrenceIndex(c.Index());
    o->SetEventType(tipo);
    o->SetParentID(pattern.ID());
    o->SetPattern(&pattern);
    o->RecurrenceInfo().SetOriginalStart(c.OccurrenceStart());
    return o;
  }
  return nullptr;
}

// ---- holidays ----

void SchedulerStorage::GenerateHolidayEvents(const QVariant& risorsa) {
  Blocco blocco(*this);
  for (const Festivita& f : std::as_const(Holidays)) {
    if (!f.visibile) continue;
    SchedulerEvent* e = createEvent();
    e->SetCaption(f.testo);
    e->SetAllDayEvent(true);
    e->SetStart(ParteData(f.data));
    // An all-day event ends at midnight of the following day.
    e->SetFinish(ParteData(f.data) + 1.0);
    e->SetState(stato_evento::Free);
    e->SetResourceID(risorsa);
    if (!f.ricorrenza.isEmpty()) {
      e->SetEventType(agenda::EventType::etPattern);
      e->SetRecurrenceInfoValue(f.ricorrenza);
    }
    PostEvent(*e);
  }
}

// Dates follow the order of Holidays, not the calendar, and a date shared by two holidays appears
// twice. A recurring holiday is expanded through a temporary pattern event that belongs to no
// storage.
void SchedulerStorage::PopulateHolidayDates(QList<DataOra>* elenco, bool soloVisibili, bool svuota, DataOra inizio,
                                            DataOra fine) const {
  if (!elenco) return;
  if (svuota) elenco->clear();
  for (const Festivita& f : Holidays) {
    if (soloVisibili && !f.visibile) continue;
    if (f.ricorrenza.isEmpty()) {
      if (ParteData(f.data) >= ParteData(inizio) && ParteData(f.data) <= fine) elenco->append(ParteData(f.data));
      continue;
    }
    SchedulerEvent modello(nullptr);
    modello.SetStart(ParteData(f.data));
    modello.SetFinish(ParteData(f.data) + 1.0);
    modello.SetEventType(agenda::EventType::etPattern);
    modello.SetRecurrenceInfoValue(f.ricorrenza);
    SchedulerOccurrenceCalculator c(modello, inizio, fine, false);
    while (c.GetNextOccurrence()) elenco->append(ParteData(c.OccurrenceStart()));
  }
}

bool SchedulerStorage::GetHolidayNamesByDate(QStringList& nomi, bool soloVisibili, DataOra data) const {
  nomi.clear();
  for (const Festivita& f : Holidays) {
    if (soloVisibili && !f.visibile) continue;
    QList<DataOra> giorni;
    SchedulerStorage* io = const_cast<SchedulerStorage*>(this);
    // Holidays holds only f during the call, so a date found must be its own. The saved list
    // shares the original buffer, which keeps f and the loop's iterators valid until it is put
    // back.
    const QList<Festivita> salvate = std::exchange(io->Holidays, {f});
    PopulateHolidayDates(&giorni, soloVisibili, true, ParteData(data), ParteData(data));
    io->Holidays = salvate;
    if (!giorni.isEmpty()) nomi.append(f.testo);
  }
  return !nomi.isEmpty();
}

// ---- resources ----

QVariant SchedulerStorage::ResourceIDs(int i) const {
  const SchedulerStorageResourceItem* r = risorse_.Item(i);
  return r ? r->ResourceID() : QVariant();
}

QString SchedulerStorage::ResourceNames(int i) const { return risorse_.GetResourceName(risorse_.Item(i)); }

bool SchedulerStorage::IsResourceKnown(const QVariant& id) const { return risorse_.IsResourceVisible(id); }

void SchedulerStorage::RisorseCambiate() {
  if (caricamento_) return;
  // The structure is rebuilt before the listeners are told. Inside a bracket both the rebuild and
  // the notice wait for its close.
  StructureChanged();
  NotifyChanged();
}

}  // namespace agenda
