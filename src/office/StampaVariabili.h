#pragma once
// The PDF list of the template variables, "Tabella Variabili": each category's
// name, then its variables without a question (name and definition) and those
// with one (name, question, default answer), in boxed rows whose long texts wrap
// over as many lines as they need, a row split across pages closed and reopened;
// the grey title with the studio's line on every page and "Pagina n di N" below.

#include "platform/report/Documento.h"

#include <QString>

namespace db {
class Session;
}

namespace office {

// Draws every variable of the archive, the main window's progress bar over the
// rows; false with the reason in `errore`.
bool DisegnaTabellaVariabili(db::Session& dati, report::Documento* documento, QString* errore);

}  // namespace office
