#include "archive/ConnessioniServer.h"

#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <libpq-fe.h>

namespace archive {

namespace {
// Identifiers are double-quoted with their quotes doubled, whatever a login holds.
QString identificatore(const QString& nome) {
  return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString letterale(const QString& testo) {
  return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

PGconn* connessionePg(db::Session& s) {
  const QVariant h = s.connection().driver()->handle();
  // The driver names the handle by its struct ("pg_conn*") or by its typedef.
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(h.constData());
}

// The SCRAM verifier of a password, as the server stores it.
QString verificatore(db::Session& s, const QString& ruolo, const QString& password, QString* errore) {
  PGconn* c = connessionePg(s);
  if (!c) {
    if (errore) *errore = QStringLiteral("Connessione al server non disponibile.");
    return {};
  }
  const QByteArray p = password.toUtf8(), r = ruolo.toUtf8();
  char* v = PQencryptPasswordConn(c, p.constData(), r.constData(), "scram-sha-256");
  if (!v) {
    if (errore) *errore = QString::fromUtf8(PQerrorMessage(c));
    return {};
  }
  const QString out = QString::fromLatin1(v);
  PQfreemem(v);
  return out;
}

bool ruoloEsiste(db::Session& s, const QString& ruolo, QString* errore) {
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {ruolo}, errore).toInt() > 0;
}

bool creaGruppo(db::Session& s, const QString& gruppo, QString* errore) {
  if (ruoloEsiste(s, gruppo, errore)) return true;
  return s.execute(QStringLiteral("CREATE ROLE ") + identificatore(gruppo) + QStringLiteral(" NOLOGIN"), {}, errore);
}
}  // namespace

QString NomeRuoloServer(const QString& login) { return login.trimmed().toLower(); }

QString RuoloArchivioServer(const QString& database) { return QStringLiteral("quorlen_") + database.trimmed().toLower(); }

db::ServerParams ParametriAmministratore(const db::ServerParams& indirizzo, const QString& database) {
  db::ServerParams p = indirizzo;
  p.user = settings::leggi(settings::Chiave::AmministratoreServer).toString();
  p.password = settings::leggi(settings::Chiave::PasswordAmministratore).toString();
  p.database = database;
  return p;
}

bool AssegnaArchivioServer(db::Session& admin, QString* errore) {
  const QString database = admin.database();
  const QString gruppo = identificatore(RuoloArchivioServer(database));
  if (!creaGruppo(admin, RuoloArchivioServer(database), errore)) return false;
  QStringList istruzioni{
      QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE ") + identificatore(database) + QStringLiteral(" TO ") + gruppo,
      QStringLiteral("ALTER SCHEMA public OWNER TO ") + gruppo,
  };
  db::Query q(&admin);
  q.setSql(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    istruzioni.append(QStringLiteral("ALTER TABLE public.") + identificatore(q.value(0).toString()) + QStringLiteral(" OWNER TO ") + gruppo);
  q.close();
  for (const QString& i : istruzioni)
    if (!admin.execute(i, {}, errore)) return false;
  return true;
}

bool CreaUtenteServer(db::Session& admin, const QString& database, const QString& login, const QString& password,
                      int limiteConnessioni, QString* errore) {
  const QString ruolo = NomeRuoloServer(login), gruppo = RuoloArchivioServer(database);
  const QString v = verificatore(admin, ruolo, password, errore);
  if (v.isEmpty() || !creaGruppo(admin, gruppo, errore)) return false;
  const QString comando = ruoloEsiste(admin, ruolo, errore) ? QStringLiteral("ALTER ROLE ") : QStringLiteral("CREATE ROLE ");
  return admin.execute(comando + identificatore(ruolo) + QStringLiteral(" LOGIN INHERIT PASSWORD ") + letterale(v) +
                           QStringLiteral(" CONNECTION LIMIT ") + QString::number(limiteConnessioni),
                       {}, errore) &&
         admin.execute(QStringLiteral("GRANT ") + identificatore(gruppo) + QStringLiteral(" TO ") + identificatore(ruolo), {}, errore);
}

bool CambiaPasswordServer(db::Session& admin, const QString& login, const QString& password, QString* errore) {
  const QString ruolo = NomeRuoloServer(login);
  const QString v = verificatore(admin, ruolo, password, errore);
  return !v.isEmpty() &&
         admin.execute(QStringLiteral("ALTER ROLE ") + identificatore(ruolo) + QStringLiteral(" PASSWORD ") + letterale(v), {}, errore);
}

bool DatabaseServerEsiste(db::Session& admin, const QString& database, QString* errore) {
  return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {database}, errore).toInt() > 0;
}

bool UtenteAssociatoArchivio(db::Session& admin, const QString& database, const QString& login, QString* errore) {
  const QString ruolo = NomeRuoloServer(login), gruppo = RuoloArchivioServer(database);
  if (!ruoloEsiste(admin, ruolo, errore) || !ruoloEsiste(admin, gruppo, errore)) return false;
  return db::scalar(admin, QStringLiteral("SELECT pg_has_role(CAST(? AS name), CAST(? AS name), 'MEMBER')"), {ruolo, gruppo}, errore).toBool();
}

int SessioniRemote(db::Session& admin, const QString& database) {
  return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                    {database})
      .toInt();
}

bool AgisciComeArchivio(db::Session& utente, QString* errore) {
  return utente.execute(QStringLiteral("SET ROLE ") + identificatore(RuoloArchivioServer(utente.database())), {}, errore);
}

bool AdeguaConnessioniServer(const db::ServerParams& indirizzo, QString* errore, const QString& database) {
  db::Session admin(QStringLiteral("USERSADMIN"));
  db::ServerError perche = db::ServerError::None;
  QString motivo;
  if (!admin.openServer(ParametriAmministratore(indirizzo), &motivo, &perche)) {
    // Without the administrator nothing can change: the login goes on all the same.
    shared::MessaggioErrore(QStringLiteral("Impossibile collegarsi al server come amministratore"));
    return true;
  }
  // The program's users are the members of the archives' groups: roles of other
  // programs on the same server are never touched.
  db::Query q(&admin);
  q.setSql(QStringLiteral(
      "SELECT DISTINCT r.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
      "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole "
      "AND r.rolconnlimit BETWEEN 0 AND 1 AND r.rolname <> current_user AND ") +
           (database.isEmpty() ? QStringLiteral("g.rolname LIKE 'quorlen\\_%'") : QStringLiteral("g.rolname = ?")));
  if (!database.isEmpty()) q.addBind(RuoloArchivioServer(database));
  if (!q.open(errore)) return false;
  QStringList ruoli;
  for (; !q.eof(); q.next()) ruoli.append(q.value(0).toString());
  q.close();
  for (const QString& r : ruoli)
    if (!admin.execute(QStringLiteral("ALTER ROLE ") + identificatore(r) + QStringLiteral(" CONNECTION LIMIT 2"), {}, errore))
      return false;
  return true;
}

void AdeguaConnessioniServer() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return;
  QString errore;
  if (!AdeguaConnessioniServer(m->SessionDATA.serverParams(), &errore) && !errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Impossibile adeguare le connessioni degli utenti del server"), errore);
}

}  // namespace archive
