#pragma once
// What the office area lends to the others (shared::ServiziAree::ufficio()): call
// registraServizi() once at start-up, before any form is shown.

namespace office {

void registraServizi();

}  // namespace office
