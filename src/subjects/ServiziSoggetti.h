#pragma once
// What the subjects registry lends to the areas below it. The program calls
// registraServizi() once at start-up, before any form is shown.

#include <QtGlobal>

namespace subjects {

// Registers the tax-code computation and check with the shared field actions, and
// the subjects list as the main window's built-in subjects page.
void registraServizi();

// A new top-level entry of the subject's register (the signed-in user's, to examine); its key, 0 when none.
qint64 InserisciVoceRegistro(qint64 soggetto);

}  // namespace subjects
