#pragma once
// The fees of urban-planning work after C.M.LL.PP. 1 dicembre 1969, n. 6679 (tariff
// code 6), as plain arithmetic on the inputs of the scratch record and the bracket
// tables: the form reads the inputs, this computes, the form writes the result.

#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs {

// Item ids the calculation knows.
enum VoceUrbanistica {
  UrbVacazione = 1,
  UrbTerritoriale = 4,
  UrbRegolatore = 5,
  UrbGenerale = 6,
  UrbFabbricazione = 7,
  UrbLottizzazione = 8,
  UrbRisanamento = 9
};

// The titles the calculation matches, by item id ("" for a group node).
QString TitoloVoceUrbanistica(int voce);

// A row of URBTABELLE.
struct RigaUrbanistica {
  int tabella = 0;
  double intervallo1 = 0, intervallo2 = 0, valore1 = 0, valore2 = 0;
};
// The amount at x in table `tabella`: the last row whose bounds hold x wins; 0 when
// none does; equal bounds give the lower value.
double ValoreScaglioneUrbanistico(const QVector<RigaUrbanistica>& righe, int tabella, double x);

struct InputUrbanistico {
  QString descrizione[3];
  double num[3] = {0, 0, 0};
  double importo[3] = {0, 0, 0};
  double perc[3] = {0, 0, 0};
  bool logic[4] = {false, false, false, false};
};

struct EsitoUrbanistico {
  bool calcolato = false;  // false for a group node: no result is written
  double totale = 0;
  QString testo;
  QStringList descrizioni;  // the descriptions the result takes
  QString mancante;  // the bracket table that lacks the row for the item's figure ("" when none)
};

// `coefficienteIstat` multiplies the bracket amount of codes 5, 7, 8 and 9 (1 when
// no revaluation date is given).
EsitoUrbanistico CalcolaUrbanistico(int voce, const InputUrbanistico& in, const QVector<RigaUrbanistica>& tabelle,
                                    double coefficienteIstat);

// Whether the item has its own amount to type (IMPORTO1 counts only for the seven
// titles of the calculation).
bool VoceUrbanisticaCalcolata(int voce);

}  // namespace tariffs
