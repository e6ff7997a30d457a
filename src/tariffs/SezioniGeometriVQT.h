#pragma once
// The guideline's sections priced after the articles of the surveyors' tariff (deliveries,
// surveys, estimates, constructions: items 3 to 26) and the public-works items after the
// D.M. 4 aprile 2001 (38 to 41), with the look-up and the number forms they share. Each
// section reads the scratch record and the item's row, writes its text line by line (CR LF)
// and ends with the guideline's closing.

#include "tariffs/CalcoloVQT.h"

#include <initializer_list>

namespace tariffs::vqt {

// The value of the column `chiave` ("1.E20.01.") at `valore`, IMP1 or PERC: a limit's own
// row, interpolated between two limits, the first row below the first limit (the look-ups'
// rule); beyond the last limit the power formula with `estrapola`, else the last row. Not
// rounded; 0 without rows.
double ValoreColonnaVQT(const TabelleScaglioni& t, const QString& chiave, double valore, CampoAliquota campo, bool estrapola);

// The column of table H4 ("1.H40.NN.") of a category, "A) Costruzioni rurali comuni" ...;
// an unknown category takes the first.
QString ColonnaH4VQT(const QString& categoria);

// Number forms of the texts: `s` drops trailing zeros, the digit the decimals kept.
QString F3s(double x);
QString F4(double x);
QString F4s(double x);
QString F6s(double x);
// The text with its first character in lower case.
QString PrimaMinuscola(const QString& testo);
// The position of `testo` among `scelte` (UTF-8), as a combo box's item index; -1 for none.
int IndiceScelta(const QString& testo, std::initializer_list<const char*> scelte);

// Art. 47, 64, 65 and 40 to 42.
void CalcolaConsegneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);            // item 3
void CalcolaFunzioniContabiliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);   // item 6
void CalcolaCompravenditeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);       // item 7
void CalcolaRilieviTopograficiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // item 9
void CalcolaTriangolazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);      // item 10
void CalcolaStradeCanaliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);        // item 11
// Art. 43 to 45 and 48 to 54.
void CalcolaMisuraFondiRusticiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);     // item 12
void CalcolaRilieviCentriAbitatiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);   // item 13
void CalcolaRilieviFabbricatiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);      // items 14, 15
void CalcolaStimeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);                  // items 16, 19, 21
void CalcolaScorteIncendioVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);         // items 17, 18
void CalcolaDivisionePatrimonialeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // item 20
void CalcolaPerizieAffittiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);         // item 22
// Art. 57 and 58.
void CalcolaCostruzioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // items 23 to 25
void CalcolaCollaudoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);     // item 26
// D.M. 4 aprile 2001.
void CalcolaPianiParticellariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);        // item 38
void CalcolaRilevamentoManufattiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);     // item 39
void CalcolaRilievoPlanoaltimetricoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // item 40
void CalcolaImpattoAmbientaleVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);        // item 41

}  // namespace tariffs::vqt
