// The hypertext search over an archive of 100,000 subjects made from the factory
// dictionary, against the raw floor on the same file: a three-word search (the six
// searches into their memory tables and the report) against the bare FTS5 query of
// the same words; and a search with 1,000 hits, report (with each subject's contacts,
// as the program composes them), rich-text document and links table included,
// against the bare query reading the same fields of those rows in the report's order.

#include "archive/Dizionario.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "subjects/DescrizioniSoggetto.h"
#include "subjects/ricerca/RicercaIpertestuale.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kSoggetti = 100000;
// 20 surnames x 20 names x 10 towns: a surname, a name and a town together match
// 100,000 / 4,000 = 25 subjects; a lot of the notes ("lotto007") 1,000.
const char* const kCognomi[] = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino",
                                "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo",
                                "Lombardi", "Moretti"};
const char* const kNomi[] = {"Mario", "Luca", "Giulia", "Anna", "Marco", "Sara", "Paolo", "Elena", "Andrea", "Chiara",
                             "Davide", "Laura", "Matteo", "Marta", "Simone", "Silvia", "Stefano", "Valentina", "Fabio", "Irene"};
const char* const kComuni[] = {"Forlì", "Cesena", "Rimini", "Ravenna", "Faenza", "Imola", "Lugo", "Cervia", "Riccione", "Cattolica"};
const char* const kTreParole = "ROSSI MARIO FORLÌ";
const char* const kMatchTreParole = "\"rossi\"* AND \"mario\"* AND \"forlì\"*";

struct Archivio {
  QTemporaryDir sistemaDir, cartella;
  db::Session sistema{QStringLiteral("BenchSistema")};
  db::Session dati{QStringLiteral("BenchRicerca")};
  QString file;
  bool ok = false;
};

std::unique_ptr<Archivio> gArchivio;

Archivio& archivio() {
  if (gArchivio) return *gArchivio;
  gArchivio = std::make_unique<Archivio>();
  Archivio& a = *gArchivio;
  const QString sistema = a.sistemaDir.path() + QStringLiteral("/sistema.db");
  QVector<db::TableDef> tabelle;
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), sistema) || !a.sistema.openFile(sistema) ||
      !archive::LeggiDizionario(a.sistema, {}, &tabelle) || !a.dati.openLocal(a.cartella.path()))
    return a;
  for (const db::TableDef& t : tabelle)
    if (!a.dati.createTable(t)) return a;
  db::Transaction tr(a.dati, QStringLiteral("riempimento"));
  QSqlQuery q(a.dati.connection());
  q.prepare(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, NATURA, LDIRES, IDIRES, NOTE, TELUFF1, EMAIL1) "
                           "VALUES (?, ?, 'PERSONA FISICA', ?, ?, ?, ?, ?)"));
  for (int i = 0; i < kSoggetti; ++i) {
    const QString cognome = QString::fromUtf8(kCognomi[i % 20]);
    q.bindValue(0, cognome.toUpper());
    q.bindValue(1, QString::fromUtf8(kNomi[(i / 20) % 20]).toUpper());
    q.bindValue(2, QString::fromUtf8(kComuni[(i / 400) % 10]));
    q.bindValue(3, QStringLiteral("Via Garibaldi %1").arg(i % 300));
    q.bindValue(4, QStringLiteral("Cliente dal %1, lotto%2").arg(1990 + i % 30).arg(i % 100, 3, 10, QLatin1Char('0')));
    q.bindValue(5, QStringLiteral("0543 %1").arg(100000 + i));
    q.bindValue(6, QStringLiteral("%1.%2@example.com").arg(cognome.toLower()).arg(i));
    if (!q.exec()) return a;
  }
  q.finish();
  if (!tr.commit()) return a;
  subjects::ricerca::ImpostaParoleVuote(archive::ParoleVuote());
  subjects::ricerca::ImpostaContattiSoggetto([] {
    return subjects::ricerca::ContattiSoggettoFn([](const subjects::ricerca::Riga& r) {
      return subjects::ComponiContattiSoggetto(subjects::ricerca::LettoreRiga(r), {});
    });
  });
  a.file = a.cartella.filePath(db::Session::nomeFileArchivio());
  a.ok = true;
  return a;
}

sqlite3* apriBare() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(archivio().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  return db;
}

subjects::ricerca::EsitoRicerca cerca(const char* testo) {
  return subjects::ricerca::EseguiRicerca(archivio().dati, QString::fromUtf8(testo), subjects::ricerca::Ambito{1, true, true});
}

void BM_RicercaTreParole(benchmark::State& state) {
  if (!archivio().ok) return state.SkipWithError("archivio non preparato");
  int trovati = 0;
  for (auto _ : state) {
    const auto e = cerca(kTreParole);
    trovati = int(e.resoconto.collegamenti.size());
    benchmark::DoNotOptimize(trovati);
  }
  state.counters["caratteri_collegati"] = trovati;
}

// The bare query: the FTS5 table of the same file, the same words, every row read.
void bare(benchmark::State& state, const char* match, const char* colonne, const char* ordine = "") {
  if (!archivio().ok) return state.SkipWithError("archivio non preparato");
  sqlite3* db = apriBare();
  const QByteArray sql = QByteArray("SELECT ") + colonne +
                         " FROM SOGGETTI WHERE CODICE IN (SELECT rowid FROM SOGGETTI_FTS WHERE SOGGETTI_FTS MATCH ?)" + ordine;
  int righe = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, match, -1, SQLITE_STATIC);
    righe = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++righe;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  state.counters["righe"] = righe;
}

void BM_FTS5TreParole(benchmark::State& state) { bare(state, kMatchTreParole, "CODICE"); }

void BM_Resoconto1000(benchmark::State& state) {
  if (!archivio().ok) return state.SkipWithError("archivio non preparato");
  int righe = 0;
  for (auto _ : state) {
    const auto e = cerca("LOTTO007");
    QTextDocument doc;
    subjects::ricerca::RiempiDocumento(doc, e.resoconto);
    subjects::ricerca::ScriviCollegamenti(archivio().dati, e.resoconto.collegamenti);
    righe = int(e.resoconto.paragrafi.size() / 2);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.counters["soggetti"] = righe;
}

// The fields the report is made of: the searched ones, and those of the identity and
// addresses the contacts add; in the report's order.
void BM_FTS5Mille(benchmark::State& state) {
  bare(state, "\"lotto007\"*",
       "COGNOME_RAGSOC, NOME, NOTE, LEGALI, LDINAS, LDIRES, LSEDELEG, LSEDEOPE, IDIRES, ISEDELEG, ISEDEOPE, "
       "TESTOLIBERO1, TESTOLIBERO2, TESTOLIBERO3, TESTOLIBERO4, TESTOLIBERO5, TELUFF1, TELUFF2, TELUFF3, FAXUFF, "
       "TELABI1, TELABI2, CELLULARE1, CELLULARE2, EMAIL1, EMAIL2, CONTATTOSKYPE, PEC, NATURA, CODFIS, CODICE, SESSO, "
       "PDINAS, DDINAS, PDIRES, NCIVICODIRES, PSEDELEG, NCIVICOSEDELEG, PSEDEOPE, NCIVICOSEDEOPE, TRIBUNALE, REGIMP, "
       "REA, PIVA",
       " ORDER BY COGNOME_RAGSOC, NOME, CODICE");
}

BENCHMARK(BM_RicercaTreParole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FTS5TreParole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resoconto1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FTS5Mille)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  prestazioni::InizializzaATurni(argc, argv, 5);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    archivio();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  const std::string soggetti = std::to_string(kSoggetti) + " soggetti";
  r.confronta("ricerca di tre parole su " + soggetti + "/FTS5 nudo", "BM_RicercaTreParole", "BM_FTS5TreParole", 2);
  r.confronta("resoconto di 1.000 risultati su " + soggetti + "/FTS5 nudo delle stesse righe", "BM_Resoconto1000",
              "BM_FTS5Mille", 3);
  gArchivio.reset();
  benchmark::Shutdown();
  return r.esito("bench_ricerca");
}
