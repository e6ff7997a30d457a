// The fiscal prints on a large year, written to PDF: the sales VAT register of 5.000
// fee notes against a floor that reads the same rows with one bare query and draws the
// same texts and rules with a bare QPainter on a QPdfWriter; the chronological register
// over 30.000 journal rows the same way. Same archive file, same run; the ratios are
// printed beside their aim (3 or less) and the exit status says whether all are there.

#include "accounting/stampe/RegistroCronologico.h"
#include "accounting/stampe/RegistroIVA.h"
#include "archive/CreaArchivio.h"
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

// Besides the number of notes, this is the divisor that spreads their dates across the year.
constexpr int kParcelle = 5000;
constexpr int kMovimenti = 15000;  // entries of two rows: 30.000 journal rows
constexpr int kSoggetti = 300;

// Filled once and used by both pairs of benchmarks. The output folder has its own place, apart
// from the archive, and all folders outlive the sessions declared after them.
struct Ambiente {
  QTemporaryDir dir, archivio, file, uscite;
  db::Session sistema{QStringLiteral("BenchSistema")};
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivio"));
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Writes clients, notes, VAT summaries and journal in a single transaction. The ok flag guards
// each prepare and each loop, so after a refusal nothing more is inserted and the caller is told.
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
                 "INSERT INTO FATTURE (IDUNICO, ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, CODICECLIENTE, IMPONIBILE_IVA, TOTALEIVA, "
                 "TOTALEIVADETRAIBILE, NETTOAPAGARE, TOTALEDOCUMENTO, STAMPATA, STAMPATAREGISTRO, IVADIFFERITA, SPLITPAYMENT, "
                 "REVERSECHARGE) VALUES (?, 2020, 'Parcella emessa', ?, ?, ?, ?, ?, 0, ?, ?, 1, 0, 0, 0, 0)"));
  for (int i = 0; i < kParcelle && ok; ++i) {
    // Taxable amounts run from 100 to 149 with VAT at 22%: i = 10 gives 110.00, VAT 24.20 and a
    // total of 134.20.
    const double imponibile = 100 + i % 50, iva = imponibile * 0.22;
    q.addBindValue(200000 + i);
    q.addBindValue(i + 1);
    // Dates never go back as the number rises, so ordering by date and then number follows the
    // numbering. Number 2501 has i = 2500, hence 912500 / 5000 = 182 days and 1 July.
    q.addBindValue(QDate(2020, 1, 1).addDays(i * 365 / kParcelle).toString(Qt::ISODate));
    // Cycles through the 300 codes inserted above, so the join on the client always finds a name.
    q.addBindValue(100001 + i % kSoggetti);
    q.addBindValue(imponibile);
    q.addBindValue(iva);
    q.addBindValue(imponibile + iva);
    q.addBindValue(imponibile + iva);
    ok = q.exec();
  }
  ok = ok && q.prepare(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, IMPONIBILE, IMPORTOIVA) "
                                      "VALUES (?, '22', '22%', ?, ?)"));
  for (int i = 0; i < kParcelle && ok; ++i) {
    // Repeats the formula used for the notes; the two must change together, or the VAT summary
    // would no longer agree with its document.
    const double imponibile = 100 + i % 50;
    // The same key as the note. With one summary row for each, the floor's join returns exactly
    // 5000 rows.
    q.addBindValue(200000 + i);
    q.addBindValue(imponibile);
    q.addBindValue(imponibile * 0.22);
    ok = q.exec();
  }
  ok = ok && q.prepare(QStringLiteral(
                 "INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, IDCONTO, IDCLIENTEFORNITORE, SEGNO, "
                 "IMPORTO, IDFATTURA, PROGRESSIVO, STAMPATO, STAMPATOIVA, MOVIMENTOCHIUSURA, MOVIMENTOAPERTURA) "
                 "VALUES (2020, ?, ?, ?, 'Incasso compenso', ?, 1, 0, ?, ?, 0, '=', 0, 0, 0, 0)"));
  for (int i = 0; i < kMovimenti && ok; ++i)
    for (int lato = 0; lato < 2 && ok; ++lato) {
      q.addBindValue(i + 1);
      q.addBindValue(lato + 1);
      // About 41 entries fall on each day. The product stays below 5.5 million, well within an
      // int, and the largest offset is 364 days.
      q.addBindValue(QDate(2020, 1, 1).addDays(i * 365 / kMovimenti).toString(Qt::ISODate));
      q.addBindValue(lato ? QStringLiteral("04.01.01") : QStringLiteral("01.01.01"));
      q.addBindValue(lato ? QStringLiteral("AVERE") : QStringLiteral("DARE"));
      // The amount depends on the entry alone, so its debit and credit are equal, between 10 and
      // 106.
      q.addBindValue(10.0 + i % 97);
      ok = q.exec();
    }
  q.exec(QStringLiteral("COMMIT"));
  return ok;
}

// The first benchmark to call this pays for the preparation, and it does so before its timed loop
// begins. Later calls return the same object, whether or not it succeeded.
Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  a.ok = QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) &&
         a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db")));
  shared::SystemPath = a.dir.path();
  shared::AnnoContabile = 2020;
  // From left to right: open the archive, create its tables from the system session, fill them. A
  // failure leaves the remaining steps undone.
  a.ok = a.ok && a.s->openLocal(a.archivio.path()) &&
         archive::CreaTabelleArchivio(*a.s, a.sistema, a.file.path(), {}, false) == archive::EsitoCreazione::Eseguita &&
         riempi(*a.s);
  return a;
}

// The floor's page: rows of boxed texts at fixed x, a new page every 45 rows.
struct PaginaNuda {
  // Writer before painter, so that on destruction the painter goes before the device it draws on.
  QPdfWriter w;
  QPainter p;
  int riga = 0;
  explicit PaginaNuda(const QString& file) : w(file) {
    prestazioni::PreparaPdfNudo(w);
    p.begin(&w);
    p.setFont(QFont(QStringLiteral("Arial"), 7));
  }
  // Draws one row in columns of 30 mm starting at 10 mm. Seven cells, as in the VAT register, end
  // at 220 mm; the six of the chronological one end at 190.
  void disegna(const QStringList& testi) {
    if (riga == 45) {
      w.newPage();
      riga = 0;
    }
    // Positions assume 7200 units to the inch, so the writer must be set to that resolution for
    // the millimetres to hold.
    const double mm = 7200 / 25.4, y = (20 + riga * 4) * mm;
    double x = 10 * mm;
    // Each cell boxed left and right, as the registers' cells are, and a rule under the row.
    for (const QString& t : testi) {
      // The line goes from 3 mm above the baseline to 1 mm below, 4 mm in all. That is also the
      // distance between rows, so the strokes of successive rows join into a continuous rule.
      p.drawLine(QPointF(x, y - 3 * mm), QPointF(x, y + mm));
      p.drawText(QPointF(x + mm, y), t);
      x += 30 * mm;
    }
    // After the loop x stands at the right edge of the last cell: this stroke closes the box, and
    // the next draws the rule from the left margin to here.
    p.drawLine(QPointF(x, y - 3 * mm), QPointF(x, y + mm));
    p.drawLine(QPointF(10 * mm, y + mm), QPointF(x, y + mm));
    ++riga;
  }
};

// Two decimals with the Italian comma; zero is printed as 0,00 and not left blank.
QString importo(double v) { return QLocale(QLocale::Italian).toString(v, 'f', 2); }

// Composes the sales register for the whole of 2020 and saves it as a PDF, both within the timing.
void BM_RegistroIVAVendite(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) st.SkipWithError("preparazione non riuscita");
  for (auto _ : st) {
    accounting::stampe::RichiestaRegistroIVA r;
    r.tipo = 1;
    r.anno = 2020;
    r.dal = QDate(2020, 1, 1);
    r.al = QDate(2020, 12, 31);
    report::Documento d;
    accounting::stampe::DisegnatoRegistroIVA dis;
    QString e;
    if (!accounting::stampe::ComponiRegistroIVA(*a.s, r, &d, &dis, &e) ||
        !report::salvaPdf(d, a.uscite.filePath(QStringLiteral("registro.pdf")), &e))
      st.SkipWithError(e.toStdString().c_str());
    else if (dis.documenti.size() != kParcelle)
      st.SkipWithError("documenti mancanti nel registro");
  }
}

// Draws while reading, with no intermediate document. The row counter doubles as the progressive
// number in the first cell.
void BM_RegistroIVANudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    q.exec(QStringLiteral("SELECT F.NUMDOCUMENTO, F.DATA, S.COGNOME_RAGSOC, S.NOME, R.CODICEIVA, R.IMPONIBILE, R.IMPORTOIVA "
                          "FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE JOIN RIEPILOGOIVA R ON "
                          "R.CODPARCELLA = F.IDUNICO WHERE F.ANNO = 2020 AND F.TIPODOCUMENTO = 'Parcella emessa' "
                          "ORDER BY F.DATA, F.NUMDOCUMENTO"));
    PaginaNuda pagina(a.uscite.filePath(QStringLiteral("nudo.pdf")));
    int n = 0;
    while (q.next()) {
      ++n;
      pagina.disegna({QString::number(n), QStringLiteral("Parcella ") + q.value(0).toString(),
                      QDate::fromString(q.value(1).toString().left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")),
                      q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString(), q.value(4).toString(),
                      importo(q.value(5).toDouble()), importo(q.value(6).toDouble())});
    }
    // Closes the PDF while the clock is still running, so the floor includes finishing its file.
    pagina.p.end();
    if (n != kParcelle) st.SkipWithError("righe mancanti");
  }
}

// The journal counterpart of the VAT benchmark: it composes and saves the register of the full
// year.
void BM_RegistroCronologico(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) st.SkipWithError("preparazione non riuscita");
  for (auto _ : st) {
    accounting::stampe::RichiestaRegistroCronologico r;
    r.anno = 2020;
    r.dal = QDate(2020, 1, 1);
    r.al = QDate(2020, 12, 31);
    report::Documento d;
    accounting::stampe::DisegnatoCronologico dis;
    QString e;
    if (!accounting::stampe::ComponiRegistroCronologico(*a.s, r, &d, &dis, &e) ||
        !report::salvaPdf(d, a.uscite.filePath(QStringLiteral("cronologico.pdf")), &e))
      st.SkipWithError(e.toStdString().c_str());
    else if (dis.numerati.size() != kMovimenti)
      st.SkipWithError("movimenti mancanti nel registro");
  }
}

void BM_RegistroCronologicoNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    QSqlQuery q(a.s->connection());
    // The left join keeps journal rows whose account is not in the chart, which would then show an
    // empty description. Ordering by date, number and line keeps the two lines of an entry
    // together, debit first.
    q.exec(QStringLiteral("SELECT M.NUMERO, M.DATA, M.DESCRIZIONE, M.CONTOALFA, P.DESCRIZIONE, M.SEGNO, M.IMPORTO FROM MOVIMENTI M "
                          "LEFT JOIN PIANODEICONTI P ON P.CODICEALFA = M.CONTOALFA WHERE M.ANNO = 2020 "
                          "ORDER BY M.DATA, M.NUMERO, M.ORDINE"));
    PaginaNuda pagina(a.uscite.filePath(QStringLiteral("nudo-cronologico.pdf")));
    int n = 0;
    while (q.next()) {
      ++n;
      // Debit and credit have a column each: the amount goes into one and the other stays empty.
      const bool dare = q.value(5).toString() == QLatin1String("DARE");
      pagina.disegna({q.value(0).toString(),
                      QDate::fromString(q.value(1).toString().left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")),
                      q.value(2).toString(), q.value(4).toString(), dare ? importo(q.value(6).toDouble()) : QString(),
                      dare ? QString() : importo(q.value(6).toDouble())});
    }
    pagina.p.end();
    // Two lines per entry make 30000 rows; a failed query leaves the count at zero and is caught
    // here too.
    if (n != 2 * kMovimenti) st.SkipWithError("righe mancanti");
  }
}

// Three passes per benchmark, fixed for both sides of each comparison, instead of a count chosen
// by the library from the running time.
BENCHMARK(BM_RegistroIVAVendite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegistroIVANudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegistroCronologico)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegistroCronologicoNudo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object is built, as the platform is chosen at that moment. The
  // offscreen platform lets the prints run on a machine without a display, and a value already in
  // the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Drawing text needs Qt's fonts, and those need the GUI application, not the core one.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) benchmark::RunSpecifiedBenchmarks(&r);
  // The two names must equal those of the registered functions, the application's side first and
  // its floor second.
  r.confronta("registro IVA vendite di " + std::to_string(kParcelle) + " parcelle/lettura e disegno nudi", "BM_RegistroIVAVendite",
              "BM_RegistroIVANudo", 3);
  r.confronta("registro cronologico di " + std::to_string(2 * kMovimenti) + " righe/lettura e disegno nudi",
              "BM_RegistroCronologico", "BM_RegistroCronologicoNudo", 3);
  // Drops the shared sessions and folders before main returns, while Qt is still running.
  gAmbiente.reset();
  benchmark::Shutdown();
  // The exit status comes from the summary, so it has to be asked for after both comparisons.
  return r.esito("bench_accounting_stampe");
}
