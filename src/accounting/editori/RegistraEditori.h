#pragma once
// Start-up registration of the editors other areas open: the purchase editors in the
// record actions of the main window and for the e-invoice import.

namespace accounting {

void registraEditori();

}  // namespace accounting
