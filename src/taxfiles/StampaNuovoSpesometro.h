#pragma once
// The summary of the 2016 communication, "RIEPILOGO SPESOMETRO": the frontispiece
// on the first page, then every frame of the chosen format on pages of its own,
// one framed block per row, selected or not. It is the user's check, not the
// agency's model.

#include "taxfiles/FileNSP00.h"

namespace taxfiles {

// "Nuovo spesometro.PDF" in the temporary folder (an earlier one replaced); its path,
// or empty with the reason. `studio` heads every page.
QString ScriviRiepilogoNSP00(const QString& studio, const FrontespizioNSP00& f, const QVector<RigaNSP00>& aggregati,
                             const QVector<RigaNSP00>& analitici, QString* errore = nullptr);

}  // namespace taxfiles
