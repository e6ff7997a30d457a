// The telematic repertory's page building its list of 20,000 DOCFA filings (the
// bound query, the rows read, the grid's model set) against the floor: the same
// bare bound query copied row by row into a memory table, on SQLite, in one run.

#include "cadastre/RepertorioTelematico.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using prestazioni::esegui;

constexpr int kRighe = 20000;

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente() : ArchivioMain({"REPERTORIO", "SOGGETTI"}) {}
};

// Fills the archive once, in one transaction, on the first call; main makes that call before the
// benchmarks, so the filling is not timed. Every row has TIPO 1, the value both benchmarks ask
// for, so each of them lists all 20,000.
Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    const QDate inizio(2010, 1, 1);
    // Values vary with i: the date moves on one day every five filings, the causes repeat every
    // 40, the sheets every 90 and the subs every 7, while the parcel number is different in each
    // row.
    for (int i = 1; i <= kRighe; ++i)
      esegui(q, QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO, DATATRASMISSIONE, DITTA, TIPOATTO, CAUSALE, COMUNE, "
                               "FOGLIO, PARTICELLA, SUB, ARCHIVIOPRATICHE) VALUES (1, ?, ?, ?, 'VARIAZIONE', ?, 'Avezzano', ?, ?, ?, ?)"),
             {i, inizio.addDays(i / 5), QStringLiteral("Rossi Mario; Bianchi Anna %1").arg(i), QStringLiteral("Causale %1").arg(i % 40),
              QString::number(i % 90), QString::number(i), QString::number(i % 7), QStringLiteral("%1/2018").arg(i % 300)});
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(false);
    return x;
  }();
  return *a;
}

// The floor: the list's bound query, every row copied into a memory table.
void BM_QueryNudaInMemoria(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  for (auto _ : stato) {
    QSqlQuery crea(s.connection());
    // The table lives in this connection's temporary space and is created inside the timing, as
    // part of building the list.
    crea.exec(QStringLiteral("CREATE TEMP TABLE ELENCO (IDUNICO INTEGER, TIPO INTEGER, PROGRESSIVO INTEGER, DATATRASMISSIONE TEXT, "
                             "DITTA TEXT, TIPOATTO TEXT, CAUSALE TEXT, DATAAPPROVAZIONE TEXT, PROTAPPROVAZIONE TEXT, COMUNE TEXT, "
                             "FOGLIO TEXT, PARTICELLA TEXT, SUB TEXT)"));
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT IDUNICO, TIPO, PROGRESSIVO, DATATRASMISSIONE, DITTA, TIPOATTO, CAUSALE, DATAAPPROVAZIONE, "
                             "PROTAPPROVAZIONE, COMUNE, FOGLIO, PARTICELLA, SUB FROM REPERTORIO WHERE TIPO = ? ORDER BY "
                             "PROGRESSIVO DESC, IDUNICO"));
    q.addBindValue(1);
    q.exec();
    QSqlQuery ins(s.connection());
    ins.prepare(QStringLiteral("INSERT INTO ELENCO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // One transaction around all the inserts, so the floor is not slowed by a commit for each row.
    s.connection().transaction();
    qint64 righe = 0;
    while (q.next()) {
      // Values are copied by position, so the SELECT, the columns of ELENCO and the placeholders
      // must keep the same 13 columns in the same order.
      for (int c = 0; c < 13; ++c) ins.bindValue(c, q.value(c));
      ins.exec();
      ++righe;
    }
    s.connection().commit();
    benchmark::DoNotOptimize(righe);
    stato.PauseTiming();
    // The next round creates the table again under the same name, which would fail if it were
    // still there. Dropping it is not part of the job compared, so the clock is stopped.
    crea.exec(QStringLiteral("DROP TABLE ELENCO"));
    stato.ResumeTiming();
  }
}

void BM_PaginaRepertorio(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato) {
    auto f = std::make_unique<cadastre::TRepertorioTelematicoForm>();
    // The type must be chosen before Inizializza, which builds the list from it.
    f->nTipo = 1;
    f->Inizializza();
    // Asks the model of the form's first table view for its row count, so the form must have a
    // view with a model by now.
    benchmark::DoNotOptimize(f->findChild<QTableView*>()->model()->rowCount());
    stato.PauseTiming();
    // The form is destroyed with the clock stopped, as the floor's table is, so both figures cover
    // building alone.
    f.reset();
    stato.ResumeTiming();
  }
}

BENCHMARK(BM_QueryNudaInMemoria)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaRepertorio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform on construction. A value already set
  // is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The comparison comes after the run because it needs the times r has collected. The two names
  // are plain strings, so renaming a benchmark function means changing them here too.
  r.confronta("elenco del repertorio di " + std::to_string(kRighe) + " righe/query nuda copiata in memoria",
              "BM_PaginaRepertorio", "BM_QueryNudaInMemoria", 2);
  benchmark::Shutdown();
  return r.esito("bench_repertorio");
}
