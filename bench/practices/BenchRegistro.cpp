// The practice register over 20,000 practices, opened as a page sorted by archive code
// and scrolled to the last row, against the raw floor doing the same job with bare
// QSqlQuery and a plain QTableView: the ordered keys, the last screenful of rows, and
// that screen painted, in one run.

#include "platform/db/Session.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPratiche = 20000;
constexpr size_t kSchermata = 40;  // rows a list shows at once

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente() : ArchivioMain({"SOGGETTI", "PRATICHE", "PARTI", "GRIDLAYOUT", "SOTTOSTATI", "ITER"}) {}
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    prestazioni::ArchivioMain::inserisciUtente(q);
    q.prepare(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, TEMPPARTI, "
                             "TOTALEDOVUTO) VALUES (0, ?, ?, '2021-03-01', ?, 'ROSSI MARIO, BIANCHI ANNA', 1250.5)"));
    for (int i = 0; i < kPratiche; ++i) {
      q.bindValue(0, QStringLiteral("Pratica numero %1 con una descrizione di media lunghezza").arg(i));
      q.bindValue(1, QString::number(1 + i % 4));
      q.bindValue(2, QStringLiteral("%1/%2").arg(i % 10000, 4, 10, QLatin1Char('0')).arg(2000 + i / 10000));
      if (!q.exec()) qFatal("insert");
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(true);
    return x;
  }();
  return *a;
}

// The same job bare: the keys in the register's order, the rows of the last
// screenful read whole, shown in a plain view of the same size scrolled to its end
// and painted.
void BM_QueryNuda(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  for (auto _ : stato) {
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE IDUNICO > 0 ORDER BY ARCHIVIOPRATICA DESC, IDUNICO"));
    std::vector<qint64> chiavi;
    while (q.next()) chiavi.push_back(q.value(0).toLongLong());
    QStringList ultime;
    for (size_t i = chiavi.size() > kSchermata ? chiavi.size() - kSchermata : 0; i < chiavi.size(); ++i)
      ultime << QString::number(chiavi[i]);
    QSqlQuery righe(s.connection());
    righe.setForwardOnly(true);
    righe.exec(QStringLiteral("SELECT * FROM PRATICHE WHERE IDUNICO IN (%1) ORDER BY ARCHIVIOPRATICA DESC, IDUNICO")
                   .arg(ultime.join(u',')));
    const int colonne = righe.record().count();
    QStandardItemModel modello(0, colonne);
    while (righe.next()) {
      QList<QStandardItem*> r;
      for (int c = 0; c < colonne; ++c) r << new QStandardItem(righe.value(c).toString());
      modello.appendRow(r);
    }
    QTableView vista;
    vista.setModel(&modello);
    vista.resize(1280, 800);
    vista.scrollToBottom();
    benchmark::DoNotOptimize(vista.grab());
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
  prestazioni::InizializzaATurni(argc, argv, 5);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("registro di " + std::to_string(kPratiche) + " pratiche aperto ordinato e scorso alla fine/query nuda",
              "BM_RegistroPratiche", "BM_QueryNuda", 2);
  benchmark::Shutdown();
  return r.esito("bench_registro_pratiche");
}
