#include "agenda/storage/ControlEvent.h"

#include "agenda/storage/CachedEventList.h"
#include "agenda/storage/StorageEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

namespace agenda {

SchedulerControlEvent::SchedulerControlEvent(StorageEventi* storage) : SchedulerEvent(storage) {
  AssignDefaultValues();
  SetModified(false);
}

SchedulerControlEvent::SchedulerControlEvent(SchedulerEvent* sorgente)
    : SchedulerEvent(sorgente ? sorgente->Storage() : nullptr) {
  sorgente_ = sorgente;
  InitFromSource(sorgente);
}

SchedulerControlEvent::SchedulerControlEvent(SchedulerEvent* sorgente, DataOra inizio, DataOra fine)
    : SchedulerControlEvent(sorgente) {
  SetStart(inizio);
  SetFinish(fine);
}

SchedulerControlEvent::~SchedulerControlEvent() {
  if (clone_)
    if (auto* s = dynamic_cast<SchedulerControlEvent*>(sorgente_)) s->eSorgente_ = false;
}

void SchedulerControlEvent::InitFromSource(SchedulerEvent* sorgente) {
  if (!sorgente) return;
  risorsaBloccata_ = QVariant();
  clone_ = dynamic_cast<SchedulerControlEvent*>(sorgente) != nullptr;
  SetLink(sorgente->Link());
  SetID(sorgente->ID());
  Assign(*sorgente);
}

void SchedulerControlEvent::Assign(const SchedulerEvent& altro) {
  SetData(altro.Data());
  // A stored event that inherits nothing is copied whole; anything else field by field.
  const agenda::EventType tipo = altro.EventType();
  const bool eredita = altro.Pattern() && altro.Pattern() != &altro &&
                       (tipo == agenda::EventType::etOccurrence || tipo == agenda::EventType::etException ||
                        tipo == agenda::EventType::etCustom);
  if (!eredita && !dynamic_cast<const SchedulerControlEvent*>(&altro)) {
    ImpostaValori(altro.Valori());
  } else {
    const int n = std::min(ValueCount(), altro.ValueCount());
    for (int i = 0; i < n; ++i) ScriviSlot(i, altro.GetValueByIndex(i));
  }
  biasCopia_ = altro.TimeBias();
  altro.CheckDataValid();
  ScriviSlot(CampoStart, TroncaAlMinuto(altro.Start()) + biasCopia_);
  ScriviSlot(CampoFinish, TroncaAlMinuto(altro.Finish()) + biasCopia_);
  SetIsDataValid(false);
  if (clone_)
    SetPattern(altro.Pattern());
  else if (altro.EventType() == agenda::EventType::etPattern)
    SetPattern(const_cast<SchedulerEvent*>(&altro));
  else
    SetPattern(nullptr);
}

QVariant SchedulerControlEvent::GetValueByIndex(int indice) const {
  if (indice == CampoResourceID && !risorsaBloccata_.isNull() && risorsaBloccata_.isValid()) return risorsaBloccata_;
  const QVector<QVariant>& v = Valori();
  if (indice < 0 || indice >= v.size()) return QVariant();
  if (v[indice].isNull() && Pattern() && Pattern() != this && IsPatternInheritedField(indice))
    return Pattern()->GetValueByIndex(indice);
  return v[indice];
}

QVariant SchedulerControlEvent::GetFieldValueDef(int indice, const QVariant& predefinito) const {
  if (indice == CampoResourceID && !risorsaBloccata_.isNull() && risorsaBloccata_.isValid()) return risorsaBloccata_;
  return SchedulerEvent::GetFieldValueDef(indice, predefinito);
}

void SchedulerControlEvent::SetValueByIndex(int indice, const QVariant& valore) {
  if (indice != IndiceCampoID && (indice < 0 || indice >= ValueCount())) {
    if (Storage()) Storage()->SegnalaErrore(TestiStorageEventi().indiceFuoriLimiti.arg(indice));
    return;
  }
  ScriviSlot(indice, valore);
  SetModified(true);
}

void SchedulerControlEvent::Delete() {
  if (EventType() == agenda::EventType::etOccurrence) {
    SchedulerEvent::Delete();
    return;
  }
  if (sorgente_) sorgente_->Delete();
}

bool SchedulerControlEvent::IsOrigin(const SchedulerEvent* evento) const {
  if (clone_)
    if (auto* s = dynamic_cast<SchedulerControlEvent*>(sorgente_)) return s->IsOrigin(evento);
  return evento == sorgente_;
}

bool SchedulerControlEvent::Selected() const {
  if (SelectionAdapter) return SelectionAdapter->IsSelected(this);
  return sorgente_ ? clone_ : true;
}

void SchedulerControlEvent::SetSelected(bool v) {
  if (v == Selected() || !SelectionAdapter) return;
  SelectionAdapter->AddToSelection(this, ModificatoreSelezione::Ctrl);
}

// ---- ids ----

SchedulerControlEventIDRecord::SchedulerControlEventIDRecord(const SchedulerEvent& evento) {
  EventType = evento.EventType();
  ID = evento.ID();
  ParentID = evento.ParentID();
  RecurrenceIndex = evento.RecurrenceIndex();
  PatternID = evento.Pattern() ? evento.Pattern()->ID() : VarNull();
}

namespace {
bool uguali(const QVariant& a, const QVariant& b) { return ConfrontaVarianti(a, b) == 0; }
}  // namespace

bool SchedulerControlEventIDRecord::SameEvent(const SchedulerEvent& evento) const {
  return uguali(ID, evento.ID()) && uguali(ParentID, evento.ParentID()) && RecurrenceIndex == evento.RecurrenceIndex() &&
         uguali(PatternID, evento.Pattern() ? evento.Pattern()->ID() : VarNull());
}

bool SchedulerControlEventIDRecord::Equals(const SchedulerControlEventID& altro) const {
  if (&altro == this) return true;
  return uguali(ID, altro.ID) && uguali(ParentID, altro.ParentID) && RecurrenceIndex == altro.RecurrenceIndex &&
         uguali(PatternID, altro.PatternID);
}

}  // namespace agenda
