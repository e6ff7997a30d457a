// A fee note of 300 lines rendered to PDF through a layout model (two passes, the
// page model, the grid's per-page geometry, "Pagina n di N") against the raw
// floor: the same texts and rules drawn once with a bare QPainter on QPdfWriter.
// Wall time of both, and the ratio (aim: at most 3).

#include "platform/report/Uscite.h"
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"
#include "printing/RenderParcella.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRighe = 300;

// Written by BM_RenderParcella and read by the floor and by main's label. It stays 0 when the
// render has not run, for instance under a benchmark filter.
int paginePdf = 0;

QString descrizione(int i) { return QStringLiteral("Prestazione professionale numero %1 per la pratica edilizia").arg(i); }
QString importo(int i) { return QLocale(QLocale::Italian, QLocale::Italy).toString(100.0 + i * 12.5, 'f', 2); }

printing::DatiDocumento documento() {
  printing::DatiDocumento d;
  d.titolo = QStringLiteral("PARCELLA");
  d.fatture.esiste = true;
  d.fatture.righe = {{{QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Parcella emessa")}, {QStringLiteral("NUMDOCUMENTO"), 1}}};
  d.dettagli.esiste = true;
  d.dettagli.campi.insert(QStringLiteral("DESCRIZIONE"), {QStringLiteral("DESCRIZIONE"), QLatin1Char('M'), 0});
  d.dettagli.campi.insert(QStringLiteral("COMPENSONETTO"), {QStringLiteral("COMPENSONETTO"), QLatin1Char('#'), 2});
  // The amount repeats the formula in importo(). The two must change together, or the floor would
  // print other figures than those in the document's data.
  for (int i = 1; i <= kRighe; ++i)
    d.dettagli.righe.append({{QStringLiteral("ORDINE"), i}, {QStringLiteral("TEMPN1"), 0.0}, {QStringLiteral("DESCRIZIONE"), descrizione(i)},
                             {QStringLiteral("COMPENSONETTO"), 100.0 + i * 12.5}, {QStringLiteral("SCONTO"), 0.0}});
  return d;
}

printing::Modello modello() {
  printing::ElementoModello griglia;
  griglia.id = 1;
  griglia.tipo = printing::GrigliaDati;
  griglia.left = 30;
  griglia.width = 580;
  // Each top and height pair ends at the same line: 100 + 760, 200 + 660 and 60 + 800 all give
  // 860. The page label at 880 therefore stays below the grid whichever pair applies.
  griglia.top = 100;
  griglia.height = 760;
  griglia.topFirst = 200;
  griglia.heightFirst = 660;
  griglia.topOthers = 60;
  griglia.heightOthers = 800;
  griglia.topLast = 60;
  griglia.heightLast = 800;
  griglia.tabella = QStringLiteral("DETTAGLI");
  griglia.fontName = QStringLiteral("Arial");
  griglia.fontSize = 9;
  griglia.header = true;
  griglia.headerHeight = 20;
  // One column per line, ended by CR LF, with its parts separated by tabs. The widths, 460 and
  // 120, add up to the grid's 580.
  griglia.colonne = QStringLiteral("1\tDESCRIZIONE\tDescrizione\t460\t \r\n2\tONORARI\tOnorari\t120\t \r\n");
  printing::ElementoModello pagina;
  pagina.id = 2;
  pagina.tipo = printing::Etichetta;
  pagina.left = 400;
  pagina.top = 880;
  pagina.width = 200;
  pagina.caption = QStringLiteral("$FATTURE.NUMPAGINA$");
  pagina.fontName = QStringLiteral("Arial");
  pagina.fontSize = 8;
  return {griglia, pagina};
}

void BM_RenderParcella(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("parcella.pdf"));
  // Data and model are built once outside the loop, so the timing covers the renderer's
  // construction, the saving and the page count.
  const printing::DatiDocumento d = documento();
  const printing::Modello m = modello();
  for (auto _ : state) {
    printing::RenderParcella r(m, d, printing::FormatoUscita::Pdf);
    r.salva(file);
    paginePdf = r.pagine();
  }
  state.counters["pagine"] = paginePdf;
}

// The floor: one row per line at fixed steps, the frame and the page footer.
void BM_QPainterGrezzo(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grezzo.pdf"));
  for (auto _ : state) {
    QPdfWriter w(file);
    // Resolution, page size and margins are set before the painter starts, because that opens the
    // first page with the layout then in force. With no margins, coordinates count from the edge
    // of the sheet.
    w.setResolution(7200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    p.setFont(f);
    // Measured against the writer, so widths come out in its 7,200 dots per inch like the
    // coordinates. Screen metrics would be far too small and spoil the right alignment below.
    const QFontMetricsF fm(f, &w);
    const double mm = 7200 / 25.4;
    const double passo = 6.5 * mm;
    // Rounded up so that the floor uses no more pages than the render did. If that made 8 pages,
    // (300 + 7) / 8 gives 38 rows a page: seven full pages and 34 rows on the eighth. Without a
    // page count it falls back to 40 rows.
    const int perPagina = std::max(1, paginePdf > 0 ? (kRighe + paginePdf - 1) / paginePdf : 40);
    int pg = 0;
    for (int i = 1; i <= kRighe; ++i) {
      // With 38 rows a page this holds at rows 1, 39 and 77. Row 1 needs no newPage, since the
      // painter has already opened the first page.
      if ((i - 1) % perPagina == 0) {
        if (i > 1) w.newPage();
        ++pg;
        p.setPen(QPen(Qt::black, 0.2 * mm));
        p.drawRect(QRectF(10 * mm, 20 * mm, 190 * mm, 260 * mm));
        p.drawLine(QPointF(10 * mm, 27 * mm), QPointF(200 * mm, 27 * mm));
        p.drawText(QPointF(60 * mm, 25 * mm), QStringLiteral("Descrizione"));
        p.drawText(QPointF(180 * mm, 25 * mm), QStringLiteral("Onorari"));
        p.drawText(QPointF(170 * mm, 290 * mm), QStringLiteral("Pagina %1 di %2").arg(pg).arg(paginePdf));
      }
      const double y = 31 * mm + ((i - 1) % perPagina) * passo;
      p.drawText(QPointF(12 * mm, y), descrizione(i));
      const QString imp = importo(i);
      // Drawn from 199 mm less the text's width, so all amounts end on the same vertical line.
      p.drawText(QPointF(199 * mm - fm.horizontalAdvance(imp), y), imp);
    }
    // Ending the painter completes the PDF, which keeps that work inside the round.
    p.end();
  }
}

// The render is registered first because the floor takes its page count from it.
BENCHMARK(BM_RenderParcella)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QPainterGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  // Built after the run, when paginePdf holds the render's page count.
  r.confronta("parcella di " + std::to_string(kRighe) + " righe (" + std::to_string(paginePdf) + " pagine) in PDF/QPainter nudo",
              "BM_RenderParcella", "BM_QPainterGrezzo", 3);
  return r.esito("bench_printing");
}
