// The work table of the practice lists for 5,000 practices with 50,000 bookings and
// 10,000 issued fee notes, against the raw floor: the three bare grouped queries
// (bookings by practice and kind, fee notes with their list aggregate, users) read
// with QSqlQuery, in one run.

#include "platform/db/Session.h"
#include "practices/elenchi/TabellaStampaPratiche.h"
#include "practices/registro/ElencoPratiche.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using prestazioni::esegui;

constexpr int kPratiche = 5000, kPrenotazioni = 50000, kParcelle = 10000;
const QString kMemoria = QStringLiteral("TMPPRATICHE_1");

struct Ambiente {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchElenchiPratiche")};
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->sessione;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"PRATICHE", "ITER", "FATTURE", "SOGGETTI", "SOTTOSTATI", "PARTI"});
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    for (int u = 1; u <= 10; ++u)
      esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI) VALUES (?, ?, 'SI')"), {u, QStringLiteral("U%1").arg(u)});
    for (int p = 1; p <= kPratiche; ++p)
      esegui(q, QStringLiteral("INSERT INTO PRATICHE (IDUNICO, TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                               "TOTALEDOVUTO, ALIQUOTASPESEGENERALI, CURATADA, SOLOIMPONIBILE) VALUES (?, 0, ?, '1', ?, ?, ?, 10, ?, ?)"),
             {p, QStringLiteral("Pratica %1").arg(p), QDate(2020, 1, 1).addDays(p % 1500), QStringLiteral("%1/2025").arg(p, 4, 10, QLatin1Char('0')),
              1000 + p % 700, 1 + p % 10, p % 2 == 0});
    const char* tipi[] = {"2", "3", "4"};
    for (int i = 0; i < kPrenotazioni; ++i) {
      const int p = 1 + i % kPratiche;
      esegui(q, QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, TIPODSP, TOTALE) VALUES (?, ?, ?, ?, ?)"),
             {p, -p, i, QLatin1String(tipi[i % 3]), 10.5 + i % 7});
    }
    for (int i = 0; i < kParcelle; ++i)
      esegui(q, QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, NUMDOCUMENTO, DATA, PRATICA, TOTALEDOCUMENTO, SALDO, COMPENSONETTO, "
                               "TOTALEESCLUSO, TOTALEESENTE, TOTALENONIMPONIBILE) VALUES ('Parcella emessa', ?, ?, ?, 122, 30.5, 100, 0, 0, 0)"),
             {i + 1, QDate(2024, 1, 1).addDays(i % 365), 1 + i % kPratiche});
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    practices::RichiestaPratiche r;
    if (!practices::CaricaElencoPratiche(s, r, kMemoria, &e)) qFatal("%s", qPrintable(e));
    return x;
  }();
  return *a;
}

// The floor: the three grouped queries, read bare.
void BM_TreQueryRaggruppateNude(benchmark::State& stato) {
  db::Session& s = ambiente().sessione;
  const QString fatture = practices::SqlFatturePratiche(s);
  for (auto _ : stato) {
    double somma = 0;
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT IDPRATICA, TIPODSP, SUM(TOTALE) FROM ITER WHERE TIPODSP IN ('2', '3', '4') GROUP BY IDPRATICA, TIPODSP"));
    while (q.next()) somma += q.value(2).toDouble();
    QSqlQuery f(s.connection());
    f.setForwardOnly(true);
    f.prepare(fatture);
    f.addBindValue(QStringLiteral("Parcella emessa"));
    f.exec();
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
    QVector<practices::RigaStampaPratiche> righe;
    QString e;
    if (!practices::RiempiTabellaStampaPratiche(s, kMemoria, QStringLiteral("ARCHIVIOPRATICA DESC"), {}, &righe, &e))
      qFatal("%s", qPrintable(e));
    if (righe.size() != kPratiche) qFatal("righe");
    benchmark::DoNotOptimize(righe.data());
  }
}

BENCHMARK(BM_TreQueryRaggruppateNude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabellaStampaPratiche)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  ambiente();
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("riepilogo: tabella degli elenchi di %d pratiche, %d prenotazioni e %d parcelle rispetto alle tre query "
              "raggruppate nude (obiettivo <= 3) = %.2f\n",
              kPratiche, kPrenotazioni, kParcelle, r.rapporto("BM_TabellaStampaPratiche", "BM_TreQueryRaggruppateNude"));
  benchmark::Shutdown();
  return 0;
}
