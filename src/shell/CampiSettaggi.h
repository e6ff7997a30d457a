#pragma once
// The settings table of an installation made by an earlier release lacks the fields
// added since: they are added, empty or at their default, before the table is opened.

#include <QString>

namespace db {
class Session;
}

namespace shell {

// Adds to SETTAGGI of the system session every field it lacks; false (with the
// reason) when one cannot be added.
bool AggiungiCampiMancantiSettaggi(db::Session& sistema, QString* errore = nullptr);

}  // namespace shell
