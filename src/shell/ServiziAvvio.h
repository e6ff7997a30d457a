#pragma once
// What start-up calls in the areas built on top of the shell: the system-table
// refresh, the archive set-up wizard, the automatic update and backup, the login.
// main() fills in those that exist; an empty entry is simply skipped.

#include <QString>
#include <functional>

namespace shell {

enum class EsitoBackup { Rinunciato, Eseguito, Fallito };

struct ServiziAvvio {
  std::function<void()> aggiornaArchiviSistema;
  // First start: runs the archive set-up wizard; true when an archive was created.
  std::function<bool()> procedutaGuidataPrimoAvvio;
  // Automatic update check; hands back the name of a downloaded set-up file, or empty.
  std::function<QString()> controlloAggiornamentiAutomatico;
  // Interactive full backup.
  std::function<EsitoBackup()> backupAutomatico;
};

ServiziAvvio& servizi();

}  // namespace shell
