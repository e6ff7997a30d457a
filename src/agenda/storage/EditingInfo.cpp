#include "agenda/storage/EditingInfo.h"

#include "agenda/storage/SchedulerStorage.h"
#include "agenda/storage/ValoriImpacchettati.h"

namespace agenda {

namespace {
FabbricaEditor& fabbrica() {
  static FabbricaEditor f;
  return f;
}

bool uguali(const QVariant& a, const QVariant& b) { return ConfrontaVarianti(a, b) == 0; }

QVariant idOppureNull(const SchedulerEvent* e) { return e ? e->ID() : VarNull(); }
}  // namespace

// ---- info ----

SchedulerEditingEventInfo::SchedulerEditingEventInfo(SchedulerEditingEventInfoList* lista,
                                                     const SchedulerEventEditInfo& richiesta)
    : lista_(lista), richiesta_(richiesta) {}

SchedulerEditingEventInfo::~SchedulerEditingEventInfo() = default;

void SchedulerEditingEventInfo::registraId() {
  const SchedulerControlEvent* e = evento_.get();
  idSorgente_ = e ? idOppureNull(e->Source()) : VarNull();
  tipo_ = e ? e->EventType() : agenda::EventType::etNone;
  idModello_ = e && e->Pattern() ? e->Pattern()->ID() : VarNull();
  indice_ = e && static_cast<int>(tipo_) > static_cast<int>(agenda::EventType::etPattern) ? e->RecurrenceIndex() : -1;
  ricorrenza_.clear();
  if (e && e->Pattern()) e->Pattern()->GetRecurrenceInfoValue(ricorrenza_);
}

bool SchedulerEditingEventInfo::IsEventEditing(const QVariant& idSorgente, const QVariant& idModello,
                                               agenda::EventType tipo, int indice) const {
  return uguali(idSorgente_, idSorgente) && uguali(idModello_, idModello) && tipo_ == tipo &&
         (tipo == agenda::EventType::etPattern || indice_ == indice);
}

bool SchedulerEditingEventInfo::IsValid() const {
  if (idSorgente_.isNull()) return true;
  SchedulerStorage* s = lista_->Storage();
  if (!s || !s->GetEventByID(idSorgente_)) return false;
  if (idModello_.isNull()) return true;
  SchedulerEvent* modello = s->GetEventByID(idModello_);
  if (!modello || modello->EventType() != agenda::EventType::etPattern) return false;
  QByteArray attuale;
  modello->GetRecurrenceInfoValue(attuale);
  return attuale == ricorrenza_;
}

void SchedulerEditingEventInfo::ReplaceEvent(std::unique_ptr<SchedulerControlEvent> evento) {
  if (evento.get() != evento_.get()) evento_ = std::move(evento);
  sostituito_ = true;
  registraId();
}

void SchedulerEditingEventInfo::DeleteEvent(bool serie) {
  idSorgente_ = VarNull();
  idModello_ = VarNull();
  if (evento_) {
    if (serie && evento_->Pattern())
      evento_->Pattern()->Delete();
    else
      evento_->Delete();
  }
  evento_.reset();
}

void SchedulerEditingEventInfo::EditorChiuso() {
  editor_.release();  // the form is gone already
  lista_->Libera(this);
}

// ---- list ----

void SchedulerEditingEventInfoList::ImpostaEditor(FabbricaEditor f) { fabbrica() = std::move(f); }

SchedulerEditingEventInfoList::~SchedulerEditingEventInfoList() { ChiudiTutte(); }

void SchedulerEditingEventInfoList::ChiudiTutte() {
  distruzione_ = true;
  while (!infos_.isEmpty()) Libera(infos_.last().get());
  distruzione_ = false;
}

void SchedulerEditingEventInfoList::Libera(SchedulerEditingEventInfo* info) {
  for (int i = 0; i < infos_.size(); ++i) {
    if (infos_[i].get() != info) continue;
    std::shared_ptr<SchedulerEditingEventInfo> tenuto = infos_.takeAt(i);
    if (!distruzione_ && info->richiesta_.OnAfterEditingProc) {
      SchedulerEvent* e = info->sostituito_ ? info->evento_.get()
                                            : (info->evento_ && info->evento_->Source() ? info->richiesta_.Event : nullptr);
      info->richiesta_.OnAfterEditingProc(e);
    }
    if (info->editor_) info->editor_->Chiudi();
    return;
  }
}

void SchedulerEditingEventInfoList::Update() {
  if (IsLocked()) return;
  BeginUpdate();
  for (int i = static_cast<int>(infos_.size()) - 1; i >= 0; --i) {
    SchedulerEditingEventInfo* info = infos_[i].get();
    if (!info->richiesta_.ShowModal && !info->IsValid()) Libera(info);
  }
  CancelUpdate();
}

void SchedulerEditingEventInfoList::DeleteInfoByEvent(const SchedulerEvent& evento) {
  if (IsLocked()) return;
  for (int i = static_cast<int>(infos_.size()) - 1; i >= 0; --i)
    if (i < infos_.size() && uguali(infos_[i]->idSorgente_, evento.ID()) && !evento.ID().isNull()) Libera(infos_[i].get());
}

SchedulerEditingEventInfo* SchedulerEditingEventInfoList::FindInfo(const QVariant& idSorgente) const {
  for (const auto& i : infos_)
    if (uguali(i->idSorgente_, idSorgente)) return i.get();
  return nullptr;
}

bool SchedulerEditingEventInfoList::IsEventEditingPerId(const QVariant& idSorgente, const QVariant& idModello,
                                                        agenda::EventType tipo, int indice) const {
  if (idSorgente.isNull()) return false;
  for (const auto& i : infos_) {
    if (!i->IsEventEditing(idSorgente, idModello, tipo, indice)) continue;
    if (i->editor_) i->editor_->PortaInPrimoPiano();
    return true;
  }
  return false;
}

bool SchedulerEditingEventInfoList::IsEventEditing(const SchedulerEvent& evento, int indice, agenda::EventType tipo) const {
  const QVariant idModello = evento.Pattern() ? evento.Pattern()->ID()
                                              : (evento.EventType() == agenda::EventType::etPattern ? evento.ID() : VarNull());
  return IsEventEditingPerId(evento.ID(), idModello, tipo, indice);
}

bool SchedulerEditingEventInfoList::IsEventEditing(const SchedulerControlEvent& evento, bool forzaModello) const {
  if (!evento.Source()) return false;
  if (forzaModello && evento.IsRecurring() && evento.EventType() != agenda::EventType::etPattern && evento.Pattern())
    return IsEventEditing(*evento.Pattern(), -1, agenda::EventType::etPattern);
  return IsEventEditing(*evento.Source(), evento.RecurrenceIndex(), evento.EventType());
}

std::unique_ptr<SchedulerControlEvent> SchedulerEditingEventInfoList::CreateEvent(SchedulerEvent* sorgente,
                                                                                  SchedulerEvent* riferimento,
                                                                                  bool forzaModello) const {
  if (!sorgente) return nullptr;
  SchedulerEvent* copiato = sorgente;
  SchedulerEvent* base = nullptr;
  if (forzaModello && sorgente->Pattern()) {
    copiato = sorgente->Pattern();
    base = copiato;
  } else if (auto* c = dynamic_cast<SchedulerControlEvent*>(sorgente)) {
    base = c->Source() ? c->Source() : sorgente;
  } else {
    base = sorgente;
  }
  auto e = std::make_unique<SchedulerControlEvent>(base->Storage());
  e->SetTimeBias(riferimento ? riferimento->TimeBias() : base->TimeBias());
  e->Assign(*copiato);
  e->unlockResource();
  e->SetSource(base);
  if (riferimento) e->SetLink(riferimento->Link());
  e->SetID(base->ID());
  if (forzaModello) {
    e->ScriviSlot(CampoEventType, static_cast<int>(agenda::EventType::etPattern));
    e->SetPattern(base);
  } else {
    e->SetPattern(copiato->Pattern());
  }
  e->SetModified(false);
  return e;
}

bool SchedulerEditingEventInfoList::ShowEditor(const SchedulerEventEditInfo& richiestaData, bool& modificato) {
  modificato = false;
  SchedulerEventEditInfo richiesta = richiestaData;
  if (!richiesta.Event) return false;
  richiesta.ForcePatternEditing = richiesta.ForcePatternEditing && richiesta.Event->IsRecurring();
  if (IsEventEditing(*richiesta.Event, richiesta.ForcePatternEditing) || !fabbrica()) return false;
  auto info = std::make_shared<SchedulerEditingEventInfo>(this, richiesta);
  infos_.append(info);
  info->evento_ = CreateEvent(richiesta.Event, richiesta.Event, richiesta.ForcePatternEditing);
  info->registraId();
  info->editor_ = fabbrica()();
  if (!info->editor_) {
    Libera(info.get());
    return false;
  }
  if (richiesta.ShowModal) {
    const bool ok = info->editor_->MostraModale(*info, modificato);
    Libera(info.get());
    return ok;
  }
  info->editor_->MostraNonModale(*info);
  return false;
}

SchedulerControlEvent* SchedulerEditingEventInfoList::ActiveEditingEvent() const {
  for (const auto& i : infos_)
    if (i->editor_ && i->editor_->Attivo()) return i->evento_.get();
  return nullptr;
}

}  // namespace agenda
