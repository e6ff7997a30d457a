#pragma once
// Conflicts and free time of one event or one resource over a period. Busy events
// of a shared resource that overlap (touching spans do not) conflict, unless the
// storage's intersection handler allows it; free ranges are the gaps between the
// clusters of busy events, each at least a minute apart. Built for one question,
// answered by its constructor, freed by the caller.

#include "agenda/storage/EventList.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace agenda {

class SchedulerStorage;

struct IntervalloTempo {
  DataOra Start = 0, Finish = 0;
  DataOra Duration() const { return Finish - Start; }
};

// Whether two events count as one for conflicts (an occurrence of its own pattern,
// the same stored record, an exception of a pattern ...); `primo` decides the last rule.
bool StessoEvento(const SchedulerEvent& primo, const SchedulerEvent& secondo);

class SchedulerEventConflictsInfo {
 public:
  // Free time around an event.
  SchedulerEventConflictsInfo(const SchedulerEvent& evento, bool escludiSenzaRisorsa);
  // Conflicts of an event within a period.
  SchedulerEventConflictsInfo(const SchedulerEvent& evento, DataOra inizio, DataOra fine, bool escludiSenzaRisorsa);
  // Free time of a resource within a period, `escluso` not counted.
  SchedulerEventConflictsInfo(SchedulerStorage* storage, const SchedulerEvent* escluso, const QVariant& risorsa,
                              DataOra inizio, DataOra fine, bool escludiSenzaRisorsa);

  void Calculate(bool tempoLibero);
  bool HasConflicts() const { return ConflictEvents.Count() > 0; }
  bool HasFreeTime() const { return !TimeRanges.isEmpty(); }

  SchedulerFilteredEventList ConflictEvents;
  QList<IntervalloTempo> TimeRanges;
  DataOra Start = 0, Finish = 0;
  QVariant ResourceID;

 private:
  bool candidato(SchedulerControlEvent* e) const;
  void rilevaConflitti();
  void calcolaIntervalli();
  void aggiungiIntervallo(DataOra a, DataOra b);

  SchedulerStorage* storage_ = nullptr;
  const SchedulerEvent* evento_ = nullptr;
  const SchedulerEvent* escluso_ = nullptr;
  std::optional<SchedulerControlEventIDRecord> idEscluso_, idEvento_;
  bool escludiSenzaRisorsa_ = false;
};

}  // namespace agenda
