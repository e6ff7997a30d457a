// A field of the subject card left by the user: the bound editor's text written into
// the row and the row posted (what the card does at each Tab), against the floor of a
// bare prepared UPDATE of the same field of the same row, on SQLite and, when
// QUORLEN_TEST_PG names a server, on PostgreSQL. The summary gives each ratio beside
// its aim.

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/moduli/LegamiCampi.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Archivio {
  QTemporaryDir cartella;
  db::Session sessione;
  QString databaseServer;  // the server's database made for the run, dropped at the end
  explicit Archivio(const QString& nome) : sessione(nome) {}
};

// The server of QUORLEN_TEST_PG ("host=… port=… user=… password=…"), or false.
bool parametriServer(db::ServerParams* p) {
  const QString riga = qEnvironmentVariable("QUORLEN_TEST_PG");
  if (riga.trimmed().isEmpty()) return false;
  p->database = QStringLiteral("postgres");
  p->sslMode = QStringLiteral("disable");
  for (const QString& parte : riga.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString k = parte.section(QLatin1Char('='), 0, 0), v = parte.section(QLatin1Char('='), 1);
    if (k == QLatin1String("host")) p->host = v;
    else if (k == QLatin1String("port")) p->port = v.toInt();
    else if (k == QLatin1String("user")) p->user = v;
    else if (k == QLatin1String("password")) p->password = v;
  }
  return true;
}

// SOGGETTI of the factory dictionary with one subject, code 1.
void riempi(db::Session& s) {
  prestazioni::creaTabelleFabbrica(s, QStringLiteral(QUORLEN_SISTEMA_FABBRICA), {"SOGGETTI"});
  QSqlQuery q(s.connection());
  prestazioni::esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LDIRES) VALUES (1, 'Rossi', 'Anna', 'Prato')"),
                      {});
}

std::unique_ptr<Archivio>& archivio(bool server) {
  static std::unique_ptr<Archivio> a[2];
  std::unique_ptr<Archivio>& x = a[server];
  if (x) return x;
  x = std::make_unique<Archivio>(server ? QStringLiteral("BenchCampoPg") : QStringLiteral("BenchCampoLite"));
  QString e;
  if (!server) {
    if (!x->sessione.openLocal(x->cartella.path(), &e)) qFatal("%s", qPrintable(e));
  } else {
    db::ServerParams p;
    if (!parametriServer(&p)) {
      x.reset();
      return x;
    }
    x->databaseServer = QStringLiteral("bench_campo_%1").arg(QCoreApplication::applicationPid());
    {
      db::Session amministrazione(QStringLiteral("BenchCampoAmministrazione"));
      if (!amministrazione.openServer(p, &e) ||
          !amministrazione.execute(QStringLiteral("CREATE DATABASE ") + x->databaseServer, {}, &e))
        qFatal("%s", qPrintable(e));
    }
    p.database = x->databaseServer;
    if (!x->sessione.openServer(p, &e)) qFatal("%s", qPrintable(e));
  }
  riempi(x->sessione);
  return x;
}

// The card's way: the editor's text committed (written and, the card having no OK,
// the row posted).
void campoDellaScheda(benchmark::State& state, bool server) {
  std::unique_ptr<Archivio>& a = archivio(server);
  if (!a) {
    state.SkipWithError("QUORLEN_TEST_PG non impostata: nessun server PostgreSQL");
    return;
  }
  // The table outlives the card's editor, as the main window's does.
  db::Table soggetti;
  soggetti.setSession(&a->sessione);
  soggetti.setTableName(QStringLiteral("SOGGETTI"));
  QString e;
  if (!soggetti.open(&e)) {
    state.SkipWithError("SOGGETTI non aperta");
    return;
  }
  QWidget scheda;
  auto* residenza = new QLineEdit(&scheda);
  (new QVBoxLayout(&scheda))->addWidget(residenza);
  shared::PostaAlleConferme(&scheda);
  shared::LegameCampo* l = shared::LegameCampo::lega(residenza, &soggetti, QStringLiteral("LDIRES"));
  int n = 0;
  for (auto _ : state) {
    residenza->setText(++n % 2 ? QStringLiteral("Bergamo") : QStringLiteral("Brescia"));
    if (!l->conferma() || soggetti.state() != db::DataSetState::Browse) state.SkipWithError("campo non registrato");
  }
}

// The floor: one prepared UPDATE of the same field of the same row.
void aggiornamentoNudo(benchmark::State& state, bool server) {
  std::unique_ptr<Archivio>& a = archivio(server);
  if (!a) {
    state.SkipWithError("QUORLEN_TEST_PG non impostata: nessun server PostgreSQL");
    return;
  }
  QSqlQuery q(a->sessione.connection());
  q.prepare(QStringLiteral("UPDATE SOGGETTI SET LDIRES = ? WHERE CODICE = ?"));
  int n = 0;
  for (auto _ : state) {
    q.bindValue(0, ++n % 2 ? QStringLiteral("Bergamo") : QStringLiteral("Brescia"));
    q.bindValue(1, 1);
    if (!q.exec()) state.SkipWithError("aggiornamento non eseguito");
  }
}

void BM_CampoScheda(benchmark::State& s) { campoDellaScheda(s, false); }
void BM_AggiornamentoNudo(benchmark::State& s) { aggiornamentoNudo(s, false); }
void BM_CampoSchedaPg(benchmark::State& s) { campoDellaScheda(s, true); }
void BM_AggiornamentoNudoPg(benchmark::State& s) { aggiornamentoNudo(s, true); }
BENCHMARK(BM_CampoScheda);
BENCHMARK(BM_AggiornamentoNudo);
BENCHMARK(BM_CampoSchedaPg);
BENCHMARK(BM_AggiornamentoNudoPg);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prestazioni::InizializzaATurni(argc, argv, 5);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) benchmark::RunSpecifiedBenchmarks(&r);
  r.confronta("campo della scheda lasciato e registrato/UPDATE nudo (SQLite)", "BM_CampoScheda", "BM_AggiornamentoNudo", 3);
  r.confronta("campo della scheda lasciato e registrato/UPDATE nudo (PostgreSQL)", "BM_CampoSchedaPg",
              "BM_AggiornamentoNudoPg", 3);
  benchmark::Shutdown();
  // The archives close before the application does.
  archivio(false).reset();
  if (std::unique_ptr<Archivio>& a = archivio(true); a && !a->databaseServer.isEmpty()) {
    const QString nome = a->databaseServer;
    a.reset();
    db::ServerParams p;
    if (parametriServer(&p)) {
      db::Session amministrazione(QStringLiteral("BenchCampoPulizia"));
      if (amministrazione.openServer(p)) amministrazione.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nome);
    }
  }
  return r.esito("bench_digitazione");
}
