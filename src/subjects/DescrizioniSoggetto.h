#pragma once
// A subject quoted in prose, as letters and deeds need it: its identity text (name,
// birth or seats, residence, register and tax codes), plainly or as a fragment of
// RTF; the description of its contacts and free fields; its row of a SYLK sheet;
// and the list of several subjects that goes on the clipboard or into a drag.
// Every routine reads one row through a field reader, so the main window's
// SOGGETTI, a query row and a row by position serve alike; none moves a table.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class Table;
}

namespace subjects {

// Reads a field of the row being described (a null or empty value is "not filled").
using LettoreCampo = std::function<QVariant(const QString& campo)>;
LettoreCampo LettoreRigaCorrente(const db::Table& tabella);          // the table's current row
LettoreCampo LettoreRiga(const db::Table& tabella, int posizione);  // a row by position; the current row stays

// The identity text. With `rtf` the name is bold ("\pard\plain\f0\fs20\cf0\b " …
// "\b0") and every value is escaped for RTF (backslash, braces, characters
// beyond ASCII), so a brace or an accented letter in a field never breaks the text.
QString ComponiDescrizioneSoggetto(bool rtf, const LettoreCampo& campo);
QString ComponiDescrizioneSoggetto(bool rtf, const db::Table& tabella);  // its current row

// The identity without the name, then telephones, mobiles, fax, PEC, e-mails and the
// filled free fields under their captions (`didascalie`: CAMPO1 … CAMPO5 of LABEL).
QString ComponiContattiSoggetto(const LettoreCampo& campo, const QStringList& didascalie);

// The nine cells of the subject in row `riga` of a SYLK sheet, one "C;Y…;X…;K"…"" line
// each, CR LF ended. Double quotes are removed from the values and ";" is doubled,
// as SYLK reads a single ";" as the end of the cell.
QString ComponiRigaSYLK(int riga, const LettoreCampo& campo);

// The text of the selected subjects: one as its description and a blank; several as
// "- " + description + ";" lines, the one before last ending " e", the last ".",
// each line closed by `finePara` (CR LF for plain text, "\par " for RTF).
QString ComponiElencoDescrizioni(const QStringList& descrizioni, const QString& finePara = QStringLiteral("\r\n"));

// What a drag or the clipboard carries for the rows at `posizioni` (in that order):
// the plain list, the RTF document and the SYLK sheet.
struct TestiSoggetti {
  QString testo;
  QString rtf;
  QString sylk;
};
TestiSoggetti ComponiTestiSoggetti(const db::Table& tabella, const QList<int>& posizioni);
// The plain list of the rows at `posizioni` (ComponiTestoSoggettiSelezionati).
QString ComponiTestoSoggettiSelezionati(const db::Table& tabella, const QList<int>& posizioni);

// RTF text of a plain value: "\", "{", "}" escaped, characters beyond ASCII as \uN?.
QString TestoRtf(const QString& testo);

}  // namespace subjects
