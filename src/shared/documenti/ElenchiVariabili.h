#pragma once
// The two lists the text program offers as insertable items when templates are
// edited: "variabili.txt" (the studio's template variables under their categories)
// and "campi.txt" (the archive tables with their fields, from the data dictionary).
// Both are single-byte Windows-1252 texts with CR LF line ends, each item line
// followed by one empty line at the end; a sub-item starts with "~~~".

#include <QString>

namespace db {
class Session;
}

namespace shared {

// Writes both lists into the system folder with the main window's sessions.
bool ScriviFileVariabili();

// The same on given sessions and folder. "variabili.txt" is rewritten every time;
// "campi.txt" only when it is missing or was written for another archive version
// (kept beside it in "campi.ver"), so a refreshed dictionary reaches the list.
bool ScriviFileVariabili(db::Session& dati, db::Session& sistema, const QString& cartella);

}  // namespace shared
