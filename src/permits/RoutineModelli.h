#pragma once
// What a building-permit print run hands its fillers and annexes, and the one table
// through which the run reaches them by name ("CompilaModelloSCIA",
// "StampaAllegatoSoggetti", ...). An entry left empty is a form this edition does
// not fill yet: the run says so and writes nothing. Tests put stand-ins in it.

#include "permits/Campi.h"
#include "permits/SoggettiPratica.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace db {
class Table;
}

namespace permits {

struct ContestoModello {
  // The practice form's rows, current as the user left them.
  const db::Table* pratiche = nullptr;
  const db::Table* immobili = nullptr;
  const db::Table* praticheEdilizie = nullptr;
  Campi* campi = nullptr;
  SoggettiPratica* soggetti = nullptr;

  QString nomeProvincia;  // the province's name as the run found it
  QString regione;        // the region code of the dispatch (empty for a national fallback)
  QString codiceModello;  // the family of the title column ("ITA", "LAZ", ...)
  int famiglia = 0;       // its index
  QString tipo;           // the kind text some fillers take ("SCIA", "CILA", ...)
  // Applicants on the form, professionals section, applicants with full data,
  // executing companies (fillers); the two per-page counts (annexes).
  std::array<int, 4> conteggi{};
  bool friuli = false;

  // Annexes: the page template, the document title, the title column, the list
  // of saved parts they append their pages to, and the page saver.
  QString modelloAllegato;
  QString titoloDocumento;
  QString colonna;
  QStringList* parti = nullptr;
  // Fills the template from the field table and saves it as the named document;
  // the saved path, empty when nothing was saved (the run then stops).
  std::function<QString(const QString& modello, const QString& documento)> salvaPagina;
};

using RoutineModello = std::function<void(ContestoModello&)>;

// The fillers and annexes by name; this edition fills the SCIA.
QHash<QString, RoutineModello>& RoutineModelli();
// Puts the table back as this edition has it (the tests' stand-ins go).
void RegistraRoutineModelli();

// How many slots for each of a routine's four counts the template of a family really
// has (INT_MAX: no limit); the print lowers a count to it, never below 1. A routine
// missing here takes its counts as they come.
using PostiRoutine = std::function<std::array<int, 4>(int famiglia)>;
QHash<QString, PostiRoutine>& PostiModelli();

}  // namespace permits
