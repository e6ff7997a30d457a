#include "platform/db/Session.h"

#include "platform/file/FileSicuro.h"

#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Interno.h"
#include "platform/db/Larghezze.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include <sqlite3.h>

#include <functional>
#include <unordered_map>
#include <array>
#include <vector>

namespace db {

namespace {

QAtomicInt gConnessioni;

constexpr QLatin1StringView kDriverSqlite("QSQLITE");
const QString kErrNonAperta = QStringLiteral("Sessione non aperta.");
// What every statement of a session whose server connection went reports, first and
// last alike; nothing of an unfinished transaction was written.
const QString kErrConnessionePersa = QStringLiteral("Connessione al server del database interrotta");

bool esegui(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* err,
            QSqlQuery* out = nullptr, QSqlError* errore = nullptr) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok;
  if (params.isEmpty()) {
    ok = q.exec(sql);
  } else {
    ok = q.prepare(sql);
    if (ok) {
      for (const QVariant& v : params) q.addBindValue(v);
      ok = q.exec();
    }
  }
  if (!ok && err) *err = q.lastError().text();
  if (!ok && errore) *errore = q.lastError();
  if (ok && out) *out = std::move(q);
  return ok;
}

OpenResult fallita(OpenFailure kind, const QString& testo, QString* err) {
  if (err) *err = testo;
  return OpenResult{kind, testo};
}

// The kind of a refused connection: by the SQL state the server sends; a connection
// that never reached the server carries none, and libpq's own text is all there is.
OpenFailure classifica(const QSqlError& e) {
  const QString stato = e.nativeErrorCode();
  const QString m = e.databaseText() + QLatin1Char(' ') + e.driverText();
  const bool perRuolo = m.contains(QLatin1String("for role"));
  if (stato == QLatin1String("53300")) return perRuolo ? OpenFailure::RoleLimit : OpenFailure::ServerFull;
  if (stato == QLatin1String("28P01")) return OpenFailure::AuthRefused;
  if (stato == QLatin1String("28000")) return m.contains(QLatin1String("does not exist")) ? OpenFailure::UnknownUser : OpenFailure::AuthRefused;
  if (stato == QLatin1String("3D000")) return OpenFailure::DatabaseMissing;
  if (stato.startsWith(QLatin1String("08")) || stato == QLatin1String("57P03")) return OpenFailure::ServerDown;
  if (!stato.isEmpty()) return OpenFailure::Other;
  if (m.contains(QLatin1String("too many connections for role"))) return OpenFailure::RoleLimit;
  if (m.contains(QLatin1String("too many clients")) || m.contains(QLatin1String("too many connections")))
    return OpenFailure::ServerFull;
  if (m.contains(QLatin1String("password authentication failed")) || m.contains(QLatin1String("no password supplied")))
    return OpenFailure::AuthRefused;
  if (m.contains(QLatin1String("role \"")) && m.contains(QLatin1String("does not exist"))) return OpenFailure::UnknownUser;
  if (m.contains(QLatin1String("database \"")) && m.contains(QLatin1String("does not exist")))
    return OpenFailure::DatabaseMissing;
  if (m.contains(QLatin1String("could not connect")) || m.contains(QLatin1String("Connection refused")) ||
      m.contains(QLatin1String("timeout expired")) || m.contains(QLatin1String("could not translate host name")) ||
      m.contains(QLatin1String("No route to host")) || m.contains(QLatin1String("Network is unreachable")) ||
      m.contains(QLatin1String("server closed the connection")) || m.contains(QLatin1String("No such file or directory")))
    return OpenFailure::ServerDown;
  return OpenFailure::Other;
}

}  // namespace

struct Session::Impl {
  QString name;
  QString conn;
  // Set by the open from the connection's driver; a session not yet open speaks SQLite.
  const Dialect* dialetto = &Dialect::forDriver(kDriverSqlite);
  bool open = false;
  QString database;
  ServerParams params;
  std::unique_ptr<ArchiveLock> blocco;
  bool esclusivo = false;
  int esclusivi = 0;  // holders of the exclusive lock
  int depth = 0;
  // An inner rollback that could not return to its savepoint ended the whole
  // transaction: what is left of it runs in a new one that the outermost commit
  // refuses, so nothing after the failure is kept and nothing lands outside one.
  bool transazioneFallita = false;
  quint64 generazione = 0;  // one more for every connection made
  // The server connection was found lost (set from const checks).
  mutable bool persa = false;
  std::function<void(const QString&)> avvisoPerdita;
  QHash<QString, TableDef> memoria;  // memory tables made by createMemoryTable, by SQL name
  // Sizes of the dictionary's fields by table and field SQL name, read from DB_CAMPI
  // when first asked; forgotten when a table is made or dropped.
  mutable QHash<QString, QHash<QString, int>> dimensioni;
  // Tables as describeTable read them, by SQL name: a table opened again reads no
  // catalogue. Forgotten by every change of the schema through this session; on
  // SQLite also whenever the file's schema version moves (another connection's DDL).
  // On PostgreSQL another session changes tables only while it holds the archive
  // exclusively, so with no one else connected.
  mutable QHash<QString, TableDef> definizioni;
  mutable int versioneSchema = -1;
  mutable std::unique_ptr<detail::StmtSqlite> versioneSqlite;
  void scordaSchema() const {
    dimensioni.clear();
    definizioni.clear();
  }
  void scordaTabella(const QString& t) const {
    dimensioni.remove(t);
    definizioni.remove(t);
  }
  // SQLite: the kept definitions stand while the schema version they were read under does.
  void verificaSchema() const {
    sqlite3* h = detail::handleSqlite(*owner);
    if (!h) return;
    if (!versioneSqlite) versioneSqlite = std::make_unique<detail::StmtSqlite>(h, QStringLiteral("PRAGMA schema_version"));
    int v = -1;
    if (versioneSqlite->ok()) {
      versioneSqlite->reset();
      if (versioneSqlite->step()) v = int(versioneSqlite->int64(0));
      versioneSqlite->reset();
    }
    if (v < 0 || v != versioneSchema) scordaSchema();
    versioneSchema = v;
  }
  QSet<Client*> clients;

  // On PostgreSQL, whether the connection still stands: libpq marks it bad at the
  // first statement that finds the server gone.
  bool connessioneViva() const {
    if (persa) return false;
    // A local file has no connection to lose.
    if (!open || lite || !dialect().connectionBroken(db())) return true;
    segnaPerdita();
    return false;
  }
  void segnaPerdita() const {
    if (persa) return;
    persa = true;
    if (avvisoPerdita) {
      // Told once, after the failing call has returned to the event loop: the message
      // box never opens inside a half-done operation of the db layer.
      auto avviso = avvisoPerdita;
      QMetaObject::invokeMethod(QCoreApplication::instance(), [avviso] { avviso(kErrConnessionePersa); },
                                Qt::QueuedConnection);
    }
  }
  // The text of a failed statement: the lost connection says so, always in the same words.
  QString testoErrore(const QSqlError& e) const {
    if (open && dialect().errorMeansConnectionLost(e)) segnaPerdita();
    return connessioneViva() ? e.text() : kErrConnessionePersa;
  }

  QSqlDatabase db() const { return QSqlDatabase::database(conn, false); }
  // The SQLite handle of the open connection, kept at open: asking the driver for it
  // costs a look-up of the connection by name at every statement.
  sqlite3* lite = nullptr;
  const Dialect& dialect() const { return *dialetto; }
  // The catalogue tables are known to exist (set once seen or made; forgotten on a
  // rollback, which may undo their creation, and when the session closes).
  mutable bool metaPresente = false;
  // The table-exists query on SQLite, prepared once: createTable and the archive
  // routines ask it for every table.
  mutable std::unique_ptr<detail::StmtSqlite> esisteSqlite;

  bool haMeta() const {
    if (!metaPresente) metaPresente = esiste(dialect().tableExistsSql(), QStringLiteral("DB_CAMPI"));
    return metaPresente;
  }
  bool creaMeta(QString* err) {
    if (metaPresente) return true;
    metaPresente =
        esegui(db(),
               QStringLiteral("CREATE TABLE IF NOT EXISTS DB_CAMPI (TABELLA VARCHAR(128), ORDINE INTEGER, "
                              "NOME VARCHAR(128), TIPO VARCHAR(1), DIMENSIONE INTEGER)"),
               {}, err) &&
        esegui(db(),
               QStringLiteral("CREATE TABLE IF NOT EXISTS DB_INDICI (TABELLA VARCHAR(128), ORDINE INTEGER, "
                              "NOME VARCHAR(128), CAMPI TEXT, PRIMARIO INTEGER, UNICO INTEGER, DISCENDENTE INTEGER, "
                              "NOCASE INTEGER, TESTO INTEGER, DISCENDENTI TEXT)"),
               {}, err);
    return metaPresente;
  }
  // Runs statements without a result: straight on the SQLite handle (no QSqlQuery
  // per statement), through the driver on PostgreSQL.
  bool eseguiDiretto(const QString& sql, const QVariantList& valori, QString* err) const {
    sqlite3* h = detail::handleSqlite(*owner);
    if (!h) return esegui(db(), sql, valori, err);
    detail::StmtSqlite st(h, sql);
    if (!st.ok() || !st.bind(valori)) {
      if (err) *err = st.error();
      return false;
    }
    st.step();
    if (!st.error().isEmpty()) {
      if (err) *err = st.error();
      return false;
    }
    return true;
  }
  // A value of a catalogue row: a number, or a text already in UTF-8 (the rows are
  // bound from it as they are, with no copy).
  struct ValoreCatalogo {
    QByteArray testo;
    qint64 numero = 0;
    bool eTesto = false;
    ValoreCatalogo(qint64 n) : numero(n) {}                                 // NOLINT(google-explicit-constructor)
    ValoreCatalogo(QByteArray t) : testo(std::move(t)), eTesto(true) {}     // NOLINT(google-explicit-constructor)
  };
  // Catalogue rows of `colonne` values each. SQLite: full blocks of about
  // kValoriPerBlocco values through one multi-row insert and the rows left over one at
  // a time, both kept prepared for the session; the tables of a batch arrive together,
  // so a batch costs one parse of each (a longer block costs more to parse than it
  // saves in steps). PostgreSQL: multi-row inserts, one round trip for as many rows as
  // the limit on bound values allows.
  static constexpr int kValoriPerBlocco = 160;
  std::unique_ptr<detail::StmtSqlite> inserimenti[2][2];  // [catalogue table][block, single row]
  bool inserisciRighe(int quale, const QString& testa, int colonne, const std::vector<ValoreCatalogo>& valori, QString* err) {
    const QString riga = QLatin1Char('(') + QStringLiteral("?, ").repeated(colonne - 1) + QStringLiteral("?)");
    const int righe = int(valori.size()) / colonne;
    auto testo = [&](int n) {
      QString sql = testa + QStringLiteral(" VALUES ");
      for (int i = 0; i < n; ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += riga;
      }
      return sql;
    };
    if (sqlite3* h = detail::handleSqlite(*owner)) {
      for (int inizio = 0; inizio < righe;) {
        const int perBlocco = qMax(2, kValoriPerBlocco / colonne);
        const int n = righe - inizio >= perBlocco ? perBlocco : 1;
        auto& st = inserimenti[quale][n == 1];
        if (!st) st = std::make_unique<detail::StmtSqlite>(h, testo(n));
        auto fallita = [&] {
          if (err) *err = st->error();
          st.reset();
          return false;
        };
        if (!st->ok()) return fallita();
        st->reset();
        for (int k = 0; k < n * colonne; ++k) {
          const ValoreCatalogo& v = valori[size_t(inizio * colonne + k)];
          if (!(v.eTesto ? st->bindUtf8(k + 1, v.testo) : st->bindInt(k + 1, v.numero))) return fallita();
        }
        st->step();
        if (!st->error().isEmpty()) return fallita();
        st->reset();
        st->clearBindings();  // the texts are the caller's: none is left behind
        inizio += n;
      }
      return true;
    }
    constexpr int kMaxValori = 900;
    const int perInsert = qMax(1, kMaxValori / colonne);
    for (int inizio = 0; inizio < righe; inizio += perInsert) {
      const int n = qMin(perInsert, righe - inizio);
      QVariantList legati;
      legati.reserve(n * colonne);
      for (int k = inizio * colonne; k < (inizio + n) * colonne; ++k) {
        const ValoreCatalogo& v = valori[size_t(k)];
        legati << (v.eTesto ? QVariant(QString::fromUtf8(v.testo)) : QVariant(v.numero));
      }
      if (!esegui(db(), testo(n), legati, err)) return false;
    }
    return true;
  }
  // Statements without a result on SQLite, each kept prepared by its text: a
  // transaction's SAVEPOINT and RELEASE, or a routine's repeated insert, cost a bind
  // and a step, not a parse. A few dozen texts at most; past that the set starts over.
  mutable QHash<QString, std::shared_ptr<detail::StmtSqlite>> tenute;
  // Statements of queries that are done with them, by text, lent again to the next
  // query of the same text (see takeStatement); at most kRiserva in all.
  static constexpr int kRiserva = 96;
  mutable std::unordered_map<QString, std::vector<std::unique_ptr<detail::StmtSqlite>>> riserva;
  mutable int inRiserva = 0;
  void svuotaRiserva() const {
    riserva.clear();
    inRiserva = 0;
  }
  // What routines keep for the rest of the outermost transaction.
  QHash<QString, QVariant> valoriTransazione;
  bool eseguiTenuta(const QString& sql, const QVariantList& valori, QString* err, QSqlError* errore = nullptr) const {
    sqlite3* h = open ? detail::handleSqlite(*owner) : nullptr;
    if (!h) return esegui(db(), sql, valori, err, nullptr, errore);
    auto it = tenute.find(sql);
    if (it == tenute.end()) {
      if (tenute.size() >= 64) tenute.clear();
      it = tenute.insert(sql, std::make_shared<detail::StmtSqlite>(h, sql));
    }
    const std::shared_ptr<detail::StmtSqlite> st = it.value();
    QString testo;
    if (!st->ok()) {
      testo = st->error();
      tenute.erase(it);
    } else {
      st->reset();
      st->clearBindings();
      if (st->bind(valori))
        while (st->step()) {
        }
      testo = st->error();
      st->reset();
    }
    if (testo.isEmpty()) return true;
    if (err) *err = testo;
    if (errore) *errore = QSqlError(QString(), testo, QSqlError::StatementError);
    return false;
  }
  const Session* owner = nullptr;
  bool campiCatalogo(bool memoria, const QString& t, QVector<FieldDef>* out, QString* err) const;
  // Whether the catalogue query finds the name (bound once per "?").
  bool esiste(const QString& sql, const QString& nome) const {
    if (!open || !connessioneViva()) return false;
    QSqlQuery q(db());
    q.prepare(sql);
    for (int i = int(sql.count(QLatin1Char('?'))); i > 0; --i) q.addBindValue(nomeSql(nome));
    return q.exec() && q.next();
  }
  OpenResult apriSqlite(const QString& file, const QString& bloccoPath, QString* err);
};

sqlite3* detail::handleSqlite(const Session& s) { return s.d->open ? s.d->lite : nullptr; }

OpenResult Session::Impl::apriSqlite(const QString& file, const QString& bloccoPath, QString* err) {
  // A new archive or system file is its owner's (or its group's) only from the start.
  const bool suDisco = !file.isEmpty() && !file.startsWith(QLatin1Char(':'));
  if (suDisco && (!scrittura::PreparaFileDatabase(file) || !scrittura::PreparaFileDatabase(bloccoPath)))
    return fallita(OpenFailure::Other, QStringLiteral("Impossibile creare il file %1.").arg(file), err);
  QString testo;
  auto chiudiTutto = [&](QSqlDatabase& base) {
    base.close();
    base = QSqlDatabase();
    QSqlDatabase::removeDatabase(conn);
    blocco.reset();
    return fallita(OpenFailure::Other, testo, err);
  };
  const Dialect& dialettoFile = Dialect::forDriver(kDriverSqlite);
  bool tenuto = false;
  blocco = dialettoFile.archiveLock(bloccoPath, conn);
  if (!blocco->takeShared(&testo, &tenuto, nullptr)) {
    blocco.reset();
    return fallita(tenuto ? OpenFailure::LockHeld : OpenFailure::Other, testo, err);
  }
  QSqlDatabase base = QSqlDatabase::addDatabase(kDriverSqlite, conn);
  base.setDatabaseName(file);
  base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
  if (!base.open()) {
    testo = base.lastError().text();
    return chiudiTutto(base);
  }
  // Rollback journal and full sync: several instances share the folder and nothing
  // committed may be lost. No foreign keys: the archive keeps negative keys as data.
  // Sorts and temporary results stay in memory, as the memory tables do, rather than
  // spilling to files of their own once they outgrow the page cache. That cache holds
  // 16 MB rather than the engine's 2: a search or list of a thousand rows of a large
  // archive touches a page per row, and a smaller cache reads them all again each time.
  for (const char* p : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=OFF",
                        "PRAGMA temp_store=MEMORY", "PRAGMA cache_size=-16384",
                        "ATTACH DATABASE ':memory:' AS MEMORY"}) {
    if (!esegui(base, QString::fromLatin1(p), {}, &testo)) return chiudiTutto(base);
  }
  const QVariant h = base.driver()->handle();
  if (qstrcmp(h.typeName(), "sqlite3*") != 0 || !detail::preparaConnessione(*static_cast<sqlite3* const*>(h.data()), &testo) ||
      !detail::preparaChiaviPiegate(*static_cast<sqlite3* const*>(h.data()), &testo))
    return chiudiTutto(base);
  lite = *static_cast<sqlite3* const*>(h.data());
  dialetto = &dialettoFile;
  params = ServerParams();
  open = true;
  ++generazione;
  return {};
}

bool Session::Impl::campiCatalogo(bool mem, const QString& t, QVector<FieldDef>* out, QString* err) const {
  out->clear();
  QSqlQuery q(db());
  if (!esegui(db(), dialect().columnsSql(mem), dialect().columnsParams(t, mem), err, &q)) return false;
  const int n = q.record().count();
  while (q.next()) {
    QVariantList riga;
    for (int i = 0; i < n; ++i) riga << q.value(i);
    out->append(dialect().columnFromCatalog(riga));
  }
  return true;
}

Session::Session(QString name) : d(std::make_unique<Impl>()) {
  d->name = std::move(name);
  d->owner = this;
}

Session::~Session() {
  close();
  const auto clients = d->clients;
  d->clients.clear();
  for (Client* c : clients) {
    c->session_ = nullptr;
    c->sessionGone();
  }
}

QString Session::nomeFileArchivio() { return QStringLiteral("archivio.db"); }
QString Session::nomeFileBlocco() { return QStringLiteral("archivio.lock"); }

OpenResult Session::openLocal(const QString& folder, QString* error) {
  close();
  const QFileInfo fi(folder);
  if (folder.isEmpty() || !fi.isDir())
    return fallita(OpenFailure::NotFound, QStringLiteral("La cartella dell'archivio %1 non esiste.").arg(folder), error);
  const QString dir = QDir::cleanPath(fi.absoluteFilePath());
  d->conn = QStringLiteral("quorlen-%1-%2").arg(d->name).arg(gConnessioni.fetchAndAddRelaxed(1) + 1);
  const OpenResult r =
      d->apriSqlite(dir + QLatin1Char('/') + nomeFileArchivio(), dir + QLatin1Char('/') + nomeFileBlocco(), error);
  if (r) d->database = QDir::cleanPath(folder);
  return r;
}

OpenResult Session::openFile(const QString& sqliteFile, QString* error) {
  close();
  if (sqliteFile.isEmpty()) return fallita(OpenFailure::NotFound, QStringLiteral("Nessun file di database indicato."), error);
  d->conn = QStringLiteral("quorlen-%1-%2").arg(d->name).arg(gConnessioni.fetchAndAddRelaxed(1) + 1);
  const OpenResult r = d->apriSqlite(sqliteFile, sqliteFile + QStringLiteral(".lock"), error);
  if (r) d->database = sqliteFile;
  return r;
}

OpenResult Session::openServer(const ServerParams& p, QString* error) {
  close();
  d->conn = QStringLiteral("quorlen-%1-%2").arg(d->name).arg(gConnessioni.fetchAndAddRelaxed(1) + 1);
  const QString driver = QStringLiteral("QPSQL");
  QSqlDatabase db = QSqlDatabase::addDatabase(driver, d->conn);
  db.setHostName(p.host);
  db.setPort(p.port);
  db.setUserName(p.user);
  db.setPassword(p.password);
  db.setDatabaseName(p.database);
  QString opzioni = QStringLiteral("connect_timeout=10;application_name=Quorlen");
  if (!p.sslMode.isEmpty()) opzioni += QStringLiteral(";sslmode=") + p.sslMode;
  db.setConnectOptions(opzioni);
  auto fallisci = [&](OpenFailure e, const QString& testo) {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->conn);
    return fallita(e, testo, error);
  };
  if (!db.open()) {
    const QSqlError e = db.lastError();
    return fallisci(classifica(e), e.databaseText().isEmpty() ? e.text() : e.databaseText());
  }
  {
    QSqlQuery q(db);
    for (const char* impostazione : {"SET DateStyle = 'ISO, YMD'", "SET client_min_messages = warning"})
      if (!q.exec(QString::fromLatin1(impostazione))) return fallisci(classifica(q.lastError()), q.lastError().text());
  }
  const Dialect& dialettoServer = Dialect::forDriver(driver);
  std::unique_ptr<ArchiveLock> blocco = dialettoServer.archiveLock(QString(), d->conn);
  bool tenuto = false;
  QString testo;
  QSqlError errore;
  if (!blocco->takeShared(&testo, &tenuto, &errore))
    return fallisci(tenuto ? OpenFailure::LockHeld : classifica(errore), testo);
  d->dialetto = &dialettoServer;
  d->blocco = std::move(blocco);
  d->open = true;
  d->persa = false;
  ++d->generazione;
  d->params = p;
  d->database = p.database;
  return {};
}

OpenResult Session::reconnect(QString* error) {
  // Only a server session has parameters to connect again with.
  if (d->params.database.isEmpty()) return fallita(OpenFailure::Other, kErrNonAperta, error);
  const ServerParams p = d->params;
  const bool eraAperta = d->open;
  // The memory tables were temporary tables of the lost connection: they come back
  // empty, as the session's users made them, before any user looks for them.
  const QHash<QString, TableDef> memoria = d->memoria;
  // openServer takes the shared lock and applies the session's settings before it
  // calls the session open: no write of this session can come before them.
  const OpenResult r = openServer(p, error);
  if (!r) return r;
  for (const TableDef& def : memoria) {
    QString e;
    if (!createMemoryTable(def, &e)) qWarning("Tabella di memoria %s non ricreata: %s", qUtf8Printable(def.name), qUtf8Printable(e));
  }
  if (eraAperta) {
    const auto clients = d->clients;
    for (Client* c : clients)
      if (d->clients.contains(c)) c->sessionReopened();
  }
  return r;
}

bool sessionOpen(const Session* session, QString* error) {
  if (session && session->isOpen()) return true;
  if (error) *error = session && session->connectionLost() ? kErrConnessionePersa : kErrNonAperta;
  return false;
}

void Session::setConnectionLostNotice(std::function<void(const QString&)> notice) {
  d->avvisoPerdita = std::move(notice);
}

bool Session::connectionLost() const { return d->open && !d->connessioneViva(); }

QString Session::failureText(const QSqlError& error) const { return d->testoErrore(error); }

void Session::forgetDefinitions() { d->scordaSchema(); }

int Session::fieldSize(const QString& table, const QString& field, bool memory) const {
  const QString t = nomeSql(table);
  const QString f = nomeSql(field);
  if (memory) {
    const auto it = d->memoria.constFind(t);
    if (it == d->memoria.constEnd()) return -1;
    for (const FieldDef& x : it->fields)
      if (nomeSql(x.name) == f) return x.size;
    return -1;
  }
  if (!isOpen()) return -1;
  auto it = d->dimensioni.find(t);
  if (it == d->dimensioni.end()) {
    QHash<QString, int> campi;
    if (d->haMeta()) {
      QSqlQuery q(d->db());
      q.prepare(QStringLiteral("SELECT NOME, DIMENSIONE FROM DB_CAMPI WHERE TABELLA = ?"));
      q.addBindValue(t);
      if (q.exec())
        while (q.next()) campi.insert(nomeSql(q.value(0).toString()), q.value(1).toInt());
    }
    it = d->dimensioni.insert(t, campi);
  }
  return it->value(f, -1);
}

void Session::close() {
  if (!d->open) return;
  const auto clients = d->clients;
  for (Client* c : clients) c->sessionClosing();
  if (d->esclusivo) {
    d->esclusivi = 1;
    releaseExclusive();
  }
  if (d->depth > 0 && d->connessioneViva()) d->eseguiTenuta(QStringLiteral("ROLLBACK"), {}, nullptr);
  d->depth = 0;
  d->transazioneFallita = false;
  d->scordaSchema();
  d->esisteSqlite.reset();
  d->versioneSqlite.reset();
  d->tenute.clear();
  d->svuotaRiserva();
  d->valoriTransazione.clear();
  d->versioneSchema = -1;
  for (auto& coppia : d->inserimenti)
    for (auto& st : coppia) st.reset();
  d->metaPresente = false;
  // Whoever asks for the exclusive lock next must find it free.
  if (d->blocco && d->connessioneViva()) d->blocco->release();
  {
    QSqlDatabase db = d->db();
    db.close();
  }
  QSqlDatabase::removeDatabase(d->conn);
  d->blocco.reset();
  d->lite = nullptr;
  d->open = false;
  d->esclusivo = false;
  d->depth = 0;
  d->persa = false;
  d->memoria.clear();
}

bool Session::isOpen() const { return d->open && d->connessioneViva(); }
quint64 Session::generation() const { return d->generazione; }
Engine Session::engine() const { return d->dialetto->engine(); }
const QString& Session::name() const { return d->name; }
QString Session::database() const { return d->database; }
const ServerParams& Session::serverParams() const { return d->params; }
QSqlDatabase Session::connection() const { return d->db(); }
const Dialect& Session::dialect() const { return d->dialect(); }

bool Session::tryExclusive(QString* error) {
  if (!sessionOpen(this, error)) return false;
  if (d->esclusivo) {
    ++d->esclusivi;
    return true;
  }
  if (!d->blocco->tryExclusive(error)) return false;
  d->esclusivo = true;
  d->esclusivi = 1;
  return true;
}

void Session::releaseExclusive() {
  if (!d->esclusivo) return;
  if (--d->esclusivi > 0) return;
  d->esclusivo = false;
  d->esclusivi = 0;
  d->blocco->releaseExclusive();
}

bool Session::isExclusive() const { return d->esclusivo; }

bool Session::begin(QString* error) {
  if (!sessionOpen(this, error)) return false;
  QString sql;
  if (d->depth == 0) {
    sql = d->dialect().beginSql();
    d->valoriTransazione.clear();
  }
  else sql = QStringLiteral("SAVEPOINT QUORLEN_%1").arg(d->depth);
  QSqlError e;
  if (!d->eseguiTenuta(sql, {}, nullptr, &e)) {
    if (error) *error = d->testoErrore(e);
    return false;
  }
  ++d->depth;
  return true;
}

bool Session::commit(QString* error) {
  if (d->depth <= 0) {
    if (error) *error = QStringLiteral("Nessuna transazione in corso.");
    return false;
  }
  if (!sessionOpen(this, error)) return false;
  QSqlError e;
  if (d->depth > 1) {
    if (d->transazioneFallita) {
      --d->depth;
      return true;  // the outermost commit reports the failure
    }
    if (d->eseguiTenuta(QStringLiteral("RELEASE SAVEPOINT QUORLEN_%1").arg(d->depth - 1), {}, nullptr, &e)) {
      --d->depth;
      return true;
    }
    if (error) *error = d->testoErrore(e);
    rollback();
    return false;
  }
  if (d->transazioneFallita) {
    d->eseguiTenuta(QStringLiteral("ROLLBACK"), {}, nullptr);
    d->valoriTransazione.clear();
    d->depth = 0;
    d->transazioneFallita = false;
    d->metaPresente = false;
    d->scordaSchema();
    if (error) *error = QStringLiteral("Una parte della transazione non è stata annullata correttamente: nessuna modifica è stata salvata.");
    return false;
  }
  if (!d->eseguiTenuta(QStringLiteral("COMMIT"), {}, nullptr, &e)) {
    if (error) *error = d->testoErrore(e);
    rollback();
    return false;
  }
  d->depth = 0;
  d->valoriTransazione.clear();
  return true;
}

bool Session::rollback() {
  if (d->depth <= 0) return false;
  // A savepoint's rollback may undo what a kept value stands for (a row inserted, a
  // lock taken after it).
  d->valoriTransazione.clear();
  d->metaPresente = false;
  d->scordaSchema();
  if (!d->connessioneViva()) {
    d->depth = 0;  // the server undid it all when the connection went
    d->transazioneFallita = false;
    return false;
  }
  if (d->depth > 1) {
    --d->depth;
    if (d->transazioneFallita) return true;
    const QString sp = QStringLiteral("QUORLEN_%1").arg(d->depth);
    if (d->eseguiTenuta(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp, {}, nullptr) &&
        d->eseguiTenuta(QStringLiteral("RELEASE SAVEPOINT ") + sp, {}, nullptr))
      return true;
    // The savepoint is gone: end everything and keep the outer levels in a
    // transaction that their commit will refuse.
    d->eseguiTenuta(QStringLiteral("ROLLBACK"), {}, nullptr);
    d->transazioneFallita = true;
    d->eseguiTenuta(d->dialect().beginSql(), {}, nullptr);
    return false;
  }
  d->depth = 0;
  d->transazioneFallita = false;
  return d->eseguiTenuta(QStringLiteral("ROLLBACK"), {}, nullptr);
}

bool Session::inTransaction() const { return d->depth > 0; }

QVariant Session::transactionValue(const QString& key) const {
  return d->depth > 0 ? d->valoriTransazione.value(key) : QVariant();
}

void Session::setTransactionValue(const QString& key, const QVariant& value) {
  if (d->depth > 0) d->valoriTransazione.insert(key, value);
}

std::unique_ptr<detail::StmtSqlite> Session::takeStatement(const QString& sql) const {
  if (!d->open) return nullptr;
  const auto it = d->riserva.find(sql);
  if (it != d->riserva.end() && !it->second.empty()) {
    std::unique_ptr<detail::StmtSqlite> st = std::move(it->second.back());
    it->second.pop_back();
    --d->inRiserva;
    return st;
  }
  return nullptr;
}

void Session::giveBackStatement(const QString& sql, std::unique_ptr<detail::StmtSqlite> statement) const {
  if (!statement || !statement->ok() || !d->open) return;
  statement->reset();  // no read lock kept by an idle statement
  statement->clearBindings();
  if (d->inRiserva >= Impl::kRiserva) d->svuotaRiserva();
  d->riserva[sql].push_back(std::move(statement));
  ++d->inRiserva;
}

bool Session::tableExists(const QString& table) const {
  // Where the engine's own statements are at hand, the question stays prepared:
  // createTable and the archive routines ask it for every table.
  if (sqlite3* h = d->open ? detail::handleSqlite(*this) : nullptr) {
    if (!d->esisteSqlite) d->esisteSqlite = std::make_unique<detail::StmtSqlite>(h, d->dialect().tableExistsSql());
    detail::StmtSqlite& st = *d->esisteSqlite;
    if (st.ok()) {
      st.reset();
      const bool c = st.bind({nomeSql(table)}) && st.step();
      st.reset();
      return c;
    }
    d->esisteSqlite.reset();
  }
  return d->esiste(d->dialect().tableExistsSql(), table);
}

QStringList Session::tables() const {
  QStringList out;
  if (!isOpen()) return out;
  QSqlQuery q(d->db());
  q.exec(d->dialect().tablesSql());
  while (q.next()) {
    const QString t = q.value(0).toString();
    if (t != QLatin1String("DB_CAMPI") && t != QLatin1String("DB_INDICI")) out << t;
  }
  return out;
}

namespace {
// A field's type code as a catalogue text; the usual ASCII codes are shared.
QByteArray tipoUtf8(QChar tipo) {
  static const std::array<QByteArray, 128> ascii = [] {
    std::array<QByteArray, 128> a;
    for (int i = 0; i < 128; ++i) a[size_t(i)] = QByteArray(1, char(i));
    return a;
  }();
  return tipo.unicode() < 128 ? ascii[tipo.unicode()] : QString(tipo).toUtf8();
}
}  // namespace

bool Session::createTable(const TableDef& def, QString* error) { return createTables({def}, error); }

bool Session::createTables(const QVector<TableDef>& defs, QString* error) {
  if (!sessionOpen(this, error)) return false;
  if (defs.isEmpty()) return true;
  auto esisteGia = [&](const TableDef& def) {
    if (error) *error = QStringLiteral("La tabella %1 esiste già.").arg(def.name);
  };
  // Where a refused CREATE TABLE leaves the transaction as it was (SQLite), the
  // engine's own refusal tells that the table exists, with no catalogue query before
  // it; where it aborts the transaction (PostgreSQL), ask first.
  const bool chiediPrima = d->dialect().failedStatementAbortsTransaction();
  for (const TableDef& def : defs) {
    d->scordaTabella(nomeSql(def.name));
    if (chiediPrima && tableExists(nomeSql(def.name))) {
      esisteGia(def);
      return false;
    }
  }
  if (!d->creaMeta(error)) return false;
  Transaction tr(*this, defs.size() == 1 ? QStringLiteral("creazione della tabella ") + defs.first().name
                                         : QStringLiteral("creazione delle tabelle"));
  if (!tr.ok()) {
    if (error) *error = QStringLiteral("Impossibile avviare la transazione.");
    return false;
  }
  // DDL goes straight to the engine; the dictionary's own view of each table (names as
  // written, index options, full-text fields) is kept beside it for describeTable.
  std::vector<Impl::ValoreCatalogo> righeCampi, indici;
  {
    qsizetype campi = 0;
    for (const TableDef& def : defs) campi += def.fields.size();
    righeCampi.reserve(size_t(campi) * 5);
  }
  for (int k = 0; k < defs.size(); ++k) {
    const TableDef& def = defs.at(k);
    const QString t = nomeSql(def.name);
    const QByteArray t8 = t.toUtf8();  // shared by every row of the table
    const QStringList istruzioni = d->dialect().createStatements(def, false);
    for (int i = 0; i < istruzioni.size(); ++i) {
      if (d->eseguiDiretto(istruzioni.at(i), {}, error)) continue;
      if (i == 0 && !chiediPrima && tableExists(t)) {
        esisteGia(def);
        if (k == 0) tr.commit();  // nothing was written: ends only what this call began
      }
      return false;
    }
    // Its full-text structure, in the same transaction and without keeping statements
    // that run once.
    for (const QString& sql : fullTextStatementsForNewTable(engine(), def))
      if (!d->eseguiDiretto(sql, {}, error)) return false;
    for (int i = 0; i < def.fields.size(); ++i) {
      const FieldDef& f = def.fields.at(i);
      righeCampi.emplace_back(t8);
      righeCampi.emplace_back(i + 1);
      righeCampi.emplace_back(f.name.toUtf8());
      righeCampi.emplace_back(tipoUtf8(f.type));
      righeCampi.emplace_back(f.size);
    }
    auto indice = [&](int ordine, const QString& nome, const QStringList& campi, bool pri, bool uni, bool disc, bool nc,
                      bool testo, const QStringList& discendenti) {
      indici.insert(indici.end(), {t8, ordine, nome.toUtf8(), campi.join(QLatin1Char(';')).toUtf8(), int(pri), int(uni),
                                   int(disc), int(nc), int(testo), discendenti.join(QLatin1Char(';')).toUtf8()});
    };
    for (int i = 0; i < def.indexes.size(); ++i) {
      const IndexDef& x = def.indexes.at(i);
      indice(i + 1, x.name, x.fields, x.primary, x.unique, x.descending, x.caseInsensitive, false, x.descendingFields);
    }
    if (!def.fullTextFields.isEmpty())
      indice(int(def.indexes.size()) + 1, QString(), def.fullTextFields, false, false, false, false, true, {});
  }
  if (!d->inserisciRighe(0, QStringLiteral("INSERT INTO DB_CAMPI (TABELLA, ORDINE, NOME, TIPO, DIMENSIONE)"), 5, righeCampi,
                         error))
    return false;
  if (!d->inserisciRighe(1, QStringLiteral("INSERT INTO DB_INDICI (TABELLA, ORDINE, NOME, CAMPI, PRIMARIO, UNICO, "
                                        "DISCENDENTE, NOCASE, TESTO, DISCENDENTI)"),
                         10, indici, error))
    return false;
  return tr.commit(error);
}

bool Session::dropTable(const QString& table, QString* error) {
  if (!sessionOpen(this, error)) return false;
  const QString t = nomeSql(table);
  d->scordaTabella(t);
  Transaction tr(*this, QStringLiteral("eliminazione della tabella ") + table);
  if (!dropFullText(*this, table, error)) return false;
  if (!d->eseguiTenuta(QStringLiteral("DROP TABLE IF EXISTS ") + t, {}, error)) return false;
  if (d->haMeta()) {
    if (!d->eseguiTenuta(QStringLiteral("DELETE FROM DB_CAMPI WHERE TABELLA = ?"), {t}, error) ||
        !d->eseguiTenuta(QStringLiteral("DELETE FROM DB_INDICI WHERE TABELLA = ?"), {t}, error))
      return false;
  }
  return tr.commit(error);
}

bool Session::describeTable(const QString& table, TableDef* def, QString* error) const {
  if (!sessionOpen(this, error)) return false;
  const QString t = nomeSql(table);
  d->verificaSchema();
  if (const auto it = d->definizioni.constFind(t); it != d->definizioni.constEnd()) {
    *def = it.value();
    def->name = table;
    return true;
  }
  if (!tableExists(t)) {
    if (error) *error = QStringLiteral("La tabella %1 non esiste.").arg(table);
    return false;
  }
  TableDef out;
  out.name = table;
  if (d->haMeta()) {
    QSqlQuery q(d->db());
    q.prepare(QStringLiteral("SELECT NOME, TIPO, DIMENSIONE FROM DB_CAMPI WHERE TABELLA = ? ORDER BY ORDINE"));
    q.addBindValue(t);
    if (q.exec())
      while (q.next()) {
        const QString tipo = q.value(1).toString();
        out.fields.append(FieldDef{q.value(0).toString(), tipo.isEmpty() ? QLatin1Char('A') : tipo.at(0),
                                   q.value(2).toInt()});
      }
    QSqlQuery qi(d->db());
    qi.prepare(QStringLiteral("SELECT NOME, CAMPI, PRIMARIO, UNICO, DISCENDENTE, NOCASE, TESTO, DISCENDENTI "
                              "FROM DB_INDICI WHERE TABELLA = ? ORDER BY ORDINE"));
    qi.addBindValue(t);
    if (qi.exec())
      while (qi.next()) {
        const QStringList campi = qi.value(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (qi.value(6).toInt() != 0) {
          out.fullTextFields = campi;
          continue;
        }
        IndexDef x;
        x.name = qi.value(0).toString();
        x.fields = campi;
        x.primary = qi.value(2).toInt() != 0;
        x.unique = qi.value(3).toInt() != 0;
        x.descending = qi.value(4).toInt() != 0;
        x.caseInsensitive = qi.value(5).toInt() != 0;
        x.descendingFields = qi.value(7).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        out.indexes.append(x);
      }
  }
  // The engine's catalogue says which columns exist (a column added or dropped by an
  // ALTER outside createTable counts); the kept definition gives their dictionary
  // names, codes and sizes.
  QVector<FieldDef> catalogo;
  if (!d->campiCatalogo(false, t, &catalogo, error)) return false;
  if (out.fields.isEmpty()) {
    out.fields = catalogo;
  } else {
    QVector<FieldDef> campi;
    for (const FieldDef& f : out.fields)
      for (const FieldDef& c : catalogo)
        if (nomeSql(f.name) == c.name) campi << f;
    for (const FieldDef& c : catalogo) {
      bool noto = false;
      for (const FieldDef& f : out.fields) noto = noto || nomeSql(f.name) == c.name;
      if (!noto) campi << c;
    }
    out.fields = campi;
  }
  if (!foldedKeysPresent(*this, out, &out.foldedKeys, error)) return false;
  d->definizioni.insert(t, out);
  *def = out;
  return true;
}

bool Session::describeMemoryTable(const QString& name, TableDef* def, QString* error) const {
  const QString t = nomeSql(name);
  const auto it = d->memoria.constFind(t);
  if (it != d->memoria.constEnd()) {
    *def = it.value();
    return true;
  }
  if (!memoryTableExists(t)) {
    if (error) *error = QStringLiteral("La tabella in memoria %1 non esiste.").arg(name);
    return false;
  }
  TableDef out;
  out.name = name;
  if (!d->campiCatalogo(true, t, &out.fields, error)) return false;
  *def = out;
  return true;
}

qint64 Session::lastAutoInc(const QString& table) const {
  if (!isOpen()) return 0;
  QSqlQuery q(d->db());
  q.prepare(d->dialect().lastAutoIncSql());
  q.addBindValue(nomeSql(table));
  return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

bool Session::syncAutoInc(const QString& table, QString* error) {
  if (!isOpen()) return false;
  if (d->dialect().autoIncFollowsValues()) return true;
  const QString t = nomeSql(table);
  QVector<FieldDef> campi;
  const bool mem = !tableExists(t) && memoryTableExists(t);
  if (!d->campiCatalogo(mem, t, &campi, error)) return false;
  for (const FieldDef& f : campi) {
    if (f.type != QLatin1Char('+')) continue;
    const QString nome = (mem ? QStringLiteral("pg_temp.") : QString()) + t;
    return d->eseguiTenuta(
                  QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                 "GREATEST(COALESCE((SELECT MAX(%3) FROM %1), 0), 1), "
                                 "COALESCE((SELECT MAX(%3) FROM %1), 0) > 0)")
                      .arg(nome.toLower(), f.name.toLower(), f.name),
                  {}, error);
  }
  return true;
}

QString Session::memoryTableSql(const QString& name) const { return d->dialect().memoryTable(name); }

bool Session::memoryTableExists(const QString& name) const {
  return d->esiste(d->dialect().memoryTableExistsSql(), name);
}

bool Session::createMemoryTable(const TableDef& def, QString* error) {
  if (!sessionOpen(this, error)) return false;
  if (memoryTableExists(def.name)) {
    if (error) *error = QStringLiteral("La tabella in memoria %1 esiste già.").arg(def.name);
    return false;
  }
  Transaction tr(*this, QStringLiteral("creazione della tabella in memoria ") + def.name);
  for (const QString& s : d->dialect().createStatements(def, true))
    if (!d->eseguiTenuta(s, {}, error)) return false;
  if (!tr.commit(error)) return false;
  d->memoria.insert(nomeSql(def.name), def);
  return true;
}

bool Session::dropMemoryTable(const QString& name) {
  if (!isOpen()) return false;
  d->memoria.remove(nomeSql(name));
  return d->eseguiTenuta(QStringLiteral("DROP TABLE IF EXISTS ") + memoryTableSql(name), {}, nullptr);
}

bool Session::execute(const QString& sql, const QVariantList& params, QString* error) {
  if (!sessionOpen(this, error)) return false;
  // A statement of the caller's own may drop the catalogue tables, or change a table.
  if (sql.contains(QLatin1String("DB_CAMPI"), Qt::CaseInsensitive) ||
      sql.contains(QLatin1String("DB_INDICI"), Qt::CaseInsensitive)) {
    d->metaPresente = false;
    d->scordaSchema();
  } else if (detail::cambiaSchema(sql)) {
    d->scordaSchema();
  }
  if (const QString lungo = detail::TestoOltreLarghezza(*this, sql, params); !lungo.isEmpty()) {
    if (error) *error = lungo;
    return false;
  }
  QVariantList valori;
  valori.reserve(params.size());
  for (const QVariant& v : params) valori << d->dialect().bindValue(v);
  QSqlError e;
  if (d->eseguiTenuta(d->dialect().translate(sql), valori, nullptr, &e)) return true;
  if (error) *error = d->testoErrore(e);
  return false;
}

Session::Client::Client(Session* session) { setClientSession(session); }

Session::Client::~Client() { setClientSession(nullptr); }

void Session::Client::setClientSession(Session* session) {
  if (session_ == session) return;
  if (session_) session_->d->clients.remove(this);
  session_ = session;
  if (session_) session_->d->clients.insert(this);
}

Transaction::Transaction(Session& session, QString what) : session_(session), what_(std::move(what)) {
  ok_ = session_.begin();
  generation_ = session_.generation();
}

Transaction::~Transaction() {
  if (ok_ && !done_) {
    qWarning("Transazione annullata: %s", qUtf8Printable(what_));
    // Begun on a connection since lost: the server has undone it already, and the
    // session's levels belong to the new connection.
    if (session_.generation() == generation_) session_.rollback();
  }
}

bool Transaction::commit(QString* error) {
  if (!ok_ || done_) {
    if (error) *error = QStringLiteral("Transazione non attiva: ") + what_;
    return false;
  }
  done_ = true;
  if (session_.generation() != generation_ || !session_.isOpen()) {
    if (session_.generation() == generation_) session_.rollback();
    if (error) *error = kErrConnessionePersa;
    return false;
  }
  return session_.commit(error);
}

}  // namespace db
