/*
 * Reads the archive's tables into a map from table name to a short text, and compares two such
 * maps to name the tables written in between. The constructor lists the tables once and prepares
 * the queries; leggi() runs them for each reading, and the static differenze() compares a reading
 * taken before an action with one taken after. PostgreSQL gives itself away through row versions,
 * SQLite through a change counter backed by content hashes kept between readings. Failures are
 * left as text in errore_.
 */
#include "Impronta.h"

#include "support/Archivi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace atlante {

namespace {
const QString kContatore = QStringLiteral("(modifiche)");
}

ImprontaArchivio::ImprontaArchivio(db::Engine motore, const QString& archivio)
    : motore_(motore), archivio_(archivio), connessione_(QStringLiteral("AtlanteImpronta")) {
  QSqlDatabase c = apri();
  if (!ok()) return;
  QSqlQuery q(c);
  const QString elenco = motore_ == db::Engine::SQLite
                             ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                              "'sqlite_%' ORDER BY name")
                             : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() "
                                              "ORDER BY tablename");
  if (!q.exec(elenco)) {
    errore_ = q.lastError().text();
    return;
  }
  QStringList parti;
  QStringList tabelle;
  while (q.next()) tabelle << q.value(0).toString().toUpper();
  // Upper-case names serve as map keys, which is why differenze() can look for GRIDLAYOUT on both
  // engines.
  for (const QString& t : tabelle) {
    if (motore_ == db::Engine::PostgreSQL) {
      // An insert or update raises the highest xmin and a delete lowers the count: "12/845"
      // becomes "12/846" after one row is updated by transaction 846.
      parti << QStringLiteral("SELECT '%1', COUNT(*) || '/' || COALESCE(MAX(xmin::text::bigint), 0) FROM %1").arg(t);
      continue;
    }
    // SQLite keeps no row versions: a table's rows are read whole, in order, when the
    // counter says something was written.
    QStringList colonne;
    // quote() turns NULL into the text NULL; without it one NULL column would make the whole
    // concatenated row NULL. It also keeps the text '1' distinct from the number 1.
    QSqlQuery info(c);
    if (info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t)))
      while (info.next()) colonne << QStringLiteral("quote(%1)").arg(info.value(1).toString());
    if (colonne.isEmpty()) continue;
    parti << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(t);
    contenuti_.insert(t, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(colonne.join(QStringLiteral(" || ',' || ")), t));
  }
  interrogazione_ = parti.join(QStringLiteral(" UNION ALL "));
  if (interrogazione_.isEmpty()) errore_ = QStringLiteral("l'archivio non ha tabelle");
  if (motore_ == db::Engine::PostgreSQL) c.close();
}

ImprontaArchivio::~ImprontaArchivio() {
  { QSqlDatabase::database(connessione_, false).close(); }
  // The handle above lives in its own block because Qt wants no QSqlDatabase copy alive when the
  // connection is removed.
  QSqlDatabase::removeDatabase(connessione_);
}

// SQLite keeps its connection: its counter compares readings of one connection.
// PostgreSQL connects for each reading, so the program never sees one more user.
QSqlDatabase ImprontaArchivio::apri() {
  // Passing false keeps Qt from opening the connection by itself, so a failed open is reported
  // below through errore_.
  QSqlDatabase c = QSqlDatabase::database(connessione_, false);
  if (c.isValid() && c.isOpen()) return c;
  if (!c.isValid()) {
    c = QSqlDatabase::addDatabase(motore_ == db::Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                  connessione_);
    if (motore_ == db::Engine::SQLite) {
      c.setDatabaseName(QDir(archivio_).filePath(db::Session::nomeFileArchivio()));
      c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
      db::ServerParams p;
      testsupport::parametriPg(&p);
      c.setHostName(p.host);
      c.setPort(p.port);
      c.setUserName(p.user);
      c.setPassword(p.password);
      c.setDatabaseName(archivio_);
    }
  }
  if (!c.open()) errore_ = c.lastError().text();
  return c;
}

QMap<QString, QString> ImprontaArchivio::leggi() {
  QMap<QString, QString> r;
  QSqlDatabase c = apri();
  if (!c.isOpen()) return r;
  {
    // The query's block ends before the close below, so no active result still holds the
    // connection.
    QSqlQuery q(c);
    if (motore_ == db::Engine::SQLite && q.exec(QStringLiteral("PRAGMA data_version")) && q.next())
      r.insert(kContatore, q.value(0).toString());
    if (!q.exec(interrogazione_)) {
      errore_ = q.lastError().text();
      return r;
    }
    while (q.next()) r.insert(q.value(0).toString(), q.value(1).toString());
    if (motore_ == db::Engine::SQLite) {
      // The tables are hashed again only when the counter has moved; otherwise the hashes in
      // righe_ still hold.
      if (r.value(kContatore) != contatore_) {
        contatore_ = r.value(kContatore);
        righe_.clear();
        for (auto it = contenuti_.constBegin(); it != contenuti_.constEnd(); ++it) {
          QCryptographicHash h(QCryptographicHash::Md5);
          if (q.exec(it.value()))
            while (q.next()) h.addData(q.value(0).toString().toUtf8().append('\n'));
          righe_.insert(it.key(), QString::fromLatin1(h.result().toHex()));
        }
      }
      // Added at every reading, even with cached hashes: otherwise "12/ab…" would be compared with
      // a bare "12" and look like a change.
      for (auto it = righe_.constBegin(); it != righe_.constEnd(); ++it)
        r[it.key()] += QLatin1Char('/') + it.value();
    }
  }
  if (motore_ == db::Engine::PostgreSQL) c.close();
  return r;
}

QStringList ImprontaArchivio::differenze(const QMap<QString, QString>& prima, const QMap<QString, QString>& dopo) {
  QStringList tabelle;
  bool contatore = false;
  bool layout = false;
  for (auto it = dopo.constBegin(); it != dopo.constEnd(); ++it) {
    if (prima.value(it.key()) == it.value()) continue;
    // The grids keep their user's column layout there as they close: a preference, not the studio's data.
    if (it.key() == QLatin1String("GRIDLAYOUT")) layout = true;
    else if (it.key() == kContatore) contatore = true;
    else tabelle << it.key();
  }
  // The first loop walks only `dopo`, so tables that have vanished are found here.
  for (auto it = prima.constBegin(); it != prima.constEnd(); ++it)
    if (!dopo.contains(it.key())) tabelle << it.key();
  // An SQLite update that sets a column to the value it had moves the counter from 7 to 8 but
  // leaves counts and hashes equal. A changed GRIDLAYOUT already explains the counter, so nothing
  // is reported then.
  if (tabelle.isEmpty() && contatore && !layout) tabelle << QStringLiteral("una scrittura che non cambia alcun valore");
  return tabelle;
}

}  // namespace atlante
