// The unread-mail count the main window asks every minute, over 100,000 POSTA rows
// of ten users (folders, read and unread messages), against a bare COUNT(*) of the
// same condition through a plain QSqlQuery, in one run. The ratio is printed beside
// its aim (2 or less) and the exit status says whether it is there.

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziMain.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRighe = 100000;
constexpr int kUtenti = 10;

prestazioni::ArchivioMain& ambiente() {
  static std::unique_ptr<prestazioni::ArchivioMain> a = [] {
    auto x = std::make_unique<prestazioni::ArchivioMain>(std::initializer_list<const char*>{"SOGGETTI", "POSTA"});
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    prestazioni::ArchivioMain::inserisciUtente(q);
    q.prepare(QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE, MITTENTE, DESTINATARIO, DATA, "
                             "ORA, LETTO) VALUES (?, ?, ?, ?, 0, 'LUCA', 'MARCO', '2018-11-30', '09:30', ?)"));
    for (int i = 0; i < kRighe; ++i) {
      // One row in twenty a folder, one message in three still unread.
      const bool cartella = i % 20 == 0;
      const bool nonLetto = !cartella && i % 3 == 0;
      q.bindValue(0, i % kUtenti + 1);
      q.bindValue(1, cartella ? 0 : i % 7 + 1);
      q.bindValue(2, cartella ? 1 : nonLetto ? 8 : 7);
      q.bindValue(3, QStringLiteral("Messaggio numero %1").arg(i));
      q.bindValue(4, !nonLetto);
      if (!q.exec()) qFatal("insert");
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(true);
    return x;
  }();
  return *a;
}

void BM_CountNudo(benchmark::State& stato) {
  db::Session& s = ambiente().dati();
  for (auto _ : stato) {
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE LETTO = ? AND TIPO = ? AND IDUTENTE = ?"));
    q.addBindValue(false);
    q.addBindValue(8);
    q.addBindValue(1);
    if (!q.exec() || !q.next()) stato.SkipWithError("count non riuscito");
    benchmark::DoNotOptimize(q.value(0).toLongLong());
  }
}

void BM_ContaMessaggiNonLetti(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato) {
    const int n = shared::ContaMessaggiNonLetti();
    if (n <= 0) stato.SkipWithError("nessun messaggio contato");
    benchmark::DoNotOptimize(n);
  }
}

BENCHMARK(BM_CountNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContaMessaggiNonLetti)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  prestazioni::InizializzaATurni(argc, argv, 5);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("posta non letta contata su " + std::to_string(kRighe) + " righe/count nudo", "BM_ContaMessaggiNonLetti",
              "BM_CountNudo", 2);
  benchmark::Shutdown();
  return r.esito("bench_posta");
}
