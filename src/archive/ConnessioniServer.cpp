#include "archive/ConnessioniServer.h"

#include "shared/ServiziAree.h"

#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <libpq-fe.h>

namespace archive {

namespace {
// The mark on every role the program makes: only such roles are ever changed.
const QString kSegno = QStringLiteral("quorlen, ruolo del programma");

// The fields of SOGGETTI that carry a user's rights and identity.
const QStringList kCampiProtetti{QStringLiteral("permessi"), QStringLiteral("isadmin"), QStringLiteral("login"),
                                 QStringLiteral("password")};
// Tables the users read but never write: the catalogue and the archive's version.
const QStringList kSoloLettura{QStringLiteral("db_campi"), QStringLiteral("db_indici"), QStringLiteral("versione"),
                               QStringLiteral("versionepassi"), QStringLiteral("chiavearchivio")};

// Identifiers are double-quoted with their quotes doubled, whatever a login holds.
QString identificatore(const QString& nome) {
  return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString letterale(const QString& testo) {
  return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The same rule as quorlen_ruolo_utente below: the two must never differ.
QString nomeRuolo(const QString& prefisso, const QString& nome) {
  const QString originale = nome.trimmed();
  const QString minuscolo = originale.toLower();
  static const QRegularExpression nonAmmessi(QStringLiteral("[^a-z0-9_]"));
  const QString pulito = QString(minuscolo).replace(nonAmmessi, QStringLiteral("_"));
  if (pulito == minuscolo && pulito.size() <= 53) return prefisso + pulito;
  const QByteArray h = QCryptographicHash::hash(originale.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
  return prefisso + pulito.left(44) + QLatin1Char('_') + QString::fromLatin1(h);
}

void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

// DDL sent as written: function bodies must not go through the dialect's translation.
bool eseguiGrezzo(db::Session& s, const QString& sql, QString* errore) {
  QSqlQuery q(s.connection());
  if (q.exec(sql)) return true;
  imposta(errore, q.lastError().text());
  return false;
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
    imposta(errore, QStringLiteral("Connessione al server non disponibile."));
    return {};
  }
  const QByteArray p = password.toUtf8(), r = ruolo.toUtf8();
  char* v = PQencryptPasswordConn(c, p.constData(), r.constData(), "scram-sha-256");
  if (!v) {
    imposta(errore, QString::fromUtf8(PQerrorMessage(c)));
    return {};
  }
  const QString out = QString::fromLatin1(v);
  PQfreemem(v);
  return out;
}

bool ruoloEsiste(db::Session& s, const QString& ruolo, QString* errore) {
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {ruolo}, errore).toInt() > 0;
}

bool membro(db::Session& s, const QString& ruolo, const QString& gruppo, QString* errore) {
  return db::scalar(s, QStringLiteral("SELECT pg_has_role(CAST(? AS name), CAST(? AS name), 'MEMBER')"), {ruolo, gruppo}, errore)
      .toBool();
}

// A role the program made for one of its users: marked, without any power over the
// server, and not the administrator the program itself signs in with.
bool ruoloDelProgramma(db::Session& s, const QString& ruolo, QString* errore) {
  db::Query q(&s);
  q.setSql(QStringLiteral(
      "SELECT CASE WHEN rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication OR rolbypassrls "
      "OR rolname = current_user THEN 0 ELSE 1 END, COALESCE(shobj_description(oid, 'pg_authid'), '') "
      "FROM pg_roles WHERE rolname = ?"));
  q.addBind(ruolo);
  if (!q.open(errore)) return false;
  const bool ok = !q.eof() && q.value(0).toInt() == 1 && q.value(1).toString() == kSegno;
  if (!ok)
    imposta(errore, QStringLiteral("Il ruolo %1 del server non appartiene agli utenti del programma: non viene modificato.")
                        .arg(ruolo));
  return ok;
}

bool creaRuoloSenzaAccesso(db::Session& s, const QString& ruolo, QString* errore) {
  if (ruoloEsiste(s, ruolo, errore)) return ruoloDelProgramma(s, ruolo, errore);
  return s.execute(QStringLiteral("CREATE ROLE ") + identificatore(ruolo) + QStringLiteral(" NOLOGIN"), {}, errore) &&
         s.execute(QStringLiteral("COMMENT ON ROLE ") + identificatore(ruolo) + QStringLiteral(" IS ") + letterale(kSegno), {},
                   errore);
}

// The routines through which rights and identity change. They run as the owner and
// recognise the caller by the role it signed in with (session_user), never by
// anything the caller passes.
QStringList funzioniArchivio(const QString& gruppo, const QString& proprietario) {
  const QString g = identificatore(gruppo), o = identificatore(proprietario);
  return {
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_ruolo_utente(login text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ "
          "SELECT CASE WHEN c = lower(trim(login)) AND length(c) <= 53 THEN 'quorlen_u_' || c "
          "ELSE 'quorlen_u_' || left(c, 44) || '_' || left(md5(trim(login)), 8) END "
          "FROM (SELECT regexp_replace(lower(trim(login)), '[^a-z0-9_]', '_', 'g') AS c) x $f$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_password_propria(nuova text) RETURNS boolean LANGUAGE plpgsql "
          "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ BEGIN "
          "IF nuova IS NULL OR nuova = '' THEN RETURN false; END IF; "
          "UPDATE public.soggetti SET password = nuova WHERE utenti = 'SI' AND public.quorlen_ruolo_utente(login) = session_user; "
          "RETURN FOUND; END $f$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_imposta_utente(p_codice bigint, p_login text, p_password text, "
          "p_permessi text, p_isadmin boolean) RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER "
          "SET search_path = public, pg_temp AS $f$ BEGIN "
          "IF NOT EXISTS (SELECT 1 FROM public.soggetti WHERE utenti = 'SI' AND isadmin "
          "AND public.quorlen_ruolo_utente(login) = session_user) THEN "
          "RAISE EXCEPTION 'L''utente corrente non è abilitato alla gestione degli utenti' USING ERRCODE = '42501'; END IF; "
          "UPDATE public.soggetti SET login = COALESCE(p_login, login), password = COALESCE(p_password, password), "
          "permessi = COALESCE(p_permessi, permessi), isadmin = COALESCE(p_isadmin, isadmin) WHERE codice = p_codice; "
          "RETURN FOUND; END $f$"),
      QStringLiteral("ALTER FUNCTION public.quorlen_ruolo_utente(text) OWNER TO ") + o,
      QStringLiteral("ALTER FUNCTION public.quorlen_password_propria(text) OWNER TO ") + o,
      QStringLiteral("ALTER FUNCTION public.quorlen_imposta_utente(bigint, text, text, text, boolean) OWNER TO ") + o,
      QStringLiteral("REVOKE ALL ON FUNCTION public.quorlen_password_propria(text) FROM PUBLIC"),
      QStringLiteral("REVOKE ALL ON FUNCTION public.quorlen_imposta_utente(bigint, text, text, text, boolean) FROM PUBLIC"),
      QStringLiteral("GRANT EXECUTE ON FUNCTION public.quorlen_password_propria(text) TO ") + g,
      QStringLiteral("GRANT EXECUTE ON FUNCTION public.quorlen_imposta_utente(bigint, text, text, text, boolean) TO ") + g,
  };
}

// The group's rights on the data: everything but the structure, the catalogue and
// the protected fields of SOGGETTI. Made again from nothing at every call.
bool dirittiGruppo(db::Session& s, const QString& gruppo, const QString& proprietario, QString* errore) {
  const QString g = identificatore(gruppo), o = identificatore(proprietario);
  QStringList istruzioni{
      QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + g,
      QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC"),
      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + g,
      QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO ") + g,
      QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + o + QStringLiteral(" IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO ") + g,
      QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + o + QStringLiteral(" IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO ") + g,
  };
  QStringList tabelle;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) tabelle.append(q.value(0).toString());
  q.close();
  for (const QString& t : tabelle)
    if (kSoloLettura.contains(t))
      istruzioni.append(QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON public.") + identificatore(t) + QStringLiteral(" FROM ") + g);
  if (tabelle.contains(QStringLiteral("soggetti"))) {
    QStringList colonne;
    q.setSql(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND "
                            "table_name = 'soggetti' ORDER BY ordinal_position"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next())
      if (!kCampiProtetti.contains(q.value(0).toString())) colonne.append(identificatore(q.value(0).toString()));
    q.close();
    istruzioni.append(QStringLiteral("REVOKE INSERT, UPDATE ON public.soggetti FROM ") + g);
    if (!colonne.isEmpty()) {
      const QString elenco = colonne.join(QStringLiteral(", "));
      istruzioni.append(QStringLiteral("GRANT INSERT (") + elenco + QStringLiteral("), UPDATE (") + elenco +
                        QStringLiteral(") ON public.soggetti TO ") + g);
    }
  }
  for (const QString& i : istruzioni)
    if (!s.execute(i, {}, errore)) return false;
  return true;
}
}  // namespace

QString NomeRuoloServer(const QString& login) { return nomeRuolo(QStringLiteral("quorlen_u_"), login); }
QString RuoloArchivioServer(const QString& database) { return nomeRuolo(QStringLiteral("quorlen_g_"), database); }
QString ProprietarioArchivioServer(const QString& database) { return nomeRuolo(QStringLiteral("quorlen_o_"), database); }

db::ServerParams ParametriAmministratore(const db::ServerParams& indirizzo, const QString& database) {
  db::ServerParams p = indirizzo;
  const shared::AmministratoreServer amministratore = shared::AmministratoreServerCorrente();
  p.user = amministratore.utente;
  p.password = amministratore.password;
  p.database = database;
  return p;
}

bool AssegnaArchivioServer(db::Session& admin, QString* errore) {
  const QString database = admin.database();
  const QString gruppo = RuoloArchivioServer(database), proprietario = ProprietarioArchivioServer(database);
  if (!creaRuoloSenzaAccesso(admin, gruppo, errore) || !creaRuoloSenzaAccesso(admin, proprietario, errore)) return false;
  const QString g = identificatore(gruppo), o = identificatore(proprietario), d = identificatore(database);
  // An administrator that is not a superuser reaches the owner through membership.
  const bool superutente =
      db::scalar(admin, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"), {}, errore).toBool();
  QStringList istruzioni;
  if (!superutente) istruzioni.append(QStringLiteral("GRANT ") + o + QStringLiteral(" TO CURRENT_USER"));
  istruzioni << QStringLiteral("REVOKE ALL ON DATABASE ") + d + QStringLiteral(" FROM PUBLIC")
             << QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE ") + d + QStringLiteral(" TO ") + g
             << QStringLiteral("ALTER SCHEMA public OWNER TO ") + o
             << QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")
             << QStringLiteral("REVOKE ALL ON SCHEMA public FROM ") + g
             << QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + g;
  db::Query q(&admin);
  q.setSql(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tableowner <> ?"));
  q.addBind(proprietario);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    istruzioni.append(QStringLiteral("ALTER TABLE public.") + identificatore(q.value(0).toString()) + QStringLiteral(" OWNER TO ") + o);
  q.close();
  for (const QString& i : istruzioni)
    if (!admin.execute(i, {}, errore)) return false;
  for (const QString& f : funzioniArchivio(gruppo, proprietario))
    if (!eseguiGrezzo(admin, f, errore)) return false;
  return dirittiGruppo(admin, gruppo, proprietario, errore);
}

bool CreaUtenteServer(db::Session& admin, const QString& database, const QString& login, const QString& password,
                      int limiteConnessioni, QString* errore) {
  const QString ruolo = NomeRuoloServer(login), gruppo = RuoloArchivioServer(database);
  const QString v = verificatore(admin, ruolo, password, errore);
  if (v.isEmpty() || !creaRuoloSenzaAccesso(admin, gruppo, errore)) return false;
  const bool esiste = ruoloEsiste(admin, ruolo, errore);
  if (esiste && !ruoloDelProgramma(admin, ruolo, errore)) return false;
  const QString r = identificatore(ruolo);
  return admin.execute((esiste ? QStringLiteral("ALTER ROLE ") : QStringLiteral("CREATE ROLE ")) + r +
                           QStringLiteral(" LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD ") + letterale(v) +
                           QStringLiteral(" CONNECTION LIMIT ") + QString::number(limiteConnessioni),
                       {}, errore) &&
         admin.execute(QStringLiteral("COMMENT ON ROLE ") + r + QStringLiteral(" IS ") + letterale(kSegno), {}, errore) &&
         admin.execute(QStringLiteral("GRANT ") + identificatore(gruppo) + QStringLiteral(" TO ") + r, {}, errore);
}

bool CambiaPasswordServer(db::Session& admin, const QString& login, const QString& password, QString* errore) {
  const QString ruolo = NomeRuoloServer(login);
  if (!ruoloDelProgramma(admin, ruolo, errore)) return false;
  if (!membro(admin, ruolo, RuoloArchivioServer(admin.database()), errore)) {
    imposta(errore, QStringLiteral("L'utente %1 non è associato al database %2.").arg(login, admin.database()));
    return false;
  }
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
  return membro(admin, ruolo, gruppo, errore);
}

int SessioniRemote(db::Session& admin, const QString& database) {
  return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                    {database})
      .toInt();
}

bool ArchivioServerInAggiornamento(db::Session& admin, const QString& database) {
  // The archive-wide lock is an advisory lock: held exclusively, someone upgrades.
  return db::scalar(admin,
                    QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                                   "WHERE l.locktype = 'advisory' AND l.mode = 'ExclusiveLock' AND l.granted AND d.datname = ?"),
                    {database})
             .toInt() > 0;
}

bool AgisciComeArchivio(db::Session& utente, QString* errore) {
  return utente.execute(QStringLiteral("SET ROLE ") + identificatore(RuoloArchivioServer(utente.database())), {}, errore);
}

bool AgisciComeProprietario(db::Session& admin, QString* errore) {
  return admin.execute(QStringLiteral("SET ROLE ") + identificatore(ProprietarioArchivioServer(admin.database())), {}, errore);
}

bool AdeguaConnessioniServer(const db::ServerParams& indirizzo, QString* errore, const QString& database) {
  db::Session admin(QStringLiteral("USERSADMIN"));
  if (!admin.openServer(ParametriAmministratore(indirizzo))) {
    // Without the administrator nothing can change: the login goes on all the same.
    shared::MessaggioErrore(QStringLiteral("Impossibile collegarsi al server come amministratore"));
    return true;
  }
  // Only the program's own users (marked, members of an archive's group) with the
  // limit of the earlier program, 1; a 0 is an account switched off on purpose.
  db::Query q(&admin);
  q.setSql(QStringLiteral(
      "SELECT DISTINCT r.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
      "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole "
      "AND NOT r.rolcreatedb AND r.rolconnlimit = 1 AND r.rolname <> current_user "
      "AND shobj_description(r.oid, 'pg_authid') = ? AND ") +
           (database.isEmpty() ? QStringLiteral("g.rolname LIKE 'quorlen\\_g\\_%'") : QStringLiteral("g.rolname = ?")));
  q.addBind(kSegno);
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
