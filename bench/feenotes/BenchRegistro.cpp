// A reload of the fee-note register over 20,000 documents of one year (the list
// selected into its memory table with the client and practice names, the table
// opened and the first screen of rows read through the grid's model) against the
// bare statement making the same memory table on the raw connection, on SQLite, in
// the same run. The closing line gives the ratio; the aim is 2 or less.

#include "archive/Dizionario.h"
#include "feenotes/ElencoFatture.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kDocumenti = 20000;
// The size of the first screen, used by both sides: as rows read through the model and as the
// LIMIT of the bare query.
constexpr int kRigheSchermo = 40;

// The directories are declared first so that they outlive the sessions that keep files open in
// them.
struct Ambiente {
  QTemporaryDir sistemaDir, archivioDir;
  db::Session sistema{QStringLiteral("BenchSistemaRegistro")};
  shared::DatiMainForm main;
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Any failure returns false before the form is published, so the benchmarks are skipped and do not
// run on partial data.
bool prepara(Ambiente& a) {
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.sistemaDir.path() + QStringLiteral("/sistema.db")) ||
      !a.sistema.openFile(a.sistemaDir.path() + QStringLiteral("/sistema.db")))
    return false;
  QVector<db::TableDef> tabelle;
  if (!archive::LeggiDizionario(a.sistema, {}, &tabelle)) return false;
  db::Session& s = a.main.SessionDATA;
  if (!s.openLocal(a.archivioDir.path())) return false;
  for (const db::TableDef& t : tabelle)
    for (const char* n : {"FATTURE", "SOGGETTI", "PRATICHE"})
      if (t.name == QLatin1String(n) && !s.createTable(t)) return false;
  db::Transaction t(s, QStringLiteral("documenti"));
  // The tables are new, so clients and practices are expected to get identifiers 1 to 200, the
  // range the documents refer to below.
  for (int i = 1; i <= 200; ++i)
    if (!s.execute(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME) VALUES (?, ?)"),
                   {QStringLiteral("Cliente %1").arg(i), QStringLiteral("Nome")}) ||
        !s.execute(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, DESCRIZIONEBREVE) VALUES (?, ?)"),
                   {QStringLiteral("P%1").arg(i), QStringLiteral("Pratica %1").arg(i)}))
      return false;
  // Every tenth document is a credit note: 2,000 against 18,000 fee notes. Document 400 is one,
  // dated 5 February 2020 (400 % 365 = 35 days after 1 January), for client and practice 1, with a
  // total of 500. The offset is at most 364 days, so every date stays within 2020, like ANNO.
  for (int i = 1; i <= kDocumenti; ++i)
    if (!s.execute(QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, ANNO, DATA, NUMDOCUMENTO, CODICECLIENTE, PRATICA, "
                                  "OGGETTO, TOTALEDOCUMENTO) VALUES (?, 2020, ?, ?, ?, ?, ?, ?)"),
                   {i % 10 == 0 ? QStringLiteral("Nota di credito a cliente") : QStringLiteral("Parcella emessa"),
                    QDate(2020, 1, 1).addDays(i % 365), i, 1 + i % 200, 1 + i % 200,
                    QStringLiteral("Prestazione professionale n. %1").arg(i), 100.0 + i}))
      return false;
  if (!t.commit()) return false;
  shared::ImpostaMainForm(&a.main);
  return true;
}

// The outcome is remembered whether good or bad, so the setup is tried only once for the two
// benchmarks.
Ambiente& ambiente() {
  if (!gAmbiente) {
    gAmbiente = std::make_unique<Ambiente>();
    gAmbiente->ok = prepara(*gAmbiente);
  }
  return *gAmbiente;
}

// Both benchmarks build their SELECT from this one request, so the year, the section and the order
// cannot drift apart. The year must match the one given to the documents, or the list would be
// empty.
feenotes::RichiestaElenco richiesta() {
  feenotes::RichiestaElenco r;
  r.anno = 2020;
  r.sezionale = 1;
  r.ordine = -6;  // "Importo" descending
  return r;
}

void BM_RicaricaRegistro(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    state.SkipWithError("archivio di prova non preparato");
    return;
  }
  db::Session& s = a.main.SessionDATA;
  const QList<shared::ColonnaGriglia> colonne{{QStringLiteral("NUMDOCUMENTO"), QStringLiteral("Numero")},
                                              {QStringLiteral("DATA"), QStringLiteral("Data")},
                                              {QStringLiteral("NOMINATIVO"), QStringLiteral("Intestazione")},
                                              {QStringLiteral("TOTALEDOCUMENTO"), QStringLiteral("Importo")}};
  for (auto _ : state) {
    // A new table object on each pass, destroyed before the next reload replaces the memory table
    // it was reading.
    db::Table t;
    t.setSession(&s);
    t.setMemory(true);
    t.setTableName(QStringLiteral("TMPFATTURE_2"));
    // The list has to be loaded before the table is opened, because loading is what fills the
    // memory table. The name here and in setTableName must be the same.
    if (!feenotes::CaricaElencoFatture(s, richiesta(), QStringLiteral("TMPFATTURE_2")) || !t.open()) {
      state.SkipWithError("elenco non caricato");
      return;
    }
    // The model works through a pointer to t; being declared later, it is destroyed first and
    // never outlives its table.
    shared::ModelloTabella m(&t, colonne);
    // Asks for each cell one at a time through index and data, the way a grid does, so the cost of
    // the model is counted and not only the query.
    for (int r = 0; r < kRigheSchermo; ++r)
      for (int c = 0; c < m.columnCount(); ++c) benchmark::DoNotOptimize(m.data(m.index(r, c)));
    benchmark::DoNotOptimize(m.rowCount());
  }
}
BENCHMARK(BM_RicaricaRegistro)->Unit(benchmark::kMillisecond);

// The floor: the same SELECT made into a memory table by one bare statement.
void BM_QueryDiretta(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    state.SkipWithError("archivio di prova non preparato");
    return;
  }
  db::Session& s = a.main.SessionDATA;
  db::TableDef def;
  s.describeTable(QStringLiteral("FATTURE"), &def);
  QStringList campi;
  // NOMINATIVO and CODICE are left out of the plain fields. The first screen still reads
  // NOMINATIVO from the result below, so that column has to come from the text TestoElenco builds.
  for (const db::FieldDef& f : def.fields)
    if (f.name != QLatin1String("NOMINATIVO") && f.name != QLatin1String("CODICE")) campi.append(f.name);
  // TestoElenco fills this list along with the text; the loop below binds the values in the same
  // order, one for each placeholder.
  QVariantList valori;
  const QString select = feenotes::TestoElenco(richiesta(), campi, &valori);
  // A different name from the one the reload uses, so the two benchmarks never touch each other's
  // memory table.
  const QString tabella = s.memoryTableSql(QStringLiteral("TMPDIRETTA"));
  QSqlDatabase db = s.connection();
  for (auto _ : state) {
    // Each pass removes the table left by the previous one, otherwise CREATE TABLE would fail from
    // the second iteration on. The drop is part of the measured time.
    QSqlQuery drop(db);
    drop.exec(QStringLiteral("DROP TABLE IF EXISTS ") + tabella);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" AS ") + select);
    for (const QVariant& v : valori) q.addBindValue(v);
    if (!q.exec()) {
      state.SkipWithError("query diretta non riuscita");
      return;
    }
    // Reads the first screen in one query, without a model, to match the rows and columns the
    // reload shows.
    QSqlQuery primi(db);
    primi.exec(QStringLiteral("SELECT NUMDOCUMENTO, DATA, NOMINATIVO, TOTALEDOCUMENTO FROM ") + tabella +
               QStringLiteral(" LIMIT %1").arg(kRigheSchermo));
    while (primi.next()) benchmark::DoNotOptimize(primi.value(3));
  }
}
BENCHMARK(BM_QueryDiretta)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("ricarica del registro su " + std::to_string(kDocumenti) + " documenti/query diretta", "BM_RicaricaRegistro",
              "BM_QueryDiretta", 2);
  // The global pointer is cleared first, then the environment is freed while the application
  // object is still alive.
  shared::ImpostaMainForm(nullptr);
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_registro");
}
