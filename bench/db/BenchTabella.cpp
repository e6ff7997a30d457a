// A db::Table over a 100,000-row SOGGETTI made by the factory dictionary against the
// raw floor on the same file: the whole scan against SQLite's own API stepping and
// reading the same columns in the same order, and the open in the primary (case-folded) order against
// reading the ordered keys alone through the same index. The closing summary gives
// both ratios and the memory the open holds.

#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRighe = 100000;

struct Archivio {
  QTemporaryDir cartella;
  db::Session sessione{QStringLiteral("Bench")};
  QString file;
  db::TableDef def;  // as the factory dictionary makes it
  std::string colonne;  // the definition's columns, as the Table reads them
};

Archivio& archivio() {
  static std::unique_ptr<Archivio> a = [] {
    auto x = std::make_unique<Archivio>();
    QString e;
    if (!x->sessione.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
    prestazioni::creaTabelleFabbrica(x->sessione, QStringLiteral(QUORLEN_SISTEMA_FABBRICA), {"SOGGETTI"});
    if (!x->sessione.describeTable(QStringLiteral("SOGGETTI"), &x->def, &e)) qFatal("%s", qPrintable(e));
    x->file = x->cartella.filePath(db::Session::nomeFileArchivio());
    const db::TableDef& def = x->def;
    QStringList nomi, segni, tutte;
    for (const db::FieldDef& f : def.fields) {
      tutte << db::nomeSql(f.name);
      if (f.type == QLatin1Char('+')) continue;
      nomi << db::nomeSql(f.name);
      segni << QStringLiteral("?");
    }
    x->colonne = tutte.join(u',').toStdString();
    db::Transaction tr(x->sessione, QStringLiteral("riempimento"));
    QSqlQuery q(x->sessione.connection());
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (%1) VALUES (%2)").arg(nomi.join(u','), segni.join(u',')));
    const QString cognomi[] = {QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
                               QStringLiteral("Romano"), QStringLiteral("Colombo"), QStringLiteral("Ricci")};
    for (int r = 0; r < kRighe; ++r) {
      int c = 0;
      for (int i = 0; i < def.fields.size(); ++i) {
        const db::FieldDef& f = def.fields.at(i);
        if (f.type == QLatin1Char('+')) continue;
        const QString n = db::nomeSql(f.name);
        QVariant v;
        switch (f.type.unicode()) {
          case 'A':
            // Names in a mixed order, short texts elsewhere within the field's size;
            // a third of the optional texts left empty, as in a real register.
            if (n == QLatin1String("COGNOME_RAGSOC")) v = QStringLiteral("%1 %2").arg(cognomi[r % 6]).arg(r * 7919 % kRighe);
            else if (n == QLatin1String("NOME")) v = QStringLiteral("Nome %1").arg(r % 997);
            else if ((r + i) % 3) v = QStringLiteral("valore %1 di %2").arg(r).arg(i).left(qMax(1, f.size));
            break;
          case 'M': case 'F': v = r % 3 ? QVariant() : QVariant(QStringLiteral("Annotazione lunga della riga %1").arg(r)); break;
          case 'L': v = (r + i) % 2; break;
          case 'D': v = QDate(1950, 1, 1).addDays((r * 13 + i) % 25000).toString(Qt::ISODate); break;
          case '@': v = QStringLiteral("2020-05-06 10:20:30.000"); break;
          case '$': case '#': v = (r % 1000) * 1.25 + i; break;
          case 'N': v = 22.0; break;
          case 'S': case 'I': v = r % 500 + i; break;
          default: break;
        }
        q.bindValue(c++, v);
      }
      if (!q.exec()) qFatal("inserimento: %s", qPrintable(q.lastError().text()));
    }
    q.finish();
    tr.commit();
    return x;
  }();
  return *a;
}

sqlite3* apriBare() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(archivio().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  return db;
}

void BM_ScansioneTable(benchmark::State& state) {
  Archivio& a = archivio();
  for (auto _ : state) {
    db::Table t;
    t.setSession(&a.sessione);
    t.setTableName(QStringLiteral("SOGGETTI"));
    t.open();
    const int campi = int(t.definition().fields.size());
    qint64 n = 0;
    for (bool ok = t.first(); ok; ok = t.next())
      for (int c = 0; c < campi; ++c) {
        const QVariant v = t.value(c);
        benchmark::DoNotOptimize(v);
        ++n;
      }
    state.counters["valori"] = double(n);
  }
}

void BM_ScansioneBare(benchmark::State& state) {
  sqlite3* db = apriBare();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    // In the Table's own order, its primary (case-folded) index: the rows a scan hands out.
    sqlite3_prepare_v2(db,
                       ("SELECT " + archivio().colonne +
                        " FROM SOGGETTI ORDER BY MAIUSCOLO_COGNOME_RAGSOC, MAIUSCOLO_NOME, CODICE")
                           .c_str(),
                       -1, &st, nullptr);
    const int campi = sqlite3_column_count(st);
    qint64 n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int c = 0; c < campi; ++c) {
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
          case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
            break;
          default: break;
        }
        ++n;
      }
    sqlite3_finalize(st);
    state.counters["valori"] = double(n);
  }
  sqlite3_close(db);
}

void BM_AperturaTable(benchmark::State& state) {
  Archivio& a = archivio();
  size_t prima = 0, dopo = 0;
  int chiavi = 0;
  for (auto _ : state) {
    db::Table t;
    t.setSession(&a.sessione);
    t.setTableName(QStringLiteral("SOGGETTI"));
    prima = mallinfo2().uordblks;
    t.open();
    benchmark::DoNotOptimize(t.value(1));
    dopo = mallinfo2().uordblks;
    chiavi = t.recordCount();
  }
  state.counters["byte_tenuti"] = double(dopo - prima);
  state.counters["byte_per_chiave"] = double(dopo - prima) / chiavi;
}

void BM_SoloChiavi(benchmark::State& state) {
  sqlite3* db = apriBare();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    // The keys through the primary index the Table walks: its stored folded keys.
    sqlite3_prepare_v2(db, "SELECT CODICE FROM SOGGETTI ORDER BY MAIUSCOLO_COGNOME_RAGSOC, MAIUSCOLO_NOME, CODICE", -1, &st,
                       nullptr);
    std::vector<qint64> k;
    while (sqlite3_step(st) == SQLITE_ROW) k.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(k.data());
  }
  sqlite3_close(db);
}

BENCHMARK(BM_ScansioneTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScansioneBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AperturaTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoloChiavi)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    archivio();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  const std::string righe = std::to_string(kRighe) + " righe";
  r.confronta("scansione Table/SQLite nudo, " + righe, "BM_ScansioneTable", "BM_ScansioneBare", 2);
  r.confronta("apertura Table/sole chiavi, " + righe, "BM_AperturaTable", "BM_SoloChiavi", 2);
  benchmark::Shutdown();
  return r.esito("bench_db");
}
