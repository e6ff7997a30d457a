// A valuation's municipality changed on a practice of 500 properties: the zones
// ranged again and every property's OMI value set to 0, shown in the form
// (`AggiornaZoneOMI`), against the raw floor of the one UPDATE it rests on, in one run.
// The ratio is printed beside its aim (5 or less) and the exit status says whether it
// is there.

#include "platform/db/Session.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Globali.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using prestazioni::esegui;

constexpr int kImmobili = 500;
constexpr qint64 kPratica = 1;

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente()
      : ArchivioMain({"SOGGETTI", "PRATICHE", "PARTI", "AFFITTI", "SUCCESSIONI", "DOCUMENTI", "IMMOBILI", "PRATICHEEDILIZIE",
                      "PREGRESSO", "FATTURE", "INTERVENTIDIA", "OPERE", "ITER", "TABELLASPESEPRESTAZIONI", "UFFICIPRATICHE",
                      "REGISTRO", "GRIDLAYOUT", "SOTTOSTATI", "SCHEDULER", "TODOLIST"}) {}
  std::unique_ptr<QWidget> contenitore;
  practices::TPraticaForm* form = nullptr;
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QString e;
    db::Session& s = x->dati();
    db::Transaction tr(s, QStringLiteral("riempimento"));
    QSqlQuery q(s.connection());
    prestazioni::ArchivioMain::inserisciUtente(q);
    esegui(q, QStringLiteral("INSERT INTO PRATICHE (IDUNICO, TIPO, DESCRIZIONEBREVE, STATO, COMUNEIMMOBILE) "
                             "VALUES (?, -8, 'Stima grande', '1', 'MILANO')"),
           {kPratica});
    for (int i = 1; i <= kImmobili; ++i)
      esegui(q, QStringLiteral("INSERT INTO IMMOBILI (IDUNICO, IDPRATICA, ORDINE, COMUNE, CATASTO, CATEGORIA, OMIVALORE) "
                               "VALUES (?, ?, ?, 'MILANO', 'CF', 'A/2', 1000)"),
             {i, kPratica, i});
    if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
    x->attiva(true);
    shared::SystemPath = x->cartella.path();
    x->contenitore = std::make_unique<QWidget>();
    x->form = new practices::TPraticaForm(x->contenitore.get());
    x->form->impostaPratica(kPratica);
    if (!x->form->Inizializza()) qFatal("%s", qPrintable(x->form->erroreApertura()));
    return x;
  }();
  return *a;
}

// Every value back to non-zero before each round, outside the timing.
void ripristina(db::Session& s) {
  QSqlQuery q(s.connection());
  esegui(q, QStringLiteral("UPDATE IMMOBILI SET OMIVALORE = 1000 WHERE IDPRATICA = ?"), {kPratica});
}

double sommaValori(db::Session& s) {
  return db::scalar(s, QStringLiteral("SELECT SUM(OMIVALORE) FROM IMMOBILI WHERE IDPRATICA = ?"), {kPratica}).toDouble();
}

void BM_UpdateNudo(benchmark::State& stato) {
  db::Session& s = ambiente().main->SessionDATA;
  for (auto _ : stato) {
    stato.PauseTiming();
    ripristina(s);
    stato.ResumeTiming();
    QSqlQuery q(s.connection());
    q.prepare(QStringLiteral("UPDATE IMMOBILI SET OMIVALORE = 0 WHERE IDPRATICA = ?"));
    q.addBindValue(kPratica);
    benchmark::DoNotOptimize(q.exec());
  }
  if (sommaValori(s) != 0) stato.SkipWithError("valori non azzerati");
}

void BM_AggiornaZoneOMI(benchmark::State& stato) {
  Ambiente& a = ambiente();
  db::Session& s = a.main->SessionDATA;
  for (auto _ : stato) {
    stato.PauseTiming();
    ripristina(s);
    stato.ResumeTiming();
    practices::AggiornaZoneOMI(*a.form);
  }
  // The form shows what the archive holds: every value 0.
  if (sommaValori(s) != 0 || a.form->TableIMMOBILI.recordCount() != kImmobili) stato.SkipWithError("valori non azzerati");
}

BENCHMARK(BM_UpdateNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggiornaZoneOMI)->Unit(benchmark::kMillisecond);

}  // namespace

// The form's work around the UPDATE (zones, grid, total) may cost at most four times it.
constexpr double kObiettivo = 5;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("comune della perizia cambiato su " + std::to_string(kImmobili) + " immobili/UPDATE nudo", "BM_AggiornaZoneOMI",
              "BM_UpdateNudo", kObiettivo);
  ambiente().contenitore.reset();
  benchmark::Shutdown();
  return r.esito("bench_zone_omi");
}
