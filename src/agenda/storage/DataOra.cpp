#include "agenda/storage/DataOra.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace agenda {

namespace {
constexpr qint64 MsGiorno = 86400000;
// Days from 1970-01-01 to 1899-12-30.
constexpr int Spostamento1899 = 25569;
std::optional<DataOra> adessoProva;

qint64 divisioneInBasso(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

DataOra LimitaDataOra(DataOra d) {
  if (std::isnan(d)) return NessunaData;
  return std::clamp(d, NessunaData, MaxDataOra);
}

int NumeroGiorno(DataOra d) { return static_cast<int>(std::floor(LimitaDataOra(d))); }

DataOra ParteData(DataOra d) { return std::floor(d); }

DataOra ParteOra(DataOra d) { return d - std::floor(d); }

DataOra TroncaAlMinuto(DataOra d) {
  if (d == NessunaData) return d;
  d = LimitaDataOra(d);
  const qint64 ms = std::llround(d * static_cast<double>(MsGiorno));
  const qint64 giorno = divisioneInBasso(ms, MsGiorno);
  qint64 msGiorno = ms - giorno * MsGiorno;
  msGiorno -= msGiorno % 60000;
  return static_cast<double>(giorno) + static_cast<double>(msGiorno) / static_cast<double>(MsGiorno);
}

// The days-from-civil algorithm of the proleptic Gregorian calendar (eras of 400 years).
int GiornoDaCivile(int anno, int mese, int giorno) {
  anno -= mese <= 2;
  const int era = (anno >= 0 ? anno : anno - 399) / 400;
  const int annoEra = anno - era * 400;
  const int giornoAnno = (153 * (mese + (mese > 2 ? -3 : 9)) + 2) / 5 + giorno - 1;
  const int giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
  return era * 146097 + giornoEra - 719468 + Spostamento1899;
}

DataCivile CivileDaGiorno(int numeroGiorno) {
  numeroGiorno = std::clamp(numeroGiorno, static_cast<int>(MinDataOra), static_cast<int>(std::floor(MaxDataOra)));
  const int z = numeroGiorno - Spostamento1899 + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int giornoEra = z - era * 146097;
  const int annoEra = (giornoEra - giornoEra / 1460 + giornoEra / 36524 - giornoEra / 146096) / 365;
  const int giornoAnno = giornoEra - (365 * annoEra + annoEra / 4 - annoEra / 100);
  const int mp = (5 * giornoAnno + 2) / 153;
  DataCivile c;
  c.giorno = giornoAnno - (153 * mp + 2) / 5 + 1;
  c.mese = mp < 10 ? mp + 3 : mp - 9;
  c.anno = annoEra + era * 400 + (c.mese <= 2);
  return c;
}

bool Bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

int GiorniNelMese(int anno, int mese) {
  static constexpr int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mese < 1 || mese > 12) return 0;
  return mese == 2 && Bisestile(anno) ? 29 : giorni[mese - 1];
}

int GiornoSettimana(int numeroGiorno) {
  // Day 0 was a Saturday.
  const int r = (numeroGiorno + 6) % 7;
  return r < 0 ? r + 7 : r;
}

DataOra DataOraDa(const QDate& data, const QTime& ora) {
  if (!data.isValid()) return NessunaData;
  const double giorno = static_cast<double>(data.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
  const QTime t = ora.isValid() ? ora : QTime(0, 0);
  return giorno + static_cast<double>(t.msecsSinceStartOfDay()) / static_cast<double>(MsGiorno);
}

DataOra DataOraDa(const QDateTime& dt) {
  if (!dt.isValid()) return NessunaData;
  return DataOraDa(dt.date(), dt.time());
}

DataOra DataOraDa(int anno, int mese, int giorno, int ore, int minuti, int secondi, int ms) {
  const qint64 msGiorno = ((ore * 60LL + minuti) * 60LL + secondi) * 1000LL + ms;
  return static_cast<double>(GiornoDaCivile(anno, mese, giorno)) +
         static_cast<double>(msGiorno) / static_cast<double>(MsGiorno);
}

QDate DataQt(DataOra d) {
  const DataCivile c = CivileDaGiorno(NumeroGiorno(d));
  return QDate(c.anno, c.mese, c.giorno);
}

QTime OraQt(DataOra d) {
  d = LimitaDataOra(d);
  const qint64 ms = std::llround(ParteOra(d) * static_cast<double>(MsGiorno));
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(qMin<qint64>(ms, MsGiorno - 1)));
}

QDateTime DataOraQt(DataOra d) {
  d = std::clamp(LimitaDataOra(d), MinDataOra, MaxDataOra);
  const qint64 ms = std::llround(d * static_cast<double>(MsGiorno));
  const qint64 giorno = divisioneInBasso(ms, MsGiorno);
  const DataCivile c = CivileDaGiorno(static_cast<int>(giorno));
  return QDateTime(QDate(c.anno, c.mese, c.giorno),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - giorno * MsGiorno)));
}

DataOra Adesso() {
  if (adessoProva) return *adessoProva;
  return DataOraDa(QDateTime::currentDateTime());
}

void ImpostaAdessoProva(std::optional<DataOra> valore) { adessoProva = valore; }

}  // namespace agenda
