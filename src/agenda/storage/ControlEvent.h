#pragma once
// A control event: the working copy of a stored event (or of one occurrence of a
// pattern) that the event lists and the editors hand out. It keeps a reference to
// its source, reads the pattern's values where its own are Null and never writes
// into the stored event: the list or the editor posts it back. Whoever creates one
// frees it; the source must outlive it.

#include "agenda/storage/OrdinamentoEventi.h"
#include "agenda/storage/SchedulerEvent.h"

namespace agenda {

class SchedulerCachedEventList;

class SchedulerControlEvent : public SchedulerEvent {
 public:
  // An empty copy of the storage, with default values.
  explicit SchedulerControlEvent(StorageEventi* storage);
  // The working copy of `sorgente` (never null).
  explicit SchedulerControlEvent(SchedulerEvent* sorgente);
  SchedulerControlEvent(SchedulerEvent* sorgente, DataOra inizio, DataOra fine);
  ~SchedulerControlEvent() override;

  SchedulerEvent* Source() const { return sorgente_; }
  void SetSource(SchedulerEvent* s) { sorgente_ = s; }
  bool IsClone() const { return clone_; }
  void SetIsClone(bool v) { clone_ = v; }
  bool IsSource() const { return eSorgente_; }
  void SetIsSource(bool v) { eSorgente_ = v; }
  bool IsEditingInView() const { return inModifica_; }
  void SetIsEditingInView(bool v) { inModifica_ = v; }
  double TimeBias() const override { return biasCopia_; }
  void SetTimeBias(double v) {
    biasCopia_ = v;
    SetIsDataValid(false);
  }

  void lockResource(const QVariant& id) {
    risorsaBloccata_ = id;
    SetIsDataValid(false);
  }
  void unlockResource() {
    risorsaBloccata_ = QVariant();
    SetIsDataValid(false);
  }

  void InitFromSource(SchedulerEvent* sorgente);
  void Assign(const SchedulerEvent& altro) override;
  QVariant GetValueByIndex(int indice) const override;
  QVariant GetFieldValueDef(int indice, const QVariant& predefinito) const override;
  void SetValueByIndex(int indice, const QVariant& valore) override;
  // A control event opens no editing record of its own.
  void BeginEditing() override {}
  void EndEditing() override {}
  void Delete() override;
  bool IsOrigin(const SchedulerEvent* evento) const;

  // The selection the event belongs to (its cached list), if any.
  SchedulerCachedEventList* SelectionAdapter = nullptr;
  bool Selected() const;
  void SetSelected(bool v);

 private:
  SchedulerEvent* sorgente_ = nullptr;
  bool clone_ = false;
  bool eSorgente_ = false;
  bool inModifica_ = false;
  double biasCopia_ = 0.0;
  QVariant risorsaBloccata_;
};

// The identity of a control event, independent of the object.
struct SchedulerControlEventIDRecord : SchedulerControlEventID {
  SchedulerControlEventIDRecord() = default;
  explicit SchedulerControlEventIDRecord(const SchedulerEvent& evento);
  bool SameEvent(const SchedulerEvent& evento) const;
  bool Equals(const SchedulerControlEventID& altro) const;
};

}  // namespace agenda
