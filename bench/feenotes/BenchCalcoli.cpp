// The totals run of a fee note of 500 lines (Calcoli: options, VAT codes, closing
// lines, lines, summary rebuilt, document row written, in one transaction) against
// bare prepared statements doing the same reads and writes on the same archive, on
// SQLite, in the same run. The closing line gives the ratio; the aim is 2 or less.

#include "archive/Dizionario.h"
#include "feenotes/Calcoli.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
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

constexpr int kRighe = 500;

// The temporary directories are declared before the sessions, so they are removed only after the
// sessions have been destroyed.
struct Ambiente {
  QTemporaryDir sistemaDir, archivioDir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  shared::DatiMainForm main;
  qint64 documento = 0;
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Stops at the first step that fails and returns false; the caller stores the answer in ok. The
// global form is set only at the very end, so a failed setup never publishes a half-built
// environment.
bool prepara(Ambiente& a) {
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.sistemaDir.path() + QStringLiteral("/sistema.db")) ||
      !a.sistema.openFile(a.sistemaDir.path() + QStringLiteral("/sistema.db")))
    return false;
  QVector<db::TableDef> tabelle;
  if (!archive::LeggiDizionario(a.sistema, {}, &tabelle)) return false;
  db::Session& s = a.main.SessionDATA;
  if (!s.openLocal(a.archivioDir.path())) return false;
  // Of all the definitions in the dictionary only six tables are created, the ones needed by the
  // run and by the current user.
  for (const db::TableDef& t : tabelle)
    for (const char* n : {"FATTURE", "DETTAGLI", "RIEPILOGOIVA", "TABELLAIVA", "PARAMETRI", "SOGGETTI"})
      if (t.name == QLatin1String(n) && !s.createTable(t)) return false;
  // The chain stops at the first failed insert. Codes 22 and 10 carry a rate and have the
  // withholding, fund and contribution flags set; E15 has a zero rate and all of them off, so the
  // lines fall into different cases of the calculation.
  bool ok = s.execute(QStringLiteral("INSERT INTO TABELLAIVA (CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, RITACCONTO, "
                                     "CASSAPREVIDENZA, CONTRIBUTOINPS, FORFETTONE) VALUES ('22', '22%', 22, 1, 1, 1, 0), "
                                     "('10', '10%', 10, 1, 1, 1, 0), ('E15', 'Escluso art.15', 0, 0, 0, 0, 0)")) &&
            s.execute(QStringLiteral("INSERT INTO PARAMETRI (ALIQUOTAIVA) VALUES ('22')")) &&
            s.execute(QStringLiteral("INSERT INTO SOGGETTI (LOGIN, PERMESSI) VALUES ('BENCH', '7777777777777777')")) &&
            s.execute(QStringLiteral("INSERT INTO FATTURE (TIPODOCUMENTO, DATA, CALCOLACASSA, ALIQUOTACASSA, CALCOLARA, "
                                     "ALIQUOTARA, ALIQUOTAIVACASSA) VALUES ('Parcella emessa', '2020-05-14', 1, 4, 1, 20, '22')"));
  if (!ok) return false;
  // The table was just created and holds one document, so its identifier is taken to be 1. The
  // lines inserted below use the same 1 in PARCELLA.
  a.documento = 1;
  db::Transaction t(s, QStringLiteral("righe"));
  for (int i = 1; i <= kRighe; ++i) {
    const char* codice = i % 5 == 0 ? "E15" : (i % 3 == 0 ? "10" : "22");
    // Gross and net are the same, 10 plus the line number: 11 for the first line, 510 for the
    // last, 130,250 in all.
    if (!s.execute(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, CODICEIVA, COMPENSOLORDO, COMPENSONETTO, "
                                  "CALCOLARA, CALCOLACASSA, CALCOLAINPS, CONGLOBAMENTO, TEMPN1) VALUES (1, ?, ?, ?, ?, 1, 1, 0, 1, 0)"),
                   {i, QString::fromLatin1(codice), 10.0 + i, 10.0 + i}))
      return false;
  }
  if (!t.commit()) return false;
  // Opens SOGGETTI as the current user's table; its only row is the BENCH login inserted above.
  a.main.TableUTENTECORRENTE.setSession(&s);
  a.main.TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
  if (!a.main.TableUTENTECORRENTE.open()) return false;
  // Stores a pointer to this environment for the code that reaches the main form globally, so main
  // must clear it before the environment is freed.
  shared::ImpostaMainForm(&a.main);
  return true;
}

// Prepared once and kept even when it fails, so the second benchmark reports the same error
// without repeating the setup. Both call it before their loop, outside the measured time.
Ambiente& ambiente() {
  if (!gAmbiente) {
    gAmbiente = std::make_unique<Ambiente>();
    gAmbiente->ok = prepara(*gAmbiente);
  }
  return *gAmbiente;
}

void BM_Calcoli(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    state.SkipWithError("archivio di prova non preparato");
    return;
  }
  // One object serves all the iterations; each pass recalculates the same document and replaces
  // its summary, so the amount of data does not grow.
  feenotes::Calcoli c(a.main.SessionDATA);
  for (auto _ : state)
    if (!c.esegui(a.documento) || !c.eseguito()) state.SkipWithError("Calcoli non riuscito");
}
// Registered first, so in a normal run it has finished before the direct statements overwrite the
// document's totals with plain sums.
BENCHMARK(BM_Calcoli)->Unit(benchmark::kMillisecond);

// The same statements on the bare connection: document options, VAT codes, closing
// lines, conglomerated fees, the lines, the summary deleted and written again, the
// document row; the arithmetic is left out, so this is the floor.
void BM_IstruzioniDirette(benchmark::State& state) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    state.SkipWithError("archivio di prova non preparato");
    return;
  }
  QSqlDatabase db = a.main.SessionDATA.connection();
  // All the statements are prepared once, before the loop, and share one connection, so the
  // measured time holds only binding, execution and reading.
  QSqlQuery opzioni(db), codici(db), chiuse(db), somma(db), righe(db), cancella(db), inserisci(db), documento(db);
  opzioni.prepare(QStringLiteral("SELECT DATA, FATTUREACCONTO, CALCOLAINPS, ALIQUOTAINPS, CALCOLACASSA, ALIQUOTACASSA, "
                                 "CALCOLARA, ALIQUOTARA, SPLITPAYMENT, ALIQUOTAIVACASSA FROM FATTURE WHERE IDUNICO = ?"));
  codici.prepare(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, FORFETTONE, RITACCONTO, "
                                "CASSAPREVIDENZA, CONTRIBUTOINPS FROM TABELLAIVA"));
  // The lines are numbered 1 to 500, so nothing matches 999 or 1000: the query is paid for, but
  // its loop below has no rows to read.
  chiuse.prepare(QStringLiteral("SELECT IDUNICO, ORDINE, SCONTO, COMPENSOLORDO, COMPENSONETTO, DESCRIZIONE FROM DETTAGLI "
                                "WHERE PARCELLA = ? AND ORDINE IN (999, 1000) ORDER BY ORDINE, IDUNICO"));
  righe.prepare(QStringLiteral("SELECT IDUNICO, COMPENSONETTO, COMPENSOLORDO, CODICEIVA, CALCOLARA, CALCOLACASSA, "
                               "CALCOLAINPS, TEMPN1, TOTALEIVA FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
  cancella.prepare(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"));
  inserisci.prepare(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, PERCENTUALE, IMPONIBILE, "
                                   "IMPORTOIVA) VALUES (?, ?, ?, ?, ?, ?)"));
  documento.prepare(QStringLiteral("UPDATE FATTURE SET COMPENSONETTO = ?, COMPENSOLORDO = ?, SCONTO = ?, TOTALEIVA = ?, "
                                   "TOTALECASSA = ?, TOTALERITACC = ?, TOTALEDOCUMENTO = ?, NETTOAPAGARE = ?, "
                                   "IMPONIBILE_IVA = ?, IMPONIBILECASSA = ?, IMPONIBILE_RA_CASSA = ?, IMPONIBILE_INPS = ?, "
                                   "TOTALEINPS = ?, TOTALEESENTE = ?, TOTALEESCLUSO = ?, TOTALENONIMPONIBILE = ?, "
                                   "TOTALESPESEIMPONIBILI = ? WHERE IDUNICO = ?"));
  for (auto _ : state) {
    db.transaction();
    opzioni.addBindValue(a.documento);
    opzioni.exec();
    // The empty body still steps through the result, so the row is fetched and the statement
    // reaches its end before the next pass binds it again.
    while (opzioni.next()) {
    }
    chiuse.addBindValue(a.documento);
    chiuse.exec();
    while (chiuse.next()) {
    }
    codici.exec();
    while (codici.next()) benchmark::DoNotOptimize(codici.value(2));
    double netto = 0;
    righe.addBindValue(a.documento);
    righe.exec();
    while (righe.next()) netto += righe.value(1).toDouble();
    // Deleting first keeps the summary at three rows however many iterations run.
    cancella.addBindValue(a.documento);
    cancella.exec();
    // Every code gets the same rate and the same total, because here only the cost of the three
    // inserts counts. The inner loop binds the six values in the order of the placeholders.
    for (const char* c : {"22", "10", "E15"}) {
      for (const QVariant& v : QVariantList{a.documento, QString::fromLatin1(c), QString(), 22.0, netto, 0.0})
        inserisci.addBindValue(v);
      inserisci.exec();
    }
    // Seventeen columns are set, all to the same sum; the eighteenth value is the identifier in
    // the WHERE clause, so it has to be bound last.
    for (int i = 0; i < 17; ++i) documento.addBindValue(netto);
    documento.addBindValue(a.documento);
    documento.exec();
    db.commit();
  }
}
BENCHMARK(BM_IstruzioniDirette)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("Calcoli su " + std::to_string(kRighe) + " righe/istruzioni dirette", "BM_Calcoli", "BM_IstruzioniDirette", 2);
  // The global pointer is cleared before the environment it points to is destroyed, and both steps
  // come while the QCoreApplication still exists.
  shared::ImpostaMainForm(nullptr);
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_feenotes");
}
