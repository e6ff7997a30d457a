#pragma once
// The refusal of a field's text, shared by the field bindings and the editors of
// dates, times and amounts: the reason is said once per leaving of the field and
// the focus goes back in it.

#include <QString>

class QWidget;

namespace shared {

// The editor's dynamic property that marks the refusal as said; cleared when the
// editor takes the focus again.
inline constexpr const char* ProprietaErroreSegnalato = "_erroreSegnalato";

// Says why the text of a field was refused and puts the focus back in it. One leaving
// of the field says it once, however many handlers hear of it.
void SegnalaErroreCampo(QWidget* editor, const QString& errore);

}  // namespace shared
