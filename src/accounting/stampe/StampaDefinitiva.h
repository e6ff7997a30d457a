#pragma once
// How a print that numbers or flags what it drew reaches the archive: the pages are
// composed and written to a temporary file first; only then one transaction records
// exactly what was drawn (refused when another workstation recorded any of it
// meanwhile); only after the commit the file takes its name and opens. A print that
// fails half-way therefore flags nothing that never reached paper.

#include <QString>
#include <functional>

namespace report {
struct Documento;
}

namespace accounting::stampe {

enum class EsitoDefinitiva { Registrata, Concorrente, Errore };
using RegistraDefinitiva = std::function<EsitoDefinitiva(QString* errore)>;

// Writes, records (when `registra` is set), names and opens the print; the file, or
// empty when nothing was written (the message shown).
QString ScriviStampaDefinitiva(const report::Documento& documento, const QString& titolo,
                               const RegistraDefinitiva& registra);

}  // namespace accounting::stampe
