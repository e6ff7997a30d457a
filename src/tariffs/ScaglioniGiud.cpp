/*
 * Loads the court bracket rows into one list per CODTAB and sums a value's minimum and maximum
 * fees over such a list. The walk relies on the list order, which comes from the query's ORDER BY
 * or from the order of the aggiungi calls, since nothing here sorts. The three-argument
 * calculation passes an empty callback to the four-argument one, so both give the same figures.
 */
#include "tariffs/ScaglioniGiud.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "tariffs/ScaleCampi.h"

namespace tariffs {

bool TabelleGiud::carica(db::Session& sistema, QString* errore, const QString& tabella) {
  righe_.clear();
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT CODTAB, IMPORTO1, IMPORTO2, PERC1, PERC2 FROM ") + tabella +
           QStringLiteral(" ORDER BY CODTAB, IMPORTO1, IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    righe_[q.value(0).toString()].append(
        {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
  return true;
}

void TabelleGiud::aggiungi(const QString& codice, const ScaglioneGiud& s) { righe_[codice].append(s); }

MinMax CalcolaScaglioniMinMax(const TabelleGiud& t, const QString& codice, double valore) {
  return CalcolaScaglioniMinMax(t, codice, valore, {});
}

MinMax CalcolaScaglioniMinMax(const TabelleGiud& t, const QString& codice, double valore,
                              const std::function<void(int, const ScaglioneGiud&, double)>& ogniScaglione) {
  MinMax r;
  double resto = valore;
  int i = 0;
  for (const ScaglioneGiud& s : t.scaglioni(codice)) {
    const double ampiezza = s.superiore - s.inferiore;
    // With brackets 0 to 100 and 100 to 300, a value of 150 puts 100 in the first and 50 in the
    // second.
    const double parte = resto <= ampiezza ? resto : ampiezza;
    if (ogniScaglione) ogniScaglione(i++, s, parte);
    r.minimo += parte * s.percMinimo / 100;
    r.massimo += parte * s.percMassimo / 100;
    resto -= parte;
    if (resto <= 0) break;
  }
  const int decimali = DecimaliCampo(QStringLiteral("GIUDTABELLE.IMPORTO1")).value_or(2);
  r.minimo = shared::Arrotonda(decimali, r.minimo);
  r.massimo = shared::Arrotonda(decimali, r.massimo);
  return r;
}

}  // namespace tariffs
