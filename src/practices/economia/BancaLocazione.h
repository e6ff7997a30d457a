#pragma once
// The lease's F23 bank taken from the archive of banks and collection agents.

namespace practices {

class TPraticaForm;

// Shows the bank table as a picker and copies the chosen entry into the lease row:
// bank, branch, province, company code, CAB and collection agent (the IBAN is not
// kept on the lease); nothing when nothing is chosen.
void PrelevaBancaLocazione(TPraticaForm& form);

}  // namespace practices
