#pragma once
// Where the main window reaches the subject imports: the tools menu's entries and
// the action "Importa soggetti da visura (PDF) ...".

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

namespace shared {
class ElencoAzioni;
}

namespace subjects::imports {

// The tools menu's entries (by object name) and what each runs; true asks the menu
// to re-read the main window's subjects.
QVector<QPair<QString, std::function<bool()>>> VociImportazione();

// Connects the action list's import actions (called once per action list).
void CollegaAzioniImportazione(shared::ElencoAzioni* azioni);

// The open dialog, then the owners of the chosen search.
void ActionIMPORTASOGGETTIVOLTURAExecute();

}  // namespace subjects::imports
