// The practice register over 20,000 practices, opened as a page sorted by archive code
// and scrolled to the last row, against the raw floor: the bare SELECT with the same
// ORDER BY read row by row with QSqlQuery, in one run.

#include "platform/db/Session.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/Globali.h"
#include "shared/VistaGriglia.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPratiche = 20000;

struct Ambiente {
  QTemporaryDir cartella;
  std::unique_ptr<shared::DatiMainForm> main = std::make_unique<shared::DatiMainForm>();
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->main->SessionDATA;
    if (!s.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA),
                                     {"SOGGETTI", "PRATICHE", "PARTI", "GRIDLAYOUT", "SOTTOSTATI", "ITER"});
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    q.exec(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, PERMESSI, UTENTI) VALUES (1, 'BENCH', '7777777777777777', 'SI')"));
    q.prepare(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, TEMPPARTI, "
                             "TOTALEDOVUTO) VALUES (0, ?, ?, '2021-03-01', ?, 'ROSSI MARIO, BIANCHI ANNA', 1250.5)"));
    for (int i = 0; i < kPratiche; ++i) {
      q.bindValue(0, QStringLiteral("Pratica numero %1 con una descrizione di media lunghezza").arg(i));
      q.bindValue(1, QString::number(1 + i % 4));
      q.bindValue(2, QStringLiteral("%1/%2").arg(i % 10000, 4, 10, QLatin1Char('0')).arg(2000 + i / 10000));
      if (!q.exec()) qFatal("insert");
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    shared::ImpostaMainForm(x->main.get());
    x->main->TableUTENTECORRENTE.setSession(&s);
    x->main->TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
    if (!x->main->TableUTENTECORRENTE.open(&e)) qFatal("%s", qPrintable(e));
    return x;
  }();
  return *a;
}

void BM_QueryNuda(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  for (auto _ : stato) {
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM PRATICHE WHERE IDUNICO > 0 ORDER BY ARCHIVIOPRATICA DESC, IDUNICO"));
    const int colonne = q.record().count();
    qint64 righe = 0;
    while (q.next()) {
      for (int c = 0; c < colonne; ++c) benchmark::DoNotOptimize(q.value(c));
      ++righe;
    }
    benchmark::DoNotOptimize(righe);
  }
}

void BM_RegistroPratiche(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato) {
    auto r = std::make_unique<practices::TRegistroPraticheForm>();
    r->resize(1280, 800);
    if (!r->carica()) qFatal("carica");
    // To the last row, painting what the user sees there.
    r->GridREGISTROPRATICHE->scrollToBottom();
    r->TablePRATICHE.last();
    benchmark::DoNotOptimize(r->GridREGISTROPRATICHE->grab());
    stato.PauseTiming();
    r->FormDestroy();
    r.reset();
    stato.ResumeTiming();
  }
}

BENCHMARK(BM_QueryNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroPratiche)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  ambiente();
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  std::printf("riepilogo: registro di %d pratiche aperto ordinato e scorso alla fine rispetto alla query nuda "
              "(obiettivo <= 2) = %.2f\n",
              kPratiche, r.rapporto("BM_RegistroPratiche", "BM_QueryNuda"));
  benchmark::Shutdown();
  return 0;
}
