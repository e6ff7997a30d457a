#pragma once
// What the cadastral and land-agency tools lend to the other areas: the OMI
// "valore normale" arithmetic the valuation report repeats in words. Filled by
// cadastre::registraServizi() at start-up; an entry left empty means the
// cadastral tools are not there, and the print that needs it says so.

#include <functional>

namespace shared {

struct ServiziCatasto {
  // The correction factor K of a residential unit: (K1 + 3 × K2) / 4.
  std::function<double(int piano, double superficie)> coefficienteKOMI;
  // Its two parts: K1 by the surface in square metres, K2 by the floor code ("1" to "6").
  std::function<double(double superficie)> fattoreSuperficieKOMI;
  std::function<double(int piano)> fattorePianoKOMI;
  // The normal unit value within the quotation band: minimum + (maximum − minimum) × K.
  std::function<double(double minimo, double massimo, double k)> valoreUnitarioOMI;
};

}  // namespace shared
