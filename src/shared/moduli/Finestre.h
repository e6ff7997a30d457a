#pragma once
// Every window the program shows fits the screen it opens on: never larger than the
// available geometry (the screen less its panels), never beyond its edges, and wide
// enough for its title. A window whose content needs more room than that gets the
// content in a scroll area inside the window, its row of buttons kept below the
// area, so the buttons stay on screen. A wizard is sized once, for its largest page,
// and keeps its size and place from page to page; each page scrolls its own content.
//
// The program applies this to every window as it shows and whenever a shown window
// grows (InstallaAdattamentoFinestre); the routines never make a window smaller
// than what fits, nor move a window the user placed inside the screen.

#include <QMargins>
#include <QRect>
#include <QString>

class QApplication;
class QScrollArea;
class QWidget;
class QWizard;

namespace shared {

// The room a window may take: the available geometry of its screen.
QRect AreaDisponibile(const QWidget* finestra);
// The desktop's frame around the window's client area: the reported one, with at
// least a title bar's height on top for a decorated window (before its first
// showing a window manager reports none).
QMargins CorniceFinestra(const QWidget* finestra);
// The title as the desktop shows it: without the modified mark, followed by the
// program's name.
QString TitoloMostrato(const QWidget* finestra);
// The width the title bar needs to show that title whole: its text, the icon and
// the bar's buttons.
int LarghezzaTitolo(const QWidget* finestra);

// The window made to fit, as said above (a wizard through AdattaProceduraGuidata).
void AdattaAlloSchermo(QWidget* finestra);
// The wizard sized once for its largest page within the screen, centred where it
// opens; every page's content scrolls inside the page. Done once per wizard.
void AdattaProceduraGuidata(QWizard* procedura);
// The content of `contenitore` (its layout with the widgets in it) moved into a
// scroll area that takes its place; the last row, when it holds only buttons, stays
// below the area. Null when it has no layout or was done already.
QScrollArea* MettiInScorrimento(QWidget* contenitore);

// AdattaAlloSchermo for every window the application shows, and the rule that a
// column is as wide as its title (ColonneLargheComeTitoli) for every grid shown.
// Installed once.
void InstallaAdattamentoFinestre(QApplication& app);

}  // namespace shared
