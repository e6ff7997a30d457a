#pragma once
// The open editors of events. Each editing info remembers by ids which stored
// event (or which occurrence of which pattern) its editor shows, so it survives
// reloads of the storage; it is closed when its event goes away or its pattern's
// recurrence changes. One editor per event identity: asking again brings the open
// one to the front. The program's event editor is installed through
// SchedulerEditingEventInfoList::ImpostaEditor in place of a stock editor.

#include "agenda/storage/ControlEvent.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

namespace agenda {

class SchedulerStorage;
class SchedulerEditingEventInfoList;
class SchedulerEditingEventInfo;

// The request that opens an editor.
struct SchedulerEventEditInfo {
  SchedulerControlEvent* Event = nullptr;
  bool ForcePatternEditing = false;
  bool ShowModal = true;
  bool ReadOnly = false;
  bool AllowDelete = true;
  std::function<void(SchedulerEvent*)> OnAfterEditingProc;
};

// The editor an info shows. A modal one answers at once (OK, and whether it
// changed something); a modeless one stays open until Chiudi or until it tells
// its info that it closed (the info is freed then).
class EditorEvento {
 public:
  virtual ~EditorEvento() = default;
  virtual bool MostraModale(SchedulerEditingEventInfo& info, bool& modificato) = 0;
  virtual void MostraNonModale(SchedulerEditingEventInfo& info) = 0;
  virtual void PortaInPrimoPiano() {}
  virtual bool Attivo() const { return false; }
  virtual void Chiudi() {}
};
using FabbricaEditor = std::function<std::unique_ptr<EditorEvento>()>;

class SchedulerEditingEventInfo {
 public:
  SchedulerEditingEventInfo(SchedulerEditingEventInfoList* lista, const SchedulerEventEditInfo& richiesta);
  ~SchedulerEditingEventInfo();

  const SchedulerEventEditInfo& EditInfo() const { return richiesta_; }
  SchedulerControlEvent* Event() const { return evento_.get(); }
  agenda::EventType EventType() const { return tipo_; }
  const QVariant& SourceID() const { return idSorgente_; }
  const QVariant& PatternID() const { return idModello_; }
  int RecurrenceIndex() const { return indice_; }
  EditorEvento* Editor() const { return editor_.get(); }

  bool IsEventEditing(const QVariant& idSorgente, const QVariant& idModello, agenda::EventType tipo, int indice) const;
  bool IsValid() const;
  void ReplaceEvent(std::unique_ptr<SchedulerControlEvent> evento);
  void DeleteEvent(bool serie);
  // The editor closed by itself (a modeless form freed from outside).
  void EditorChiuso();

 private:
  friend class SchedulerEditingEventInfoList;
  void registraId();

  SchedulerEditingEventInfoList* lista_;
  SchedulerEventEditInfo richiesta_;
  std::unique_ptr<SchedulerControlEvent> evento_;
  std::unique_ptr<EditorEvento> editor_;
  bool sostituito_ = false;
  agenda::EventType tipo_ = agenda::EventType::etNone;
  QVariant idSorgente_, idModello_;
  int indice_ = -1;
  QByteArray ricorrenza_;
};

class SchedulerEditingEventInfoList {
 public:
  explicit SchedulerEditingEventInfoList(SchedulerStorage* storage) : storage_(storage) {}
  ~SchedulerEditingEventInfoList();

  static void ImpostaEditor(FabbricaEditor fabbrica);

  int Count() const { return static_cast<int>(infos_.size()); }
  SchedulerEditingEventInfo* Items(int i) const { return infos_.value(i).get(); }
  SchedulerStorage* Storage() const { return storage_; }

  void BeginUpdate() { ++blocco_; }
  void CancelUpdate() { --blocco_; }
  void EndUpdate() {
    if (--blocco_ == 0) Update();
  }
  bool IsLocked() const { return blocco_ > 0; }
  // Frees the modeless infos that are no longer valid, last first.
  void Update();
  void DeleteInfoByEvent(const SchedulerEvent& evento);
  SchedulerEditingEventInfo* FindInfo(const QVariant& idSorgente) const;
  bool IsEventEditing(const SchedulerControlEvent& evento, bool forzaModello) const;
  bool IsEventEditing(const SchedulerEvent& evento, int indice, agenda::EventType tipo) const;
  // False when an editor of the event was already open (brought to the front) or
  // a modeless one opened; true when a modal one closed with OK.
  bool ShowEditor(const SchedulerEventEditInfo& richiesta, bool& modificato);
  SchedulerControlEvent* ActiveEditingEvent() const;
  // The working copy of an editor for `sorgente`.
  std::unique_ptr<SchedulerControlEvent> CreateEvent(SchedulerEvent* sorgente, SchedulerEvent* riferimento,
                                                     bool forzaModello) const;
  void ChiudiTutte();
  void Libera(SchedulerEditingEventInfo* info);

 private:
  bool IsEventEditingPerId(const QVariant& idSorgente, const QVariant& idModello, agenda::EventType tipo, int indice) const;
  SchedulerStorage* storage_;
  QList<std::shared_ptr<SchedulerEditingEventInfo>> infos_;
  int blocco_ = 0;
  bool distruzione_ = false;
};

}  // namespace agenda
