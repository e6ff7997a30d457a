// The price list's catalogue of 2,000 items in 20 categories, read from its table,
// laid out through the report layer and written to PDF, against the raw floor: the
// same texts, boxes and shading drawn with a bare QPainter on a QPdfWriter from rows
// already in memory. Wall time of both, and the ratio.

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Documento.h"
#include "platform/report/Uscite.h"
#include "support/Riepilogo.h"
#include "tariffs/CalcoloLibero.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kCategorie = 20;
constexpr int kVoci = 2000;

// Both sides call this with the item's id, so they draw the same titles as long as their ids
// advance in step.
QString titoloVoce(int i) {
  return QStringLiteral("Voce %1: rilievo plano-altimetrico con restituzione grafica in scala adeguata").arg(i);
}
QString cifra(double v) { return QLocale(QLocale::Italian, QLocale::Italy).toString(v, 'f', 2); }

// The constructor cannot return a failure, so it leaves ok false on an early exit and main checks
// it before running anything.
struct Listino {
  QTemporaryDir dir;
  db::Session s{QStringLiteral("BenchCatalogo")};
  bool ok = false;
  Listino() {
    if (!s.openFile(dir.filePath(QStringLiteral("listino.db")))) return;
    db::TableDef t{QStringLiteral("TARIFFARIOLIBERO"),
                   {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},
                    {QStringLiteral("PADRE"), QLatin1Char('I'), 0},
                    {QStringLiteral("ORDINE"), QLatin1Char('I'), 0},
                    {QStringLiteral("TIPO"), QLatin1Char('I'), 0},
                    {QStringLiteral("TITOLO"), QLatin1Char('M'), 0},
                    {QStringLiteral("TIPOVOCE"), QLatin1Char('A'), 1},
                    {QStringLiteral("UNITAMISURA"), QLatin1Char('A'), 20},
                    {QStringLiteral("IMPORTOUNITARIO"), QLatin1Char('#'), 2},
                    {QStringLiteral("PERCENTUALE"), QLatin1Char('#'), 2},
                    {QStringLiteral("NOTE"), QLatin1Char('M'), 0}},
                   {},
                   {}};
    db::TableDef i{QStringLiteral("INTESTAZIONE"),
                   {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {QStringLiteral("INTESTA1"), QLatin1Char('A'), 100}},
                   {},
                   {}};
    if (!s.createTable(t) || !s.createTable(i)) return;
    s.execute(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico')"));
    // Covers the 20 categories and 2,000 items, so the rows are committed together.
    db::Transaction tr(s, QStringLiteral("listino di prova"));
    int id = 0;
    for (int c = 0; c < kCategorie; ++c) {
      // Categories and items draw from one counter: category 1 has id 1 and items 2 to 101,
      // category 2 has id 102. PADRE ties each item to its category, and is 0 for the categories
      // themselves.
      const int categoria = ++id;
      s.execute(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (IDUNICO, PADRE, ORDINE, TIPO, TITOLO) VALUES (?, 0, ?, 1, ?)"),
                {categoria, categoria, QStringLiteral("Categoria %1").arg(c + 1)});
      for (int v = 0; v < kVoci / kCategorie; ++v) {
        ++id;
        // Every fourth item is a percentage: of the 100 in a category, 75 carry an amount and 25 a
        // rate. The floor repeats this test and must change with it.
        const bool importo = v % 4 != 3;
        s.execute(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (IDUNICO, PADRE, ORDINE, TIPO, TITOLO, TIPOVOCE, UNITAMISURA, "
                                 "IMPORTOUNITARIO, PERCENTUALE) VALUES (?, ?, ?, 2, ?, ?, 'ettaro', ?, ?)"),
                  {id, categoria, id, titoloVoce(id), importo ? QStringLiteral("I") : QStringLiteral("P"),
                   importo ? 100.0 + id : 0.0, importo ? 0.0 : 2.5});
      }
    }
    ok = tr.commit();
  }
};
// Not owned: it points to the object local to main, which sets it before the benchmarks run.
Listino* listino = nullptr;

void BM_Catalogo(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("catalogo.pdf"));
  int pagine = 0;
  for (auto _ : state) {
    // A new document each time, so reading the table, laying out and writing the PDF are all
    // inside the measured time.
    report::Documento d;
    if (!tariffs::DisegnaTariffarioLibero(listino->s, &d) || !report::salvaPdf(d, file)) state.SkipWithError("stampa fallita");
    pagine = d.numeroPagine();
  }
  state.counters["pagine"] = pagine;
}

// The floor: the rows in memory, positions worked out by hand, one painter.
void BM_QPainterGrezzo(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grezzo.pdf"));
  for (auto _ : state) {
    QPdfWriter w(file);
    w.setResolution(7200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    // Device units in a millimetre: 7200 / 25.4 is about 283.46, so the 15 mm margin falls at
    // about 4,252.
    const double mm = 7200 / 25.4;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    QFont piccolo = f, grassetto = f;
    piccolo.setPointSizeF(6);
    grassetto.setPointSizeF(9);
    grassetto.setBold(true);
    // Measured on the writer, so that line height and ascent come out in its 7200 dpi units and
    // not in the screen's.
    const QFontMetricsF fm(f, &w);
    const double riga = fm.lineSpacing(), fondo = 282 * mm;
    int pagina = 1, id = 0;
    double y = 0;
    // Besides drawing the heading and footer, it puts the normal font back and sets y to the first
    // baseline, 24 mm plus the ascent.
    const auto testata = [&] {
      p.setFont(piccolo);
      p.drawText(QPointF(15 * mm, 18 * mm), QStringLiteral("TARIFFARIO LIBERO"));
      p.drawText(QPointF(160 * mm, 18 * mm), QStringLiteral("Studio Tecnico"));
      p.drawLine(QPointF(15 * mm, 19 * mm), QPointF(195 * mm, 19 * mm));
      p.drawLine(QPointF(15 * mm, 280 * mm), QPointF(195 * mm, 280 * mm));
      p.drawText(QPointF(175 * mm, 283 * mm), QStringLiteral("Pagina %1 di ...").arg(pagina));
      p.setFont(f);
      y = 24 * mm + fm.ascent();
    };
    // Moves down n lines, then changes page if the baseline is within three lines of the 282 mm
    // limit. After a change y is at the top of the new page, so callers must take positions from y
    // after the call.
    const auto aCapo = [&](int n) {
      y += n * riga;
      if (y > fondo - 3 * riga) {
        w.newPage();
        ++pagina;
        testata();
      }
    };
    testata();
    for (int c = 0; c < kCategorie; ++c) {
      ++id;
      // y is a baseline, so the top of a box is y less the ascent.
      p.fillRect(QRectF(15 * mm, y - fm.ascent(), 180 * mm, riga), QColor(232, 232, 232));
      p.setFont(grassetto);
      p.drawText(QRectF(15 * mm, y - fm.ascent(), 180 * mm, riga), Qt::AlignCenter, QStringLiteral("Categoria %1").arg(c + 1));
      p.setFont(f);
      aCapo(2);
      for (int v = 0; v < kVoci / kCategorie; ++v) {
        ++id;
        const bool importo = v % 4 != 3;
        p.drawText(QPointF(17 * mm, y), importo ? QStringLiteral("€") : QStringLiteral("%"));
        p.drawText(QPointF(26 * mm, y), titoloVoce(id));
        aCapo(2);
        // Read after aCapo, which may have moved y to a new page.
        const double x0 = 25 * mm, alto = y - fm.ascent();
        const QStringList celle = importo ? QStringList{QStringLiteral("Unità di misura"), QStringLiteral("ettaro"),
                                                        QStringLiteral("Importo unitario"), cifra(100.0 + id)}
                                          : QStringList{QStringLiteral("Percentuale"), cifra(2.5)};
        double x = x0;
        for (int k = 0; k < celle.size(); ++k) {
          // Labels sit at even positions and are 25 mm wide, values at odd ones and 20 mm: an
          // amount's four cells take 90 mm, a percentage's two 45 mm.
          const double larghezza = (k % 2 ? 20 : 25) * mm;
          p.drawRect(QRectF(x, alto, larghezza, riga));
          p.drawText(QPointF(x + 1.27 * mm, y), celle.at(k));
          x += larghezza;
        }
        aCapo(2);
      }
    }
    // Finishes the PDF inside the timed loop, as saving the file is timed on the other side.
    p.end();
  }
}

// Wall time decides how many iterations fill the two seconds, and it is also the time the summary
// keeps for the ratio.
BENCHMARK(BM_Catalogo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QPainterGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A value
  // already set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Declared after the application, so its session is destroyed before it.
  Listino l;
  if (!l.ok) {
    std::fprintf(stderr, "listino di prova non creato\n");
    return 1;
  }
  listino = &l;
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  r.confronta("catalogo di " + std::to_string(kVoci) + " voci in PDF/QPainter nudo", "BM_Catalogo", "BM_QPainterGrezzo", 3);
  return r.esito("bench_tariffe");
}
