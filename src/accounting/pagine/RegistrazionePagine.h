#pragma once
// Start-up: the two accounting pages registered under their kinds (13, 17).

namespace accounting::pagine {

void registraPagine();

}  // namespace accounting::pagine
