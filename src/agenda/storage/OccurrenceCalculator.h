#pragma once
// The storage's occurrence calculator for one agenda event: the enumerator fed from
// the event (its start, duration, pattern and time bias), plus what the storage
// needs on top: the reminder start of an occurrence, the number of occurrences up
// to a date, the check that a moved occurrence does not collide with its siblings,
// and the nearest occurrences before and after a range. It lives for one walk.

#include "agenda/storage/RecurrenceCalculator.h"

#include <QString>

namespace agenda {

class SchedulerEvent;

class SchedulerOccurrenceCalculator : public RecurrenceCalculator {
 public:
  SchedulerOccurrenceCalculator(const SchedulerEvent& evento, DataOra inizio, DataOra fine, bool perPromemoria);

  const SchedulerEvent& Event() const { return evento_; }
  int DismissDate() const;
  DataOra ReminderStart() const { return OccurrenceStart() - reminderAdvanceTime_; }

  void InitOccurrence() override;

  // The occurrences dated on or before the day of `fine`.
  int GetOccurrenceCount(DataOra fine);
  // 0: the move is allowed; 1: two occurrences on the same day; 2: the move skips
  // over a sibling. The calculator must be the pattern's.
  int ValidateTimeBoundsForOccurrence(const SchedulerEvent& occorrenza, DataOra vecchioInizio, DataOra vecchiaFine,
                                      DataOra nuovoInizio, DataOra nuovaFine);
  // From `inizio` back to the start of the last counting occurrence ending before
  // it, and from `fine` on to the next one starting after it; MaxDataOra when none.
  void CalcNearestOccurrenceIntervals(DataOra inizio, DataOra fine, DataOra& intervalloPrima, DataOra& intervalloDopo);

  // Kept by the filtered list during one expansion in reminder mode.
  SchedulerEvent* FOccurrence = nullptr;
  int FOccurrencePos = -1;

 protected:
  bool IsForReminders() const override { return calcForReminders_; }
  DataOra GetEventDuration() const override;
  RecordRicorrenza GetEventRecurrenceInfo() const override;
  DataOra GetEventStart() const override;
  double GetEventTimeBias() const override;
  double GetDisplayTimeBias() const override;

 private:
  bool conta(int indice) const;

  const SchedulerEvent& evento_;
  bool calcForReminders_ = false;
  DataOra reminderAdvanceTime_ = 0;
};

// The texts of the two refusals of ValidateTimeBoundsForOccurrence (left in English).
QString GetOccurrenceConflictText(const SchedulerEvent& evento, int codice);

}  // namespace agenda
