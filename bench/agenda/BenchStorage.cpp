// The agenda storage over a SCHEDULER of many rows (simple events over two years and
// a share of recurring ones) on SQLite, each against its raw floor in the same run:
// the storage's reload against a bare scan of the same rows and columns, and the
// events of one month (GetEvents, patterns expanded) against a bare range query of
// the simple events plus libical's expansion of every pattern over the month.
// The closing line gives the two ratios; the aim is 3 or less.

#include "agenda/storage/EventList.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

using namespace agenda;

namespace {

constexpr int Righe = 20000;
constexpr int OgniQuantiUnModello = 20;  // one row in 20 is a recurring pattern

const char* const kColonne =
    "ID, CAPTION, TYPE, FINISH, LABELCOLOR, LOCATION, MESSAGE, OPTIONS, PARENTID, RECURRENCEINDEX, RECURRENCEINFO, "
    "REMINDERDATE, REMINDERMINUTES, RESOURCEID, START, STATE, ACTUALFINISH, ACTUALSTART, TIPOLINK, IDLINK, SYNC_ID, DONE, "
    "PRIVATE, CATEGORIA, IDLINK2, IDSPESE, AVVISATUTTI, LASTUPDATE, SYNC_ID_GOOGLE, SOFTWARELINK, SYNC_ID_ICLOUD, "
    "SYNC_ID_GOOGLE_STRING";

struct Ambiente {
  QTemporaryDir sistemaDir, archivioDir, file;
  db::Session sistema{QStringLiteral("BenchAgendaSistema")};
  db::Session dati{QStringLiteral("BenchAgendaDati")};
  std::unique_ptr<SchedulerDBStorage> storage;
  // The floor's own copies of the patterns as iCalendar rules with their first
  // start, made outside the timed part, for libical to expand.
  struct Regola {
    icalrecurrencetype regola;
    icaltimetype inizio;
  };
  std::vector<Regola> modelli;
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

const DataOra InizioMese = DataOraDa(2025, 6, 1);
const DataOra FineMese = DataOraDa(2025, 6, 30, 23, 59);

// The same patterns as iCalendar rules.
std::string regolaIcal(int k) {
  const std::string intervallo = ";INTERVAL=" + std::to_string(1 + k % 3);
  return k % 2 ? "FREQ=WEEKLY" + intervallo + ";BYDAY=MO,TH;WKST=MO" : "FREQ=DAILY" + intervallo;
}

icaltimetype tempoIcal(const QDateTime& t) {
  icaltimetype r = icaltime_null_time();
  r.year = t.date().year();
  r.month = t.date().month();
  r.day = t.date().day();
  r.hour = t.time().hour();
  r.minute = t.time().minute();
  r.is_date = 0;
  return r;
}

QByteArray ricorrenza(int k) {
  RecordRicorrenza r;
  r.RecurrenceByte = static_cast<quint8>(k % 2 ? Recurrence::reWeekly : Recurrence::reDaily);
  r.DayTypeByte = static_cast<quint8>(k % 2 ? DayType::dtDay : DayType::dtEveryDay);
  r.OccurDays = BitGiorno(dMonday) | BitGiorno(dThursday);
  r.Count = -1;
  r.Periodicity = 1 + k % 3;
  return r.Scrivi();
}

Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.sistemaDir.path() + QStringLiteral("/sistema.db")) ||
      !a.sistema.openFile(a.sistemaDir.path() + QStringLiteral("/sistema.db")) || !a.dati.openLocal(a.archivioDir.path()))
    return a;
  shared::SystemPath = a.sistemaDir.path();
  if (archive::CreaTabelleArchivio(a.dati, a.sistema, a.file.path(), QStringLiteral("SCHEDULER"), false) !=
      archive::EsitoCreazione::Eseguita)
    return a;
  a.dati.begin();
  QSqlQuery q(a.dati.connection());
  q.prepare(QStringLiteral("INSERT INTO SCHEDULER (TYPE, START, FINISH, CAPTION, OPTIONS, RECURRENCEINDEX, RECURRENCEINFO, "
                           "RESOURCEID, STATE, LABELCOLOR, TIPOLINK, IDLINK, PRIVATE, DONE, LASTUPDATE, MESSAGE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const QDateTime base(QDate(2024, 7, 1), QTime(8, 0));
  for (int i = 0; i < Righe; ++i) {
    const bool modello = i % OgniQuantiUnModello == 0;
    const QDateTime inizio = base.addSecs(static_cast<qint64>(i) * 3137 % (730 * 86400 / 60) * 60);
    q.addBindValue(modello ? 1 : 0);
    q.addBindValue(inizio);
    q.addBindValue(inizio.addSecs(3600));
    q.addBindValue(QStringLiteral("Appuntamento %1").arg(i));
    q.addBindValue(2);
    q.addBindValue(-1);
    q.addBindValue(modello ? ricorrenza(i) : QByteArray());
    q.addBindValue(1);
    q.addBindValue(2);
    q.addBindValue(536870912);
    q.addBindValue(i % 7 == 0 ? 6 : 0);
    q.addBindValue(i);
    q.addBindValue(false);
    q.addBindValue(false);
    q.addBindValue(inizio);
    q.addBindValue(QStringLiteral("Note dell'appuntamento"));
    if (!q.exec()) return a;
    if (modello) a.modelli.push_back({icalrecurrencetype_from_string(regolaIcal(i).c_str()), tempoIcal(inizio)});
  }
  q.finish();
  a.dati.commit();
  a.storage = std::make_unique<SchedulerDBStorage>(&a.dati);
  if (!a.storage->Apri()) return a;
  a.storage->SetFiltroRisorsa(1);
  a.storage->ImpostaRisorsa(1, QStringLiteral("utente"));
  a.storage->FullRefresh();
  // The start-sorted list is built by the first query after a load: built here, so
  // the month's query is timed as the views repeat it.
  SchedulerFilteredEventList primo;
  a.storage->GetEvents(primo, InizioMese, FineMese, 1);
  a.ok = a.storage->EventCount() == Righe;
  return a;
}

void BM_RicaricaStorage(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("archivio di prova non disponibile");
    return;
  }
  for (auto _ : st) {
    a.storage->FullRefresh();
    benchmark::DoNotOptimize(a.storage->EventCount());
  }
  st.counters["righe"] = a.storage->EventCount();
}

void BM_ScansioneNuda(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("archivio di prova non disponibile");
    return;
  }
  for (auto _ : st) {
    QSqlQuery q(a.dati.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + QLatin1String(kColonne) + QStringLiteral(" FROM SCHEDULER WHERE RESOURCEID = ? ORDER BY ID"));
    q.addBindValue(1);
    q.exec();
    const int colonne = q.record().count();
    std::vector<QVariant> riga(static_cast<size_t>(colonne));
    int n = 0;
    while (q.next()) {
      for (int c = 0; c < colonne; ++c) riga[static_cast<size_t>(c)] = q.value(c);
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}

void BM_EventiDelMese(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("archivio di prova non disponibile");
    return;
  }
  SchedulerFilteredEventList primo;
  a.storage->GetEvents(primo, InizioMese, FineMese, 1);
  int n = 0;
  for (auto _ : st) {
    SchedulerFilteredEventList lista;
    a.storage->GetEvents(lista, InizioMese, FineMese, 1);
    n = lista.Count();
    benchmark::DoNotOptimize(n);
  }
  st.counters["eventi"] = n;
}

void BM_IntervalloNudoEEspansione(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("archivio di prova non disponibile");
    return;
  }
  int n = 0;
  for (auto _ : st) {
    n = 0;
    QSqlQuery q(a.dati.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + QLatin1String(kColonne) +
              QStringLiteral(" FROM SCHEDULER WHERE RESOURCEID = ? AND TYPE = 0 AND START <= ? AND FINISH >= ?"));
    q.addBindValue(1);
    q.addBindValue(DataOraQt(FineMese));
    q.addBindValue(DataOraQt(InizioMese));
    q.exec();
    const int colonne = q.record().count();
    std::vector<QVariant> riga(static_cast<size_t>(colonne));
    while (q.next()) {
      for (int c = 0; c < colonne; ++c) riga[static_cast<size_t>(c)] = q.value(c);
      ++n;
    }
    // libical's expansion of every pattern over the month, started at the month
    // (the rules have no count, so the iterator may skip there).
    const icaltimetype inizioMese = tempoIcal(QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
    for (const Ambiente::Regola& m : a.modelli) {
      icalrecur_iterator* it = icalrecur_iterator_new(m.regola, m.inizio);
      if (icaltime_compare(m.inizio, inizioMese) < 0) icalrecur_iterator_set_start(it, inizioMese);
      for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
        if (t.year > 2025 || (t.year == 2025 && t.month > 6)) break;
        if (t.year == 2025 && t.month == 6) ++n;
      }
      icalrecur_iterator_free(it);
    }
    benchmark::DoNotOptimize(n);
  }
  st.counters["eventi"] = n;
}

BENCHMARK(BM_RicaricaStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScansioneNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventiDelMese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntervalloNudoEEspansione)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  shared::AgendaAggiornabile = true;
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("ricarica di " + std::to_string(Righe) + " righe/scansione nuda", "BM_RicaricaStorage", "BM_ScansioneNuda", 3);
  r.confronta("GetEvents di un mese/intervallo nudo ed espansione", "BM_EventiDelMese", "BM_IntervalloNudoEEspansione", 3);
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_agenda_storage");
}
