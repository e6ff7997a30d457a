/*
 * Walks the occurrences of an event's recurrence on top of RecurrenceCalculator, feeding it the
 * event's start, duration, bias and rule. The counting, move-checking and nearest-interval methods
 * all share the one walking position: each rewinds it with InitOccurrence and advances it with
 * GetNextOccurrence, so calling any of them loses a walk in progress. Stored exceptions and custom
 * occurrences are looked up by index to decide which generated occurrences still stand.
 */
#include "agenda/storage/OccurrenceCalculator.h"

#include "agenda/storage/SchedulerEvent.h"

#include <algorithm>

namespace agenda {

SchedulerOccurrenceCalculator::SchedulerOccurrenceCalculator(const SchedulerEvent& evento, DataOra inizio, DataOra fine,
                                                             bool perPromemoria)
    : RecurrenceCalculator(inizio, fine), evento_(evento) {
  SchedulerOccurrenceCalculator::InitOccurrence();
  calcForReminders_ = perPromemoria;
}

int SchedulerOccurrenceCalculator::DismissDate() const { return evento_.RecurrenceInfo().DismissDate(); }

DataOra SchedulerOccurrenceCalculator::GetEventDuration() const { return evento_.Duration(); }
RecordRicorrenza SchedulerOccurrenceCalculator::GetEventRecurrenceInfo() const { return evento_.RecurrenceInfo().GetData(); }
DataOra SchedulerOccurrenceCalculator::GetEventStart() const { return evento_.Start(); }
double SchedulerOccurrenceCalculator::GetEventTimeBias() const { return evento_.TimeBias(); }
double SchedulerOccurrenceCalculator::GetDisplayTimeBias() const { return evento_.RecurrenceInfo().DisplayTimeBias; }

void SchedulerOccurrenceCalculator::InitOccurrence() {
  RecurrenceCalculator::InitOccurrence();
  const SchedulerEvent* pattern = evento_.Pattern();
  // An event that is not itself the pattern may have been moved, so the walk starts from its
  // pattern's times, adjusted by the two biases.
  if (evento_.EventType() != agenda::EventType::etPattern && pattern) {
    occurrenceStart_ = pattern->Start() - evento_.RecurrenceInfo().DisplayTimeBias + evento_.TimeBias();
    occurrenceFinish_ = occurrenceStart_ + pattern->Duration();
  }
  actualStart_ = occurrenceStart_;
  index_ = -1;
  // Minutes become a fraction of a day: 360 minutes give 0.25.
  reminderAdvanceTime_ = evento_.ReminderMinutesBeforeStart() / 1440.0;
}

int SchedulerOccurrenceCalculator::GetOccurrenceCount(DataOra fine) {
  InitOccurrence();
  const int ultimoGiorno = NumeroGiorno(fine);
  int conteggio = 0;
  while (GetNextOccurrence()) {
    if (NumeroGiorno(OccurrenceStart()) > ultimoGiorno) break;
    // Derived from the index, so replaced occurrences count too: index 4 as the last one up to
    // that day gives 5.
    conteggio = Index() + 1;
  }
  return conteggio;
}

// Returns 0 when the move is allowed, 1 when a sibling lies on the new day, 2 when the move
// reaches or passes a neighbour. With siblings at 3.5 and 17.5, moving 10.5 to 12.5 gives 0, to
// 17.2 gives 1 and to 18.5 gives 2.
int SchedulerOccurrenceCalculator::ValidateTimeBoundsForOccurrence(const SchedulerEvent& occorrenza,
                                                                   DataOra vecchioInizio, DataOra vecchiaFine,
                                                                   DataOra nuovoInizio, DataOra nuovaFine) {
  // Finishes are made inclusive, so a sibling starting exactly when the old slot ends still counts
  // as lying after it.
  vecchiaFine -= UnMillisecondo;
  nuovaFine -= UnMillisecondo;
  const int giornoNuovo = NumeroGiorno(nuovoInizio);
  DataOra limitePrima = 0;
  DataOra limiteDopo = MaxDataOra;
  const int proprioIndice = occorrenza.RecurrenceIndex();

  // 1 ends at once; true when the sibling lies after the move.
  bool stessoGiorno = false;
  auto esamina = [&](DataOra s, DataOra f) {
    f -= UnMillisecondo;
    if (NumeroGiorno(s) == giornoNuovo) {
      stessoGiorno = true;
      return false;
    }
    if (f < vecchioInizio) {
      limitePrima = std::max(limitePrima, f);
    } else if (s > vecchiaFine) {
      limiteDopo = std::min(limiteDopo, s);
      return true;
    }
    return false;
  };

  for (const SchedulerEvent* e : evento_.GetRecurrenceChain()) {
    // Other events of the chain, such as exceptions, block nothing. No order is assumed, so the
    // whole chain is examined.
    if (e->EventType() != agenda::EventType::etCustom || e->RecurrenceIndex() == proprioIndice) continue;
    esamina(e->Start(), e->Finish());
    if (stessoGiorno) return 1;
  }

  InitOccurrence();
  while (GetNextOccurrence()) {
    SchedulerEvent* sostituta = nullptr;
    if (Index() == proprioIndice || evento_.FindExceptionByIndex(Index(), sostituta)) continue;
    const bool dopo = esamina(OccurrenceStart(), OccurrenceFinish());
    if (stessoGiorno) return 1;
    // Generated occurrences come in time order, so the first one after the old slot is the nearest
    // and later ones cannot tighten the limit.
    if (dopo) break;
  }
  return (nuovoInizio <= limitePrima || nuovaFine >= limiteDopo) ? 2 : 0;
}

bool SchedulerOccurrenceCalculator::conta(int indice) const {
  SchedulerEvent* sostituta = nullptr;
  if (!evento_.FindExceptionByIndex(indice, sostituta)) return true;
  const agenda::EventType t = sostituta->EventType();
  return t != agenda::EventType::etException && t != agenda::EventType::etCustom;
}

void SchedulerOccurrenceCalculator::CalcNearestOccurrenceIntervals(DataOra inizio, DataOra fine,
                                                                   DataOra& intervalloPrima, DataOra& intervalloDopo) {
  InitOccurrence();
  intervalloPrima = MaxDataOra;
  // Each match overwrites the previous one, leaving the closest. The distance runs to the
  // occurrence's start, not its finish: starts at 6 and 13 before inizio 20 give 7. With no match
  // it stays MaxDataOra.
  while (GetNextOccurrence() && OccurrenceFinish() < inizio)
    if (conta(Index())) intervalloPrima = inizio - OccurrenceStart();

  intervalloDopo = MaxDataOra;
  if (!IsValidOccurrence()) return;
  // Rewinding is needed because the next loop advances before it tests and would otherwise step
  // past the occurrence where the first walk stopped.
  InitOccurrence();
  while (GetNextOccurrence() && OccurrenceStart() <= fine) {
  }
  if (!IsValidOccurrence() || OccurrenceStart() <= fine) return;
  // Replaced occurrences are passed over; if the series ends first, the interval stays MaxDataOra.
  while (!conta(Index()))
    if (!GetNextOccurrence()) return;
  intervalloDopo = OccurrenceStart() - fine;
}

// Takes the codes of ValidateTimeBoundsForOccurrence; 0 or an unknown code gives a null string.
QString GetOccurrenceConflictText(const SchedulerEvent& evento, int codice) {
  const QString titolo = QLatin1Char('"') + evento.Caption() + QLatin1Char('"');
  switch (codice) {
    case 1: return QStringLiteral("Two occurrences of ") + titolo + QStringLiteral(" cannot occur on the same day.");
    case 2:
      return QStringLiteral("Cannot reschedule an occurrence of the recurring appointment ") + titolo +
             QStringLiteral(" if it skips over a later occurrence of the same appointment.");
    default: return QString();
  }
}

}  // namespace agenda
