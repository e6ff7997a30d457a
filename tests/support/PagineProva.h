#pragma once
// Checks on a composed report's own page model, for what a reader of the page sees.

#include "platform/report/Documento.h"

#include <QStringList>

namespace testsupport {

// Every text of the page whose glyphs (ascent to descent of its font) a horizontal
// rule crosses: "text at y mm". Empty when every rule passes above or below the texts.
QStringList RegoleSulTesto(const report::Pagina& pagina);
// The same over every page of the document, each entry prefixed by "p. n: ".
QStringList RegoleSulTesto(const report::Documento& documento);

}  // namespace testsupport
