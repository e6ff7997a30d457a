/*
 * Decodes, patches, checks and describes the packed recurrence record that an event carries. The
 * property accessors keep no copy of it: a getter decodes the event's current bytes, and a setter
 * rewrites them through SetDataItem. Questions that depend on real dates, such as the end of a
 * counted series or overlapping occurrences, are answered by walking a
 * SchedulerOccurrenceCalculator over the event. The description joins a pattern phrase, a date
 * range and a clock part, with the wording and the duration text supplied by replaceable
 * functions.
 */
#include "agenda/storage/RecurrenceInfo.h"

#include "agenda/storage/OccurrenceCalculator.h"
#include "agenda/storage/SchedulerEvent.h"
#include "agenda/storage/StorageEventi.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace agenda {

namespace of = offset_ricorrenza;

// ---- the stored record ----

RecordRicorrenza RecordRicorrenza::Leggi(const QByteArray& v) {
  RecordRicorrenza r;
  // A value of any other length gives a default record instead of an error, so the getters also
  // work on an event with no usable record.
  if (v.size() != Lunghezza) return r;
  const char* p = v.constData();
  r.Count = LeggiInt32(p + of::Count);
  r.DayNumber = LeggiInt32(p + of::DayNumber);
  r.DayTypeByte = static_cast<quint8>(p[of::DayType]);
  r.Finish = LeggiDouble(p + of::Finish);
  r.OccurDays = static_cast<quint8>(p[of::OccurDays]);
  r.Periodicity = LeggiInt32(p + of::Periodicity);
  r.RecurrenceByte = static_cast<quint8>(p[of::Recurrence]);
  r.OriginalStart = LeggiDouble(p + of::OriginalStart);
  r.YearPeriodicity = LeggiInt32(p + of::YearPeriodicity);
  r.Marcatore = static_cast<quint8>(p[of::Marcatore]);
  r.DismissDate = LeggiInt32(p + of::DismissDate);
  return r;
}

// The order and width of these writes are the layout itself: each field must land on the offset
// from which Leggi reads it. A new or moved field has to change in both places and in Lunghezza.
QByteArray RecordRicorrenza::Scrivi() const {
  QByteArray b;
  b.reserve(Lunghezza);
  ScriviInt32(b, Count);
  ScriviInt32(b, DayNumber);
  b.append(static_cast<char>(DayTypeByte));
  ScriviDouble(b, Finish);
  b.append(static_cast<char>(OccurDays));
  ScriviInt32(b, Periodicity);
  b.append(static_cast<char>(RecurrenceByte));
  ScriviDouble(b, OriginalStart);
  ScriviInt32(b, YearPeriodicity);
  b.append(static_cast<char>(Marcatore));
  ScriviInt32(b, DismissDate);
  return b;
}

// Judges the record alone, without the event's start or duration; GetValidStatus adds the checks
// that need them.
RecurrenceValidStatus StatoModello(const RecordRicorrenza& r) {
  using S = RecurrenceValidStatus;
  const int p = r.Periodicity;
  const DayType tipo = r.dayType();
  switch (r.recurrence()) {
    case Recurrence::reDaily:
      if (tipo == DayType::dtEveryDay) return p > 0 ? S::rvsValid : S::rvsInvalidPattern;
      // Only step 1 is accepted, in line with the calculator, which walks working days week by
      // week whatever the Periodicity.
      if (tipo == DayType::dtWeekDay) return p == 1 ? S::rvsValid : S::rvsInvalidPattern;
      return S::rvsInvalidPattern;
    case Recurrence::reWeekly:
      return p > 0 && (r.OccurDays & 0x7F) != 0 ? S::rvsValid : S::rvsInvalidPattern;
    case Recurrence::reMonthly:
      if (p <= 0) return S::rvsInvalidPattern;
      // For the other day types DayNumber is an ordinal and is not checked here.
      if (tipo != DayType::dtDay) return S::rvsValid;
      if (r.DayNumber < 1 || r.DayNumber > 31) return S::rvsInvalidPattern;
      // Days 29 to 31 are missing from some months. The pattern is still usable, and the status
      // tells the caller that the last day of the month will stand in.
      return r.DayNumber >= 29 ? S::rvsReplaceOccurrenceDate : S::rvsValid;
    case Recurrence::reYearly:
      if (p < 1 || p > 12) return S::rvsInvalidPattern;
      if (tipo != DayType::dtDay) return S::rvsValid;
      // Measured on a leap year, so 29 February is a valid day.
      return r.DayNumber > 0 && r.DayNumber <= GiorniNelMese(2000, p) ? S::rvsValid : S::rvsInvalidPattern;
  }
  return S::rvsInvalidPattern;
}

// ---- the event's view of it ----

SchedulerEventRecurrenceInfo::SchedulerEventRecurrenceInfo(SchedulerEvent& evento) : evento_(evento) {}

bool SchedulerEventRecurrenceInfo::GetValue(QByteArray& valore) const { return evento_.GetRecurrenceInfoValue(valore); }

void SchedulerEventRecurrenceInfo::SetValue(const QByteArray& valore) { evento_.SetRecurrenceInfoValue(valore); }

RecordRicorrenza SchedulerEventRecurrenceInfo::GetData() const {
  QByteArray v;
  GetValue(v);
  return RecordRicorrenza::Leggi(v);
}

// Reads the whole value, overwrites one field and stores the whole value again, so the other
// fields keep their bytes. The caller must keep offset plus dimensione within Lunghezza.
void SchedulerEventRecurrenceInfo::SetDataItem(int offset, const void* dati, int dimensione) {
  QByteArray v;
  GetValue(v);
  // A value of the wrong length is replaced by a default record before the patch, so its old bytes
  // are dropped.
  if (v.size() != RecordRicorrenza::Lunghezza) v = RecordRicorrenza().Scrivi();
  v.detach();
  std::memcpy(v.data() + offset, dati, static_cast<size_t>(dimensione));
  SetValue(v);
}

namespace {
// The argument's size picks the encoding, so the casts in the setters decide how many bytes are
// overwritten: quint8 one, qint32 four, a double eight. A wider type would spill into the next
// field.
template <typename T>
QByteArray le(T valore) {
  QByteArray b;
  if constexpr (sizeof(T) == 8)
    ScriviDouble(b, static_cast<double>(valore));
  else if constexpr (sizeof(T) == 4)
    ScriviInt32(b, static_cast<qint32>(valore));
  else
    b.append(static_cast<char>(valore));
  return b;
}
}  // namespace

// The named array keeps the encoded bytes alive while SetDataItem copies from them, and its size
// becomes the length of the field.
#define AGENDA_SCRIVI(offset, valore)          \
  do {                                         \
    const QByteArray b_ = le(valore);          \
    SetDataItem(offset, b_.constData(), static_cast<int>(b_.size())); \
  } while (false)

int SchedulerEventRecurrenceInfo::Count() const { return GetData().Count; }
void SchedulerEventRecurrenceInfo::SetCount(int v) { AGENDA_SCRIVI(of::Count, static_cast<qint32>(v)); }
int SchedulerEventRecurrenceInfo::DayNumber() const { return GetData().DayNumber; }
void SchedulerEventRecurrenceInfo::SetDayNumber(int v) { AGENDA_SCRIVI(of::DayNumber, static_cast<qint32>(v)); }
DayType SchedulerEventRecurrenceInfo::DayType() const { return GetData().dayType(); }
void SchedulerEventRecurrenceInfo::SetDayType(agenda::DayType v) { AGENDA_SCRIVI(of::DayType, static_cast<quint8>(v)); }
// A damaged record may hold any double: the dates read from it stay in range.
DataOra SchedulerEventRecurrenceInfo::Finish() const { return LimitaDataOra(GetData().Finish) - evento_.TimeBias(); }
// Stored to the minute with the event's time bias added; Finish takes the bias off again.
void SchedulerEventRecurrenceInfo::SetFinish(DataOra v) { AGENDA_SCRIVI(of::Finish, TroncaAlMinuto(v) + evento_.TimeBias()); }
Days SchedulerEventRecurrenceInfo::OccurDays() const { return GetData().OccurDays; }
void SchedulerEventRecurrenceInfo::SetOccurDays(Days v) { AGENDA_SCRIVI(of::OccurDays, static_cast<quint8>(v)); }
int SchedulerEventRecurrenceInfo::Periodicity() const { return GetData().Periodicity; }
void SchedulerEventRecurrenceInfo::SetPeriodicity(int v) { AGENDA_SCRIVI(of::Periodicity, static_cast<qint32>(v)); }
Recurrence SchedulerEventRecurrenceInfo::Recurrence() const { return GetData().recurrence(); }
void SchedulerEventRecurrenceInfo::SetRecurrence(agenda::Recurrence v) { AGENDA_SCRIVI(of::Recurrence, static_cast<quint8>(v)); }
DataOra SchedulerEventRecurrenceInfo::OriginalStart() const { return ParteData(LimitaDataOra(GetData().OriginalStart)); }
// Makes two separate stores, the second of which sets the Marcatore byte to 1; the event therefore
// receives a new value twice.
void SchedulerEventRecurrenceInfo::SetOriginalStart(DataOra v) {
  AGENDA_SCRIVI(of::OriginalStart, v);
  AGENDA_SCRIVI(of::Marcatore, static_cast<quint8>(1));
}
int SchedulerEventRecurrenceInfo::YearPeriodicity() const { return GetData().YearPeriodicity; }
void SchedulerEventRecurrenceInfo::SetYearPeriodicity(int v) { AGENDA_SCRIVI(of::YearPeriodicity, static_cast<qint32>(v)); }
int SchedulerEventRecurrenceInfo::DismissDate() const { return GetData().DismissDate; }
void SchedulerEventRecurrenceInfo::SetDismissDate(int giorno) { AGENDA_SCRIVI(of::DismissDate, static_cast<qint32>(giorno)); }

#undef AGENDA_SCRIVI

// The start is not part of the record: it is read from the event, and SetStart moves the event
// itself.
DataOra SchedulerEventRecurrenceInfo::Start() const { return ParteData(evento_.Start()); }
void SchedulerEventRecurrenceInfo::SetStart(DataOra v) { evento_.MoveTo(v); }

bool SchedulerEventRecurrenceInfo::IsInfinity() const {
  const RecordRicorrenza r = GetData();
  // Compares the raw stored Finish, because the getter limits the value and takes off the time
  // bias, after which -1 could no longer be recognised.
  return r.Count < 0 || (r.Count == 0 && r.Finish == -1.0);
}

// Costs little for a series ended by date or endless, but a positive Count is found by walking
// every occurrence from the start.
DataOra SchedulerEventRecurrenceInfo::EndDate() const {
  const RecordRicorrenza r = GetData();
  if (r.Count == 0) return Finish();
  if (r.Count < 0) return NessunaData;
  SchedulerOccurrenceCalculator calcolatore(evento_, Start(), GiornoFineAperta, false);
  // Remains the result when the walk finds no occurrence at all.
  DataOra ultima = NessunaData;
  while (calcolatore.GetNextOccurrence()) {
    ultima = ParteData(calcolatore.OccurrenceStart());
    // Index starts at 0, so a Count of 3 ends at index 2.
    if (calcolatore.Index() + 1 >= r.Count) break;
  }
  return ultima;
}

// Copies the stored bytes as they stand, without decoding them; a time bias included in Finish is
// not adjusted to this event.
void SchedulerEventRecurrenceInfo::Assign(const SchedulerEventRecurrenceInfo& altra) {
  QByteArray v;
  altra.GetValue(v);
  SetValue(v);
}

// Gives a weekly, endless pattern on the week day of the event's start, so the start must be set
// beforehand. Each call stores the record anew, and OriginalStart and DismissDate keep their
// values.
void SchedulerEventRecurrenceInfo::SetDefaultPattern() {
  SetCount(-1);
  SetDayNumber(1);
  SetDayType(DayType::dtDay);
  SetFinish(-1.0);
  SetOccurDays(BitGiorno(GiornoSettimana(NumeroGiorno(evento_.Start()))));
  SetPeriodicity(1);
  SetRecurrence(Recurrence::reWeekly);
  SetYearPeriodicity(1);
}

// Adds to StatoModello the question whether the event is too long for its pattern. The returned
// status can still be rvsReplaceOccurrenceDate when no overlap is found.
RecurrenceValidStatus SchedulerEventRecurrenceInfo::GetValidStatus() const {
  using S = RecurrenceValidStatus;
  if (!evento_.IsRecurring()) return S::rvsValid;
  const RecordRicorrenza r = GetData();
  const S stato = StatoModello(r);
  if (stato == S::rvsInvalidPattern) return stato;

  SchedulerOccurrenceCalculator calcolatore(evento_, Start(), GiornoFineAperta, false);
  if (!calcolatore.GetNextOccurrence()) return S::rvsInvalidDuration;
  // A single occurrence has no neighbour to overlap.
  if (r.Count == 1) return stato;

  const bool giornaliero = r.recurrence() == Recurrence::reDaily || r.recurrence() == Recurrence::reWeekly;
  const bool tuttoIlGiorno = evento_.AllDayEvent();
  const DataOra primoInizio = calcolatore.OccurrenceStart();
  DataOra finePrecedente = calcolatore.OccurrenceFinish();
  while (calcolatore.GetNextOccurrence()) {
    const DataOra inizio = calcolatore.OccurrenceStart();
    // Touching is allowed in both cases. All-day events compare whole days: one that finishes at
    // midnight on the day the next begins does not overlap. A timed event of 2.5 days on Mondays
    // and Wednesdays does, since Wednesday starts 2 days after Monday.
    const bool sovrapposte = tuttoIlGiorno ? ParteData(finePrecedente) > ParteData(inizio) : inizio < finePrecedente;
    if (sovrapposte) return S::rvsInvalidDuration;
    // Monthly and yearly patterns are judged on their first pair only. Daily and weekly ones go on
    // for two weeks, by which time the gaps between the chosen week days have come round.
    if (!giornaliero || inizio - primoInizio > 14.0) break;
    finePrecedente = calcolatore.OccurrenceFinish();
  }
  return stato;
}

// Besides checking, it moves the event onto its first real occurrence: an event starting on a
// Monday with a pattern for Tuesdays goes to the Tuesday. On failure the event stays where it is,
// but DisplayTimeBias has already been set.
bool SchedulerEventRecurrenceInfo::Validate(QString* errore) {
  DisplayTimeBias = evento_.TimeBias();
  SchedulerOccurrenceCalculator calcolatore(evento_, Start(), GiornoFineAperta, false);
  if (!calcolatore.GetNextOccurrence()) {
    // Callers that need no message may pass null.
    if (errore) *errore = TestiStorageEventi().ricorrenzaNonValida;
    return false;
  }
  evento_.MoveTo(calcolatore.OccurrenceStart());
  return true;
}

// ---- the default English description ----

namespace {

QLocale localeItaliano() { return QLocale(QLocale::Italian, QLocale::Italy); }

// Three names give "a, b and c", one is returned alone, and an empty list gives an empty text
// because value(0) tolerates a missing entry.
QString elencoInglese(const QStringList& nomi) {
  if (nomi.size() <= 1) return nomi.value(0);
  return nomi.mid(0, nomi.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + nomi.last();
}

QString giorniSettimana(Days giorni) {
  const QLocale it = localeItaliano();
  QStringList nomi;
  // Runs from Sunday whatever the calendar's first day of the week. QLocale numbers Sunday as 7,
  // hence the exchange when the name is fetched.
  for (int g = dSunday; g <= dSaturday; ++g)
    if (giorni & BitGiorno(g)) nomi.append(it.dayName(g == dSunday ? 7 : g, QLocale::LongFormat));
  return elencoInglese(nomi);
}

QString tipoGiornoInglese(DayType tipo) {
  switch (tipo) {
    case DayType::dtEveryDay: return QStringLiteral("day");
    case DayType::dtWeekDay: return QStringLiteral("weekday");
    case DayType::dtWeekEndDay: return QStringLiteral("weekend day");
    default: break;
  }
  const int g = static_cast<int>(tipo) - static_cast<int>(DayType::dtSunday);
  // A damaged day type ends up here and gives an empty text instead of asking QLocale for a day
  // that does not exist.
  if (g < dSunday || g > dSaturday) return QString();
  return localeItaliano().dayName(g == dSunday ? 7 : g, QLocale::LongFormat);
}

// The fifth word is "last", matching giornoNelMese, where 5 searches from the end of the month.
QString ordinaleInglese(int n) {
  static const char* const parole[] = {"first", "second", "third", "fourth", "last"};
  return n >= 1 && n <= 5 ? QString::fromLatin1(parole[n - 1]) : QString();
}

QString fraseModelloInglese(const RecordRicorrenza& r) {
  const int p = r.Periodicity;
  switch (r.recurrence()) {
    case Recurrence::reDaily:
      if (r.dayType() == DayType::dtWeekDay) return QStringLiteral("every weekday");
      return p == 1 ? QStringLiteral("every day") : QStringLiteral("every %1 days").arg(p);
    case Recurrence::reWeekly:
      // Step 1 names the days directly, while step 2 gives "every 2 weeks on" followed by the
      // days.
      return p == 1 ? QStringLiteral("every ") + giorniSettimana(r.OccurDays)
                    : QStringLiteral("every %1 weeks on %2").arg(p).arg(giorniSettimana(r.OccurDays));
    case Recurrence::reMonthly:
      if (r.dayType() == DayType::dtDay)
        return p == 1 ? QStringLiteral("day %1 of every month").arg(r.DayNumber)
                      : QStringLiteral("day %1 of every %2 months").arg(r.DayNumber).arg(p);
      return p == 1 ? QStringLiteral("the %1 %2 of every month").arg(ordinaleInglese(r.DayNumber), tipoGiornoInglese(r.dayType()))
                    : QStringLiteral("the %1 %2 of every %3 months")
                          .arg(ordinaleInglese(r.DayNumber), tipoGiornoInglese(r.dayType()))
                          .arg(p);
    case Recurrence::reYearly: {
      // Periodicity is the month in yearly records; one outside 1 to 12 leaves the name empty.
      const QString mese = p >= 1 && p <= 12 ? localeItaliano().monthName(p, QLocale::LongFormat) : QString();
      if (r.dayType() == DayType::dtDay) return QStringLiteral("every %1 %2").arg(mese).arg(r.DayNumber);
      return QStringLiteral("the %1 %2 of %3").arg(ordinaleInglese(r.DayNumber), tipoGiornoInglese(r.dayType()), mese);
    }
  }
  return QString();
}

}  // namespace

QString FormatoOraBreve(DataOra d) { return OraQt(d).toString(QStringLiteral("HH:mm")); }
QString FormatoDataBreve(DataOra d) { return DataQt(d).toString(QStringLiteral("dd/MM/yyyy")); }

// An occurrence is described with the times of its pattern, so one that was moved does not alter
// the text of the series. The result refers to an existing event and must not outlive it.
const SchedulerEvent& EventoDelModello(const SchedulerEventRecurrenceInfo& info) {
  const SchedulerEvent& e = info.Event();
  if (e.EventType() == agenda::EventType::etPattern || e.Pattern() == nullptr) return e;
  return *e.Pattern();
}

QString ParteOrariaDescrizione(const SchedulerEventRecurrenceInfo& info, const ParoleDescrizione& parole) {
  const SchedulerEvent& e = EventoDelModello(info);
  const DataOra durata = e.Duration();
  // A one-day all-day event needs no clock part; a longer one falls through and has its length
  // stated.
  if (e.AllDayEvent() && durata == 1.0) return QString();
  QString testo = parole.dalle + FormatoOraBreve(e.Start() - info.DisplayTimeBias);
  // Under a day both ends are shown, as in " from 09:00 to 10:00"; from a day up a finish time
  // alone would mislead, so the length is given, as in " from 09:00 for 1.5 days". Rounding to
  // whole minutes removes the noise of the floating-point duration.
  if (durata < 1.0)
    testo += parole.alle + FormatoOraBreve(e.Finish() - info.DisplayTimeBias);
  else
    testo += parole.per + MinutesToTextProc()(static_cast<int>(std::lround(durata * 1440.0)));
  return testo;
}

QString ParteIntervalloDescrizione(const SchedulerEventRecurrenceInfo& info, const ParoleDescrizione& parole) {
  QString testo = parole.aPartireDal + FormatoDataBreve(info.Start());
  // The end is added only for a series that has one; with a positive Count, EndDate walks the
  // occurrences to find it.
  if (info.Count() >= 0 && !info.IsInfinity()) testo += parole.finoAl + FormatoDataBreve(info.EndDate());
  return testo;
}

QString GetRecurrenceDescription(const SchedulerEventRecurrenceInfo& info, bool completa) {
  if (!info.Event().IsRecurring()) return QString();
  static const ParoleDescrizione inglese{QStringLiteral(" from "), QStringLiteral(" to "), QStringLiteral(" for "),
                                         QStringLiteral(" effective "), QStringLiteral(" until ")};
  const QString frase = fraseModelloInglese(info.GetData());
  const QString orario = ParteOrariaDescrizione(info, inglese);
  // The short form is the phrase and the clock part; the full form puts the dates between them and
  // closes the sentence with a full stop.
  if (!completa) return frase + orario;
  return QStringLiteral("Occurs ") + frase + ParteIntervalloDescrizione(info, inglese) + orario + QStringLiteral(".");
}

// Hands out the static by reference, so a translated description can be installed by assignment.
RecurrenceDescriptionFunc& RecurrenceDescriptionProc() {
  static RecurrenceDescriptionFunc proc = GetRecurrenceDescription;
  return proc;
}

QString MinutiInTesto(int minuti, const ParoleDurata& parole) {
  // The program's rule: whole weeks, else days to a tenth from one day up, else
  // whole hours, else minutes.
  auto conUnita = [&](double n, const QString& uno, const QString& molti) -> QString {
    // Six significant digits in the 'g' format drop trailing zeros, giving "2" and "1.5"; the
    // point is then exchanged for the language's separator.
    QString numero = QString::number(n, 'g', 6);
    numero.replace(QLatin1Char('.'), parole.separatoreDecimale);
    return numero + QLatin1Char(' ') + (n == 1 ? uno : molti);
  };
  // Comes before the test for days, so 10080 minutes read "1 week" and not "7 days".
  if (minuti > 0 && minuti % 10080 == 0) return conUnita(minuti / 10080, parole.settimana, parole.settimane);
  // 2160 minutes give 15 tenths, so "1.5 days"; 1500 give 10.4, rounded to 10 tenths, so "1 day".
  if (minuti >= 1440) return conUnita(std::round(minuti * 10.0 / 1440) / 10.0, parole.giorno, parole.giorni);
  if (minuti > 0 && minuti % 60 == 0) return conUnita(minuti / 60, parole.ora, parole.ore);
  // Takes what is left below a day, so 90 minutes stay "90 minutes", and zero gives "0 minutes".
  return conUnita(minuti, parole.minuto, parole.minuti);
}

QString MinutesToTextInglese(int minuti) {
  static const ParoleDurata inglese{QStringLiteral("minute"), QStringLiteral("minutes"), QStringLiteral("hour"),
                                    QStringLiteral("hours"),  QStringLiteral("day"),     QStringLiteral("days"),
                                    QStringLiteral("week"),   QStringLiteral("weeks"),   QStringLiteral(".")};
  return MinutiInTesto(minuti, inglese);
}

// ParteOrariaDescrizione calls whatever is stored here without testing it, so a replacement must
// not be empty.
MinutesToTextFunc& MinutesToTextProc() {
  static MinutesToTextFunc proc = MinutesToTextInglese;
  return proc;
}

}  // namespace agenda
