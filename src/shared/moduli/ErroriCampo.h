#pragma once
// The refusal of a field's text, shared by the field bindings and the editors of
// dates, times and amounts: the reason is said once per leaving of the field and
// the focus goes back in it.
//
// The box is never shown from inside the editor's own event: a modal box runs an
// event loop, and a grid's view closes and deletes its cell editor when the editor
// loses the focus to the box. So the refusal only marks the editor and returns; the
// box shows once the event is over, and afterwards the focus goes back to the editor
// if it still exists. While the box is pending or shown, the grids' delegates keep
// the editor open (ErroreCampoInCorso).

#include <QString>

class QObject;
class QWidget;

namespace shared {

// The editor's dynamic property that marks the refusal as said; cleared when the
// editor takes the focus again.
inline constexpr const char* ProprietaErroreSegnalato = "_erroreSegnalato";

// Says why the text of a field was refused and puts the focus back in it. One leaving
// of the field says it once, however many handlers hear of it.
void SegnalaErroreCampo(QWidget* editor, const QString& errore);

// True from the refusal of the editor's text until its box was answered: its loss
// of the focus to the box is no leaving of the cell.
bool ErroreCampoInCorso(const QObject* editor);

}  // namespace shared
