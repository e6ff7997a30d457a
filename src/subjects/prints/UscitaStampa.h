#pragma once
// Where the registry's prints go: a PDF in the temporary folder, named through
// NomeDocumentoUscita (an earlier file of that name is replaced), written at once
// and opened with the desktop's PDF viewer. No preview and no printer dialog.

#include "platform/report/Documento.h"

#include <QString>

namespace subjects::prints {

// The PDF "TempPath/<nome>.PDF".
QString FileStampa(const QString& nome);
// Writes and opens it; false, after "Impossibile creare il file …", when it cannot be written.
bool ScriviEApriStampa(const report::Documento& documento, const QString& nome);

}  // namespace subjects::prints
