#pragma once
// What the atlas checks on a window as a person meets it: the frame inside the
// screen's working area, every button reachable, captions that say something (no
// placeholder, no object name, no English), and column titles, labels and window
// titles shown whole at the opening size.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace atlante {

// The kinds of finding, as the index and the table of known faults name them.
namespace Verifica {
inline constexpr const char* Cornice = "cornice";        // the frame beyond the working area
inline constexpr const char* Pulsante = "pulsante";      // a button a person cannot reach
inline constexpr const char* Segnaposto = "segnaposto";  // a caption made of a placeholder
inline constexpr const char* Inglese = "inglese";        // a caption in English
inline constexpr const char* Tagliato = "tagliato";      // a title or label cut at the opening size
inline constexpr const char* Inerte = "inerte";          // an enabled entry that does nothing a person sees
inline constexpr const char* Scrittura = "scrittura";    // showing and closing the window wrote to the archive
inline constexpr const char* Chiusura = "chiusura";      // no way a person closes it
inline constexpr const char* Rifiuto = "rifiuto";        // the entry could not be reached as a person would
}  // namespace Verifica

struct Rilievo {
  QString verifica;
  QString dettaglio;
  bool operator==(const Rilievo& o) const { return verifica == o.verifica && dettaglio == o.dettaglio; }
};

// A caption as a person reads it: no accelerator, no wizard arrows, no ":" or "..."
// at its end.
QString ComeSiLegge(const QString& testo);

// Every check of a window that shows now, its buttons and texts included.
QList<Rilievo> VerificaFinestra(QWidget* finestra);
// Only the cut texts (a tab page visited after the window was checked).
QList<Rilievo> VerificaTagli(QWidget* finestra);
// The caption checks of one text shown at `dove` (a menu entry, a button).
QList<Rilievo> VerificaDidascalia(const QString& dove, const QString& testo);

}  // namespace atlante
