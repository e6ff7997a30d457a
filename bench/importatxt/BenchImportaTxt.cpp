// The text import of 5,000 lines (reading the Windows-1252 file's lines, the split at
// the delimiter, the conversion by field type, the user codes drawn from the counter,
// one transaction) against inserting the same rows, already split, with one prepared
// statement of bare SQLite in one transaction on the same archive file, in the same
// run. The closing line gives the ratio; the aim is 3 or less.
// And a 60 MB file of one line, refused by the import's reading at its line limit,
// against a bare read of as many bytes from the same file: the refusal reads no more
// than the limit, so it costs what that read costs (aim 2 or less), whatever the
// file's size.

#include "archive/CreaArchivio.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "subjects/imports/TestoImportazione.h"
#include "support/Riepilogo.h"

#include <QApplication>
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

using namespace subjects::imports;

constexpr int kRighe = 5000;

struct Ambiente {
  QTemporaryDir dir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  QByteArray file;  // the text file's bytes
  QString rigaUnica;  // a 60 MB file of one line
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) ||
      !a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db"))))
    return a;
  shared::SystemPath = a.dir.path();
  a.rigaUnica = a.dir.filePath(QStringLiteral("riga unica.csv"));
  QFile unica(a.rigaUnica);
  if (!unica.open(QIODevice::WriteOnly)) return a;
  const QByteArray mega(1 << 20, 'a');
  for (int i = 0; i < 60; ++i) unica.write(mega);
  unica.close();
  for (int i = 0; i < kRighe; ++i)
    a.file += "Cognome " + QByteArray::number(i) + ";Nome;Via Roma " + QByteArray::number(i) + ";Forl\xEC;FC;01/02/1970\r\n";
  a.ok = true;
  return a;
}

// A fresh archive as the main window's data session (the counter is drawn there).
struct Archivio {
  QTemporaryDir dir, file;
  std::unique_ptr<shared::DatiMainForm> main = std::make_unique<shared::DatiMainForm>();
  bool ok = false;
  explicit Archivio(db::Session& sistema) {
    ok = main->SessionDATA.openLocal(dir.path()) &&
         archive::CreaTabelleArchivio(main->SessionDATA, sistema, file.path(), {}, false) == archive::EsitoCreazione::Eseguita;
    shared::ImpostaMainForm(main.get());
  }
  ~Archivio() { shared::ImpostaMainForm(nullptr); }
};

const QVector<CampoMappa> kMappa{{QStringLiteral("CAMPO0"), {}, QStringLiteral("COGNOME-RAGSOC"), 0},
                                 {QStringLiteral("CAMPO1"), {}, QStringLiteral("NOME"), 0},
                                 {QStringLiteral("CAMPO2"), {}, QStringLiteral("IDIRES"), 0},
                                 {QStringLiteral("CAMPO3"), {}, QStringLiteral("LDIRES"), 0},
                                 {QStringLiteral("CAMPO4"), {}, QStringLiteral("PDIRES"), 0},
                                 {QStringLiteral("CAMPO5"), {}, QStringLiteral("DDINAS"), 0}};

void BM_ImportaTesto(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("ambiente non disponibile");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    st.ResumeTiming();
    const TabellaValori v = DividiTestoDelimitato(RigheFile(a.file), 1, QStringLiteral(";"), QStringLiteral("NESSUNO"));
    int n = 0;
    QString e;
    if (!arch->ok || !ImportaSoggettiDaTesto(arch->main->SessionDATA, v, kMappa, QStringLiteral("Cliente"), &n, &e) || n != kRighe)
      st.SkipWithError(qPrintable(QStringLiteral("importazione non riuscita: ") + e));
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}

void BM_InserimentoSqliteNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) {
    st.SkipWithError("ambiente non disponibile");
    return;
  }
  // The rows already split and typed: only the insert is timed.
  const TabellaValori v = DividiTestoDelimitato(RigheFile(a.file), 1, QStringLiteral(";"), QStringLiteral("NESSUNO"));
  for (auto _ : st) {
    st.PauseTiming();
    auto arch = std::make_unique<Archivio>(a.sistema);
    st.ResumeTiming();
    QSqlQuery q(arch->main->SessionDATA.connection());
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, IDIRES, LDIRES, PDIRES, DDINAS, CODICEUTENTE, NATURA, "
                             "TIPOLOGIA, CLIENTI, FORNITORI, PROFESSIONISTI, IMPRESE, UTENTI, ALTRISOGGETTI) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int i = 0;
    for (const QStringList& r : v.righe) {
      for (int c = 0; c < 5; ++c) q.addBindValue(r[c]);
      q.addBindValue(QStringLiteral("1970-02-01"));
      q.addBindValue(QString::number(++i));
      q.addBindValue(QStringLiteral("PERSONA FISICA"));
      q.addBindValue(QStringLiteral("10000000"));
      q.addBindValue(QStringLiteral("SI"));
      for (int f = 0; f < 5; ++f) q.addBindValue(QStringLiteral("NO"));
      if (!q.exec()) st.SkipWithError("inserimento rifiutato");
    }
    q.exec(QStringLiteral("COMMIT"));
    q.finish();
    st.PauseTiming();
    arch.reset();
    st.ResumeTiming();
  }
}
void BM_RigaTroppoLunga(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  for (auto _ : st) {
    QFile f(a.rigaUnica);
    QByteArray letto;
    QString e;
    if (!f.open(QIODevice::ReadOnly) || LeggiFileTesto(f, QStringLiteral("riga unica.csv"), &letto, &e) != EsitoLettura::Rifiutato)
      return st.SkipWithError("il file non è stato rifiutato");
    st.counters["byte letti"] = double(f.pos());
  }
}

void BM_LetturaNudaDelLimite(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  for (auto _ : st) {
    QByteArray b(int(kRigaMassimaTesto + 1), Qt::Uninitialized);
    QFile f(a.rigaUnica);
    if (!f.open(QIODevice::ReadOnly) || f.read(b.data(), b.size()) != b.size()) return st.SkipWithError("lettura non riuscita");
    benchmark::DoNotOptimize(b.data());
  }
}

BENCHMARK(BM_ImportaTesto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RigaTroppoLunga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaNudaDelLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InserimentoSqliteNudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("importazione di " + std::to_string(kRighe) + " righe da testo/SQLite nudo", "BM_ImportaTesto",
              "BM_InserimentoSqliteNudo", 3);
  r.confronta("file di 60 MB in una riga rifiutato/lettura nuda di 1 MiB", "BM_RigaTroppoLunga", "BM_LetturaNudaDelLimite", 2);
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_importatxt");
}
