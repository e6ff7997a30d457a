#pragma once
// The small dialogs of the document window: the page margins in centimetres and
// the shape of a new table. Each fills its answer and returns false when cancelled.

#include "platform/text/TextDocument.h"

class QWidget;

namespace office {

// Centimetres to twips and back (2 cm are 1134 twips).
int CentimetriInTwips(double cm);
double TwipsInCentimetri(int twips);

// The four margins of the page; refused while they leave no room for the text.
bool ChiediMargini(QWidget* parent, text::PageSetup* pagina);

struct SceltaTabella {
  int righe = 2;
  int colonne = 2;
  int larghezza = 0;  // of every column, twips; 0 left to the page
  int bordo = 20;     // of every cell's lines, twips (1 point); 0 none
};
bool ChiediTabella(QWidget* parent, SceltaTabella* scelta);

}  // namespace office
