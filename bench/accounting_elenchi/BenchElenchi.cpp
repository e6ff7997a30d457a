// The fee-note lists on a large archive, written to PDF: the summary of 5.000 fee
// notes of the register's set against a floor that reads the same rows with one bare
// query and draws the same cells with a bare QPainter on a QPdfWriter; the due-date
// schedule over 20.000 documents the same way. Same archive file, same run; the
// ratios are printed beside their aim (3 or less) and the exit status says whether
// all are there.

#include "accounting/stampe/ElencoFatture.h"
#include "accounting/stampe/Scadenzario.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Globali.h"
#include "support/PdfNudo.h"
#include "support/Riepilogo.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

// Also the length of the numbering and date cycle in riempi, so changing it moves the dates of all
// the documents.
constexpr int kParcelle = 5000;
constexpr int kDocumenti = 20000;  // the schedule: 5.000 fee notes of 2020 and 15.000 of other years
constexpr int kSoggetti = 300;
// Name of the in-memory table that riempi fills and that both summary benchmarks read. It belongs
// to the session, so both must go through the same one.
const QString kInsieme = QStringLiteral("TMPFATTURE_BENCH");

// One archive serves all four benchmarks. The folders come first in the declaration so that the
// sessions, destroyed in reverse order, are gone before their files are removed.
struct Ambiente {
  QTemporaryDir dir, archivio, file, uscite;
  db::Session sistema{QStringLiteral("BenchSistemaElenchi")};
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivioElenchi"));
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Fills subjects and documents in one transaction, then builds the year's set. Once a step fails
// ok stays false, the remaining loops are passed over and the set is not made.
bool riempi(db::Session& s) {
  QSqlQuery q(s.connection());
  q.exec(QStringLiteral("BEGIN"));
  bool ok = q.prepare(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, CLIENTI, FORNITORI) VALUES (?, ?, ?, 'SI', 'NO')"));
  for (int i = 1; i <= kSoggetti && ok; ++i) {
    q.addBindValue(100000 + i);
    q.addBindValue(QStringLiteral("Cliente %1").arg(i));
    q.addBindValue(QStringLiteral("Nome"));
    ok = q.exec();
  }
  ok = ok && q.prepare(QStringLiteral(
                 "INSERT INTO FATTURE (IDUNICO, ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, SCADENZA, CODICECLIENTE, IMPONIBILE_IVA, "
                 "TOTALEIVA, COMPENSONETTO, TOTALECASSA, NETTOAPAGARE, TOTALEDOCUMENTO, SALDO, STAMPATA, REVERSECHARGE, CONTESTATA) "
                 "VALUES (?, ?, 'Parcella emessa', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0)"));
  for (int i = 0; i < kDocumenti && ok; ++i) {
    // The first 5000 documents fall in 2020, the others are spread by last digit over 2010 to
    // 2019: i = 12347 goes to 2017.
    const int anno = i < kParcelle ? 2020 : 2010 + i % 10;
    const double imponibile = 100 + i % 50, iva = imponibile * 0.22;
    // Spreads each block of 5000 across its year. Multiplying before dividing matters in integer
    // arithmetic: i = 2500 gives 912500 / 5000 = 182 days, 1 July 2020, while dividing first would
    // leave every document on 1 January. The largest offset is 364, so no date leaves its year.
    const QDate data = QDate(anno, 1, 1).addDays(i % kParcelle * 365 / kParcelle);
    q.addBindValue(200000 + i);
    q.addBindValue(anno);
    q.addBindValue(i % kParcelle + 1);
    q.addBindValue(data.toString(Qt::ISODate));
    q.addBindValue(data.addDays(30).toString(Qt::ISODate));
    // Codes run from 100001 to 100300, exactly those inserted above, so every document finds its
    // client in the joins.
    q.addBindValue(100001 + i % kSoggetti);
    q.addBindValue(imponibile);
    q.addBindValue(iva);
    // The taxable amount already contains a 4% fund: for i = 4 it is 104, split into 100 of fees
    // and 4 of fund, with VAT of 22.88 and a total of 126.88.
    q.addBindValue(imponibile / 1.04);
    q.addBindValue(imponibile - imponibile / 1.04);
    // Net payable and document total are bound one after the other with the same value, as these
    // documents carry no withholding.
    q.addBindValue(imponibile + iva);
    q.addBindValue(imponibile + iva);
    // Documents whose index is a multiple of three are paid off; the other 13333 keep their full
    // amount open. The schedule benchmarks count on this share.
    q.addBindValue(i % 3 ? imponibile + iva : 0.0);
    ok = q.exec();
  }
  q.exec(QStringLiteral("COMMIT"));
  // The register's set of the year, as the register makes it.
  db::Query m(&s);
  m.setSql(QStringLiteral("SELECT * FROM FATTURE WHERE ANNO = 2020 ORDER BY DATA, IDUNICO"));
  return ok && m.selectInto(kInsieme);
}

Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  a.ok = QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) &&
         a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db")));
  shared::SystemPath = a.dir.path();
  shared::AnnoContabile = 2020;
  // The order is binding: the tables are created with the help of the system session, which must
  // be open, and riempi needs those tables. The first failure stops the chain and leaves ok false.
  a.ok = a.ok && a.s->openLocal(a.archivio.path()) &&
         archive::CreaTabelleArchivio(*a.s, a.sistema, a.file.path(), {}, false) == archive::EsitoCreazione::Eseguita &&
         riempi(*a.s);
  return a;
}

// The floor's page: rows of texts at fixed x, a new page every 45 rows.
struct PaginaNuda {
  // The painter is declared after the writer it draws on, so it is destroyed first.
  QPdfWriter w;
  QPainter p;
  int riga = 0;
  explicit PaginaNuda(const QString& file) : w(file) {
    prestazioni::PreparaPdfNudo(w);
    p.begin(&w);
    p.setFont(QFont(QStringLiteral("Arial"), 8));
  }
  // Draws one row, with passo as the column width in millimetres. Both callers fill 252 mm: twelve
  // cells of 21 or six of 42.
  void disegna(const QStringList& testi, double passo) {
    if (riga == 45) {
      w.newPage();
      riga = 0;
    }
    // Coordinates are reckoned at 7200 units to the inch, about 283 per millimetre, and the
    // writer's resolution has to agree. Rows are 4 mm apart, from 20 mm for the first to 196 mm
    // for the 45th.
    const double mm = 7200 / 25.4, y = (20 + riga * 4) * mm;
    double x = 15 * mm;
    for (const QString& t : testi) {
      p.drawText(QPointF(x + mm, y), t);
      x += passo * mm;
    }
    ++riga;
  }
};

// Zero becomes an empty cell, and a NULL column, which reads as 0, does the same; 126.88 becomes
// 126,88.
QString importo(double v) { return v == 0 ? QString() : QLocale(QLocale::Italian).toString(v, 'f', 2); }
// Cuts the value to its first ten characters, so a time after the date does no harm. Text that is
// not an ISO date gives an empty string.
QString giorno(const QVariant& v) {
  return QDate::fromString(v.toString().left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}

void BM_QuadroRiassuntivo(benchmark::State& st) {
  Ambiente& a = ambiente();
  // An error set before the loop makes the range run no iterations, so the body never meets a
  // half-built archive.
  if (!a.ok) st.SkipWithError("preparazione non riuscita");
  for (auto _ : st) {
    accounting::stampe::RichiestaElencoFatture r;
    r.insieme.tabella = kInsieme;
    r.anno = 2020;
    r.riepilogo = true;
    r.dal = QDate(2020, 1, 1);
    r.al = QDate(2020, 12, 31);
    // Asks for the columns marked as default, by their index in the list.
    for (int i = 0; i < accounting::stampe::ColonneRiepilogo().size(); ++i)
      if (accounting::stampe::ColonneRiepilogo().at(i).predefinita) r.colonne << i;
    accounting::stampe::ElencoFatture e;
    report::Documento d;
    QString errore;
    // Calculation, composition and PDF writing are all timed. They run in that order, each on the
    // result of the one before, and the first failure skips the rest.
    if (!accounting::stampe::CalcolaElencoFatture(*a.s, r, &e, &errore) ||
        !accounting::stampe::ComponiElencoFatture(e, QStringLiteral("Studio"), &d) ||
        !report::salvaPdf(d, a.uscite.filePath(QStringLiteral("quadro.pdf")), &errore))
      st.SkipWithError(errore.isEmpty() ? "stampa non riuscita" : errore.toStdString().c_str());
    else if (e.righe.size() < kParcelle)
      st.SkipWithError("parcelle mancanti nel quadro");
  }
}

// The floor for the summary: one query over the same in-memory set, with each row drawn as soon as
// it is read.
void BM_QuadroRiassuntivoNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    q.exec(QStringLiteral("SELECT F.DATA, F.NUMDOCUMENTO, S.COGNOME_RAGSOC, S.NOME, F.COMPENSONETTO, F.TOTALEINPS, F.TOTALECASSA, "
                          "F.IMPONIBILE_IVA, F.TOTALEIVA, F.TOTALEESENTE, F.TOTALEESCLUSO, F.TOTALENONIMPONIBILE, "
                          "F.TOTALEDOCUMENTO, F.TOTALERITACC, F.NETTOAPAGARE FROM ") +
           a.s->memoryTableSql(kInsieme) + QStringLiteral(" F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE"));
    PaginaNuda pagina(a.uscite.filePath(QStringLiteral("quadro-nudo.pdf")));
    int n = 0;
    while (q.next()) {
      ++n;
      pagina.disegna({giorno(q.value(0)), q.value(1).toString(), (q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString()).toUpper(),
                      importo(q.value(4).toDouble()), importo(q.value(5).toDouble()), importo(q.value(6).toDouble()),
                      importo(q.value(7).toDouble()), importo(q.value(8).toDouble()),
                      importo(q.value(9).toDouble() + q.value(10).toDouble() + q.value(11).toDouble()),
                      importo(q.value(12).toDouble()), importo(q.value(13).toDouble()), importo(q.value(14).toDouble())},
                     21);
    }
    // Ending the painter completes the PDF inside the timed part, as the application's side also
    // pays for its finished file.
    pagina.p.end();
    // The set holds exactly one row per note of 2020, so any other count means that the query
    // failed or the data is not as expected; a failed query gives zero rows.
    if (n != kParcelle) st.SkipWithError("righe mancanti");
  }
}

void BM_Scadenzario(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) st.SkipWithError("preparazione non riuscita");
  for (auto _ : st) {
    accounting::stampe::RichiestaScadenzario r;
    accounting::stampe::Scadenzario s;
    report::Documento d;
    QString errore;
    if (!accounting::stampe::CalcolaScadenzario(*a.s, r, &s, &errore) ||
        !accounting::stampe::ComponiScadenzario(s, false, QStringLiteral("Studio"), &d) ||
        !report::salvaPdf(d, a.uscite.filePath(QStringLiteral("scadenzario.pdf")), &errore))
      st.SkipWithError(errore.isEmpty() ? "stampa non riuscita" : errore.toStdString().c_str());
    else if (s.righe.size() < kDocumenti * 2 / 3)
      st.SkipWithError("documenti mancanti nello scadenzario");
  }
}

void BM_ScadenzarioNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    // Keeps issued documents with an open balance and a due date. The unique key closes the
    // ordering, so documents equal on both dates still come out in a fixed order.
    q.exec(QStringLiteral("SELECT F.SCADENZA, S.COGNOME_RAGSOC, S.NOME, F.TIPODOCUMENTO, F.NUMDOCUMENTO, F.DATA, F.TOTALEDOCUMENTO, "
                          "F.NETTOAPAGARE, F.SALDO FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE "
                          "WHERE F.STAMPATA = 1 AND F.SALDO > 0 AND F.SCADENZA IS NOT NULL ORDER BY F.SCADENZA, F.DATA, F.IDUNICO"));
    PaginaNuda pagina(a.uscite.filePath(QStringLiteral("scadenzario-nudo.pdf")));
    int n = 0;
    while (q.next()) {
      ++n;
      pagina.disegna({giorno(q.value(0)), (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).toUpper(),
                      q.value(3).toString() + QStringLiteral(" nr. ") + q.value(4).toString() + QStringLiteral(" del ") + giorno(q.value(5)),
                      importo(q.value(6).toDouble()), importo(q.value(7).toDouble()), importo(q.value(8).toDouble())},
                     42);
    }
    pagina.p.end();
    if (n < kDocumenti * 2 / 3) st.SkipWithError("righe mancanti");
  }
}

// A fixed count of three replaces the library's own choice, which would repeat until enough time
// had passed; each pass here writes a whole PDF.
BENCHMARK(BM_QuadroRiassuntivo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QuadroRiassuntivoNudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scadenzario)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScadenzarioNudo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform plugin when it is
  // constructed. A platform already chosen in the environment is respected; otherwise no display
  // is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // If the factory database is not there nothing is run, but the comparisons below are still asked
  // for.
  if (r.presente(QUORLEN_SISTEMA_DB)) benchmark::RunSpecifiedBenchmarks(&r);
  r.confronta("quadro riassuntivo di " + std::to_string(kParcelle) + " parcelle/lettura e disegno nudi", "BM_QuadroRiassuntivo",
              "BM_QuadroRiassuntivoNudo", 3);
  r.confronta("scadenzario di " + std::to_string(kDocumenti) + " documenti/lettura e disegno nudi", "BM_Scadenzario",
              "BM_ScadenzarioNudo", 3);
  // Sessions and temporary folders are released here, before the application object goes out of
  // scope.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_accounting_elenchi");
}
