// The event's operations that need its storage: editing, copying, deleting,
// occurrences of a pattern, sharing with resources and the day and conflict tests.

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

namespace agenda {

namespace {
// A null or empty id matches nothing, not even another empty one.
bool stessoId(const QVariant& a, const QVariant& b) {
  return !VarIsNullOrEmpty(a) && !VarIsNullOrEmpty(b) && ConfrontaVarianti(a, b) == 0;
}

// Keeps the storage's update bracket open for the scope.
struct Aggiornamento {
  explicit Aggiornamento(StorageEventi* s) : s_(s) {
    if (s_) s_->BeginUpdate();
  }
  ~Aggiornamento() {
    if (s_) s_->EndUpdate();
  }
  StorageEventi* s_;
};
}  // namespace

// ---- editing ----

void SchedulerEvent::BeginEditing() {
  // Nested calls only raise the count; the outermost one takes the working copy. It is filled in a
  // local first, so modifica_ is still unset while GetValueByIndex reads the slots.
  if (contaModifica_ == 0) {
    QVector<QVariant> copia(record_.size());
    for (int i = 0; i < copia.size(); ++i) copia[i] = GetValueByIndex(i);
    modifica_ = std::move(copia);
  }
  ++contaModifica_;
}

void SchedulerEvent::EndEditing() {
  if (contaModifica_ <= 0) return;
  // Runs while the count is still 1 and modifica_ is still set, because both are cleared below. A
  // new event is skipped here: Post() hands it to the storage.
  if (contaModifica_ == 1 && !(storage_ && storage_->IsNewEvent(*this))) ApplyChanges();
  if (--contaModifica_ == 0) {
    modifica_.reset();
    SetIsDataValid(false);
  }
}

// Only the outermost level drops the working copy. At depth 2 the count falls to 1, and as
// modificato_ is already false, the outer EndEditing posts nothing unless a later change sets it
// again.
void SchedulerEvent::Cancel() {
  modificato_ = false;
  if (contaModifica_ != 1) {
    if (contaModifica_ > 0) --contaModifica_;
    return;
  }
  contaModifica_ = 0;
  modifica_.reset();
  SetIsDataValid(false);
  // The storage may free a new event that was never posted: nothing after this.
  if (storage_) storage_->CancelEvent(*this);
}

void SchedulerEvent::Post() {
  // Works only inside the outermost edit: at depth 0 or 2, or for an event that is not new,
  // nothing happens.
  if (contaModifica_ == 1 && storage_ && storage_->IsNewEvent(*this)) storage_->PostEvent(*this);
}

bool SchedulerEvent::ApplyChanges() {
  // Having nothing to post counts as success, and so does an event without storage.
  if (!modificato_ || !storage_) return true;
  Aggiornamento aggiornamento(storage_);
  const bool ok = storage_->PostEventChanges(*this);
  modificato_ = false;
  storage_->NotifyChanged();
  return ok;
}

// ---- copying ----

void SchedulerEvent::Assign(const SchedulerEvent& altro) {
  if (&altro == this) return;
  BeginEditing();
  data_ = altro.data_;
  // Only the slots both events have are copied: with 12 here and 10 in the source, the last two
  // keep their values.
  const int n = std::min(ValueCount(), altro.ValueCount());
  for (int i = 0; i < n; ++i) ScriviSlot(i, altro.GetValueByIndex(i));
  // The source's pattern_ is not taken over, so Delete and GetOccurrence set it themselves after
  // Assign.
  if (EventType() == agenda::EventType::etNone) pattern_ = nullptr;
  modificato_ = true;
  SetIsDataValid(false);
  EndEditing();
}

void SchedulerEvent::AssignAttributes(const SchedulerEvent& sorgente, bool usaTempi) {
  // With this bracket open, any edit a setter opens is nested, so ApplyChanges runs at most once,
  // from the last EndEditing.
  BeginEditing();
  if (usaTempi) {
    SetStart(sorgente.Start());
    SetFinish(sorgente.Finish());
  }
  SetCaption(sorgente.Caption());
  SetMessage(sorgente.Message());
  SetState(sorgente.State());
  SetLabelColor(sorgente.LabelColor());
  SetFieldValue(CampoResourceID, sorgente.GetFieldValueDef(CampoResourceID, VarNull()));
  EndEditing();
}

// ---- deleting ----

void SchedulerEvent::Delete() {
  if (!storage_) return;
  switch (EventType()) {
    // An occurrence is not deleted itself: a new event is created as its copy and made an
    // exception of the same pattern.
    case agenda::EventType::etOccurrence: {
      Aggiornamento aggiornamento(storage_);
      SchedulerEvent* eccezione = storage_->createEvent();
      if (!eccezione) return;
      // Assign comes first because it copies the slots; the parent, pattern and type set
      // afterwards would otherwise be overwritten.
      eccezione->Assign(*this);
      // The occurrences the views make carry their pattern's id.
      eccezione->SetParentID(pattern_ && pattern_ != this && !pattern_->ID().isNull() ? pattern_->ID() : ID());
      eccezione->SetPattern(pattern_);
      eccezione->SetEventType(agenda::EventType::etException);
      break;
    }
    case agenda::EventType::etCustom: {
      Aggiornamento aggiornamento(storage_);
      // A custom event already has its own record, so that record becomes the exception and no
      // second one is created.
      SetEventType(agenda::EventType::etException);
      break;
    }
    default:
      storage_->DeleteEvent(*this);
  }
}

void SchedulerEvent::DeleteExceptions() {
  if (!HasExceptions() || !storage_) return;
  Aggiornamento aggiornamento(storage_);
  // The chain is copied into a list before any link is cut, so the loop does not depend on link_
  // while it clears and deletes the events.
  const QList<SchedulerEvent*> catena = GetRecurrenceChain();
  link_ = nullptr;
  for (SchedulerEvent* e : catena) {
    e->link_ = nullptr;
    storage_->DeleteEvent(*e);
  }
}

void SchedulerEvent::RemoveRecurrence() {
  if (EventType() != agenda::EventType::etPattern) return;
  DeleteExceptions();
  SetEventType(agenda::EventType::etNone);
}

SchedulerEvent* SchedulerEvent::GetOccurrence(DataOra data) {
  if (EventType() != agenda::EventType::etPattern) return nullptr;
  const int giorno = NumeroGiorno(data);
  // An event already in the chain wins over a computed occurrence. The early exit relies on the
  // chain being in rising order of original date: looking for day 103 among 101 and 105, the
  // search stops at 105.
  for (SchedulerEvent* e : GetRecurrenceChain()) {
    const int originale = NumeroGiorno(e->GetOriginalDate());
    if (originale == giorno) return e;
    if (originale > giorno) break;
  }
  SchedulerOccurrenceCalculator calcolatore(*this, ParteData(data), ParteData(data), false);
  while (calcolatore.GetNextOccurrence()) {
    // The calculator is asked for this one day, but an occurrence counts only if it starts on it;
    // one that began the day before is passed over.
    if (NumeroGiorno(calcolatore.OccurrenceStart()) != giorno) continue;
    SchedulerEvent* o = storage_ ? storage_->createEvent() : nullptr;
    if (!o) return nullptr;
    // Assign brings in the pattern's own times and type, so everything that makes this an
    // occurrence has to be set after it.
    o->Assign(*this);
    o->SetStart(calcolatore.OccurrenceStart());
    o->SetFinish(calcolatore.OccurrenceFinish());
    o->SetRecurrenceIndex(calcolatore.Index());
    o->SetEventType(agenda::EventType::etOccurrence);
    o->SetParentID(ID());
    o->SetPattern(this);
    return o;
  }
  return nullptr;
}

DataOra SchedulerEvent::GetOriginalDate() const {
  const agenda::EventType t = EventType();
  if ((t != agenda::EventType::etException && t != agenda::EventType::etCustom) || !pattern_ || pattern_ == this)
    return Start();
  const int cercato = RecurrenceIndex();
  // A custom event may have been moved, so its original date is found by walking the pattern from
  // its start until the index matches. If the index never turns up, the event's own start is used.
  SchedulerOccurrenceCalculator calcolatore(*pattern_, pattern_->Start(), GiornoFineAperta, false);
  while (calcolatore.GetNextOccurrence())
    if (calcolatore.Index() == cercato) return calcolatore.OccurrenceStart();
  return Start();
}

// ---- resources ----

void SchedulerEvent::ShareWithResource(const QVariant& id) {
  if (VarIsNullOrEmpty(id) || IsSharedWithResource(id)) return;
  const QVariant attuale = ResourceID();
  if (attuale.isNull()) {
    SetResourceID(id);
    return;
  }
  // A single id 5 shared with 7 becomes the list 5, 7. A null in first place is filled instead of
  // kept, so a list holding just a null becomes plain 7.
  QVariantList ids = VarIsArray(attuale) ? attuale.toList() : QVariantList{attuale};
  if (!ids.isEmpty() && ids.first().isNull())
    ids[0] = id;
  else
    ids.append(id);
  SetResourceID(ids.size() == 1 ? ids.first() : QVariant(ids));
}

void SchedulerEvent::UnshareWithResource(const QVariant& id) {
  if (VarIsNullOrEmpty(id) || !IsSharedWithResource(id)) return;
  const QVariant attuale = ResourceID();
  if (!VarIsArray(attuale)) {
    if (stessoId(attuale, id)) SetResourceID(VarNull());
    return;
  }
  // The list is rebuilt without the id: 5, 7 less 7 is stored as plain 5, and removing the last id
  // leaves null.
  QVariantList altri;
  for (const QVariant& v : attuale.toList())
    if (!stessoId(v, id)) altri.append(v);
  // A one-element array is stored as its element.
  if (altri.isEmpty())
    SetResourceID(VarNull());
  else
    SetResourceID(altri.size() == 1 ? altri.first() : QVariant(altri));
}

void SchedulerEvent::ReplaceResourceID(const QVariant& id) {
  // An event for which Shared() holds keeps its resources and gains this one; otherwise the id
  // takes the place of the old value.
  if (Shared())
    ShareWithResource(id);
  else
    SetResourceID(id);
}

bool SchedulerEvent::IsSharedWithResource(const QVariant& id) const {
  const QVariant attuale = ResourceID();
  if (VarIsArray(attuale)) {
    // The id may itself be a list, and one id in common is enough.
    const QVariantList cercati = VarIsArray(id) ? id.toList() : QVariantList{id};
    for (const QVariant& v : attuale.toList())
      for (const QVariant& c : cercati)
        if (stessoId(v, c)) return true;
    return false;
  }
  // Against a single or null resource, a null id matches; against a list, it does not.
  return id.isNull() || stessoId(attuale, id);
}

bool SchedulerEvent::IsResourceEvent(const QVariant& idRisorsa, bool anchesenzaRisorsa) const {
  // A null resource asks for no filtering, so every event passes.
  if (idRisorsa.isNull()) return true;
  if (anchesenzaRisorsa && ResourceID().isNull()) return true;
  return !ResourceID().isNull() && IsSharedWithResource(idRisorsa);
}

// ---- queries ----

bool SchedulerEvent::IsDayEvent(int giorno) const {
  CheckDataValid();
  const DataOra g = giorno;
  // The finish is exclusive: an event from 10.0 to 11.0 is on day 10 but not on day 11. The next
  // test lets in an event of no length, such as 11.0 to 11.0, on its own day.
  if (g < info_.Finish) return giorno >= info_.DayStart;
  if (g == info_.Finish) return info_.DayStart == giorno;
  return false;
}

bool SchedulerEvent::IntersectsDays(int primo, int ultimo) const {
  // A pattern passes for any range, without its occurrences being computed.
  if (EventType() == agenda::EventType::etPattern) return true;
  return Start() <= static_cast<DataOra>(ultimo) && Finish() >= static_cast<DataOra>(primo);
}

void SchedulerEvent::GetTimeRange(DataOra& inizio, DataOra& fine) const {
  inizio = Start();
  fine = Finish();
}

bool SchedulerEvent::Conflicts(bool escludiSenzaRisorsa) const {
  CheckDataValid();
  if (State() == stato_evento::Free || !storage_) return false;
  DataOra fine = Finish();
  // A recurring event is checked well past its first finish, so that later dates enter the search
  // too.
  if (EventType() == agenda::EventType::etPattern || skipExceptions_) fine += SearchRangeDays;
  return storage_->EventConflicts(*this, Start(), fine, escludiSenzaRisorsa);
}

}  // namespace agenda
