// The NSP00 file of 30,000 analytic rows (issued invoices, each with its VAT number,
// dates, number, amount and tax) against a bare loop that formats the same coded
// fields of the same rows into a byte buffer and writes it. The ratio is printed
// beside its aim (3 or less) and the exit status says whether it is there.
#include "support/Riepilogo.h"
#include "taxfiles/FileNSP00.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

// Compares ScriviNSP00 with a plain snprintf loop over the same rows held in memory. dati() makes
// the rows, the front page and a temporary folder once, and both benchmarks borrow them by
// reference. Each pass also writes its result to a file in that folder, so both times include the
// disk write. No database is involved, so main runs the benchmarks without looking for an archive.
constexpr int kRighe = 30000;

struct Dati {
  QVector<taxfiles::RigaNSP00> righe;
  taxfiles::FrontespizioNSP00 f;
  QTemporaryDir cartella;
};

Dati& dati() {
  // Dati is returned by value and holds a QTemporaryDir, which cannot be copied, so the struct has
  // to stay movable.
  static Dati d = [] {
    Dati x;
    x.f.valori = {{QStringLiteral("CONTRIBUENTE-CODFIS"), QStringLiteral("BRTMRC68E14E463R")},
                  {QStringLiteral("TIPOLOGIA"), QStringLiteral("O")}};
    x.f.datiAnalitici = true;
    // Values repeat on different cycles: i = 1000 gives Cliente 3, VAT number 10000001000, amount
    // 1100 and tax 1022. The tax is not a percentage of the amount.
    for (int i = 0; i < kRighe; ++i)
      x.righe.append({{QStringLiteral("SELEZIONATO"), true},
                      {QStringLiteral("TIPO"), QStringLiteral("1")},
                      {QStringLiteral("IDUNICO"), i + 1},
                      {QStringLiteral("COGNOME"), QStringLiteral("Cliente %1").arg(i % 997)},
                      {QStringLiteral("PIVA"), QStringLiteral("%1").arg(10000000000LL + i)},
                      {QStringLiteral("DATADOC"), QDate(2016, 1, 1).addDays(i % 365)},
                      {QStringLiteral("DATAREG"), QDate(2016, 1, 1).addDays(i % 365)},
                      {QStringLiteral("NUMDOC"), i + 1},
                      {QStringLiteral("IMPORTO"), 100.0 + i % 5000},
                      {QStringLiteral("IMPOSTA"), 22.0 + i % 1100}});
    return x;
  }();
  return d;
}

void BM_ScriviNSP00(benchmark::State& state) {
  Dati& d = dati();
  for (auto _ : state) {
    const taxfiles::EsitoNSP00 e = taxfiles::ScriviNSP00(d.f, {}, d.righe);
    state.counters["byte"] = double(e.file.size());
    state.counters["record D"] = double(e.recordD);
    QFile file(d.cartella.filePath(QStringLiteral("nsp00.nsp")));
    // An empty result, a failed open or a short write all count as failure. Opening for writing
    // alone truncates, so each pass starts from an empty file.
    if (e.file.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(e.file) != e.file.size()) {
      state.SkipWithError("file non scritto");
      return;
    }
  }
}

// The same fields of the same rows, formatted by hand.
void BM_CampiNudi(benchmark::State& state) {
  Dati& d = dati();
  for (auto _ : state) {
    QByteArray b;
    // Six fields of 24 characters a row, 4,320,000 bytes in all, so the buffer does not grow while
    // it is being filled.
    b.reserve(kRighe * 6 * 24);
    char campo[32];
    int linea = 0;
    for (const taxfiles::RigaNSP00& r : d.righe) {
      linea = linea % 6 + 1;
      const QByteArray piva = r.value(QStringLiteral("PIVA")).toString().toLatin1();
      // Each field is FE, three digits of line, three of column and 16 of value. Here the value is
      // left-aligned and cut at 16, so an 11-digit number is followed by five blanks.
      std::snprintf(campo, sizeof campo, "FE%03d001%-16.16s", linea, piva.constData());
      b += campo;
      for (const char* c : {"DATADOC", "DATAREG"}) {
        const QDate g = r.value(QLatin1String(c)).toDate();
        // The fifth letter tells the two names apart, D for column 7 and R for column 8. Eight
        // blanks and DDMMYYYY fill the 16 places, as in 01012016 for 1 January 2016.
        std::snprintf(campo, sizeof campo, "FE%03d%03d%8s%02d%02d%04d", linea, c[4] == 'D' ? 7 : 8, "", g.day(), g.month(),
                      g.year());
        b += campo;
      }
      std::snprintf(campo, sizeof campo, "FE%03d009%-16lld", linea, r.value(QStringLiteral("NUMDOC")).toLongLong());
      b += campo;
      // Amounts are rounded to whole units and right-aligned, unlike the document number above.
      std::snprintf(campo, sizeof campo, "FE%03d010%16lld", linea, std::llround(r.value(QStringLiteral("IMPORTO")).toDouble()));
      b += campo;
      std::snprintf(campo, sizeof campo, "FE%03d011%16lld", linea, std::llround(r.value(QStringLiteral("IMPOSTA")).toDouble()));
      b += campo;
    }
    QFile file(d.cartella.filePath(QStringLiteral("nudo.nsp")));
    if (!file.open(QIODevice::WriteOnly) || file.write(b) != b.size()) {
      state.SkipWithError("file non scritto");
      return;
    }
  }
}

BENCHMARK(BM_ScriviNSP00)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CampiNudi)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  r.confronta("file NSP00 di " + std::to_string(kRighe) + " righe analitiche/campi formattati a mano", "BM_ScriviNSP00",
              "BM_CampiNudi", 3);
  benchmark::Shutdown();
  return r.esito("bench_taxfiles_nsp00");
}
