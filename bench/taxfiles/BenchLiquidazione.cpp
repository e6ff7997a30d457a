// The periodic settlement of a busy quarter: 20.000 VAT summary rows (5.000 fee notes
// and 5.000 purchase invoices of two rows each, a part of them non-deductible)
// computed into the settlement's row, against the floor: the one grouped query that
// sums the same rows by kind and code, read bare. Same archive, same run; the ratio
// is printed beside its aim (3 or less) and the exit status says whether it is there.

#include "accounting/ServiziContabilita.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"
#include "taxfiles/LiquidazioneIVA.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Measures LiquidazioneIVA::calcola for the second quarter of 2020 beside a single grouped SELECT.
// ambiente() builds the archive at its first call, registers the accounting services and creates
// the settlement object; both benchmarks then use that one session. The first takes its result
// from the settlement's table, the second adds up the sums it reads. main skips both when the
// factory archive is not found, but still asks Riepilogo for the comparison and the exit status.
constexpr int kDocumenti = 10000;  // two summary rows each

// Destruction runs from the last member to the first: the settlement object goes while its session
// still exists, and the session before its folder.
struct Ambiente {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchLiquidazione")};
  std::unique_ptr<taxfiles::LiquidazioneIVA> liquidazione;
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"FATTURE", "RIEPILOGOIVA", "TABELLAIVA", "SOGGETTI", "SEZIONALI", "MOVIMENTI",
                                      "PIANODEICONTI"});
    // The fill is 10,000 documents and 20,000 summary rows, written under a single commit.
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    for (const auto& [codice, percentuale] : {std::pair{"22", 22}, {"10", 10}, {"E15", 0}})
      prestazioni::esegui(q, QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, PERCENTUALE) VALUES (?, ?)"),
                          {QLatin1String(codice), percentuale});
    const char* tipi[] = {"Parcella emessa", "Fattura passiva"};
    for (int i = 0; i < kDocumenti; ++i) {
      // Even indices are issued notes and odd ones purchases; the flag also serves as the index
      // into tipi.
      const bool passiva = i % 2;
      // 91 is odd, so both kinds meet every day of the quarter: i = 0 is an issued note of 1 April
      // and i = 91 a purchase of the same day.
      const QDate data = QDate(2020, 4, 1).addDays(i % 91);
      // i / 2 + 1 numbers each kind by itself from 1 to 5,000, so i = 0 and i = 1 are both number
      // 1. Every seventh document, of either kind, is marked as split payment, and none has
      // deferred VAT.
      prestazioni::esegui(q, QStringLiteral("INSERT INTO FATTURE (IDUNICO, ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, "
                                            "DATAFATTURAPASSIVA, STAMPATA, IVADIFFERITA, SPLITPAYMENT) "
                                            "VALUES (?, 2020, ?, ?, ?, ?, ?, ?, ?)"),
                          {i + 1, QLatin1String(tipi[passiva]), i / 2 + 1, data, data, true, false, i % 7 == 0});
      // The first summary row is at 22% and its deductible tax equals its tax: i = 10 gives 110
      // taxable, 24.20 and 24.20.
      const double imponibile = 100 + i % 50;
      prestazioni::esegui(q, QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, IMPONIBILE, IMPORTOIVA, "
                                            "IMPORTOIVADETRAIBILE) VALUES (?, ?, ?, ?, ?)"),
                          {i + 1, QStringLiteral("22"), imponibile, imponibile * 0.22, imponibile * 0.22});
      // The second row has a fixed base of 50 and nothing deductible: purchases carry code 22 ND
      // with 11 of tax, issued notes code 10 with 5.
      prestazioni::esegui(q, QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, IMPONIBILE, IMPORTOIVA, "
                                            "IMPORTOIVADETRAIBILE) VALUES (?, ?, ?, ?, ?)"),
                          {i + 1, passiva ? QStringLiteral("22 ND") : QStringLiteral("10"), 50.0, passiva ? 11.0 : 5.0, 0.0});
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    shared::AnnoContabile = 2020;
    accounting::registraServizi();
    x->liquidazione = std::make_unique<taxfiles::LiquidazioneIVA>(s);
    if (!x->liquidazione->crea(&e)) qFatal("%s", qPrintable(e));
    return x;
  }();
  return *a;
}

void BM_CalcolaLiquidazione(benchmark::State& stato) {
  taxfiles::LiquidazioneIVA& l = *ambiente().liquidazione;
  taxfiles::RichiestaLiquidazione r;
  r.anno = 2020;
  // The period and the trimestre text below both name the second quarter, so they have to be
  // changed together. The request is built once, and every pass computes the same quarter again.
  r.periodo = taxfiles::PeriodoTrimestre(2020, 2);
  r.trimestre = QStringLiteral("2");
  for (auto _ : stato) {
    QString e;
    if (!l.calcola(r, true, &e)) stato.SkipWithError(qPrintable(e));
    benchmark::DoNotOptimize(l.tabella().value(QStringLiteral("IVADOVUTA")));
  }
}

// The floor: the same rows summed by kind and code in one grouped query, read bare.
void BM_QueryRaggruppataNuda(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  for (auto _ : stato) {
    double somma = 0;
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    // Prepared inside the loop, so each pass pays for parsing as well as reading. The data holds
    // two of the four kinds asked for, with two codes each, so the query returns four groups.
    q.prepare(QStringLiteral(
        "SELECT F.TIPODOCUMENTO, R.CODICEIVA, SUM(R.IMPONIBILE), SUM(R.IMPORTOIVA), SUM(R.IMPORTOIVADETRAIBILE) "
        "FROM RIEPILOGOIVA R JOIN FATTURE F ON F.IDUNICO = R.CODPARCELLA WHERE F.ANNO = ? AND F.TIPODOCUMENTO IN (?, ?, ?, ?) "
        "AND F.NUMDOCUMENTO >= 1 AND F.IVADIFFERITA = ? AND F.DATA >= ? AND F.DATA <= ? GROUP BY F.TIPODOCUMENTO, R.CODICEIVA"));
    // The order is that of the placeholders: year, four kinds, deferred flag, first and last date.
    // The upper limit of 15 July lies past the last document, dated 30 June, so it drops nothing
    // from this data.
    for (const QVariant& v : QVariantList{2020, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"),
                                          QStringLiteral("Fattura passiva"), QStringLiteral("Nota di credito da fornitore"),
                                          false, QDate(2020, 4, 1).toString(Qt::ISODate), QDate(2020, 7, 15).toString(Qt::ISODate)})
      q.addBindValue(v);
    if (!q.exec()) stato.SkipWithError("query non riuscita");
    while (q.next()) somma += q.value(2).toDouble() + q.value(3).toDouble() + q.value(4).toDouble();
    benchmark::DoNotOptimize(somma);
  }
}

BENCHMARK(BM_CalcolaLiquidazione)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QueryRaggruppataNuda)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) benchmark::RunSpecifiedBenchmarks(&r);
  // The row count in the label is 2 * kDocumenti because the fill writes two summary rows per
  // document; it must follow any change there.
  r.confronta("liquidazione di " + std::to_string(2 * kDocumenti) + " righe di riepilogo/query raggruppata nuda",
              "BM_CalcolaLiquidazione", "BM_QueryRaggruppataNuda", 3);
  benchmark::Shutdown();
  return r.esito("bench_taxfiles");
}
