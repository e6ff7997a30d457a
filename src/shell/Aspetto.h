#pragma once
// How the program's editors look, wherever their forms build them: a field the user
// cannot change (read-only, or a cell of a read-only form) shows the window's colour
// in place of the editable white, so it does not invite typing.

class QApplication;

namespace shell {

// Installs the watcher on the whole application, once.
void InstallaAspetto(QApplication& app);

}  // namespace shell
