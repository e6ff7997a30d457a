#pragma once
// The look-ups and bracket calculators of the surveyors' guideline tariff over the
// guideline's own copies of the surveyors' tables (VQT_GEOMISURE and VQT_GEOTABELLE,
// codes "1.TTT.NN" and "1.TTT.CC.RR"), of the court brackets (VQT_GIUDTABELLE) and of
// the public-works coefficients (VQT_MERLONITABELLE). Plain functions over tables
// read once: a section prices from memory and a test states the rows it needs.
// Every text line they append ends with CR LF.

#include "tariffs/Scaglioni.h"
#include "tariffs/ScaglioniGiud.h"
#include "tariffs/Scambio.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace tariffs::vqt {

// A court item's row of VQT_GIUDVOCI: its bracket table, minimum fee (item 99: the
// first vacazione), further vacazione and the factor on the fee (0 when none).
struct VoceGiudVQT {
  QString codTab;
  double importo1 = 0, importo2 = 0, percAum1 = 0;
};
// A row of VQT_MERLONIVOCI: its text and the code it prices with.
struct VoceMerloniVQT {
  QString descrizione, codTab;
};

// The guideline's tables as one calculation reads them.
struct TabelleVQT {
  TabelleScaglioni geo{QStringLiteral("1")};      // VQT_GEOMISURE, VQT_GEOTABELLE
  TabelleGiud giud;                               // VQT_GIUDTABELLE
  TabelleScaglioni merloni{QStringLiteral("1")};  // VQT_MERLONITABELLE (values only)
  QHash<int, VoceGiudVQT> vociGiud;               // VQT_GIUDVOCI by item
  QHash<int, QVector<VoceMerloniVQT>> vociMerloni;  // VQT_MERLONIVOCI by group, in "OrdIndex" order
  bool carica(db::Session& sistema, QString* errore = nullptr);
};

// Q(x): 2 decimals, trailing zeros dropped; M(x): 2 decimals kept; both Italian.
QString Q(double x);
QString M(double x);
inline const QString kAcapo = QStringLiteral("\r\n");

// The number of brackets up to the one holding `valore` and that bracket's row code;
// beyond the last limit, every row of the table and the last row's code.
void ContaScaglioni(const TabelleScaglioni& t, const QString& tabella, int* scaglioni, QString* riga, double valore);

// Prices `quantita` bracket by bracket over the rows of `codiceMisura` ("1.D2A."),
// with the value rows of `prefissoTabella` ("1.D2A.03."), writing one line per
// bracket in layout `tipo` (1 to 11). Returns the amount.
double CalcolaScaglioni(const TabelleScaglioni& t, const QString& prefissoTabella, const QString& codiceMisura,
                        double quantita, int scaglioni, int tipo, QString* testo);

// Where `valore` lies among the limits of table `tabella`: one row "NN", or "NN|MM"
// between two, with the limits around it (the surveyors' calculator's walk).
Scaglione CercaRigaTabella(const TabelleScaglioni& t, const QString& tabella, double valore);

// PERC of `codice` times (valore / limiteSuperiore) raised to the column's exponent
// (row "00"; 0 when the column has none); 0 without the row or with no limit.
double EstrapolaAliquota(const TabelleScaglioni& t, const QString& codice, double limiteSuperiore, double valore);

// The coefficient of the column `chiave` ("1.F30.03.") at `valore`: a row's own,
// interpolated between two rows, extrapolated beyond the last; below the first
// limit, the first row's. Rounded to 4 decimals.
double CoefficienteTabella(const TabelleScaglioni& t, const QString& chiave, double valore);

// The share of a design stage `fase` ("01".."09") in the column `prefisso`
// ("1.I20.07."), times its update factor (column 14) when the stage's "Aggiornamento
// di progetto" box is ticked in `temporaneo` (LOGIC8..LOGIC11 for stages 03..06).
double AliquotaPrestazioneParziale(const TabelleScaglioni& t, const Record& temporaneo, const QString& prefisso,
                                   const QString& fase);

// Progressive percentages of `importo` over the brackets of the column `prefisso`
// ("1.M20.01."), each percentage times `fattore`; one line per bracket.
double CalcolaAliquoteProgressive(const TabelleScaglioni& t, const QString& prefisso, QString* testo, double importo,
                                  double fattore);

struct TotaliGiudiziari {
  double massimo = 0, medio = 0, minimo = 0;
};
// The court brackets of `codTab` at the level `livello` (1 minimum, 2 average,
// 3 maximum), one line per bracket; the totals rounded as the court table's amounts.
TotaliGiudiziari CalcolaScaglioniGiudiziari(const TabelleGiud& t, const QString& codTab, QString* testo, double importo,
                                            int livello);

// The public-works percentage c + 10^b × V^a of the category `codice` ("1.ABC.RR."),
// V capped at 51,645,689.91, rounded to 4 decimals with ties to even.
double PercentualeFormulaLavoriPubblici(const TabelleScaglioni& merloni, const QString& codice, double importo);

}  // namespace tariffs::vqt
