#pragma once
// Task links and event groups of the timeline views. A link says that its owner
// constrains another event (the linked task) by one of four relations; a group is
// an event whose time span is that of its children. Both live in memory only: the
// program binds no column to them, so events read from the archive start with none.
// The owner's link collection owns its links; the linked task keeps the list of its
// owners; a group keeps pointers to its children, which the storage owns.

#include "agenda/storage/DataOra.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace agenda {

class SchedulerEvent;
class SchedulerEventLinks;

enum class SchedulerEventRelation : int { trFinishToStart = 0, trStartToStart = 1, trFinishToFinish = 2, trStartToFinish = 3 };

// The storage's English texts ("Finish-To-Start" ...), which the program keeps.
QString TestoRelazione(SchedulerEventRelation r);

class SchedulerEventItemLink {
 public:
  SchedulerEventItemLink(SchedulerEventLinks& collezione, int id);
  ~SchedulerEventItemLink();
  SchedulerEventItemLink(const SchedulerEventItemLink&) = delete;
  SchedulerEventItemLink& operator=(const SchedulerEventItemLink&) = delete;

  int ID() const { return id_; }  // the collection's own item number
  SchedulerEvent& Event() const;
  SchedulerEvent* Link() const { return link_; }
  void SetLink(SchedulerEvent* evento);
  SchedulerEventRelation Relation() const { return relazione_; }
  void SetRelation(SchedulerEventRelation r);
  int LinkRecurrenceIndex() const { return linkRecurrenceIndex_; }
  QString GetRelationAsText() const;
  bool IsLinkedTo(const SchedulerEvent* evento) const { return evento != nullptr && link_ == evento; }
  bool IsLinkedToID(const QVariant& id, int indiceRicorrenza) const;
  bool IsLinkValid() const;
  // The stored form: [relation, linked event's ID or Null, LinkRecurrenceIndex].
  QVariant GetLinkData() const;
  void SetLinkData(const QVariant& dati);
  void UpdateLinkedTime();

 private:
  SchedulerEventLinks& collezione_;
  int id_;
  bool inDistruzione_ = false;
  SchedulerEvent* link_ = nullptr;
  int linkRecurrenceIndex_ = -1;
  SchedulerEventRelation relazione_ = SchedulerEventRelation::trFinishToStart;
};

class SchedulerEventLinks {
 public:
  explicit SchedulerEventLinks(SchedulerEvent& proprietario);
  ~SchedulerEventLinks();

  SchedulerEvent& Event() const { return evento_; }
  int Count() const { return static_cast<int>(voci_.size()); }
  SchedulerEventItemLink* Item(int i) const { return voci_[static_cast<size_t>(i)].get(); }
  // A new link, or nullptr when the owner cannot link the event.
  SchedulerEventItemLink* Add(SchedulerEvent* evento, SchedulerEventRelation relazione = SchedulerEventRelation::trFinishToStart);
  // A link not yet aimed at an event (the stored form fills it).
  SchedulerEventItemLink* AddVuoto();
  void Delete(int i);
  void Clear();
  bool IsEventLinked(const SchedulerEvent* evento) const;
  void UpdateLinksTime();
  QString GetDisplayText() const;
  void RemoveInvalidLinks();
  void RemoveLinksTo(const SchedulerEvent* evento);
  bool Expanded() const;
  void SetExpanded(bool v);

  void BeginUpdate() { ++aggiornamenti_; }
  void EndUpdate();
  void Changed();

 private:
  void rimuovi(int i);

  SchedulerEvent& evento_;
  std::vector<std::unique_ptr<SchedulerEventItemLink>> voci_;
  int prossimoId_ = 0;
  int aggiornamenti_ = 0;
  bool cambiato_ = false;
};

// The children of a group, in the order they joined it.
class SchedulerEventGroupItems {
 public:
  explicit SchedulerEventGroupItems(SchedulerEvent& gruppo) : gruppo_(gruppo) {}

  SchedulerEvent& Event() const { return gruppo_; }
  QVariant ID() const;
  const QList<SchedulerEvent*>& Items() const { return figli_; }
  bool HasChildren() const { return !figli_.isEmpty(); }
  bool IsChild(const SchedulerEvent* evento) const;
  bool Find(const SchedulerEvent* evento) const { return figli_.contains(const_cast<SchedulerEvent*>(evento)); }
  void UpdateItemsTime();
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool v);

 private:
  friend class SchedulerEvent;
  SchedulerEvent& gruppo_;
  QList<SchedulerEvent*> figli_;
  bool expanded_ = true;
};

// The times of a grouped or linked event: the children's span for a group, then
// pushed inside the event's valid task time range keeping its own duration.
class SchedulerEventTimeCalculator {
 public:
  explicit SchedulerEventTimeCalculator(const SchedulerEvent& evento) : evento_(evento) {}
  virtual ~SchedulerEventTimeCalculator() = default;

  void Calculate() { CalculateTimes(); }
  const SchedulerEvent& Event() const { return evento_; }
  DataOra Start() const { return start_; }
  DataOra Finish() const { return finish_; }
  DataOra Duration() const;

 protected:
  virtual void CalculateTimes();
  virtual DataOra CalculateFinish() const;
  virtual DataOra CalculateStart() const;
  virtual void GetValidTimeRange(DataOra& inizio, DataOra& fine) const;

 private:
  const SchedulerEvent& evento_;
  DataOra start_ = 0;
  DataOra finish_ = 0;
};

// The stored form of an event's links (the TaskLinks field).
QVariant PackTaskLinks(const SchedulerEventLinks& links);
// Links to events the storage no longer has are dropped.
void UnpackTaskLinks(const QVariant& memorizzato, SchedulerEventLinks& links);

}  // namespace agenda
