/*
 * Holds the titles and width divisors of the practice lists and decides whether a choice of report
 * columns fits the page. LarghezzaColonnaReport gives a width by the column's index in the
 * catalogue; AdattaColonneReport then takes titles and widths as parallel lists and adjusts the
 * widths in place. When it refuses, MessaggioColonneTroppoLarghe has the text for the user.
 */
#include "practices/elenchi/ColonneElenchi.h"

#include "shared/dati/Permessi.h"

#include <numeric>

namespace practices {

namespace {
// Must stay equal to the title in CatalogoColonneReport, since AdattaColonneReport finds the
// column to stretch or shrink by this text.
const QString kDescrizione = QStringLiteral("Breve descrizione della pratica");
}  // namespace

const QList<VoceColonnaReport>& CatalogoColonneReport() {
  static const QList<VoceColonnaReport> c = {
      {"Data di apertura", true, 14, false},          {"Intestatario", true, 4, false},
      {"Breve descrizione della pratica", true, 3, false}, {"Numero pratica", true, 13, false},
      {"Archivio storico", true, 13, false},          {"Archivio disegni", false, 13, false},
      {"Dati fatture", false, 4, false},              {"Stato", false, 0, false},
      {"Curata da", false, 9, false},                 {"Totale dovuto dal cliente", false, 12, true},
      {"Totale acconti ricevuti", false, 12, true},   {"Totale parcelle pagate", false, 12, true},
      {"Saldo", false, 12, true},                     {"Data di chiusura", false, 14, false},
  };
  return c;
}

const QStringList& CatalogoColonneDettaglio() {
  static const QStringList c = {QStringLiteral("Intestatario"),    QStringLiteral("Data di apertura"),
                                kDescrizione,                      QStringLiteral("Numero pratica"),
                                QStringLiteral("Archivio storico"), QStringLiteral("Archivio disegni"),
                                QStringLiteral("Fatturata"),       QStringLiteral("Stato"),
                                QStringLiteral("Curata da"),       QStringLiteral("Analisi economica")};
  return c;
}

const QStringList& CampiEconomiciDettaglio() {
  // "Totale acconti ricevuti" stands alone: "Saldo" is the block's last caption.
  static const QStringList c = {QStringLiteral("Totale prestazioni effettuate"), QStringLiteral("Totale dovuto dal cliente"),
                                QStringLiteral("Totale spese sostenute"),        QStringLiteral("Totale acconti ricevuti"),
                                QStringLiteral("TOTALE"),                        QStringLiteral("Totale parcelle pagate"),
                                QStringLiteral("Spese generali"),                QStringLiteral("Altri costi eventuali"),
                                QStringLiteral("Totale pratica"),                QStringLiteral("Saldo")};
  return c;
}

double LarghezzaColonnaReport(int indice, const QString& statoScelto, double area) {
  const VoceColonnaReport& v = CatalogoColonneReport().at(indice);
  int divisore = v.divisore;
  // For the 267 mm page this gives 26.7 mm with IN CORSO or TUTTE and about 20.5 mm with any other
  // state.
  if (divisore == 0) divisore = statoScelto == QLatin1String("IN CORSO") || statoScelto == QLatin1String("TUTTE") ? 10 : 13;
  return area / divisore;
}

bool VociEconomicheDisponibili() { return shared::UtenteAbilitato(12, 1) && shared::UtenteAbilitato(13, 7); }

bool AdattaColonneReport(const QStringList& titoli, QList<double>& larghezze, double area) {
  const double somma = std::accumulate(larghezze.cbegin(), larghezze.cend(), 0.0);
  // The small margin absorbs rounding, as widths that are fractions of the area may add up to
  // slightly more than it.
  bool stampa = somma <= area + 1e-9;
  const int d = int(titoli.indexOf(kDescrizione));
  // Without the description there is no column to adjust: the widths stay as they are and the
  // answer is only whether they fit.
  if (d < 0 || d >= larghezze.size()) return stampa;
  if (stampa) {
    larghezze[d] += area - somma;
  } else if (somma - area + 50 < larghezze[d]) {
    // With area 267, a sum of 300 and a description of 89, the excess is 33: 33 + 50 is under 89,
    // so it shrinks to 56. With a description of 83 or less the widths are left alone and the
    // answer is false.
    larghezze[d] -= somma - area;
    stampa = true;
  }
  return stampa;
}

QString MessaggioColonneTroppoLarghe() {
  return QStringLiteral("La dimensione della stampa supera la lunghezza del foglio.\r\n\r\nDeselezionare una o più colonne");
}

}  // namespace practices
