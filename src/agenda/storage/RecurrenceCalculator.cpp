/*
 * Turns a recurrence record into a walk over whole day numbers, adding the clock time back only
 * when an occurrence is produced. InitOccurrence must run first; the next GetNextOccurrence then
 * calls prepara, which reduces the pattern to a scheme, a base and a step, and
 * saltaVersoInizioVisibile, which may jump ahead by arithmetic. After that the walk goes period by
 * period: calcolaPeriodo fills the candidate days, and GetNextOccurrence filters them by start,
 * limit and count while it keeps the index.
 */
#include "agenda/storage/RecurrenceCalculator.h"

#include <bit>
#include <limits>

namespace agenda {

namespace {
// Doubles as a marker: inizioPeriodo returns one more than this for a period that does not exist,
// which lies beyond any day limit and so ends the walk.
constexpr qint64 Illimitato = std::numeric_limits<int>::max();
constexpr int AnnoMassimo = 9999;

// Rounds towards minus infinity where C++ division rounds towards zero: -1 by 12 gives -1, not 0.
qint64 divInBasso(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Numbers months in one line so that a step carries over the year end: March 2024 is 2024 * 12 + 2
// = 24290.
qint64 numeroMese(int anno, int mese) { return static_cast<qint64>(anno) * 12 + (mese - 1); }
}  // namespace

// InitOccurrence cannot be called from here: it uses pure virtual hooks, and the derived part does
// not exist yet.
RecurrenceCalculator::RecurrenceCalculator(DataOra visibleStart, DataOra visibleFinish)
    : visibleStart_(visibleStart), visibleFinish_(visibleFinish) {}

RecurrenceCalculator::~RecurrenceCalculator() = default;

void RecurrenceCalculator::InitOccurrence() {
  record_ = GetEventRecurrenceInfo();
  // Takes the start out of the event's own bias and into the display's, so all day numbers
  // computed later belong to displayed time.
  occurrenceStart_ = GetEventStart() - GetDisplayTimeBias() + GetEventTimeBias();
  occurrenceFinish_ = occurrenceStart_ + GetEventDuration();
  actualStart_ = occurrenceStart_;
  index_ = -1;
  valida_ = false;
  // Lowering these flags makes the next GetNextOccurrence prepare and jump again from the fresh
  // start.
  preparato_ = false;
  finito_ = false;
  saltoFatto_ = false;
}

void RecurrenceCalculator::prepara() {
  preparato_ = true;
  // A derived class may have moved the first occurrence after the base set-up.
  giornoBase_ = NumeroGiorno(actualStart_);
  ora_ = actualStart_ - static_cast<double>(giornoBase_);
  durata_ = occurrenceFinish_ - occurrenceStart_;
  conteggio_ = record_.Count;

  // The earliest of the visible finish, the calendar's end and, with Count 0 only, the pattern's
  // Finish closes the walk.
  limiteGiorno_ = NumeroGiorno(visibleFinish_);
  if (record_.Count == 0 && record_.Finish != -1.0) limiteGiorno_ = std::min<qint64>(limiteGiorno_, NumeroGiorno(record_.Finish));
  limiteGiorno_ = std::min<qint64>(limiteGiorno_, NumeroGiorno(MaxDataOra));
  // A start outside the calendar the agenda handles yields nothing.
  if (giornoBase_ < NumeroGiorno(MinDataOra) || giornoBase_ > NumeroGiorno(MaxDataOra)) {
    schema_ = Schema::Nessuno;
    finito_ = true;
    return;
  }

  const DataCivile c = CivileDaGiorno(static_cast<int>(giornoBase_));
  const DayType tipo = record_.dayType();
  // Goes back to the first day of the start's week; the 7 keeps the remainder from going negative.
  // A Sunday start with weeks from Monday gives (0 - 1 + 7) % 7 = 6 days back.
  const int settimana = static_cast<int>(giornoBase_) - ((GiornoSettimana(static_cast<int>(giornoBase_)) - StartOfWeek + 7) % 7);
  schema_ = Schema::Nessuno;
  switch (record_.recurrence()) {
    case Recurrence::reDaily:
      if (tipo == DayType::dtWeekDay) {
        // Every working day is handled as a weekly pattern with step 1 over WorkDays; the record's
        // Periodicity is not read in this case.
        schema_ = Schema::Settimanale;
        passo_ = 1;
        giorni_ = WorkDays & 0x7F;
        inizioBase_ = settimana;
      } else {
        schema_ = Schema::Giornaliero;
        passo_ = record_.Periodicity;
        inizioBase_ = giornoBase_;
      }
      break;
    case Recurrence::reWeekly:
      schema_ = Schema::Settimanale;
      passo_ = record_.Periodicity;
      giorni_ = record_.OccurDays & 0x7F;
      inizioBase_ = settimana;
      break;
    case Recurrence::reMonthly:
      schema_ = Schema::Mensile;
      passo_ = record_.Periodicity;
      inizioBase_ = numeroMese(c.anno, c.mese);
      break;
    case Recurrence::reYearly:
      schema_ = Schema::Annuale;
      // In yearly records Periodicity holds the month, and the step comes from YearPeriodicity.
      passo_ = record_.YearPeriodicity;
      mese_ = record_.Periodicity;
      inizioBase_ = c.anno;
      if (mese_ < 1 || mese_ > 12) schema_ = Schema::Nessuno;
      break;
  }
  if (passo_ <= 0) schema_ = Schema::Nessuno;

  if (schema_ == Schema::Settimanale && giorni_ == 0) schema_ = Schema::Nessuno;
  // The number of chosen week days; saltaVersoInizioVisibile multiplies by it to keep the index
  // exact across skipped weeks.
  perPeriodo_ = schema_ == Schema::Settimanale ? std::popcount(static_cast<unsigned>(giorni_)) : 1;
  // A month rule that can never name a day would walk to the limit for nothing.
  if ((schema_ == Schema::Mensile || schema_ == Schema::Annuale) && giornoNelMese(2000, 1) == 0)
    schema_ = Schema::Nessuno;

  periodo_ = 0;
  posizione_ = -1;
  if (schema_ == Schema::Nessuno) {
    finito_ = true;
    return;
  }
  calcolaPeriodo(0);
}

int RecurrenceCalculator::giornoNelMese(int anno, int mese) const {
  const int giorniMese = GiorniNelMese(anno, mese);
  const int n = record_.DayNumber;
  const DayType tipo = record_.dayType();
  if (n < 1) return 0;
  switch (tipo) {
    // Day 31 becomes 30 in April, so a month is never left without its occurrence.
    case DayType::dtDay: return std::min(n, giorniMese);
    case DayType::dtEveryDay: return n >= 5 ? giorniMese : n;
    default: break;
  }
  Days maschera = 0;
  if (tipo == DayType::dtWeekDay)
    maschera = WorkDays & 0x7F;
  else if (tipo == DayType::dtWeekEndDay)
    maschera = static_cast<Days>(~WorkDays & 0x7F);
  else if (static_cast<int>(tipo) >= static_cast<int>(DayType::dtSunday) &&
           static_cast<int>(tipo) <= static_cast<int>(DayType::dtSaturday))
    maschera = BitGiorno(static_cast<int>(tipo) - static_cast<int>(DayType::dtSunday));
  if (maschera == 0) return 0;
  const int primoGiornoSettimana = GiornoSettimana(GiornoDaCivile(anno, mese, 1));
  // Derives each week day from that of the 1st: if the 1st is a Wednesday (3), day 5 gives (3 + 4)
  // % 7 = 0, a Sunday.
  auto nelSet = [&](int g) { return (maschera >> ((primoGiornoSettimana + g - 1) % 7)) & 1; };
  // From 5 up the number means the last match, hence the search from the month's end.
  if (n >= 5) {
    for (int g = giorniMese; g >= 1; --g)
      if (nelSet(g)) return g;
    return 0;
  }
  // Counts up to 4 are always reached, since 28 days hold each week day four times. This is what
  // lets a month count as exactly one occurrence.
  int trovati = 0;
  for (int g = 1; g <= giorniMese; ++g)
    if (nelSet(g) && ++trovati == n) return g;
  return 0;
}

qint64 RecurrenceCalculator::inizioPeriodo(qint64 periodo) const {
  switch (schema_) {
    case Schema::Giornaliero: return inizioBase_ + periodo * passo_;
    case Schema::Settimanale: return inizioBase_ + periodo * passo_ * 7;
    case Schema::Mensile: {
      const qint64 m = inizioBase_ + periodo * passo_;
      const qint64 anno = divInBasso(m, 12);
      if (anno > AnnoMassimo) return Illimitato + 1;
      return GiornoDaCivile(static_cast<int>(anno), static_cast<int>(m - anno * 12) + 1, 1);
    }
    case Schema::Annuale: {
      const qint64 anno = inizioBase_ + periodo * passo_;
      if (anno > AnnoMassimo) return Illimitato + 1;
      return GiornoDaCivile(static_cast<int>(anno), mese_, 1);
    }
    case Schema::Nessuno: break;
  }
  return Illimitato + 1;
}

// Leaves the candidates in ascending order, which GetNextOccurrence relies on when it stops at the
// first day past the limit.
void RecurrenceCalculator::calcolaPeriodo(qint64 periodo) {
  numCandidati_ = 0;
  const qint64 inizio = inizioPeriodo(periodo);
  if (inizio > Illimitato) return;
  switch (schema_) {
    case Schema::Giornaliero:
      candidati_[numCandidati_++] = inizio;
      break;
    case Schema::Settimanale:
      for (int i = 0; i < 7; ++i) {
        const qint64 g = inizio + i;
        if ((giorni_ >> GiornoSettimana(static_cast<int>(g))) & 1) candidati_[numCandidati_++] = g;
      }
      break;
    case Schema::Mensile:
    case Schema::Annuale: {
      const DataCivile c = CivileDaGiorno(static_cast<int>(inizio));
      const int g = giornoNelMese(c.anno, c.mese);
      if (g > 0) candidati_[numCandidati_++] = inizio + g - 1;
      break;
    }
    case Schema::Nessuno: break;
  }
}

// Jumps whole periods that end before the visible start, keeping Index exact.
void RecurrenceCalculator::saltaVersoInizioVisibile() {
  saltoFatto_ = true;
  // Reminder walks filter by the first occurrence instead of the visible start, so there is
  // nothing to jump over.
  if (IsForReminders()) return;
  const qint64 giornoVisibile = NumeroGiorno(visibleStart_);
  if (giornoVisibile <= giornoBase_) return;
  if (giornoVisibile > limiteGiorno_) {
    finito_ = true;
    return;
  }
  qint64 salto = 0;
  switch (schema_) {
    case Schema::Giornaliero: salto = divInBasso(giornoVisibile - inizioBase_, passo_); break;
    case Schema::Settimanale: salto = divInBasso(giornoVisibile - inizioBase_, passo_ * 7); break;
    case Schema::Mensile: {
      const DataCivile c = CivileDaGiorno(static_cast<int>(giornoVisibile));
      salto = divInBasso(numeroMese(c.anno, c.mese) - inizioBase_, passo_);
      break;
    }
    case Schema::Annuale: salto = divInBasso(CivileDaGiorno(static_cast<int>(giornoVisibile)).anno - inizioBase_, passo_); break;
    case Schema::Nessuno: return;
  }
  // Period 0 may be only partly used, so a jump is made only when at least one full period lies
  // between it and the target.
  if (salto < 2) return;
  int nelPrimo = 0;
  for (int i = 0; i < numCandidati_; ++i)
    if (candidati_[i] >= giornoBase_) ++nelPrimo;
  // Counts what is skipped. For Monday, Wednesday and Friday, starting on a Wednesday with a jump
  // of 3 weeks: 2 in the first week plus 2 * 3 gives 8.
  const qint64 precedenti = nelPrimo + (salto - 1) * perPeriodo_;
  // With 8 skipped and a Count of 8, the series ends before the visible range.
  if (conteggio_ >= 1 && precedenti >= conteggio_) {
    finito_ = true;
    return;
  }
  // One less than the skipped number, because the walk increments before it reports: 8 skipped
  // leave 7, and the next occurrence gets index 8.
  index_ = static_cast<int>(std::min<qint64>(precedenti - 1, Illimitato));
  periodo_ = salto;
  posizione_ = -1;
  calcolaPeriodo(periodo_);
}

bool RecurrenceCalculator::GetNextOccurrence() {
  if (!preparato_) prepara();
  if (!saltoFatto_ && !finito_) saltaVersoInizioVisibile();
  valida_ = false;
  if (finito_) return false;
  const qint64 giornoVisibile = NumeroGiorno(visibleStart_);
  for (;;) {
    if (++posizione_ >= numCandidati_) {
      ++periodo_;
      if (inizioPeriodo(periodo_) > limiteGiorno_) break;
      calcolaPeriodo(periodo_);
      posizione_ = -1;
      continue;
    }
    const qint64 giorno = candidati_[posizione_];
    // Days of the first week before the start are not occurrences, so they pass without an index.
    if (giorno < giornoBase_) continue;
    if (giorno > limiteGiorno_) break;
    if (conteggio_ >= 1 && index_ + 1 >= conteggio_) break;
    // Advances before the visibility test, so hidden occurrences still use up an index and count
    // towards Count.
    ++index_;
    const DataOra inizio = static_cast<double>(giorno) + ora_;
    if (IsForReminders() ? inizio < actualStart_ : giorno < giornoVisibile) continue;
    occurrenceStart_ = inizio;
    occurrenceFinish_ = inizio + durata_;
    valida_ = true;
    return true;
  }
  // Stays set until InitOccurrence, so further calls keep returning false.
  finito_ = true;
  return false;
}

CalcolatoreModello::CalcolatoreModello(const RecordRicorrenza& record, DataOra inizio, DataOra durata,
                                       DataOra visibleStart, DataOra visibleFinish)
    : RecurrenceCalculator(visibleStart, visibleFinish), record_(record), inizio_(inizio), durata_(durata) {
  // The members are set by now, and within this constructor the hooks resolve to this class.
  InitOccurrence();
}

}  // namespace agenda
