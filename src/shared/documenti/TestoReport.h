#pragma once
// A text printed inside a column of a code-drawn report: shrunk a point at a
// time until it fits, or cut and ended with " ..." when it does not.

#include "platform/report/Report.h"

#include <QString>

namespace shared {

// Alignment 1 left, 2 centred, 3 right (any other value: left); edges and the
// vertical position (the baseline) in the report's units. With `riduci` the
// font gets smaller (not below 1 point) and stays so; without it the text is
// cut. Nothing is printed in a column without width.
void StampaTestoRave(report::Report& report, const QString& testo, int allineamento, double sinistra, double destra,
                     double y, bool riduci);

}  // namespace shared
