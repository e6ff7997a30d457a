#pragma once
// What the fee notes lend to the areas below them: call registraServizi() once at
// start-up, before any form is shown.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace feenotes {

void registraServizi();

// The fee-note editor on a document in a modal window of its own, without its top panel.
void EseguiDettaglioParcella(qint64 documento);

// The tools entries the fee notes open, by entry name (the shell registers them).
QList<QPair<QString, std::function<bool()>>> VociStrumenti();

}  // namespace feenotes
