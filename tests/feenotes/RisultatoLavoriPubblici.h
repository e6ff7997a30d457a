#pragma once
// What a public-works calculator leaves for a fee line: 1500.00 with one expense.
#include "feenotes/RigheSorelle.h"

namespace prova {

inline feenotes::RecordRisultati lavoriPubblici(double spesa) {
  return {{QStringLiteral("TIPO"), 4},
          {QStringLiteral("TARIFFATIPO"), 17},
          {QStringLiteral("DESCRIZIONE"), QStringLiteral("Direzione lavori")},
          {QStringLiteral("TEMPL2"), true},
          {QStringLiteral("TOTALE"), 1500.0},
          {QStringLiteral("RIMBORSOSPESE1"), spesa},
          {QStringLiteral("DESCRIMBORSOSPESE1"), QStringLiteral("Spese di viaggio")}};
}

}  // namespace prova
