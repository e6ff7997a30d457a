// The ISA figures of a busy year: 5.000 fee notes of the engineers with 20.000 coded
// lines on 500 practices, computed into their rows (engagements, macro areas,
// warning) against the floor: the same grouped queries, the notes and their lines
// summed by code, read bare. Same archive, same run; the ratio is printed beside its
// aim (3 or less) and the exit status says whether it is there.

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"
#include "taxfiles/StudiSettoreCalcolo.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNote = 5000;
constexpr int kRighe = 4;  // per note

struct Ambiente {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchStudiSettore")};
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA), {"FATTURE", "DETTAGLI", "PRATICHE"});
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    const char* aree[] = {"INGD41", "INGD40A", "INGD43", "INGD45"};
    for (int i = 0; i < kNote; ++i) {
      const bool credito = i % 20 == 0;
      prestazioni::esegui(q, QStringLiteral("INSERT INTO FATTURE (IDUNICO, ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, "
                                            "STAMPATA, SS_CLIENTELA, COMPENSONETTO) VALUES (?, 2020, ?, ?, ?, ?, ?, ?, ?)"),
                          {i + 1, credito ? QStringLiteral("Nota di credito a cliente") : QStringLiteral("Parcella emessa"),
                           i + 1, QDate(2020, 1, 1).addDays(i % 360), i % 500 + 1, true, QStringLiteral("INGC01"),
                           400.0});
      for (int r = 0; r < kRighe; ++r)
        prestazioni::esegui(q, QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, COMPENSONETTO, SS_AREE, SS_ATTIVITA) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                            {i + 1, r + 1, 100.0, QLatin1String(aree[r]), QStringLiteral("INGA0%1").arg((i + r) % 9)});
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    shared::AnnoContabile = 2020;
    return x;
  }();
  return *a;
}

void BM_CalcolaStudiSettore(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  for (auto _ : stato) {
    taxfiles::FigureIsa f;
    QString e;
    if (!taxfiles::CalcolaStudiSettore(s, 2020, QStringLiteral("ING"), {}, &f, &e)) stato.SkipWithError(qPrintable(e));
    benchmark::DoNotOptimize(f.totali[3]);
  }
}

// The floor: the notes of the kind, and their lines summed by note and code for the
// activities and the areas, read bare.
void BM_QueryRaggruppateNude(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  const QString anno = QStringLiteral(" WHERE ((F.ANNO = ? AND F.ANNOSS IS NULL) OR F.ANNOSS = ?) AND F.TIPODOCUMENTO IN (?, ?) "
                                      "AND F.SS_CLIENTELA LIKE ?");
  const QVariantList valori{2020, 2020, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"),
                            QStringLiteral("ING%")};
  for (auto _ : stato) {
    double somma = 0;
    QStringList sql{QStringLiteral("SELECT F.IDUNICO, F.COMPENSONETTO FROM FATTURE F") + anno};
    for (const char* campo : {"SS_ATTIVITA", "SS_AREE"})
      sql << QStringLiteral("SELECT F.IDUNICO, SUM(D.COMPENSONETTO) FROM FATTURE F JOIN DETTAGLI D ON (D.PARCELLA = F.IDUNICO "
                            "OR D.IDPARCELLASALDO = F.IDUNICO)") +
                 anno + QStringLiteral(" AND (D.TEMPN1 IS NULL OR D.TEMPN1 <> 2) GROUP BY F.IDUNICO, D.") + QLatin1String(campo);
    for (const QString& t : sql) {
      QSqlQuery q(s.connection());
      q.setForwardOnly(true);
      q.prepare(t);
      for (const QVariant& v : valori) q.addBindValue(v);
      if (!q.exec()) stato.SkipWithError("query non riuscita");
      while (q.next()) somma += q.value(1).toDouble();
    }
    benchmark::DoNotOptimize(somma);
  }
}

BENCHMARK(BM_CalcolaStudiSettore)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QueryRaggruppateNude)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) benchmark::RunSpecifiedBenchmarks(&r);
  r.confronta("indici ISA di " + std::to_string(kNote) + " parcelle e " + std::to_string(kNote * kRighe) +
                  " righe/query raggruppate nude",
              "BM_CalcolaStudiSettore", "BM_QueryRaggruppateNude", 3);
  benchmark::Shutdown();
  return r.esito("bench_taxfiles_isa");
}
