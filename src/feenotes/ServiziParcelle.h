#pragma once
// What the fee notes lend to the areas below them: call registraServizi() once at
// start-up, before any form is shown.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace feenotes {

void registraServizi();

// The tools entries the fee notes open, by entry name (the shell registers them).
QList<QPair<QString, std::function<bool()>>> VociStrumenti();

}  // namespace feenotes
