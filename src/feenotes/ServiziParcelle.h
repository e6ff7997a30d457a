#pragma once
// What the fee notes lend to the areas below them: call registraServizi() once at
// start-up, before any form is shown.

namespace feenotes {

void registraServizi();

}  // namespace feenotes
