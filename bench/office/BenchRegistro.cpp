// The protocol register page over 100,000 entries: opened on the incoming protocols
// (newest first), its first screenful painted, then a number searched and its screen
// painted; against the bare floor doing the same with plain QSqlQuery and a plain
// QTableView: the keys in the same order, the rows of the screenful, the searched
// key's position and its rows, in one run. The ratio is printed beside its aim (2 or
// less) and the exit status says whether it is there.

#include "office/RegistroProtocolli.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One register is filled once and read by both benchmarks, which must reach the same two screens
// over it. The bare one reads the ordered keys, fetches the rows of each screen by key and paints
// them through a temporary model. The other drives the real form: load, choose the direction,
// paint, type the number, paint again. Both work at 1280 by 800. main builds the register before
// running them, so the filling stays out of the timings.
constexpr int kVoci = 100000;
constexpr int kSchermata = 40;
// Belongs to the row with i = 49999. In descending order IN-2021-100000 has index 0, so this
// number has index 50,000, halfway down the list.
const QString kCercato = QStringLiteral("IN-2021-050000");

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente() : ArchivioMain({"SOGGETTI", "REGISTRO", "GRIDLAYOUT", "CATEGORIE"}) {}
};

Ambiente& ambiente() {
  // The static is initialised by the lambda on the first call, and later calls return the same
  // archive. A failed insert or commit ends the program, so nothing is timed on a half-filled
  // register.
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    prestazioni::ArchivioMain::inserisciUtente(q);
    q.prepare(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DATA, ORA, MEDIA, DESCRIZIONE, PROTOCOLLO, ICONA, DIGITALE, "
                             "DAESAMINARE, INSERITODA, CATEGORIA) VALUES (0, 0, '2021-03-01', '09:30', 'LETTERA', ?, ?, 1, 1, 0, 1, ?)"));
    for (int i = 0; i < kVoci; ++i) {
      q.bindValue(0, QStringLiteral("Lettera protocollata numero %1 con una descrizione di media lunghezza").arg(i));
      // Six padded digits make text order equal to numeric order: i = 0 gives IN-2021-000001 and i
      // = 99999 gives IN-2021-100000. More than 999,999 entries would break this.
      q.bindValue(1, QStringLiteral("IN-2021-%1").arg(i + 1, 6, 10, QLatin1Char('0')));
      q.bindValue(2, QStringLiteral("Categoria %1").arg(i % 20));
      if (!q.exec()) qFatal("insert");
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(true);
    return x;
  }();
  return *a;
}

// Takes a query already executed and not yet advanced, and copies its remaining rows as text into
// a model that owns the items. grab() renders the view into a pixmap, so painting is paid for
// without showing a window.
void mostra(QTableView& vista, QSqlQuery& righe) {
  const int colonne = righe.record().count();
  QStandardItemModel modello(0, colonne);
  while (righe.next()) {
    QList<QStandardItem*> r;
    for (int c = 0; c < colonne; ++c) r << new QStandardItem(righe.value(c).toString());
    modello.appendRow(r);
  }
  vista.setModel(&modello);
  benchmark::DoNotOptimize(vista.grab());
  // The model is local while the view belongs to the caller and is used again, so it is detached
  // before the model goes.
  vista.setModel(nullptr);
}

// Joins up to kSchermata keys from index da, stopping at the end of the list: with 100,000 keys
// and da = 50,000 it takes indexes 50,000 to 50,039. A da at or past the end gives an empty list.
QString elenco(const std::vector<qint64>& chiavi, size_t da) {
  QStringList l;
  for (size_t i = da; i < std::min(chiavi.size(), da + kSchermata); ++i) l << QString::number(chiavi[i]);
  return l.join(u',');
}

void BM_QueryNuda(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  for (auto _ : stato) {
    QSqlQuery q(s.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT IDUNICO, PROTOCOLLO FROM REGISTRO WHERE PROTOCOLLO >= ? AND PROTOCOLLO <= ? "
                             "ORDER BY PROTOCOLLO DESC, IDUNICO"));
    // The bounds are compared as text. Digits sort before letters, so the range takes in every
    // number inserted above.
    q.addBindValue(QStringLiteral("IN-0000-000000"));
    q.addBindValue(QStringLiteral("IN-ZZZZ-ZZZZZZ"));
    q.exec();
    std::vector<qint64> chiavi;
    std::vector<QString> numeri;
    while (q.next()) {
      chiavi.push_back(q.value(0).toLongLong());
      numeri.push_back(q.value(1).toString());
    }
    QTableView vista;
    vista.resize(1280, 800);
    QSqlQuery prime(s.connection());
    // IN does not return rows in the order of its list, so the ordering has to be repeated.
    prime.exec(QStringLiteral("SELECT * FROM REGISTRO WHERE IDUNICO IN (%1) ORDER BY PROTOCOLLO DESC").arg(elenco(chiavi, 0)));
    mostra(vista, prime);
    // The searched number's place in the descending order, and its screen.
    const auto it = std::find(numeri.begin(), numeri.end(), kCercato);
    QSqlQuery cercate(s.connection());
    // Starts at the searched key, so this screen runs from IN-2021-050000 down to IN-2021-049961.
    cercate.exec(QStringLiteral("SELECT * FROM REGISTRO WHERE IDUNICO IN (%1) ORDER BY PROTOCOLLO DESC")
                     .arg(elenco(chiavi, size_t(it - numeri.begin()))));
    mostra(vista, cercate);
  }
}

void BM_RegistroProtocolli(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato) {
    // A new form for each iteration, so that opening it is part of the measured time.
    auto r = std::make_unique<office::RegistroProtocolliForm>();
    r->resize(1280, 800);
    if (!r->carica() || !r->MostraDirezione(QStringLiteral("IN"))) qFatal("carica");
    benchmark::DoNotOptimize(r->GridREGISTRO->grab());
    r->EditRICERCAPROTOCOLLO->setText(kCercato);
    // Read straight after setText, with no event loop in between, so the search has to finish
    // inside that call for the check to pass.
    if (r->TableREGISTRO.text(QStringLiteral("PROTOCOLLO")) != kCercato) stato.SkipWithError("ricerca non riuscita");
    benchmark::DoNotOptimize(r->GridREGISTRO->grab());
    stato.PauseTiming();
    // Destroying the form is kept out of the timing.
    r.reset();
    stato.ResumeTiming();
  }
}

BENCHMARK(BM_QueryNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroProtocolli)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("registro di " + std::to_string(kVoci) + " protocolli aperto, prima schermata e ricerca/query nuda",
              "BM_RegistroProtocolli", "BM_QueryNuda", 2);
  benchmark::Shutdown();
  return r.esito("bench_registro_protocolli");
}
