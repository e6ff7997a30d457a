#pragma once
// The "valore normale" of a property from the published quotations (OMI), by the
// rules of the Revenue Agency's order of 27 July 2007: the band's minimum plus a
// share of its width given by the factor K, which weighs the surface (K1) once and
// the floor (K2) three times.

namespace cadastre {

// K1: above 150 m² 0; above 120 0,3; above 70 0,5; above 45 0,8; otherwise 1.
double FattoreSuperficieKOMI(double superficie);
// K2 by floor code: 2 ground floor 0,2; 3 first 0,4; 4 intermediate 0,5; 5 top 0,8;
// 6 penthouse 1; the basement (1) and anything else 0.
double FattorePianoKOMI(int piano);
double CoefficienteKOMI(int piano, double superficie);
double ValoreUnitarioOMI(double minimo, double massimo, double k);

// Lends these to the other areas (shared::ServiziAree::catasto()).
void registraServizi();

}  // namespace cadastre
