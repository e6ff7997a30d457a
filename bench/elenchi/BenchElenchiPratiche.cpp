// The work table of the practice lists for 5,000 practices with 50,000 bookings and
// 10,000 issued fee notes, against the raw floor: the three bare grouped queries
// (bookings by practice and kind, fee notes with their list aggregate, users) read
// with QSqlQuery, in one run. Then the report list PDF of the same practices against
// its floor: the same texts, read and wrapped beforehand, drawn with a bare QPainter on
// a QPdfWriter in the same columns, with the frame and captions on every page.

#include "platform/db/Session.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Report.h"
#include "practices/elenchi/ColonneElenchi.h"
#include "practices/elenchi/StampaElenchiPdf.h"
#include "practices/elenchi/TabellaStampaPratiche.h"
#include "practices/registro/ElencoPratiche.h"
#include "support/PdfNudo.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QDate>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using prestazioni::esegui;

// The counts divide evenly: each practice gets ten bookings and two fee notes.
constexpr int kPratiche = 5000, kPrenotazioni = 50000, kParcelle = 10000;
// The memory table that CaricaElencoPratiche fills and RiempiTabellaStampaPratiche reads; both
// must be given the same name.
const QString kMemoria = QStringLiteral("TMPPRATICHE_1");

// The directories come first so that they are destroyed after the session whose files they hold.
struct Ambiente {
  QTemporaryDir cartella, uscita;
  db::Session sessione{QStringLiteral("BenchElenchiPratiche")};
  QVector<practices::RigaStampaPratiche> righe;  // the work table, for the PDF
  practices::OpzioniPdfElenco opzioni;
};

// A report list a studio prints: dates, description, numbers, invoices, user and money.
practices::OpzioniPdfElenco OpzioniElenco() {
  // Takes the whole catalogue except the six titles tested below. Both PDF benchmarks use the
  // result, so they draw the same columns at the same widths.
  practices::OpzioniPdfElenco o;
  o.intestazione = QStringLiteral("Studio Tecnico");
  o.statoScelto = QStringLiteral("TUTTE");
  const QList<practices::VoceColonnaReport>& catalogo = practices::CatalogoColonneReport();
  for (int i = 0; i < catalogo.size(); ++i) {
    const QString t = QString::fromUtf8(catalogo.at(i).titolo);
    if (t == QLatin1String("Intestatario") || t == QLatin1String("Archivio storico") || t == QLatin1String("Archivio disegni") ||
        t == QLatin1String("Stato") || t == QLatin1String("Totale acconti ricevuti") || t == QLatin1String("Data di chiusura"))
      continue;
    o.colonne << t;
    // The width is looked up by the catalogue index i, not by the position in o.colonne, because
    // skipped columns make the two differ. Titles and widths are appended together and must stay
    // the same length.
    o.larghezze << practices::LarghezzaColonnaReport(i, o.statoScelto);
  }
  // Runs once all the columns are in, since the fit depends on the whole set. A refusal ends the
  // program.
  if (!practices::AdattaColonneReport(o.colonne, o.larghezze)) qFatal("colonne troppo larghe");
  return o;
}

// Built once, on the first call, by the lambda that initialises the static. A failed step ends the
// process through qFatal, so callers get a complete environment and need no flag to test.
Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"PRATICHE", "ITER", "FATTURE", "SOGGETTI", "SOTTOSTATI", "PARTI"});
    // All the rows go in under one transaction, so the 65,000 and more inserts do not each pay for
    // a commit.
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    // Ten users with codes 1 to 10, the same range that CURATADA takes below (1 + p % 10), so
    // every practice points to an existing user.
    for (int u = 1; u <= 10; ++u)
      esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI) VALUES (?, ?, 'SI')"), {u, QStringLiteral("U%1").arg(u)});
    // For p = 1234: number 1234/2025, opened 1,234 days after 1 January 2020, due 1534 (1000 +
    // 1234 % 700), followed by user 5, and SOLOIMPONIBILE true because p is even.
    for (int p = 1; p <= kPratiche; ++p)
      esegui(q, QStringLiteral("INSERT INTO PRATICHE (IDUNICO, TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                               "TOTALEDOVUTO, ALIQUOTASPESEGENERALI, CURATADA, SOLOIMPONIBILE) VALUES (?, 0, ?, '1', ?, ?, ?, 10, ?, ?)"),
             {p, QStringLiteral("Pratica %1").arg(p), QDate(2020, 1, 1).addDays(p % 1500), QStringLiteral("%1/2025").arg(p, 4, 10, QLatin1Char('0')),
              1000 + p % 700, 1 + p % 10, p % 2 == 0});
    const char* tipi[] = {"2", "3", "4"};
    // The practice repeats every 5,000 bookings and the kind every 3, so each practice gets all
    // three kinds. Practice 1 takes i = 0, 5000, 10000 and so on, with kinds 2, 4, 3, 2 and
    // onwards. Grouping by practice and kind therefore gives 15,000 rows.
    for (int i = 0; i < kPrenotazioni; ++i) {
      const int p = 1 + i % kPratiche;
      esegui(q, QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, TIPODSP, TOTALE) VALUES (?, ?, ?, ?, ?)"),
             {p, -p, i, QLatin1String(tipi[i % 3]), 10.5 + i % 7});
    }
    // Practice 1 gets notes 1 and 5001 (i = 0 and i = 5000), so the list aggregate of the fee-note
    // query has two documents to join for each practice.
    for (int i = 0; i < kParcelle; ++i)
      esegui(q, QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, TOTALEDOCUMENTO, SALDO, COMPENSONETTO, "
                               "TOTALEESCLUSO, TOTALEESENTE, TOTALENONIMPONIBILE) VALUES ('Parcella emessa', ?, ?, ?, 122, 30.5, 100, 0, 0, 0)"),
             {i + 1, QDate(2024, 1, 1).addDays(i % 365), 1 + i % kPratiche});
    // The commit comes before the lists are loaded, so they read finished data.
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    practices::RichiestaPratiche r;
    // This order matters: the list is first loaded into the memory table, then the print rows are
    // built from it. The memory table stays in the session, and BM_TabellaStampaPratiche reads it
    // again without reloading it.
    if (!practices::CaricaElencoPratiche(s, r, kMemoria, &e)) qFatal("%s", qPrintable(e));
    if (!practices::RiempiTabellaStampaPratiche(s, kMemoria, QStringLiteral("ARCHIVIOPRATICA DESC"), {}, &x->righe, &e))
      qFatal("%s", qPrintable(e));
    x->opzioni = OpzioniElenco();
    return x;
  }();
  return *a;
}

// The floor: the three grouped queries, read bare.
void BM_TreQueryRaggruppateNude(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  // The statement comes from the practices code itself, so the floor follows any change made to
  // it. The text is built outside the loop and its cost is not measured.
  const QString fatture = practices::SqlFatturePratiche(s);
  for (auto _ : stato) {
    double somma = 0;
    QSqlQuery q(s.connection());
    // Forward-only reading spares Qt from caching rows that are read once and never revisited.
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT IDPRATICA, TIPODSP, SUM(TOTALE) FROM ITER WHERE TIPODSP IN ('2', '3', '4') GROUP BY IDPRATICA, TIPODSP"));
    while (q.next()) somma += q.value(2).toDouble();
    QSqlQuery f(s.connection());
    f.setForwardOnly(true);
    f.prepare(fatture);
    f.addBindValue(QStringLiteral("Parcella emessa"));
    f.exec();
    // Adds up text lengths and amounts only so that the values are really fetched and converted;
    // DoNotOptimize below keeps the compiler from dropping the work.
    qsizetype testo = 0;
    while (f.next()) testo += f.value(7).toString().size() + qsizetype(f.value(1).toDouble());
    QSqlQuery u(s.connection());
    u.setForwardOnly(true);
    u.exec(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = 'SI' ORDER BY CODICE"));
    while (u.next()) testo += u.value(1).toString().size();
    benchmark::DoNotOptimize(somma);
    benchmark::DoNotOptimize(testo);
  }
}

void BM_TabellaStampaPratiche(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  for (auto _ : stato) {
    // A new vector on each pass, so its allocation and growth are part of the measured time.
    QVector<practices::RigaStampaPratiche> righe;
    QString e;
    if (!practices::RiempiTabellaStampaPratiche(s, kMemoria, QStringLiteral("ARCHIVIOPRATICA DESC"), {}, &righe, &e))
      qFatal("%s", qPrintable(e));
    // A short result would look like a fast one, so a wrong number of rows stops the program.
    if (righe.size() != kPratiche) qFatal("righe");
    benchmark::DoNotOptimize(righe.data());
  }
}

void BM_ElencoReportPdf(benchmark::State& stato) {
  // The rows were computed while the environment was being built, so this measures only the layout
  // and writing of the PDF.
  Ambiente& a = ambiente();
  const QString file = a.uscita.filePath(QStringLiteral("ELENCO PRATICHE REPORT.PDF"));
  for (auto _ : stato) {
    QString e;
    if (!practices::StampaElencoReportPdf(a.righe, a.opzioni, file, &e)) qFatal("%s", qPrintable(e));
  }
  // The pages are counted by reopening the last file written, after the loop and outside the
  // measured time. The counter is 0 if the file cannot be opened.
  pdf::TestoPdf letto;
  stato.counters["pagine"] = letto.apri(file) ? letto.numeroPagine() : 0;
  stato.counters["KB"] = double(QFileInfo(file).size()) / 1024;
}

// The floor: one painter on landscape A4, the texts of every column read and the
// wrapped ones split beforehand, a line per wrapped line, the frame, the column rules
// and the captions on every page, the totals at the end.
void BM_QPainterReportGrezzo(benchmark::State& stato) {
  Ambiente& a = ambiente();
  const practices::OpzioniPdfElenco& o = a.opzioni;
  const int n = int(o.colonne.size());
  report::Carattere carattere;
  carattere.famiglia = o.font;
  carattere.punti = 8;
  // Filled before the timed loop, so reading and wrapping the texts costs the floor nothing.
  QVector<QVector<QStringList>> testi;  // per row, per column, its lines
  QVector<double> totali(n, 0);
  for (const practices::RigaStampaPratiche& r : a.righe) {
    QVector<QStringList> t(n);
    for (int c = 0; c < n; ++c) {
      const QString& colonna = o.colonne.at(c);
      // Two columns are wrapped, to their width less 2 mm, which matches the 1 mm inset used when
      // drawing. The others hold exactly one line, even when the text is empty.
      const QString v = practices::TestoColonnaElenco(r, colonna);
      if (colonna == QLatin1String("Dati fatture") || colonna == QLatin1String("Breve descrizione della pratica"))
        for (const report::Memo::Riga& l : report::Memo::spezza(v, carattere, o.larghezze.at(c) - 2)) t[c] << l.testo;
      else
        t[c] << v;
      totali[c] += practices::ImportoColonnaElenco(r, colonna);
    }
    testi << t;
  }
  const QString file = a.uscita.filePath(QStringLiteral("grezzo.pdf"));
  int pagine = 0;
  for (auto _ : stato) {
    QPdfWriter w(file);
    prestazioni::PreparaPdfNudo(w);
    QPainter p(&w);
    QFont f(o.font);
    f.setPointSizeF(8);
    QFont grassetto(f);
    grassetto.setBold(true);
    p.setFont(f);
    const QFontMetricsF fm(f, &w);
    const double mm = 7200 / 25.4, riga = fm.lineSpacing(), fondo = (210 - 15 - 5.5) * mm;
    // Starting at the lower limit makes the first line call pagina(), which draws page 1 and sets
    // the real starting height.
    double y = fondo;
    pagine = 0;
    // Captures by reference because it changes the caller's state: it advances the page count,
    // moves y back to the top and leaves the normal font selected. The first call draws on the
    // page the writer already has, so newPage is skipped.
    const auto pagina = [&] {
      if (pagine++) w.newPage();
      p.drawText(QPointF(15 * mm, 15 * mm + fm.ascent()), QStringLiteral("ELENCO PRATICHE REPORT"));
      p.drawText(QPointF(200 * mm, 15 * mm + fm.ascent()), o.intestazione);
      p.drawText(QPointF(250 * mm, 205 * mm), QStringLiteral("Pagina %1").arg(pagine));
      p.drawRect(QRectF(15 * mm, 20.5 * mm, 267 * mm, fondo - 20.5 * mm));
      double x = 15 * mm;
      p.setFont(grassetto);
      for (int c = 0; c < n; ++c) {
        p.drawText(QPointF(x + 1 * mm, 28 * mm), o.colonne.at(c));
        x += o.larghezze.at(c) * mm;
        p.drawLine(QPointF(x, 20.5 * mm), QPointF(x, fondo));
      }
      // Back to the normal font, because the row loop goes on drawing without setting one itself.
      p.setFont(f);
      p.drawLine(QPointF(15 * mm, 31 * mm), QPointF(282 * mm, 31 * mm));
      y = 35 * mm + fm.ascent();
    };
    for (const QVector<QStringList>& t : testi) {
      // A row is as tall as its longest cell, and at least one line. With three wrapped lines in
      // one column and one in the others, altezza is 3.
      int altezza = 1;
      for (const QStringList& l : t) altezza = std::max(altezza, int(l.size()));
      for (int k = 0; k < altezza; ++k) {
        // The check is made for each line, not for each practice, so a tall row can be split and
        // go on under the captions of the next page.
        if (y + riga > fondo) pagina();
        double x = 15 * mm;
        for (int c = 0; c < n; ++c) {
          // Shorter cells have no line k and stay blank, but x still advances so that the
          // following columns keep their place.
          if (k < t[c].size()) p.drawText(QPointF(x + 1 * mm, y), t[c][k]);
          x += o.larghezze.at(c) * mm;
        }
        y += riga;
      }
    }
    double x = 15 * mm;
    p.setFont(grassetto);
    for (int c = 0; c < n; ++c) {
      // Columns whose sum is zero print no total, which leaves the text columns blank as long as
      // they yield no amount.
      if (totali[c] > 0) p.drawText(QPointF(x + 1 * mm, y + riga), QString::number(totali[c], 'f', 2));
      x += o.larghezze.at(c) * mm;
    }
    p.end();
  }
  stato.counters["pagine"] = pagine;
  stato.counters["KB"] = double(QFileInfo(file).size()) / 1024;
}

BENCHMARK(BM_TreQueryRaggruppateNude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabellaStampaPratiche)->Unit(benchmark::kMillisecond);
// The PDF pair is timed by wall clock, which includes waiting on the file, and runs for at least
// two seconds each.
BENCHMARK(BM_ElencoReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QPainterReportGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    // Called ahead of the benchmarks so that the long setup is finished before any of them starts.
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The two names must match the registered functions exactly, since they are how the summary
  // finds the measured times.
  r.confronta("tabella degli elenchi di " + std::to_string(kPratiche) + " pratiche, " + std::to_string(kPrenotazioni) +
                  " prenotazioni e " + std::to_string(kParcelle) + " parcelle/tre query raggruppate nude",
              "BM_TabellaStampaPratiche", "BM_TreQueryRaggruppateNude", 3);
  r.confronta("elenco report in PDF di " + std::to_string(kPratiche) + " pratiche/QPainter nudo", "BM_ElencoReportPdf",
              "BM_QPainterReportGrezzo", 3);
  benchmark::Shutdown();
  return r.esito("bench_elenchi_pratiche");
}
