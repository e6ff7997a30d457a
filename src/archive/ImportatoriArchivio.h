#pragma once
// The importers the archive set-up wizard offers for a new archive: from an archive
// of the earlier edition (its Paradox tables) and from an Ufficius archive (an Access
// file). The wizard offers a kind only while its entry is filled.

#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace db {
class Session;
}

namespace archive {

// What an importer is given: the new archive's session (the import runs in one
// transaction on it), the source folder or file, the wizard's progress controls
// (may be null), and whether the archive is on the server (users get roles).
struct RichiestaImportazione {
  db::Session* dati = nullptr;
  QString origine;
  QLabel* etichetta = nullptr;
  QProgressBar* avanzamento = nullptr;
  bool server = false;
};

// True when the archive was filled; false with the error's own text, everything
// rolled back (the wizard then removes the new archive and registers nothing).
using Importatore = std::function<bool(const RichiestaImportazione& richiesta, QString* errore)>;

struct ImportatoriArchivio {
  Importatore edizionePrecedente;  // "Vazu-ST"
  Importatore ufficius;
};
ImportatoriArchivio& Importatori();

}  // namespace archive
