/*
 * Manages the users of an archive, held as SOGGETTI rows with UTENTI set to SI, and the dialog
 * that lists and edits them. On PostgreSQL each operation on a login, password or rights also
 * works on the login's server role, through a second session opened as administrator. The free
 * functions check first, then change the row and the role, and commit last; after that they
 * refresh the main form's tables. The dialog calls them, reads its data from TableUTENTI, and uses
 * corrente_, inCaricamento_ and lModificaEffettuata to know whose rights are in the grid and
 * whether they still have to be saved.
 */
#include "archive/GestioneUtenti.h"

#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/SceltaFile.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace archive {

using namespace shared;

// Each character of the string holds the rights of the function at the same index, as a number
// whose three binary digits are C, M and V from left to right. With "50", row 0 gets 5, that is
// 101, so C and V are set and M is not, and row 1 gets no rights. Rows past the end of the string
// keep the values they were passed with.
QVector<DirittiFunzione> CaricaDiritti(const QString& permessi, QVector<DirittiFunzione> righe) {
  // A string longer than the list would write past its end, so in that case the rows come back
  // untouched.
  if (righe.size() < permessi.size()) return righe;
  for (int i = 0; i < permessi.size(); ++i) {
    // Padding to three digits is what makes the fixed positions valid: 1 must become 001 before
    // bit[2] can be read as V. A character that is not a digit converts to 0 and gives no rights.
    const QString bit = InteroInBinario(QString(permessi[i]).toInt()).rightJustified(3, QLatin1Char('0'));
    righe[i] = {bit[2] == QLatin1Char('1'), bit[1] == QLatin1Char('1'), bit[0] == QLatin1Char('1')};
  }
  return righe;
}

// The inverse of CaricaDiritti: V adds 1, M adds 2 and C adds 4, so a row with V and M becomes 011
// and is written as 3. The highest value is 7, so each row takes exactly one character and the
// position in the string is the row index. Changing the order of the functions would therefore
// give stored strings another meaning.
QString SalvaDiritti(const QVector<DirittiFunzione>& righe) {
  QString s;
  for (const DirittiFunzione& r : righe) {
    QString bit = QStringLiteral("000");
    if (r.v) bit[2] = QLatin1Char('1');
    if (r.m) bit[1] = QLatin1Char('1');
    if (r.c) bit[0] = QLatin1Char('1');
    s += QString::number(BinarioInIntero(bit));
  }
  return s;
}

namespace {

const QString kSi = QStringLiteral("SI");

// The archive's session belongs to the main form and is only borrowed here. Null means that there
// is no main form or that the session is not open, and callers give up without a message. A
// non-null result also proves that MainForm() is not null.
db::Session* sessione() {
  DatiMainForm* m = MainForm();
  return m && m->SessionDATA.isOpen() ? &m->SessionDATA : nullptr;
}
bool sulServer(db::Session& s) { return s.engine() == db::Engine::PostgreSQL; }

// Role names cannot be bound as parameters, so they go into the SQL text as quoted identifiers. A
// quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quota(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The server's administrator on the archive's database, for the accounts.
bool apriAmministratore(db::Session& dati, db::Session& admin, QString* errore) {
  return bool(admin.openServer(ParametriAmministratore(dati.serverParams(), dati.database()), errore));
}

// A null that still carries its type. A default QVariant has none, and the parameters of the
// server routine are typed.
QVariant nullo(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// UTENTI, LOGIN, PASSWORD, PERMESSI and ISADMIN: on the server only the archive's
// routine may write them (it checks that the caller is an administrator of the
// archive). The row becomes a user's row.
bool scriviProtetti(db::Session& s, qint64 codice, const QVariant& login, const QVariant& password, const QVariant& permessi,
                    const QVariant& isadmin, QString* errore) {
  if (sulServer(s)) {
    // Null arguments are the columns the caller does not want to set. The routine has a fixed list
    // of five parameters, so they are sent as typed nulls instead of being left out. Success is
    // the routine's own answer, so this can return false even when no SQL error was reported.
    const QVariant esito = db::scalar(s, QStringLiteral("SELECT quorlen_imposta_utente(?, ?, ?, ?, ?)"),
                                      {codice, login.isNull() ? nullo(QMetaType::QString) : login,
                                       password.isNull() ? nullo(QMetaType::QString) : password,
                                       permessi.isNull() ? nullo(QMetaType::QString) : permessi,
                                       isadmin.isNull() ? nullo(QMetaType::Bool) : isadmin},
                                      errore);
    return esito.toBool();
  }
  // Here the UPDATE is built from the non-null arguments only. With just a password the text is
  // UTENTI = ?, PASSWORD = ? and the values are SI, the hash and the code. Fields and values must
  // be added in pairs, with the code last, because the placeholders are matched by position.
  QStringList campi{QStringLiteral("UTENTI = ?")};
  QVariantList valori{kSi};
  const std::pair<const char*, const QVariant*> coppie[] = {{"LOGIN", &login}, {"PASSWORD", &password}, {"PERMESSI", &permessi},
                                                            {"ISADMIN", &isadmin}};
  for (const auto& [campo, valore] : coppie)
    if (!valore->isNull()) {
      campi << QLatin1String(campo) + QStringLiteral(" = ?");
      valori << *valore;
    }
  valori << codice;
  return s.execute(QStringLiteral("UPDATE SOGGETTI SET ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CODICE = ?"),
                   valori, errore);
}

// A new password for a user: drawn by the generator and hashed. Every user signs in
// with a password (an empty one never opens the archive); false, with the message
// shown, when none could be made.
bool nuovaPassword(const GeneratorePassword& genera, const QString& login, QString* chiara, QString* hash) {
  *chiara = genera ? genera() : QString();
  *hash = chiara->isEmpty() ? QString() : HashPasswordUtente(*chiara);
  // An empty hash covers both a missing generator and a generator that returned nothing, because
  // an empty password is never hashed above.
  if (!hash->isEmpty()) return true;
  MessaggioErrore(QStringLiteral("Impossibile generare la password dell'utente ") + login + QStringLiteral(": nulla è stato modificato"));
  return false;
}

// The comparison ignores case and looks only at rows that are users, so an ordinary subject does
// not block a login. A rename passes its own code as escluso, so a user never clashes with
// himself, for instance when "rossi" becomes "ROSSI".
bool loginEsistente(db::Session& s, const QString& login, qint64 escluso = 0) {
  return db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = ? AND UPPER(LOGIN) = UPPER(?) AND CODICE <> ?"),
                    {kSi, login, escluso})
             .toInt() > 0;
}

// The column name is joined to the SQL text as it is, so pass only literals, as the callers here
// do; the code is bound.
QVariant campoUtente(db::Session& s, qint64 codice, const char* campo) {
  return db::scalar(s, QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"), {codice});
}

// A role leaving the archive loses its rights roles too.
bool membroArchivio(db::Session& admin, const QString& login, bool si, QString* errore) {
  const QString gruppo = quota(RuoloArchivioServer(admin.database())), ruolo = quota(NomeRuoloServer(login));
  const QString nessuno;
  // When a role leaves, its rights are withdrawn first, and the REVOKE of the archive's group runs
  // only if that succeeded.
  return (si || ApplicaDirittiServer(admin, login, &nessuno, errore)) &&
         admin.execute(si ? QStringLiteral("GRANT ") + gruppo + QStringLiteral(" TO ") + ruolo
                          : QStringLiteral("REVOKE ") + gruppo + QStringLiteral(" FROM ") + ruolo,
                       {}, errore);
}

// Called after a successful change, so that the main form's tables show the rows just written. A
// table that is not active is left closed.
void ricaricaUtenti() {
  if (DatiMainForm* m = MainForm()) {
    if (m->TableUTENTI.isActive()) m->TableUTENTI.refresh();
    if (m->TableUTENTECORRENTE.isActive()) m->TableUTENTECORRENTE.refresh();
  }
}

const QString kErroreSessione = QStringLiteral("Session Error: Impossibile aggiornare il nome utente");

}  // namespace

// Gives a user his four mail folders, as top rows with PADRE 0 and TIPO from 1 to 4. It opens no
// transaction of its own and stops at the first failed insert, so the caller must wrap it in one,
// as NuovoUtente does, or some folders could stay without the others. Calling it twice for the
// same user would insert the folders twice.
bool ScriviCartellePosta(db::Session& s, qint64 utente, QString* errore) {
  const std::pair<int, const char*> cartelle[] = {{1, "Posta in arrivo"}, {2, "Posta inviata"}, {3, "Posta letta"}, {4, "Posta eliminata"}};
  for (const auto& [tipo, oggetto] : cartelle)
    if (!s.execute(QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO) VALUES (?, 0, ?, ?)"),
                   {utente, tipo, QString::fromUtf8(oggetto)}, errore))
      return false;
  return true;
}

// Creates the user and hands back his code and clear password; both pointers may be null. The
// clear text is not stored in the row, which gets the hash, so the caller has to show it at once.
// The outputs are written only after the commit, so on false they still hold what the caller put
// there.
bool NuovoUtente(const QString& nome, const GeneratorePassword& genera, qint64* codice, QString* password) {
  db::Session* s = sessione();
  if (!s) return false;
  // Logins are trimmed and upper-cased before any use, so " mario " is checked, stored and given
  // to the server as MARIO. RinominaUtente does the same.
  const QString login = nome.trimmed().toUpper();
  if (login.isEmpty()) return false;
  if (loginEsistente(*s, login)) {
    MostraMessaggio(QStringLiteral("Nome utente già esistente. Impossibile completare l'inserimento"));
    return false;
  }
  const bool server = sulServer(*s);
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  QString errore;
  // The administrator session and the password are obtained before the transaction starts, so a
  // failure in either of them leaves nothing to undo.
  if (server && !apriAmministratore(*s, admin, &errore)) {
    MessaggioErrore(kErroreSessione, errore);
    return false;
  }
  QString chiara, hash;
  if (!nuovaPassword(genera, login, &chiara, &hash)) return false;
  const QString permessi = QString::fromLatin1(PermessiNuovoUtente);
  // The row is made as an ordinary subject; the routine turns it into a user.
  db::Transaction tr(*s, QStringLiteral("nuovo utente ") + login);
  // From here each step runs only if ok is still true, so the first failure skips the rest,
  // including the commit, and leaves its text in errore.
  bool ok = tr.ok() &&
            s->execute(QStringLiteral("INSERT INTO SOGGETTI (TIPOLOGIA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                           QStringLiteral(", NATURA, CALCCODICE, SESSO, NAZIONEDIRES, NAZIONESEDELEG, NAZIONESEDEOPE, "
                                          "GRUPPO, ORALAVOROINI, ORALAVOROFIN, AGENDAPRIVATE) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("00001000"), login, QStringLiteral("PERSONA FISICA"), true, QStringLiteral("MASCHILE"),
                        QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), QStringLiteral("STUDIO"),
                        QTime(8, 0), QTime(19, 0), false},
                       &errore);
  // The generated code is needed by every later step. It is read right after the insert, before
  // another statement can run on the session, and a value of zero or less counts as a failure.
  const qint64 nuovo = ok ? s->lastAutoInc(QStringLiteral("SOGGETTI")) : 0;
  // The row becomes a user here: UTENTI is set together with the login, the hash and the starting
  // rights, and ISADMIN is written as false.
  ok = ok && nuovo > 0 && scriviProtetti(*s, nuovo, login, hash, permessi, false, &errore);
  ok = ok && ScriviCartellePosta(*s, nuovo, &errore);
  // The role comes after the rows, so a failed insert or update never reaches the server's roles.
  // It is created with the clear password, while the row holds the hash of the same text, and its
  // rights come from the same string that was stored.
  ok = ok && (!server || (CreaUtenteServer(admin, s->database(), login, chiara, 2, &errore) &&
                          ApplicaDirittiServer(admin, login, &permessi, &errore)));
  ok = ok && tr.commit(&errore);
  if (!ok) {
    MessaggioErrore(QStringLiteral("Impossibile inserire l'utente ") + login, errore);
    return false;
  }
  if (codice) *codice = nuovo;
  if (password) *password = chiara;
  ricaricaUtenti();
  return true;
}

// Changes the login and returns true only if something was written. An empty or unchanged name
// returns false without a message. On the server the user also gets a new password, returned
// through password; on a local archive password is not touched, which tells the caller that there
// is nothing to show.
bool RinominaUtente(qint64 codice, const QString& nome, const GeneratorePassword& genera, QString* password) {
  db::Session* s = sessione();
  if (!s) return false;
  const QString nuovo = nome.trimmed().toUpper();
  const QString vecchio = campoUtente(*s, codice, "LOGIN").toString();
  if (nuovo.isEmpty() || nuovo == vecchio) return false;
  if (loginEsistente(*s, nuovo, codice)) {
    MostraMessaggio(QStringLiteral("Nome utente già assegnato. Impossibile completare l'operazione"));
    return false;
  }
  QString errore;
  // Without a server there are no roles to follow the name, so one UPDATE of the login is enough
  // and the password stays as it was.
  if (!sulServer(*s)) {
    if (!scriviProtetti(*s, codice, nuovo, {}, {}, {}, &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile aggiornare il nome utente"), errore);
      return false;
    }
    ricaricaUtenti();
    return true;
  }
  // A role is named after its login: the new login gets a role of its own, with a new
  // password, and the old one leaves the archive. The signed-in user keeps his.
  DatiMainForm* m = MainForm();
  if (m->TableUTENTECORRENTE.isActive() && m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() == codice) {
    MostraMessaggio(QStringLiteral("Impossibile rinominare l'utente collegato al database server"));
    return false;
  }
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  if (!apriAmministratore(*s, admin, &errore)) {
    MessaggioErrore(kErroreSessione, errore);
    return false;
  }
  QString chiara, hash;
  if (!nuovaPassword(genera, nuovo, &chiara, &hash)) return false;
  // The rights stay with the user but the role is new, so they are read from the row and applied
  // to it again.
  const QString permessi = campoUtente(*s, codice, "PERMESSI").toString();
  db::Transaction tr(*s, QStringLiteral("nuovo nome dell'utente ") + vecchio);
  // The new role is created and given its rights before the old one leaves the archive, so a
  // failure in those steps leaves the old role as it was. The row receives the hash of the new
  // password in the same chain, to match the new role.
  const bool ok = tr.ok() && scriviProtetti(*s, codice, nuovo, hash, {}, {}, &errore) &&
                  CreaUtenteServer(admin, s->database(), nuovo, chiara, 2, &errore) &&
                  ApplicaDirittiServer(admin, nuovo, &permessi, &errore) && membroArchivio(admin, vecchio, false, &errore) &&
                  tr.commit(&errore);
  if (!ok) {
    MostraMessaggio(QStringLiteral("Impossibile aggiornare il nome utente"));
    return false;
  }
  if (password) *password = chiara;
  ricaricaUtenti();
  return true;
}

// Removes the user after a confirmation. The archive's administrator is refused before the
// question is asked, and on the server the login must also have a role associated with this
// archive.
bool EliminaUtente(qint64 codice) {
  db::Session* s = sessione();
  if (!s) return false;
  const QString login = campoUtente(*s, codice, "LOGIN").toString();
  if (campoUtente(*s, codice, "ISADMIN").toBool()) {
    MostraMessaggio(QStringLiteral("Impossibile eliminare l'utente amministratore di questo archivio"));
    return false;
  }
  if (!ChiediConfermaOK(QStringLiteral("Eliminare l'utente selezionato: <<") + login +
                            QStringLiteral(">> dall'archivio? Attenzione: verranno eliminate anche tutte le informazioni "
                                           "presenti nelle tabelle correlate"),
                        Pulsante::Cancel))
    return false;
  const bool server = sulServer(*s);
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  QString errore;
  // Both checks come before the transaction, so a refusal here has not deleted anything.
  if (server && (!apriAmministratore(*s, admin, &errore) || !UtenteAssociatoArchivio(admin, s->database(), login, &errore))) {
    MostraMessaggio(QStringLiteral("Impossibile eliminare l'utente selezionato"));
    return false;
  }
  // The rows that belong to this user alone go with him; register entries and
  // steps that name him stay.
  const std::pair<const char*, const char*> correlate[] = {
      {"POSTA", "IDUTENTE"}, {"TODOLIST", "IDUTENTE"}, {"SETTAGGISTAMPE", "IDUTENTE"}, {"GRIDLAYOUT", "IDUTENTE"}, {"SCHEDULER", "RESOURCEID"}};
  db::Transaction tr(*s, QStringLiteral("eliminazione dell'utente ") + login);
  bool ok = tr.ok();
  // Tables that this archive does not have are skipped and do not count as errors. The loop has no
  // break, but once ok is false it runs no more statements. These rows go before the user's own
  // row, while the code they refer to still exists.
  for (const auto& [tabella, campo] : correlate)
    if (ok && s->tableExists(QLatin1String(tabella)))
      ok = s->execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) + QStringLiteral(" WHERE ") + QLatin1String(campo) +
                          QStringLiteral(" = ?"),
                      {codice}, &errore);
  // On the server the user's row is deleted through a routine, just as its protected columns are
  // written through one. A false answer from the routine stops the chain even without an SQL
  // error.
  ok = ok && (server ? db::scalar(*s, QStringLiteral("SELECT quorlen_elimina_utente(?)"), {codice}, &errore).toBool()
                     : s->execute(QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE = ?"), {codice}, &errore));
  // The role only leaves the archive and is not dropped. This is done with the login read at the
  // start, because the row that held it is already deleted in this transaction.
  ok = ok && (!server || membroArchivio(admin, login, false, &errore));
  ok = ok && tr.commit(&errore);
  if (!ok) {
    MessaggioErrore(QStringLiteral("Impossibile eliminare l'utente selezionato"), errore);
    return false;
  }
  ricaricaUtenti();
  return true;
}

// Replaces the password and returns the new one in clear text. The administrator of the archive is
// refused, and password is written only after the commit.
bool AzzeraPassword(qint64 codice, const GeneratorePassword& genera, QString* password) {
  db::Session* s = sessione();
  if (!s) return false;
  if (campoUtente(*s, codice, "ISADMIN").toBool()) {
    MostraMessaggio(QStringLiteral("Impossibile azzerare la password dell'utente amministratore di questo archivio"));
    return false;
  }
  if (!ChiediConfermaOK(QStringLiteral("Azzerare la password per l'utente selezionato"), Pulsante::Cancel)) return false;
  // A cleared password would never open the archive again: the user gets a new
  // random one, shown once, on the row and (on the server) on the role.
  const QString login = campoUtente(*s, codice, "LOGIN").toString();
  QString chiara, hash, errore;
  if (!nuovaPassword(genera, login, &chiara, &hash)) return false;
  const bool server = sulServer(*s);
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  if (server && !apriAmministratore(*s, admin, &errore)) {
    MessaggioErrore(kErroreSessione, errore);
    return false;
  }
  db::Transaction tr(*s, QStringLiteral("nuova password di ") + login);
  // The empty arguments leave login, rights and administrator flag out of the change. Row and role
  // get the same password, the row as a hash and the role from the clear text, and the commit
  // waits for both.
  const bool ok = tr.ok() && scriviProtetti(*s, codice, {}, hash, {}, {}, &errore) &&
                  (!server || CambiaPasswordServer(admin, login, chiara, &errore)) && tr.commit(&errore);
  if (!ok) {
    MessaggioErrore(QStringLiteral("Impossibile azzerare la password"), errore);
    return false;
  }
  if (password) *password = chiara;
  ricaricaUtenti();
  return true;
}

// Stores a rights string in the format of SalvaDiritti, one digit per function. The string
// replaces the old one as a whole, so it must cover all functions and not just the changed ones.
bool ScriviPermessi(qint64 codice, const QString& permessi) {
  db::Session* s = sessione();
  if (!s) return false;
  QString errore;
  // On the server the user's rights roles change with the row, in one transaction.
  const bool server = sulServer(*s);
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  if (server && !apriAmministratore(*s, admin, &errore)) {
    MessaggioErrore(kErroreSessione, errore);
    return false;
  }
  db::Transaction tr(*s, QStringLiteral("diritti dell'utente ") + QString::number(codice));
  // The conditions run from left to right and stop at the first failure: row, then role, then
  // commit. The login is read from the row because callers pass only the code.
  if (!tr.ok() || !scriviProtetti(*s, codice, {}, {}, permessi, {}, &errore) ||
      (server && !ApplicaDirittiServer(admin, campoUtente(*s, codice, "LOGIN").toString(), &permessi, &errore)) ||
      !tr.commit(&errore)) {
    MessaggioErrore(QStringLiteral("Impossibile salvare i diritti di accesso"), errore);
    return false;
  }
  ricaricaUtenti();
  return true;
}

// ---------------------------------------------------------------- the form

namespace {
// The action belongs to the form and is added to it, so its shortcut works while the focus is on
// the form or on one of its children. The constructor adds it to a grid as well, which puts it in
// that grid's context menu. The object name is what findChild uses later.
QAction* comando(QWidget* w, const char* nome, const char* testo, QKeySequence tasti = {}) {
  auto* a = new QAction(QString::fromUtf8(testo), w);
  a->setObjectName(QLatin1String(nome));
  if (!tasti.isEmpty()) {
    a->setShortcut(tasti);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  w->addAction(a);
  return a;
}
}  // namespace

GestioneUtentiForm::GestioneUtentiForm(GeneratorePassword genera, QWidget* parent)
    : QDialog(parent), genera_(std::move(genera)), diritti_(NumeroFunzioni) {
  setObjectName(QStringLiteral("GestioneUtentiForm"));
  setWindowTitle(QStringLiteral("Gestione utenti"));
  auto* principale = new QHBoxLayout(this);
  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(new QLabel(QStringLiteral("ELENCO UTENTI")));
  GridUTENTI = new QListWidget;
  GridUTENTI->setObjectName(QStringLiteral("GridUTENTI"));
  GridUTENTI->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridUTENTI->setMinimumWidth(170);
  GridUTENTI->setMaximumWidth(220);
  sinistra->addWidget(GridUTENTI);
  principale->addLayout(sinistra);

  auto* destra = new QVBoxLayout;
  auto* form = new QFormLayout;
  LabelNOMEUTENTE = new QLabel(QStringLiteral(" Nome utente (login):"));
  LabelNOMEUTENTE->setObjectName(QStringLiteral("LabelNOMEUTENTE"));
  // A QLabel has no double-click signal, so the form filters the label's events and starts the
  // rename from eventFilter.
  LabelNOMEUTENTE->installEventFilter(this);
  TextEditNOMEUTENTE = new QLineEdit;
  TextEditNOMEUTENTE->setObjectName(QStringLiteral("TextEditNOMEUTENTE"));
  // The login is only displayed here. It changes through RinominaUtente, which checks for
  // duplicates and takes care of the server role.
  TextEditNOMEUTENTE->setEnabled(false);
  QFont grassetto = TextEditNOMEUTENTE->font();
  grassetto.setBold(true);
  TextEditNOMEUTENTE->setFont(grassetto);
  form->addRow(LabelNOMEUTENTE, TextEditNOMEUTENTE);
  auto testo = [&](QLineEdit*& e, const char* nome, const char* etichetta) {
    e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    form->addRow(QString::fromUtf8(etichetta), e);
  };
  testo(TextEditCOGNOME, "TextEditCOGNOME", " Cognome:");
  testo(TextEditNOME, "TextEditNOME", " Nome:");
  ComboBoxSESSO = new QComboBox;
  ComboBoxSESSO->setObjectName(QStringLiteral("ComboBoxSESSO"));
  ComboBoxSESSO->addItems({QString(), QStringLiteral("FEMMINILE"), QStringLiteral("MASCHILE")});
  form->addRow(QStringLiteral(" Sesso:"), ComboBoxSESSO);
  testo(TextEditEMAIL1, "TextEditEMAIL1", " Indirizzo e-mail:");
  TextEditEMAIL1->setPlaceholderText(QStringLiteral("Indicare un'e-mail per il recupero della password di accesso"));
  ComboBoxGRUPPO = new QComboBox;
  ComboBoxGRUPPO->setObjectName(QStringLiteral("ComboBoxGRUPPO"));
  ComboBoxGRUPPO->setEditable(true);
  form->addRow(QStringLiteral(" Gruppo posta interna:"), ComboBoxGRUPPO);
  destra->addLayout(form);
  ButtonMODIFICAAVANZATA = new QPushButton(QStringLiteral("Modifica avanzata utente"));
  ButtonMODIFICAAVANZATA->setObjectName(QStringLiteral("ButtonMODIFICAAVANZATA"));
  destra->addWidget(ButtonMODIFICAAVANZATA, 0, Qt::AlignLeft);
  destra->addWidget(new QLabel(QStringLiteral("Diritti di accesso")));
  GridPERMESSI = new QTableWidget(NumeroFunzioni, 4);
  GridPERMESSI->setObjectName(QStringLiteral("GridPERMESSI"));
  GridPERMESSI->setHorizontalHeaderLabels(
      {QStringLiteral("DESCRIZIONE FUNZIONE"), QStringLiteral("V"), QStringLiteral("M"), QStringLiteral("C")});
  GridPERMESSI->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c <= 3; ++c) {
    GridPERMESSI->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    GridPERMESSI->horizontalHeader()->resizeSection(c, 36);
  }
  GridPERMESSI->verticalHeader()->hide();
  GridPERMESSI->setContextMenuPolicy(Qt::ActionsContextMenu);
  GridPERMESSI->setMinimumSize(460, 300);
  // Every cell gets its item here, because loading, reading and enabling the grid use item(r, c)
  // without testing for null. This loop must stay before the first call of abilitaModificaDiritti
  // below.
  for (int r = 0; r < NumeroFunzioni; ++r) {
    auto* d = new QTableWidgetItem(DescrizioniFunzioni().value(r));
    d->setFlags(Qt::ItemIsEnabled);
    GridPERMESSI->setItem(r, 0, d);
    for (int c = 1; c <= 3; ++c) {
      auto* i = new QTableWidgetItem;
      i->setCheckState(Qt::Unchecked);
      GridPERMESSI->setItem(r, c, i);
    }
  }
  // "Repertorio telematico" is not part of this product: hidden, kept as loaded.
  GridPERMESSI->setRowHidden(NumeroFunzioni - 1, true);
  destra->addWidget(GridPERMESSI);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  ButtonCONFERMA = new QPushButton(QStringLiteral("Conferma"));
  ButtonCONFERMA->setObjectName(QStringLiteral("ButtonCONFERMA"));
  basso->addWidget(ButtonCONFERMA);
  destra->addLayout(basso);
  principale->addLayout(destra);
  abilitaModificaDiritti(false);

  GridUTENTI->addAction(comando(this, "ActionNUOVOUTENTE", "Nuovo utente", QKeySequence(Qt::CTRL | Qt::Key_Insert)));
  GridUTENTI->addAction(comando(this, "ActionELIMINAUTENTE", "Elimina utente", QKeySequence(Qt::CTRL | Qt::Key_Delete)));
  GridUTENTI->addAction(comando(this, "ActionAZZERAPASSWORD", "Azzera password"));
  QAction* verifica = comando(this, "ActionVERIFICAUTENTI", "Verifica utenti su database server");
  verifica->setVisible(ModalitaServer);
  GridUTENTI->addAction(verifica);
  GridPERMESSI->addAction(comando(this, "ActionMODIFICADIRITTI", "Modifica diritti di accesso"));
  GridPERMESSI->addAction(comando(this, "ActionSALVADIRITTI", "Salva diritti di accesso"));
  // findChild searches the form's children by name, so the actions must already exist and the
  // names must match those given above.
  connect(findChild<QAction*>(QStringLiteral("ActionNUOVOUTENTE")), &QAction::triggered, this, &GestioneUtentiForm::Nuovoutente1Click);
  connect(findChild<QAction*>(QStringLiteral("ActionELIMINAUTENTE")), &QAction::triggered, this, &GestioneUtentiForm::Eliminautente1Click);
  connect(findChild<QAction*>(QStringLiteral("ActionAZZERAPASSWORD")), &QAction::triggered, this, &GestioneUtentiForm::Azzerapassword1Click);
  connect(verifica, &QAction::triggered, this, &GestioneUtentiForm::Verificautentisudatabaseserver1Click);
  connect(findChild<QAction*>(QStringLiteral("ActionMODIFICADIRITTI")), &QAction::triggered, this,
          &GestioneUtentiForm::Modificadirittidiaccesso1Click);
  connect(findChild<QAction*>(QStringLiteral("ActionSALVADIRITTI")), &QAction::triggered, this,
          &GestioneUtentiForm::Salvadirittidiaccesso1Click);

  // The signals are connected after the grid has been filled, so building it does not count as a
  // change made by the user.
  connect(GridUTENTI, &QListWidget::currentRowChanged, this, [this](int) { cambioUtente(); });
  // Ticks also change while a user is being loaded; inCaricamento_ keeps those from being taken
  // for edits.
  connect(GridPERMESSI, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
    if (!inCaricamento_) lModificaEffettuata = true;
  });
  // The personal data have no save button: each field is written when its editor is finished.
  // Leaving a field without changing it fires the signal too, and scriviCampo then finds the same
  // value and writes nothing.
  connect(TextEditCOGNOME, &QLineEdit::editingFinished, this, [this] { scriviCampo("COGNOME-RAGSOC", TextEditCOGNOME->text()); });
  connect(TextEditNOME, &QLineEdit::editingFinished, this, [this] { scriviCampo("NOME", TextEditNOME->text()); });
  connect(TextEditEMAIL1, &QLineEdit::editingFinished, this, [this] { scriviCampo("EMAIL1", TextEditEMAIL1->text().trimmed()); });
  connect(TextEditEMAIL1, &QLineEdit::textChanged, this, [this](const QString& t) {
    QPalette p = TextEditEMAIL1->palette();
    p.setColor(QPalette::PlaceholderText, t.isEmpty() ? Qt::red : palette().color(QPalette::PlaceholderText));
    TextEditEMAIL1->setPalette(p);
  });
  // activated comes only from a choice made by the user, not from setCurrentText, so loading a
  // user does not write his fields back.
  connect(ComboBoxSESSO, &QComboBox::activated, this, [this](int) { scriviCampo("SESSO", ComboBoxSESSO->currentText()); });
  connect(ComboBoxGRUPPO, &QComboBox::activated, this, [this](int) { scriviCampo("GRUPPO", ComboBoxGRUPPO->currentText().toUpper()); });
  // A group can also be typed. It is upper-cased and added to the list if it is not there, so it
  // can be picked for the next user without reloading; an empty text is written but not added.
  connect(ComboBoxGRUPPO->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    const QString g = ComboBoxGRUPPO->currentText().toUpper();
    if (!g.isEmpty() && ComboBoxGRUPPO->findText(g, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) ComboBoxGRUPPO->addItem(g);
    scriviCampo("GRUPPO", g);
  });
  connect(ButtonMODIFICAAVANZATA, &QPushButton::clicked, this, &GestioneUtentiForm::ButtonMODIFICAAVANZATAClick);
  // The button closes the window instead of accepting the dialog, so closeEvent runs and offers to
  // save pending rights.
  connect(ButtonCONFERMA, &QPushButton::clicked, this, &QDialog::close);
}

void GestioneUtentiForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The list is loaded when the form is shown and is still empty; showing it again with users in
  // it keeps the list and the selection.
  if (GridUTENTI->count() == 0) caricaElenco(0);
}

// The logins of the main window's users table, in its (login) order, and the groups they use.
void GestioneUtentiForm::caricaElenco(qint64 seleziona) {
  DatiMainForm* m = MainForm();
  if (!m) return;
  db::Table& u = m->TableUTENTI;
  if (!u.isActive()) return;
  u.refresh();
  // Clearing and filling the list can move its current row. While this flag is set cambioUtente
  // returns at once, so no user is loaded from a half-built list.
  inCaricamento_ = true;
  GridUTENTI->clear();
  const QString gruppo = ComboBoxGRUPPO->currentText();
  ComboBoxGRUPPO->clear();
  QStringList gruppi;
  // The first row is the fallback when seleziona is not in the table. With codes 12, 15 and 20,
  // asking for 15 selects row 1, while 0 or 99 selects row 0.
  int riga = 0;
  for (int i = 0; i < u.recordCount(); ++i) {
    const qint64 codice = u.valueAt(i, u.fieldIndex(QStringLiteral("CODICE"))).toLongLong();
    auto* item = new QListWidgetItem(u.valueAt(i, u.fieldIndex(QStringLiteral("LOGIN"))).toString(), GridUTENTI);
    item->setData(Qt::UserRole, codice);
    if (codice == seleziona) riga = i;
    const QString g = u.valueAt(i, u.fieldIndex(QStringLiteral("GRUPPO"))).toString();
    if (!g.isEmpty() && !gruppi.contains(g)) gruppi << g;
  }
  gruppi.sort();
  ComboBoxGRUPPO->addItems(gruppi);
  ComboBoxGRUPPO->setCurrentText(gruppo);
  inCaricamento_ = false;
  // Zero means that no user is loaded. It keeps chiediSalvataggio from writing the grid to the
  // previous user, and it lets the check below see whether cambioUtente has run.
  corrente_ = 0;
  GridUTENTI->setCurrentRow(GridUTENTI->count() ? riga : -1);
  // If the wanted row was already current, setCurrentRow sends no signal and corrente_ is still 0,
  // so the user is loaded by hand.
  if (GridUTENTI->count() && corrente_ == 0) cambioUtente();
}

qint64 GestioneUtentiForm::utenteCorrente() const { return corrente_; }

// Moving the row goes through cambioUtente, so pending rights of the previous user are offered for
// saving first. If the code is not in the list, the selection stays where it is and the result is
// false.
bool GestioneUtentiForm::selezionaUtente(qint64 codice) {
  for (int i = 0; i < GridUTENTI->count(); ++i)
    if (GridUTENTI->item(i)->data(Qt::UserRole).toLongLong() == codice) {
      GridUTENTI->setCurrentRow(i);
      return true;
    }
  return false;
}

void GestioneUtentiForm::cambioUtente() {
  if (inCaricamento_) return;
  // This must come before corrente_ changes: the grid still holds the ticks of the user being
  // left, and they are saved under corrente_. In the opposite order they would go to the newly
  // selected user.
  chiediSalvataggio();
  QListWidgetItem* item = GridUTENTI->currentItem();
  corrente_ = item ? item->data(Qt::UserRole).toLongLong() : 0;
  caricaUtente();
}

void GestioneUtentiForm::chiediSalvataggio() {
  if (lModificaEffettuata && corrente_ &&
      ChiediConfermaOK(QStringLiteral("Attenzione salvare le modifiche apportate ai diritti di accesso?"), Pulsante::OK))
    ScriviPermessi(corrente_, SalvaDiritti(righeGriglia()));
  // The flag is cleared whatever the answer, so the same changes are not asked about twice.
  lModificaEffettuata = false;
}

void GestioneUtentiForm::caricaUtente() {
  DatiMainForm* m = MainForm();
  if (!m || !corrente_) return;
  db::Table& u = m->TableUTENTI;
  if (!u.locate(QStringLiteral("CODICE"), {corrente_})) return;
  // The ticks and flags set below all raise itemChanged. With this flag on they do not mark the
  // rights as modified, so it is reset only at the very end.
  inCaricamento_ = true;
  TextEditNOMEUTENTE->setText(u.value(QStringLiteral("LOGIN")).toString());
  TextEditCOGNOME->setText(u.value(QStringLiteral("COGNOME-RAGSOC")).toString());
  TextEditNOME->setText(u.value(QStringLiteral("NOME")).toString());
  ComboBoxSESSO->setCurrentText(u.value(QStringLiteral("SESSO")).toString());
  TextEditEMAIL1->setText(u.value(QStringLiteral("EMAIL1")).toString());
  ComboBoxGRUPPO->setCurrentText(u.value(QStringLiteral("GRUPPO")).toString());
  diritti_ = CaricaDiritti(u.value(QStringLiteral("PERMESSI")).toString(), diritti_);
  for (int r = 0; r < NumeroFunzioni; ++r) {
    GridPERMESSI->item(r, 1)->setCheckState(diritti_[r].v ? Qt::Checked : Qt::Unchecked);
    GridPERMESSI->item(r, 2)->setCheckState(diritti_[r].m ? Qt::Checked : Qt::Unchecked);
    GridPERMESSI->item(r, 3)->setCheckState(diritti_[r].c ? Qt::Checked : Qt::Unchecked);
  }
  // Each newly loaded user starts with his rights locked, even if they were unlocked for the
  // previous one.
  abilitaModificaDiritti(false);
  lModificaEffettuata = false;
  inCaricamento_ = false;
}

QVector<DirittiFunzione> GestioneUtentiForm::righeGriglia() const {
  QVector<DirittiFunzione> r(NumeroFunzioni);
  for (int i = 0; i < NumeroFunzioni; ++i)
    r[i] = {GridPERMESSI->item(i, 1)->checkState() == Qt::Checked, GridPERMESSI->item(i, 2)->checkState() == Qt::Checked,
            GridPERMESSI->item(i, 3)->checkState() == Qt::Checked};
  // The hidden row goes back as it was loaded.
  r[NumeroFunzioni - 1] = diritti_[NumeroFunzioni - 1];
  return r;
}

// Without ItemIsUserCheckable a cell still shows its tick but cannot be clicked. Only the three
// rights columns are touched; the description column stays as the constructor set it.
void GestioneUtentiForm::abilitaModificaDiritti(bool si) {
  for (int r = 0; r < NumeroFunzioni; ++r)
    for (int c = 1; c <= 3; ++c)
      GridPERMESSI->item(r, c)->setFlags(si ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
}

// Writes one ordinary column of the current user through TableUTENTI. Login, password, rights and
// the administrator flag must not pass through here, because they have their own path in
// scriviProtetti.
void GestioneUtentiForm::scriviCampo(const char* campo, const QVariant& valore) {
  DatiMainForm* m = MainForm();
  if (inCaricamento_ || !m || !corrente_) return;
  db::Table& u = m->TableUTENTI;
  // locate puts the table on the current user before the value is read or edited, since other code
  // may have moved it. An equal value ends here without a write.
  if (!u.locate(QStringLiteral("CODICE"), {corrente_}) || u.value(QLatin1String(campo)) == valore) return;
  QString errore;
  if (!u.edit() || !u.setValue(QLatin1String(campo), valore) || !u.post(&errore)) {
    // The table is taken out of its edit state, so the failed change is not left pending on the
    // row.
    u.cancel();
    MessaggioErrore(QStringLiteral("Impossibile salvare i dati dell'utente"), errore);
  }
}

// Reads the flag from the table and not from the grid, and leaves TableUTENTI positioned on the
// current user. With no user selected the answer is false.
bool GestioneUtentiForm::rigaAmministratore() const {
  DatiMainForm* m = MainForm();
  return m && corrente_ && m->TableUTENTI.locate(QStringLiteral("CODICE"), {corrente_}) &&
         m->TableUTENTI.value(QStringLiteral("ISADMIN")).toBool();
}

void GestioneUtentiForm::mostraPassword(const QString& login, const QString& password) {
  // An empty password means that none was made, as when a user of a local archive is renamed.
  if (password.isEmpty()) return;
  MostraMessaggio(QStringLiteral("La password di accesso dell'utente ") + login + QStringLiteral(" è: ") + password +
                  QStringLiteral("\r\n\r\nComunicarla all'utente: non verrà più mostrata."));
}

void GestioneUtentiForm::Nuovoutente1Click() {
  // The list is reloaded on success and the grid then shows the new user, so pending rights of the
  // present one are settled first.
  chiediSalvataggio();
  const std::optional<QString> login =
      ChiediTesto(QStringLiteral("Nuovo utente"), QStringLiteral("Digitare il nome utente (login)"), false, this);
  if (!login || login->trimmed().isEmpty()) return;
  qint64 codice = 0;
  QString password;
  if (!NuovoUtente(*login, genera_, &codice, &password)) return;
  caricaElenco(codice);
  // The login is normalized as in NuovoUtente, so the message shows the name exactly as it was
  // stored.
  mostraPassword(login->trimmed().toUpper(), password);
}

void GestioneUtentiForm::LabelNOMEUTENTEDblClick() {
  if (!corrente_) return;
  const std::optional<QString> nuovo =
      ChiediTesto(QStringLiteral("Modifica nome utente"), QStringLiteral("Digitare il nuovo nome utente:"), false, this);
  if (!nuovo) return;
  QString password;
  const qint64 codice = corrente_;
  if (!RinominaUtente(codice, *nuovo, genera_, &password)) return;
  // Reloading is needed even though the code is the same, because the list shows logins and is in
  // login order, so the row may move.
  caricaElenco(codice);
  mostraPassword(nuovo->trimmed().toUpper(), password);
}

void GestioneUtentiForm::Eliminautente1Click() {
  if (!corrente_) return;
  lModificaEffettuata = false;
  if (EliminaUtente(corrente_)) caricaElenco(0);
}

void GestioneUtentiForm::Azzerapassword1Click() {
  if (!corrente_) return;
  QString password;
  if (AzzeraPassword(corrente_, genera_, &password)) mostraPassword(TextEditNOMEUTENTE->text(), password);
}

void GestioneUtentiForm::Verificautentisudatabaseserver1Click() {
  DatiMainForm* m = MainForm();
  db::Session* s = sessione();
  // On a local archive there are no roles to compare with, so the method ends without a message.
  if (!m || !s || !sulServer(*s)) return;
  CursoreAttesa cursore;
  db::Session admin(QStringLiteral("Session_USERSADMIN"));
  QString errore;
  if (!apriAmministratore(*s, admin, &errore)) {
    cursore.ripristina();
    MessaggioErrore(QStringLiteral("Session Error: Impossibile verificare gli utenti sul database server"), errore);
    return;
  }
  QStringList nuove;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN"));
  q.addBind(kSi);
  // The users are copied to a list and the query is closed before the loop below, which runs other
  // statements on the same session.
  QList<std::pair<qint64, QString>> utenti;
  if (q.open(&errore))
    for (; !q.eof(); q.next()) utenti.append({q.value(0).toLongLong(), q.value(1).toString()});
  q.close();
  for (const auto& [codice, login] : utenti) {
    if (UtenteAssociatoArchivio(admin, s->database(), login)) continue;
    // A user without a role of this archive gets one, with a new password.
    const QString chiara = genera_ ? genera_() : QString();
    // The role is created first and the row then takes the hash of the same password. A missing
    // generator or an empty password stops the check before any role is made for that user.
    if (chiara.isEmpty() || !CreaUtenteServer(admin, s->database(), login, chiara, 2, &errore) ||
        !scriviProtetti(*s, codice, {}, HashPasswordUtente(chiara), {}, {}, &errore)) {
      cursore.ripristina();
      MessaggioErrore(QStringLiteral("Session Error: Impossibile verificare gli utenti sul database server"), errore);
      return;
    }
    nuove << login + QStringLiteral(": ") + chiara;
  }
  cursore.ripristina();
  MostraMessaggio(nuove.isEmpty() ? QStringLiteral("Funzione di verifica utenti completata con successo")
                                  : QStringLiteral("Funzione di verifica utenti completata con successo. Nuove password di "
                                                   "accesso (comunicarle agli utenti):\r\n\r\n") +
                                        nuove.join(QStringLiteral("\r\n")));
}

void GestioneUtentiForm::Modificadirittidiaccesso1Click() {
  // The administrator's rights cannot be unlocked, so the cells stay read-only for him.
  if (rigaAmministratore()) {
    MostraMessaggio(QStringLiteral("Impossibile modificare i diritti di accesso dell'utente amministratore di questo archivio"));
    return;
  }
  if (ChiediConfermaOK(QStringLiteral("Abilitare la modifica dei diritti di accesso?"), Pulsante::OK)) abilitaModificaDiritti(true);
}

void GestioneUtentiForm::Salvadirittidiaccesso1Click() {
  if (!corrente_) return;
  const QVector<DirittiFunzione> righe = righeGriglia();
  // If saving fails the grid stays unlocked and marked as modified, so the user can try again or
  // is asked when he leaves.
  if (!ScriviPermessi(corrente_, SalvaDiritti(righe))) return;
  diritti_ = righe;
  abilitaModificaDiritti(false);
  // Changing the flags of the cells raises itemChanged too, so locking the grid sets this mark
  // again. It has to be cleared after abilitaModificaDiritti, not before.
  lModificaEffettuata = false;
}

void GestioneUtentiForm::ButtonMODIFICAAVANZATAClick() {
  DatiMainForm* m = MainForm();
  if (!m || !corrente_) return;
  EseguiSelectSoggetti(false, 0, std::nullopt, -1, &m->SessionDATA, m->DatabaseDati(), corrente_, false);
  // The dialog may have changed anything on the row, so the list and the fields are read again.
  // The code is passed by value, so resetting corrente_ inside caricaElenco does not lose the
  // selection.
  caricaElenco(corrente_);
}

bool GestioneUtentiForm::eventFilter(QObject* o, QEvent* e) {
  if (o == LabelNOMEUTENTE && e->type() == QEvent::MouseButtonDblClick) {
    LabelNOMEUTENTEDblClick();
    // True ends the handling of the double click; every other event goes on to QDialog.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void GestioneUtentiForm::closeEvent(QCloseEvent* e) {
  // The question is only about saving. Whatever the answer, the event is passed on and the window
  // closes.
  chiediSalvataggio();
  QDialog::closeEvent(e);
}

// Runs the dialog modally and returns when it is closed. The form keeps its own copy of the
// generator, and without a main form it opens with no parent.
void EseguiGestioneUtenti(const GeneratorePassword& genera) {
  DatiMainForm* m = MainForm();
  GestioneUtentiForm f(genera, m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace archive
