#pragma once
// The printed report of a hypertext search: the rich text laid out on A4 landscape
// pages with 12.7 mm margins, the search's title at the top of every page and
// "Pagina n di m" on the right at the bottom, as a page model of platform/report.

#include "platform/report/Documento.h"

#include <QString>

class QTextDocument;

namespace subjects::ricerca {

// "Risultato della ricerca per "…"" for the text of the search box.
QString TitoloStampa(const QString& testoRicerca);

report::Documento ImpaginaResoconto(const QTextDocument& resoconto, const QString& testoRicerca);

// Writes the PDF named by NomeDocumentoUscita for TempPath + "/Ricerca ipertestuale"
// (asking before an existing one is replaced) and opens it. False when the user
// cancelled or the file could not be written (the message already shown).
bool StampaResoconto(const QTextDocument& resoconto, const QString& testoRicerca, QString* file = nullptr);

}  // namespace subjects::ricerca
