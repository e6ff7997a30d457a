// Creating a whole archive from the factory dictionary through CreaTabelleArchivio
// (dictionary read, definitions, tables with their indexes, full-text tables and
// catalogue rows, default rows, version row) against running the same CREATE
// statements, full-text tables and triggers included, directly on a fresh archive,
// in one transaction each, in the same run; between the two, the db layer's
// createTable of the same definitions, which shows how much of the gap is the
// catalogue the layer keeps. The closing line gives the ratios of the medians; the aim
// is 1.5 or less.
// The floor runs only the DDL: creation also writes the catalogue rows, the default
// rows, the version row and the archive key (with its entry in the private settings).

#include "archive/CreaArchivio.h"
#include "archive/Dizionario.h"
#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

struct Ambiente {
  QTemporaryDir sistemaDir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  QStringList istruzioni;
  bool ok = false;
};

std::unique_ptr<Ambiente> gAmbiente;  // made once, gone before the application

Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.sistemaDir.path() + QStringLiteral("/sistema.db")) ||
      !a.sistema.openFile(a.sistemaDir.path() + QStringLiteral("/sistema.db")))
    return a;
  shared::SystemPath = a.sistemaDir.path();
  QVector<db::TableDef> tabelle;
  if (!archive::LeggiDizionario(a.sistema, {}, &tabelle)) return a;
  const db::Dialect& d = db::Dialect::forEngine(db::Engine::SQLite);
  for (const db::TableDef& t : tabelle) a.istruzioni += d.createStatements(t, false) + db::fullTextStatements(db::Engine::SQLite, t);
  a.ok = true;
  return a;
}

// A fresh archive folder with its session open, made outside the timed part.
struct Archivio {
  QTemporaryDir dir;
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivio"));
  Archivio() { s->openLocal(dir.path()); }
};

void BM_CreaTabelleArchivio(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("tabelle di sistema non disponibili");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>();
    QTemporaryDir file;
    st.ResumeTiming();
    if (archive::CreaTabelleArchivio(*arch->s, a.sistema, file.path(), {}, false) != archive::EsitoCreazione::Eseguita) {
      st.SkipWithError("creazione non riuscita");
      return;
    }
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
  st.counters["istruzioni"] = static_cast<double>(a.istruzioni.size());
}

void BM_DDLDiretto(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("tabelle di sistema non disponibili");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>();
    st.ResumeTiming();
    QSqlQuery q(arch->s->connection());
    q.exec(QStringLiteral("BEGIN"));
    for (const QString& i : a.istruzioni)
      if (!q.exec(i)) {
        st.SkipWithError("istruzione rifiutata");
        return;
      }
    q.exec(QStringLiteral("COMMIT"));
    q.finish();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

void BM_CreateTableDelLivelloDb(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("tabelle di sistema non disponibili");
    return;
  }
  QVector<db::TableDef> tabelle;
  archive::LeggiDizionario(a.sistema, {}, &tabelle);
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>();
    st.ResumeTiming();
    arch->s->begin();
    for (const auto& t : tabelle) arch->s->createTable(t);
    arch->s->commit();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_CreaTabelleArchivio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTableDelLivelloDb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DDLDiretto)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  // Each new archive stores its key in the installation's private settings: a registry
  // of the run's own, so that the user's is never written and every run starts alike.
  QTemporaryDir registro;
  qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toLocal8Bit());
  QCoreApplication app(argc, argv);
  // Each creation waits on the disk: run alone, the three would each meet the disk
  // in another mood.
  prestazioni::InizializzaATurni(argc, argv, 7);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  const std::string istruzioni = std::to_string(ambiente().istruzioni.size()) + " istruzioni";
  r.confronta("CreaTabelleArchivio/DDL diretto, " + istruzioni, "BM_CreaTabelleArchivio", "BM_DDLDiretto", 1.5);
  // The two halves of the same ratio: what the archive step adds over the db layer,
  // and what the db layer adds over the bare statements; each within the whole's aim.
  r.confronta("CreaTabelleArchivio/createTable", "BM_CreaTabelleArchivio", "BM_CreateTableDelLivelloDb", 1.5);
  r.confronta("createTable/DDL diretto", "BM_CreateTableDelLivelloDb", "BM_DDLDiretto", 1.5);
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_archivio");
}
