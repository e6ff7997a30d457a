#pragma once
// How the program's windows look, wherever their forms build them: a field the user
// cannot change (read-only, or a cell of a read-only form) shows the window's colour
// in place of the editable white, so it does not invite typing; a column is at least
// as wide as its title; a dialog is wide enough to show its whole title.

class QApplication;

namespace shell {

// Installs the watcher on the whole application, once.
void InstallaAspetto(QApplication& app);

}  // namespace shell
