#pragma once
// A data backup (".VBK") restored on the database server: never over an archive that
// is there, always as a new database, made as the set-up wizard makes one and filled
// from the backup's archive file in one transaction (tables, rows, counters, the
// rights of its users). Each user of the backup whose login has no role on the server
// gets one with a new password, which the caller shows once.

#include "archive/GestioneUtenti.h"

#include <QString>
#include <QStringList>

namespace archive {

struct EsitoRipristinoServer {
  bool riuscito = false;
  QString errore;                // for the user, when it failed
  QString dettagli;              // the engine's text and the names, for the details pane
  QStringList passwordNuove;     // "LOGIN: password" of the roles made now
};

// Whether a name can be a new database of the program: letters, digits and "_",
// starting with a letter, at most 63 characters. Empty: fit; else the reason.
QString NomeDatabaseNonValido(const QString& nome);

// `fileVbk`: a data backup; `database`: the new database's name; `genera` draws the
// passwords of the roles made. Works as the installation's server administrator.
EsitoRipristinoServer RipristinaSulServer(const QString& fileVbk, const QString& database, const GeneratorePassword& genera);

}  // namespace archive
