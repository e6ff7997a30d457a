#pragma once
// The formulas of the surveyors' tariff (L. 144/1949, tariff code 1), item family by
// family, as plain arithmetic over the inputs the form collects and the tariff's
// bracket and rate tables: the amount, the calculation text line by line and what
// the result record takes besides the inputs.

#include "tariffs/Scaglioni.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs {

struct InputGeom {
  int voce = 0;  // GEOTARIFFE.IDUNICO
  int tipo = 0;  // the variant of the item ("kind") Calcola found
  double a1 = 0, a2 = 0, a3 = 0, p = 0;  // the chosen entry's rates, or a typed amount
  int nNum = 0;  // the chosen entry of the page's list
  QString descrizione2;
  double num[3] = {0, 0, 0};
  double importo[3] = {0, 0, 0};
  bool logic[21] = {};  // LOGIC1..LOGIC20 at their own numbers
  QString ammcur, conduzione;  // the item's options in GEOTARIFFE
  double perc1 = 0, perc2 = 0;  // contraddittorio (or conti coloni) and urgency of the item
  QStringList fasi;             // the phase entries of construction works, with their ticks
  QVector<bool> fasiSpuntate;
  bool totIncr = false;  // PARAMETRI.TOTINCR: increases one after the other
  int decimaliImporto = 2;
};

struct EsitoGeom {
  bool calcolato = false;  // false for the items without a formula: no result is written
  double totale = 0;
  QString testo;
  QString descrizione2;
  bool esente = false;
  // The table a figure of the item was missing from ("" when none): the item prices
  // nothing and the calculator says which.
  QString mancante;
};

// The flags of the urgency and contraddittorio check boxes of an item (0: none).
struct FlagAumenti {
  int urgenza = 0;
  int contraddittorio = 0;
};
FlagAumenti FlagUrgenzaContraddittorio(int voce);

// The share row of the phase entry i of construction works ("" beyond the ninth).
QString RigaFase(int i);

EsitoGeom CalcolaTariffaGeom(const InputGeom& in, const TabelleScaglioni& t);

}  // namespace tariffs
