#pragma once
// A caption longer than the room its label has: shown cut with "…" to the label's
// width, the whole text in its tooltip, so it never pushes its neighbours (a "Torna
// al …" link, a button) off the screen.

#include <QString>

class QLabel;

namespace shared {

// Sets the label's caption; from the first call on, the label takes only the room
// its layout gives and cuts the caption again whenever its width changes.
void ImpostaTestoTroncato(QLabel* etichetta, const QString& testo);

}  // namespace shared
