// A db::Table over a 100,000-row table shaped like SOGGETTI (40 fields of mixed
// types) against the raw floor on the same file: the whole scan against SQLite's own
// API stepping and reading every column, and the open against reading the ordered
// keys alone. The closing summary gives both ratios and the memory the open holds.

#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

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
};

db::TableDef soggetti() {
  db::TableDef t;
  t.name = QStringLiteral("SOGGETTI");
  t.fields.append({QStringLiteral("CODICE"), QLatin1Char('+'), 0});
  const char* testi[] = {"COGNOME-RAGSOC", "NOME", "CODICEUTENTE", "CODFIS", "PIVA", "LDINAS", "PDINAS", "LDIRES",
                         "PDIRES", "CAPDIRES", "IDIRES", "NCIVICODIRES", "TELUFF1", "CELLULARE1", "EMAIL1", "PEC",
                         "IBAN", "TIPOLOGIA", "LOGIN", "NATURA"};
  for (const char* n : testi) t.fields.append({QString::fromLatin1(n), QLatin1Char('A'), 60});
  for (const char* n : {"NOTE", "LEGALI", "TESTOLIBERO1"}) t.fields.append({QString::fromLatin1(n), QLatin1Char('M'), 0});
  for (const char* n : {"CALCCODICE", "ISADMIN", "SPLITPAYMENT", "SOGGETTORA"})
    t.fields.append({QString::fromLatin1(n), QLatin1Char('L'), 0});
  for (const char* n : {"DDINAS", "DATAPRIVACY", "VALIDITADOC", "DATAALBO"})
    t.fields.append({QString::fromLatin1(n), QLatin1Char('D'), 0});
  for (const char* n : {"CAPSOC", "ASSICURAZIONEMASSIMALE", "COSTOORARIO", "SALDO"})
    t.fields.append({QString::fromLatin1(n), QLatin1Char('#'), 2});
  for (const char* n : {"IDLEGALE", "VISUALIZZAZIONEAGENDA", "TODOLISTINDEX"})
    t.fields.append({QString::fromLatin1(n), QLatin1Char('I'), 0});
  t.fields.append({QStringLiteral("AGENDALASTUPDATE"), QLatin1Char('@'), 0});
  t.fields.append({QStringLiteral("ALIQUOTAIVA"), QLatin1Char('N'), 0});
  db::IndexDef nome;
  nome.name = QStringLiteral("NomeIndex");
  nome.fields = {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOME")};
  nome.caseInsensitive = true;
  t.indexes = {nome};
  return t;
}

Archivio& archivio() {
  static std::unique_ptr<Archivio> a = [] {
    auto x = std::make_unique<Archivio>();
    QString e;
    if (!x->sessione.openLocal(x->cartella.path(), &e) || !x->sessione.createTable(soggetti(), &e)) qFatal("%s", qPrintable(e));
    x->file = x->cartella.filePath(db::Session::nomeFileArchivio());
    const db::TableDef def = soggetti();
    QStringList nomi, segni;
    for (int i = 1; i < def.fields.size(); ++i) {
      nomi << db::nomeSql(def.fields.at(i).name);
      segni << QStringLiteral("?");
    }
    db::Transaction tr(x->sessione, QStringLiteral("riempimento"));
    QSqlQuery q(x->sessione.connection());
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (%1) VALUES (%2)").arg(nomi.join(u','), segni.join(u',')));
    const QString cognomi[] = {QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
                               QStringLiteral("Romano"), QStringLiteral("Colombo"), QStringLiteral("Ricci")};
    for (int r = 0; r < kRighe; ++r) {
      int c = 0;
      for (int i = 1; i < def.fields.size(); ++i, ++c) {
        const QChar tipo = def.fields.at(i).type;
        QVariant v;
        switch (tipo.unicode()) {
          case 'A':
            v = i == 1 ? QStringLiteral("%1 %2").arg(cognomi[r % 6]).arg(r * 7919 % kRighe)
                       : QStringLiteral("valore %1 di %2").arg(r).arg(i);
            break;
          case 'M': v = r % 3 ? QVariant() : QVariant(QStringLiteral("Annotazione lunga della riga %1").arg(r)); break;
          case 'L': v = (r + i) % 2; break;
          case 'D': v = QDate(1950, 1, 1).addDays((r * 13 + i) % 25000).toString(Qt::ISODate); break;
          case '#': v = (r % 1000) * 1.25 + i; break;
          case 'I': v = r % 500 + i; break;
          case '@': v = QStringLiteral("2020-05-06 10:20:30.000"); break;
          default: v = 22.0;
        }
        q.bindValue(c, v);
      }
      if (!q.exec()) qFatal("inserimento");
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
    sqlite3_prepare_v2(db, "SELECT * FROM SOGGETTI ORDER BY CODICE", -1, &st, nullptr);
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
    t.setIndexName(QStringLiteral("NomeIndex"));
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
    sqlite3_prepare_v2(db, "SELECT CODICE FROM SOGGETTI ORDER BY COGNOME_RAGSOC COLLATE NOCASE, NOME COLLATE NOCASE, CODICE",
                       -1, &st, nullptr);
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
  archivio();
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  auto rapporto = [&](const char* a, const char* b) { return r.rapporto(a, b); };
  std::printf("riepilogo: scansione Table/SQLite nudo = %.2f (obiettivo <= 2), apertura Table/sole chiavi = %.2f "
              "(obiettivo <= 2), %d righe\n",
              rapporto("BM_ScansioneTable", "BM_ScansioneBare"), rapporto("BM_AperturaTable", "BM_SoloChiavi"), kRighe);
  benchmark::Shutdown();
  return 0;
}
