#pragma once
// The list of the 2012 communication's operations, "ELENCO OPERAZIONI I.V.A.": a
// landscape page per kind headed by the taxpayer's and the intermediary's boxes and
// the kind's column headings, continuation pages with the title line only.

#include "taxfiles/FileART21.h"

namespace taxfiles {

// "Spesometro.PDF" in the temporary folder (an earlier one replaced); its path, or
// empty with the reason. `studio` heads every page.
QString ScriviStampaSpesometro(const QString& studio, const ContribuenteART21& c,
                               const QVector<OperazioneART21>& operazioni, QString* errore = nullptr);

}  // namespace taxfiles
