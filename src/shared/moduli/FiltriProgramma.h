#pragma once
// What every window of the program does with the keyboard and the mouse, installed
// once on the application at start:
// - a command (a button, a tool button, a menu, a tab, a link, a shortcut) first
//   commits the edit in progress: the open cell editor of a grid, and the bound
//   editor with the focus (posted on pages without OK, LegamiCampi.h);
// - the wheel over a list or a spin box that does not have the focus scrolls the
//   window around it and never changes the value;
// - a read-only text takes no focus, except a picker field (a read-only text with
//   buttons): a letter typed there opens its picker with that letter as the quick
//   search.

#include <QString>

class QApplication;
class QLineEdit;

namespace shared {

void InstallaFiltriProgramma(QApplication& app);

// The dynamic property of a picker field naming what opens its picker (a QAction or
// a button), where the field's own choosing button ("Seleziona …") does not say it.
inline constexpr const char* ProprietaSelettore = "quorlenSelettore";

// The edit in progress committed now (see above); false when its value was refused
// (the user was told and the focus is back in the field).
bool ConfermaModificaInCorso();

// The letters typed on a picker field, for the picker it opens; read once (empty
// after the first call, and when no letter opened it).
QString PrendiRicercaIniziale();

}  // namespace shared
