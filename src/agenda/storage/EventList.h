#pragma once
// Lists of events. SchedulerEventList holds events it does not own. The filtered
// list is what the storage fills when asked for the events of a period: it keeps
// the stored events that pass its tests as control events of its own, and expands a
// pattern into one control event per occurrence in the period, leaving out the
// occurrences a stored exception or custom occurrence replaces. In reminder-only
// mode it collects the events whose reminders are due.

#include "agenda/storage/ControlEvent.h"
#include "agenda/storage/SchedulerEvent.h"

#include <QList>

namespace agenda {

class SchedulerStorage;
class SchedulerOccurrenceCalculator;

class SchedulerEventList {
 public:
  SchedulerEventList() = default;
  virtual ~SchedulerEventList() = default;
  SchedulerEventList(const SchedulerEventList&) = delete;
  SchedulerEventList& operator=(const SchedulerEventList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  SchedulerEvent* operator[](int i) const { return items_[i]; }
  SchedulerEvent* GetEvent(int i) const { return items_.value(i, nullptr); }
  const QList<SchedulerEvent*>& List() const { return items_; }
  virtual int Add(SchedulerEvent* evento);
  int IndexOf(const SchedulerEvent* evento) const { return static_cast<int>(items_.indexOf(evento)); }
  int Remove(SchedulerEvent* evento);
  void Delete(int i) { items_.removeAt(i); }
  void Clear() { ClearItems(false); }
  void DestroyItem(int i);
  void DestroyItems() { ClearItems(true); }
  virtual void Sort(int (*confronto)(const SchedulerEvent*, const SchedulerEvent*));

 protected:
  virtual void EventAdded(SchedulerEvent*) {}
  virtual void FreeEvent(SchedulerEvent* evento);
  virtual void ClearItems(bool distruggi);
  QList<SchedulerEvent*> items_;
};

class SchedulerFilteredEventList : public SchedulerEventList {
 public:
  SchedulerFilteredEventList() = default;
  ~SchedulerFilteredEventList() override;

  SchedulerControlEvent* GetEvent(int i) const { return static_cast<SchedulerControlEvent*>(items_.value(i, nullptr)); }
  bool ExceptEventsWithoutResources = false;
  DataOra Start() const { return inizio_; }
  DataOra Finish() const { return fine_; }
  DataOra Now = 0;
  bool ReminderEventsOnly = false;
  SchedulerStorage* Storage() const { return storage_; }
  bool UseTimeRange() const { return usaIntervallo_; }
  virtual void SetUseTimeRange(bool v) { usaIntervallo_ = v; }

  virtual bool CanAddEvent(SchedulerEvent* evento, int indiceRicorrenza);
  // False: the list is empty and the whole range must be filled.
  virtual bool PrepareRange(SchedulerStorage* storage, const QVariant& risorsa, DataOra inizio, DataOra fine);
  virtual void EndPopulate() {}
  virtual bool AddEvent(SchedulerEvent* evento, const QVariant& risorsa, bool saltaControlloRisorsa);
  virtual SchedulerControlEvent* CreateControlEvent(SchedulerEvent* sorgente);
  virtual double GetTimeBias() const;
  virtual double GetDaylightBias(DataOra) const { return 0.0; }
  virtual void Init(SchedulerStorage* storage, bool svuota, DataOra inizio, DataOra fine);
  virtual void SetCheckRange(int, int) {}
  void ValidateTimeBias(SchedulerControlEvent* evento) const;

  bool AddSimpleEvent(SchedulerEvent* evento, const QVariant& risorsa, bool saltaControlloRisorsa);
  bool AddOccurrences(SchedulerEvent* pattern, const QVariant& risorsa, bool saltaControlloRisorsa);
  SchedulerControlEvent* AddOccurrence(SchedulerOccurrenceCalculator& calcolatore, SchedulerEvent* pattern);
  bool IsReminderOccurrenceNeeded(const SchedulerOccurrenceCalculator& calcolatore) const;
  bool IsResourceMatch(const QVariant& risorsaEvento, const QVariant& richiesta) const;

  // The most occurrences one expansion lists inside the asked range.
  static constexpr int MassimoOccorrenze = 10950;

 protected:
  bool TestRisorsa(SchedulerEvent* evento, const QVariant& risorsa, bool salta) const;
  SchedulerControlEvent* AddControlEvent(SchedulerEvent* sorgente);
  DataOra inizio_ = 0;
  DataOra fine_ = 0;
  SchedulerStorage* storage_ = nullptr;
  bool usaIntervallo_ = true;
};

}  // namespace agenda
