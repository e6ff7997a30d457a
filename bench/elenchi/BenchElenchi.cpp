// The customisable subject list of 5,000 subjects (the initial columns: name, codes,
// birth and residence), from the subjects table through the page model to the PDF,
// against the floor: the same texts, read beforehand, drawn with a bare QPainter on
// a QPdfWriter at the list's positions, with the same page breaks and frames.

#include "archive/Dizionario.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/report/Uscite.h"
#include "subjects/prints/ColonneElenco.h"
#include "subjects/prints/StampaElenchi.h"
#include "support/PdfNudo.h"
#include "support/Riepilogo.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kSoggetti = 5000;
using namespace subjects::prints;

// Members are destroyed in reverse order, so the table goes first, then the two sessions, and the
// temporary directories last. Keep the directories declared first: they must not be removed while
// a session still has its database file open inside them.
struct Archivio {
  QTemporaryDir sistemaDir, cartella, uscita;
  db::Session sistema{QStringLiteral("BenchSistema")};
  db::Session dati{QStringLiteral("BenchElenchi")};
  db::Table soggetti;
  QVector<QStringList> testi;  // the floor's texts, one list per subject
  // Becomes true only at the last step of archivio(); each early return there leaves it false.
  bool ok = false;
};
std::unique_ptr<Archivio> gArchivio;

// Built on the first call and shared by both benchmarks, so they measure the same rows. A failed
// setup is kept as well: later calls return the same object with ok false and do not try again.
Archivio& archivio() {
  if (gArchivio) return *gArchivio;
  gArchivio = std::make_unique<Archivio>();
  Archivio& a = *gArchivio;
  const QString sistema = a.sistemaDir.path() + QStringLiteral("/sistema.db");
  QVector<db::TableDef> tabelle;
  // The session opens a copy in a temporary directory, so the source database is never opened
  // here. The table definitions are read from that copy, then the data session gets its own
  // directory.
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), sistema) || !a.sistema.openFile(sistema) ||
      !archive::LeggiDizionario(a.sistema, {}, &tabelle) || !a.dati.openLocal(a.cartella.path()))
    return a;
  for (const db::TableDef& t : tabelle)
    if (t.name == QLatin1String("SOGGETTI") && !a.dati.createTable(t)) return a;
  // One transaction covers all the inserts, which avoids a commit for each of the 5,000 rows.
  db::Transaction tr(a.dati, QStringLiteral("riempimento"));
  QSqlQuery q(a.dati.connection());
  q.prepare(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, NATURA, CODFIS, DDINAS, LDINAS, PDINAS, IDIRES, "
                           "NCIVICODIRES, CAPDIRES, LDIRES, PDIRES) VALUES (?, ?, 'PERSONA FISICA', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (int i = 0; i < kSoggetti; ++i) {
    // The eleven values follow the order of the eleven placeholders; NATURA is a literal in the
    // SQL and has no entry. For i = 100 the row is Cognome00100, Nome3 (100 % 97), a code ending
    // in H100U, born 1980-01-17 (1 + 100 % 28) and living at number 100.
    const QStringList v{QStringLiteral("Cognome%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Nome%1").arg(i % 97),
                        QStringLiteral("RSSMRA80A01H%1").arg(i % 1000, 3, 10, QLatin1Char('0')) + QLatin1Char('U'),
                        QStringLiteral("1980-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Forlì"),
                        QStringLiteral("FC"), QStringLiteral("Via Garibaldi"), QString::number(i % 300), QStringLiteral("47121"),
                        QStringLiteral("Cesena"), QStringLiteral("FC")};
    for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
    if (!q.exec()) return a;
    const QString data = QStringLiteral("%1/01/1980").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    // Nine texts, one for each printed column: surname and name are joined, and so are street and
    // number. The floor pairs text c with width c, so this order has to follow the columns of the
    // list.
    a.testi << QStringList{v[0] + QLatin1Char(' ') + v[1], v[2], data, v[4], v[5], v[6] + QLatin1Char(' ') + v[7], v[8], v[9], v[10]};
  }
  q.finish();
  if (!tr.commit()) return a;
  a.soggetti.setSession(&a.dati);
  a.soggetti.setTableName(QStringLiteral("SOGGETTI"));
  a.ok = a.soggetti.open();
  return a;
}

void BM_ElencoPersonalizzabile(benchmark::State& state) {
  Archivio& a = archivio();
  if (!a.ok) return state.SkipWithError("archivio non preparato");
  const ColonneElenco colonne = GestioneColonne(GruppiSceltiIniziali(), LarghezzaElenco);
  const QString file = a.uscita.filePath(QStringLiteral("Elenco soggetti.PDF"));
  int pagine = 0;
  for (auto _ : state) {
    // Refreshing inside the loop makes reading the table part of the measured time.
    a.soggetti.refresh();
    const report::Documento d = ElencoPersonalizzabile(a.soggetti, {QStringLiteral("ELENCO SOGGETTI"), QStringLiteral("Studio")}, colonne);
    if (!report::salvaPdf(d, file)) return state.SkipWithError("PDF non scritto");
    pagine = d.numeroPagine();
  }
  state.counters["pagine"] = pagine;
}

// The floor: one painter, the same columns, two lines a subject, the frame on every page.
void BM_QPainterGrezzo(benchmark::State& state) {
  Archivio& a = archivio();
  if (!a.ok) return state.SkipWithError("archivio non preparato");
  const ColonneElenco colonne = GestioneColonne(GruppiSceltiIniziali(), LarghezzaElenco);
  const QVector<double> larghezze = colonne.larghezzeRisolte(LarghezzaElenco);
  const QString file = a.uscita.filePath(QStringLiteral("grezzo.pdf"));
  int pagine = 0;
  for (auto _ : state) {
    QPdfWriter w(file);
    prestazioni::PreparaPdfNudo(w);
    QPainter p(&w);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    p.setFont(f);
    // The metrics are built on the writer, so heights and widths come out in its units and not in
    // screen pixels.
    const QFontMetricsF fm(f, &w);
    // Converts millimetres at 7200 units per inch, about 283.5 units each; PreparaPdfNudo has to
    // leave the writer at that resolution. The lower limit for text is 189.5 mm from the top.
    const double mm = 7200 / 25.4, riga = fm.lineSpacing(), fondo = (210 - 15 - 5.5) * mm;
    // Starting at the limit makes the first subject open page 1 through the same branch as the
    // later page breaks.
    double y = fondo;
    pagine = 0;
    for (const QStringList& t : a.testi) {
      if (y + 2 * riga > fondo) {
        // The writer already starts on a page, so newPage is skipped while the counter is 0. The
        // increment happens either way, so the number printed below starts from 1.
        if (pagine++) w.newPage();
        p.drawRect(QRectF(15 * mm, 20.5 * mm, 267 * mm, 174 * mm));
        double x = 15 * mm;
        for (double l : larghezze) {
          x += l * mm;
          p.drawLine(QPointF(x, 25.5 * mm), QPointF(x, fondo));
        }
        p.drawText(QPointF(15 * mm, 15 * mm + fm.ascent()), QStringLiteral("ELENCO SOGGETTI"));
        p.drawText(QPointF(200 * mm, 205 * mm), QStringLiteral("Pagina %1").arg(pagine));
        y = 28 * mm + fm.ascent();
      }
      double x = 15 * mm;
      for (int c = 0; c < t.size(); ++c) {
        // ElideNone returns the text whole, so the call costs time but cuts nothing. The text is
        // inset by 1.27 mm, and the width passed leaves that margin on both sides.
        p.drawText(QPointF(x + 1.27 * mm, y), fm.elidedText(t[c], Qt::ElideNone, (larghezze[c] - 2.54) * mm));
        x += larghezze[c] * mm;
      }
      y += 2 * riga;
    }
    p.end();
  }
  state.counters["pagine"] = pagine;
}

BENCHMARK(BM_ElencoPersonalizzabile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QPainterGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Lets the program run without a display, while a platform chosen by the caller is respected. It
  // must be set before QApplication is constructed, which is when Qt reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    archivio();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("elenco personalizzabile di " + std::to_string(kSoggetti) + " soggetti in PDF/QPainter nudo",
              "BM_ElencoPersonalizzabile", "BM_QPainterGrezzo", 3);
  // Released here because a global would otherwise be destroyed after main, when the QApplication
  // is already gone and the database sessions could no longer close properly.
  gArchivio.reset();
  benchmark::Shutdown();
  return r.esito("bench_elenchi");
}
