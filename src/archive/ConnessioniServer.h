#pragma once
// The program's users on the database server. Each user signs in with a server role
// of its own, whose password is the user's own; a user belongs to an archive when its
// role is a member of the archive's group role, which owns the archive's tables. The
// signed-in session acts as that group, so whatever it creates the others can use.
// Passwords reach the server only as SCRAM verifiers computed here, never in clear.

#include "platform/db/Session.h"

#include <QString>

namespace archive {

// The role of a login name, and the group role of an archive database.
QString NomeRuoloServer(const QString& login);
QString RuoloArchivioServer(const QString& database);

// Administrator parameters (from the installation settings) on the server of `indirizzo`.
db::ServerParams ParametriAmministratore(const db::ServerParams& indirizzo, const QString& database = QStringLiteral("postgres"));

// Gives the archive's tables to its group role (made when missing); `admin` is an
// administrator session on that database.
bool AssegnaArchivioServer(db::Session& admin, QString* errore = nullptr);
// Creates (or updates) the role of a program user with its password and connection
// limit, member of the archive's group. `admin` is connected to any database.
bool CreaUtenteServer(db::Session& admin, const QString& database, const QString& login, const QString& password,
                      int limiteConnessioni = 2, QString* errore = nullptr);
// Sets a new password on a user's role.
bool CambiaPasswordServer(db::Session& admin, const QString& login, const QString& password, QString* errore = nullptr);
// Whether the database exists and whether the login's role belongs to it.
bool DatabaseServerEsiste(db::Session& admin, const QString& database, QString* errore = nullptr);
bool UtenteAssociatoArchivio(db::Session& admin, const QString& database, const QString& login, QString* errore = nullptr);
// Sessions other than `admin` connected to the database.
int SessioniRemote(db::Session& admin, const QString& database);
// After a user's sign-in: the session acts as the archive's group.
bool AgisciComeArchivio(db::Session& utente, QString* errore = nullptr);

// Every ordinary program user (member of an archive's group; with `database`, of that
// archive's) with a connection limit below two gets two; administrators, unlimited
// roles and roles of other programs are left alone. Connects as the administrator to the server
// of `indirizzo`; a failed connection is shown to the user and ends the work (true:
// the login goes on). False when a role could not be changed.
bool AdeguaConnessioniServer(const db::ServerParams& indirizzo, QString* errore = nullptr, const QString& database = {});
// The same on the server of the main window's data session.
void AdeguaConnessioniServer();

}  // namespace archive
