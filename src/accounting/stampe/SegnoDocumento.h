#pragma once
// How the prints that add documents by kind count one: a kind the print subtracts
// counts with the minus, a credit note by its magnitude. A credit note may be stored
// with negative amounts (the purchase editor allows them) or positive ones, and it
// lowers a sum either way.

#include <cmath>

namespace accounting::stampe {

// `segno` is +1 for a kind the print adds, -1 for one it subtracts, 0 for one it leaves out.
inline double ImportoPerTipo(double valore, int segno, bool notaCredito) {
  return segno * (notaCredito ? std::abs(valore) : valore);
}

}  // namespace accounting::stampe
