#pragma once
// What the subjects registry lends to the areas below it. The program calls
// registraServizi() once at start-up, before any form is shown.

namespace subjects {

// Registers the tax-code computation and check with the shared field actions, and
// the subjects list as the main window's built-in subjects page.
void registraServizi();

}  // namespace subjects
