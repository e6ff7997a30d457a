#pragma once
// The spreadsheet output of a fee note. A template workbook holds, in the cells of
// its first sheet, the words of a small language: field words ("#FATTURE.DATA",
// "#SOGGETTI.NOME", "#RIEPILOGOIVA.IMPONIBILE1", "#INTESTAZIONE.IBANSPAZIATO"),
// block words that turn one template row into one row per detail line or advance
// ("$ONORARI.DESCRIZIONE", "$ACCONTI.IMPORTOSPESE") and "&LOGO", the studio's
// picture. The template is filled in place and saved under another name: styles,
// widths and everything not touched stay as the template has them. Cells are
// copied in memory (never through the clipboard) and amounts are numeric cells.

#include <QString>

namespace printing {

class DatiDocumento;

// Fills the template with the document and writes the output; the output is
// written only when the whole fill went through. False with the reason.
bool CompilaParcellaXLS(const DatiDocumento& dati, const QString& cNomeModello, const QString& cNomeModelloComposto,
                        QString* errore = nullptr);

// The entry of the print dialog: reads the document from the archive, fills the
// template and, with `lEseguiXLS`, opens the output in the studio's spreadsheet program.
bool EseguiParcellaXLS(qint64 nIDFattura, const QString& cNomeModello, const QString& cNomeModelloComposto, bool lEseguiXLS,
                       QString* errore = nullptr);

}  // namespace printing
