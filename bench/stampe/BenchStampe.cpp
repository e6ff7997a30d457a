// Two of the main window's commands against a floor doing the same work in the same
// run: copying 5,000 subjects from another archive (the look-ups by tax code, the
// user codes, one transaction) against bare prepared statements doing the same
// look-ups and inserts on the same two SQLite files (aim 3 or less); formatting
// 20,000 rows of six amount columns of an exported workbook against bare
// sheet::CartellaXlsx reading the same texts and writing the same numbers and
// formats (aim 2 or less).

#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/FormattaExcel.h"
#include "subjects/imports/ImportaDaAltroArchivio.h"
#include "support/Riepilogo.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

namespace {

constexpr int kSoggetti = 5000;
constexpr int kRighe = 20000;
constexpr int kColonne = 6;

// Pads the number to four digits, so subject 7 gets RSSMRA80A01H0007. The 5,000 codes are all
// different, which means a look-up by tax code in a new destination archive finds no subject
// copied before it.
QString codiceFiscale(int i) { return QStringLiteral("RSSMRA80A01H%1").arg(i, 4, 10, QLatin1Char('0')); }

// Built once and shared by the four benchmarks. The folder is declared before the session because
// members are destroyed in reverse order: the session goes first, then the folder holding its
// file.
struct Ambiente {
  QTemporaryDir dir;
  db::Session sistema{QStringLiteral("BenchSistema")};
  QString origine, foglio;
  QList<qint64> codici;
  bool ok = false;
};
std::unique_ptr<Ambiente> gAmbiente;

// Leaves the session open on the new archive, for the caller to close. The folder is made first
// because the source archive lives in a subfolder that does not exist yet.
bool creaArchivio(db::Session& s, db::Session& sistema, const QString& cartella) {
  QDir().mkpath(cartella);
  return s.openLocal(cartella) &&
         archive::CreaTabelleArchivio(s, sistema, cartella, {}, false) == archive::EsitoCreazione::Eseguita;
}

// The object is stored before it is filled, so a failed step leaves ok false and later calls
// return that same object without trying again. Each benchmark must therefore test ok before using
// the rest.
Ambiente& ambiente() {
  if (gAmbiente) return *gAmbiente;
  gAmbiente = std::make_unique<Ambiente>();
  Ambiente& a = *gAmbiente;
  if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), a.dir.filePath(QStringLiteral("sistema.db"))) ||
      !a.sistema.openFile(a.dir.filePath(QStringLiteral("sistema.db"))))
    return a;
  shared::SystemPath = a.dir.path();
  a.origine = a.dir.filePath(QStringLiteral("origine"));
  {
    // This session lives only inside the block: it is gone before a benchmark opens the same
    // archive through a session of its own.
    db::Session s(QStringLiteral("BenchOrigine"));
    if (!creaArchivio(s, a.sistema, a.origine)) return a;
    QSqlQuery q(s.connection());
    // One transaction holds the 5,000 inserts; without it SQLite would commit each row by itself.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC, NOME, CODFIS, NATURA, CLIENTI, TIPOLOGIA, CODICEUTENTE) "
                             "VALUES (?, ?, ?, 'PERSONA FISICA', 'SI', '10000000', ?)"));
    for (int i = 0; i < kSoggetti; ++i) {
      q.addBindValue(QStringLiteral("Cognome%1").arg(i));
      q.addBindValue(QStringLiteral("Nome"));
      q.addBindValue(codiceFiscale(i));
      q.addBindValue(QString::number(i + 1));
      if (!q.exec()) return a;
    }
    q.exec(QStringLiteral("COMMIT"));
    QSqlQuery c(s.connection());
    // The insert does not set CODICE, so the keys are read back instead of being assumed to run
    // from 1 to 5,000.
    c.exec(QStringLiteral("SELECT CODICE FROM SOGGETTI ORDER BY CODICE"));
    while (c.next()) a.codici << c.value(0).toLongLong();
  }
  // The workbook: a header, then dates and six amounts written the Italian way.
  sheet::LibroXlsx libro;
  sheet::Foglio& f = libro.foglio(0);
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  // The bound is inclusive: column 0 takes the date and columns 1 to 6 the amounts, seven headings
  // in all.
  for (int c = 0; c <= kColonne; ++c) f.cella(0, c).valore = QStringLiteral("Colonna %1").arg(c);
  for (int r = 1; r <= kRighe; ++r) {
    f.cella(r, 0).valore = QStringLiteral("09/10/2018");
    // Row 250, column 3 gets 3000 + 2.50 = 3002.50, stored as Italian text with a decimal comma
    // and not as a number: turning it into one is the work being timed.
    for (int c = 1; c <= kColonne; ++c) f.cella(r, c).valore = italiano.toString(1000.0 * c + r / 100.0, 'f', 2);
  }
  a.foglio = a.dir.filePath(QStringLiteral("modello.xlsx"));
  // The workbook is saved only if all 5,000 keys came back, and ok needs both.
  a.ok = a.codici.size() == kSoggetti && libro.salva(a.foglio);
  return a;
}

// This archive, with the main window's data on it (the counters are drawn there).
struct Destinazione {
  QTemporaryDir dir;
  shared::DatiMainForm dati;
  bool ok = false;
  // Registers its own data as the main window's before creating the archive. Keep one alive at a
  // time: the destructor clears the registration whichever object set it.
  explicit Destinazione(Ambiente& a) {
    shared::ImpostaMainForm(&dati);
    ok = creaArchivio(dati.SessionDATA, a.sistema, dir.path());
  }
  ~Destinazione() {
    // The session is closed while the folder still exists; the members are destroyed only after
    // this body has run.
    dati.SessionDATA.close();
    shared::ImpostaMainForm(nullptr);
  }
};

void BM_CopiaDaAltroArchivio(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  for (auto _ : st) {
    st.PauseTiming();
    // Each iteration needs an empty destination, or the tax codes copied the time before would
    // already be there. It sits on the heap so that it can be destroyed below with the clock
    // stopped.
    auto d = std::make_unique<Destinazione>(a);
    db::Session origine(QStringLiteral("BenchAltro"));
    QString e;
    if (!d->ok || !subjects::imports::ApriAltroArchivio(origine, a.origine, false, d->dati.SessionDATA, &e))
      return st.SkipWithError("archivi non pronti");
    st.ResumeTiming();
    const auto esito = subjects::imports::CopiaSoggettiDaArchivio(origine, d->dati.SessionDATA, a.codici,
                                                                  [](const QString&) { return true; });
    // A partial copy would look fast. The error makes the summary report the ratio as missing
    // instead of printing it.
    if (esito.copiati != kSoggetti) st.SkipWithError("copia non riuscita");
    st.PauseTiming();
    origine.close();
    d.reset();
    st.ResumeTiming();
  }
}

// The floor: the same look-ups, counter draws and inserts, prepared once.
void BM_CopiaSqliteNuda(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  for (auto _ : st) {
    st.PauseTiming();
    auto d = std::make_unique<Destinazione>(a);
    db::Session origine(QStringLiteral("BenchAltroNudo"));
    if (!d->ok || !origine.openLocal(a.origine)) return st.SkipWithError("archivi non pronti");
    st.ResumeTiming();
    // Every field both archives have but the key, the code and the sign-in fields, as the copy writes them.
    QStringList campi;
    QSqlQuery info(origine.connection());
    // Only the source's columns are read. The list also fits the destination because creaArchivio
    // made both archives.
    info.exec(QStringLiteral("PRAGMA table_info(SOGGETTI)"));
    while (info.next()) {
      const QString c = info.value(1).toString().toUpper();
      // The folded keys are the engine's to fill, as for the program's copy.
      if (c.startsWith(QLatin1String("MAIUSCOLO_"))) continue;
      if (!QStringList{QStringLiteral("CODICE"), QStringLiteral("CODICEUTENTE"), QStringLiteral("LOGIN"),
                       QStringLiteral("PASSWORD"), QStringLiteral("PERMESSI"), QStringLiteral("ISADMIN")}
               .contains(c))
        campi << c;
    }
    // The SELECT below lists its columns in the order of campi, so this index is also the position
    // of CODFIS in each row read.
    const int codfis = int(campi.indexOf(QStringLiteral("CODFIS")));
    // Separate query objects let the source row stay current in leggi while the others run their
    // statements on the destination.
    QSqlQuery leggi(origine.connection()), cerca(d->dati.SessionDATA.connection()), scrivi(d->dati.SessionDATA.connection()),
        conta(d->dati.SessionDATA.connection());
    leggi.prepare(QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"));
    cerca.prepare(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODFIS = ?"));
    // One "?, " for each field and a last "?" for CODICEUTENTE: three fields would give four
    // placeholders.
    scrivi.prepare(QStringLiteral("INSERT INTO SOGGETTI (") + campi.join(QLatin1Char(',')) + QStringLiteral(", CODICEUTENTE) VALUES (") +
                   QStringLiteral("?, ").repeated(int(campi.size())) + QStringLiteral("?)"));
    conta.exec(QStringLiteral("BEGIN"));
    for (qint64 c : std::as_const(a.codici)) {
      leggi.addBindValue(c);
      if (!leggi.exec() || !leggi.next()) return st.SkipWithError("lettura non riuscita");
      // The look-up is made for its cost; the count itself decides nothing here.
      cerca.addBindValue(leggi.value(codfis));
      if (!cerca.exec() || !cerca.next()) return st.SkipWithError("ricerca non riuscita");
      // A null counter is taken as 0, so the first draw gives 1. The SELECT that follows sees the
      // new value because it runs on the same connection, inside the same transaction.
      conta.exec(QStringLiteral("UPDATE PROGRESSIVI SET SOGGETTI = COALESCE(SOGGETTI, 0) + 1"));
      conta.exec(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI"));
      conta.next();
      for (int i = 0; i < campi.size(); ++i) scrivi.addBindValue(leggi.value(i));
      scrivi.addBindValue(conta.value(0).toString());
      if (!scrivi.exec()) return st.SkipWithError("inserimento rifiutato");
    }
    conta.exec(QStringLiteral("COMMIT"));
    // The query objects outlive the close and the reset below, so their statements are released
    // here first.
    leggi.finish(), cerca.finish(), scrivi.finish(), conta.finish();
    st.PauseTiming();
    origine.close();
    d.reset();
    st.ResumeTiming();
  }
}

// Both sides save over the file they read, so each iteration starts from a new copy of the
// unformatted workbook. The old file is removed first because QFile::copy does not overwrite.
QString copiaFoglio(Ambiente& a, const char* nome) {
  const QString f = a.dir.filePath(QLatin1String(nome));
  QFile::remove(f);
  QFile::copy(a.foglio, f);
  return f;
}

void BM_FormattaExcel(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  for (auto _ : st) {
    st.PauseTiming();
    const QString f = copiaFoglio(a, "formatta.xlsx");
    st.ResumeTiming();
    QString e;
    // The list holds 1 to 6, the same column numbers the floor loops over, each followed by a tab.
    if (!shared::FormattaColonneExcel(f, QStringLiteral("1\t2\t3\t4\t5\t6\t"), {}, &e)) st.SkipWithError("formattazione non riuscita");
  }
}

void BM_FoglioNudo(benchmark::State& st) {
  Ambiente& a = ambiente();
  if (!a.ok) return st.SkipWithError("ambiente non disponibile");
  const QLocale italiano(QLocale::Italian, QLocale::Italy);
  for (auto _ : st) {
    st.PauseTiming();
    const QString f = copiaFoglio(a, "nudo.xlsx");
    st.ResumeTiming();
    sheet::CartellaXlsx c;
    if (!c.apri(f) || !c.setFoglioCorrente(0)) return st.SkipWithError("foglio illeggibile");
    const int ultima = c.ultimaRiga();
    for (int r = 1; r <= ultima; ++r)
      for (int k = 1; k <= kColonne; ++k) {
        // The dot is removed as a thousands separator and the Italian locale reads the comma:
        // "1.234,50" becomes "1234,50", then 1234.5.
        QString t = c.valore(r, k).toString();
        t.remove(QLatin1Char('.'));
        c.setNumero(r, k, italiano.toDouble(t));
        c.setFormatoNumerico(r, k, 7);
      }
    if (!c.salva(f)) st.SkipWithError("salvataggio non riuscito");
  }
}

// The count is fixed at two, so the library does not add iterations, each with its untimed
// preparation, to reach a minimum time. The function names must match the strings given to
// confronta in main.
BENCHMARK(BM_CopiaDaAltroArchivio)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CopiaSqliteNuda)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FormattaExcel)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FoglioNudo)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_DB)) benchmark::RunSpecifiedBenchmarks(&r);
  r.confronta("copia di " + std::to_string(kSoggetti) + " soggetti da un altro archivio/SQLite nudo",
              "BM_CopiaDaAltroArchivio", "BM_CopiaSqliteNuda", 3);
  r.confronta("formattazione di " + std::to_string(kRighe) + " righe di " + std::to_string(kColonne) +
                  " importi/CartellaXlsx nuda",
              "BM_FormattaExcel", "BM_FoglioNudo", 2);
  // Closes the shared session and removes its folder while the QApplication still exists.
  gAmbiente.reset();
  benchmark::Shutdown();
  return r.esito("bench_stampe");
}
