// Opening a practice of 5,000 iter rows and 1,000 documents in the practice form
// (tables opened and ranged, trees built, views bound) against the raw floor: the
// bare queries of the same ranges read row by row with QSqlQuery, in one run.

#include "platform/db/Session.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Globali.h"
#include "support/ArchivioMain.h"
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

using prestazioni::esegui;

constexpr int kPassi = 500;      // each with 4 tasks, each task with a document: 4,500 tree rows
// Must not exceed kPassi: one such row is added per step while p is below this number, and the
// label printed by main counts them all.
constexpr int kPrenotazioni = 500;
constexpr int kCartelle = 50;    // each with 19 files: 1,000 document rows
// Besides being the practice's key, its negative is the parent of the top rows of the iter.
constexpr qint64 kPratica = 1;

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente()
      : ArchivioMain({"SOGGETTI", "PRATICHE", "PARTI", "AFFITTI", "SUCCESSIONI", "DOCUMENTI", "IMMOBILI", "PRATICHEEDILIZIE",
                      "PREGRESSO", "FATTURE", "INTERVENTIDIA", "OPERE", "ITER", "TABELLASPESEPRESTAZIONI", "UFFICIPRATICHE",
                      "REGISTRO", "GRIDLAYOUT", "SOTTOSTATI", "SCHEDULER", "TODOLIST"}) {}
};

// The archive is filled once, on the first call, in a single transaction: 6,000 separate commits
// would make the setup very slow. main calls it before the benchmarks run. A failed commit ends
// the program, since figures taken on a half-filled archive would mean nothing.
Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    prestazioni::ArchivioMain::inserisciUtente(q);
    esegui(q, QStringLiteral("INSERT INTO PRATICHE (IDUNICO, TIPO, DESCRIZIONEBREVE, STATO) VALUES (?, 0, 'Pratica grande', '1')"),
           {kPratica});
    int chiave = 0;
    // Adds one iter row and returns its key, which the caller passes as parent of the rows below
    // it. Keys start at 1 and follow the order of insertion: the first step is 1, its tasks 2, 4,
    // 6 and 8, their documents 3, 5, 7 and 9, its expense 10, and the second step 11.
    auto riga = [&](qint64 padre, int ordine, const QString& d, const QVariant& tipo) {
      esegui(q, QStringLiteral("INSERT INTO ITER (IDUNICO, IDPRATICA, PADRE, ORDINE, DESCRIZIONE, TIPODSP) VALUES (?, ?, ?, ?, ?, ?)"),
             {++chiave, kPratica, padre, ordine, d, tipo});
      return chiave;
    };
    // Stored as NULL in TIPODSP, which puts steps and tasks in the first ITER range of the floor
    // (null or up to '1') together with the documents of type '1'. The expenses, of type '2', fall
    // in the other range.
    const QVariant nullo(QMetaType(QMetaType::QString));
    for (int p = 0; p < kPassi; ++p) {
      // The parent of a step is -1, the practice's key negated. A plain 1 would be the key of the
      // first step itself.
      const int passo = riga(-kPratica, p + 1, QStringLiteral("Adempimento %1").arg(p), nullo);
      for (int t = 0; t < 4; ++t) {
        const int compito = riga(passo, t + 1, QStringLiteral("Incombenza %1.%2").arg(p).arg(t), nullo);
        riga(compito, 1, QStringLiteral("Documento %1.%2").arg(p).arg(t), QStringLiteral("1"));
      }
      // Order 10 places the expense after the step's four tasks, numbered 1 to 4.
      if (p < kPrenotazioni) riga(passo, 10, QStringLiteral("Spesa %1").arg(p), QStringLiteral("2"));
    }
    int documento = 0;
    for (int c = 0; c < kCartelle; ++c) {
      // Folders and files share one counter, so each folder takes 20 keys: the first is 1 with
      // files 2 to 20, the second is 21. Folders have parent 0 and their own key negated as order,
      // so sorting by order lists the last folder, -981, first.
      const int cartella = ++documento;
      esegui(q, QStringLiteral("INSERT INTO DOCUMENTI (IDUNICO, IDPRATICA, PADRE, ORDINE, TIPO, NOMECOMPOSTO, PATHCOMPOSTO) "
                               "VALUES (?, ?, 0, ?, 0, ?, '/archivio/pratica/')"),
             {cartella, kPratica, -cartella, QStringLiteral("Cartella %1").arg(c)});
      for (int f = 0; f < 19; ++f) {
        ++documento;
        esegui(q, QStringLiteral("INSERT INTO DOCUMENTI (IDUNICO, IDPRATICA, PADRE, ORDINE, TIPO, NOMECOMPOSTO, PATHCOMPOSTO) "
                                 "VALUES (?, ?, ?, ?, 12, ?, ?)"),
               {documento, kPratica, cartella, documento, QStringLiteral("file %1.pdf").arg(f),
                QStringLiteral("/archivio/pratica/Cartella %1/").arg(c)});
      }
    }
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(true);
    // Set before any form is built, so that the shared path points into this environment's own
    // folder.
    shared::SystemPath = x->cartella.path();
    return x;
  }();
  return *a;
}

// The floor: every range the form opens, read whole through bare queries.
void BM_QueryNude(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  const QStringList sql = {
      QStringLiteral("SELECT * FROM SOGGETTI ORDER BY CODICE"),
      QStringLiteral("SELECT * FROM PRATICHE WHERE IDUNICO = ?"),
      QStringLiteral("SELECT * FROM PARTI WHERE IDPRATICA = ? ORDER BY ORDINE"),
      QStringLiteral("SELECT * FROM DOCUMENTI WHERE IDPRATICA = ? ORDER BY PADRE, ORDINE, IDUNICO"),
      QStringLiteral("SELECT * FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE"),
      QStringLiteral("SELECT * FROM ITER WHERE (TIPODSP IS NULL OR TIPODSP <= '1') AND IDPRATICA = ? ORDER BY PADRE, ORDINE, IDUNICO"),
      QStringLiteral("SELECT * FROM ITER WHERE TIPODSP IN ('2', '3', '4') AND IDPRATICA = ? ORDER BY FATTOIL, IDUNICO"),
      QStringLiteral("SELECT * FROM REGISTRO WHERE IDPRATICA = ? ORDER BY PADRE, DATA DESC, ORA DESC"),
      QStringLiteral("SELECT * FROM FATTURE WHERE PRATICA = ? ORDER BY ANNO")};
  for (auto _ : stato) {
    qint64 righe = 0;
    for (const QString& t : sql) {
      QSqlQuery q(s.connection());
      // Has to be set before the query is executed. Rows are read once from first to last, so the
      // result need not be kept for moving back.
      q.setForwardOnly(true);
      q.prepare(t);
      // The SOGGETTI query reads the whole table and has no placeholder to bind.
      if (t.contains(QLatin1Char('?'))) q.addBindValue(kPratica);
      q.exec();
      const int colonne = q.record().count();
      while (q.next()) {
        // Every column is fetched, since stepping through the rows alone would leave out the cost
        // of turning the values into QVariant.
        for (int c = 0; c < colonne; ++c) benchmark::DoNotOptimize(q.value(c));
        ++righe;
      }
    }
    benchmark::DoNotOptimize(righe);
  }
}

void BM_AperturaPratica(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato) {
    auto contenitore = std::make_unique<QWidget>();
    // The container owns the form as its child, so no separate delete is needed. The practice must
    // be set before Inizializza, which does the opening.
    auto* f = new practices::TPraticaForm(contenitore.get());
    f->impostaPratica(kPratica);
    if (!f->Inizializza()) qFatal("%s", qPrintable(f->erroreApertura()));
    benchmark::DoNotOptimize(f->modelloIter()->nodi());
    // Destroying the form is kept out of the figure, which covers building and opening alone.
    stato.PauseTiming();
    contenitore.reset();
    stato.ResumeTiming();
  }
}

BENCHMARK(BM_QueryNude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AperturaPratica)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // An existing platform choice is kept, otherwise no display is needed. QApplication reads the
  // variable when constructed, so it must be set before.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The sums follow the filling above: 500 * 9 + 500 = 5,000 iter rows and 50 * 20 = 1,000
  // documents.
  r.confronta("apertura di una pratica di " + std::to_string(kPassi * 9 + kPrenotazioni) + " righe di iter e " +
                  std::to_string(kCartelle * 20) + " documenti/query nude",
              "BM_AperturaPratica", "BM_QueryNude", 3);
  benchmark::Shutdown();
  return r.esito("bench_practices");
}
