#pragma once
// The recurrence enumerator: walks the occurrences of a stored pattern, one per
// call of GetNextOccurrence, exposing Index (-1 before the first, then 0, 1, ...),
// OccurrenceStart and OccurrenceFinish. Where the pattern, the event's start and
// duration and the time biases come from is asked through hooks.
//
// Rules. Occurrences keep the clock time of the pattern's start and are dated from
// the start's day on: daily every n days or every working day; weekly every n weeks
// (counted from the week of the start, weeks begin on StartOfWeek) on the chosen
// days; monthly every n months, yearly every n years in the chosen month, on a day
// number (a month that lacks the day uses its last day) or on the first to fourth
// or last day, working day, weekend day or given week day of the month. Working days
// are WorkDays, weekend days the others. A positive Count ends the series after that
// many occurrences; Count 0 ends it on the day of Finish (inclusive), unless Finish
// is -1; a negative Count never ends it. The walk skips occurrences dated before the
// day of the visible start (before the first occurrence when working for reminders)
// and ends after the day of the visible finish. Skipping towards a far visible start
// is arithmetic: every kind repeats a fixed number of days per period.

#include "agenda/storage/DataOra.h"
#include "agenda/storage/RecurrenceInfo.h"

#include <array>

namespace agenda {

class RecurrenceCalculator {
 public:
  RecurrenceCalculator(DataOra visibleStart, DataOra visibleFinish);
  virtual ~RecurrenceCalculator();
  RecurrenceCalculator(const RecurrenceCalculator&) = delete;
  RecurrenceCalculator& operator=(const RecurrenceCalculator&) = delete;

  // Restarts the walk at the pattern's start. Derived classes call it from their
  // constructor, once their own state is set.
  virtual void InitOccurrence();
  bool GetNextOccurrence();

  int Index() const { return index_; }
  DataOra OccurrenceStart() const { return occurrenceStart_; }
  DataOra OccurrenceFinish() const { return occurrenceFinish_; }
  DataOra VisibleStart() const { return visibleStart_; }
  DataOra VisibleFinish() const { return visibleFinish_; }
  DataOra ActualStart() const { return actualStart_; }
  // The last GetNextOccurrence found an occurrence within the pattern and the range.
  bool IsValidOccurrence() const { return valida_; }

  int StartOfWeek = dMonday;
  Days WorkDays = BitGiorno(dMonday) | BitGiorno(dTuesday) | BitGiorno(dWednesday) | BitGiorno(dThursday) |
                  BitGiorno(dFriday);

 protected:
  virtual bool IsForReminders() const { return false; }
  virtual DataOra GetEventDuration() const = 0;
  virtual RecordRicorrenza GetEventRecurrenceInfo() const = 0;
  virtual DataOra GetEventStart() const = 0;
  virtual double GetEventTimeBias() const = 0;
  virtual double GetDisplayTimeBias() const { return 0.0; }

  int index_ = -1;
  DataOra occurrenceStart_ = 0;
  DataOra occurrenceFinish_ = 0;
  DataOra actualStart_ = 0;

 private:
  enum class Schema { Nessuno, Giornaliero, Settimanale, Mensile, Annuale };

  void prepara();
  void calcolaPeriodo(qint64 periodo);
  qint64 inizioPeriodo(qint64 periodo) const;
  int giornoNelMese(int anno, int mese) const;  // 0 when the month has none
  void saltaVersoInizioVisibile();

  DataOra visibleStart_;
  DataOra visibleFinish_;
  RecordRicorrenza record_;
  bool valida_ = false;
  bool preparato_ = false;
  bool finito_ = false;
  bool saltoFatto_ = false;

  Schema schema_ = Schema::Nessuno;
  qint64 giornoBase_ = 0;    // day of the pattern's start
  DataOra ora_ = 0;          // its clock time
  DataOra durata_ = 0;
  qint64 passo_ = 1;         // days, weeks, months or years per period
  qint64 inizioBase_ = 0;    // first day of period 0, or its month/year number
  Days giorni_ = 0;          // week days of the weekly kinds
  int mese_ = 1;             // month of the yearly kind
  int perPeriodo_ = 1;       // occurrences in every full period
  qint64 limiteGiorno_ = 0;  // no occurrence after this day
  int conteggio_ = -1;

  qint64 periodo_ = 0;
  std::array<qint64, 7> candidati_{};
  int numCandidati_ = 0;
  int posizione_ = -1;
};

// An enumerator over plain values: a pattern record, the start and the duration
// of the first occurrence. The recurrence editor previews with it.
class CalcolatoreModello : public RecurrenceCalculator {
 public:
  CalcolatoreModello(const RecordRicorrenza& record, DataOra inizio, DataOra durata, DataOra visibleStart,
                     DataOra visibleFinish);

 protected:
  DataOra GetEventDuration() const override { return durata_; }
  RecordRicorrenza GetEventRecurrenceInfo() const override { return record_; }
  DataOra GetEventStart() const override { return inizio_; }
  double GetEventTimeBias() const override { return 0.0; }

 private:
  RecordRicorrenza record_;
  DataOra inizio_;
  DataOra durata_;
};

}  // namespace agenda
