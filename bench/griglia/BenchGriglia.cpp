// The data grid over a 100,000-row SOGGETTI (the factory definition) against the
// raw floor on the same file with SQLite's own API, through the same indexes.
// Measured: opening the list with its first screenful (floor: the ordered keys), a
// jump to the middle and one to the end with a screenful each (floor: the same
// screenful's rows read by their keys), and a quick-search locate (floor: one seek on
// the same index); on the whole list in its primary order and on the clients range
// of ClientiIndex. The closing summary gives every figure as a ratio to its floor.

#include "archive/Dizionario.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "platform/db/Table.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also printed in the summary's labels. The fill computes r * 7919 in int, which holds up to r =
// 271,181; a larger table needs a wider type there.
constexpr int kRighe = 100000;
constexpr int kSchermata = 40;  // rows a list shows at once

// The folder is declared before the session, so it is destroyed after it and the archive file is
// still there while the session closes.
struct Archivio {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("BenchGriglia")};
  QString file;
};

const QString kCognomi[] = {QStringLiteral("Rossi"),   QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
                            QStringLiteral("Romano"),  QStringLiteral("Colombo"), QStringLiteral("Ricci"),
                            QStringLiteral("Marino"),  QStringLiteral("Greco"),   QStringLiteral("Bruno"),
                            QStringLiteral("Gallo")};

// Builds the archive on the first call and hands out the same one afterwards. main calls it before
// the run, so the 100,000 inserts are not timed.
Archivio& archivio() {
  static std::unique_ptr<Archivio> a = [] {
    auto x = std::make_unique<Archivio>();
    QString e;
    // Needed only while the table definition is read; it closes when the lambda ends.
    db::Session sistema(QStringLiteral("BenchSistema"));
    QVector<db::TableDef> diz;
    // The order matters: the dictionary is read only if the file opened, and the empty check
    // protects diz.first() below.
    if (!sistema.openFile(QStringLiteral(QUORLEN_SISTEMA_FABBRICA) + QStringLiteral("/sistema.db"), &e) ||
        !archive::LeggiDizionario(sistema, QStringLiteral("SOGGETTI"), &diz, &e) || diz.isEmpty())
      qFatal("dizionario: %s", qPrintable(e));
    if (!x->sessione.openLocal(x->cartella.path(), &e) || !x->sessione.createTable(diz.first(), &e))
      qFatal("%s", qPrintable(e));
    x->file = x->cartella.filePath(db::Session::nomeFileArchivio());
    // One transaction around the whole fill; without it SQLite would commit every insert
    // separately, which is far slower.
    db::Transaction tr(x->sessione, QStringLiteral("riempimento"));
    QSqlQuery q(x->sessione.connection());
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (CODICEUTENTE, COGNOME_RAGSOC, NOME, CLIENTI, FORNITORI, LDIRES, PDIRES, "
                             "IDIRES, CAPDIRES, TELUFF1, CELLULARE1, EMAIL1, CODFIS, PIVA, NOTE, CAPSOC) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // 7919 shares no factor with 100,000, so the number after the surname is different on every
    // row and the names are not inserted in sorted order: row 1 is "Bianchi 7919", row 2 "Esposito
    // 15838". Every third row from 0 is a client, which makes 33,334 of them.
    for (int r = 0; r < kRighe; ++r) {
      const QVariantList v = {QString::number(r + 1),
                              QStringLiteral("%1 %2").arg(kCognomi[r % 10]).arg(r * 7919 % kRighe),
                              QStringLiteral("Nome %1").arg(r % 997),
                              r % 3 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"),
                              r % 7 == 0 ? QStringLiteral("SI") : QStringLiteral("NO"),
                              QStringLiteral("Comune %1").arg(r % 300),
                              QStringLiteral("RM"),
                              QStringLiteral("Via delle Prove %1").arg(r),
                              QStringLiteral("00100"),
                              QStringLiteral("06 %1").arg(r),
                              QStringLiteral("333 %1").arg(r),
                              QStringLiteral("utente%1@example.com").arg(r),
                              QStringLiteral("RSSMRA80A01H501%1").arg(r % 10),
                              QStringLiteral("%1").arg(10000000000LL + r),
                              r % 3 ? QVariant() : QVariant(QStringLiteral("Annotazione della riga %1").arg(r)),
                              (r % 1000) * 1.25};
      // Binding is by position, so the list above must keep the column order of the INSERT.
      for (int i = 0; i < v.size(); ++i) q.bindValue(i, v.at(i));
      if (!q.exec()) qFatal("inserimento");
    }
    // Releases the statement before the commit, so it is no longer active on the connection.
    q.finish();
    tr.commit();
    return x;
  }();
  return *a;
}

// The same ten fields, in the same order, as kSchermataNuda selects, so both sides read equal
// screenfuls. The names here are the Table's, with a hyphen in COGNOME-RAGSOC where the SQL has an
// underscore.
QList<shared::ColonnaGriglia> colonne() {
  QList<shared::ColonnaGriglia> c;
  for (const char* f : {"CODICEUTENTE", "COGNOME-RAGSOC", "NOME", "LDIRES", "PDIRES", "TELUFF1", "CELLULARE1", "CODFIS",
                        "EMAIL1", "CAPSOC"})
    c.append({QString::fromLatin1(f), QString::fromLatin1(f), 0, true, 0, {}, {}, {}});
  return c;
}

// Ties the grid's way of opening a list to the SQL that must give the same rows in the same order.
// The bare jump depends on this: it turns a row position into a key through that SQL's result.
struct Ordine {
  const char* indice;  // the Table's index
  bool clienti;        // ranged on CLIENTI = "SI"
  const char* sql;     // the same rows in the same order, keys only
};
// The floor reads the keys through the same case-folded indexes the archive has, on
// their stored folded keys: the keys in index order, no sort.
const Ordine kPrimario{"", false,
                       "SELECT CODICE FROM SOGGETTI ORDER BY MAIUSCOLO_COGNOME_RAGSOC, MAIUSCOLO_NOME, CODICE"};
// The equality on the folded CLIENTI value matches the "SI" range that apri sets on the Table.
const Ordine kClienti{"ClientiIndex", true,
                      "SELECT CODICE FROM SOGGETTI WHERE MAIUSCOLO_CLIENTI = 'SI' ORDER BY MAIUSCOLO_COGNOME_RAGSOC, "
                      "MAIUSCOLO_NOME, CODICE"};
// The quick search's floor: one seek on the same index to the first name at or after
// the typed text, and that row's name read.
const char* const kCercaNudo =
    "SELECT CODICE, COGNOME_RAGSOC FROM SOGGETTI WHERE MAIUSCOLO_COGNOME_RAGSOC >= MAIUSCOLO(?) "
    "ORDER BY MAIUSCOLO_COGNOME_RAGSOC, MAIUSCOLO_NOME, CODICE LIMIT 1";
// Equality on CLIENTI comes first and the lower bound on the name second, so one seek in an index
// with those leading columns finds the row. MAIUSCOLO is not built into SQLite, so this needs a
// connection from apriNudo.
const char* const kCercaNudoClienti =
    "SELECT CODICE, COGNOME_RAGSOC FROM SOGGETTI WHERE MAIUSCOLO_CLIENTI = 'SI' AND MAIUSCOLO_COGNOME_RAGSOC >= "
    "MAIUSCOLO(?) ORDER BY MAIUSCOLO_COGNOME_RAGSOC, MAIUSCOLO_NOME, CODICE LIMIT 1";
// A jump's floor: the screenful's rows fetched by their keys, every shown column read.
const char* const kSchermataNuda =
    "SELECT CODICEUTENTE, COGNOME_RAGSOC, NOME, LDIRES, PDIRES, TELUFF1, CELLULARE1, CODFIS, EMAIL1, CAPSOC "
    "FROM SOGGETTI WHERE CODICE IN (SELECT value FROM json_each(?))";

// Table name, index and range are all set before open, so the table opens already in its final
// order and range. A failed open ends the program, so callers can use t without checking.
void apri(db::Table& t, const Ordine& o) {
  t.setSession(&archivio().sessione);
  t.setTableName(QStringLiteral("SOGGETTI"));
  t.setIndexName(QString::fromLatin1(o.indice));
  if (o.clienti) t.setRange(QStringLiteral("SI"));
  if (!t.open()) qFatal("apertura: %s", qPrintable(t.lastError()));
}

// Reads what a list would paint from row da on: 40 rows of 10 columns, 400 cells. The end is
// capped at the row count, so a short list gives fewer rows and an empty one none.
void schermata(const shared::ModelloTabella& m, int da) {
  const int a = qMin(m.rowCount(), da + kSchermata);
  for (int r = da; r < a; ++r)
    for (int c = 0; c < m.columnCount(); ++c) benchmark::DoNotOptimize(m.data(m.index(r, c)));
}

// Declared ahead because chiaviNude uses it before its definition.
sqlite3* apriNudo();

// The floor for opening a list. Preparing, stepping and finalizing sit inside the loop because the
// grid's side opens its table anew each time too; only the connection is opened once.
void chiaviNude(benchmark::State& state, const Ordine& o) {
  sqlite3* db = apriNudo();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, o.sql, -1, &st, nullptr);
    std::vector<qint64> k;
    while (sqlite3_step(st) == SQLITE_ROW) k.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(k.data());
    // Shows how many keys were read, 100,000 for the whole list and 33,334 for the clients, which
    // tells whether the SQL covers the intended rows.
    state.counters["chiavi"] = double(k.size());
  }
  sqlite3_close(db);
}

// A new read-only connection to the archive file. The caller owns it and must close it.
sqlite3* apriNudo() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(archivio().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Must succeed before any statement that calls MAIUSCOLO is prepared, as the quick search's two
  // are.
  if (!db::detail::preparaConnessione(db, nullptr)) qFatal("funzioni della connessione");
  return db;
}

// The key list of chiaviNude, read a single time before the timed loop of saltoNudo.
std::vector<qint64> chiavi(sqlite3* db, const Ordine& o) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, o.sql, -1, &st, nullptr);
  std::vector<qint64> k;
  while (sqlite3_step(st) == SQLITE_ROW) k.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return k;
}

// The keys are in hand, as the Table holds them from its opening; each iteration
// lands on the same screenful the grid's jump lands on.
void saltoNudo(benchmark::State& state, const Ordine& o, bool allaFine) {
  sqlite3* db = apriNudo();
  const std::vector<qint64> k = chiavi(db, o);
  const int n = int(k.size());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, kSchermataNuda, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
  int i = 0;
  for (auto _ : state) {
    // Steps 300 rows at a time, well over a screenful, from 0 to 59,700, and starts over after 200
    // iterations.
    const int passo = (i++ % 200) * 300;
    // Must stay identical to the formula in salto, or the two sides would read different
    // screenfuls. On 100,000 rows the middle jump starts at 50,000 and wraps at 99,960, so a step
    // of 50,100 lands on row 140. The end jump starts at 99,960 and moves back; on the 33,334
    // clients it stops at 0 once the step reaches 33,300. qMax(1, ...) avoids a remainder by zero
    // on a list of one screenful.
    const int da = allaFine ? qMax(0, n - kSchermata - passo) : (n / 2 + passo) % qMax(1, n - kSchermata);
    // The keys travel as one JSON array, such as [12,15,40], which json_each unpacks. The prepared
    // statement thus needs a single parameter whatever the number of keys.
    std::string elenco = "[";
    for (int r = da; r < qMin(n, da + kSchermata); ++r) {
      if (r > da) elenco += ',';
      elenco += std::to_string(k[size_t(r)]);
    }
    elenco += ']';
    sqlite3_reset(st);
    // SQLITE_TRANSIENT has SQLite take its own copy, so the binding does not depend on elenco,
    // which ends with the iteration.
    sqlite3_bind_text(st, 1, elenco.c_str(), int(elenco.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int c = 0; c < 10; ++c) {
        // Text is asked for before the byte count, so the length refers to the text form already
        // converted. A NULL column gives a null pointer and 0 bytes.
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
      }
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Only binding, seeking and reading one row are repeated; the statement is prepared once, outside
// the loop.
void ricercaNuda(benchmark::State& state, const char* sql) {
  sqlite3* db = apriNudo();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
  int i = 0;
  for (auto _ : state) {
    const QString& cognome = kCognomi[i % 10];
    // Odd turns search a whole surname with the start of a number, such as "Bianchi 1"; even turns
    // a lower-case prefix of two to four letters: "ro" at 0, "espo" at 2, "col" at 4. The lower
    // case makes the folding of the typed text count. ricerca builds the same sequence, and the
    // two must change together.
    const QByteArray testo = (i % 2 ? cognome + QStringLiteral(" 1") : cognome.left(2 + i % 3).toLower()).toUtf8();
    ++i;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, testo.constData(), int(testo.size()), SQLITE_TRANSIENT);
    // A search without a row marks the benchmark as failed, so it cannot pass for a fast one.
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("ricerca nuda senza esito");
    benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Table and model are created and destroyed within each iteration, so the figure covers a full
// opening and also the closing. The model holds a pointer to t, so t is declared first and
// destroyed last.
void apertura(benchmark::State& state, const Ordine& o) {
  for (auto _ : state) {
    db::Table t;
    apri(t, o);
    shared::ModelloTabella m(&t, colonne());
    schermata(m, 0);
  }
}

// A jump lands on rows not read yet: each iteration a screenful further on.
void salto(benchmark::State& state, const Ordine& o, bool allaFine) {
  db::Table t;
  // Opened before the loop: only the reading of the screenfuls is timed, as the bare side reads
  // its keys beforehand.
  apri(t, o);
  shared::ModelloTabella m(&t, colonne());
  const int n = m.rowCount();
  int i = 0;
  for (auto _ : state) {
    const int passo = (i++ % 200) * 300;
    const int da = allaFine ? qMax(0, n - kSchermata - passo) : (n / 2 + passo) % qMax(1, n - kSchermata);
    schermata(m, da);
  }
}

// One open table serves all iterations, so each search starts from wherever the previous one left
// it.
void ricerca(benchmark::State& state, const Ordine& o) {
  db::Table t;
  apri(t, o);
  int i = 0;
  for (auto _ : state) {
    const QString& cognome = kCognomi[i % 10];
    const QString testo = i % 2 ? cognome + QStringLiteral(" 1") : cognome.left(2 + i % 3).toLower();
    ++i;
    if (!shared::CercaIncrementale(t, testo)) state.SkipWithError("ricerca senza esito");
  }
}

// Thin wrappers, since the macro below registers plain functions taking only the state. The names
// follow a pattern main relies on: the clients variant is the same name with "Clienti" at the end.
void BM_ChiaviNude(benchmark::State& s) { chiaviNude(s, kPrimario); }
void BM_Apertura(benchmark::State& s) { apertura(s, kPrimario); }
void BM_SaltoMezzo(benchmark::State& s) { salto(s, kPrimario, false); }
void BM_SaltoFine(benchmark::State& s) { salto(s, kPrimario, true); }
void BM_Ricerca(benchmark::State& s) { ricerca(s, kPrimario); }
void BM_ChiaviNudeClienti(benchmark::State& s) { chiaviNude(s, kClienti); }
void BM_AperturaClienti(benchmark::State& s) { apertura(s, kClienti); }
void BM_SaltoMezzoClienti(benchmark::State& s) { salto(s, kClienti, false); }
void BM_SaltoFineClienti(benchmark::State& s) { salto(s, kClienti, true); }
void BM_RicercaClienti(benchmark::State& s) { ricerca(s, kClienti); }
void BM_SaltoMezzoNudo(benchmark::State& s) { saltoNudo(s, kPrimario, false); }
void BM_SaltoFineNudo(benchmark::State& s) { saltoNudo(s, kPrimario, true); }
void BM_RicercaNuda(benchmark::State& s) { ricercaNuda(s, kCercaNudo); }
void BM_SaltoMezzoNudoClienti(benchmark::State& s) { saltoNudo(s, kClienti, false); }
void BM_SaltoFineNudoClienti(benchmark::State& s) { saltoNudo(s, kClienti, true); }
void BM_RicercaNudaClienti(benchmark::State& s) { ricercaNuda(s, kCercaNudoClienti); }

// The unit changes only how the times are printed, not how they are measured.
BENCHMARK(BM_ChiaviNude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Apertura)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoMezzo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoFine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ricerca)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChiaviNudeClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AperturaClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoMezzoClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoFineClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoMezzoNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoFineNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoMezzoNudoClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaltoFineNudoClienti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaNudaClienti)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  prestazioni::InizializzaATurni(argc, argv, 5);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    // Creates and fills the archive before the first benchmark is timed.
    archivio();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // Each pass adds the suffix to the benchmark names: "BM_SaltoMezzo" is compared with
  // "BM_SaltoMezzoNudo", then "BM_SaltoMezzoClienti" with "BM_SaltoMezzoNudoClienti". A name that
  // matches no registered benchmark would find no figure.
  for (const char* suffisso : {"", "Clienti"}) {
    const std::string s(suffisso);
    const std::string base = "BM_ChiaviNude" + s;
    // The count in the label is that of the whole archive, for the clients list too, although its
    // range holds a third of the rows.
    const std::string di = (s.empty() ? " su " : " clienti su ") + std::to_string(kRighe) + " righe";
    // The opening is set against the reading of all keys, while the jumps and the search below
    // each have a bare counterpart of their own.
    r.confronta("apertura e prima schermata" + di + "/sole chiavi", "BM_Apertura" + s, base, 2);
    r.confronta("salto a metà" + di + "/stessa schermata letta per chiave", "BM_SaltoMezzo" + s, "BM_SaltoMezzoNudo" + s, 2);
    r.confronta("salto alla fine" + di + "/stessa schermata letta per chiave", "BM_SaltoFine" + s, "BM_SaltoFineNudo" + s, 2);
    r.confronta("ricerca rapida" + di + "/una ricerca nuda sullo stesso indice", "BM_Ricerca" + s, "BM_RicercaNuda" + s, 2);
  }
  benchmark::Shutdown();
  // The summary's outcome becomes the exit status, so it is asked for after all the comparisons.
  return r.esito("bench_griglia");
}
