/*
 * Holds one calendar event as a vector of field values and derives from it the times, options,
 * resources and visibility callers ask for. Setters go through SetFieldValue and SetValueByIndex,
 * which write the record or an edit buffer, tell the storage and clear datiValidi_; the next read
 * through Info rebuilds the cached block in CaricaDatiEvento. Clearing that flag also reaches the
 * parent group, the children and the linked events, whose times can depend on this one. Stored
 * times carry the storage's time bias, which getters subtract and setters add.
 */
#include "agenda/storage/SchedulerEvent.h"

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/StorageEventi.h"
#include "agenda/storage/TaskLinks.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <algorithm>

namespace agenda {

// Falls back to the default for a null and also for content that isn't an integer: the text "12"
// gives 12, the text "abc" gives the default.
int InteroDa(const QVariant& v, int predefinito) {
  if (v.isNull()) return predefinito;
  bool ok = false;
  const int r = v.toInt(&ok);
  return ok ? r : predefinito;
}

// Accepts the forms a date can arrive in: the wrapped day number, Qt dates, ISO text and plain
// numbers. Text that isn't an ISO date leaves the switch and is tried as a number, so "45000.5"
// gives 45000.5; what fails there too gives the default.
DataOra DataOraDaVariant(const QVariant& v, DataOra predefinito) {
  if (v.isNull()) return predefinito;
  if (v.typeId() == qMetaTypeId<ValoreDataOra>()) return v.value<ValoreDataOra>().giorni;
  switch (v.typeId()) {
    case QMetaType::QDateTime: return DataOraDa(v.toDateTime());
    case QMetaType::QDate: return DataOraDa(v.toDate());
    case QMetaType::QString: {
      const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
      if (dt.isValid()) return DataOraDa(dt);
      break;
    }
    default: break;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : predefinito;
}

namespace {
bool eRicorrente(EventType t) { return t != agenda::EventType::etNone; }
}  // namespace

// The record gets one null slot per field the storage knows, or just the standard fields when
// there is no storage. The helper objects receive a reference to this event, so they belong to it
// and must not outlive it.
SchedulerEvent::SchedulerEvent(StorageEventi* storage)
    : storage_(storage),
      record_(storage ? storage->FieldCount() : PrimoCampoPersonalizzato),
      recurrenceInfo_(std::make_unique<SchedulerEventRecurrenceInfo>(*this)),
      taskLinks_(std::make_unique<SchedulerEventLinks>(*this)),
      groupItems_(std::make_unique<SchedulerEventGroupItems>(*this)) {}

SchedulerEvent::~SchedulerEvent() {
  // Nobody may keep pointing at a freed event: leave the group, free the children,
  // drop our links and the links others hold to us.
  inEliminazione_ = true;
  // The flag set above matters here: RemoveGroupChild sees it and doesn't write a new GroupID into
  // an event being destroyed. TaskLinksChanged checks it too, so clearing the links below stores
  // nothing.
  if (parentGroup_) parentGroup_->RemoveGroupChild(this);
  for (SchedulerEvent* figlio : std::as_const(groupItems_->figli_)) {
    // The child's pointer is cleared before its data is invalidated, otherwise the invalidation
    // would travel back into this event.
    figlio->parentGroup_ = nullptr;
    figlio->SetIsDataValid(false);
  }
  groupItems_->figli_.clear();
  taskLinks_->Clear();
  RemoveFromTaskLinkOwners();
}

double SchedulerEvent::TimeBias() const { return storage_ ? storage_->TimeBias() : 0.0; }

void SchedulerEvent::SetID(const QVariant& id) {
  id_ = id;
  // While the storage loads or rebuilds its structure, a new identity also cuts the tie to the
  // pattern.
  if (storage_ && (storage_->IsLoading() || storage_->IsUpdatingStructure())) pattern_ = nullptr;
  SetIsDataValid(false);
}

// Dependents are told just when the flag goes from valid to invalid. The flag is cleared before
// the call, so a group and its child, which invalidate one another, stop after one round instead
// of recursing without end.
void SchedulerEvent::SetIsDataValid(bool v) {
  if (v) {
    datiValidi_ = true;
  } else if (datiValidi_) {
    datiValidi_ = false;
    InvalidateDependents();
  }
}

// Goes up to the group, across to the events this one links to and down to the children. Those
// dependents pass it on in turn, if their own data was valid.
void SchedulerEvent::InvalidateDependents() {
  if (parentGroup_) parentGroup_->SetIsDataValid(false);
  for (int i = 0; i < taskLinks_->Count(); ++i)
    if (SchedulerEvent* collegato = taskLinks_->Item(i)->Link()) collegato->SetIsDataValid(false);
  for (SchedulerEvent* figlio : std::as_const(groupItems_->figli_)) figlio->SetIsDataValid(false);
}

// ---- values ----

QVariant SchedulerEvent::GetValueByIndex(int indice) const {
  const QVector<QVariant>& valori = Valori();
  if (indice < 0 || indice >= valori.size()) return QVariant();
  const QVariant& v = valori[indice];
  // Occurrences, exceptions and custom events with a null in an inheritable field show their
  // pattern's value. The test against this guards against an event that is its own pattern, which
  // would recurse forever.
  if (v.isNull() && pattern_ && pattern_ != this && IsPatternInheritedField(indice)) {
    const agenda::EventType t = EventType();
    if (t == agenda::EventType::etOccurrence || t == agenda::EventType::etException || t == agenda::EventType::etCustom)
      return pattern_->GetValueByIndex(indice);
  }
  return v;
}

// Reads just the event's own record, without the pattern's values that GetValueByIndex may supply.
// The cache loader and the type getters use it, so they see what this event itself stores.
QVariant SchedulerEvent::GetFieldValueDef(int indice, const QVariant& predefinito) const {
  const QVector<QVariant>& valori = Valori();
  if (indice < 0 || indice >= valori.size()) return predefinito;
  const QVariant& v = valori[indice];
  return v.isNull() ? predefinito : v;
}

void SchedulerEvent::SetFieldValue(int indice, const QVariant& valore) {
  SetIsDataValid(false);
  SetValueByIndex(indice, valore);
}

// The central write path. An ID goes to SetID, and an index outside the record is reported to the
// storage and dropped. After that the route depends on the storage: none at all, an in-memory
// write with notifications, or an edit that ends in a post.
void SchedulerEvent::SetValueByIndex(int indice, const QVariant& valore) {
  if (indice == IndiceCampoID) {
    SetID(valore);
    return;
  }
  if (indice < 0 || indice >= record_.size()) {
    if (storage_) storage_->SegnalaErrore(TestiStorageEventi().indiceFuoriLimiti.arg(indice));
    return;
  }
  modificato_ = true;
  SetIsDataValid(false);
  if (!storage_) {
    record_[indice] = valore;
    return;
  }
  const bool ricostruendo = storage_->IsLoading() || storage_->IsUpdatingStructure();
  if (!storage_->IsNewEvent(*this) && (!storage_->IsDataBound() || ricostruendo)) {
    // An open edit collects the value in its buffer, so record_ keeps the old one until the edit
    // closes. During a structure update the record itself is written, even with an edit open.
    if (modifica_ && !ricostruendo)
      (*modifica_)[indice] = valore;
    else
      record_[indice] = valore;
    if (!storage_->IsLoading()) storage_->DoEventModified(*this);
    storage_->EventValueChanged(*this, indice);
    storage_->NotifyChanged();
    return;
  }
  // A new event, or a stored one of the data-bound storage: an equal value is no
  // change, and a write outside an edit is applied (and posted) at once.
  if (storage_->IsLoading()) return;
  const QVariant& attuale = Valori()[indice];
  // Type and null state are compared as well as value, so a null replacing an empty string, or an
  // integer replacing the same number held as text, still counts as a change.
  if (attuale.typeId() == valore.typeId() && attuale.isNull() == valore.isNull() && attuale == valore) return;
  // The surrounding pair makes a lone write a complete edit. Inside an edit already open it nests,
  // and the outer EndEditing remains the one that closes it.
  BeginEditing();
  storage_->SetEventValue(*this, indice, valore);
  storage_->EventValueChanged(*this, indice);
  EndEditing();
}

// Writes a slot with no bounds message, no notification and no edit of its own, unlike
// SetValueByIndex. The buffer is the target while an edit is open; an index outside the record is
// ignored.
void SchedulerEvent::ScriviSlot(int indice, const QVariant& valore) {
  if (indice == IndiceCampoID) {
    SetID(valore);
    return;
  }
  if (indice < 0 || indice >= record_.size()) return;
  if (modifica_)
    (*modifica_)[indice] = valore;
  else
    record_[indice] = valore;
  SetIsDataValid(false);
}

// Copies the buffer into the record but leaves the edit open, whereas ChiudiModifica moves it
// there and ends the edit.
void SchedulerEvent::ScambiaRecordModifica() {
  if (modifica_) record_ = *modifica_;
  SetIsDataValid(false);
}

void SchedulerEvent::ChiudiModifica() {
  if (modifica_) record_ = std::move(*modifica_);
  modifica_.reset();
  contaModifica_ = 0;
  modificato_ = false;
  SetIsDataValid(false);
}

// Vectors of equal length are replaced whole. With different lengths just the common leading slots
// are copied, and the rest of this record keeps its values.
void SchedulerEvent::ImpostaValori(const QVector<QVariant>& valori) {
  if (valori.size() != record_.size()) {
    for (int i = 0; i < std::min(valori.size(), record_.size()); ++i) ScriviSlot(i, valori[i]);
    return;
  }
  if (modifica_)
    *modifica_ = valori;
  else
    record_ = valori;
  SetIsDataValid(false);
}

// Brings the loaded vector to this record's length, padding with nulls or cutting the surplus. The
// flag is cleared directly, so loading a row doesn't set off invalidation in other events.
void SchedulerEvent::CaricaRecord(QVector<QVariant> valori, const QVariant& id) {
  valori.resize(record_.size());
  record_ = std::move(valori);
  id_ = id;
  datiValidi_ = false;
}

// Follows a change in the storage's field list. The removal comes before the resize: going from 26
// slots to 25 with rimossa 24, the old slot 25 moves to 24, while resizing first would have thrown
// it away. An open edit buffer is adapted the same way, so both stay aligned. A negative index
// skips its step.
void SchedulerEvent::AdattaRecord(int campi, int vuota, int rimossa) {
  const auto adatta = [&](QVector<QVariant>& r) {
    if (rimossa >= 0 && rimossa < r.size()) r.remove(rimossa);
    r.resize(campi);
    if (vuota >= 0 && vuota < r.size()) r[vuota] = QVariant();
  };
  adatta(record_);
  if (modifica_) adatta(*modifica_);
  SetIsDataValid(false);
}

bool SchedulerEvent::errore(QString* dest, const QString& testo) const {
  if (dest) *dest = testo;
  return false;
}

// Looks in the event's own record, so a null isn't replaced by the pattern's value. On failure the
// output value is left as it was and the message goes to err, if given.
bool SchedulerEvent::GetCustomFieldValueByName(const QString& nome, QVariant& valore, QString* err) const {
  const int indice = storage_ ? storage_->CustomFieldIndexByName(nome) : -1;
  if (indice < 0) return errore(err, TestiStorageEventi().nomeCampoNonValido);
  valore = GetFieldValueDef(indice, VarNull());
  return true;
}

bool SchedulerEvent::GetCustomFieldValueByIndex(int posizione, QVariant& valore, QString* err) const {
  const int indice = PrimoCampoPersonalizzato + posizione;
  if (posizione < 0 || indice >= record_.size()) return errore(err, TestiStorageEventi().campoPersonalizzatoNonValido);
  valore = GetFieldValueDef(indice, VarNull());
  return true;
}

// The storage passed in must be the one this event belongs to, because a field index has meaning
// just within its own storage. This getter goes through GetValueByIndex, so inherited values can
// appear.
bool SchedulerEvent::GetCustomFieldValue(const StorageEventi* storage, int indiceCampo, QVariant& valore,
                                         QString* err) const {
  if (storage == nullptr || storage != storage_ || indiceCampo < PrimoCampoPersonalizzato ||
      indiceCampo >= record_.size())
    return errore(err, TestiStorageEventi().campoPersonalizzatoNonValido);
  valore = GetValueByIndex(indiceCampo);
  return true;
}

bool SchedulerEvent::SetCustomFieldValueByName(const QString& nome, const QVariant& valore, QString* err) {
  const int indice = storage_ ? storage_->CustomFieldIndexByName(nome) : -1;
  if (indice < 0) return errore(err, TestiStorageEventi().campoPersonalizzatoNonValido);
  SetFieldValue(indice, valore);
  return true;
}

bool SchedulerEvent::SetCustomFieldValueByIndex(int posizione, const QVariant& valore, QString* err) {
  const int indice = PrimoCampoPersonalizzato + posizione;
  if (posizione < 0 || indice >= record_.size()) return errore(err, TestiStorageEventi().campoPersonalizzatoNonValido);
  SetFieldValue(indice, valore);
  return true;
}

bool SchedulerEvent::SetCustomFieldValue(const StorageEventi* storage, int indiceCampo, const QVariant& valore,
                                         QString* err) {
  if (storage == nullptr || storage != storage_ || indiceCampo < PrimoCampoPersonalizzato ||
      indiceCampo >= record_.size())
    return errore(err, TestiStorageEventi().campoPersonalizzatoNonValido);
  SetFieldValue(indiceCampo, valore);
  return true;
}

// An unknown name gives a null, the same result as a field that holds no value.
QVariant SchedulerEvent::CustomField(const QString& nome) const {
  QVariant v;
  return GetCustomFieldValueByName(nome, v) ? v : VarNull();
}

// ---- the cached block ----

bool SchedulerEvent::HaDipendenzeDiTempo() const {
  return (info_.Options & opzioni_evento::IsGroup) != 0 || groupItems_->HasChildren() || parentGroup_ != nullptr ||
         taskLinks_->Count() > 0 || !taskLinkOwners_.isEmpty();
}

void SchedulerEvent::CaricaDatiEvento() const {
  // The flag is raised before the work starts: getters called during the load, such as those the
  // time calculator uses, then read the partly filled block instead of starting the load again.
  datiValidi_ = true;
  inCaricamento_ = true;
  EventCalculatedInfo& i = info_;
  const int tipo = InteroDa(GetFieldValueDef(CampoEventType, 0), 0);
  // A stored type outside 0 to 4 is treated as a plain event rather than cast to a value the enum
  // doesn't have.
  i.EventType = (tipo >= 0 && tipo <= 4) ? static_cast<agenda::EventType>(tipo) : agenda::EventType::etNone;
  const bool ricorrente = eRicorrente(i.EventType);
  i.State = InteroDa(GetFieldValueDef(CampoState, 0), 0);
  const QVariant ricorrenza = GetFieldValueDef(CampoRecurrenceInfo, QVariant());
  i.RecurrenceInfo = ricorrenza.isNull() ? QByteArray() : ricorrenza.toByteArray();
  i.ActualStart = InteroDa(GetFieldValueDef(CampoActualStart, QVariant()), ricorrente ? 0 : i.DayStart);
  i.ActualFinish = InteroDa(GetFieldValueDef(CampoActualFinish, QVariant()), ricorrente ? GiornoFineAperta : i.DayFinish);

  i.ResourceID = UnpackValue(GetFieldValueDef(CampoResourceID, VarNull()));
  if (i.ResourceID.isNull()) i.ResourceID = VarNull();
  i.ResourceIDHashTable.clear();
  if (VarIsArray(i.ResourceID)) {
    const QVariantList ids = i.ResourceID.toList();
    // A shared event is visible as soon as one of its resources is known to the storage. With
    // known users 7 and 9, an event for 12 and 9 is shown and one for 12 alone is not; an event
    // without a resource is shown.
    i.Visible = false;
    for (int k = 0; k < ids.size(); ++k) {
      i.ResourceIDHashTable.insert(ids[k].toString(), k);
      if (!storage_ || storage_->IsResourceKnown(ids[k])) i.Visible = true;
    }
  } else if (i.ResourceID.isNull()) {
    i.Visible = true;
  } else {
    i.ResourceIDHashTable.insert(i.ResourceID.toString(), 0);
    i.Visible = !storage_ || storage_->IsResourceKnown(i.ResourceID);
  }

  // An event that stores no options of its own takes those of its pattern. A pattern, or an event
  // without one, starts from 0.
  const int opzioniPredefinite = (pattern_ && pattern_ != this && i.EventType != agenda::EventType::etPattern) ? pattern_->Options() : 0;
  i.Options = InteroDa(GetFieldValueDef(CampoOptions, QVariant()), opzioniPredefinite);

  i.Start = StoredStart();
  i.Finish = StoredFinish();
  i.Duration = i.Finish - i.Start;
  if (HaDipendenzeDiTempo()) {
    // Reads made during the calculation (completed duration, the group's span)
    // see the stored times until the calculated ones replace them.
    SchedulerEventTimeCalculator calcolatore(*this);
    calcolatore.Calculate();
    i.Start = calcolatore.Start();
    i.Finish = calcolatore.Finish();
    i.Duration = TroncaAlMinuto(calcolatore.Duration());
  }
  // Computed after the calculator has run, so the day numbers match the effective times rather
  // than the stored ones.
  i.DayStart = NumeroGiorno(i.Start);
  i.DayFinish = NumeroGiorno(i.Finish);
  inCaricamento_ = false;
}

void SchedulerEvent::CheckDataValid() const {
  if (!datiValidi_) CaricaDatiEvento();
}

const EventCalculatedInfo& SchedulerEvent::Info() const {
  CheckDataValid();
  return info_;
}

// Takes the time straight from the record and removes the bias, without the effect of groups and
// links that Start includes. A missing value counts as 0 before the bias is taken off.
DataOra SchedulerEvent::StoredStart() const {
  return DataOraDaVariant(GetFieldValueDef(CampoStart, QVariant()), 0.0) - TimeBias();
}

DataOra SchedulerEvent::StoredFinish() const {
  return DataOraDaVariant(GetFieldValueDef(CampoFinish, QVariant()), 0.0) - TimeBias();
}

DataOra SchedulerEvent::Start() const { return Info().Start; }
DataOra SchedulerEvent::Finish() const { return Info().Finish; }
DataOra SchedulerEvent::Duration() const { return TroncaAlMinuto(Info().Duration); }
int SchedulerEvent::State() const { return Info().State; }
int SchedulerEvent::Options() const { return Info().Options; }
int SchedulerEvent::ActualStart() const { return Info().ActualStart; }
int SchedulerEvent::ActualFinish() const { return Info().ActualFinish; }
int SchedulerEvent::DayStart() const { return Info().DayStart; }
int SchedulerEvent::DayFinish() const { return Info().DayFinish; }
bool SchedulerEvent::Visible() const { return Info().Visible; }
QVariant SchedulerEvent::ResourceID() const { return Info().ResourceID; }
DataOra SchedulerEvent::UTCStart() const { return TroncaAlMinuto(Start() + TimeBias()); }
DataOra SchedulerEvent::UTCFinish() const { return TroncaAlMinuto(Finish() + TimeBias()); }

bool SchedulerEvent::GetRecurrenceInfoValue(QByteArray& valore) const {
  valore = Info().RecurrenceInfo;
  return !valore.isEmpty();
}

void SchedulerEvent::SetRecurrenceInfoValue(const QByteArray& valore) { SetFieldValue(CampoRecurrenceInfo, valore); }

// ---- times ----

void SchedulerEvent::ScriviTempo(int indice, DataOra v) { SetFieldValue(indice, TroncaAlMinuto(v) + TimeBias()); }

// Moves the start alone; the finish stays where it was, so the duration changes. The reminder
// follows, because its date is derived from the start.
void SchedulerEvent::SetStart(DataOra v) {
  ScriviTempo(CampoStart, v);
  UpdateReminderDate();
}

void SchedulerEvent::SetFinish(DataOra v) { ScriviTempo(CampoFinish, v); }

// Expressed as a new finish counted from the current start, so the start must be set first when
// both change.
void SchedulerEvent::SetDuration(DataOra v) {
  SetFinish(Start() + TroncaAlMinuto(v));
  CheckDataValid();
}

void SchedulerEvent::SetUTCStart(DataOra v) { SetStart(v - TimeBias()); }
void SchedulerEvent::SetUTCFinish(DataOra v) { SetFinish(v - TimeBias()); }

// Minutes become a fraction of a day: 15 minutes before a start at 10:00 gives a reminder at
// 09:45. The dismiss date is put on the day before the reminder.
void SchedulerEvent::UpdateReminderDate() {
  const DataOra promemoria = Start() - ReminderMinutesBeforeStart() / 1440.0;
  SetReminderDate(promemoria);
  recurrenceInfo_->SetDismissDate(NumeroGiorno(promemoria) - 1);
}

// ---- options ----

void SchedulerEvent::ImpostaBitOpzione(int bit, bool v) {
  int parola = Options();
  parola = v ? (parola | bit) : (parola & ~bit);
  SetFieldValue(CampoOptions, parola);
}

bool SchedulerEvent::AllDayEvent() const { return (Options() & opzioni_evento::AllDayEvent) != 0; }
bool SchedulerEvent::Enabled() const { return (Options() & opzioni_evento::Enabled) != 0; }
bool SchedulerEvent::Reminder() const { return (Options() & opzioni_evento::Reminder) != 0; }
bool SchedulerEvent::IsGroup() const { return (Options() & opzioni_evento::IsGroup) != 0; }
bool SchedulerEvent::LinksCollapsed() const { return (Options() & opzioni_evento::LinksCollapsed) != 0; }

void SchedulerEvent::SetAllDayEvent(bool v) {
  const bool prima = AllDayEvent();
  // The old times are read before the bit is written, and an unchanged option returns without
  // moving them. Switching on widens the event to whole days: 14:00 to 15:00 on the 10th becomes
  // midnight of the 10th to midnight of the 11th, since a finish on the same day is pushed to the
  // next.
  const DataOra inizio = Start();
  const DataOra fine = Finish();
  ImpostaBitOpzione(opzioni_evento::AllDayEvent, v);
  if (prima == v) return;
  if (v) {
    const DataOra nuovoInizio = ParteData(inizio);
    const DataOra nuovaFine = ParteData(fine) > nuovoInizio ? ParteData(fine) : nuovoInizio + 1.0;
    SetStart(nuovoInizio);
    SetFinish(nuovaFine);
  } else {
    SetStart(ParteData(inizio) + 8.0 / 24.0);
    SetFinish(ParteData(fine) + 8.5 / 24.0);
  }
}

void SchedulerEvent::SetEnabled(bool v) { ImpostaBitOpzione(opzioni_evento::Enabled, v); }

void SchedulerEvent::SetReminder(bool v) {
  ImpostaBitOpzione(opzioni_evento::Reminder, v);
  UpdateReminderResourcesData();
}

void SchedulerEvent::SetIsGroup(bool v) { ImpostaBitOpzione(opzioni_evento::IsGroup, v); }
void SchedulerEvent::SetLinksCollapsed(bool v) { ImpostaBitOpzione(opzioni_evento::LinksCollapsed, v); }

// ---- resources ----

void SchedulerEvent::SetResourceID(const QVariant& v) {
  SetFieldValue(CampoResourceID, PackValue(v, storage_ && storage_->ResourceIDIsBlob()));
  UpdateReminderResourcesData();
}

int SchedulerEvent::ResourceIDCount() const {
  const QVariant& r = Info().ResourceID;
  if (r.isNull()) return 0;
  return VarIsArray(r) ? static_cast<int>(r.toList().size()) : 1;
}

// A list with a single resource isn't shared; it takes at least two.
bool SchedulerEvent::Shared() const {
  const QVariant& r = Info().ResourceID;
  return VarIsArray(r) && r.toList().size() >= 2;
}

// With a single resource the position is ignored and that resource is returned. In a list, a
// position out of range gives a null.
QVariant SchedulerEvent::GetResourceIDs(int posizione) const {
  const QVariant& r = Info().ResourceID;
  if (!VarIsArray(r)) return r;
  const QVariantList ids = r.toList();
  return posizione >= 0 && posizione < ids.size() ? ids[posizione] : VarNull();
}

// Identifiers are compared as text, so the number 7 and the string "7" find the same entry. An
// unknown one gives -1.
int SchedulerEvent::ResourceIDPosition(const QVariant& id) const {
  return Info().ResourceIDHashTable.value(id.toString(), -1);
}

// Per-resource reminder data exists just for a shared event whose reminder is on; in other cases
// the field is cleared. The entries start with the same dismiss date and reminder date and differ
// in the resource.
void SchedulerEvent::UpdateReminderResourcesData() {
  if (!storage_ || !storage_->IsReminderByResourceAvailable()) return;
  if (Shared() && Reminder()) {
    SchedulerReminderResourcesData dati;
    const QVariantList ids = ResourceID().toList();
    for (const QVariant& id : ids)
      dati.Resources.append({static_cast<DataOra>(recurrenceInfo_->DismissDate()), id, ReminderDate()});
    SetFieldValue(CampoReminderResourcesData, PackReminderResources(dati));
  } else {
    SetFieldValue(CampoReminderResourcesData, VarNull());
  }
}

// ---- plain values ----

agenda::EventType SchedulerEvent::EventType() const {
  const int t = InteroDa(GetFieldValueDef(CampoEventType, 0), 0);
  return (t >= 0 && t <= 4) ? static_cast<agenda::EventType>(t) : agenda::EventType::etNone;
}

bool SchedulerEvent::IsRecurring() const { return eRicorrente(EventType()); }

// A recurring event takes no part in task links, so turning an event into one removes the links it
// holds and those other events hold to it.
void SchedulerEvent::EventTypeChanging(agenda::EventType nuovo) {
  if (nuovo == agenda::EventType::etNone) return;
  taskLinks_->Clear();
  RemoveFromTaskLinkOwners();
}

void SchedulerEvent::SetEventType(agenda::EventType t) {
  EventTypeChanging(t);
  if (storage_ && !storage_->SupportsRecurrence()) t = agenda::EventType::etNone;
  // The old type must be read before the write, as it decides whether the recurrence is reset. A
  // storage without recurrence support turns the requested type into a plain event.
  const bool eraRicorrente = IsRecurring();
  SetFieldValue(CampoEventType, static_cast<int>(t));
  if (eraRicorrente && t == agenda::EventType::etNone) recurrenceInfo_->SetDefaultPattern();
  SetIsDataValid(false);
}

QString SchedulerEvent::Caption() const { return GetValueByIndex(CampoCaption).toString(); }
void SchedulerEvent::SetCaption(const QString& v) { SetFieldValue(CampoCaption, v); }
QString SchedulerEvent::Location() const { return GetValueByIndex(CampoLocation).toString(); }
void SchedulerEvent::SetLocation(const QString& v) { SetFieldValue(CampoLocation, v); }
QString SchedulerEvent::Message() const { return GetValueByIndex(CampoMessage).toString(); }
void SchedulerEvent::SetMessage(const QString& v) { SetFieldValue(CampoMessage, v); }

int SchedulerEvent::LabelColor() const { return InteroDa(GetValueByIndex(CampoLabelColor), ColoreEtichettaPredefinito); }
void SchedulerEvent::SetLabelColor(int v) { SetFieldValue(CampoLabelColor, v); }
void SchedulerEvent::SetState(int v) { SetFieldValue(CampoState, v); }

QVariant SchedulerEvent::ParentID() const { return GetFieldValueDef(CampoParentID, -2); }
void SchedulerEvent::SetParentID(const QVariant& v) { SetFieldValue(CampoParentID, v); }
int SchedulerEvent::RecurrenceIndex() const { return InteroDa(GetFieldValueDef(CampoRecurrenceIndex, -1), -1); }
void SchedulerEvent::SetRecurrenceIndex(int v) { SetFieldValue(CampoRecurrenceIndex, v); }

// Without a stored reminder date the event's start takes its place.
DataOra SchedulerEvent::ReminderDate() const {
  const QVariant v = GetValueByIndex(CampoReminderDate);
  return v.isNull() ? Start() : DataOraDaVariant(v, Start()) - TimeBias();
}

void SchedulerEvent::SetReminderDate(DataOra v) {
  SetFieldValue(CampoReminderDate, v + TimeBias());
  UpdateReminderResourcesData();
}

int SchedulerEvent::ReminderMinutesBeforeStart() const {
  return InteroDa(GetValueByIndex(CampoReminderMinutesBeforeStart), -2);
}

// The reminder date is recomputed after the new minutes are stored, because UpdateReminderDate
// reads them back from the field.
void SchedulerEvent::SetReminderMinutesBeforeStart(int v) {
  const bool diverso = v != ReminderMinutesBeforeStart();
  if (diverso) UpdateReminderResourcesData();
  SetFieldValue(CampoReminderMinutesBeforeStart, v);
  if (diverso) UpdateReminderDate();
}

QVariant SchedulerEvent::GroupID() const { return GetFieldValueDef(CampoGroupID, VarNull()); }

int SchedulerEvent::TaskIndex() const { return InteroDa(GetFieldValueDef(CampoTaskIndex, -1), -1); }
void SchedulerEvent::SetTaskIndex(int v) { SetFieldValue(CampoTaskIndex, v); }
int SchedulerEvent::TaskComplete() const { return InteroDa(GetFieldValueDef(CampoTaskComplete, 0), 0); }

SchedulerEventTaskStatus SchedulerEvent::TaskStatus() const {
  const int s = InteroDa(GetFieldValueDef(CampoTaskStatus, 0), 0);
  return (s >= 0 && s <= 4) ? static_cast<SchedulerEventTaskStatus>(s) : SchedulerEventTaskStatus::tsNotStarted;
}

void SchedulerEvent::SetTaskComplete(int n) {
  n = std::clamp(n, 0, 100);
  const int prima = TaskComplete();
  if (n == prima) return;
  // The percentage held before completion is remembered, so that SetTaskStatus can bring it back:
  // a task at 40 set to 100 and then returned to in progress goes to 40 again.
  if (n == 100) prevTaskComplete_ = prima;
  if (n == 0) prevTaskComplete_ = 0;
  SetFieldValue(CampoTaskComplete, n);
  const SchedulerEventTaskStatus stato = TaskStatus();
  SchedulerEventTaskStatus nuovo = SchedulerEventTaskStatus::tsNotStarted;
  if (n == 100)
    nuovo = SchedulerEventTaskStatus::tsComplete;
  else if (n != 0 || stato == SchedulerEventTaskStatus::tsWaiting || stato == SchedulerEventTaskStatus::tsDeferred)
    nuovo = SchedulerEventTaskStatus::tsInProgress;
  SetFieldValue(CampoTaskStatus, static_cast<int>(nuovo));
}

// Writes the percentage field directly and not through SetTaskComplete, which would choose a
// status of its own and overwrite the one just set.
void SchedulerEvent::SetTaskStatus(SchedulerEventTaskStatus s) {
  if (s == TaskStatus()) return;
  SetFieldValue(CampoTaskStatus, static_cast<int>(s));
  int completamento = prevTaskComplete_;
  if (s == SchedulerEventTaskStatus::tsNotStarted) completamento = 0;
  if (s == SchedulerEventTaskStatus::tsComplete) completamento = 100;
  SetFieldValue(CampoTaskComplete, completamento);
}

// The share of the duration already done: a task of 2 days at 25 percent gives 0.5 day.
DataOra SchedulerEvent::GetCompletedDuration() const { return TaskComplete() * Duration() / 100.0; }

bool SchedulerEvent::IsAllDayOrLonger() const { return AllDayEvent() || Duration() >= 1.0; }

void SchedulerEvent::AssignDefaultValues() {
  SetAllDayEvent(false);
  SetCaption(QString());
  SetEnabled(true);
  SetEventType(agenda::EventType::etNone);
  SetLabelColor(ColoreEtichettaPredefinito);
  SetLocation(QString());
  SetMessage(QString());
  SetRecurrenceIndex(-1);
  SetReminder(storage_ && storage_->ReminderDefault());
  SetReminderMinutesBeforeStart(storage_ ? storage_->ReminderMinutesDefault() : 15);
  SetStart(Adesso());
  // Relies on the start set just above; the new event lasts five minutes.
  SetFinish(Start() + 5 * UnMinuto);
  SetState(stato_evento::Busy);
  recurrenceInfo_->SetDefaultPattern();
}

// ---- exception chain ----

bool SchedulerEvent::FindExceptionByIndex(int indiceRicorrenza, SchedulerEvent*& trovato) const {
  // Searches the linked list hanging from a pattern, which ends at a null or back at the pattern
  // itself. With skipExceptions_ set the answer is that none was found, and trovato is null
  // whenever the result is false.
  trovato = nullptr;
  if (EventType() != agenda::EventType::etPattern || skipExceptions_) return false;
  for (SchedulerEvent* e = link_; e != nullptr && e != this; e = e->link_) {
    if (e->RecurrenceIndex() == indiceRicorrenza) {
      trovato = e;
      return true;
    }
  }
  return false;
}

QList<SchedulerEvent*> SchedulerEvent::GetRecurrenceChain() const {
  QList<SchedulerEvent*> catena;
  if (EventType() != agenda::EventType::etPattern) return catena;
  // The contains test also ends the walk if the links loop back to an event in the middle of the
  // chain instead of to this pattern.
  for (SchedulerEvent* e = link_; e != nullptr && e != this && !catena.contains(e); e = e->link_) catena.append(e);
  return catena;
}

bool SchedulerEvent::HasExceptions() const { return EventType() == agenda::EventType::etPattern && link_ != nullptr; }

// Asks the occurrence calculator whether the new bounds fit the pattern; 0 means they do. When the
// result is false but codice is 0, this event isn't a pattern and nothing was checked.
bool SchedulerEvent::ValidateOccurrenceTimeBounds(const SchedulerEvent& occorrenza, DataOra nuovoInizio,
                                                  DataOra nuovaFine, int* codice) const {
  if (codice) *codice = 0;
  if (EventType() != agenda::EventType::etPattern) return false;
  SchedulerOccurrenceCalculator calcolatore(*this, 0.0, GiornoFineAperta, false);
  const int esito = calcolatore.ValidateTimeBoundsForOccurrence(occorrenza, occorrenza.Start(), occorrenza.Finish(),
                                                                nuovoInizio, nuovaFine);
  if (codice) *codice = esito;
  return esito == 0;
}

// ---- moving ----

bool SchedulerEvent::CanMoveTo(DataOra inizio) const {
  if (TaskStatus() == SchedulerEventTaskStatus::tsComplete) return true;
  DataOra minimo = 0, massimo = 0;
  GetValidTaskTimeRange(minimo, massimo);
  return inizio >= minimo && inizio + Duration() <= massimo;
}

void SchedulerEvent::MoveTo(DataOra inizio) {
  if (!CanMoveTo(inizio)) return;
  // The duration must be read before SetStart, which leaves the finish in place. An event from
  // 09:00 to 10:00 moved to 14:00 would otherwise lose its one-hour length.
  const DataOra durata = Duration();
  SetStart(inizio);
  SetFinish(inizio + durata);
}

// ---- task links ----

bool SchedulerEvent::AllowLink(const SchedulerEvent* evento) const {
  if (!evento) return false;
  return storage_ ? storage_->AllowLink(*this, *evento) : true;
}

// Refuses a link to itself, one the storage rejects, and a second link to an event that already
// lists this one among its owners.
bool SchedulerEvent::CanLink(const SchedulerEvent* evento) const {
  return evento && evento != this && AllowLink(evento) &&
         !evento->taskLinkOwners_.contains(const_cast<SchedulerEvent*>(this));
}

bool SchedulerEvent::GetTaskLinkOwnerRelation(const SchedulerEvent& proprietario, SchedulerEventRelation& relazione) const {
  const SchedulerEventLinks& links = proprietario.TaskLinks();
  for (int i = 0; i < links.Count(); ++i) {
    if (links.Item(i)->Link() == this) {
      relazione = links.Item(i)->Relation();
      return true;
    }
  }
  return false;
}

void SchedulerEvent::GetValidTaskTimeRange(DataOra& inizio, DataOra& fine) const {
  inizio = MinDataOra;
  fine = MaxDataOra;
  CalculateValidTaskTimeRange(inizio, fine);
}

// Narrows the range passed in with the limits of the events that link to this one, then with those
// on the enclosing groups, one level at a time. Callers must start from the widest range, as
// GetValidTaskTimeRange does. A completed task adds no limits.
void SchedulerEvent::CalculateValidTaskTimeRange(DataOra& inizio, DataOra& fine) const {
  if (TaskStatus() == SchedulerEventTaskStatus::tsComplete) return;
  for (const SchedulerEvent* proprietario : taskLinkOwners_) {
    SchedulerEventRelation relazione;
    if (GetTaskLinkOwnerRelation(*proprietario, relazione))
      GetValidTaskTimeRangeByRelation(relazione, proprietario, inizio, fine);
  }
  if (parentGroup_) parentGroup_->CalculateValidTaskTimeRange(inizio, fine);
}

// Relations that end in a start raise the earliest start, the others lower the latest finish; max
// and min keep the tightest limit among several owners. Completed work is credited: if the owner
// finishes on day 10 and this task lasts 4 days at 50 percent, it may start from day 8.
void SchedulerEvent::GetValidTaskTimeRangeByRelation(SchedulerEventRelation relazione, const SchedulerEvent* proprietario,
                                                     DataOra& inizio, DataOra& fine) const {
  if (!proprietario) return;
  switch (relazione) {
    case SchedulerEventRelation::trFinishToStart:
      inizio = std::max(inizio, proprietario->Finish() - GetCompletedDuration());
      break;
    case SchedulerEventRelation::trStartToStart:
      inizio = std::max(inizio, proprietario->Start() - GetCompletedDuration());
      break;
    case SchedulerEventRelation::trFinishToFinish:
      fine = std::min(fine, proprietario->Finish());
      break;
    case SchedulerEventRelation::trStartToFinish:
      fine = std::min(fine, proprietario->Start());
      break;
  }
}

void SchedulerEvent::LoadTaskLinks() {
  UnpackTaskLinks(GetFieldValueDef(CampoTaskLinks, VarNull()), *taskLinks_);
  SetIsDataValid(false);
}

void SchedulerEvent::ResetLinks() {
  taskLinks_->Clear();
  UpdateParentGroup();
}

// Covers the whole subtree, because joining a group can make links of nested children invalid too.
void SchedulerEvent::ValidateTaskLinks() {
  taskLinks_->RemoveInvalidLinks();
  for (SchedulerEvent* figlio : std::as_const(groupItems_->figli_)) figlio->ValidateTaskLinks();
}

void SchedulerEvent::RemoveTaskLinksTo(SchedulerEvent* evento) { taskLinks_->RemoveLinksTo(evento); }

void SchedulerEvent::RemoveFromTaskLinkOwners() {
  // Works on a copy of the list, so owners can leave taskLinkOwners_ as their links go without
  // disturbing the loop.
  const QList<SchedulerEvent*> proprietari = taskLinkOwners_;
  for (SchedulerEvent* p : proprietari) p->RemoveTaskLinksTo(this);
}

// Stores the links in their field after a change. Nothing is written during destruction, or while
// the storage loads or rebuilds, when the links are being restored rather than edited.
void SchedulerEvent::TaskLinksChanged() {
  if (inEliminazione_) return;
  if (storage_ && (storage_->IsLoading() || storage_->IsUpdatingStructure())) return;
  SetFieldValue(CampoTaskLinks, PackTaskLinks(*taskLinks_));
}

// ---- groups ----

void SchedulerEvent::SetParentGroup(SchedulerEvent* gruppo) {
  if (gruppo == parentGroup_) return;
  SetIsDataValid(false);
  if (parentGroup_) parentGroup_->RemoveGroupChild(this);
  if (gruppo) gruppo->AddGroupChild(this);
  if (storage_ && !storage_->IsLoading() && !storage_->IsUpdatingStructure()) storage_->StructureChanged();
  SetIsDataValid(false);
}

bool SchedulerEvent::AddGroupChild(SchedulerEvent* figlio) {
  // Groups take plain events, not recurring ones. The ancestor test keeps the tree free of cycles:
  // if A contains B, B can't take A as a child.
  if (!figlio || figlio == this || EventType() != agenda::EventType::etNone || figlio->EventType() != agenda::EventType::etNone ||
      groupItems_->IsChild(figlio) || HasAsParentGroup(figlio))
    return false;
  // One group at a time: joining this one leaves the previous.
  if (figlio->parentGroup_) figlio->parentGroup_->RemoveGroupChild(figlio);
  SetIsGroup(true);
  groupItems_->figli_.append(figlio);
  figlio->parentGroup_ = this;
  ValidateTaskLinks();
  figlio->ValidateTaskLinks();
  // The field keeps the group's ID, from which UpdateParentGroup finds the group again.
  figlio->SetFieldValue(CampoGroupID, ID());
  SetIsDataValid(false);
  return true;
}

bool SchedulerEvent::RemoveGroupChild(SchedulerEvent* figlio) {
  if (!figlio || !groupItems_->IsChild(figlio)) return false;
  groupItems_->figli_.removeAll(figlio);
  figlio->parentGroup_ = nullptr;
  // The child's field is left alone when the child or the storage is being destroyed, since a
  // write then would reach objects on their way out. The group keeps its IsGroup bit even when its
  // last child leaves.
  if (!figlio->inEliminazione_ && !(storage_ && storage_->IsDestroying()))
    figlio->SetFieldValue(CampoGroupID, VarNull());
  SetIsDataValid(false);
  return true;
}

// Turns the stored GroupID back into a pointer. A null or unknown ID gives no group, which takes
// the event out of the one it was in.
void SchedulerEvent::UpdateParentGroup() {
  const QVariant gruppo = GroupID();
  SchedulerEvent* g = (storage_ && !gruppo.isNull()) ? storage_->GetEventByID(gruppo) : nullptr;
  SetParentGroup(g);
  if (g) g->SetIsGroup(true);
}

// The walk starts from this event, so an event counts as its own ancestor; AddGroupChild uses that
// to refuse cycles.
bool SchedulerEvent::HasAsParentGroup(const SchedulerEvent* evento) const {
  for (const SchedulerEvent* g = this; g != nullptr; g = g->parentGroup_)
    if (g == evento) return true;
  return false;
}

// Needs the option bit as well as the children, so an event whose IsGroup bit is off reports none.
bool SchedulerEvent::HasChildren() const { return IsGroup() && groupItems_->HasChildren(); }

bool SchedulerEvent::IsGroupOf(const SchedulerEvent* evento) const {
  return evento && IsGroup() && evento->parentGroup_ == this;
}

}  // namespace agenda
