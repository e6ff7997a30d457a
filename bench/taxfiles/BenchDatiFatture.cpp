// The invoice-data tree of a busy quarter: 5.000 fee notes of four lines each (two
// VAT codes, contributions on half of them) for 50 customers, built into the work
// table, against the floor: bare statements doing the same reads (documents, lines,
// subjects) and inserting the same rows. Same archive, same run; the ratio is printed
// beside its aim (2 or less) and the exit status says whether it is there.

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"
#include "taxfiles/DatiFatture.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times one call, DatiFatture::carica, against hand-written SQL on the same temporary archive.
// ambiente() fills that archive at its first call and keeps it for the rest of the run, so both
// benchmarks work on the same rows. They also share the field righe: the tree benchmark stores its
// record count there and the bare one inserts that many rows, which is why the tree benchmark is
// registered first. main starts the benchmarks only when the factory archive is found, then hands
// their names to Riepilogo for the comparison and the exit status.
constexpr int kDocumenti = 5000;
constexpr int kClienti = 50;

// The order of the members matters: they are destroyed from last to first, so the tables object
// goes before the session it was built on, and the folder is removed last.
struct Ambiente {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchDatiFatture")};
  std::unique_ptr<taxfiles::DatiFatture> tabelle;
  int righe = 0;  // rows the build makes
};

// The lambda runs once, at the first call. A failure in opening, committing or creating ends the
// process through qFatal, so callers never receive a half-filled archive.
Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"FATTURE", "DETTAGLI", "TABELLAIVA", "SOGGETTI", "INTESTAZIONE"});
    // One transaction holds the 25,053 rows of the fill (3 codes, 50 subjects, 5,000 documents,
    // 20,000 lines), which spares a commit for each insert.
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    for (const auto& [codice, percentuale] : {std::pair{"22", 22}, {"10", 10}, {"E15", 0}})
      prestazioni::esegui(q, QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, PERCENTUALE) VALUES (?, ?)"),
                          {QLatin1String(codice), percentuale});
    for (int c = 1; c <= kClienti; ++c)
      prestazioni::esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, CODFIS, NATURA, IDIRES, "
                                            "LDIRES, PDIRES) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {c, QStringLiteral("Cliente %1").arg(c), QStringLiteral("Nome"), QStringLiteral("RSSMRA80A01H501U"),
                           QStringLiteral("PERSONA FISICA"), QStringLiteral("Via Roma"), QStringLiteral("Roma"), QStringLiteral("RM")});
    // The dates run over 91 days, from 1 April to 30 June, and then start again. Document i = 91
    // is dated 1 April like the first one and belongs to client 91 % 50 + 1 = 42.
    for (int i = 0; i < kDocumenti; ++i) {
      const bool contributi = i % 2;
      prestazioni::esegui(q, QStringLiteral("INSERT INTO FATTURE (IDUNICO, ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, "
                                            "CODICECLIENTE, STAMPATA, CALCOLAINPS, ALIQUOTAINPS, CALCOLACASSA, ALIQUOTACASSA, "
                                            "ALIQUOTAIVACASSA) VALUES (?, 2020, 'Parcella emessa', ?, ?, ?, ?, ?, 4, ?, 5, '22')"),
                          {i + 1, i + 1, QDate(2020, 4, 1).addDays(i % 91), i % kClienti + 1, true, contributi, contributi});
      for (int r = 0; r < 4; ++r) {
        // Net amounts go from 100 to 149, and the fourth line of each note takes the 10% code. For
        // i = 0 and r = 3 the net is 103 and the tax 10.30.
        const double netto = 100 + (i + r) % 50;
        const bool ridotta = r == 3;
        prestazioni::esegui(q, QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TIPO, COMPENSONETTO, CODICEIVA, "
                                              "TOTALEIVA, CALCOLAINPS, CALCOLACASSA) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
                            {i + 1, r + 1, netto, ridotta ? QStringLiteral("10") : QStringLiteral("22"),
                             netto * (ridotta ? 0.10 : 0.22), contributi, contributi});
      }
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    // A program-wide global, set to the year the rows carry before the tables object is built.
    shared::AnnoContabile = 2020;
    x->tabelle = std::make_unique<taxfiles::DatiFatture>(s);
    if (!x->tabelle->crea(&e)) qFatal("%s", qPrintable(e));
    return x;
  }();
  return *a;
}

void BM_CaricaDatiFatture(benchmark::State& stato) {
  Ambiente& a = ambiente();
  for (auto _ : stato) {
    taxfiles::ConteggioDatiFatture n;
    QString e;
    // The two dates are the first and the last that the fill gives out, so the request spans the
    // whole set of documents.
    if (!a.tabelle->carica(2020, QDate(2020, 4, 1), QDate(2020, 6, 30), false, &n, &e)) stato.SkipWithError(qPrintable(e));
    a.righe = a.tabelle->albero().recordCount();
    benchmark::DoNotOptimize(n.emesse);
  }
}

// The floor: the same three reads and as many inserted rows, bare, in one transaction.
void BM_LettureEInserimentiNudi(benchmark::State& stato) {
  Ambiente& a = ambiente();
  db::Session& s = a.sessione;
  // The table is made outside the timed loop, and IF NOT EXISTS lets the function be entered again
  // on the same connection. The inserts leave IDUNICO out, so the database numbers the rows.
  QSqlQuery(s.connection()).exec(QStringLiteral(
      "CREATE TEMP TABLE IF NOT EXISTS NUDA (IDUNICO INTEGER PRIMARY KEY, PADRE INTEGER, TIPO INTEGER, DOCUMENTO INTEGER, "
      "IDFATTURA INTEGER, TESTO TEXT, IMPONIBILE REAL, IMPOSTA REAL)"));
  // When the tree benchmark has not run, for example because a filter left it out, righe is still
  // 0 and the count falls back to 50 + 3 * 5000 = 15,050.
  const int righe = a.righe > 0 ? a.righe : kClienti + 3 * kDocumenti;
  for (auto _ : stato) {
    // Without this the rows of earlier passes would pile up and each pass would work on a larger
    // table.
    QSqlQuery(s.connection()).exec(QStringLiteral("DELETE FROM NUDA"));
    double somma = 0;
    // The loop below adds up the second column of each query only to force a read of every row;
    // for the subjects that column is a name, which converts to 0.
    for (const char* sql : {"SELECT IDUNICO, CODICECLIENTE, NUMDOCUMENTO, DATA, CALCOLAINPS, ALIQUOTAINPS FROM FATTURE "
                            "WHERE ANNO = 2020 AND NUMDOCUMENTO > 0 ORDER BY ANNO, TIPODOCUMENTO, NUMDOCUMENTO",
                            "SELECT D.PARCELLA, D.COMPENSONETTO, D.TOTALEIVA, D.CODICEIVA FROM DETTAGLI D JOIN FATTURE F ON "
                            "F.IDUNICO = D.PARCELLA WHERE F.ANNO = 2020 ORDER BY D.PARCELLA, D.ORDINE",
                            "SELECT CODICE, COGNOME_RAGSOC, NOME, CODFIS FROM SOGGETTI"}) {
      QSqlQuery q(s.connection());
      q.setForwardOnly(true);
      if (!q.exec(QLatin1String(sql))) stato.SkipWithError("lettura non riuscita");
      while (q.next()) somma += q.value(1).toDouble();
    }
    QSqlQuery(s.connection()).exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(s.connection());
    ins.prepare(QStringLiteral("INSERT INTO NUDA (PADRE, TIPO, DOCUMENTO, IDFATTURA, TESTO, IMPONIBILE, IMPOSTA) "
                               "VALUES (?, ?, 0, ?, ?, ?, ?)"));
    // Plausible keys without a real tree: i = 7 gives parent 2 and kind 1. The six values follow
    // the order of the placeholders, since DOCUMENTO is a literal 0 in the statement.
    for (int i = 0; i < righe; ++i) {
      for (const QVariant& v : QVariantList{i / 3, i % 3, i, QStringLiteral("Cliente"), 100.0, 22.0}) ins.addBindValue(v);
      if (!ins.exec()) stato.SkipWithError("inserimento non riuscito");
    }
    QSqlQuery(s.connection()).exec(QStringLiteral("COMMIT"));
    benchmark::DoNotOptimize(somma);
  }
}

BENCHMARK(BM_CaricaDatiFatture)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LettureEInserimentiNudi)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // Lets the program run without a display, yet keeps a platform already chosen in the
  // environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) benchmark::RunSpecifiedBenchmarks(&r);
  // The two names must match the registered functions letter for letter, because they are passed
  // as plain strings.
  r.confronta("albero dei dati fatture di " + std::to_string(kDocumenti) + " parcelle/letture e inserimenti nudi",
              "BM_CaricaDatiFatture", "BM_LettureEInserimentiNudi", 2);
  benchmark::Shutdown();
  return r.esito("bench_taxfiles_datifatture");
}
