// The accounting pages on a large year: reloading the journal tab (one grouped row
// per entry into the page's memory table, opened as the grid opens it) against the
// bare grouped query, and "Ricalcola progressivi" over a year of cash-book rows
// against a bare running sum written back with one prepared statement in one
// transaction. Same archive file, same run; the ratios are printed, the aim is 3 or less.

#include "accounting/pagine/OperazioniPrimaNota.h"
#include "accounting/pagine/RegistriContabili.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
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
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

// These make 40000 journal lines, of which the grouped query reads the debit half.
constexpr int kMovimenti = 20000;  // entries of two lines each
constexpr int kRighePrimaNota = 20000;

// Shared by all four benchmarks, so the data is loaded once. Sessions are declared after the
// folders and therefore close before these are deleted.
struct Ambiente {
  QTemporaryDir dir, archivio, file;
  db::Session sistema{QStringLiteral("BenchSistema")};
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivio"));
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Loads journal and cash book in one transaction. A refused insert stops both loops, and the false
// result reaches the benchmarks through ok.
bool riempi(db::Session& s) {
  QSqlQuery q(s.connection());
  q.exec(QStringLiteral("BEGIN"));
  q.prepare(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, IDCONTO, "
                           "IDCLIENTEFORNITORE, SEGNO, IMPORTO, IDFATTURA, PROGRESSIVO, STAMPATO, STAMPATOIVA) "
                           "VALUES (2020, ?, ?, ?, 'Giroconto', ?, 1, 0, ?, ?, 0, ?, 0, 0)"));
  bool ok = true;
  for (int i = 0; i < kMovimenti && ok; ++i)
    for (int lato = 0; lato < 2 && ok; ++lato) {
      q.addBindValue(i + 1);
      q.addBindValue(lato + 1);
      // The cycle of 365 days runs from 1 January to 30 December 2020, so entry numbers do not
      // follow the dates and sorting has real work to do.
      q.addBindValue(QDate(2020, 1, 1).addDays(i % 365).toString(Qt::ISODate));
      q.addBindValue(lato ? QStringLiteral("01.01.01") : QStringLiteral("01.02.01"));
      q.addBindValue(lato ? QStringLiteral("AVERE") : QStringLiteral("DARE"));
      q.addBindValue(10.0 + i % 97);
      // Two entries in three carry a number padded to seven digits, so that text order equals
      // numeric order: i = 1 gives 0000002. The others hold an equals sign, the same on both lines
      // of the entry.
      q.addBindValue(i % 3 ? QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')) : QStringLiteral("="));
      ok = q.exec();
    }
  q.prepare(QStringLiteral("INSERT INTO PRIMANOTA (DATA, ORDINE, DESCRIZIONE, CASSA, BANCA1) VALUES (?, ?, 'Movimento', ?, ?)"));
  for (int i = 0; i < kRighePrimaNota && ok; ++i) {
    q.addBindValue(QDate(2020, 1, 1).addDays(i % 365).toString(Qt::ISODate));
    q.addBindValue(i + 1);
    // Signs alternate, so the running cash total goes down as well as up.
    q.addBindValue(i % 2 ? 12.5 : -3.25);
    // Four rows in five have NULL here, not zero, which is why the floor wraps the column in
    // COALESCE.
    q.addBindValue(i % 5 ? QVariant() : QVariant(100.0));
    ok = q.exec();
  }
  q.exec(QStringLiteral("COMMIT"));
  return ok;
}

Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  a.ok = QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) &&
         a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db")));
  shared::SystemPath = a.dir.path();
  shared::AnnoContabile = 2020;
  // Each step needs the one before it: the system session to create the tables, the tables to be
  // filled.
  a.ok = a.ok && a.s->openLocal(a.archivio.path()) &&
         archive::CreaTabelleArchivio(*a.s, a.sistema, a.file.path(), {}, false) == archive::EsitoCreazione::Eseguita &&
         riempi(*a.s);
  return a;
}

void BM_RicaricaCronologico(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) st.SkipWithError("preparazione non riuscita");
  for (auto _ : st) {
    db::Table t;
    t.setSession(a.s.get());
    t.setMemory(true);
    t.setTableName(QStringLiteral("TMPMOVIMENTI_1"));
    // Loading fills the memory table under the name held by t, and opening then reads it back.
    // Session, memory flag and name are therefore set first, and both steps are timed.
    if (!accounting::pagine::CaricaCronologico(*a.s, 2020, t.tableName()) || !t.open()) st.SkipWithError("lettura non riuscita");
    benchmark::DoNotOptimize(t.recordCount());
    // Closed before the next iteration loads a table of the same name again.
    t.close();
  }
}

void BM_RaggruppamentoNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    // Restricting the sum to debit lines gives the amount of the entry; with both sides each
    // balanced entry would count double, 20 instead of 10 for the first.
    q.exec(QStringLiteral("SELECT NUMERO, MIN(DATA), MAX(PROGRESSIVO), SUM(IMPORTO) FROM MOVIMENTI WHERE ANNO = 2020 AND "
                          "SEGNO = 'DARE' GROUP BY NUMERO ORDER BY MAX(PROGRESSIVO), MIN(DATA), NUMERO"));
    double somma = 0;
    while (q.next()) somma += q.value(3).toDouble();
    benchmark::DoNotOptimize(somma);
    q.finish();
  }
}

void BM_RicalcolaProgressivi(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st)
    if (!accounting::pagine::RicalcolaProgressivi(*a.s, 2020)) st.SkipWithError("ricalcolo non riuscito");
}

// Does the recalculation with a window sum and one prepared update. The source columns are not
// touched, so each iteration computes and writes the same totals again.
void BM_SommaProgressivaNuda(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    q.exec(QStringLiteral("BEGIN"));
    // Each row gets the sum up to and including itself. On 1 January the first cash amounts are
    // -3.25, 12.5 and -3.25, so the totals read -3.25, 9.25 and 6.00. The unique key at the end of
    // the ordering leaves no ties.
    q.exec(QStringLiteral("SELECT IDUNICO, SUM(COALESCE(CASSA, 0)) OVER w, SUM(COALESCE(BANCA1, 0)) OVER w FROM PRIMANOTA "
                          "WHERE DATA >= '2020-01-01' AND DATA <= '2020-12-31' "
                          "WINDOW w AS (ORDER BY DATA, ORDINE, IDUNICO ROWS UNBOUNDED PRECEDING)"));
    // The rows are gathered first, so the SELECT has finished before the same table is updated.
    // Each list holds the two totals and then the key, in the order of the placeholders in the
    // UPDATE.
    QVector<QVariantList> righe;
    while (q.next()) righe.append({q.value(1), q.value(2), q.value(0)});
    QSqlQuery u(a.s->connection());
    u.prepare(QStringLiteral("UPDATE PRIMANOTA SET TOTCASSA = ?, TOTBANCA1 = ? WHERE IDUNICO = ?"));
    for (const QVariantList& r : std::as_const(righe)) {
      for (const QVariant& v : r) u.addBindValue(v);
      u.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
  }
}

BENCHMARK(BM_RicaricaCronologico)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaggruppamentoNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicalcolaProgressivi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaProgressivaNuda)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Nothing is drawn here, so the core application is enough for Qt's database drivers.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // Each comparison finds its figures by the function names given as text, so these must be kept
  // equal to the registered ones.
  r.confronta("ricarica del registro cronologico di " + std::to_string(kMovimenti) + " movimenti/raggruppamento nudo",
              "BM_RicaricaCronologico", "BM_RaggruppamentoNudo", 3);
  r.confronta("ricalcola progressivi di " + std::to_string(kRighePrimaNota) + " righe/somma progressiva nuda",
              "BM_RicalcolaProgressivi", "BM_SommaProgressivaNuda", 3);
  // Done by hand so that the sessions close while the application object still exists.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_accounting_pagine");
}
