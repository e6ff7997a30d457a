/*
 * Signs a user in to an archive, local or on a server, and resets a forgotten password.
 * EseguiLogin runs a chain of steps over one StatoLogin: connect, read the version, check the
 * user, upgrade if needed, open the working tables. A step returns an empty Passo to go on, or a
 * Fallimento that skips the rest and goes to termina, which shows the message and closes the data
 * session. Tables and sessions belong to DatiMainForm and are shared by the steps, so their order
 * matters. RecuperaPassword works apart from that chain, on a session of its own, and mails the
 * new password through the function set with ImpostaInvioNuovaPassword.
 */
#include "shell/Login.h"

#include "accounting/RiepilogoIVA.h"
#include "accounting/TotaliPrimaNota.h"
#include "archive/AggiornaArchivio.h"
#include "archive/IndiciTesto.h"
#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/PassiVersione.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"

#include <QThread>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QInputDialog>
#include <QRandomGenerator>

namespace shell {

using namespace shared;

namespace {
// Value of UTENTI that marks a SOGGETTI row as a program user. It is also the first part of the
// LoginIndex key, so look-ups pass the pair (kSi, name).
const QString kSi = QStringLiteral("SI");
const QString kLoginIndex = QStringLiteral("LoginIndex");


// The first IPv4 address of a host name; empty when there is none.
QString indirizzoIPv4(const QString& host) {
  // A literal IPv4 address comes back without a look-up; a name goes through QHostInfo::fromName,
  // which blocks until the resolver answers. A host with IPv6 addresses alone gives an empty
  // string, which callers treat as no server.
  QHostAddress diretto(host);
  if (!diretto.isNull() && diretto.protocol() == QAbstractSocket::IPv4Protocol) return diretto.toString();
  for (const QHostAddress& a : QHostInfo::fromName(host).addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
  return {};
}

// Where the files of a server archive live on this workstation.
QString cartellaArchivioServer(const QString& database) {
  // The base folder is the configured one, else "Archivi server" under the documents folder, else
  // the same under the home folder. With no setting and documents in /dati, database STUDIO gives
  // /dati/Archivi server/STUDIO.
  QString base = settings::leggi(settings::Chiave::CartellaArchiviServer).toString();
  if (base.isEmpty())
    base = (CartellaDocumenti.isEmpty() ? QDir::homePath() : CartellaDocumenti) + QStringLiteral("/Archivi server");
  const QString c = base + QLatin1Char('/') + database;
  // mkpath also creates the missing parent folders and accepts a folder that already exists, so
  // repeated logins need no check.
  QDir().mkpath(c);
  return c;
}

// The fallback login of the installation, when one is configured.
bool loginDiRiserva(const QString& nome, const QString& password) {
  const QString login = settings::leggi(settings::Chiave::LoginRiserva).toString().trimmed();
  const QString attesa = settings::leggi(settings::Chiave::PasswordLoginRiserva).toString();
  // Both settings must be filled in: an empty name or an empty password turns the fallback off, so
  // two blank values can never match each other.
  if (login.isEmpty() || attesa.isEmpty() || nome.compare(login, Qt::CaseInsensitive) != 0) return false;
  // The setting may hold a hash or plain text, and the form decides the comparison. With a hash
  // just the outcome Corretta is accepted, since there is no user row here to bring up to date.
  if (PasswordUtenteInHash(attesa)) return VerificaPasswordUtente(password, attesa) == EsitoPassword::Corretta;
  return password.toUpper() == attesa.toUpper();
}

// Runs before each login and after a failed one. Tables and queries close before the session they
// read from; TableSETTAGGI stays open because datiDelleImpostazioni takes the login page's values
// from it.
void chiudiTutto(DatiMainForm& m) {
  for (db::Table* t : m.tabelle())
    if (t != &m.TableSETTAGGI) t->close();
  m.QueryREGISTRO.close();
  m.QueryREGISTRO_TDL.close();
  m.QueryPRATICHE.close();
  m.SessionDATA.close();
}

// Shows its own error box with the engine's reason, so the caller can chain calls with && and then
// return a Fallimento without text, which avoids a second box.
bool apri(db::Table& t, DatiMainForm& m, const QString& database, const QString& nome, const QString& indice = {},
          bool solaLettura = false) {
  if (ApriTabella(t, &m.SessionDATA, database, nome, indice, {.solaLettura = solaLettura})) return true;
  MessaggioErrore(QStringLiteral("Impossibile aprire la tabella ") + nome + QStringLiteral(" dell'archivio"),
                  DettagliErrore({database, t.lastError()}));
  return false;
}

ImpostazioniAgenda agendaDi(const db::Table& u) {
  ImpostazioniAgenda a;
  a.avviso = u.value(QStringLiteral("AGENDAAVVISO")).toBool();
  const int scala = u.value(QStringLiteral("AGENDATIMESCALE")).toInt();
  // A timescale of 0, which is also what a null field converts to, means 30 minutes.
  a.scalaTempoMinuti = scala == 0 ? 30 : scala;
  const int minuti = u.value(QStringLiteral("MINUTIDOWNLOAD")).toInt();
  // The import interval is set when events or tasks are downloaded and the period is at least 30
  // minutes: 30 gives 1800000 ms, while 29 leaves the default of ImpostazioniAgenda.
  if ((u.value(QStringLiteral("DOWNLOADEVENTI")).toBool() || u.value(QStringLiteral("DOWNLOADTASK")).toBool()) && minuti > 29)
    a.intervalloImportazioneMs = minuti * 60000;
  a.visualizzazione = u.value(QStringLiteral("VISUALIZZAZIONEAGENDA")).toInt();
  a.ordineToDoList = u.value(QStringLiteral("TODOLISTINDEX")).toInt();
  a.ultimoGruppo = u.value(QStringLiteral("ULTIMOGRUPPO")).toString();
  return a;
}

// The server administrator's password this workstation lacks, typed masked on the login page.
std::optional<QString> chiediPasswordAmministratore(const OpzioniLogin& o, const QString& utente) {
  const QString titolo = QStringLiteral("Password dell'amministratore del server");
  const QString domanda =
      QStringLiteral("Su questa postazione manca la password dell'amministratore del server del database (") + utente +
      QStringLiteral("), che le postazioni già collegate conservano nelle impostazioni riservate (privato.ini).\n"
                     "Digitarla per accedere: sarà conservata nelle impostazioni riservate di questa postazione.");
  // A callback in the options replaces the dialog, so a caller can supply the answer itself.
  if (o.chiediPassword) return o.chiediPassword(titolo, domanda);
  // Without widgets, or while an automatic answerer is active, nobody could close a modal dialog:
  // nullopt is returned, and consultaServer takes it as a refusal.
  if (RisponditoreMessaggi::attivo() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
  bool ok = false;
  const QString t = QInputDialog::getText(QApplication::activeWindow(), titolo, domanda, QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return t;
}

// Follows the same order as the password prompt: callback, then no answer without a user
// interface, then the dialog. Cancel gives nullopt, while an accepted blank field gives an empty
// string.
std::optional<QString> chiediTesto(const OpzioniLogin& o, const QString& titolo, const QString& domanda) {
  if (o.chiediTesto) return o.chiediTesto(titolo, domanda);
  if (RisponditoreMessaggi::attivo() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
  bool ok = false;
  const QString t = QInputDialog::getText(MainForm() ? MainForm()->finestra : nullptr, titolo, domanda, QLineEdit::Normal, {}, &ok);
  return ok ? std::optional<QString>(t) : std::nullopt;
}

// One sender shared by the whole program. As a static inside a function it is built at first use,
// whatever the order in which other statics are initialised; it stays empty until
// ImpostaInvioNuovaPassword fills it.
InvioNuovaPassword& invio() {
  static InvioNuovaPassword f;
  return f;
}
}  // namespace

// User management follows the administrator flag alone; the other rights come from
// UtenteAbilitato, except that operazioni starts true and is narrowed by the loop below.
DirittiComandi CalcolaDirittiComandi(bool amministratore) {
  DirittiComandi d;
  d.gestioneUtenti = amministratore;
  d.stampeDatiEconomici = UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloVisualizza) &&
                          UtenteAbilitato(FunzioneGestioneParcelle, LivelloVisualizza);
  d.importaSoggetti = UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica);
  d.operazioni = true;
  // One missing right is enough to deny operazioni: the user needs the delete level on each of the
  // eight functions listed. Function 7 is not among them and has no effect here.
  for (int f : {1, 2, 3, 4, 5, 6, 8, 9}) d.operazioni = d.operazioni && UtenteAbilitato(f, LivelloElimina);
  d.tabellePratiche = UtenteAbilitato(FunzioneGestionePratiche, LivelloVisualizza);
  d.tabelleParcellazione = UtenteAbilitato(FunzioneGestioneParcelle, LivelloVisualizza);
  d.tabelleContabilita = UtenteAbilitato(FunzioneGestioneContabilita, LivelloVisualizza);
  d.tabelleOneri = UtenteAbilitato(FunzioneGestioneOneriConcessori, LivelloVisualizza);
  d.tabelleRepertorio = UtenteAbilitato(FunzioneRepertorioTelematico, LivelloVisualizza);
  d.registroContatti = UtenteAbilitato(FunzioneRegistroAzioni, LivelloModifica);
  d.timer = UtenteAbilitato(FunzioneImputazionePrestazioniIter, LivelloModifica);
  d.archivioSpesePrestazioni = UtenteAbilitato(FunzioneAnalisiEconomicaPratica, LivelloElimina);
  return d;
}

namespace {
// The login page's values, as the settings row keeps them.
DatiLogin datiDelleImpostazioni() {
  // Without a main form or with the settings closed the values stay empty. An empty connessione is
  // not "RETE", so the login then takes the local path and stops at the empty folder name.
  DatiLogin d;
  if (DatiMainForm* m = MainForm(); m && m->TableSETTAGGI.isActive()) {
    db::Table& s = m->TableSETTAGGI;
    d.connessione = s.value(QStringLiteral("CONNESSIONE")).toString();
    d.serverHostName = s.value(QStringLiteral("SERVERHOSTNAME")).toString().trimmed();
    d.database = s.value(QStringLiteral("DATABASE")).toString().trimmed();
    d.nome = s.value(QStringLiteral("NOME")).toString().trimmed().toUpper();
  }
  return d;
}
}  // namespace

// The password is the one value not taken from the settings row, so the caller has to pass it in.
RisultatoLogin EseguiLogin(const QString& password, int& nFailedPassword, const OpzioniLogin& opzioni) {
  DatiLogin d = datiDelleImpostazioni();
  d.password = password;
  return EseguiLogin(d, nFailedPassword, opzioni);
}

namespace {
const QString kCartellaNonValida = QStringLiteral(
    "La cartella dati specificata non è corretta. Per creare un nuovo archivio utilizzare la funzione:\r\n- File | Crea nuovo "
    "archivio dati ...");
const QString kInAggiornamento =
    QStringLiteral("Il database specificato è attualmente in corso di aggiornamento. Impossibile proseguire");

// Why a step stopped the login, and what the user reads.
struct Fallimento {
  // Not explicit, so a step can return an outcome with or without its text in braces. An empty
  // text tells termina to show nothing, as when the step has already put up its own box.
  Fallimento(EsitoLogin e, QString t = {}, TipoBox tp = TipoBox::Errore, QString d = {})
      : esito(e), testo(std::move(t)), tipo(tp), dettagli(std::move(d)) {}
  EsitoLogin esito;
  QString testo;
  TipoBox tipo;
  QString dettagli;  // the engine's words and the path, for the box's details pane
};
using Passo = std::optional<Fallimento>;

// One login: what the page gave, what the steps found so far, and the result.
struct StatoLogin {
  // Name and folder are normalised once here, and the steps use these copies rather than the raw
  // fields of dati. The references are not copies: the page's data and options must outlive this
  // object, as they do inside EseguiLogin.
  StatoLogin(const DatiLogin& d, const OpzioniLogin& o, DatiMainForm& mf)
      : dati(d), opzioni(o), m(mf), nome(d.nome.trimmed().toUpper()), database(d.database.trimmed()),
        remoto(d.connessione == QLatin1String("RETE")) {}
  const DatiLogin& dati;
  const OpzioniLogin& opzioni;
  DatiMainForm& m;
  archive::CursoreAttesa cursore;
  QString nome, database, indirizzo;
  bool remoto = false;
  // Counted by consultaServer before this login opens its data session; allineaVersione looks for
  // other connections just when this is above zero.
  int sessioniRemote = 0;
  QString versione;  // as stored in the archive
  // True once the user's row is found, or once the server refuses the user's password. It stays
  // false for a fallback login, which has no row to read or update.
  bool trovato = false;
  RisultatoLogin r;
};

// Shared by two refusals on the server: the administrator finds no link between user and database,
// or the signed-in user cannot take on the archive's role.
Fallimento nonAssociato(const StatoLogin& s) {
  return {EsitoLogin::UtenteNonAssociato, QStringLiteral("Impossibile accedere al server. L'utente ") + s.nome +
                                              QStringLiteral(" non è associato al database ") + s.database};
}

// A "-" counts as an address here: chiediIndirizzoRecupero writes it when the user declines, and
// this test then keeps the question from coming back.
bool haIndirizzoRecupero(const db::Table& u) {
  return !u.value(QStringLiteral("EMAIL1")).toString().trimmed().isEmpty() ||
         !u.value(QStringLiteral("EMAIL2")).toString().trimmed().isEmpty();
}

// A wrong password or an unknown user, counted the same on both engines.
Fallimento credenzialiErrate(StatoLogin& s, int& nFailedPassword, bool conEmail) {
  // The counter belongs to the caller and is raised nowhere else, so it lasts across attempts.
  // Recovery is offered on the attempt that brings it to exactly 3, for a known user with an
  // address; at 2 or 4 the flag stays false.
  ++nFailedPassword;
  s.r.mostraRecuperoPassword = s.trovato && nFailedPassword == 3 && conEmail;
  s.r.focusPassword = s.trovato;
  return {EsitoLogin::CredenzialiErrate, QStringLiteral("Nome utente o password non validi")};
}

// Needs s.indirizzo, which consultaServer resolves. User and password are left out because callers
// differ: accediComeUtente adds the user's, while the others pass the result to
// ParametriAmministratore.
db::ServerParams parametriServer(const StatoLogin& s) {
  db::ServerParams p;
  p.host = s.indirizzo;
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  p.database = s.database;
  return p;
}

Passo connettiLocale(StatoLogin& s) {
  // Checked before opening, so that a wrong folder is told apart from an archive that exists but
  // does not open. The first is dropped from the history; the second stays there, since the folder
  // may be reachable again later.
  if (s.database.isEmpty() || !QFileInfo::exists(s.database + QLatin1Char('/') + db::Session::nomeFileArchivio())) {
    s.r.rimuoviDaCronologia = true;
    return Fallimento{EsitoLogin::CartellaNonValida, kCartellaNonValida, TipoBox::Informazione};
  }
  QString errore;
  if (const db::OpenResult aperta = s.m.SessionDATA.openLocal(s.database, &errore); !aperta) {
    // A lock held by another program is reported as an upgrade in progress, with no technical
    // details, because waiting is enough to get past it.
    if (aperta.failure == db::OpenFailure::LockHeld) return Fallimento{EsitoLogin::ArchivioInAggiornamento, kInAggiornamento};
    return Fallimento{EsitoLogin::ConnessioneFallita,
                      QStringLiteral("Impossibile aprire l'archivio. Verificare che la cartella dati sia raggiungibile e "
                                     "riprovare"),
                      TipoBox::Errore, DettagliErrore({s.database, errore})};
  }
  // A database file that opens but has no SOGGETTI table cannot hold users, so it is treated like
  // a wrong folder. The session opened above is closed by termina.
  if (!s.m.SessionDATA.tableExists(QStringLiteral("SOGGETTI"))) {
    s.r.rimuoviDaCronologia = true;
    return Fallimento{EsitoLogin::CartellaNonValida, kCartellaNonValida, TipoBox::Informazione};
  }
  return {};
}

// The administrator looks the archive and the user up on the server.
Passo consultaServer(StatoLogin& s) {
  // An empty host is not resolved at all. A name that cannot be resolved also leaves indirizzo
  // empty and ends in the same message as a field left blank.
  s.indirizzo = s.dati.serverHostName.trimmed().isEmpty() ? QString() : indirizzoIPv4(s.dati.serverHostName.trimmed());
  if (s.dati.serverHostName.trimmed().isEmpty() || s.database.isEmpty() || s.nome.isEmpty() || s.indirizzo.isEmpty())
    return Fallimento{EsitoLogin::DatiRemotiIncompleti,
                      QStringLiteral("E' necessario inserire nome pc-server, database e nome-utente per proseguire")};
  // Lives for this step only. It connects to the "postgres" database rather than to the archive,
  // so it can find out whether the archive exists at all.
  db::Session admin(QStringLiteral("SessionUSERSADMIN"));
  shared::AmministratoreServer amministratore = shared::AmministratoreServerCorrente();
  // A workstation set up by copying the registry file alone lacks the administrator's
  // password: it is asked here, before any connection, and kept once it connects.
  const bool daConservare = shared::PasswordAmministratoreMancante();
  if (daConservare) {
    // The wait cursor is put back to normal before the prompt, so the user does not type under it.
    s.cursore.ripristina();
    const std::optional<QString> p = chiediPasswordAmministratore(s.opzioni, amministratore.utente);
    // Cancel and a blank answer both end the login before a connection is tried.
    if (!p || p->isEmpty())
      return Fallimento{EsitoLogin::ConnessioneFallita,
                        QStringLiteral("Impossibile accedere al server senza la password dell'amministratore del server (") +
                            amministratore.utente + QStringLiteral(").")};
    amministratore.password = *p;
  }
  // The Fallimento has no text, so termina adds no box to this failure.
  if (!ConnettiServer(admin, TipoConnessione::Remota, s.indirizzo, amministratore.utente, amministratore.password,
                      QStringLiteral("postgres")))
    return Fallimento{EsitoLogin::ConnessioneFallita};
  // Written after the connection has succeeded, so a mistyped password is never stored and the
  // next login asks again.
  if (daConservare && !settings::scrivi(settings::Chiave::PasswordAmministratore, amministratore.password)) {
    // Not kept: it still serves this run.
    shared::ImpostaAmministratoreServerPerLaSessione(amministratore);
    MessaggioAvviso(QStringLiteral("Impossibile conservare la password dell'amministratore del server nelle impostazioni "
                                   "riservate di questa postazione: verrà chiesta di nuovo al prossimo accesso"),
                    settings::percorsoFilePrivato());
  }
  // Existence is checked first: the association and the upgrade state mean something only for a
  // database that is there. Just this refusal removes the entry from the history; a missing
  // association may be granted later.
  if (!archive::DatabaseServerEsiste(admin, s.database)) {
    s.r.rimuoviDaCronologia = true;
    return Fallimento{EsitoLogin::ConnessioneFallita, QStringLiteral("Il database ") + s.database +
                                                          QStringLiteral(" non è presente sul server (") + s.indirizzo +
                                                          QLatin1Char(')')};
  }
  s.sessioniRemote = archive::SessioniRemote(admin, s.database);
  if (!archive::UtenteAssociatoArchivio(admin, s.database, s.nome)) return nonAssociato(s);
  if (archive::ArchivioServerInAggiornamento(admin, s.database))
    return Fallimento{EsitoLogin::ArchivioInAggiornamento, kInAggiornamento};
  return {};
}

// Whether the user named on the page has an address to receive a new password; on
// the server only the administrator can read the row before the user signs in.
bool indirizzoRecuperoSulServer(const StatoLogin& s) {
  // Called after the user's own sign-in was refused, so the query needs the administrator. If that
  // connection fails too the answer is false, and the page simply does not offer recovery.
  db::Session admin(QStringLiteral("RecuperoIndirizzo"));
  if (!admin.openServer(archive::ParametriAmministratore(parametriServer(s), s.database))) return false;
  return db::scalar(admin,
                    QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = ? AND LOGIN = ? AND "
                                   "(COALESCE(TRIM(EMAIL1), '') <> '' OR COALESCE(TRIM(EMAIL2), '') <> '')"),
                    {kSi, s.nome})
             .toInt() > 0;
}

// The user signs in with a role of its own and its own password: a password the
// server refuses is a wrong password, as on a local archive.
Passo accediComeUtente(StatoLogin& s, int& nFailedPassword) {
  // Runs at the start of a server login and again after aggiornaSulServer, which closes the
  // session it used as administrator. The role name is derived from the user's name by
  // NomeRuoloServer.
  db::ServerParams p = parametriServer(s);
  p.user = archive::NomeRuoloServer(s.nome);
  p.password = s.dati.password;
  QString errore;
  const db::OpenResult aperta = s.m.SessionDATA.openServer(p, &errore);
  if (!aperta) {
    const db::OpenFailure perche = aperta.failure;
    // Just these two refusals count as a wrong password. A network or server fault goes to the
    // message below and leaves the failure counter as it was.
    if (perche == db::OpenFailure::AuthRefused || perche == db::OpenFailure::UnknownUser) {
      s.trovato = true;  // the role exists: the page offers the password field again
      return credenzialiErrate(s, nFailedPassword, indirizzoRecuperoSulServer(s));
    }
    MessaggioConnessioneFallita(perche, p.user, s.indirizzo, errore);
    return Fallimento{EsitoLogin::ConnessioneFallita};
  }
  if (!archive::AgisciComeArchivio(s.m.SessionDATA, &errore)) return nonAssociato(s);
  // Set before the upgrade step, which uses this folder for the files of a server archive in place
  // of a local path.
  PercorsoDatabaseServer = cartellaArchivioServer(s.database);
  return {};
}

// The version row must be readable: otherwise someone is upgrading the archive.
Passo leggiVersione(StatoLogin& s) {
  // An invalid value covers a missing table, an empty one and a null version alike.
  const QVariant v = db::scalar(s.m.SessionDATA, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE"));
  if (!v.isValid()) return Fallimento{EsitoLogin::ArchivioInAggiornamento, kInAggiornamento};
  s.versione = v.toString().trimmed();
  return {};
}

// A value of the earlier program's scheme is replaced by a hash at once; on the
// server through the archive's routine, the only way a user writes its password.
void sostituisciConHash(StatoLogin& s, const db::Table& u) {
  // An empty hash means hashing failed: the old value is kept, and it goes on working for the next
  // login. The outcome of the write does not stop the login either.
  const QString h = HashPasswordUtente(s.dati.password);
  if (h.isEmpty()) return;
  if (s.remoto)
    db::scalar(s.m.SessionDATA, QStringLiteral("SELECT quorlen_password_propria(?)"), {h});
  else
    s.m.SessionDATA.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {h, u.value(QStringLiteral("CODICE"))});
}

Passo controllaUtente(StatoLogin& s, int& nFailedPassword) {
  // If the table does not open, or has no row for this user, the fallback login is tried instead.
  // The findKey call also places the table on the row that haIndirizzoRecupero and
  // sostituisciConHash read.
  db::Table& u = s.m.TableUTENTECORRENTE;
  bool accettato = false;
  // The range of an earlier sign-in (another user) must not hide this one.
  if (ApriTabella(u, &s.m.SessionDATA, s.database, QStringLiteral("SOGGETTI"), kLoginIndex) && u.cancelRange() &&
      u.findKey({kSi, s.nome})) {
    s.trovato = true;
    // On the server no user reads PASSWORD: the archive's routine gives the user's own
    // (an archive not yet upgraded has no routine and still shows the column).
    QVariant memorizzata;
    // The routine is asked first and the column read only when it gives no valid value; on a local
    // archive the column is the one source.
    if (s.remoto) memorizzata = db::scalar(s.m.SessionDATA, QStringLiteral("SELECT quorlen_password_memorizzata()"));
    if (!memorizzata.isValid()) memorizzata = u.value(QStringLiteral("PASSWORD"));
    const EsitoPassword e = VerificaPasswordUtente(s.dati.password, memorizzata.toString());
    // CorrettaDaAggiornare is accepted as well: the password is right and just its stored form is
    // old, so it is rewritten on the next line.
    accettato = e != EsitoPassword::Errata;
    if (e == EsitoPassword::CorrettaDaAggiornare) sostituisciConHash(s, u);
  } else {
    accettato = loginDiRiserva(s.nome, s.dati.password);
  }
  // The && order matters: the address is read only when s.trovato is true, that is when the table
  // stands on the user's row.
  if (!accettato) return credenzialiErrate(s, nFailedPassword, s.trovato && haIndirizzoRecupero(u));
  // Opened once the user is accepted and before allineaVersione, which hands this session to the
  // structure check and to the upgrade.
  if (!s.m.SessionSYSTEM.isOpen()) ApriSessioneSistema(s.m.SessionSYSTEM);
  // Closed so that an upgrade does not run with this table open on SOGGETTI; apriTabelleLavoro
  // opens it again with its range.
  u.close();
  return {};
}

// The upgrade itself, with the archive held exclusively by the data session.
Passo eseguiAggiornamento(StatoLogin& s) {
  // Reached directly for a local archive, and through aggiornaSulServer for a server one, where
  // the data session is by then the owner's.
  DatiMainForm& m = s.m;
  s.cursore.ripristina();
  // VERSIONE, opened exclusively, is the lock of the upgrade: other logins that cannot read its
  // row stop in leggiVersione. If the lock cannot be taken, the result asks for the program to
  // close.
  if (!ApriTabella(m.TableVERSIONE, &m.SessionDATA, s.database, QStringLiteral("VERSIONE"), {}, {.esclusiva = true}))
    return Fallimento{EsitoLogin::ChiudiProgramma};
  if (s.opzioni.etichettaAggiornamento) s.opzioni.etichettaAggiornamento(true);
  // The accounting routines some steps call (the shell links the accounting area).
  if (!archive::RoutineContabili().aggiornaRiepilogoIVA)
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
  // Besides the two sessions the upgrade gets the folder of the archive's files: the workstation's
  // own folder for a server archive, the data folder for a local one.
  const archive::EsitoAggiornamento agg =
      archive::AggiornaArchivio(m.SessionDATA, m.SessionSYSTEM, s.remoto ? PercorsoDatabaseServer : s.database, s.versione);
  // Hidden before the outcome is examined, so a failed upgrade does not leave the label on the
  // page.
  if (s.opzioni.etichettaAggiornamento) s.opzioni.etichettaAggiornamento(false);
  // An upgrade that did not finish leaves the archive closed: nobody works on it
  // half-upgraded, and the next login resumes where it stopped.
  if (!agg.errore.isEmpty()) return Fallimento{EsitoLogin::AggiornamentoFallito, agg.errore};
  // The stamp says only what really ran.
  QString errore;
  // Written only when the version reached is newer than the stored one, so the stamp never goes
  // backwards. A failed write stops the login, and the next one starts again from the old version.
  if (archive::ConfrontaVersioni(agg.versione, s.versione) > 0 &&
      !m.SessionDATA.execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {agg.versione}, &errore))
    return Fallimento{EsitoLogin::AggiornamentoFallito, QStringLiteral("Impossibile registrare la versione dell'archivio. Ripetere l'accesso per completare "
                                     "l'aggiornamento"),
                      TipoBox::Errore, errore};
  // Ends the exclusive hold, so other workstations can read the version row again.
  m.TableVERSIONE.close();
  return {};
}

// On the server the users cannot change the structure: the upgrade runs as the
// archive's owner through the administrator, then the user signs in again.
Passo aggiornaSulServer(StatoLogin& s, int& nFailedPassword) {
  DatiMainForm& m = s.m;
  // The table closes before its session, and the session before it is opened again under another
  // user.
  m.TableUTENTECORRENTE.close();
  m.SessionDATA.close();
  QString errore;
  const db::ServerParams admin = archive::ParametriAmministratore(parametriServer(s), s.database);
  if (const db::OpenResult aperta = m.SessionDATA.openServer(admin, &errore); !aperta) {
    MessaggioConnessioneFallita(aperta.failure, admin.user, s.indirizzo, errore);
    return Fallimento{EsitoLogin::ConnessioneFallita};
  }
  // Taking on the owner's role comes before the first structural change; the RESET ROLE further
  // down undoes it.
  if (!archive::AgisciComeProprietario(m.SessionDATA, &errore))
    return Fallimento{EsitoLogin::AggiornamentoFallito, QStringLiteral("Impossibile aggiornare l'archivio sul server"), TipoBox::Errore, errore};
  // A failure leaves the administrator's session open here; termina closes it through chiudiTutto.
  if (Passo f = eseguiAggiornamento(s)) return f;
  // New tables get the users' rights, and SOGGETTI its protected fields again.
  if (!m.SessionDATA.execute(QStringLiteral("RESET ROLE"), {}, &errore) || !archive::AssegnaArchivioServer(m.SessionDATA, &errore))
    return Fallimento{EsitoLogin::AggiornamentoFallito, QStringLiteral("Impossibile assegnare l'archivio ai suoi utenti"), TipoBox::Errore, errore};
  // The administrator's connection ends here, so the rest of the login works with the user's own
  // rights. A refusal in the sign-in below still passes through the failure counter.
  m.SessionDATA.close();
  return accediComeUtente(s, nFailedPassword);
}

// Whether other connections to the archive stay open. A connection just closed (a
// program that has just ended, or this sign-in's own look-ups) can still be listed by
// the server for a moment, so the count is taken again for a short while; this
// program's own connection is not counted.
bool altreConnessioniAperte(StatoLogin& s) {
  db::Session admin(QStringLiteral("VerificaConnessioni"));
  // When the server cannot be asked, the answer is true: an upgrade is put off rather than started
  // beside a possible other user.
  if (!admin.openServer(archive::ParametriAmministratore(parametriServer(s), s.database))) return true;
  // The check runs on its own connection, so two backends are left out of the count: that one,
  // through pg_backend_pid() in the query, and the data session, through this value.
  const QVariant propria = db::scalar(s.m.SessionDATA, QStringLiteral("SELECT pg_backend_pid()"));
  // Up to 30 counts with 100 ms between them, about 3 seconds besides the queries. The first count
  // of 0 ends the wait; a count that fails is not taken as 0 and is tried again.
  for (int volta = 0; volta < 30; ++volta) {
    const QVariant altre = db::scalar(admin,
                                      QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? "
                                                     "AND pid <> pg_backend_pid() AND pid <> ?"),
                                      {s.database, propria});
    if (altre.isValid() && altre.toInt() == 0) return false;
    QThread::msleep(100);
  }
  return true;
}

Passo allineaVersione(StatoLogin& s, int& nFailedPassword) {
  // Positive when the archive is newer than this program, which then stops before changing it;
  // negative when it is older; 0 when nothing has to be done.
  const int confronto = archive::ConfrontaVersioni(s.versione, QString::fromLatin1(VersioneProgramma));
  if (confronto > 0)
    return Fallimento{EsitoLogin::ArchivioPiuRecente,
                      QStringLiteral("Attenzione gli archivi risultano essere più recenti della versione di ") + TitoloProgramma +
                          QStringLiteral(" installata nel sistema.\r\n\r\nSi consiglia di avviare la funzione del menu "
                                         "\"Strumenti | Ricerca aggiornamenti su internet\", installare l'ultimo service "
                                         "pack disponibile e riavviare il programma"),
                      TipoBox::Informazione};
  // These starting values make a check that fails count as a need to upgrade: only a completed
  // check that finds the structure in order skips it.
  bool necessario = true, verificato = false;
  if (confronto != 0) {
    // A user's view of SOGGETTI on the server lacks the passwords: the structure is
    // compared as the administrator sees it.
    db::Session admin(QStringLiteral("VerificaStruttura"));
    // If the administrator cannot connect, the user's own session is compared instead. The block
    // also ends the life of admin before altreConnessioniAperte runs, which would otherwise count
    // it as somebody else's connection.
    db::Session* dati = &s.m.SessionDATA;
    if (s.remoto && admin.openServer(archive::ParametriAmministratore(parametriServer(s), s.database))) dati = &admin;
    verificato = archive::AggiornamentoNecessario(*dati, s.m.SessionSYSTEM, s.versione, &necessario);
  }
  if (confronto == 0 || (verificato && !necessario)) return {};
  // The cheap conditions come first, so the wait of about 3 seconds happens only when
  // consultaServer had seen other sessions.
  if (ModalitaServer && s.sessioniRemote > 0 && altreConnessioniAperte(s))
    return Fallimento{EsitoLogin::ChiudiProgramma,
                      QStringLiteral("Attenzione! E' necessario procedere all'aggiornamento del database ma sono presenti "
                                     "una o più connessioni attive. Chiudere tutte le esecuzioni di ") +
                          TitoloProgramma +
                          QStringLiteral(" nei diversi client e riavviare il programma da questo PC.\r\n\r\nSe il problema "
                                         "dovesse persistere verificare la presenza di Firewall o Antivirus che potrebbero "
                                         "bloccare l'accesso alla rete."),
                      TipoBox::Informazione};
  // Has to come before the upgrade. With a stored version of 2.03c the comparison gives 0 and the
  // call is skipped; it runs for older ones only.
  if (ModalitaServer && archive::ConfrontaVersioni(s.versione, QStringLiteral("2.03c")) < 0) archive::AdeguaConnessioniServer();
  return s.remoto ? aggiornaSulServer(s, nFailedPassword) : eseguiAggiornamento(s);
}

Passo apriTabelleLavoro(StatoLogin& s) {
  DatiMainForm& m = s.m;
  const QString& database = s.database;
  db::Table& u = m.TableUTENTECORRENTE;
  // Both ends of the range are the same key, so the table shows the signed-in user's row and no
  // other. After a fallback login without a row the range is empty.
  if (!ApriTabella(u, &m.SessionDATA, database, QStringLiteral("SOGGETTI"), kLoginIndex) || !u.setRange({kSi, s.nome}, {kSi, s.nome}))
    return Fallimento{EsitoLogin::ConnessioneFallita, QStringLiteral("Impossibile aprire la tabella SOGGETTI dell'archivio")};
  u.first();
  s.r.amministratore = u.value(QStringLiteral("ISADMIN")).toBool();
  // Opening stops at the first failure, which apri has already explained. SOGGETTI is opened
  // through several tables because each needs its own index, range or position. Read-only follows
  // the user's rights: FATTURE can be written only with the modify level on both functions.
  const bool ok =
      apri(m.TableGRUPPI, m, database, QStringLiteral("GRUPPI")) &&
      apri(m.TableSOGGETTI, m, database, QStringLiteral("SOGGETTI"), {}, !UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica)) &&
      apri(m.TableSCHEDULER, m, database, QStringLiteral("SCHEDULER")) &&
      apri(m.TableTODOLIST, m, database, QStringLiteral("TODOLIST")) &&
      apri(m.TableUTENTI, m, database, QStringLiteral("SOGGETTI"), kLoginIndex) &&
      apri(m.TableFATTURE, m, database, QStringLiteral("FATTURE"), QStringLiteral("ClientiIndex"),
           !(UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloModifica) &&
             UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica))) &&
      apri(m.TableRUOLI, m, database, QStringLiteral("RUOLI")) &&
      apri(m.TableDOCIDENTITA, m, database, QStringLiteral("DOCIDENTITA")) &&
      apri(m.TableUTENTEAGENDA, m, database, QStringLiteral("SOGGETTI"), kLoginIndex) &&
      apri(m.TableTABELLAIVA, m, database, QStringLiteral("TABELLAIVA")) && apri(m.TableLABEL, m, database, QStringLiteral("LABEL"));
  if (!ok) return Fallimento{EsitoLogin::ConnessioneFallita};
  return {};
}

// Agenda owners and settings, queries, look-ups, rights and the agenda's clipboard.
void preparaPaginaPrincipale(StatoLogin& s) {
  DatiMainForm& m = s.m;
  db::Table& ua = m.TableUTENTEAGENDA;
  // A range on the first key field alone takes in all the users, whatever their name; TableUTENTI
  // gets the same one below.
  ua.setRange(kSi);
  for (ua.first(); !ua.eof(); ua.next()) {
    const QString login = ua.value(QStringLiteral("LOGIN")).toString();
    s.r.utentiAgenda.append({ua.value(QStringLiteral("CODICE")).toLongLong(), login, login == s.nome});
  }
  // The loop ends past the last row, so the table is moved back to the signed-in user. If there is
  // no such row, the agenda keeps its default settings.
  if (ua.locate(QStringLiteral("LOGIN"), {s.nome})) s.r.agenda = agendaDi(ua);
  PreparaQuery(m.QueryREGISTRO, &m.SessionDATA, s.database);
  PreparaQuery(m.QueryREGISTRO_TDL, &m.SessionDATA, s.database);
  PreparaQuery(m.QueryPRATICHE, &m.SessionDATA, s.database);
  m.TableUTENTI.setRange(kSi);
  ApriTabellaProtetta(m.TableCOMUNI, &m.SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  ApriTabellaProtetta(m.TableCOMUNIFORLOOKUP, &m.SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  m.TableGRUPPI.moveTo(1);

  s.r.diritti = CalcolaDirittiComandi(s.r.amministratore);
  const int anno = db::scalar(m.SessionDATA, QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt();
  // A missing row or a null year reads as 0 and gives the current year; a stored 2019 is kept.
  AnnoContabile = anno < 1 ? Oggi().year() : anno;
  AgendaAggiornabile = !ModalitaServer;

  // A clipboard left by an earlier login is dropped before a new one is created. Its fields are
  // copied from TableSCHEDULER, so that table must be open already, and the two keep the same
  // structure.
  m.SessionDATA.dropMemoryTable(QStringLiteral("AGENDA_CLIPBOARD"));
  db::TableDef appunti = m.TableSCHEDULER.definition();
  appunti.name = QStringLiteral("AGENDA_CLIPBOARD");
  m.SessionDATA.createMemoryTable(appunti);
  // Set after the working tables have opened, so an archive that failed earlier does not enter the
  // history.
  s.r.aggiungiACronologia = true;
}

// An address for a forgotten password, asked once.
void chiediIndirizzoRecupero(StatoLogin& s) {
  db::Table& u = s.m.TableUTENTECORRENTE;
  // A fallback login has no row to store an address in, so it is not asked.
  if (!s.trovato || haIndirizzoRecupero(u)) return;
  // Three outcomes: a refusal stores "-" and is not asked again; an address is stored trimmed; a
  // cancelled or blank entry leaves the string empty, nothing is written, and the question returns
  // at the next login.
  QString email = QStringLiteral("-");
  if (ChiediConferma(QStringLiteral("Si desidera impostare un indirizzo e-mail per un eventuale recupero della password di "
                                    "accesso a ") +
                         TitoloProgramma + QLatin1Char('?'),
                     Pulsante::No)) {
    const std::optional<QString> t = chiediTesto(s.opzioni, QStringLiteral("Inserimento dati"), QStringLiteral("Indirizzo e-mail:"));
    email = t ? t->trimmed() : QString();
  }
  if (!email.isEmpty())
    s.m.SessionDATA.execute(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = ? WHERE CODICE = ?"), {email, u.value(QStringLiteral("CODICE"))});
  // The update went through the session, not through the table, so the open row is read again to
  // show the new address.
  u.refresh();
}

// The single exit for a failed login. The cursor is restored before the box appears, and the
// tables are closed after it, so the next attempt starts with no data session open.
RisultatoLogin termina(StatoLogin& s, const Fallimento& f) {
  s.cursore.ripristina();
  s.r.esito = f.esito;
  s.r.messaggio = f.testo;
  if (!f.testo.isEmpty()) {
    if (f.tipo == TipoBox::Errore) MessaggioErrore(f.testo, f.dettagli);
    else MostraMessaggio(f.testo);
  }
  chiudiTutto(s.m);
  return s.r;
}
}  // namespace

RisultatoLogin EseguiLogin(const DatiLogin& dati, int& nFailedPassword, const OpzioniLogin& opzioni) {
  DatiMainForm* mf = MainForm();
  if (!mf) return {};
  StatoLogin s(dati, opzioni, *mf);
  // Filled in at once, so that a failed result also carries the name in its normalised form.
  s.r.login = s.nome;
  chiudiTutto(s.m);
  // From here an empty f means that the steps so far have passed. The user is checked before the
  // version, so nobody starts an upgrade without being accepted, and the tables open last because
  // the upgrade may change them.
  Passo f = s.remoto ? consultaServer(s) : connettiLocale(s);
  if (!f && s.remoto) f = accediComeUtente(s, nFailedPassword);
  if (!f) f = leggiVersione(s);
  if (!f) f = controllaUtente(s, nFailedPassword);
  if (!f) f = allineaVersione(s, nFailedPassword);
  // Needs the structure in its final form, hence after the upgrade. It gives no Passo, so it
  // cannot stop the login.
  if (!f) archive::CompletaIndiciTesto(s.m.SessionDATA);
  if (!f) f = apriTabelleLavoro(s);
  if (f) return termina(s, *f);
  preparaPaginaPrincipale(s);
  // Restored before the last step, which may ask the user a question.
  s.cursore.ripristina();
  chiediIndirizzoRecupero(s);
  s.r.esito = EsitoLogin::Accettato;
  return s.r;
}

QString GeneraNuovaPassword() {
  // The operating system's generator, which needs no seed, rather than a seeded sequence that
  // could be repeated.
  QRandomGenerator* g = QRandomGenerator::system();
  QString p;
  while (p.size() < 10) {
    const QChar c(QLatin1Char(static_cast<char>('A' + g->bounded(26))));
    if (c != QLatin1Char('I') && c != QLatin1Char('O')) p.append(c);
  }
  // Three draws choose where a digit from 1 to 9 replaces a letter. Positions may repeat: 4, 4 and
  // 7 leave two digits and eight letters, so the result has one to three digits and keeps its
  // length of 10.
  for (int i = 0; i < 3; ++i) p[g->bounded(10)] = QLatin1Char(static_cast<char>('1' + g->bounded(9)));
  return p;
}

// Replaces the sender set before. It has to return true only when the mail went, because
// RecuperaPassword commits the new password on that answer.
void ImpostaInvioNuovaPassword(InvioNuovaPassword f) { invio() = std::move(f); }

namespace {
// The archive of the login page, opened for the reset: the page has no session open
// after a failure. On the server as its administrator, who also gives the role its
// new password.
bool apriPerRecupero(db::Session& s, const DatiLogin& dati) {
  const QString database = dati.database.trimmed();
  // Anything other than "RETE" is a local folder, the same rule StatoLogin uses. The file is
  // looked for first, so a wrong folder ends here without an attempt to open it.
  if (dati.connessione != QLatin1String("RETE"))
    return QFileInfo::exists(database + QLatin1Char('/') + db::Session::nomeFileArchivio()) && s.openLocal(database);
  const QString indirizzo = indirizzoIPv4(dati.serverHostName.trimmed());
  // Unlike consultaServer, this connects straight to the archive's database, since the user's row
  // has to be read and written there.
  return !indirizzo.isEmpty() &&
         ConnettiServer(s, TipoConnessione::Remota, indirizzo, shared::AmministratoreServerCorrente().utente,
                        shared::AmministratoreServerCorrente().password, database);
}

// The row's key, its login and the address to write to; an empty indirizzo means that the user
// exists but cannot be reached.
struct UtenteRecupero {
  QVariant codice;
  QString login, indirizzo;
};

std::optional<UtenteRecupero> utenteDaRecuperare(db::Session& s, const QString& login) {
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN, EMAIL1, EMAIL2 FROM SOGGETTI WHERE UTENTI = ? AND LOGIN = ?"));
  q.addBind(kSi);
  q.addBind(login);
  // A failed query and an unknown user both give nullopt, and RecuperaPassword then returns false
  // without a message. A user without an address is a different case and does get one.
  if (!q.open() || q.eof()) return std::nullopt;
  // Here "-" is no address, although haIndirizzoRecupero counts it as one: a mail cannot be sent
  // to a refusal.
  const auto valido = [](const QString& e) { return !e.isEmpty() && e != QLatin1String("-"); };
  UtenteRecupero u{q.value(0), q.value(1).toString(), q.value(2).toString().trimmed()};
  // EMAIL2 serves only when EMAIL1 is unusable. With "-" in the first and an address in the
  // second, the second is taken; with "-" in both, the next line leaves the field empty.
  if (!valido(u.indirizzo)) u.indirizzo = q.value(3).toString().trimmed();
  if (!valido(u.indirizzo)) u.indirizzo.clear();
  return u;
}
}  // namespace

bool RecuperaPassword(const DatiLogin& dati) {
  db::Session s(QStringLiteral("RecuperoPassword"));
  if (!apriPerRecupero(s, dati)) return false;
  const std::optional<UtenteRecupero> u = utenteDaRecuperare(s, dati.nome.trimmed().toUpper());
  if (!u) return false;
  if (u->indirizzo.isEmpty()) {
    MostraMessaggio(QStringLiteral("Impossibile reimpostare la password per l'utente ") + u->login);
    return false;
  }
  // Tested before a password is generated, because without a sender the user could never learn the
  // new one.
  if (!invio()) {
    MessaggioErrore(QStringLiteral("Invio della nuova password non disponibile: impostare i parametri della posta in uscita"));
    return false;
  }
  // Everything that can fail comes before the mail, and the new password is written
  // in one transaction committed only once the mail went: a failure changes nothing.
  const QString nuova = GeneraNuovaPassword();
  const QString hash = nuova.isEmpty() ? QString() : HashPasswordUtente(nuova);
  if (hash.isEmpty()) {
    MessaggioErrore(QStringLiteral("Impossibile generare la nuova password: la password di ") + u->login +
                    QStringLiteral(" non è stata cambiata"));
    return false;
  }
  QString errore;
  db::Transaction tr(s, QStringLiteral("nuova password di ") + u->login);
  // Evaluated left to right, so nothing is written unless the transaction has started. A server
  // archive keeps the password twice, as a hash in the row and as the role's own password, and
  // both must change together or the user could not sign in.
  const bool scritta = tr.ok() &&
                       s.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {hash, u->codice}, &errore) &&
                       (dati.connessione != QLatin1String("RETE") || archive::CambiaPasswordServer(s, u->login, nuova, &errore));
  if (!scritta) {
    MessaggioErrore(QStringLiteral("Impossibile registrare la nuova password: la password di ") + u->login +
                    QStringLiteral(" non è stata cambiata"), errore);
    return false;
  }
  // If the mail fails, the function returns without a commit and the former password stays valid.
  if (!invio()(u->login, nuova, u->indirizzo)) return false;
  // The one failure possible after the mail has gone; the message tells the user to ignore the
  // password just received.
  if (!tr.commit(&errore)) {
    MessaggioErrore(QStringLiteral("La nuova password è stata inviata ma non è stata registrata: resta valida quella "
                                   "precedente"), errore);
    return false;
  }
  return true;
}

// Connection, server and database come from the settings row; the name is the caller's, even when
// the row holds another one.
bool RecuperaPassword(const QString& login) {
  DatiLogin d = datiDelleImpostazioni();
  d.nome = login;
  return RecuperaPassword(d);
}

}  // namespace shell
