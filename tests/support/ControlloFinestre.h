#pragma once
// What a person meets in a window that does not fit or does not read, found on the
// window as it shows: the frame (with the title bar the user driver pictures above
// the client area) beyond the screen's available geometry, a button a person could
// not click (Utente::ostacolo; a button inside a scroll area is first scrolled into
// view, as a person scrolls), two buttons answering the same Alt letter, the title
// cut in the title bar, a column title cut at its column's width.
//
// Each defect is one Italian sentence naming the widget; none when the window is
// sound. For the window tests and the window atlas alike.

#include <QString>
#include <QStringList>

class QHeaderView;
class QWidget;

namespace testsupport {

// Every defect of the window below (the active modal dialog or window when null).
QStringList DifettiFinestra(QWidget* finestra = nullptr);

// The single checks, for a test that wants one of them.
QStringList FuoriSchermo(QWidget* finestra);
QStringList PulsantiIrraggiungibili(QWidget* finestra);
QStringList LettereAltRipetute(QWidget* finestra);
QStringList TitoloTagliato(QWidget* finestra);
QStringList TitoliColonneTagliati(QWidget* finestra);
QStringList TitoliColonneTagliati(const QHeaderView* intestazione);

// The Alt letter of a caption ("A&vanti" is 'v'), lower case; a null character when none.
QChar LetteraAlt(const QString& didascalia);

}  // namespace testsupport
