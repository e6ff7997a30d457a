#pragma once
// Corrections of passages in the archive's text models. A model (".roviv") is a
// ROVIV document (older ones, saved as bare HTML, are read too); the search works on the document's
// text, so a passage split across two formats is found, and the replacement takes
// the format of the passage's first character. Each occurrence present before the
// call is replaced once, also when the replacement contains the search text.

#include "shared/documenti/DocumentiTesto.h"

#include <QString>
#include <QStringList>

class QTextDocument;

namespace archive {

// Replaces in the document; the number of occurrences replaced.
int SostituisciTestoDocumento(QTextDocument& documento, const QString& cerca, const QString& sostituisci);

// Reads a model through the program's text-document routines: the whole document
// (header, footer, page) and its page record. False after "Errore durante
// l'apertura " + the file with the reason.
bool ApriModello(const QString& file, shared::SuperficieTesto& modello, shared::RecordPagina& record);
// Writes it back in the format its name asks for (a ".roviv" as ROVIV, an old bare
// HTML one included); false after "Errore nel salvare il file " + the file.
bool SalvaModello(const QString& file, shared::SuperficieTesto& modello, shared::RecordPagina& record);

// For each model (a path below the archive's MODELLI folder beginning with a
// backslash, as "\Disciplinari\Incarico professionale geometri.roviv"): opened,
// corrected, saved in place. A model the archive does not have is skipped; one that
// cannot be read shows "Errore durante l'apertura " and its path and is left alone;
// nothing stops the caller. A small
// window names the model being worked on while a screen is there.
void EseguiAggiornaTestiBase(const QStringList& testiBase, const QString& cerca, const QString& sostituisci);

// The file of a model path below the MODELLI folder of the archive's file folder.
QString FileModello(const QString& cartellaFile, const QString& percorsoModello);

}  // namespace archive
