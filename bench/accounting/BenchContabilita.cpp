// Booking a year of fee notes (issue with a first collection, then the final
// collection) against inserting the same journal lines with one prepared statement of
// bare SQLite in one transaction; and the year-end closing of a large year against a
// bare grouped sum of its lines. Both on the same archive file, in the same run; the
// closing lines give the ratios, the aim is 3 or less.

#include "accounting/posting/Chiusura.h"
#include "accounting/posting/Emissione.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziContabilita.h"
#include "support/Riepilogo.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
// The build can supply the path of the factory database; this fallback keeps the file compiling
// when it does not.
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kParcelle = 5000;  // a studio's year
// annoGrande writes two lines per entry and halves this figure, so it must stay even: 40000 lines
// are 20000 balanced entries.
constexpr int kRigheAnno = 40000;

// The folder is declared before the session on purpose: members are destroyed in reverse order, so
// the session goes first and the folder holding its file is removed after it.
struct Ambiente {
  QTemporaryDir dir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Built at the first call and then reused by the benchmarks. A failed preparation is kept in ok
// and not tried again, so each caller has to test ok before trusting the result.
Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  // The benchmarks work on a private copy, which leaves the factory file untouched. If the copy
  // fails, the open is not attempted.
  a.ok = QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) &&
         a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db")));
  shared::SystemPath = a.dir.path();
  return a;
}

// One throwaway archive, built anew for each iteration because the postings and the closing write
// into it. The session is declared after the folders and so is destroyed before they are removed.
struct Archivio {
  QTemporaryDir dir, file;
  std::unique_ptr<db::Session> s = std::make_unique<db::Session>(QStringLiteral("BenchArchivio"));
  bool ok = false;
  QVector<qint64> documenti;
  explicit Archivio(db::Session& sistema) {
    ok = s->openLocal(dir.path()) &&
         archive::CreaTabelleArchivio(*s, sistema, file.path(), {}, false) == archive::EsitoCreazione::Eseguita;
  }
  // Fee notes numbered and issued, each with fees, fund, VAT, withholding and a
  // first collection of 500.00, the rest 618.80 still to collect.
  bool parcelle() {
    // One transaction covers all the notes, and the commit is reached only when every insert went
    // through. The first refusal ends the loop and the method returns false.
    db::Transaction t(*s, QStringLiteral("parcelle"));
    for (int i = 0; i < kParcelle && ok; ++i) {
      db::Query q(s.get());
      // The totals hang together: fees 1000 + expenses 50 + fund 40 + VAT 228.80 (22% of 1040) =
      // 1318.80; less the withholding of 200 that is 1118.80; less the first collection of 500 it
      // leaves the balance of 618.80. Change one and the others, the detail lines and kRighe must
      // follow.
      q.setSql(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, DATA, CODICECLIENTE, NUMDOCUMENTO, STAMPATA, "
                              "TOTALEDOCUMENTO, NETTOAPAGARE, TOTALERITACC, TOTALEIVA, TOTALECASSA, IMPORTOPRIMOINCASSO, "
                              "CONTOPRIMOINCASSO, SALDO) VALUES (2020, 'Parcella emessa', ?, 1, ?, ?, 1318.80, 1118.80, "
                              "200, 228.80, 40, 500, '01.01.01', 618.80) RETURNING IDUNICO"));
      // The remainder keeps the dates within 2020: offset 359 is 25 December, and note 361 starts
      // again from 1 January.
      q.addBind(QDate(2020, 1, 1).addDays(i % 360));
      q.addBind(i + 1);
      q.addBind(true);
      ok = q.exec();
      // The key returned by the insert ties the two detail lines to their note, and is kept so
      // that both benchmarks can walk the notes in order of creation.
      const qint64 id = q.lastInsertId().toLongLong();
      documenti.append(id);
      ok = ok && s->execute(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, COMPENSONETTO, CODICEALFACP) VALUES "
                                           "(?, 1, 1000, '04.01.01'), (?, 2, 50, '01.04.09')"),
                            {id, id});
    }
    return ok && t.commit();
  }
};

// Times the application's own posting code. Building the archive and its notes happens with the
// clock stopped, so what is measured is two postings and one balance update for each note, plus
// the commit.
void BM_RegistrazioneParcelleEIncassi(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    if (!a.ok || !arch->ok || !arch->parcelle()) st.SkipWithError("preparazione non riuscita");
    st.ResumeTiming();
    // The year's postings in one transaction, as the floor writes its lines in one.
    db::Transaction t(*arch->s, QStringLiteral("anno di parcelle"));
    for (qint64 d : std::as_const(arch->documenti)) {
      QString e;
      if (!accounting::RegistraEmissioneParcella(*arch->s, d, &e)) st.SkipWithError("emissione non registrata");
      arch->s->execute(QStringLiteral("UPDATE FATTURE SET SALDO = 0 WHERE IDUNICO = ?"), {d});
      // 618.80 is what remains of the net 1118.80 after the 500 already collected, so this
      // collection settles the note.
      if (!accounting::RegistraIncassoParcella(*arch->s, {d, QStringLiteral("01.02.01"), 618.80, QDate(2020, 12, 20), 0}, &e))
        st.SkipWithError("incasso non registrato");
    }
    t.commit();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

// The lines the postings above write for one fee note: account, side, amount, order.
struct RigaNuda {
  // An empty account means that the line is booked on the client instead.
  const char* conto;
  const char* segno;
  double importo;
  int ordine;
  // Position of the entry among the five of one note, from 0 to 4; it is added to the running
  // number to get NUMERO.
  int movimento;
};
const RigaNuda kRighe[] = {
    {"", "DARE", 1118.80, 1, 0},        {"02.03.01", "AVERE", 1118.80, 2, 0}, {"01.01.01", "DARE", 500, 1, 1},
    {"01.04.01", "DARE", 89.38, 2, 1},   {"03.06.05", "DARE", 0.01, 3, 1},     {"01.04.09", "AVERE", 22.35, 5, 1},
    {"04.01.01", "AVERE", 446.91, 6, 1}, {"02.01.02", "AVERE", 102.25, 7, 1},  {"02.02.01", "AVERE", 17.88, 8, 1},
    {"02.03.01", "DARE", 500, 1, 2},     {"", "AVERE", 500, 2, 2},             {"01.02.01", "DARE", 618.80, 1, 3},
    {"01.04.01", "DARE", 110.62, 2, 3},  {"01.04.09", "AVERE", 27.65, 5, 3},   {"04.01.01", "AVERE", 553.09, 6, 3},
    {"02.01.02", "AVERE", 126.55, 7, 3}, {"02.02.01", "AVERE", 22.12, 8, 3},   {"04.03.01", "AVERE", 0.01, 9, 3},
    {"02.03.01", "DARE", 618.80, 1, 4},  {"", "AVERE", 618.80, 2, 4}};

// The floor for the postings: the archive is prepared in the same way, then 5000 x 20 = 100000
// ready-made lines are written with no calculation or lookup.
void BM_InserimentoRigheNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    if (!a.ok || !arch->ok || !arch->parcelle()) st.SkipWithError("preparazione non riuscita");
    st.ResumeTiming();
    QSqlQuery q(arch->s->connection());
    // Without an explicit transaction SQLite would commit each insert by itself, and the floor
    // would measure commits instead of writes.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, IDCONTO, "
                             "IDCLIENTEFORNITORE, SEGNO, IMPORTO, IDFATTURA, PROGRESSIVO, STAMPATO, MOVIMENTOCHIUSURA, "
                             "MOVIMENTOAPERTURA, CHIUSURAPATRIMONIALE, STAMPATOIVA) "
                             "VALUES (2020, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, '=', 0, 0, 0, 0, 0)"));
    int numero = 0;
    for (qint64 d : std::as_const(arch->documenti)) {
      for (const RigaNuda& r : kRighe) {
        // The first note takes numbers 1 to 5, the second 6 to 10, and so on.
        q.addBindValue(numero + r.movimento + 1);
        q.addBindValue(r.ordine);
        q.addBindValue(QStringLiteral("2020-05-14"));
        q.addBindValue(QStringLiteral("Incasso parcella n. 1 del 14/05/2020 (ROSSI MARIO)"));
        q.addBindValue(QString::fromLatin1(r.conto));
        // A line without an account carries client 1, the same client the notes were issued to.
        q.addBindValue(*r.conto ? 0 : 1);
        q.addBindValue(QString::fromLatin1(r.segno));
        q.addBindValue(r.importo);
        q.addBindValue(d);
        if (!q.exec()) st.SkipWithError("inserimento rifiutato");
      }
      numero += 5;
    }
    q.exec(QStringLiteral("COMMIT"));
    // Ends the statement while its connection still exists, since the archive is dropped just
    // below.
    q.finish();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

// A large year: balanced two-line entries over the chart's accounts and a few subjects.
bool annoGrande(db::Session& s) {
  static const char* conti[] = {"01.01.01", "01.02.01", "03.01.01", "04.01.01", "02.01.01", "02.01.02", "01.04.01"};
  QSqlQuery q(s.connection());
  q.exec(QStringLiteral("BEGIN"));
  q.prepare(QStringLiteral("INSERT INTO MOVIMENTI (ANNO, NUMERO, ORDINE, DATA, DESCRIZIONE, CONTOALFA, IDCONTO, "
                           "IDCLIENTEFORNITORE, SEGNO, IMPORTO, IDFATTURA, PROGRESSIVO, STAMPATO, MOVIMENTOCHIUSURA, "
                           "MOVIMENTOAPERTURA, CHIUSURAPATRIMONIALE, STAMPATOIVA) "
                           "VALUES (2020, ?, ?, '2020-06-01', 'Giroconto', ?, 1, ?, ?, ?, 0, '=', 0, 0, 0, 0, 0)"));
  bool ok = true;
  for (int i = 0; i < kRigheAnno / 2 && ok; ++i)
    for (int lato = 0; lato < 2 && ok; ++lato) {
      // On every fourth entry the credit line goes to subject 1 and has no account, so the year
      // holds both kinds of line.
      const bool soggetto = lato == 1 && i % 4 == 0;
      q.addBindValue(i + 1);
      q.addBindValue(lato + 1);
      // The credit side sits three places further round the seven accounts, so the two sides never
      // meet on the same one: entry i = 1 debits 01.02.01 and credits 02.01.01.
      q.addBindValue(soggetto ? QString() : QString::fromLatin1(conti[(i + lato * 3) % 7]));
      q.addBindValue(soggetto ? 1 : 0);
      q.addBindValue(lato ? QStringLiteral("AVERE") : QStringLiteral("DARE"));
      // Depends on the entry and not on the side, so both lines carry the same amount, from 10 to
      // 106.
      q.addBindValue(10.0 + i % 97);
      ok = q.exec();
    }
  q.exec(QStringLiteral("COMMIT"));
  return ok;
}

// Each iteration closes a freshly filled year, and the clock runs for the closing call alone.
void BM_ChiusuraConti(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    if (!a.ok || !arch->ok || !annoGrande(*arch->s)) st.SkipWithError("preparazione non riuscita");
    st.ResumeTiming();
    if (accounting::ChiusuraConti(*arch->s, 2020) != accounting::EsitoChiusura::Eseguita)
      st.SkipWithError("chiusura non riuscita");
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

void BM_SommaRaggruppataNuda(benchmark::State& st) {
  Ambiente& a = ambiente();
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    if (!a.ok || !arch->ok || !annoGrande(*arch->s)) st.SkipWithError("preparazione non riuscita");
    st.ResumeTiming();
    QSqlQuery q(arch->s->connection());
    // SQLite yields grouped rows as they are stepped, so the loop below has to read them to the
    // end for the whole sum to be paid for.
    q.exec(QStringLiteral("SELECT CONTOALFA, SEGNO, SUM(IMPORTO) FROM MOVIMENTI WHERE ANNO = 2020 GROUP BY CONTOALFA, SEGNO"));
    double somma = 0;
    while (q.next()) somma += q.value(2).toDouble();
    // Keeps the total in use, so the compiler cannot discard the work that produced it.
    benchmark::DoNotOptimize(somma);
    q.finish();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

BENCHMARK(BM_RegistrazioneParcelleEIncassi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InserimentoRigheNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChiusuraConti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaRaggruppataNuda)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The names passed as strings must match the registered functions exactly; rename a benchmark
  // and its comparison has to be changed too.
  r.confronta("registrazione di " + std::to_string(kParcelle) + " parcelle e incassi/righe inserite nude",
              "BM_RegistrazioneParcelleEIncassi", "BM_InserimentoRigheNudo", 3);
  r.confronta("chiusura dei conti di " + std::to_string(kRigheAnno) + " righe/somma raggruppata nuda", "BM_ChiusuraConti",
              "BM_SommaRaggruppataNuda", 3);
  // Closes the system session and removes its folder while the Qt application object is still
  // alive; left to static destruction this would happen after main has ended.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_accounting");
}
