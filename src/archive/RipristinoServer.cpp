/*
 * Turns a backup file into a new database on the server. The name, the server and the unpacked
 * backup are checked first, so a failure up to that point has nothing to undo there. The database
 * is then created and filled from the backup's local archive in one transaction, and the loose
 * files are copied once that has committed. A failure after the creation drops the database again,
 * with the roles that were not there before it.
 */
#include "archive/RipristinoServer.h"

#include "archive/Backup.h"
#include "archive/BackupServer.h"
#include "archive/ConnessioniServer.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Password.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace archive {

namespace {

// Names cannot be bound as parameters, so they are quoted into the statement with inner quotes
// doubled: ab"c becomes "ab""c". The quotes also keep capitals, which PostgreSQL would otherwise
// fold to lower case.
QString quota(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The backup's files beside its archive file go to the new archive's folder of files.
bool copiaFile(const QString& da, const QString& a, QString* errore) {
  QDirIterator it(da, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
  const QDir base(da);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString relativo = base.relativeFilePath(f);
    // Only at the top level are names that begin with the archive's file name left out; a file of
    // that name in a subfolder is copied.
    if (!relativo.contains(QLatin1Char('/')) && relativo.startsWith(db::Session::nomeFileArchivio())) continue;
    const QString destinazione = a + QLatin1Char('/') + relativo;
    // QFile::copy neither makes folders nor overwrites, hence the mkpath and the remove. Their
    // results are not tested: if one fails in a way that matters, the copy fails and reports it.
    QDir().mkpath(QFileInfo(destinazione).absolutePath());
    QFile::remove(destinazione);
    if (!QFile::copy(f, destinazione)) {
      if (errore) *errore = QStringLiteral("Impossibile copiare il file %1").arg(QDir::toNativeSeparators(destinazione));
      return false;
    }
  }
  return true;
}

// The users of the restored archive on the server: a login whose role the program
// made already joins the new archive with it; a login with none gets a role and a
// new password, written into its row as the program stores it.
bool utentiDelServer(db::Session& dati, const GeneratorePassword& genera, QStringList* nuove, QString* errore) {
  // The list is read to its end and the query closed before the loop runs other statements on the
  // same session.
  QList<std::pair<qint64, QString>> utenti;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = 'SI' AND LOGIN IS NOT NULL AND LOGIN <> '' "
                            "ORDER BY LOGIN"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) utenti.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
  }
  for (const auto& [codice, login] : utenti) {
    const bool esiste =
        db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {NomeRuoloServer(login)}, errore).toInt() > 0;
    if (esiste) {
      // The existing role keeps its password: none is drawn, the PASSWORD of the row stays as the
      // backup had it, and nothing is added to `nuove`.
      if (!dati.execute(QStringLiteral("GRANT ") + quota(RuoloArchivioServer(dati.database())) + QStringLiteral(" TO ") +
                            quota(NomeRuoloServer(login)),
                        {}, errore) ||
          !ApplicaDirittiServer(dati, login, nullptr, errore))
        return false;
      continue;
    }
    // A missing generator counts as an empty password, and either one stops the restore rather
    // than making a role without one.
    const QString password = genera ? genera() : QString();
    if (password.isEmpty()) {
      if (errore) *errore = QStringLiteral("Impossibile generare la password dell'utente ") + login;
      return false;
    }
    // The row gets the hash and the server role the password itself, both from the same string, so
    // the two must be written together.
    if (!dati.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {shared::HashPasswordUtente(password), codice},
                      errore) ||
        !CreaUtenteServer(dati, dati.database(), login, password, 2, errore))
      return false;
    nuove->append(login + QStringLiteral(": ") + password);
  }
  return true;
}

}  // namespace

// One letter and up to 62 more characters make 63, the longest name PostgreSQL keeps whole.
// "studio_2" passes, "2studio" does not.
QString NomeDatabaseNonValido(const QString& nome) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
  if (valido.match(nome).hasMatch()) return {};
  return QStringLiteral("Il nome del database comincia con una lettera e contiene soltanto lettere, cifre e il carattere \"_\" "
                        "(al più 63).");
}

EsitoRipristinoServer RipristinaSulServer(const QString& fileVbk, const QString& database, const GeneratorePassword& genera) {
  EsitoRipristinoServer e;
  auto fallito = [&](const QString& testo, const QString& dettagli = {}) {
    e.errore = testo;
    e.dettagli = dettagli;
    return e;
  };
  if (const QString motivo = NomeDatabaseNonValido(database); !motivo.isEmpty()) return fallito(motivo);
  db::Session admin(QStringLiteral("Session_RIPRISTINOSERVER"));
  QString testo;
  if (!ApriArchivioComeAmministratore(admin, QStringLiteral("postgres"), &testo)) return fallito(testo);
  // Compared without regard to case, because quoted names would let "Studio" be created beside
  // "studio".
  if (db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE lower(datname) = lower(?)"), {database}).toInt() > 0)
    return fallito(QStringLiteral("Impossibile creare il database ") + database +
                   QStringLiteral(" in quanto già presente sull'host selezionato"));

  // The backup's archive, unpacked and checked before anything is made on the server.
  QTemporaryDir estratto(QDir::tempPath() + QStringLiteral("/quorlen-ripristino-XXXXXX"));
  // The folder is deleted when `estratto` goes out of scope, so it must outlive both `origine` and
  // the copy of the files.
  if (!estratto.isValid() || !compressione::EstraiZip(fileVbk, estratto.path(), &testo))
    return fallito(QStringLiteral("Il file di backup non si legge"), testo);
  const QString file = estratto.filePath(db::Session::nomeFileArchivio());
  if (!QFileInfo::exists(file)) return fallito(QStringLiteral("Il backup non contiene un archivio dati"));
  if (!ArchivioDelBackupSano(file, &testo)) return fallito(testo);
  db::Session origine(QStringLiteral("Session_BACKUPDARIPRISTINARE"));
  if (!origine.openLocal(estratto.path(), &testo)) return fallito(QStringLiteral("L'archivio del backup non si apre"), testo);

  // Roles belong to the whole server, not to one database, so some of this name may be there
  // already. They are noted before anything is made, and the clean-up leaves them alone.
  const QStringList ruoliPrima = [&] {
    QStringList r;
    for (const QString& x : RuoliArchivioServer(database))
      if (db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {x}).toInt() > 0) r << x;
    return r;
  }();
  // PostgreSQL does not allow CREATE DATABASE inside a transaction, so this step has to be undone
  // by hand further down.
  if (!admin.execute(QStringLiteral("CREATE DATABASE ") + quota(database), {}, &testo))
    return fallito(QStringLiteral("Impossibile creare il database ") + database, testo);
  bool ok = false;
  {
    // The block ends this session before the files are copied or the database is dropped.
    db::Session dati(QStringLiteral("Session_ARCHIVIORIPRISTINATO"));
    ok = ApriArchivioComeAmministratore(dati, database, &testo);
    // All or nothing: the tables, their rows and counters, the rights of the users.
    db::Transaction tr(dati, QStringLiteral("ripristino dell'archivio ") + database);
    // The chain stops at the first step that fails. The rows must be in before utentiDelServer
    // reads SOGGETTI, and the commit comes last.
    ok = ok && tr.ok() && CopiaArchivio(origine, dati, {}, &testo) && AssegnaArchivioServer(dati, &testo) &&
         utentiDelServer(dati, genera, &e.passwordNuove, &testo) && tr.commit(&testo);
  }
  origine.close();
  // Files take no part in the transaction, so they follow the commit; if one cannot be copied, the
  // committed database is dropped too.
  if (ok) ok = copiaFile(estratto.path(), CartellaFileArchivioServer(database), &testo);
  if (!ok) {
    // Nothing of this restore stays on the server.
    QString ignorato;
    // Errors of the clean-up go to `ignorato`, so `testo` still holds the first cause. The
    // database goes before the roles, as PostgreSQL will not drop a role that still owns
    // something.
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quota(database) + QStringLiteral(" WITH (FORCE)"), {}, &ignorato);
    for (const QString& r : RuoliArchivioServer(database))
      if (!ruoliPrima.contains(r)) admin.execute(QStringLiteral("DROP ROLE IF EXISTS ") + quota(r), {}, &ignorato);
    e.passwordNuove.clear();
    return fallito(QStringLiteral("Impossibile ripristinare l'archivio nel database ") + database, testo);
  }
  e.riuscito = true;
  return e;
}

}  // namespace archive
