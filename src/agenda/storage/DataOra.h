#pragma once
// The agenda's date-time: a double counting days since 30 December 1899, the
// fraction being the time of day. Times are local wall-clock times: nothing here
// converts between time zones, so 09:00 stays 09:00 across a daylight-saving change.
// Only days from 1 January 1 to 31 December 9999 are handled (all agenda dates are far inside).

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace agenda {

using DataOra = double;

inline constexpr DataOra NessunaData = -700000.0;       // "no date"
inline constexpr int GiornoFineAperta = 767010;          // 31/12/3999, the storage's open end
inline constexpr DataOra MinDataOra = -693593.0;         // 1 January 1 00:00
inline constexpr DataOra MaxDataOra = 2958465.0 + 86399999.0 / 86400000.0;  // 31/12/9999 23:59:59.999
inline constexpr DataOra UnMinuto = 1.0 / 1440.0;
inline constexpr DataOra UnMillisecondo = 1.0 / 86400000.0;

// A value read from storage may be garbage (a damaged recurrence record): it is
// brought into the supported range, NessunaData to 31/12/9999, NaN to NessunaData.
DataOra LimitaDataOra(DataOra d);

// Whole day number (fraction cut off towards the past) and the day's midnight, of
// the value brought into range first.
int NumeroGiorno(DataOra d);
DataOra ParteData(DataOra d);
DataOra ParteOra(DataOra d);

// Rounds to the millisecond first (so 10:15:00 stored as 10:14:59.9999999 stays
// 10:15), then drops seconds and milliseconds. NessunaData is left unchanged.
DataOra TroncaAlMinuto(DataOra d);

// The civil calendar on day numbers, proleptic Gregorian.
struct DataCivile {
  int anno = 1899;
  int mese = 12;
  int giorno = 30;
};
int GiornoDaCivile(int anno, int mese, int giorno);
// A day outside 1 January 1 - 31 December 9999 gives the nearer of the two.
DataCivile CivileDaGiorno(int numeroGiorno);
bool Bisestile(int anno);
int GiorniNelMese(int anno, int mese);
// 0 Sunday ... 6 Saturday, the order of the recurrence record's day bits.
int GiornoSettimana(int numeroGiorno);

DataOra DataOraDa(const QDate& data, const QTime& ora = QTime(0, 0));
DataOra DataOraDa(const QDateTime& dt);  // its shown date and time, no conversion
DataOra DataOraDa(int anno, int mese, int giorno, int ore = 0, int minuti = 0, int secondi = 0, int ms = 0);
QDate DataQt(DataOra d);
QTime OraQt(DataOra d);
QDateTime DataOraQt(DataOra d);

// "Now" for the agenda, truncated to nothing; tests fix it.
DataOra Adesso();
void ImpostaAdessoProva(std::optional<DataOra> valore);

}  // namespace agenda
