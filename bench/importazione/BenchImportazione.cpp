// Importing 10,000 subjects from a dBase file (reading the file, mapping, drawing the
// user codes, one transaction) against inserting the same rows, already in memory,
// with one prepared statement of bare SQLite in one transaction on the same archive
// file, in the same run. The closing line gives the ratio; the aim is 3 or less.

#include "archive/CreaArchivio.h"
#include "archive/importazione/ImportaSoggetti.h"
#include "archive/importazione/LettoreDbf.h"
#include "archive/ScrittoreDbf.h"  // tests/archive
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
// Both benchmarks share one environment, built on first use, that holds a copy of the system
// database, the dBase file and the same rows in memory. Each iteration builds a new archive with
// the clock stopped, times either the import or the bare inserts on it, and drops it with the
// clock stopped again. A setup step that fails leaves a flag unset, and the benchmarks then skip
// themselves. main compares the two by their registered names and returns the outcome as the exit
// status.
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kRighe = 10000;

// Members are destroyed in reverse order, so the session closes before the directory holding its
// database file is removed. Keep dir first.
struct Ambiente {
  QTemporaryDir dir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  QString dbf;
  QVector<prova::RigaDbf> righe;
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

Ambiente& ambiente() {
  // The pointer is set before the environment is filled, so a setup that failed is not tried
  // again: the second benchmark gets the same object with ok still false.
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  // The session opens a copy in the temporary directory, so the database named by the macro is
  // only read.
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) ||
      !a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db"))))
    return a;
  shared::SystemPath = a.dir.path();
  // The five values follow the order of the dBase fields declared below and of the first five
  // columns in the bare INSERT. Changing one order means changing all three.
  for (int i = 0; i < kRighe; ++i)
    a.righe.append({{QByteArray("Cognome") + QByteArray::number(i), QByteArray("Nome"), QByteArray("Via Roma ") + QByteArray::number(i),
                     QByteArray("Torino"), QByteArray("TO")}});
  a.dbf = a.dir.filePath(QStringLiteral("SOGGETTI.DBF"));
  a.ok = prova::ScriviDbf(a.dbf, {{"COGNOME", 'C', 40}, {"NOME", 'C', 30}, {"IDIRES", 'C', 60}, {"LDIRES", 'C', 40}, {"PDIRES", 'C', 2}},
                          a.righe, 0x57);
  return a;
}

struct Archivio {
  // Declared before the session, so that both directories outlive it when the archive is dropped.
  QTemporaryDir dir, file;
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivio"));
  bool ok = false;
  explicit Archivio(db::Session& sistema) {
    ok = s->openLocal(dir.path()) &&
         archive::CreaTabelleArchivio(*s, sistema, file.path(), {}, false) == archive::EsitoCreazione::Eseguita;
  }
};

void BM_ImportaDaDbf(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("ambiente non disponibile");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    st.ResumeTiming();
    archive::importazione::LettoreDbf l(a.dbf);
    QString e;
    QVector<archive::importazione::Corrispondenza> mappa;
    int n = 0;
    if (!arch->ok || !l.apri({}, &e) ||
        !archive::importazione::MappaturaPredefinita(*arch->s, archive::importazione::NomiCampiMaiuscoli(l), &mappa, &e))
      st.SkipWithError("preparazione non riuscita");
    // The surname mapping is set by hand to the dBase field COGNOME, whatever the default mapping
    // proposed for it.
    for (auto& c : mappa)
      if (c.contenuto == QLatin1String("COGNOME-RAGSOC")) c.corrispondenza = QStringLiteral("COGNOME");
    // A count other than 10,000 is a failure too, since a partial import would look faster than it
    // is.
    if (!archive::importazione::ImportaSoggetti(*arch->s, l, mappa, QStringLiteral("Cliente"), &n, &e) || n != kRighe)
      st.SkipWithError("importazione non riuscita");
    st.PauseTiming();
    // Dropped here, while the clock is stopped. Left to the end of the loop body, closing the
    // session and deleting the files would be timed.
    arch.reset();
    st.ResumeTiming();
  }
}

void BM_InserimentoSqliteNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("ambiente non disponibile");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    st.ResumeTiming();
    QSqlQuery q(arch->s->connection());
    // Without an explicit transaction SQLite would commit after each row, and the floor would
    // measure commits instead of inserts.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, IDIRES, LDIRES, PDIRES, CODICEUTENTE, NATURA, CLIENTI, TIPOLOGIA) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int i = 0;
    for (const prova::RigaDbf& r : std::as_const(a.righe)) {
      // Binding is by position: these five values, then the four below, fill the nine
      // placeholders.
      for (const QByteArray& v : r.valori) q.addBindValue(QString::fromLatin1(v));
      // Codes run from "1" to "10000", so no two rows share one.
      q.addBindValue(QString::number(++i));
      q.addBindValue(QStringLiteral("PERSONA FISICA"));
      q.addBindValue(QStringLiteral("SI"));
      q.addBindValue(QStringLiteral("10000000"));
      if (!q.exec()) st.SkipWithError("inserimento rifiutato");
    }
    q.exec(QStringLiteral("COMMIT"));
    q.finish();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_ImportaDaDbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InserimentoSqliteNudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("importazione di " + std::to_string(kRighe) + " soggetti da dBase/SQLite nudo", "BM_ImportaDaDbf",
              "BM_InserimentoSqliteNudo", 3);
  // Released while app still exists. As a global it would otherwise be destroyed after main
  // returns, with its database session still open.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_importazione");
}
