/*
 * Creates and removes the throwaway archives the database tests run on: a temporary folder for
 * SQLite, a new database for PostgreSQL. An Archivio owns its storage and one session for as long
 * as it lives, and can open more sessions on the same place. PostgreSQL databases are created and
 * dropped through a shared administrator connection, set up from the environment variable that
 * also decides which engines are run. Failures are kept as text and seen through ok(), so callers
 * check that before using the session.
 */
#include "support/Archivi.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <cstdio>
#include <mutex>

namespace testsupport {

namespace {

// Numbers the archives of this process from 1; together with the process id it keeps database
// names apart when several test programs share a server.
QAtomicInt gContatore;

bool inCi() { return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

// One administrator connection per process, for CREATE/DROP DATABASE.
QSqlDatabase amministratore(QString* errore) {
  const QString nome = QStringLiteral("quorlen-test-admin");
  if (QSqlDatabase::contains(nome)) {
    QSqlDatabase db = QSqlDatabase::database(nome);
    if (db.isOpen()) return db;
  }
  db::ServerParams p;
  if (!parametriPg(&p)) {
    if (errore) *errore = QStringLiteral("QUORLEN_TEST_PG non impostata: PostgreSQL non disponibile per le prove");
    return {};
  }
  // A connection registered earlier but now closed is fetched without opening it, then set up and
  // opened again below.
  QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
  db.setHostName(p.host);
  db.setPort(p.port);
  db.setUserName(p.user);
  db.setPassword(p.password);
  db.setDatabaseName(p.database);
  db.setConnectOptions(QStringLiteral("connect_timeout=10"));
  // On failure the closed connection is still returned, so callers test isOpen().
  if (!db.open() && errore) *errore = db.lastError().text();
  return db;
}

std::vector<std::unique_ptr<Archivio>>& archiviDiProcesso() {
  static std::vector<std::unique_ptr<Archivio>> v;
  return v;
}

}  // namespace

std::vector<db::Engine> Motori() {
  std::vector<db::Engine> m{db::Engine::SQLite};
  if (!qEnvironmentVariableIsEmpty("QUORLEN_TEST_PG") || inCi()) m.push_back(db::Engine::PostgreSQL);
  return m;
}

// `motivo` is written only when the answer is false.
bool motoreDisponibile(db::Engine e, bool* fallire, std::string* motivo) {
  *fallire = false;
  if (e == db::Engine::SQLite || !qEnvironmentVariableIsEmpty("QUORLEN_TEST_PG")) return true;
  *fallire = inCi();
  *motivo = "QUORLEN_TEST_PG non impostata: nessun server PostgreSQL per le prove";
  return false;
}

std::string nomeMotore(db::Engine e) { return e == db::Engine::SQLite ? "SQLite" : "PostgreSQL"; }

bool parametriPg(db::ServerParams* out) {
  const QString riga = qEnvironmentVariable("QUORLEN_TEST_PG");
  if (riga.trimmed().isEmpty()) return false;
  db::ServerParams p;
  p.database = QStringLiteral("postgres");
  p.sslMode = QStringLiteral("disable");
  for (const QString& parte : riga.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int i = int(parte.indexOf(QLatin1Char('=')));
    if (i < 0) continue;
    const QString k = parte.left(i), v = parte.mid(i + 1);
    if (k == QLatin1String("host")) p.host = v;
    else if (k == QLatin1String("port")) p.port = v.toInt();
    else if (k == QLatin1String("user")) p.user = v;
    else if (k == QLatin1String("password")) p.password = v;
    else if (k == QLatin1String("dbname")) p.database = v;
  }
  *out = p;
  return true;
}

Archivio::Archivio(db::Engine motore) : motore_(motore) {
  const int n = gContatore.fetchAndAddRelaxed(1) + 1;
  const QString nomeSessione = QStringLiteral("ProvaArchivio%1").arg(n);
  sessione_ = std::make_unique<db::Session>(nomeSessione);
  if (motore == db::Engine::SQLite) {
    cartella_ = std::make_unique<QTemporaryDir>();
    nome_ = cartella_->path();
    sessione_->openLocal(nome_, &errore_);
    return;
  }
  QSqlDatabase admin = amministratore(&errore_);
  if (!admin.isOpen()) {
    if (errore_.isEmpty()) errore_ = QStringLiteral("connessione di amministrazione non riuscita");
    return;
  }
  // Process 812 and archive 3 give quorlen_prova_812_3: lower-case letters, digits and
  // underscores, which SQL accepts unquoted.
  nome_ = QStringLiteral("quorlen_prova_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
  QSqlQuery q(admin);
  if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(nome_))) {
    errore_ = q.lastError().text();
    // An empty name tells the destructor there is no database to drop.
    nome_.clear();
    return;
  }
  parametriPg(&parametri_);
  parametri_.database = nome_;
  sessione_->openServer(parametri_, &errore_);
}

Archivio::~Archivio() {
  // Our own session closes before the drop; FORCE ends the others still connected to the database.
  sessione_.reset();
  if (motore_ == db::Engine::PostgreSQL && !nome_.isEmpty()) {
    QSqlDatabase admin = amministratore(nullptr);
    QSqlQuery q(admin);
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
  }
}

// The session is returned even when opening fails, so the caller checks isOpen(). It works on
// storage this object removes when it goes.
std::unique_ptr<db::Session> Archivio::nuovaSessione(const QString& nomeSessione, QString* errore) const {
  auto s = std::make_unique<db::Session>(nomeSessione);
  if (motore_ == db::Engine::SQLite) s->openLocal(nome_, errore);
  else s->openServer(parametri_, errore);
  return s;
}

std::unique_ptr<db::Session> nuovoArchivio(db::Engine motore, QString* nome) {
  auto a = std::make_unique<Archivio>(motore);
  // Filled in before the check, so the caller gets the name even when the result is null.
  if (nome) *nome = a->nome();
  if (!a->ok()) return nullptr;
  auto s = a->nuovaSessione(QStringLiteral("ProvaArchivioLibero"));
  static std::once_flag registrato;
  // Registered once, however many archives are made. The routine runs as QCoreApplication is
  // destroyed, before static objects go, so the databases are dropped while Qt can still serve the
  // connection.
  std::call_once(registrato, [] { qAddPostRoutine([] { archiviDiProcesso().clear(); }); });
  archiviDiProcesso().push_back(std::move(a));
  return s;
}

void ProvaSuMotore::SetUp() {
  // The macro returns from the function it stands in, so it has to be in SetUp itself, ahead of
  // the archive's creation.
  QUORLEN_RICHIEDI_MOTORE(GetParam());
  archivio = std::make_unique<Archivio>(GetParam());
  ASSERT_TRUE(archivio->ok()) << "archivio di prova su " << nomeMotore(GetParam()) << ": "
                              << archivio->errore().toStdString();
}

}  // namespace testsupport
