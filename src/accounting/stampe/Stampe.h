#pragma once
// The accounting and fiscal prints the accounting pages open, by the name of their
// entry routine: registraStampe() fills the pages' print entry with a dispatcher over
// the routines this area has, and tells the pages which ones those are.

namespace accounting::stampe {

void registraStampe();

}  // namespace accounting::stampe
