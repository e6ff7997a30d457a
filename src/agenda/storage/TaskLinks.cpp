/*
 * Keeps the links between events, the group child lists and the calculated times of grouped or
 * linked events. A link registers its owner in the linked event's owner list, so both sides have
 * to change together, which SetLink does. Edits mark the touched events' data as not valid and
 * then tell the owner through Changed, which BeginUpdate and EndUpdate fold into one notice. The
 * calculator derives start and finish from the children or the stored times, then fits them into
 * the allowed range. The last two functions turn a whole collection into one storable value and
 * back, finding targets by ID in the owner's storage.
 */
#include "agenda/storage/TaskLinks.h"

#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <QStringList>

#include <algorithm>

namespace agenda {

namespace {
// Two null IDs match and a null never matches a real one. This is settled before ==, which would
// tell an invalid variant from a typed null.
bool stessoId(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  return a == b;
}
}  // namespace

QString TestoRelazione(SchedulerEventRelation r) {
  switch (r) {
    case SchedulerEventRelation::trFinishToStart: return QStringLiteral("Finish-To-Start");
    case SchedulerEventRelation::trStartToStart: return QStringLiteral("Start-To-Start");
    case SchedulerEventRelation::trFinishToFinish: return QStringLiteral("Finish-To-Finish");
    case SchedulerEventRelation::trStartToFinish: return QStringLiteral("Start-To-Finish ");
  }
  // Reached only by a value outside the four relations, which gives an empty text.
  return QString();
}

// ---- item link ----

SchedulerEventItemLink::SchedulerEventItemLink(SchedulerEventLinks& collezione, int id) : collezione_(collezione), id_(id) {}

SchedulerEventItemLink::~SchedulerEventItemLink() {
  // Set first so that SetLink detaches both events without calling back into the collection;
  // whoever removes the link sends the notice.
  inDistruzione_ = true;
  SetLink(nullptr);
}

SchedulerEvent& SchedulerEventItemLink::Event() const { return collezione_.Event(); }

// A refused event leaves the present link as it was, with no error. Null skips the CanLink test,
// so detaching works in every case.
void SchedulerEventItemLink::SetLink(SchedulerEvent* evento) {
  if (evento == link_) return;
  SchedulerEvent& proprietario = Event();
  if (evento && !proprietario.CanLink(evento)) return;
  if (link_) {
    // Drops a single entry, matching the single append made when the link was set.
    link_->taskLinkOwners_.removeOne(&proprietario);
    link_->SetIsDataValid(false);
  }
  link_ = evento;
  if (link_) {
    link_->taskLinkOwners_.append(&proprietario);
    link_->SetIsDataValid(false);
  }
  proprietario.SetIsDataValid(false);
  if (!inDistruzione_) collezione_.Changed();
}

void SchedulerEventItemLink::SetRelation(SchedulerEventRelation r) {
  if (r == relazione_) return;
  relazione_ = r;
  // The relation takes part in the linked event's times, so that event has to be recalculated too.
  if (link_) link_->SetIsDataValid(false);
  collezione_.Changed();
}

QString SchedulerEventItemLink::GetRelationAsText() const {
  return QStringLiteral("(") + TestoRelazione(relazione_) + QStringLiteral(")");
}

// The recurrence index counts only when the linked event is recurring; otherwise the ID alone
// decides.
bool SchedulerEventItemLink::IsLinkedToID(const QVariant& id, int indiceRicorrenza) const {
  if (!link_ || !stessoId(link_->ID(), id)) return false;
  return !link_->IsRecurring() || linkRecurrenceIndex_ == indiceRicorrenza;
}

bool SchedulerEventItemLink::IsLinkValid() const {
  if (!link_) return false;
  // A group may be linked only by the two relations that bound its start, not by those that bound
  // its finish.
  const bool relazioneAmmessa = !link_->IsGroup() || relazione_ == SchedulerEventRelation::trFinishToStart ||
                                relazione_ == SchedulerEventRelation::trStartToStart;
  return relazioneAmmessa && Event().AllowLink(link_);
}

QVariant SchedulerEventItemLink::GetLinkData() const {
  return QVariantList{static_cast<int>(relazione_), link_ ? link_->ID() : VarNull(), linkRecurrenceIndex_};
}

// A list shorter than three entries changes nothing. The target is looked up in the owner's
// storage, so it must be there already; if it is not found or not allowed, the link stays empty.
void SchedulerEventItemLink::SetLinkData(const QVariant& dati) {
  const QVariantList d = dati.toList();
  if (d.size() < 3) return;
  const int r = InteroDa(d[0], 0);
  // The range test comes before the cast, so a stored 7 becomes Finish-To-Start and not an enum
  // value that no switch handles.
  SetRelation(r >= 0 && r <= 3 ? static_cast<SchedulerEventRelation>(r) : SchedulerEventRelation::trFinishToStart);
  // Clears the old target first, so that a failed lookup cannot leave it paired with the new
  // relation.
  SetLink(nullptr);
  StorageEventi* storage = Event().Storage();
  if (!d[1].isNull() && storage) {
    SchedulerEvent* bersaglio = storage->GetEventByID(d[1]);
    if (bersaglio && Event().CanLink(bersaglio)) SetLink(bersaglio);
  }
  linkRecurrenceIndex_ = InteroDa(d[2], -1);
}

// Moves the linked event only when it breaks the relation, and keeps its duration. The two start
// relations push it later, the two finish relations pull it earlier.
void SchedulerEventItemLink::UpdateLinkedTime() {
  if (!link_) return;
  const SchedulerEvent& p = Event();
  switch (relazione_) {
    case SchedulerEventRelation::trFinishToStart:
      if (link_->Start() < p.Finish()) link_->MoveTo(p.Finish());
      break;
    case SchedulerEventRelation::trStartToStart:
      if (link_->Start() < p.Start()) link_->MoveTo(p.Start());
      break;
    case SchedulerEventRelation::trFinishToFinish:
      // MoveTo takes a start, hence the subtraction: with the owner finishing at 10.5, a linked
      // event of 0.25 that finishes at 10.75 is moved to start at 10.25.
      if (link_->Finish() > p.Finish()) link_->MoveTo(p.Finish() - link_->Duration());
      break;
    case SchedulerEventRelation::trStartToFinish:
      if (link_->Finish() > p.Start()) link_->MoveTo(p.Start() - link_->Duration());
      break;
  }
}

// ---- link collection ----

SchedulerEventLinks::SchedulerEventLinks(SchedulerEvent& proprietario) : evento_(proprietario) {}

SchedulerEventLinks::~SchedulerEventLinks() {
  ++aggiornamenti_;  // no notices while the owner goes away
  while (!voci_.empty()) rimuovi(Count() - 1);
}

// The link leaves the vector before it is freed: freeing it notifies events that
// walk the collection, which must never meet a half-moved vector.
void SchedulerEventLinks::rimuovi(int i) {
  std::unique_ptr<SchedulerEventItemLink> tolto = std::move(voci_[static_cast<size_t>(i)]);
  voci_.erase(voci_.begin() + i);
  tolto.reset();
}

// CanLink is asked before anything is created, so a refusal leaves the collection untouched. The
// update bracket turns the notices of the three steps below into one.
SchedulerEventItemLink* SchedulerEventLinks::Add(SchedulerEvent* evento, SchedulerEventRelation relazione) {
  if (!evento_.CanLink(evento)) return nullptr;
  BeginUpdate();
  SchedulerEventItemLink* voce = AddVuoto();
  voce->SetRelation(relazione);
  voce->SetLink(evento);
  cambiato_ = true;
  EndUpdate();
  return voce;
}

// Item numbers are not reused: after deleting number 1 of 0, 1, 2 the next link is 3. The returned
// pointer survives growth of the vector, because the vector holds pointers to the links.
SchedulerEventItemLink* SchedulerEventLinks::AddVuoto() {
  voci_.push_back(std::make_unique<SchedulerEventItemLink>(*this, prossimoId_++));
  Changed();
  return voci_.back().get();
}

void SchedulerEventLinks::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  rimuovi(i);
  Changed();
}

void SchedulerEventLinks::Clear() {
  if (voci_.empty()) return;
  BeginUpdate();
  while (!voci_.empty()) rimuovi(Count() - 1);
  cambiato_ = true;
  EndUpdate();
}

void SchedulerEventLinks::Changed() {
  if (aggiornamenti_ > 0) {
    cambiato_ = true;
    return;
  }
  evento_.TaskLinksChanged();
}

// Only the outermost call notifies, and only if something changed. The counter does not drop below
// zero on an unmatched call.
void SchedulerEventLinks::EndUpdate() {
  if (aggiornamenti_ > 0) --aggiornamenti_;
  if (aggiornamenti_ == 0 && cambiato_) {
    // Cleared before the call, so a change made while the owner reacts is recorded afresh and not
    // wiped afterwards.
    cambiato_ = false;
    evento_.TaskLinksChanged();
  }
}

bool SchedulerEventLinks::IsEventLinked(const SchedulerEvent* evento) const {
  if (!evento) return false;
  for (const auto& voce : voci_) {
    // An event with a negative index is matched by address, any other by ID and recurrence index.
    if (evento->Index() < 0 ? voce->Link() == evento : voce->IsLinkedToID(evento->ID(), evento->RecurrenceIndex()))
      return true;
  }
  return false;
}

void SchedulerEventLinks::UpdateLinksTime() {
  for (const auto& voce : voci_)
    if (voce->Link()) voce->Link()->SetIsDataValid(false);
}

QString SchedulerEventLinks::GetDisplayText() const {
  // The Italian regional list separator.
  QStringList numeri;
  for (const auto& voce : voci_) numeri.append(QString::number(voce->ID()));
  return numeri.join(QLatin1Char(';'));
}

void SchedulerEventLinks::RemoveInvalidLinks() {
  BeginUpdate();
  // Runs backwards because Delete shifts the later items down; going forwards would skip the one
  // after each removal.
  for (int i = Count() - 1; i >= 0; --i)
    if (!voci_[static_cast<size_t>(i)]->IsLinkValid()) Delete(i);
  EndUpdate();
}

void SchedulerEventLinks::RemoveLinksTo(const SchedulerEvent* evento) {
  BeginUpdate();
  for (int i = Count() - 1; i >= 0; --i)
    if (voci_[static_cast<size_t>(i)]->Link() == evento) Delete(i);
  EndUpdate();
}

bool SchedulerEventLinks::Expanded() const { return !evento_.LinksCollapsed(); }

// The owner holds the state, inverted. The notice goes straight to it, so BeginUpdate does not
// hold it back.
void SchedulerEventLinks::SetExpanded(bool v) {
  if (evento_.LinksCollapsed() == !v) return;
  evento_.SetLinksCollapsed(!v);
  evento_.TaskLinksChanged();
}

// ---- group items ----

QVariant SchedulerEventGroupItems::ID() const { return gruppo_.ID(); }

bool SchedulerEventGroupItems::IsChild(const SchedulerEvent* evento) const {
  return evento && evento->ParentGroup() == &gruppo_ && Find(evento);
}

void SchedulerEventGroupItems::UpdateItemsTime() {
  for (SchedulerEvent* figlio : std::as_const(figli_)) figlio->SetIsDataValid(false);
}

void SchedulerEventGroupItems::SetExpanded(bool v) {
  if (v == expanded_) return;
  expanded_ = v;
  gruppo_.SetModified(true);
  gruppo_.SetIsDataValid(false);
  if (gruppo_.Storage()) gruppo_.Storage()->StructureChanged();
}

// ---- time calculator ----

DataOra SchedulerEventTimeCalculator::Duration() const {
  // The calculated times count only while loading or when the data is valid; otherwise they may be
  // stale and the stored ones are used.
  if (evento_.IsLoadingData() || evento_.IsDataValid()) return finish_ - start_;
  return evento_.StoredFinish() - evento_.StoredStart();
}

DataOra SchedulerEventTimeCalculator::CalculateFinish() const {
  if (!evento_.HasChildren()) return evento_.StoredFinish();
  // Starts from the lowest value so that the first child replaces it; the test above ensures there
  // is a child.
  DataOra fine = MinDataOra;
  for (const SchedulerEvent* figlio : evento_.GroupItems().Items()) fine = std::max(fine, figlio->Finish());
  return fine;
}

DataOra SchedulerEventTimeCalculator::CalculateStart() const {
  if (!evento_.HasChildren()) return evento_.StoredStart();
  DataOra inizio = MaxDataOra;
  for (const SchedulerEvent* figlio : evento_.GroupItems().Items()) inizio = std::min(inizio, figlio->Start());
  return inizio;
}

void SchedulerEventTimeCalculator::GetValidTimeRange(DataOra& inizio, DataOra& fine) const {
  evento_.GetValidTaskTimeRange(inizio, fine);
}

// Shifts the event into the valid range by its stored duration. Stored as 10 to 12 with a range of
// 0 to 11, it becomes 9 to 11.
void SchedulerEventTimeCalculator::CalculateTimes() {
  finish_ = CalculateFinish();
  start_ = CalculateStart();
  const DataOra durata = evento_.StoredFinish() - evento_.StoredStart();
  DataOra minimo = 0, massimo = 0;
  GetValidTimeRange(minimo, massimo);
  if (finish_ > massimo) {
    finish_ = massimo;
    start_ = massimo - durata;
  }
  // Tested last, so the lower limit wins when the range is too short: in 10.5 to 11 the same event
  // ends up at 10.5 to 12.5.
  if (start_ < minimo) {
    start_ = minimo;
    finish_ = minimo + durata;
  }
  start_ = TroncaAlMinuto(start_);
  finish_ = TroncaAlMinuto(finish_);
}

// ---- stored form ----

QVariant PackTaskLinks(const SchedulerEventLinks& links) {
  if (links.Count() == 0) return VarNull();
  QVariantList elementi;
  for (int i = 0; i < links.Count(); ++i) elementi.append(links.Item(i)->GetLinkData());
  // PackValue unwraps a one-element list, so a single link is stored as its bare three-entry list
  // and not as a list of lists.
  return PackValue(elementi, true);
}

void UnpackTaskLinks(const QVariant& memorizzato, SchedulerEventLinks& links) {
  // Nothing stored and nothing held: returning here spares the owner a needless notice.
  if (memorizzato.isNull() && links.Count() == 0) return;
  links.BeginUpdate();
  links.Clear();
  const QVariant valore = UnpackValue(memorizzato);
  QVariantList elementi;
  if (VarIsArray(valore)) {
    const QVariantList lista = valore.toList();
    // Three entries may be one bare link or three links. The first entry tells them apart: a
    // relation number in the former, a list in the latter.
    if (lista.size() == 3 && !VarIsArray(lista[0]))
      elementi.append(valore);
    else
      elementi = lista;
  }
  StorageEventi* storage = links.Event().Storage();
  for (const QVariant& e : std::as_const(elementi)) {
    const QVariantList d = e.toList();
    // Entries without a known target are skipped before a link is created, so they use up no item
    // number.
    if (d.size() < 3 || d[1].isNull() || !storage || !storage->GetEventByID(d[1])) continue;
    SchedulerEventItemLink* voce = links.AddVuoto();
    voce->SetLinkData(e);
    // The target exists but the owner may not link it, so the empty link is taken out again.
    if (!voce->Link()) links.Delete(links.Count() - 1);
  }
  links.EndUpdate();
}

}  // namespace agenda
