#pragma once
// Synthetic quotations of Pesaro's central zone G479B1 for the first semester of
// 2019, made up for the valuation tests, not published figures: civil dwellings in
// two states, "tipiche" but no "economiche", structured offices but no plain ones,
// boxes whose first state is written in mixed case. Written as the studio's local
// copy of the semester's published quotations, the file the program reads before it
// asks the site.
#include "platform/db/Session.h"
#include "practices/economia/ZoneOMI.h"

#include <tuple>

namespace prova {

inline bool ScriviQuotazioniSintetiche() {
  db::Session* locale = practices::SessioneSemestreOMI(practices::CartellaLocaleOMI(QStringLiteral("2019.01")));
  if (!locale) return false;
  for (const auto& [tipo, stato, minimo, massimo] :
       {std::tuple{"01", "NORMALE", 1000.0, 2000.0}, std::tuple{"01", "OTTIMO", 1800.0, 2600.0},
        std::tuple{"19", "NORMALE", 900.0, 1400.0}, std::tuple{"14", "NORMALE", 1500.0, 2500.0},
        std::tuple{"07", "Normale", 500.0, 700.0}, std::tuple{"07", "NORMALE", 600.0, 800.0}})
    if (!locale->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                        "VALUES ('G479B1', 1, ?, ?, ?, ?)"),
                         {QLatin1String(tipo), QLatin1String(stato), minimo, massimo}))
      return false;
  return true;
}

}  // namespace prova
