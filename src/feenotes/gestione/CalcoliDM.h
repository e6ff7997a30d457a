#pragma once
// The arithmetic of the ministerial-decree fee wizards (D.M. 143/2013, its
// D.M. 17/06/2016 form, D.M. 140/2012): CP = V × G × ΣQ × P with P = 0.03 + 10 / V^0.4,
// the Q of services priced by value bands, the incidences of the chosen services,
// the 30 % reduction, the lump-sum expense ceiling of 2016, the running total of
// D.M. 140/2012 and the text the line receives. No tables and no widgets here.

#include <QList>
#include <QString>

namespace feenotes::dm {

// P in percent; the 2013 and 2016 decrees floor V at 25.000, D.M. 140/2012 does not.
double ParametroP(double valore, bool minimo25000);

struct Fascia {
  double limite1 = 0;
  double limite2 = 0;  // 0 or less: no upper limit
  double q = 0;
};
// The banded Q of a service over its bands (at most six, in order) on base x:
// the weighted average of the band values over the base.
double QFasce(const QList<Fascia>& fasce, double base);

struct Prestazione {
  qint64 id = 0;
  QString codice;       // "Qd.I.05", "QdI.06"
  QString descrizione;
  double q = 0;         // the Q of the destination's column
  int num = 0;          // further fulfilments
  bool moltiplicatore = false;
  bool selezionata = false;
};

inline constexpr const char* CodiceApe = "Qd.I.05";
inline constexpr const char* CodiceUlterioriAdempimenti140 = "QdI.06";

// How much one chosen service counts: its incidence added to ΣQ and its fee.
struct Incidenza {
  double incidenza = 0;
  double parziale = 0;
  double q = 0;  // the Q the fee and the text use
  int volte = 1;
  bool dimezzata = false;
};
// tipoCampo 8 divides a multiplier service's Q by ten, in ΣQ and in its own fee alike.
Incidenza IncidenzaPrestazione(const Prestazione& p, double parametroP, double valore, double grado, int tipoCampo,
                               bool apeRidotto);

// ΣQ as the wizard shows it (4 decimals), from which CP is computed.
double TotaleIncidenze(const QList<Prestazione>& prestazioni, int tipoCampo, bool apeRidotto);
double Compenso(double parametroP, double valore, double grado, double sommaQ);

struct Riduzione {
  double riduzione = 0;  // TEMPN8: 30 % of CP
  double compenso = 0;   // TEMPN7: CP less the reduction when applied, else CP
};
Riduzione RiduzioneCompenso(double cp, bool applica);

// The 2016 ceiling of lump-sum expenses in percent: 25 up to 1.000.000, 10 from
// 25.000.000, linear in between, rounded to cents.
double MassimaleSpeseForfettarie(double valore);

// D.M. 140/2012 keeps ΣQ step by step as the user selects services and changes the
// further fulfilments of "QdI.06".
class TotaleIncrementale {
 public:
  double totale() const { return totale_; }
  void imposta(double t) { totale_ = t; }
  // A selection change; for "QdI.06" deselected the row's NUM counts (1 + NUM) and is emptied.
  void selezione(Prestazione& p, bool selezionata);
  // A change of NUM on a selected "QdI.06" row.
  void numero(Prestazione& p, int nuovo);

 private:
  double totale_ = 0;
};

// What the line's text says and how it says it.
struct OpzioniTesto {
  bool codice = true;        // LOGIC1
  bool formula = true;       // LOGIC2
  bool riduzione = false;    // LOGIC3
  bool importo = true;       // LOGIC4 (always for D.M. 140/2012)
  bool percentuale = true;   // LOGIC5 (always for D.M. 140/2012)
  bool apeRidotto = false;   // LOGIC6
};

struct DatiCalcolo {
  QString destinazione;       // the destination's text
  QString chiaveDestinazione; // first line of the stored choice
  double valore = 0, parametroP = 0, grado = 0, sommaQ = 0, compenso = 0;
  Riduzione riduzione;
  int tipoCampo = 0;
};

// ScriviSpecificaDM: the line's DESCRIZIONE (empty when no service is chosen).
QString TestoSpecifica(const DatiCalcolo& d, const QList<Prestazione>& prestazioni, const OpzioniTesto& o);
// IDPRESTAZIONISELEZIO: the destination, then one line per chosen service ("id" or
// "id\tNUM"), each ending with CR LF.
QString SceltaMemorizzata(const QString& chiaveDestinazione, const QList<Prestazione>& prestazioni);
// Reads it back: the destination key and the services with their NUM.
struct Scelta {
  QString destinazione;
  QList<QPair<qint64, int>> prestazioni;
};
Scelta LeggiSceltaMemorizzata(const QString& testo);

// The 2016 expense line's text for a percentage.
QString TestoSpeseForfettarie(double percentuale);
// The stored expense line's text with a new percentage: up to " pari al", then it.
QString AggiornaTestoSpeseForfettarie(const QString& testo, double percentuale);

}  // namespace feenotes::dm
