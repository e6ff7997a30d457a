#pragma once
// The icons of the pickers' buttons and of the program: the desktop theme's when it
// has one of that name, else the copy the program ships, so a button never shows
// blank on a desktop without an icon theme.

#include <QIcon>
#include <QString>

namespace shared {

// "edit-find", "list-add", "document-open", "document-edit", "help-about", "go-jump".
QIcon Icona(const QString& nomeTema);
// The program's own icon.
QIcon IconaProgramma();

}  // namespace shared
