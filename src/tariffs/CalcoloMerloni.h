#pragma once
// The formulas of the public-works tariff (D.M. 4 aprile 2001, tariff code 4) as
// plain arithmetic over the inputs of the form and the tariff's bracket and
// coefficient tables (MERLONIMISURE, MERLONITABELLE, codes "4."): the fee, the
// lump-sum expenses that become a sister expense line, and their texts line by line.

#include "tariffs/Scaglioni.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace tariffs {

// One check list of the form: its entries (MERLONIVOCI of a group, in order) with their marks.
struct ElencoSpuntato {
  QStringList testi;
  QStringList codici;  // CODTAB
  QVector<bool> spuntate;
  bool spuntata(int i) const { return i >= 0 && i < spuntate.size() && spuntate.at(i); }
};

struct InputMerloni {
  int voce = 0;  // MERLONITARIFFE.IDUNICO
  QString titolo;
  QString codiceClasse;  // CODTAB of the chosen class or category entry
  QString descrizione[3];
  double num[3] = {0, 0, 0};
  double importo[3] = {0, 0, 0};
  bool logic[21] = {};  // LOGIC1..LOGIC20 at their own numbers
  QString memo1;
  // Design and works direction: the phases preliminary, definitive, executive, works direction.
  std::array<ElencoSpuntato, 4> fasi;
  ElencoSpuntato elenco;          // environmental studies, project manager, building surcharges, safety phases
  ElencoSpuntato maggiorazioni;   // safety increments and risk surcharges
};

struct EsitoMerloni {
  bool calcolato = false;  // false for the items without a formula: no result is written
  double totale = 0;       // the fee
  double spese = 0;        // the lump-sum expenses
  QString testo;
  QString testoSpese;
  QStringList descrizioni;  // the description lines of the result
  // The table a figure of the item was missing from ("" when none): the item prices
  // nothing and the calculator says which.
  QString mancante;
};

// Rounds to 4 decimals, ties to even (unlike Arrotonda).
double ArrotondaQuattroPari(double x);
// The fee percentage of a class and category: c3 + 10^c2 × A^c1 on the coefficient
// rows of the prefix "4.SSS.CC.", A capped at 51,645,689.91.
double PercentualeOnorario(const TabelleScaglioni& t, const QString& prefisso, double importo);
// The lump-sum expenses percentage: 30 at 25,822.84 down to 15 at 51,645,689.9, unclamped.
double PercentualeSpese(double importo);

bool VoceCalcolataMerloni(int voce);
EsitoMerloni CalcolaTariffaMerloni(const InputMerloni& in, const TabelleScaglioni& t);

}  // namespace tariffs
