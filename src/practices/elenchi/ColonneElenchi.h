#pragma once
// The column catalogues of the practice lists: the report list's fourteen columns with
// their width divisors of the landscape page's 267 mm, the detailed list's ten items,
// which of them are economic, and the fit of the chosen columns to the page.

#include <QList>
#include <QString>
#include <QStringList>

namespace practices {

struct VoceColonnaReport {
  const char* titolo;
  bool spuntata;   // ticked at first
  int divisore;    // width = printable width / divisor; 0 for "Stato", which reads the state box
  bool economica;  // only with the economic rights
};
const QList<VoceColonnaReport>& CatalogoColonneReport();
// The detailed list's items, all ticked at first; the last, "Analisi economica", is economic.
const QStringList& CatalogoColonneDettaglio();
// The ten captions of the detailed list's economic block.
const QStringList& CampiEconomiciDettaglio();

inline constexpr double AreaStampaReport = 267;     // landscape A4 less 15 mm each side
inline constexpr double AreaStampaDettaglio = 180;  // portrait A4

// The width in mm of a report column; "Stato" is wider while the state box reads
// "IN CORSO" or "TUTTE".
double LarghezzaColonnaReport(int indice, const QString& statoScelto, double area = AreaStampaReport);

// Whether the economic items may be chosen: right 12 at level 1 and right 13 at level 7.
bool VociEconomicheDisponibili();

// The chosen columns fitted to the page: when they fit, the description takes the room
// left; when not, it shrinks by the excess if it keeps more than 50 mm. False: too wide.
bool AdattaColonneReport(const QStringList& titoli, QList<double>& larghezze, double area = AreaStampaReport);
QString MessaggioColonneTroppoLarghe();

}  // namespace practices
