#pragma once
// The program's users on the database server. Every name lives in the program's own
// role space: a user signs in with the role "quorlen_u_<login>", whose password is
// the user's own; an archive has a group role, "quorlen_g_<database>", whose members
// are its users, and an owner role, "quorlen_o_<database>", that owns its tables and
// that nobody signs in with. The group reads the data but never alters a table; it
// never reads PASSWORD, and never writes the fields of SOGGETTI that make a user
// (UTENTI, PERMESSI, ISADMIN, LOGIN, PASSWORD) nor deletes a user's row: those change
// only through the archive's routines, which check that the caller is an
// administrator of the archive, and the archive's last administrator can never be
// removed or demoted. Of his own row a user changes only his agenda settings. The
// tables an area's right guards (RegoleTabelleServer) take new and changed rows only
// from the members of that right's role ("quorlen_wNN_<database>"), which a user
// holds while his digit allows changing, and lose rows only through the members of
// its deleting role ("quorlen_cNN_<database>"), held while the digit allows deleting;
// a user who may only view them reads them. The studio's data, mail and certified-
// mail settings are changed by the archive's administrators ("quorlen_a_<database>"),
// its letterhead by every user, its invoicing data by right 9. Roles the
// program did not make for a user (superusers, the configured administrator, any
// role of another program) are never changed. Passwords reach the server only as
// SCRAM verifiers computed here, never in clear.

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace archive {

// The role of a login name, and the group and owner roles of an archive database:
// lower case, cleaned to letters, digits and "_"; a name the cleaning changed (or
// cut) carries a short hash of the original, so two logins never share a role.
QString NomeRuoloServer(const QString& login);
QString RuoloArchivioServer(const QString& database);
QString ProprietarioArchivioServer(const QString& database);
// The role that inserts and updates the rows of the tables guarded by the right
// `funzione` (its level 3), and the one that deletes them (its level 7).
QString RuoloDirittoServer(const QString& database, int funzione);
QString RuoloCancellazioneServer(const QString& database, int funzione);
// The role of the archive's administrators (ISADMIN).
QString RuoloAmministratoriServer(const QString& database);
// Every role the program keeps for an archive (group, owner, rights, administrators), for its removal.
QStringList RuoliArchivioServer(const QString& database);

// Who writes a table of the archive on the server. Every user reads every table
// (but the stored passwords).
enum class ScritturaTabella {
  Gruppo,          // every user of the archive: tables the program writes as part of any area's work
  Diritti,         // the rights of `diritti`: level 3 inserts and updates, level 7 deletes
  Amministratori,  // the archive's administrators only (the program's own writes excepted, by its routines)
  Lettura,         // nobody but the owner: the catalogue and the archive's version
};
struct RegolaTabella {
  QString tabella;  // SQL name, upper case
  ScritturaTabella scrittura = ScritturaTabella::Gruppo;
  QVector<int> diritti;
};
// One rule for every table of the factory dictionary and for the program's own
// tables of an archive, in one list.
const QVector<RegolaTabella>& RegoleTabelleServer();
// The rule of one table; a table the list does not know is the group's.
RegolaTabella RegolaTabellaServer(const QString& tabella);
// The rights that guard some table, each once, in order.
QVector<int> DirittiDelleTabelle();

// Administrator parameters (from the installation settings) on the server of `indirizzo`.
db::ServerParams ParametriAmministratore(const db::ServerParams& indirizzo, const QString& database = QStringLiteral("postgres"));
// The database server of this installation, as the login page reaches it (the host of
// the settings row, else the installation's), with no user.
db::ServerParams IndirizzoServerInstallazione();
// Opens `s` on the archive `database` as the installation's server administrator,
// for work done on the login page (backup, restore). False with the reason in plain
// words: this workstation lacks the administrator's password, the server refused
// it, or the archive cannot be reached.
bool ApriArchivioComeAmministratore(db::Session& s, const QString& database, QString* errore);
// The folder of a server archive's files on this workstation.
QString CartellaFileArchivioServer(const QString& database);

// Gives the archive's tables to its owner role and the data to its group (both made
// when missing), with the routines that write users' rights; `admin` is an
// administrator session on that database. Run again after every change of structure.
bool AssegnaArchivioServer(db::Session& admin, QString* errore = nullptr);
// Creates (or updates) the role of a program user with its password and connection
// limit, member of the archive's group. `admin` is connected to any database; on
// the archive's own database the role also gets the rights of the user's row.
// Refuses a role that exists but was not made by the program for a user.
bool CreaUtenteServer(db::Session& admin, const QString& database, const QString& login, const QString& password,
                      int limiteConnessioni = 2, QString* errore = nullptr);
// Gives the user's role the rights roles its rights string allows (taken from its
// row of SOGGETTI when `permessi` is null) and takes away the others. `admin` is
// connected to the archive's database.
bool ApplicaDirittiServer(db::Session& admin, const QString& login, const QString* permessi = nullptr,
                          QString* errore = nullptr);
// Sets a new password on a user's role; the role must belong to the archive of
// `admin`'s database.
bool CambiaPasswordServer(db::Session& admin, const QString& login, const QString& password, QString* errore = nullptr);
// Whether the database exists and whether the login's role belongs to it.
bool DatabaseServerEsiste(db::Session& admin, const QString& database, QString* errore = nullptr);
bool UtenteAssociatoArchivio(db::Session& admin, const QString& database, const QString& login, QString* errore = nullptr);
// Sessions other than `admin` connected to the database.
int SessioniRemote(db::Session& admin, const QString& database);
// Whether a workstation holds the archive to itself (an upgrade is running on it).
bool ArchivioServerInAggiornamento(db::Session& admin, const QString& database);
// After a user's sign-in: false when the role is not a user of the archive. The
// session keeps its own role, so that the rights roles it holds apply.
bool AgisciComeArchivio(db::Session& utente, QString* errore = nullptr);
// On an administrator session of an archive: acts as its owner, for work that
// changes the structure (creation, upgrade).
bool AgisciComeProprietario(db::Session& admin, QString* errore = nullptr);

// Every program user (member of an archive's group; with `database`, of that
// archive's) whose connection limit is 1 gets 2; a limit of 0 (an account an
// administrator switched off), administrators and roles of other programs are left
// alone. Connects as the administrator to the server of `indirizzo`; a failed
// connection is shown to the user and ends the work (true: the login goes on).
// False when a role could not be changed.
bool AdeguaConnessioniServer(const db::ServerParams& indirizzo, QString* errore = nullptr, const QString& database = {});
// The same on the server of the main window's data session.
void AdeguaConnessioniServer();

}  // namespace archive
