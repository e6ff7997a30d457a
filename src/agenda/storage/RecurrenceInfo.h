#pragma once
// The recurrence pattern of an agenda event and its stored form: a fixed 40-byte
// little-endian record kept in the event's RecurrenceInfo field (the RECURRENCEINFO
// column). The info object holds no pattern state of its own: every read decodes
// the event's value and every write rewrites one field of it and stores it back.

#include "agenda/storage/DataOra.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace agenda {

class SchedulerEvent;

enum class Recurrence : quint8 { reDaily = 0, reWeekly = 1, reMonthly = 2, reYearly = 3 };

enum class DayType : quint8 {
  dtDay = 0, dtEveryDay = 1, dtWeekDay = 2, dtWeekEndDay = 3,
  dtSunday = 4, dtMonday = 5, dtTuesday = 6, dtWednesday = 7, dtThursday = 8, dtFriday = 9, dtSaturday = 10
};

// Week days as the record's bits: bit 0 Sunday ... bit 6 Saturday.
enum Day : quint8 { dSunday = 0, dMonday, dTuesday, dWednesday, dThursday, dFriday, dSaturday };
using Days = quint8;
inline constexpr Days BitGiorno(int giorno) { return static_cast<Days>(1u << giorno); }

enum class RecurrenceValidStatus { rvsValid = 0, rvsReplaceOccurrenceDate = 1, rvsInvalidPattern = 2, rvsInvalidDuration = 3 };

// The decoded record. Kind and day type stay raw bytes so that any stored value,
// even one no editor writes, goes back out byte for byte.
struct RecordRicorrenza {
  static constexpr int Lunghezza = 40;
  qint32 Count = 10;
  qint32 DayNumber = 1;
  quint8 DayTypeByte = 0;
  double Finish = -1.0;
  Days OccurDays = 0;
  qint32 Periodicity = 1;
  quint8 RecurrenceByte = 0;
  double OriginalStart = 0.0;
  qint32 YearPeriodicity = 1;
  quint8 Marcatore = 1;
  qint32 DismissDate = 0;

  DayType dayType() const { return static_cast<DayType>(DayTypeByte); }
  agenda::Recurrence recurrence() const { return static_cast<agenda::Recurrence>(RecurrenceByte); }

  // Any length other than 40 (empty included) gives the default record.
  static RecordRicorrenza Leggi(const QByteArray& valore);
  QByteArray Scrivi() const;
};

// Offsets and widths of the record's fields.
namespace offset_ricorrenza {
inline constexpr int Count = 0, DayNumber = 4, DayType = 8, Finish = 9, OccurDays = 17, Periodicity = 18,
                     Recurrence = 22, OriginalStart = 23, YearPeriodicity = 31, Marcatore = 35, DismissDate = 36;
}

// Validity of the pattern part alone (kind, period, days), before any occurrence.
RecurrenceValidStatus StatoModello(const RecordRicorrenza& r);

class SchedulerEventRecurrenceInfo {
 public:
  explicit SchedulerEventRecurrenceInfo(SchedulerEvent& evento);

  SchedulerEvent& Event() const { return evento_; }
  double DisplayTimeBias = 0.0;

  RecordRicorrenza GetData() const;

  int Count() const;
  void SetCount(int v);
  int DayNumber() const;
  void SetDayNumber(int v);
  agenda::DayType DayType() const;
  void SetDayType(agenda::DayType v);
  DataOra Finish() const;  // stored value minus the event's time bias
  void SetFinish(DataOra v);
  Days OccurDays() const;
  void SetOccurDays(Days v);
  int Periodicity() const;
  void SetPeriodicity(int v);
  agenda::Recurrence Recurrence() const;
  void SetRecurrence(agenda::Recurrence v);
  DataOra OriginalStart() const;  // its date part
  void SetOriginalStart(DataOra v);
  int YearPeriodicity() const;
  void SetYearPeriodicity(int v);
  int DismissDate() const;
  void SetDismissDate(int giorno);
  DataOra Start() const;  // midnight of the event's first day
  void SetStart(DataOra v);  // moves the event, keeping its duration

  // True when the pattern never ends: no count and no end date (a negative count
  // ends it never, whatever end date is left in the record).
  bool IsInfinity() const;
  // The last date a description shows: the date of the Count-th occurrence, the
  // end date, or NessunaData.
  DataOra EndDate() const;

  void Assign(const SchedulerEventRecurrenceInfo& altra);
  void SetDefaultPattern();

  RecurrenceValidStatus GetValidStatus() const;
  // Moves the event to its first occurrence; false, with the storage's message in
  // `errore`, when the pattern yields none (nothing is changed then).
  bool Validate(QString* errore = nullptr);

  bool GetValue(QByteArray& valore) const;
  void SetValue(const QByteArray& valore);

 private:
  void SetDataItem(int offset, const void* dati, int dimensione);

  SchedulerEvent& evento_;
};

// The default English description ("Occurs every 2 days effective ...").
QString GetRecurrenceDescription(const SchedulerEventRecurrenceInfo& info, bool completa);

// Pieces every description builder shares: the event whose times are described
// (the pattern of an occurrence), the time part and the range part with the
// builder's own words, and the regional short formats (dd/mm/yyyy, hh:mm).
struct ParoleDescrizione {
  QString dalle, alle, per, aPartireDal, finoAl;
};
const SchedulerEvent& EventoDelModello(const SchedulerEventRecurrenceInfo& info);
QString ParteOrariaDescrizione(const SchedulerEventRecurrenceInfo& info, const ParoleDescrizione& parole);
QString ParteIntervalloDescrizione(const SchedulerEventRecurrenceInfo& info, const ParoleDescrizione& parole);
QString FormatoOraBreve(DataOra d);
QString FormatoDataBreve(DataOra d);

// The replaceable description builder the editors and prints call; the program
// installs its Italian one at start-up.
using RecurrenceDescriptionFunc = std::function<QString(const SchedulerEventRecurrenceInfo&, bool)>;
RecurrenceDescriptionFunc& RecurrenceDescriptionProc();

// The replaceable minutes-to-text routine of durations ("90 minutes", "2 days").
using MinutesToTextFunc = std::function<QString(int)>;
MinutesToTextFunc& MinutesToTextProc();
QString MinutesToTextInglese(int minuti);

// Whole weeks, else days to a tenth from one day up, else whole hours, else minutes.
struct ParoleDurata {
  QString minuto, minuti, ora, ore, giorno, giorni, settimana, settimane, separatoreDecimale;
};
QString MinutiInTesto(int minuti, const ParoleDurata& parole);

}  // namespace agenda
