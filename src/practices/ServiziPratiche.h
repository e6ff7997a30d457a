#pragma once
// What the practices area lends to the others (shared::ServiziAree::pratiche())
// and the routines it plugs into the practice form's wiring: call
// registraServizi() once at start-up, before any form is shown.

namespace practices {

void registraServizi();

}  // namespace practices
