// A 100-page list drawn through the report layer (page model, column slots,
// rules, footer with "Pagina n di N") and written to PDF, against the raw
// floor: the same texts and rules drawn with a bare QPainter on QPdfWriter.
// Wall time of both, and the ratio.

#include "platform/report/Report.h"
#include "platform/report/Uscite.h"

#include <QApplication>
#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Both benchmarks write the same list of 6,000 numbered rows, 60 to a page, taking names and
// amounts from the same two helpers. One sets callbacks on a report, runs it and saves the
// resulting document. The other works out each position itself and paints straight onto the PDF
// writer. The layout is therefore stated twice, once in column widths and once in absolute
// millimetres, and a change to one must be carried to the other or the ratio loses its meaning.
constexpr int kPagine = 100;
constexpr int kRighePerPagina = 60;


QString cliente(int i) { return QStringLiteral("Cliente numero %1 con un nome di media lunghezza").arg(i); }
// The Italian locale is fixed so the text does not depend on the machine: i = 1 gives 112,50.
QString importo(int i) { return QLocale(QLocale::Italian, QLocale::Italy).toString(100.0 + i * 12.5, 'f', 2); }

// The callbacks have to be assigned before esegui() runs, and the document is taken only
// afterwards.
report::Documento disegnaReport() {
  report::Report r;
  r.NuovaPagina = [](report::Report& p) {
    p.inizio();
    p.setFont(QStringLiteral("Arial"), 9);
    p.stampaColonna(QString());
    p.rettangolo(15, 20, 195, 277);
  };
  r.Stampa = [](report::Report& p) {
    p.cancellaColonne();
    // Widths of 20, 100, 25 and 35 mm from x = 15 put the borders at 15, 35, 135, 160 and 195, the
    // same five the floor draws by hand.
    p.aggiungiColonna(15, report::Allineamento::Destra, 20, -1, report::BordoSinistro);
    p.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, 100, -1, report::BordoSinistro);
    p.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, 25, -1, report::BordoSinistro);
    p.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, 35, -1,
                      report::BordoSinistro | report::BordoDestro);
    for (int i = 1; i <= kPagine * kRighePerPagina; ++i) {
      // Breaks before rows 61, 121 and so on. The i > 1 test avoids one before the first row,
      // leaving 99 breaks for 100 pages.
      if (i > 1 && (i - 1) % kRighePerPagina == 0) p.nuovaPagina();
      p.primaColonna();
      p.stampaColonna(QString::number(i));
      p.stampaColonna(cliente(i));
      p.stampaColonna(QStringLiteral("05/03/2024"));
      p.stampaColonna(importo(i));
      p.nuovaRiga();
    }
  };
  r.PiePagina = [](report::Report& p) {
    p.stampaAllineato(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") +
                          report::MacroTotalePagine,
                      195, 285, report::Allineamento::Destra);
  };
  r.esegui();
  return r.documento();
}

void BM_Report(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  int pagine = 0;
  for (auto _ : state) {
    const report::Documento d = disegnaReport();
    report::salvaPdf(d, file);
    pagine = d.numeroPagine();
  }
  // A different count would mean the rows did not fit as planned and that the two benchmarks were
  // not doing equal work.
  if (pagine != kPagine) state.SkipWithError("pagine sbagliate");
  state.counters["pagine"] = pagine;
}

// The floor: positions computed by hand, one painter, no page model.
void BM_QPainterGrezzo(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grezzo.pdf"));
  for (auto _ : state) {
    QPdfWriter w(file);
    w.setResolution(7200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    p.setFont(f);
    // Metrics are taken on the writer, so they are in its 7200 dpi units like the coordinates;
    // screen metrics would be far too small.
    const QFontMetricsF fm(f, &w);
    // Device units per millimetre, about 283.5.
    const double mm = 7200 / 25.4;
    const double riga = fm.lineSpacing();
    for (int pg = 0; pg < kPagine; ++pg) {
      // The writer already starts on its first page, so only later ones are requested.
      if (pg > 0) w.newPage();
      p.setPen(QPen(Qt::black, 0.1 * mm));
      p.drawRect(QRectF(15 * mm, 20 * mm, 180 * mm, 257 * mm));
      // drawText takes the baseline, so the ascent is added to place the top of the first row at
      // 15 mm.
      double y = 15 * mm + fm.ascent();
      for (int k = 0; k < kRighePerPagina; ++k) {
        const int i = pg * kRighePerPagina + k + 1;
        const QString n = QString::number(i), imp = importo(i);
        // Right aligned: the text ends 1.27 mm inside the border at 35, so its width is subtracted
        // from 33.73 mm.
        p.drawText(QPointF(35 * mm - 1.27 * mm - fm.horizontalAdvance(n), y), n);
        // The width is the 100 mm column less 1.27 mm on each side. ElideNone leaves the text
        // whole.
        p.drawText(QPointF(36.27 * mm, y), fm.elidedText(cliente(i), Qt::ElideNone, 97.46 * mm));
        p.drawText(QPointF(136.27 * mm, y), QStringLiteral("05/03/2024"));
        p.drawText(QPointF(195 * mm - 1.27 * mm - fm.horizontalAdvance(imp), y), imp);
        // Each segment is one line spacing high from the top of the row, so those of successive
        // rows join into continuous rules.
        for (double x : {15.0, 35.0, 135.0, 160.0, 195.0})
          p.drawLine(QPointF(x * mm, y - fm.ascent()), QPointF(x * mm, y - fm.ascent() + riga));
        y += riga;
      }
      const QString piede = QStringLiteral("Pagina %1 di %2").arg(pg + 1).arg(kPagine);
      p.drawText(QPointF(195 * mm - fm.horizontalAdvance(piede), 285 * mm), piede);
    }
    p.end();
  }
  state.counters["pagine"] = kPagine;
}

// Real time is used so that waiting on the disk counts as well as processor time; each benchmark
// runs for at least two seconds.
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QPainterGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A platform
  // already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  r.confronta("report di " + std::to_string(kPagine) + " pagine in PDF/QPainter nudo", "BM_Report", "BM_QPainterGrezzo", 2);
  return r.esito("bench_report");
}
