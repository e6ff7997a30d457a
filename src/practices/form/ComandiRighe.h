#pragma once
// The row commands of the practice form: cut/copy/paste, append and insert,
// duplicate, delete, move up and down, and the editor of the focused row, each on
// the table of the page in view (and, on the iter page, of the tree or the bookings
// grid that had the focus). They plug into the form's action list; every one is
// silent without the right its page needs.

#include <QString>
#include <functional>

namespace practices {

void registraComandiRighe();

// The subject picker the parties commands open (EseguiSelectSoggetti by default):
// multiple selection, fixed group, the subject to show (-1 a new one). Codes
// separated by ";", empty when cancelled. Tests put a stand-in here.
using SceltaSoggetti = std::function<QString(bool multipla, int gruppo, qint64 soggetto)>;
SceltaSoggetti& SceltaSoggettiPratica();

}  // namespace practices

namespace practices {

// The clipboards of the iter page, the tasks from the task templates, the bulk
// deletion of bookings and the bookings' footer (AppuntiPratica.cpp).
void registraAppuntiPratica();
// The task-template picker (EseguiSelezioneIncombenze by default): keys separated
// by blanks. Tests put a stand-in here.
std::function<QString()>& SceltaIncombenzePratica();

}  // namespace practices
