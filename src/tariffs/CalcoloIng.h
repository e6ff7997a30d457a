#pragma once
// The formulas of the engineers' and architects' tariff (L. 143/1949, tariff code 2),
// item by item, as plain arithmetic over what the form collects and the tariff's
// point and value tables: the amount, the calculation text line by line and the
// descriptions the result record takes.

#include "tariffs/Scaglioni.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs {

struct InputIng {
  int voce = 0;  // INGTARIFFE.IDUNICO
  double r1 = 0, r2 = 0, r3 = 0, p = 0;  // the rates "Calcola" reads for items 1 and 29
  QString voceSelezionata;  // text of the entry selected in the item's list, "" when none
  // The chosen entry (position nNum of the item's list).
  QString codtab;
  int tipoVoce = 0;
  double percVoce = 0;
  double importoVoce[3] = {0, 0, 0};  // the current entry's IMPORTO1..3
  QString descrizione2, descrizione3;
  double num[3] = {0, 0, 0};
  double importo[3] = {0, 0, 0};
  double perc1 = 0, perc2 = 0;  // the scratch PERC1, PERC2
  bool logic[21] = {};          // LOGIC1..LOGIC20 at their own numbers
  QString ammcur, conduzione;   // the item's scale and territory
  double urgenza = 0;           // the item's INGTARIFFE.PERC2
  // The partial services (entries of key -12): service codes and check marks.
  QStringList codiciPrestazioni;
  QStringList testiPrestazioni;
  QVector<bool> prestazioniSpuntate;
  bool totIncr = false;  // PARAMETRI.TOTINCR: increases one after the other
};

struct EsitoIng {
  bool calcolato = false;  // false for the items without a formula: no result is written
  double totale = 0;
  QString testo;
  QString descrizione2, descrizione3;
  bool esente = false;
  // The table a figure of the item was missing from ("" when none): the item prices
  // nothing and the calculator says which.
  QString mancante;
};

// The scratch flag the urgency box of an item is bound to (0: none).
int FlagUrgenzaIng(int voce);
bool VoceCalcolataIng(int voce);

EsitoIng CalcolaTariffaIng(const InputIng& in, const TabelleScaglioni& t);

}  // namespace tariffs
