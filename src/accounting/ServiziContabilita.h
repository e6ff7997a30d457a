#pragma once
// What the accounting lends to the other areas (shared/servizi/ServiziContabilita.h): call
// registraServizi() once at start-up. The routines themselves are in posting/ and
// in the headers beside this one.

namespace accounting {

void registraServizi();

}  // namespace accounting
