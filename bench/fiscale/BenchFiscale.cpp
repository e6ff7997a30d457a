// Tax codes over the factory municipalities table (the built sistema.db): codes
// computed and checked per second, and the birthplace look-ups by name and by
// code, each against the raw floor in the same run: SQLite's own API with a
// statement prepared once, plus the bare letter arithmetic for the computation.
// The closing summary gives the ratios ours / floor.

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Messaggi.h"
#include "subjects/fiscalcode/CodiceFiscale.h"
#include "subjects/fiscalcode/LuoghiNascita.h"
#include "shared/dati/RegoleCodiceFiscale.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace subjects;
using namespace shared;

namespace {

// One test person: the inputs in the text form the CodiceFiscale setters take, the birthplace's
// codiceComune for the bare look-ups, and the finished codice that the verification benchmarks
// read back.
struct Persona {
  QString cognome, nome, sesso, data, luogo, codiceComune, codice;
};

// Everything the benchmarks share, built once by banco(). Members are destroyed in reverse order,
// so the table goes before its session, and the session before the temporary folder that holds its
// file.
struct Banco {
  QTemporaryDir cartella;
  QString file;
  db::Session sessione{QStringLiteral("BenchFiscale")};
  db::Table comuni;
  std::vector<Persona> persone;
  sqlite3* nudo = nullptr;
  sqlite3_stmt* perNome = nullptr;
  sqlite3_stmt* perCodice = nullptr;
};

// The lambda runs on the first call only and later calls return the same object. main makes that
// first call before the benchmarks start, so neither the copy nor the thousand computations fall
// inside a timed loop.
Banco& banco() {
  static std::unique_ptr<Banco> b = [] {
    auto x = std::make_unique<Banco>();
    x->file = x->cartella.filePath(QStringLiteral("sistema.db"));
    QString e;
    // The session works on a copy in the temporary folder, so the built sistema.db itself is not
    // opened here. The copy is tried first, and a failure of either step ends the program.
    if (!QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), x->file) || !x->sessione.openFile(x->file, &e))
      qFatal("sistema.db: %s", qPrintable(e));
    x->comuni.setSession(&x->sessione);
    x->comuni.setTableName(QStringLiteral("COMUNI"));
    x->comuni.setReadOnly(true);
    if (!x->comuni.open(&e)) qFatal("COMUNI: %s", qPrintable(e));
    // A thousand people born in places spread over the table, on a date each place existed.
    const QString cognomi[] = {QStringLiteral("Rossi"), QStringLiteral("D'Angelo"), QStringLiteral("Fò"),
                               QStringLiteral("Esposito"), QStringLiteral("Colombo")};
    const QString nomi[] = {QStringLiteral("Mario"), QStringLiteral("Gianfranco"), QStringLiteral("Niccolò"),
                            QStringLiteral("Maria"), QStringLiteral("Anna")};
    // Integer division spreads the thousand picks over the table: with 8,500 rows the step is 8
    // and the last pick is row 7,992. Below 1,000 rows the step is 0 and everyone is born in the
    // first row's place.
    const int passo = x->comuni.recordCount() / 1000;
    for (int i = 0; i < 1000; ++i) {
      x->comuni.moveTo(i * passo);
      const QDate inizio = x->comuni.value(QStringLiteral("DATAINIZIO")).toDate();
      const QDate fine = x->comuni.value(QStringLiteral("DATAFINE")).toDate();
      // Thirty days after the place's start date, or 5 May 1960 when it has none, then pulled back
      // to the end date if that comes earlier. A place running from 1 to 10 January gives 10
      // January, not the 31st.
      QDate nascita = inizio.isValid() ? inizio.addDays(30) : QDate(1960, 5, 5);
      if (fine.isValid() && nascita > fine) nascita = fine;
      // Surname and name share the index i % 5 while the sex follows i % 2, so the combinations
      // repeat every ten people. The last member stays empty until Calcola fills it below.
      Persona p{cognomi[i % 5], nomi[i % 5], i % 2 ? QStringLiteral("FEMMINILE") : QStringLiteral("MASCHILE"),
                nascita.toString(QStringLiteral("dd/MM/yyyy")),
                x->comuni.text(QStringLiteral("COMUNE")) + QStringLiteral(" (") +
                    x->comuni.text(QStringLiteral("PROVINCIA")) + QLatin1Char(')'),
                x->comuni.text(QStringLiteral("CODICE")), {}};
      CodiceFiscale cf;
      cf.setDataSetCOMUNI(&x->comuni);
      cf.setCognome(p.cognome);
      cf.setNome(p.nome);
      cf.setSesso(p.sesso);
      cf.setDatadiNascita(p.data);
      cf.setLuogodiNascita(p.luogo);
      // The stored code comes from the same setters and the same table as in BM_CalcolaCodice, so
      // the verification benchmarks work on codes this class produced.
      p.codice = cf.Calcola();
      x->persone.push_back(p);
    }
    // A second, read-only connection to the same copy, so both sides read identical data.
    sqlite3_open_v2(x->file.toUtf8().constData(), &x->nudo, SQLITE_OPEN_READONLY, nullptr);
    // Through the same case-folded indexes the factory table has, on their stored
    // folded keys: the look-up is one index probe on both sides.
    const char* colonne = "SELECT IDUNICO, COMUNE, PROVINCIA, CODICE, DATAINIZIO, DATAFINE FROM COMUNI WHERE ";
    if (sqlite3_prepare_v2(x->nudo, (std::string(colonne) + "MAIUSCOLO_COMUNE = ?").c_str(), -1, &x->perNome, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(x->nudo, (std::string(colonne) + "MAIUSCOLO_CODICE = ?").c_str(), -1, &x->perCodice, nullptr) !=
            SQLITE_OK)
      qFatal("istruzioni nude: %s", sqlite3_errmsg(x->nudo));
    return x;
  }();
  return *b;
}

const Persona& persona(size_t i) { return banco().persone[i % banco().persone.size()]; }

// Every row of the statement read, as LuoghiPerNome does.
int leggiTutto(sqlite3_stmt* st, const QByteArray& chiave) {
  // A statement that has been stepped must be reset before it is bound again, otherwise SQLite
  // refuses the new key.
  sqlite3_reset(st);
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so chiave must live until the
  // last step. The callers' temporaries do, because they last until the end of the calling
  // expression.
  sqlite3_bind_text(st, 1, chiave.constData(), int(chiave.size()), SQLITE_STATIC);
  int n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    // Columns 1 to 5 are read as text, column 0 above as an integer; DoNotOptimize keeps the
    // compiler from dropping reads whose results are not used.
    for (int c = 1; c < 6; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    ++n;
  }
  return n;
}

// Cuts the five characters of a space, brackets and a two-letter province: "Roma (RM)" has nine
// characters and leaves "Roma". It depends on the format banco() gives luogo.
QString nomeSenzaProvincia(const Persona& p) { return p.luogo.left(p.luogo.size() - 5); }

// A new CodiceFiscale is built and filled on every iteration, so its setters are part of the
// measured cost along with Calcola.
void BM_CalcolaCodice(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state) {
    const Persona& p = persona(i++);
    CodiceFiscale cf;
    cf.setDataSetCOMUNI(&b.comuni);
    cf.setCognome(p.cognome);
    cf.setNome(p.nome);
    cf.setSesso(p.sesso);
    cf.setDatadiNascita(p.data);
    cf.setLuogodiNascita(p.luogo);
    benchmark::DoNotOptimize(cf.Calcola());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CalcolaCodiceNudo(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state) {
    const Persona& p = persona(i++);
    // The name is upper-cased because the statement compares it with the folded key column. The
    // rows are read for their cost alone; the place's code below comes from the Persona.
    leggiTutto(b.perNome, nomeSenzaProvincia(p).toUpper().toUtf8());
    const QDate d = QDate::fromString(p.data, QStringLiteral("dd/MM/yyyy"));
    QString c = ParteCognome(p.cognome) + ParteNome(p.nome) + QString::number(d.year() % 100) + LetteraMese(d.month()) +
                QString::number(d.day()) + p.codiceComune;
    benchmark::DoNotOptimize(c + CarattereControllo(c));
  }
  state.SetItemsProcessed(state.iterations());
}

// No COMUNI table is handed over here: the object gets only the code, and Valido is read after
// Verifica has run.
void BM_VerificaCodice(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    CodiceFiscale cf;
    cf.setCodice(persona(i++).codice);
    cf.Verifica();
    benchmark::DoNotOptimize(cf.Valido());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VerificaCodiceNudo(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const QString& c = persona(i++).codice;
    // The length test comes first and short-circuits, so c[15] is not reached for a code of any
    // other length.
    benchmark::DoNotOptimize(c.size() == 16 && CarattereControllo(c) == c[15]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ComunePerNome(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(LuoghiPerNome(b.sessione, QStringLiteral("COMUNI"), nomeSenzaProvincia(persona(i++))));
  state.SetItemsProcessed(state.iterations());
}

// Takes the same people in the same order as BM_ComunePerNome, so both sides look up the same
// names.
void BM_ComunePerNomeNudo(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(leggiTutto(b.perNome, nomeSenzaProvincia(persona(i++)).toUpper().toUtf8()));
  state.SetItemsProcessed(state.iterations());
}

void BM_ComunePerCodice(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(LuoghiPerCodice(b.sessione, QStringLiteral("COMUNI"), persona(i++).codiceComune));
  state.SetItemsProcessed(state.iterations());
}

void BM_ComunePerCodiceNudo(benchmark::State& state) {
  Banco& b = banco();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(leggiTutto(b.perCodice, persona(i++).codiceComune.toUpper().toUtf8()));
  state.SetItemsProcessed(state.iterations());
}

// The macro registers each benchmark under its function's name, and main refers to these names as
// plain strings: renaming a function means changing its confronta call as well.
BENCHMARK(BM_CalcolaCodice);
BENCHMARK(BM_CalcolaCodiceNudo);
BENCHMARK(BM_VerificaCodice);
BENCHMARK(BM_VerificaCodiceNudo);
BENCHMARK(BM_ComunePerNome);
BENCHMARK(BM_ComunePerNomeNudo);
BENCHMARK(BM_ComunePerCodice);
BENCHMARK(BM_ComunePerCodiceNudo);


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  shared::RisponditoreMessaggi::attiva();
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_DB)) {
    // Builds the shared data now, so the first benchmark does not pay for it.
    banco();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // Each comparison names our benchmark first and its floor second. These calls follow the run,
  // since they work on the figures r collected as its reporter.
  r.confronta("calcolo del codice fiscale/SQLite nudo e aritmetica nuda", "BM_CalcolaCodice", "BM_CalcolaCodiceNudo", 3);
  r.confronta("verifica del codice fiscale/SQLite nudo e aritmetica nuda", "BM_VerificaCodice", "BM_VerificaCodiceNudo", 3);
  r.confronta("comune per nome/SQLite nudo", "BM_ComunePerNome", "BM_ComunePerNomeNudo", 3);
  r.confronta("comune per codice/SQLite nudo", "BM_ComunePerCodice", "BM_ComunePerCodiceNudo", 3);
  benchmark::Shutdown();
  return r.esito("bench_fiscale");
}
