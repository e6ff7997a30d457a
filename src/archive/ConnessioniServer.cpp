/*
 * Keeps an archive's user rights on a PostgreSQL server as roles, grants, row policies and
 * routines. AssegnaArchivioServer does the whole work for one database: it makes the group and the
 * owner, hands the tables to the owner, installs the routines, then grants by the rule tables and
 * gives the users their memberships again. CreaUtenteServer, CambiaPasswordServer and
 * ApplicaDirittiServer treat one user's role. Role names are computed from the login, the database
 * and the right's number, so both sides find them without a stored list. A comment on each role,
 * kSegno, tells the program's roles from the server's others, and roles without it are refused
 * before a change.
 */
#include "archive/ConnessioniServer.h"

#include "shared/servizi/ServiziAree.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziStampe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <libpq-fe.h>

#include <algorithm>

namespace archive {

namespace {
// The mark on every role the program makes: only such roles are ever changed.
const QString kSegno = QStringLiteral("quorlen, ruolo del programma");

// The fields of SOGGETTI that carry a user's rights and identity; the users write
// none of them, and PASSWORD is not even readable. (Whether a row is a user's,
// UTENTI, is kept by the table's trigger.)
const QStringList kCampiProtetti{QStringLiteral("permessi"), QStringLiteral("isadmin"), QStringLiteral("login"),
                                 QStringLiteral("password")};
// These lists are in lower case because they are compared with the names information_schema gives
// for the archive's columns; an entry in upper case would match nothing.
const QString kCampoSegreto = QStringLiteral("password");
// What a user changes of his own row: his agenda and synchronisation settings, and
// the agenda's state the program keeps there for him (his password goes through
// quorlen_password_propria). The agenda's state of another user's row changes with
// the right to manage his agenda.
const QStringList kCampiPropri{QStringLiteral("oralavoroini"),   QStringLiteral("oralavorofin"),   QStringLiteral("agendaprivate"),
                               QStringLiteral("agendaavviso"),   QStringLiteral("settimacolonna"), QStringLiteral("clouddefault"),
                               QStringLiteral("uploadeventi"),   QStringLiteral("uploadtask"),     QStringLiteral("downloadeventi"),
                               QStringLiteral("downloadtask"),   QStringLiteral("minutidownload"), QStringLiteral("indirizzoagendacloud"),
                               QStringLiteral("todolistindex"),  QStringLiteral("agendatimescale"), QStringLiteral("agendalastupdate"),
                               QStringLiteral("agendalastrefresh")};
// The part of kCampiPropri that is also granted to the role of the right to manage other users'
// agendas.
const QStringList kCampiAgenda{QStringLiteral("agendatimescale"), QStringLiteral("agendalastupdate"), QStringLiteral("agendalastrefresh")};
// The studio's row: its letterhead is every user's (the general settings), its
// invoicing data the fee notes' right's; the rest (the studio's identity, mail and
// certified-mail settings) its administrators'.
const QStringList kIntestazioneGruppo{QStringLiteral("intesta1"), QStringLiteral("intesta2"), QStringLiteral("intesta3"),
                                      QStringLiteral("intesta4"), QStringLiteral("intesta5"), QStringLiteral("intesta6"),
                                      QStringLiteral("figura")};
// Takes a column name in lower case. Besides the listed names, whole families go in by prefix, so
// a new column that begins with "trasmittente" falls under the fee notes' right without being
// listed here.
bool intestazioneFatture(const QString& c) {
  static const QStringList campi{QStringLiteral("regimefiscalefattura"), QStringLiteral("regimefiscale"),
                                 QStringLiteral("dicituracopiafattura"), QStringLiteral("copiafatturainannotazioni"),
                                 QStringLiteral("fatturazioneelettronica"), QStringLiteral("diciturabollo"),
                                 QStringLiteral("tipoxslfatturaelettronica"), QStringLiteral("iban"), QStringLiteral("bic"),
                                 QStringLiteral("altriiban"), QStringLiteral("progressivoinvio"), QStringLiteral("rifamm"),
                                 QStringLiteral("emailsdi"), QStringLiteral("copiacortesia")};
  return campi.contains(c) || c.startsWith(QLatin1String("rea")) || c.startsWith(QLatin1String("trasmittente")) ||
         c.startsWith(QLatin1String("intermediario")) || c.startsWith(QLatin1String("rappresentante"));
}

// Identifiers are double-quoted with their quotes doubled, whatever a login holds.
QString identificatore(const QString& nome) {
  // The name a"b becomes "a""b". It is needed because a role, table or column name cannot be
  // passed as a bind.
  return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// For places where a bind is not possible, such as role comments, passwords in ALTER ROLE and the
// text of routines: L'utente becomes 'L''utente'.
QString letterale(const QString& testo) {
  return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The same rule as quorlen_ruolo_utente below: the two must never differ. A name
// stays within the server's 63 characters.
QString nomeRuolo(const QString& prefisso, const QString& nome) {
  // The login "ufficio" gives quorlen_u_ufficio. The login "ufficio.1" is cleaned to ufficio_1,
  // which differs from what was typed, so it gets an underscore and eight digits of a hash; that
  // keeps it apart from a login that really is "ufficio_1".
  const QString originale = nome.trimmed();
  const QString minuscolo = originale.toLower();
  static const QRegularExpression nonAmmessi(QStringLiteral("[^a-z0-9_]"));
  const QString pulito = QString(minuscolo).replace(nonAmmessi, QStringLiteral("_"));
  // The prefix quorlen_u_ has 10 characters and leaves 53, the limit written in
  // quorlen_ruolo_utente. A shortened name keeps 53 - 9 = 44 characters, then the underscore and
  // eight digits, 53 again. A change of the prefix's length has to be made in the SQL numbers too.
  const qsizetype spazio = 63 - prefisso.size();
  if (pulito == minuscolo && pulito.size() <= spazio) return prefisso + pulito;
  // The hash is taken of the trimmed name before it is put in lower case, as the SQL routine does.
  // So "Ufficio.1" and "ufficio.1" give two different roles, while "Ufficio" and "ufficio" give
  // the same one: pass a login as the row holds it.
  const QByteArray h = QCryptographicHash::hash(originale.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
  return prefisso + pulito.left(spazio - 9) + QLatin1Char('_') + QString::fromLatin1(h);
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
  // The variant holds the pointer itself, so its data is read as a pointer to a pointer. The
  // connection belongs to Qt's driver and must not be closed or freed here.
  return *static_cast<PGconn* const*>(h.constData());
}

// The SCRAM verifier of a password, as the server stores it.
QString verificatore(db::Session& s, const QString& ruolo, const QString& password, QString* errore) {
  // libpq computes the verifier on this side, so the CREATE or ALTER ROLE that carries it does not
  // contain the password as typed. An empty result means failure, and the callers stop on it.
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
  // The buffer is libpq's and has to go back through PQfreemem, after its text has been copied.
  PQfreemem(v);
  return out;
}

bool ruoloEsiste(db::Session& s, const QString& ruolo, QString* errore) {
  // A query that fails gives an invalid value, which counts as 0: the answer is then false, and
  // `errore` tells it from a role that does not exist.
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {ruolo}, errore).toInt() > 0;
}

// Membership through another role counts too. PostgreSQL raises an error when either role is
// missing, so callers make sure that both exist before they ask.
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
  // A role that does not exist gives no row and is refused like a foreign one. The mark is
  // compared in full, so a comment edited by hand also shuts the role out.
  const bool ok = !q.eof() && q.value(0).toInt() == 1 && q.value(1).toString() == kSegno;
  if (!ok)
    imposta(errore, QStringLiteral("Il ruolo %1 del server non appartiene agli utenti del programma: non viene modificato.")
                        .arg(ruolo));
  return ok;
}

bool creaRuoloSenzaAccesso(db::Session& s, const QString& ruolo, QString* errore) {
  // Can be repeated: a role already there is accepted when it bears the mark and refused when it
  // does not, so a foreign role of the same name is never taken over.
  if (ruoloEsiste(s, ruolo, errore)) return ruoloDelProgramma(s, ruolo, errore);
  // NOLOGIN because such a role just gathers rights, which users get by membership. The mark
  // follows at once, as the next call will look for it.
  return s.execute(QStringLiteral("CREATE ROLE ") + identificatore(ruolo) + QStringLiteral(" NOLOGIN"), {}, errore) &&
         s.execute(QStringLiteral("COMMENT ON ROLE ") + identificatore(ruolo) + QStringLiteral(" IS ") + letterale(kSegno), {},
                   errore);
}

// The routines through which rights and identity change. They run as the owner and
// recognise the caller by the role it signed in with (session_user), never by
// anything the caller passes.
QStringList funzioniArchivio(const QString& gruppo, const QString& proprietario) {
  // The role names are quoted as identifiers here, for GRANT and OWNER TO; where a routine
  // compares a name as text, letterale is used instead.
  const QString g = identificatore(gruppo), o = identificatore(proprietario);
  // The caller is an administrator of the archive: its own row says so.
  const QString soloAmministratore = QStringLiteral(
      "IF NOT EXISTS (SELECT 1 FROM public.soggetti WHERE utenti = 'SI' AND isadmin "
      "AND public.quorlen_ruolo_utente(login) = session_user) THEN "
      "RAISE EXCEPTION 'L''utente corrente non è abilitato alla gestione degli utenti' USING ERRCODE = '42501'; END IF; ");
  // A whole statement, put into the trigger at %1. The trigger judges by current_user, which
  // inside a SECURITY DEFINER routine is the owner: the same change of UTENTI passes when
  // quorlen_imposta_utente makes it and is refused when a user's session sends it directly.
  const QString rifiuto = QStringLiteral(
      "RAISE EXCEPTION 'Gli utenti dell''archivio si creano e si eliminano soltanto dalla gestione utenti' USING ERRCODE = '42501';");
  // Put into the trigger at %2, without the exemption the owner has for the other refusal. With
  // two administrators one can be deleted or lose the flag; for the one that remains, no other row
  // with a different CODICE qualifies and the change is refused.
  const QString ultimo =
      QStringLiteral("RAISE EXCEPTION 'Impossibile rimuovere l''ultimo amministratore dell''archivio' USING ERRCODE = '42501';");
  // quorlen_ruolo_utente has to come first, because PostgreSQL checks the body of an SQL function
  // when it is made and later ones call it. The fixed search_path makes names resolve in public
  // whatever the caller has set. In quorlen_imposta_utente a NULL argument keeps the row's value
  // through COALESCE, so one field can be changed alone. RETURN FOUND gives false when no row
  // matched.
  QStringList f{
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
      // The caller's own stored password, for the check at sign-in and before a change.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_password_memorizzata() RETURNS text LANGUAGE sql STABLE "
          "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "SELECT password FROM public.soggetti WHERE utenti = 'SI' AND public.quorlen_ruolo_utente(login) = session_user "
          "ORDER BY codice LIMIT 1 $f$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_imposta_utente(p_codice bigint, p_login text, p_password text, "
          "p_permessi text, p_isadmin boolean) RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER "
          "SET search_path = public, pg_temp AS $f$ BEGIN ") +
          soloAmministratore +
          QStringLiteral(
              "UPDATE public.soggetti SET utenti = 'SI', login = COALESCE(p_login, login), password = COALESCE(p_password, password), "
              "permessi = COALESCE(p_permessi, permessi), isadmin = COALESCE(p_isadmin, isadmin) WHERE codice = p_codice; "
              "RETURN FOUND; END $f$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_elimina_utente(p_codice bigint) RETURNS boolean LANGUAGE plpgsql "
          "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ BEGIN ") +
          soloAmministratore +
          QStringLiteral("DELETE FROM public.soggetti WHERE codice = p_codice AND utenti = 'SI'; RETURN FOUND; END $f$"),
      // Whoever writes: a row becomes or stops being a user's only through the archive's
      // routines (or by its owner and the server's administrators), and the last
      // administrator stays. UTENTI itself stays writable, as every new subject sets it.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_custodia_utenti() RETURNS trigger LANGUAGE plpgsql "
          "SET search_path = public, pg_temp AS $f$ DECLARE custode boolean := pg_has_role(current_user, %3, 'MEMBER'); BEGIN "
          "IF TG_OP = 'INSERT' THEN "
          "IF NOT custode AND NEW.utenti = 'SI' THEN %1 END IF; RETURN NEW; END IF; "
          "IF TG_OP = 'UPDATE' THEN "
          "IF NOT custode AND COALESCE(OLD.utenti = 'SI', false) <> COALESCE(NEW.utenti = 'SI', false) THEN %1 END IF; "
          "IF OLD.utenti = 'SI' AND OLD.isadmin AND (NEW.utenti IS DISTINCT FROM 'SI' OR NEW.isadmin IS NOT TRUE) "
          "AND NOT EXISTS (SELECT 1 FROM public.soggetti WHERE utenti = 'SI' AND isadmin AND codice <> OLD.codice) THEN %2 END IF; "
          "RETURN NEW; END IF; "
          "IF NOT custode AND OLD.utenti = 'SI' THEN %1 END IF; "
          "IF OLD.utenti = 'SI' AND OLD.isadmin "
          "AND NOT EXISTS (SELECT 1 FROM public.soggetti WHERE utenti = 'SI' AND isadmin AND codice <> OLD.codice) THEN %2 END IF; "
          "RETURN OLD; END $f$")
          .arg(rifiuto, ultimo, letterale(proprietario)),
  };
  // The caller's own code, for the rows that are each user's.
  f << QStringLiteral(
      "CREATE OR REPLACE FUNCTION public.quorlen_utente_corrente() RETURNS bigint LANGUAGE sql STABLE "
      "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
      "SELECT codice FROM public.soggetti WHERE utenti = 'SI' AND public.quorlen_ruolo_utente(login) = session_user "
      "ORDER BY codice LIMIT 1 $f$");
  // A message into another user's inbox (made when missing), its unread count
  // following; the sender is the caller's own login (the owner's members, working for
  // the program, name it).
  f << QStringLiteral(
           "CREATE OR REPLACE FUNCTION public.quorlen_consegna_posta(p_destinatario bigint, p_oggetto text, p_mittente text, "
           "p_destinatari text, p_data date, p_ora time, p_testo text) RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER "
           "SET search_path = public, pg_temp AS $f$ DECLARE mittente text; casella bigint; id bigint; BEGIN "
           "SELECT login INTO mittente FROM public.soggetti WHERE utenti = 'SI' AND public.quorlen_ruolo_utente(login) = session_user "
           "ORDER BY codice LIMIT 1; "
           "IF mittente IS NULL AND pg_has_role(session_user, %1, 'MEMBER') THEN mittente := p_mittente; END IF; "
           "IF mittente IS NULL THEN RAISE EXCEPTION 'L''utente corrente non appartiene all''archivio' USING ERRCODE = '42501'; END IF; "
           "IF NOT EXISTS (SELECT 1 FROM public.soggetti WHERE codice = p_destinatario AND utenti = 'SI') THEN "
           "RAISE EXCEPTION 'Destinatario non valido: %', p_destinatario USING ERRCODE = '22023'; END IF; "
           "SELECT MIN(idunico) INTO casella FROM public.posta WHERE idutente = p_destinatario AND tipo = 1; "
           "IF casella IS NULL THEN INSERT INTO public.posta (idutente, padre, tipo, oggetto, nummsgdaleggere, letto) "
           "VALUES (p_destinatario, 0, 1, 'Posta in arrivo', 0, false) RETURNING idunico INTO casella; END IF; "
           "INSERT INTO public.posta (idutente, padre, tipo, oggetto, nummsgdaleggere, mittente, destinatario, data, ora, testo, letto) "
           "VALUES (p_destinatario, casella, 8, p_oggetto, 0, mittente, p_destinatari, p_data, p_ora, p_testo, false) "
           "RETURNING idunico INTO id; "
           "UPDATE public.posta SET nummsgdaleggere = (SELECT COUNT(*) FROM public.posta WHERE padre = casella AND tipo = 8) "
           "WHERE idunico = casella; RETURN id; END $f$")
           .arg(letterale(proprietario));
  // PostgreSQL knows a function by its name and argument types, so an argument changed above must
  // be changed here too. The order matters as well: the grants below choose by position.
  const QStringList firme{QStringLiteral("quorlen_ruolo_utente(text)"), QStringLiteral("quorlen_password_propria(text)"),
                          QStringLiteral("quorlen_password_memorizzata()"),
                          QStringLiteral("quorlen_imposta_utente(bigint, text, text, text, boolean)"),
                          QStringLiteral("quorlen_elimina_utente(bigint)"), QStringLiteral("quorlen_custodia_utenti()"),
                          QStringLiteral("quorlen_utente_corrente()"),
                          QStringLiteral("quorlen_consegna_posta(bigint, text, text, text, date, time, text)")};
  // A SECURITY DEFINER routine runs with the rights of whoever owns it, so without this step the
  // routines would run as the administrator who installed them.
  for (const QString& firma : firme) f << QStringLiteral("ALTER FUNCTION public.") + firma + QStringLiteral(" OWNER TO ") + o;
  // Takes positions 1 to 4 and from 6 on. Position 0, quorlen_ruolo_utente, and position 5, the
  // trigger's function, keep the execution everyone has by default: the policies on SOGGETTI call
  // the first with the rights of the user who runs the query. A signature inserted in the middle
  // shifts these numbers.
  for (const QString& firma : firme.mid(1, 4) + firme.mid(6))
    f << QStringLiteral("REVOKE ALL ON FUNCTION public.") + firma + QStringLiteral(" FROM PUBLIC")
      << QStringLiteral("GRANT EXECUTE ON FUNCTION public.") + firma + QStringLiteral(" TO ") + g;
  return f;
}

// The counters' routine: it checks the caller's right for the counter by
// RegoleContatoriServer (the owner's members and the administrators pass), then
// changes it as the owner. A mode "riga" only makes the year's row and locks it,
// for any user of the archive. Names reach the statements through format's %I.
QStringList funzioneContatori(const QString& database, const QString& gruppo, const QString& proprietario) {
  // Each counter becomes one branch of a CASE, keyed by table and column in lower case, such as
  // WHEN 'progressivi.soggetti' THEN followed by the membership tests. The routine builds its key
  // in the same form, t || '.' || c.
  QStringList casi;
  for (const RegolaContatore& r : RegoleContatoriServer()) {
    QStringList chi;
    // One right is enough, since the tests are joined by OR. A counter without rights gives false,
    // as does a column with no branch at all, and then just the owner's members and the
    // administrators pass.
    for (const int f : r.diritti) chi << QStringLiteral("pg_has_role(session_user, %1, 'MEMBER')").arg(letterale(RuoloDirittoServer(database, f)));
    casi << QStringLiteral("WHEN %1 THEN %2").arg(letterale(r.tabella.toLower() + QLatin1Char('.') + r.campo.toLower()),
                                                  chi.isEmpty() ? QStringLiteral("false") : chi.join(QStringLiteral(" OR ")));
  }
  const QString firma = QStringLiteral("quorlen_contatore(text, integer, text, bigint)");
  return {
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_contatore(p_campo text, p_anno integer, p_modo text, p_valore bigint) "
          "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "DECLARE c text := lower(p_campo); t text := CASE WHEN p_anno = 0 THEN 'progressivi' ELSE 'progressiviannuali' END; "
          "nuovo text; n bigint; BEGIN "
          "IF p_anno IS NULL OR p_anno < 0 OR (p_modo = 'riga' AND p_anno = 0) THEN "
          "RAISE EXCEPTION 'Anno non valido: %', p_anno USING ERRCODE = '22023'; END IF; "
          "IF p_modo = 'riga' THEN "
          "INSERT INTO public.progressiviannuali (anno, parcelle, fatturepassive, fatturepa, fatture3, fatture4, fatture5, "
          "progcronologico, regft, movimenti) VALUES (p_anno, 0, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (anno) DO NOTHING; "
          "UPDATE public.progressiviannuali SET anno = anno WHERE anno = p_anno; RETURN 0; END IF; "
          "IF c IN ('anno', 'idunico') OR NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' "
          "AND table_name = t AND column_name = c) THEN "
          "RAISE EXCEPTION 'Contatore sconosciuto: %', upper(p_campo) USING ERRCODE = '22023'; END IF; "
          "IF NOT (pg_has_role(session_user, %1, 'MEMBER') OR pg_has_role(session_user, %2, 'MEMBER') OR "
          "CASE t || '.' || c %3 ELSE false END) THEN "
          "RAISE EXCEPTION 'L''utente corrente non è abilitato a modificare il contatore %', upper(c) USING ERRCODE = '42501'; END IF; "
          "nuovo := CASE p_modo WHEN 'prossimo' THEN format('COALESCE(%I, 0) + 1', c) "
          "WHEN 'almeno' THEN format('GREATEST(COALESCE(%I, 0), $1)', c) WHEN 'imposta' THEN '$1' END; "
          "IF nuovo IS NULL OR (p_modo <> 'prossimo' AND p_valore IS NULL) THEN "
          "RAISE EXCEPTION 'Modifica del contatore non valida: %', p_modo USING ERRCODE = '22023'; END IF; "
          "IF p_anno = 0 THEN "
          "IF NOT EXISTS (SELECT 1 FROM public.progressivi) THEN EXECUTE format('INSERT INTO public.progressivi (%I) VALUES (0)', c); END IF; "
          "EXECUTE format('UPDATE public.progressivi SET %I = %s', c, nuovo) USING p_valore; "
          "EXECUTE format('SELECT MAX(%I) FROM public.progressivi', c) INTO n; "
          "ELSE "
          "INSERT INTO public.progressiviannuali (anno, parcelle, fatturepassive, fatturepa, fatture3, fatture4, fatture5, "
          "progcronologico, regft, movimenti) VALUES (p_anno, 0, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (anno) DO NOTHING; "
          "EXECUTE format('UPDATE public.progressiviannuali SET %I = %s WHERE anno = $2 RETURNING %I', c, nuovo, c) INTO n "
          "USING p_valore, p_anno; "
          "END IF; RETURN n; END $f$")
          .arg(letterale(proprietario), letterale(RuoloAmministratoriServer(database)), casi.join(QLatin1Char(' '))),
      QStringLiteral("ALTER FUNCTION public.") + firma + QStringLiteral(" OWNER TO ") + identificatore(proprietario),
      QStringLiteral("REVOKE ALL ON FUNCTION public.") + firma + QStringLiteral(" FROM PUBLIC"),
      QStringLiteral("GRANT EXECUTE ON FUNCTION public.") + firma + QStringLiteral(" TO ") + identificatore(gruppo),
  };
}

// The print models' routines. A model is a table of the archive ("_" + name for fee
// notes, "COP_" + name for covers), and on the server only the owner creates and
// drops tables: these make, rename and drop model tables as the owner, for every user
// of the archive (the model management asks no right). A name is checked against the
// models' own rule (the prefix, then letters, digits and "_") and reaches the
// statements only through format's %I; a table is dropped or renamed only when it is
// the owner's and has a model's columns. The structure is the printing area's, with
// the catalogue rows createTable would write; without it no routine is made.
QStringList funzioniModelli(db::Session& s, const QString& gruppo, const QString& proprietario) {
  // The printing area registers this function; an empty list is no failure, and
  // AssegnaArchivioServer then goes on without the models' routines.
  const auto& definizione = shared::ServiziAree::stampe().definizioneModello;
  if (!definizione) return {};
  // A made-up table name, used to get the dialect's CREATE TABLE text and cut it just after the
  // name. What remains, the columns in their brackets, is put after the real name when a model is
  // created.
  const QString segnaposto = QStringLiteral("QUORLENSEGNAPOSTOMODELLO");
  const db::TableDef def = definizione(segnaposto);
  const QStringList ddl = s.dialect().createStatements(def, false);
  // The statement must begin with exactly this text, and the made-up name must not come back
  // further on: a constraint that carried it would be copied into each model.
  const QString testa = QStringLiteral("CREATE TABLE ") + db::nomeSql(segnaposto);
  // One statement, the key inside it: anything else is a structure these routines do not know.
  if (ddl.size() != 1 || !ddl.first().startsWith(testa) || ddl.first().indexOf(segnaposto, testa.size()) >= 0) return {};
  QStringList campi, indici;
  for (int i = 0; i < def.fields.size(); ++i) {
    const db::FieldDef& f = def.fields.at(i);
    // Each field becomes one row for the VALUES list: position from 1, name, type, size. Qt's arg
    // fills the lowest markers still left, so the calls have to follow the order of the numbers.
    campi << QStringLiteral("(%1, %2, %3, %4)").arg(i + 1).arg(letterale(f.name), letterale(QString(f.type))).arg(f.size);
  }
  for (int i = 0; i < def.indexes.size(); ++i) {
    const db::IndexDef& x = def.indexes.at(i);
    // The fixed 0 stands in the place of the catalogue's `testo` column, between nocase and the
    // descending fields. The order here has to match the names in AS v(...) below.
    indici << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, 0, %8)")
                  .arg(i + 1)
                  .arg(letterale(x.name), letterale(x.fields.join(QLatin1Char(';'))))
                  .arg(int(x.primary))
                  .arg(int(x.unique))
                  .arg(int(x.descending))
                  .arg(int(x.caseInsensitive))
                  .arg(letterale(x.descendingFields.join(QLatin1Char(';'))));
  }
  // Quoted as text and not as identifiers, unlike in funzioniArchivio: here the names are
  // arguments of pg_has_role, of format and of a comparison with the table's owner.
  const QString g = letterale(gruppo), o = letterale(proprietario);
  // to_regclass gives NULL for a table that does not exist, so an archive without the catalogue
  // passes over these steps. The old rows are deleted before the new ones go in, which keeps a
  // name used again from having two sets. An empty list leaves the INSERT out, as VALUES without
  // rows is a syntax error.
  const QString catalogo =
      QStringLiteral("IF to_regclass('public.db_campi') IS NOT NULL THEN DELETE FROM public.db_campi WHERE tabella = upper(t); ") +
      (campi.isEmpty() ? QString()
                       : QStringLiteral("INSERT INTO public.db_campi (tabella, ordine, nome, tipo, dimensione) "
                                        "SELECT upper(t), v.o, v.n, v.ti, v.d FROM (VALUES ") +
                             campi.join(QStringLiteral(", ")) + QStringLiteral(") AS v(o, n, ti, d); ")) +
      QStringLiteral("END IF; IF to_regclass('public.db_indici') IS NOT NULL THEN DELETE FROM public.db_indici WHERE tabella = upper(t); ") +
      (indici.isEmpty() ? QString()
                        : QStringLiteral("INSERT INTO public.db_indici (tabella, ordine, nome, campi, primario, unico, discendente, "
                                         "nocase, testo, discendenti) SELECT upper(t), v.o, v.n, v.c, v.p, v.u, v.d, v.nc, v.te, v.ds "
                                         "FROM (VALUES ") +
                              indici.join(QStringLiteral(", ")) + QStringLiteral(") AS v(o, n, c, p, u, d, nc, te, ds); ")) +
      QStringLiteral("END IF; ");
  // The marker takes the name of the PL/pgSQL variable that holds the table, here t; the rows are
  // found in upper case, as they were written.
  const QString dimentica = QStringLiteral(
      "IF to_regclass('public.db_campi') IS NOT NULL THEN DELETE FROM public.db_campi WHERE tabella = upper(%1); END IF; "
      "IF to_regclass('public.db_indici') IS NOT NULL THEN DELETE FROM public.db_indici WHERE tabella = upper(%1); END IF; ");
  // The other three routines call quorlen_nome_modello in their DECLARE part, so a refused name
  // stops them before they touch anything. With p_esistente true it wants an existing model, with
  // false a free name; the renaming asks for both. Thus "_base" and "cop_1" pass the pattern and
  // "fatture" does not. A renaming must also keep the kind: "_base" cannot become "cop_base".
  QStringList f{
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_nome_modello(p_tabella text, p_esistente boolean) RETURNS text "
          "LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "DECLARE t text := lower(p_tabella); BEGIN "
          "IF NOT (pg_has_role(session_user, %1, 'MEMBER') OR pg_has_role(session_user, %2, 'MEMBER')) THEN "
          "RAISE EXCEPTION 'L''utente corrente non appartiene all''archivio' USING ERRCODE = '42501'; END IF; "
          "IF t IS NULL OR length(t) > 63 OR t !~ '^(_|cop_)[a-z0-9][a-z0-9_]*$' THEN "
          "RAISE EXCEPTION 'Nome di modello non valido: %', p_tabella USING ERRCODE = '22023'; END IF; "
          "IF p_esistente THEN "
          "IF NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' "
          "AND c.relname = t AND c.relkind = 'r' AND pg_get_userbyid(c.relowner) = %2) "
          "OR (SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = 'public' AND table_name = t "
          "AND column_name IN ('idunico', 'padre', 'tipo', 'caption')) < 4 THEN "
          "RAISE EXCEPTION 'La tabella % non è un modello di stampa', upper(p_tabella) USING ERRCODE = '42501'; END IF; "
          "ELSIF to_regclass(format('public.%I', t)) IS NOT NULL THEN "
          "RAISE EXCEPTION 'La tabella % esiste già', upper(p_tabella) USING ERRCODE = '42P07'; END IF; "
          "RETURN t; END $f$")
          .arg(g, o),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_crea_modello(p_tabella text) RETURNS boolean LANGUAGE plpgsql "
          "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "DECLARE t text := public.quorlen_nome_modello(p_tabella, false); sequenza text; BEGIN "
          "EXECUTE format('CREATE TABLE public.%I ', t) || ") +
          letterale(ddl.first().mid(testa.size())) + QStringLiteral("; ") + catalogo +
          QStringLiteral(
              "EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON public.%I TO %I', t, %1); "
              "sequenza := pg_get_serial_sequence(format('public.%I', t), 'idunico'); "
              "IF sequenza IS NOT NULL THEN EXECUTE format('GRANT USAGE, SELECT, UPDATE ON SEQUENCE %s TO %I', sequenza, %1); END IF; "
              "RETURN true; END $f$")
              .arg(g),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_rinomina_modello(p_tabella text, p_nuova text) RETURNS boolean "
          "LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "DECLARE v text := public.quorlen_nome_modello(p_tabella, true); n text := public.quorlen_nome_modello(p_nuova, false); BEGIN "
          "IF (left(v, 1) = '_') <> (left(n, 1) = '_') THEN "
          "RAISE EXCEPTION 'Un modello non cambia tipo: %', upper(p_nuova) USING ERRCODE = '22023'; END IF; "
          "EXECUTE format('ALTER TABLE public.%I RENAME TO %I', v, n); "
          "IF to_regclass('public.db_campi') IS NOT NULL THEN "
          "UPDATE public.db_campi SET tabella = upper(n) WHERE tabella = upper(v); END IF; "
          "IF to_regclass('public.db_indici') IS NOT NULL THEN "
          "UPDATE public.db_indici SET tabella = upper(n) WHERE tabella = upper(v); END IF; "
          "RETURN true; END $f$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION public.quorlen_elimina_modello(p_tabella text) RETURNS boolean LANGUAGE plpgsql "
          "SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
          "DECLARE t text := public.quorlen_nome_modello(p_tabella, true); BEGIN "
          "EXECUTE format('DROP TABLE public.%I', t); ") +
          dimentica.arg(QStringLiteral("t")) + QStringLiteral("RETURN true; END $f$"),
  };
  const QStringList firme{QStringLiteral("quorlen_nome_modello(text, boolean)"), QStringLiteral("quorlen_crea_modello(text)"),
                          QStringLiteral("quorlen_rinomina_modello(text, text)"), QStringLiteral("quorlen_elimina_modello(text)")};
  for (const QString& firma : firme)
    f << QStringLiteral("ALTER FUNCTION public.") + firma + QStringLiteral(" OWNER TO ") + identificatore(proprietario)
      << QStringLiteral("REVOKE ALL ON FUNCTION public.") + firma + QStringLiteral(" FROM PUBLIC");
  // Skips position 0: quorlen_nome_modello is called from inside the other three, which run as its
  // owner, so the users need no right to it.
  for (const QString& firma : firme.mid(1))
    f << QStringLiteral("GRANT EXECUTE ON FUNCTION public.") + firma + QStringLiteral(" TO ") + identificatore(gruppo);
  return f;
}

// The column names of a table of the archive, in order.
QStringList colonne(db::Session& s, const QString& tabella, QString* errore) {
  // Gives an empty list both for a table that does not exist and for a query that fails. The names
  // come in lower case for the archive's tables.
  QStringList out;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND "
                          "table_name = ? ORDER BY ordinal_position"));
  q.addBind(tabella);
  if (!q.open(errore)) return {};
  for (; !q.eof(); q.next()) out << q.value(0).toString();
  return out;
}

// Column names quoted and joined for a GRANT. The callers skip an empty list, since GRANT UPDATE
// () is not valid SQL.
QString elencoColonne(const QStringList& c) {
  QStringList q;
  for (const QString& x : c) q << identificatore(x);
  return q.join(QStringLiteral(", "));
}

// The roles of a rule's rights: those that change (level 3) and those that delete (level 7).
struct RuoliRegola {
  // Role names already quoted as identifiers, ready to be joined after TO. Both lists follow the
  // order of the rule's rights.
  QStringList modifica, cancellazione;
};

// Rights on SOGGETTI: every field but PASSWORD is read; a user changes his own
// agenda settings (kCampiPropri); inserting, changing others' rows and deleting follow
// the subjects' right; the fields that make a user are written by the archive's
// routines only.
QStringList dirittiSoggetti(db::Session& s, const QString& g, const QString& o, const RuoliRegola& r, const QString& agenda,
                            QString* errore) {
  QStringList leggibili, scrivibili, propri, altruiAgenda;
  // The lists are made from the columns the table really has, because a GRANT that names a missing
  // column fails as a whole.
  const QStringList tutte = colonne(s, QStringLiteral("soggetti"), errore);
  if (tutte.isEmpty()) return {};
  for (const QString& c : tutte) {
    // As the reading right is given column by column and leaves PASSWORD out, PostgreSQL refuses a
    // SELECT * on SOGGETTI to the users: their queries have to name the columns.
    if (c != kCampoSegreto) leggibili << c;
    // UTENTI is not among the protected fields, so it is granted here; who may change its value is
    // decided by the trigger made at the end.
    if (!kCampiProtetti.contains(c)) scrivibili << c;
    if (kCampiPropri.contains(c)) propri << c;
    if (kCampiAgenda.contains(c)) altruiAgenda << c;
  }
  // The brackets belong to the text, since USING and WITH CHECK want their condition inside them.
  // The row is recognised by session_user, which SET ROLE does not change.
  const QString propria = QStringLiteral("(utenti = 'SI' AND public.quorlen_ruolo_utente(login) = session_user)");
  const QString modifica = r.modifica.join(QStringLiteral(", ")), cancellazione = r.cancellazione.join(QStringLiteral(", "));
  // A write has to pass two tests: the grant says which columns, the policy says which rows. A
  // plain user may update his own working hours; the same update on somebody else's row finds no
  // row to change.
  QStringList i{QStringLiteral("GRANT SELECT (") + elencoColonne(leggibili) + QStringLiteral(") ON public.soggetti TO ") + g,
                QStringLiteral("GRANT INSERT (") + elencoColonne(scrivibili) + QStringLiteral("), UPDATE (") + elencoColonne(scrivibili) +
                    QStringLiteral(") ON public.soggetti TO ") + modifica,
                QStringLiteral("GRANT DELETE ON public.soggetti TO ") + cancellazione,
                QStringLiteral("ALTER TABLE public.soggetti ENABLE ROW LEVEL SECURITY")};
  if (!propri.isEmpty()) i << QStringLiteral("GRANT UPDATE (") + elencoColonne(propri) + QStringLiteral(") ON public.soggetti TO ") + g;
  if (!altruiAgenda.isEmpty())
    i << QStringLiteral("GRANT UPDATE (") + elencoColonne(altruiAgenda) + QStringLiteral(") ON public.soggetti TO ") + agenda;
  // PostgreSQL has no CREATE OR REPLACE for policies, so each one made below is dropped first. A
  // policy added below without its name here would make the second run fail.
  for (const char* p : {"quorlen_lettura", "quorlen_propria", "quorlen_agenda", "quorlen_scrittura", "quorlen_cancellazione",
                        "quorlen_proprietario"})
    i << QStringLiteral("DROP POLICY IF EXISTS ") + QLatin1String(p) + QStringLiteral(" ON public.soggetti");
  // Policies for the same command are joined by OR, so a user with several roles gets the sum of
  // their rows. Whoever lacks the subjects' right and the agenda right is left with
  // quorlen_propria for his updates. The read policy is needed by the writes too, as an UPDATE or
  // DELETE with a WHERE has to see its rows.
  i << QStringLiteral("CREATE POLICY quorlen_lettura ON public.soggetti FOR SELECT TO ") + g + QStringLiteral(" USING (true)")
    << QStringLiteral("CREATE POLICY quorlen_propria ON public.soggetti FOR UPDATE TO ") + g + QStringLiteral(" USING ") + propria +
           QStringLiteral(" WITH CHECK ") + propria
    << QStringLiteral("CREATE POLICY quorlen_agenda ON public.soggetti FOR UPDATE TO ") + agenda +
           QStringLiteral(" USING (utenti = 'SI') WITH CHECK (utenti = 'SI')")
    << QStringLiteral("CREATE POLICY quorlen_scrittura ON public.soggetti FOR ALL TO ") + modifica +
           QStringLiteral(" USING (true) WITH CHECK (true)")
    << QStringLiteral("CREATE POLICY quorlen_cancellazione ON public.soggetti FOR DELETE TO ") + cancellazione + QStringLiteral(" USING (true)")
    << QStringLiteral("CREATE POLICY quorlen_proprietario ON public.soggetti FOR ALL TO ") + o + QStringLiteral(" USING (true) WITH CHECK (true)")
    << QStringLiteral("DROP TRIGGER IF EXISTS quorlen_custodia ON public.soggetti")
    << QStringLiteral("CREATE TRIGGER quorlen_custodia BEFORE INSERT OR UPDATE OR DELETE ON public.soggetti FOR EACH ROW "
                      "EXECUTE FUNCTION public.quorlen_custodia_utenti()");
  return i;
}

// Rights on the studio's row (kIntestazioneGruppo, intestazioneFatture).
QStringList dirittiIntestazione(db::Session& s, const QString& g, const QString& fatture, const QString& amministratori,
                                QString* errore) {
  QStringList gruppo, diFatture;
  // Made from the columns found, as for SOGGETTI; an empty list tells dirittiGruppo that they
  // could not be read.
  const QStringList tutte = colonne(s, QStringLiteral("intestazione"), errore);
  if (tutte.isEmpty()) return {};
  for (const QString& c : tutte) {
    if (kIntestazioneGruppo.contains(c)) gruppo << c;
    if (intestazioneFatture(c)) diFatture << c;
  }
  // The grants add up: everyone reads the whole row, the administrators write any column, and the
  // two column grants below open the letterhead and the invoicing data. A column in neither list
  // stays with the administrators.
  QStringList i{QStringLiteral("GRANT SELECT ON public.intestazione TO ") + g,
                QStringLiteral("GRANT INSERT, UPDATE, DELETE ON public.intestazione TO ") + amministratori};
  if (!gruppo.isEmpty()) i << QStringLiteral("GRANT UPDATE (") + elencoColonne(gruppo) + QStringLiteral(") ON public.intestazione TO ") + g;
  if (!diFatture.isEmpty())
    i << QStringLiteral("GRANT UPDATE (") + elencoColonne(diFatture) + QStringLiteral(") ON public.intestazione TO ") + fatture;
  return i;
}

// The agenda's rows tied to a record (TIPOLINK) are written with the record, by
// whoever may change it; the others are their user's, and of whoever manages the
// other users' agendas.
struct CollegamentoAgenda {
  // The values of TIPOLINK that mark these rows, and the right whose change role may write them.
  QVector<int> link;
  int diritto;
};
const QVector<CollegamentoAgenda>& CollegamentiAgenda() {
  using namespace shared;
  // A right may stand in one entry only, because its number is part of the policy's name: two
  // entries with the same right would create one policy twice on a table. A link type may be
  // repeated, as LinkRegistro is, and then either right is enough.
  static const QVector<CollegamentoAgenda> c{
      {{LinkGaranziaRisorsa, LinkManutenzioneRisorsa, LinkManutenzioneSoftware, LinkScadenzaRisorsa1, LinkScadenzaRisorsa2,
        LinkScadenzaRisorsa3},
       FunzioneGestioneRisorse},
      {{LinkRegistro}, FunzioneRegistroAzioni},
      {{LinkRegistro}, FunzioneRegistroProtocolli},
      {{LinkIter}, FunzioneGestionePratiche},
      {{LinkResiduoParcella}, FunzioneGestioneParcelle},
      {{LinkDocumentoIdentita}, FunzioneElencoSoggetti},
  };
  return c;
}

// Rights on a table of each user's own rows: he reads all of them (his mail only)
// and writes his own; the administrators write all of them; the agenda also takes
// others' rows from the right to manage their agendas and the rows tied to a record
// from that record's right. Mail reaches another user through quorlen_consegna_posta.
QStringList righeProprie(const QString& db, const QString& tabella, const QString& colonna, const QString& g,
                         const QString& amministratori) {
  const QString t = QStringLiteral("public.") + identificatore(tabella);
  // The call sits in a SELECT of its own so that PostgreSQL can work out the user's code once for
  // the statement instead of once for each row.
  const QString propria = QLatin1Char('(') + identificatore(colonna.toLower()) +
                          QStringLiteral(" = (SELECT public.quorlen_utente_corrente()))");
  // `tabella` comes from pg_tables, hence the lower case here, while the rules hold their names in
  // upper case.
  const bool agenda = tabella == QLatin1String("scheduler") || tabella == QLatin1String("todolist");
  QStringList i{QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ") + t + QStringLiteral(" TO ") + g,
                QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ENABLE ROW LEVEL SECURITY")};
  QStringList politiche{QStringLiteral("quorlen_lettura"), QStringLiteral("quorlen_propria"), QStringLiteral("quorlen_amministratori"),
                        QStringLiteral("quorlen_altri")};
  // The names for all the rights are dropped, also those without linked rows and on tables outside
  // the agenda. A link taken out of CollegamentiAgenda thus leaves no old policy behind.
  for (const int f : DirittiDelleTabelle()) politiche << QStringLiteral("quorlen_collegate_%1").arg(f);
  for (const QString& p : politiche) i << QStringLiteral("DROP POLICY IF EXISTS ") + p + QStringLiteral(" ON ") + t;
  // Without a general read policy, a SELECT on the mail falls to the two policies below: a user
  // finds his own messages and the administrators find all of them. For the others no error is
  // raised, the rows are just missing.
  if (tabella != QLatin1String("posta"))
    i << QStringLiteral("CREATE POLICY quorlen_lettura ON ") + t + QStringLiteral(" FOR SELECT TO ") + g + QStringLiteral(" USING (true)");
  i << QStringLiteral("CREATE POLICY quorlen_propria ON ") + t + QStringLiteral(" FOR ALL TO ") + g + QStringLiteral(" USING ") + propria +
           QStringLiteral(" WITH CHECK ") + propria
    << QStringLiteral("CREATE POLICY quorlen_amministratori ON ") + t + QStringLiteral(" FOR ALL TO ") + amministratori +
           QStringLiteral(" USING (true) WITH CHECK (true)");
  // The layouts and the mail end here; what follows needs the TIPOLINK column of the agenda's two
  // tables.
  if (!agenda) return i;
  i << QStringLiteral("CREATE POLICY quorlen_altri ON ") + t + QStringLiteral(" FOR ALL TO ") +
           identificatore(RuoloDirittoServer(db, shared::FunzioneAgendaAltriUtenti)) + QStringLiteral(" USING (true) WITH CHECK (true)");
  for (const CollegamentoAgenda& c : CollegamentiAgenda()) {
    QStringList n;
    for (const int l : c.link) n << QString::number(l);
    const QString collegata = QStringLiteral("(tipolink IN (") + n.join(QStringLiteral(", ")) + QStringLiteral("))");
    // WITH CHECK repeats the condition for the row as it will be after the write, so this right
    // alone cannot add a row of another link type or turn a linked row into one.
    i << QStringLiteral("CREATE POLICY quorlen_collegate_%1 ON ").arg(c.diritto) + t + QStringLiteral(" FOR ALL TO ") +
             identificatore(RuoloDirittoServer(db, c.diritto)) + QStringLiteral(" USING ") + collegata + QStringLiteral(" WITH CHECK ") +
             collegata;
  }
  return i;
}

// The group's and the rights roles' rights on the data: the group reads everything
// (but the password) and writes the tables of its rule; each right's roles change and
// delete their tables' rows. Made again from nothing at every call.
bool dirittiGruppo(db::Session& s, const QString& gruppo, const QString& proprietario, QString* errore) {
  const QString g = identificatore(gruppo), o = identificatore(proprietario);
  // The variable has the same name as the namespace. That works because in front of :: C++ looks
  // for namespaces and types only, so db::Query below still means the namespace.
  const QString db = s.database();
  const QString amministratori = identificatore(RuoloAmministratoriServer(db));
  // Made at once, while the grants are just collected: a REVOKE or GRANT that names a missing role
  // fails.
  if (!creaRuoloSenzaAccesso(s, RuoloAmministratoriServer(db), errore)) return false;
  // The revokes stand at the head of the list, so the rights start from none. A REVOKE on a table
  // also takes away the column rights granted by an earlier run, and a rule made narrower takes
  // effect.
  QStringList istruzioni{QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + g,
                         QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC"),
                         QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + amministratori};
  // Each right has two roles, one to change and one to delete, and both have to exist before the
  // statements run at the end.
  for (const int f : DirittiDelleTabelle()) {
    for (const QString& r : {RuoloDirittoServer(db, f), RuoloCancellazioneServer(db, f)}) {
      if (!creaRuoloSenzaAccesso(s, r, errore)) return false;
      istruzioni << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + identificatore(r);
    }
  }
  // Turns a rule's rights into role names. A table under two rights, such as FATTURE, gets two
  // roles to change and two to delete, and a user with either right passes.
  auto ruoli = [&](const RegolaTabella& r) {
    RuoliRegola x;
    for (const int f : r.diritti) {
      x.modifica << identificatore(RuoloDirittoServer(db, f));
      x.cancellazione << identificatore(RuoloCancellazioneServer(db, f));
    }
    return x;
  };
  // Sequences are needed by whoever inserts into a table with an automatic number. The default
  // privileges hold for tables the owner creates later; tables made by another role do not get
  // them.
  istruzioni << QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO ") + g
             << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + o +
                    QStringLiteral(" IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO ") + g
             << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + o +
                    QStringLiteral(" IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO ") + g;
  QStringList tabelle;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
  if (!q.open(errore)) return false;
  // The names are copied and the query is closed before the loop, which runs queries of its own on
  // the same session through colonne.
  for (; !q.eof(); q.next()) tabelle.append(q.value(0).toString());
  q.close();
  for (const QString& t : tabelle) {
    const QString nome = QStringLiteral("public.") + identificatore(t);
    // Looked up in upper case, as the rules are written. SOGGETTI and INTESTAZIONE are tested by
    // name before the kind of rule, because their rights go by column.
    const RegolaTabella regola = RegolaTabellaServer(t.toUpper());
    if (t == QLatin1String("soggetti")) {
      const QStringList i =
          dirittiSoggetti(s, g, o, ruoli(regola), identificatore(RuoloDirittoServer(db, shared::FunzioneAgendaAltriUtenti)), errore);
      // An empty list means that the columns could not be read. Going on would run the revokes and
      // leave the table closed to the users.
      if (i.isEmpty()) return false;
      istruzioni << i;
    } else if (t == QLatin1String("intestazione")) {
      const QStringList i =
          dirittiIntestazione(s, g, identificatore(RuoloDirittoServer(db, shared::FunzioneGestioneParcelle)), amministratori, errore);
      if (i.isEmpty()) return false;
      istruzioni << i;
    } else if (regola.scrittura == ScritturaTabella::Proprie) {
      istruzioni << righeProprie(db, t, regola.colonnaUtente, g, amministratori);
    } else if (regola.scrittura == ScritturaTabella::Lettura) {
      istruzioni << QStringLiteral("GRANT SELECT ON ") + nome + QStringLiteral(" TO ") + g;
    } else if (regola.scrittura == ScritturaTabella::Amministratori) {
      istruzioni << QStringLiteral("GRANT SELECT ON ") + nome + QStringLiteral(" TO ") + g
                 << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ") + nome + QStringLiteral(" TO ") + amministratori;
    } else if (regola.scrittura == ScritturaTabella::Diritti) {
      const RuoliRegola r = ruoli(regola);
      // At least one right is needed in a rule of this kind: with none, the text after TO would be
      // empty and the statement invalid.
      istruzioni << QStringLiteral("GRANT SELECT ON ") + nome + QStringLiteral(" TO ") + g
                 << QStringLiteral("GRANT INSERT, UPDATE ON ") + nome + QStringLiteral(" TO ") + r.modifica.join(QStringLiteral(", "))
                 << QStringLiteral("GRANT DELETE ON ") + nome + QStringLiteral(" TO ") + r.cancellazione.join(QStringLiteral(", "));
      // Only the columns the archive has: an older one may lack some.
      QStringList diTutti;
      if (!regola.colonneDiTutti.isEmpty()) {
        const QStringList presenti = colonne(s, t, errore);
        for (const QString& c : regola.colonneDiTutti)
          if (presenti.contains(c.toLower())) diTutti << c.toLower();
      }
      if (!diTutti.isEmpty())
        istruzioni << QStringLiteral("GRANT UPDATE (") + elencoColonne(diTutti) + QStringLiteral(") ON ") + nome + QStringLiteral(" TO ") + g;
    } else {
      // Also the way of tables that no rule names, print models among them, since
      // RegolaTabellaServer answers Gruppo for those.
      istruzioni << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ") + nome + QStringLiteral(" TO ") + g;
    }
  }
  // The statements run in the order collected and stop at the first failure. No transaction is
  // opened here, so a caller that wants all or nothing has to hold one.
  for (const QString& i : istruzioni)
    if (!s.execute(i, {}, errore)) return false;
  return true;
}

// Every user of the archive gets the rights roles of his row again.
bool applicaDirittiUtenti(db::Session& admin, const QString& gruppo, QString* errore) {
  // An archive without this table has no users to treat, which is a success and not an error.
  if (!admin.tableExists(QStringLiteral("SOGGETTI"))) return true;
  QList<std::pair<QString, QString>> utenti;
  db::Query q(&admin);
  q.setSql(QStringLiteral("SELECT LOGIN, PERMESSI FROM SOGGETTI WHERE UTENTI = 'SI' AND LOGIN IS NOT NULL"));
  if (!q.open(errore)) return false;
  // Copied first, because the loop below runs further queries on the same session for each user.
  for (; !q.eof(); q.next()) utenti.append({q.value(0).toString(), q.value(1).toString()});
  q.close();
  for (const auto& [login, permessi] : utenti) {
    const QString ruolo = NomeRuoloServer(login);
    // A row without a role of this archive (not made yet, or of another program) is left to its verification.
    if (!ruoloEsiste(admin, ruolo, errore) || !membro(admin, ruolo, gruppo, errore)) continue;
    // The rights come from the row just read, while ApplicaDirittiServer looks up the
    // administrator's flag itself.
    if (!ApplicaDirittiServer(admin, login, &permessi, errore)) return false;
  }
  return true;
}
}  // namespace

// The letter in the prefix keeps the kinds apart: a login "studio" gives quorlen_u_studio and a
// database "studio" gives quorlen_g_studio, so the two can never be the same role.
QString NomeRuoloServer(const QString& login) { return nomeRuolo(QStringLiteral("quorlen_u_"), login); }
QString RuoloArchivioServer(const QString& database) { return nomeRuolo(QStringLiteral("quorlen_g_"), database); }
QString ProprietarioArchivioServer(const QString& database) { return nomeRuolo(QStringLiteral("quorlen_o_"), database); }
// The number is padded to two digits: right 5 gives the prefix quorlen_w05_, 12 characters long,
// which leaves 51 for the database's name before it is shortened. One database thus has a separate
// role for each right.
QString RuoloDirittoServer(const QString& database, int funzione) {
  return nomeRuolo(QStringLiteral("quorlen_w%1_").arg(funzione, 2, 10, QLatin1Char('0')), database);
}
QString RuoloCancellazioneServer(const QString& database, int funzione) {
  return nomeRuolo(QStringLiteral("quorlen_c%1_").arg(funzione, 2, 10, QLatin1Char('0')), database);
}
QString RuoloAmministratoriServer(const QString& database) { return nomeRuolo(QStringLiteral("quorlen_a_"), database); }

QStringList RuoliArchivioServer(const QString& database) {
  // The names are computed and not looked up, so some of the roles may not exist on the server
  // yet. The users' own roles are not among them.
  QStringList r{RuoloArchivioServer(database), ProprietarioArchivioServer(database), RuoloAmministratoriServer(database)};
  for (const int f : DirittiDelleTabelle()) r << RuoloDirittoServer(database, f) << RuoloCancellazioneServer(database, f);
  return r;
}

// A table that other areas write as part of their own work (the counters, a
// practice's detail rows and documents, the agenda, the internal mail, the layouts)
// stays with the group, or the other area's work would stop; so do the reference
// tables of File > Tabelle, which the Parts give to every user. Purchase invoices
// share the fee notes' tables, and the accounting keeps its own parameters with
// theirs: those tables are under both rights.
const QVector<RegolaTabella>& RegoleTabelleServer() {
  using namespace shared;
  using S = ScritturaTabella;
  // The values follow the order of the fields: table, kind of writing, rights, the column that
  // holds the user, the columns open to everyone. The short forms leave the last two empty.
  const auto d = [](const char* t, QVector<int> diritti) { return RegolaTabella{QLatin1String(t), S::Diritti, std::move(diritti)}; };
  const auto g = [](const char* t) { return RegolaTabella{QLatin1String(t), S::Gruppo, {}}; };
  const auto l = [](const char* t) { return RegolaTabella{QLatin1String(t), S::Lettura, {}}; };
  const int soggetti = FunzioneElencoSoggetti, uffici = FunzioneRubricaUffici, risorse = FunzioneGestioneRisorse,
            azioni = FunzioneRegistroAzioni, protocolli = FunzioneRegistroProtocolli, pratiche = FunzioneGestionePratiche,
            parcelle = FunzioneGestioneParcelle, contabilita = FunzioneGestioneContabilita,
            analisi = FunzioneAnalisiEconomicaPratica, repertorio = FunzioneRepertorioTelematico;
  // Built at the first call and then shared. Names are in upper case, as RegolaTabellaServer looks
  // for them so. A right used here for the first time needs no other list: DirittiDelleTabelle
  // collects it, and its roles are made at the next assignment.
  static const QVector<RegolaTabella> r{
      d("SOGGETTI", {soggetti}), d("RUOLI", {soggetti}), d("DOCIDENTITA", {soggetti}),
      d("RUBRICAUFFICI", {uffici}), d("RUBRICAUFFICISOGGETTI", {uffici}),
      d("RISORSE", {risorse}),
      d("REGISTRO", {azioni, protocolli}),
      d("PRATICHE", {pratiche}), d("IMMOBILI", {pratiche}), d("AFFITTI", {pratiche}), d("SUCCESSIONI", {pratiche}),
      d("PRATICHEEDILIZIE", {pratiche}), d("OPERE", {pratiche}), d("INTERVENTIDIA", {pratiche}),
      d("FATTURE", {parcelle, contabilita}), d("DETTAGLI", {parcelle, contabilita}), d("RIEPILOGOIVA", {parcelle, contabilita}),
      d("ANNOTAZIONIPARCELLE", {parcelle}), d("SCHEMIPARCELLE", {parcelle}), d("SCHEMIPARCELLEDETTAGLI", {parcelle}),
      d("TABELLAIVA", {parcelle}),
      // The last year and sector study chosen and the bank columns shown are remembered
      // for whoever opens the page, viewing only or not.
      RegolaTabella{QStringLiteral("PARAMETRI"), S::Diritti, {parcelle, contabilita}, {},
                    {QStringLiteral("LASTANNOCONTABILE"), QStringLiteral("LASTSTUDIOSETTORE"), QStringLiteral("BANCA1VISIBLE"),
                     QStringLiteral("BANCA2VISIBLE"), QStringLiteral("BANCA3VISIBLE"), QStringLiteral("BANCA4VISIBLE"),
                     QStringLiteral("BANCA5VISIBLE")}},
      d("PRIMANOTA", {contabilita}), d("PRIMANOTABANCHE", {contabilita}), d("PRIMANOTADESCRIZIONI", {contabilita}),
      d("MOVIMENTI", {contabilita}), d("PIANODEICONTI", {contabilita}), d("REGISTROCESPITI", {contabilita}),
      d("REGISTROCESPITIANNUALITA", {contabilita}), d("CATEGORIECESPITI", {contabilita}),
      d("TABELLASPESEPRESTAZIONI", {analisi}),
      d("REPERTORIO", {repertorio}), d("DOCREPERTORIO", {repertorio}), d("CAUSALIREPERTORIO", {repertorio}),
      // The studio's row: by columns, see dirittiIntestazione.
      RegolaTabella{QStringLiteral("INTESTAZIONE"), S::Amministratori, {parcelle}},
      // Each user's own: see righePropie.
      RegolaTabella{QStringLiteral("SCHEDULER"), S::Proprie, {}, QStringLiteral("RESOURCEID")},
      RegolaTabella{QStringLiteral("TODOLIST"), S::Proprie, {}, QStringLiteral("IDUTENTE")},
      RegolaTabella{QStringLiteral("GRIDLAYOUT"), S::Proprie, {}, QStringLiteral("IDUTENTE")},
      RegolaTabella{QStringLiteral("POSTA"), S::Proprie, {}, QStringLiteral("IDUTENTE")},
      g("ARCHIVIOASL"), g("CATEGORIE"), g("CONTRIBUENTE"), g("DOCUMENTI"), g("DOCUMENTO"), g("GRUPPI"),
      g("IMMOBILIRICEVUTA"), g("IMPOSTAZIONI"), g("IMPOSTAZIONIETICHETTE"), g("ITER"), g("LABEL"), g("ONERI"),
      g("ONERISUPERFICI"), g("ONERITOTALI"), g("PARTI"), g("PREGRESSO"),
      g("SETTAGGISTAMPE"), g("SEZIONALI"), g("SOTTOSTATI"), g("TARIFFARIOLIBERO"), g("TESTIEMAIL"),
      g("TIPIDOCIDENTITA"), g("TIPIINTERVENTIDIA"), g("TIPOLOGIEADEMPIMENTI"), g("TIPOLOGIEPRATICHE"),
      g("UFFICIOTECNICO"), g("UFFICIPRATICHE"), g("UTENTI"), g("VARIABILI"),
      // The counters: through quorlen_contatore, by RegoleContatoriServer.
      RegolaTabella{QStringLiteral("PROGRESSIVI"), S::Amministratori, {}},
      RegolaTabella{QStringLiteral("PROGRESSIVIANNUALI"), S::Amministratori, {}},
      // The program's own: the catalogue and the archive's version.
      l("DB_CAMPI"), l("DB_INDICI"), l("VERSIONE"), l("VERSIONEPASSI"), l("CHIAVEARCHIVIO"),
  };
  return r;
}

// A series is drawn by whoever may write the rows it numbers.
const QVector<RegolaContatore>& RegoleContatoriServer() {
  using namespace shared;
  // Two short forms, p for the counters without a year and a for those kept year by year. The
  // table chosen here becomes the first half of the key that quorlen_contatore looks for.
  const auto p = [](const char* c, QVector<int> d) { return RegolaContatore{QStringLiteral("PROGRESSIVI"), QLatin1String(c), std::move(d)}; };
  const auto a = [](const char* c, QVector<int> d) {
    return RegolaContatore{QStringLiteral("PROGRESSIVIANNUALI"), QLatin1String(c), std::move(d)};
  };
  const QVector<int> documenti{FunzioneGestioneParcelle, FunzioneGestioneContabilita};
  // Unlike a table under rights, a counter may have an empty list: quorlen_contatore then leaves
  // it to the administrators and the owner's members.
  static const QVector<RegolaContatore> r{
      p("SOGGETTI", {FunzioneElencoSoggetti}),
      p("ATTREZZATURE", {FunzioneGestioneRisorse}), p("SOFTWARE", {FunzioneGestioneRisorse}), p("BIBLIOTECA", {FunzioneGestioneRisorse}),
      p("PROTOCOLLIIN", {FunzioneRegistroAzioni, FunzioneRegistroProtocolli}),
      p("PROTOCOLLIOUT", {FunzioneRegistroAzioni, FunzioneRegistroProtocolli}),
      p("PRATICHE", {FunzioneGestionePratiche}), p("STORICO", {FunzioneGestionePratiche}),
      p("DOCFA", {FunzioneRepertorioTelematico}), p("PREGEO", {FunzioneRepertorioTelematico}),
      p("PLANIMETRIE", {FunzioneRepertorioTelematico}), p("VOLTURE", {FunzioneRepertorioTelematico}),
      p("SUCCESSIONI", {FunzioneRepertorioTelematico}),
      // A setting, not a series: the administrators'.
      p("ASSOCIATO", {}),
      a("PARCELLE", documenti), a("FATTUREPA", documenti), a("FATTURE3", documenti), a("FATTURE4", documenti),
      a("FATTURE5", documenti), a("FATTUREPASSIVE", documenti),
      a("PROGCRONOLOGICO", {FunzioneGestioneContabilita}), a("REGFT", {FunzioneGestioneContabilita}),
      a("MOVIMENTI", {FunzioneGestioneContabilita}),
  };
  return r;
}

RegolaTabella RegolaTabellaServer(const QString& tabella) {
  const QString t = tabella.toUpper();
  for (const RegolaTabella& r : RegoleTabelleServer())
    if (r.tabella == t) return r;
  // A table without a rule is open to the whole group, so a new table that needs a right has to be
  // added to RegoleTabelleServer. The name comes back in upper case, whatever was passed.
  return {t, ScritturaTabella::Gruppo, {}};
}

QVector<int> DirittiDelleTabelle() {
  // The one list from which roles are made, users are given memberships and old policies are
  // dropped. Each right appears once, however many tables use it.
  QVector<int> out;
  for (const RegolaTabella& r : RegoleTabelleServer())
    for (const int f : r.diritti)
      if (!out.contains(f)) out << f;
  // A right used by a counter alone would still need its role, as quorlen_contatore asks
  // pg_has_role about it and a missing role is an error there. The same holds for the linked
  // agenda rows, whose policies name the role.
  for (const RegolaContatore& r : RegoleContatoriServer())
    for (const int f : r.diritti)
      if (!out.contains(f)) out << f;
  for (const CollegamentoAgenda& c : CollegamentiAgenda())
    if (!out.contains(c.diritto)) out << c.diritto;
  if (!out.contains(shared::FunzioneAgendaAltriUtenti)) out << shared::FunzioneAgendaAltriUtenti;  // others' agenda rows
  // Sorted so that the order of roles and statements does not depend on the order of the rules.
  std::sort(out.begin(), out.end());
  return out;
}

db::ServerParams ParametriAmministratore(const db::ServerParams& indirizzo, const QString& database) {
  // Host, port and SSL mode stay as given; user, password and database are replaced. A user's own
  // connection parameters can therefore be passed in.
  db::ServerParams p = indirizzo;
  const shared::AmministratoreServer amministratore = shared::AmministratoreServerCorrente();
  p.user = amministratore.utente;
  p.password = amministratore.password;
  p.database = database;
  return p;
}

db::ServerParams IndirizzoServerInstallazione() {
  db::ServerParams p;
  const shared::DatiMainForm* m = shared::MainForm();
  // The address in the open archive's settings goes first, when the table is active and the value
  // is not blank. Otherwise the installation's host is used; port and SSL mode come from the
  // installation in both cases.
  if (m && m->TableSETTAGGI.isActive()) p.host = m->TableSETTAGGI.value(QStringLiteral("SERVERHOSTNAME")).toString().trimmed();
  if (p.host.isEmpty()) p.host = settings::leggi(settings::Chiave::ServerHost).toString();
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  return p;
}

bool ApriArchivioComeAmministratore(db::Session& s, const QString& database, QString* errore) {
  const shared::AmministratoreServer a = shared::AmministratoreServerCorrente();
  // Tested before any connection, so a workstation without the password gets the real reason and
  // not the server's refusal.
  if (a.utente.trimmed().isEmpty() || a.password.isEmpty()) {
    imposta(errore, QStringLiteral("Questa postazione non conosce la password dell'amministratore del server del database "
                                   "(impostazioni dell'installazione): il backup e il ripristino di un archivio del server si "
                                   "eseguono da una postazione che la conosce."));
    return false;
  }
  QString testo;
  const db::OpenResult r = s.openServer(ParametriAmministratore(IndirizzoServerInstallazione(), database), &testo);
  if (r) return true;
  // A refused password gets its own message, which points to the installation's settings; any
  // other failure carries the server's text.
  if (r.failure == db::OpenFailure::AuthRefused)
    imposta(errore, QStringLiteral("Il server del database non accetta la password dell'amministratore che questa postazione "
                                   "conosce (impostazioni dell'installazione)."));
  else
    imposta(errore, QStringLiteral("Impossibile collegarsi al database %1 del server: %2").arg(database, testo));
  return false;
}

QString CartellaFileArchivioServer(const QString& database) {
  // This path is used as it stands, without the database's name. Otherwise the name is added to
  // the base folder: with no setting and the documents in /Dati, the database studio1 gets
  // /Dati/Archivi server/studio1.
  if (!shared::PercorsoDatabaseServer.isEmpty()) return shared::PercorsoDatabaseServer;
  QString base = settings::leggi(settings::Chiave::CartellaArchiviServer).toString();
  if (base.isEmpty()) base = (shared::CartellaDocumenti.isEmpty() ? QDir::homePath() : shared::CartellaDocumenti) + QStringLiteral("/Archivi server");
  return base + QLatin1Char('/') + database;
}

bool AssegnaArchivioServer(db::Session& admin, QString* errore) {
  const QString database = admin.database();
  const QString gruppo = RuoloArchivioServer(database), proprietario = ProprietarioArchivioServer(database);
  // Both roles have to exist before the statements below, which give them the schema, the tables
  // and the right to connect.
  if (!creaRuoloSenzaAccesso(admin, gruppo, errore) || !creaRuoloSenzaAccesso(admin, proprietario, errore)) return false;
  const QString g = identificatore(gruppo), o = identificatore(proprietario), d = identificatore(database);
  // An administrator that is not a superuser reaches the owner through membership.
  const bool superutente =
      db::scalar(admin, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"), {}, errore).toBool();
  QStringList istruzioni;
  // PostgreSQL lets a role that is not a superuser give an object only to a role it belongs to, so
  // this has to run before the OWNER TO statements.
  if (!superutente) istruzioni.append(QStringLiteral("GRANT ") + o + QStringLiteral(" TO CURRENT_USER"));
  // Every role of the server may connect to a new database by default, through PUBLIC. That is
  // taken away first, then the archive's group gets it back, so users of other archives stay out.
  istruzioni << QStringLiteral("REVOKE ALL ON DATABASE ") + d + QStringLiteral(" FROM PUBLIC")
             << QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE ") + d + QStringLiteral(" TO ") + g
             << QStringLiteral("ALTER SCHEMA public OWNER TO ") + o
             << QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")
             << QStringLiteral("REVOKE ALL ON SCHEMA public FROM ") + g
             << QStringLiteral("GRANT USAGE ON SCHEMA public TO ") + g;
  db::Query q(&admin);
  // Tables the owner already has are left out, so a repeated run changes just the new ones. The
  // sequences of automatic columns follow their table to the new owner.
  q.setSql(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tableowner <> ?"));
  q.addBind(proprietario);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    istruzioni.append(QStringLiteral("ALTER TABLE public.") + identificatore(q.value(0).toString()) + QStringLiteral(" OWNER TO ") + o);
  q.close();
  for (const QString& i : istruzioni)
    if (!admin.execute(i, {}, errore)) return false;
  // The routines come after the owner exists and before the rights: the trigger and the policies
  // made by dirittiGruppo call them. The counters' routine may name roles that are made later,
  // since a PL/pgSQL body meets them only when it runs.
  for (const QString& f : funzioniArchivio(gruppo, proprietario) + funzioneContatori(database, gruppo, proprietario) +
                              funzioniModelli(admin, gruppo, proprietario))
    if (!eseguiGrezzo(admin, f, errore)) return false;
  // The grants come before the users, so each membership leads to a role whose rights are already
  // up to date.
  return dirittiGruppo(admin, gruppo, proprietario, errore) && applicaDirittiUtenti(admin, gruppo, errore);
}

bool ApplicaDirittiServer(db::Session& admin, const QString& login, const QString* permessi, QString* errore) {
  // Without the table or the row both values stay empty, and the memberships below are then taken
  // away, not left as they were.
  QString p;
  bool amministratore = false;
  if (admin.tableExists(QStringLiteral("SOGGETTI"))) {
    db::Query q(&admin);
    // The row is found whatever the case of the login, but the role's name is made from `login` as
    // passed.
    q.setSql(QStringLiteral("SELECT PERMESSI, ISADMIN FROM SOGGETTI WHERE UTENTI = 'SI' AND UPPER(LOGIN) = UPPER(?)"));
    q.addBind(login.trimmed());
    if (!q.open(errore)) return false;
    if (!q.eof()) {
      p = q.value(0).toString();
      amministratore = q.value(1).toBool();
    }
  }
  // Rights given by the caller (not yet in the row), or none at all: a user leaving the archive.
  if (permessi) {
    p = *permessi;
    // A null `permessi` keeps what the row says. An empty string takes away the administrators'
    // role too, even if the row still has the flag.
    if (p.isEmpty()) amministratore = false;
  }
  const QString utente = NomeRuoloServer(login), ruolo = identificatore(utente);
  // Comes before the first grant, so a foreign role that happens to have the name gains and loses
  // nothing.
  if (!ruoloDelProgramma(admin, utente, errore)) return false;
  // Compares what should be with what is: wanted and missing gives a GRANT, present and not wanted
  // a REVOKE, and equal states send nothing. The role is made first when missing, because asking
  // about its membership would fail.
  auto assegna = [&](const QString& r, bool si) {
    if (!creaRuoloSenzaAccesso(admin, r, errore)) return false;
    if (si == membro(admin, utente, r, errore)) return true;
    return admin.execute(si ? QStringLiteral("GRANT ") + identificatore(r) + QStringLiteral(" TO ") + ruolo
                            : QStringLiteral("REVOKE ") + identificatore(r) + QStringLiteral(" FROM ") + ruolo,
                         {}, errore);
  };
  for (const int f : DirittiDelleTabelle())
    if (!assegna(RuoloDirittoServer(admin.database(), f), shared::PermessoConcesso(p, f, shared::LivelloModifica)) ||
        !assegna(RuoloCancellazioneServer(admin.database(), f), shared::PermessoConcesso(p, f, shared::LivelloElimina)))
      return false;
  return assegna(RuoloAmministratoriServer(admin.database()), amministratore);
}

namespace {
// The rights of the user's row, read on the archive's own database (the
// administrator's session may stand on another one); an archive that cannot be
// reached, or has no row yet, gives none.
bool dirittiDallaRiga(db::Session& admin, const QString& database, const QString& login, QString* errore) {
  // SOGGETTI is read through the session, and the names of the rights' roles come from the
  // session's database. A session on another database would miss the row and give the wrong roles.
  if (admin.database() == database) return ApplicaDirittiServer(admin, login, nullptr, errore);
  db::ServerParams p = admin.serverParams();
  p.database = database;
  db::Session archivio(QStringLiteral("DirittiUtente"));
  // Counts as success, so a user can be created before the archive can be opened; his rights are
  // then given by a later call.
  if (!archivio.openServer(p)) return true;
  return ApplicaDirittiServer(archivio, login, nullptr, errore);
}
}  // namespace

bool CreaUtenteServer(db::Session& admin, const QString& database, const QString& login, const QString& password,
                      int limiteConnessioni, QString* errore) {
  const QString ruolo = NomeRuoloServer(login), gruppo = RuoloArchivioServer(database);
  // The verifier comes first: if it cannot be made, no role has been created or changed.
  const QString v = verificatore(admin, ruolo, password, errore);
  if (v.isEmpty() || !creaRuoloSenzaAccesso(admin, gruppo, errore)) return false;
  const bool esiste = ruoloEsiste(admin, ruolo, errore);
  // Serves a new user and an old one. For an existing role the mark is required, as the ALTER
  // below would give it a new password.
  if (esiste && !ruoloDelProgramma(admin, ruolo, errore)) return false;
  const QString r = identificatore(ruolo);
  // The order matters: the mark has to be there before dirittiDallaRiga, which refuses a role
  // without it. The verifier goes in as quoted text, since CREATE and ALTER ROLE take no binds.
  // The chain stops at the first failure.
  return admin.execute((esiste ? QStringLiteral("ALTER ROLE ") : QStringLiteral("CREATE ROLE ")) + r +
                           QStringLiteral(" LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD ") + letterale(v) +
                           QStringLiteral(" CONNECTION LIMIT ") + QString::number(limiteConnessioni),
                       {}, errore) &&
         admin.execute(QStringLiteral("COMMENT ON ROLE ") + r + QStringLiteral(" IS ") + letterale(kSegno), {}, errore) &&
         admin.execute(QStringLiteral("GRANT ") + identificatore(gruppo) + QStringLiteral(" TO ") + r, {}, errore) &&
         dirittiDallaRiga(admin, database, login, errore);
}

bool CambiaPasswordServer(db::Session& admin, const QString& login, const QString& password, QString* errore) {
  const QString ruolo = NomeRuoloServer(login);
  if (!ruoloDelProgramma(admin, ruolo, errore)) return false;
  // One server can hold several archives with users of their own; the role has to belong to the
  // archive this session is on, or nothing is changed.
  if (!membro(admin, ruolo, RuoloArchivioServer(admin.database()), errore)) {
    imposta(errore, QStringLiteral("L'utente %1 non è associato al database %2.").arg(login, admin.database()));
    return false;
  }
  const QString v = verificatore(admin, ruolo, password, errore);
  // Changes the password alone: the connection limit and the memberships stay as they are. An
  // empty verifier means that `errore` is already set.
  return !v.isEmpty() &&
         admin.execute(QStringLiteral("ALTER ROLE ") + identificatore(ruolo) + QStringLiteral(" PASSWORD ") + letterale(v), {}, errore);
}

bool DatabaseServerEsiste(db::Session& admin, const QString& database, QString* errore) {
  // pg_database is shared by the whole server, so the session may be on any database. The name is
  // compared exactly, case included.
  return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {database}, errore).toInt() > 0;
}

bool UtenteAssociatoArchivio(db::Session& admin, const QString& database, const QString& login, QString* errore) {
  const QString ruolo = NomeRuoloServer(login), gruppo = RuoloArchivioServer(database);
  // A missing role means not associated; both are tested first because the membership question
  // raises an error for a role that does not exist.
  if (!ruoloEsiste(admin, ruolo, errore) || !ruoloEsiste(admin, gruppo, errore)) return false;
  return membro(admin, ruolo, gruppo, errore);
}

int SessioniRemote(db::Session& admin, const QString& database) {
  // The asking connection is left out by its process number. Other connections of this same
  // program count: with two more open on the database the result is 2.
  return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                    {database})
      .toInt();
}

// In pg_locks a shared advisory lock shows as ShareLock and does not count, nor does a request
// still waiting, which is not granted. The key is not looked at: any exclusive advisory lock in
// that database gives true.
bool ArchivioServerInAggiornamento(db::Session& admin, const QString& database) {
  // The archive-wide lock is an advisory lock: held exclusively, someone upgrades.
  return db::scalar(admin,
                    QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                                   "WHERE l.locktype = 'advisory' AND l.mode = 'ExclusiveLock' AND l.granted AND d.datname = ?"),
                    {database})
             .toInt() > 0;
}

bool AgisciComeArchivio(db::Session& utente, QString* errore) {
  const QString gruppo = RuoloArchivioServer(utente.database());
  // Undoes an earlier SET ROLE, such as the one of AgisciComeProprietario, so that the session
  // works again as the role it signed in with. No other role is taken afterwards: the archive's
  // rights come by inheritance.
  if (!utente.execute(QStringLiteral("RESET ROLE"), {}, errore)) return false;
  // The CASE asks for the membership only if the group exists; for a missing role pg_has_role
  // would raise an error instead of answering no.
  const QVariant si = db::scalar(utente,
                                 QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ?) "
                                                "THEN pg_has_role(session_user, CAST(? AS name), 'MEMBER') ELSE FALSE END"),
                                 {gruppo, gruppo}, errore);
  if (si.toBool()) return true;
  imposta(errore, QStringLiteral("Il ruolo non appartiene agli utenti dell'archivio %1.").arg(utente.database()));
  return false;
}

bool AgisciComeProprietario(db::Session& admin, QString* errore) {
  // Tables made from here on belong to the owner, so the default privileges set by dirittiGruppo
  // reach them. It needs a superuser or the membership granted by AssegnaArchivioServer, and it
  // lasts until RESET ROLE or the end of the session.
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
  // The join gives one row for each membership, and DISTINCT keeps a user of two archives from
  // coming twice. The underscores in the LIKE pattern are escaped because a bare one stands for
  // any character.
  q.setSql(QStringLiteral(
      "SELECT DISTINCT r.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
      "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole "
      "AND NOT r.rolcreatedb AND r.rolconnlimit = 1 AND r.rolname <> current_user "
      "AND shobj_description(r.oid, 'pg_authid') = ? AND ") +
           (database.isEmpty() ? QStringLiteral("g.rolname LIKE 'quorlen\\_g\\_%'") : QStringLiteral("g.rolname = ?")));
  q.addBind(kSegno);
  // The binds follow the question marks: the mark first, then the group, whose question mark is in
  // the text only when a database was given.
  if (!database.isEmpty()) q.addBind(RuoloArchivioServer(database));
  if (!q.open(errore)) return false;
  // The names are collected and the query is closed before the changes run on the same session.
  QStringList ruoli;
  for (; !q.eof(); q.next()) ruoli.append(q.value(0).toString());
  q.close();
  // A role raised to 2 no longer meets the condition on the limit, so a second run finds nothing
  // to do.
  for (const QString& r : ruoli)
    if (!admin.execute(QStringLiteral("ALTER ROLE ") + identificatore(r) + QStringLiteral(" CONNECTION LIMIT 2"), {}, errore))
      return false;
  return true;
}

void AdeguaConnessioniServer() {
  shared::DatiMainForm* m = shared::MainForm();
  // Without a main window or an open archive there is no server address to work with, and the call
  // ends in silence.
  if (!m || !m->SessionDATA.isOpen()) return;
  QString errore;
  // A message appears only when there is a reason to show. A missing administrator connection has
  // been reported already and comes back as true.
  if (!AdeguaConnessioniServer(m->SessionDATA.serverParams(), &errore) && !errore.isEmpty())
    shared::MessaggioErrore(QStringLiteral("Impossibile adeguare le connessioni degli utenti del server"), errore);
}

}  // namespace archive
