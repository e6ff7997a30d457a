#pragma once
// The formulas of the industrial experts' tariff (L. 146/1957, tariff code 3), one
// function per calculation kind, as plain arithmetic over what the form collects:
// the scratch record's inputs, the item's options, the rows of its lists, the ticks
// of its check lists, the activity and mine rows, and the tariff's bracket tables.
// Each kind returns the fee, its calculation text (CR LF line ends) and the
// descriptions the result record takes; none of them reads a widget.

#include "tariffs/Scaglioni.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tariffs {

// A PERVOCI row: IMPORTO1..7 at importo[1..7].
struct RigaVocePeriti {
  QString descrizione;
  bool cifre = false;  // the row carries a figure (an amount, a percentage or a formula)
  double importo[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double perc = 0, percaum = 0;
  int tipo = 0;
  QString codtab;
};

// A row of the activity grid (PERONORARI) as the user left it.
struct AttivitaPeriti {
  qint64 id = 0;
  bool calcolato = false;
  QString descrizione;
  int tipo = 0;
  double num1 = 0, num2 = 0;
  int ore = 0;
};

struct InputPeriti {
  int voce = 0;  // PERTARIFFE.IDUNICO
  // The vacation row's rates (only for "ONORARI A VACAZIONE").
  double tariffaOraria = 0, tariffaOrariaAiutante = 0, percentualeDisagio = 0;
  // The scratch record, at their own numbers (descrizione[1] is DESCRIZIONE1).
  QString descrizione[4];
  double num[4] = {0, 0, 0, 0};
  double importo[4] = {0, 0, 0, 0};
  double perc[4] = {0, 0, 0, 0};
  bool logic[21] = {};
  double tempn[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  // The item's own options (PERTARIFFE).
  QString ammcur, conduzione;
  double urgenzaVoce = 0;  // PERC2, charged when logic[9] (the urgency box) is set
  bool totIncr = false;    // PARAMETRI.TOTINCR: increases one after the other
  int nNum = 0;            // the entry chosen in the page's list
  QVector<RigaVocePeriti> righe;                  // the item's PERVOCI rows, in order
  QHash<int, QVector<RigaVocePeriti>> condivise;  // the shared rows by their negative key
  // The ticks of the page's check lists, by the list's name, entry i at position i.
  QHash<QString, QVector<bool>> spunte;
  QVector<AttivitaPeriti> attivita;  // the activity grid's rows
  QVector<double> miniere;           // QUANTITA of the mine rows
  double istat = 1;                  // revaluation from 01/01/2005 to the date shown
  int sceltaDeroga = -1;             // entry of the derogation combo, -1 none
  int sceltaCalcolo = 0;             // entry of the page's kind-of-calculation combo (items 49, 64)
  // The current test of PERCATEGORIE (item 45).
  bool categoriaTrovata = false;
  QString categoriaTipo;
  double categoriaImporto = 0;
};

struct EsitoPeriti {
  bool calcolato = false;  // false for the chapters: no result is written
  double totale = 0;
  QString testo;
  QString descrizione2, descrizione3;
  // The table a figure was missing from ("" when none): the item prices nothing.
  QString mancante;
  // A calculation whose inputs leave a power or a logarithm undefined: the message
  // to show, nothing written.
  QString errore;
};

bool VoceCalcolataPeriti(int voce);

// The fee of the item `in.voce` by its kind.
EsitoPeriti CalcolaTariffaPeriti(const InputPeriti& in, const TabelleScaglioni& t);

// The tariff's look-ups. The walks end at the first missing rate (noted missing) or
// at the table's last bracket, giving the sum reached.
double CalcolaScaglioniPercentualiPeriti(const TabelleScaglioni& t, const QString& codice, double importo);
double CalcolaScaglioniUnitariPeriti(const TabelleScaglioni& t, const QString& codice, double quantita);
double FormulaPotenzaPeriti(double p1, double p2, double p3, double p4);  // p1 x (p2 / p3) ^ p4
// "\r\n" then one line per non-zero percentage; "" when none.
QString ElencoMaggiorazioniPeriti(const QVector<QPair<QString, double>>& voci);
QString MPeriti(double x);  // money, two decimals
QString NPeriti(double x);  // up to six decimals, trailing zeros dropped
QString QPeriti(double x);  // money, four decimals

// The quantity of an activity row by its rule.
double QuantitaAttivitaPeriti(int tipo, double n, double m);

inline const QString kImpossibileCalcolare = QStringLiteral("Impossibile calcolare l'onorario con i dati inseriti");

}  // namespace tariffs
