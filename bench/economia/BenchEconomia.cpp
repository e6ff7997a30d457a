// The economic analysis of a practice of 20,000 bookings (services, expenses and
// advances, with estimate figures) and a hundred fee notes, against the raw floor:
// the bare grouped query of the same sums read with QSqlQuery, in one run.

#include "platform/db/Session.h"
#include "practices/economia/AnalisiEconomica.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using prestazioni::esegui;

// Dealt out in turn over three booking types, these give 6667, 6667 and 6666 rows.
constexpr int kPrenotazioni = 20000;
constexpr int kParcelle = 100;
constexpr qint64 kPratica = 1;

// The folder comes first so that it is destroyed last, after the session has closed the database
// inside it.
struct Ambiente {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchEconomia")};
};

// Filled once, at the first call, which main makes before the benchmarks run. The checked failures
// end the process, so no figure is taken on an archive that could not be opened or committed.
Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"PRATICHE", "ITER", "FATTURE"});
    // One transaction holds the 20,000 bookings, the 5,000 of the other practice and the fee
    // notes, sparing a commit for each insert.
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    const char* tipi[] = {"2", "3", "4"};
    // The figures cycle with different periods. Booking 8 has type 4, total 10.5 + 1 = 11.5,
    // estimated expenses 3 and estimated services 2. As type and estimated services share the
    // period 3, type 2 always carries 0, type 3 carries 1 and type 4 carries 2.
    for (int i = 0; i < kPrenotazioni; ++i)
      esegui(q, QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP, TOTALE, PREVENTIVOSPESE, "
                               "PREVENTIVOPRESTAZIONI) VALUES (?, ?, ?, 'voce', ?, ?, ?, ?)"),
             {kPratica, -kPratica, i, QLatin1String(tipi[i % 3]), 10.5 + i % 7, i % 5, i % 3});
    // Another practice's bookings, which the range must leave out.
    for (int i = 0; i < kPrenotazioni / 4; ++i)
      esegui(q, QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, TIPODSP, TOTALE) VALUES (2, -2, ?, '3', 1)"), {i});
    // Printed and of a type the floor's query accepts, so all 100 are read. Each adds 100 - 10 =
    // 90 to its sum, 9,000 in all.
    for (int i = 0; i < kParcelle; ++i)
      esegui(q, QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, PRATICA, STAMPATA, SALDO, TOTALEDOCUMENTO, "
                               "COMPENSONETTO, TOTALERITACC) VALUES (2021, 'Parcella emessa', ?, ?, 10, 100, 80, 5)"),
             {kPratica, true});
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    return x;
  }();
  return *a;
}

// The floor: the grouped sums of the bookings and the fee notes' rows, read bare.
void BM_QueryRaggruppataNuda(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  for (auto _ : stato) {
    double somma = 0;
    // The query is built inside the loop, so preparing the statement is part of the floor's time.
    QSqlQuery q(s.connection());
    // Has to be set before the query runs; it lets Qt read the rows without keeping those already
    // passed.
    q.setForwardOnly(true);
    // Gives one row for each booking type, three here; column 0 is the type, and the sums start at
    // column 1.
    q.prepare(QStringLiteral("SELECT TIPODSP, SUM(TOTALE), SUM(PREVENTIVOSPESE), SUM(PREVENTIVOPRESTAZIONI) FROM ITER "
                             "WHERE IDPRATICA = ? GROUP BY TIPODSP"));
    q.addBindValue(kPratica);
    q.exec();
    while (q.next()) somma += q.value(1).toDouble() + q.value(2).toDouble() + q.value(3).toDouble();
    QSqlQuery p(s.connection());
    p.setForwardOnly(true);
    // The loop adds up just the document total less the balance; the other amounts are selected
    // but not fetched into C++ values.
    p.prepare(QStringLiteral("SELECT TIPODOCUMENTO, SALDO, TOTALEDOCUMENTO, COMPENSONETTO, TOTALEESCLUSO, TOTALEESENTE, "
                             "TOTALENONIMPONIBILE, TOTALERITACC FROM FATTURE WHERE PRATICA = ? AND STAMPATA = ? "
                             "AND TIPODOCUMENTO IN (?, ?)"));
    p.addBindValue(kPratica);
    p.addBindValue(true);
    p.addBindValue(QStringLiteral("Parcella emessa"));
    // No such document is in the archive; it is bound because the filter takes two types.
    p.addBindValue(QStringLiteral("Nota di credito a cliente"));
    p.exec();
    while (p.next()) somma += p.value(2).toDouble() - p.value(1).toDouble();
    benchmark::DoNotOptimize(somma);
  }
}

void BM_CalcolaRiepilogo(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  // Set once outside the loop, as the parameters are the same for each iteration.
  practices::ParametriAnalisi p;
  p.aliquotaSpeseGenerali = 10;
  p.aliquotaCassa = 4;
  p.aliquotaIva = 22;
  p.totaleAutomatico = true;
  for (auto _ : stato) {
    practices::RiepilogoEconomico r;
    // A failure ends the run, since the time of an analysis cut short would give a meaningless
    // ratio.
    if (!practices::CalcolaRiepilogo(s, kPratica, p, 300, &r)) qFatal("riepilogo");
    benchmark::DoNotOptimize(r.SD);
  }
}

// Without UseRealTime the library sizes the iterations by CPU time, its default.
BENCHMARK(BM_QueryRaggruppataNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcolaRiepilogo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    // Called here so that the fill happens ahead of the first benchmark.
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // Stays outside the condition, so the comparison is asked for even when nothing ran. The last
  // argument is the aim: at most twice the floor.
  r.confronta("analisi economica di una pratica di " + std::to_string(kPrenotazioni) +
                  " prenotazioni/query raggruppata nuda",
              "BM_CalcolaRiepilogo", "BM_QueryRaggruppataNuda", 2);
  benchmark::Shutdown();
  return r.esito("bench_economia");
}
