#pragma once
// Values fitted to the element types of the FatturaPA schema before they are
// written: "Latin" texts keep Latin-1 only, the others Basic Latin only, every text
// is cut to its element's length, amounts have two decimals and a dot. A value that
// cannot be fitted is reported by the caller; these routines never invent one.

#include <QDate>
#include <QString>

namespace einvoice {

// Fixed notation with two decimals, "." as separator, no grouping: 1234.5 -> "1234.50".
QString FormattaImportoXML(double importo);
QString FormattaDataXML(const QDate& data);  // "yyyy-mm-dd"

// A text for a Latin-1 element: typographic dashes, ellipsis and quotes mapped to
// their plain forms, line breaks and tabs to blanks, anything beyond Latin-1
// dropped; trimmed and cut to `lunghezza` characters (0: no limit).
QString TestoLatino(const QString& testo, int lunghezza);
// A text for a Basic Latin element: as above, then accented letters spelt with a
// following apostrophe ("à" -> "a'"), other letters reduced to their base letter,
// the rest dropped.
QString TestoBase(const QString& testo, int lunghezza);
// A telephone or fax number without blanks, when it has 5 to 12 characters; empty otherwise.
QString TelefonoXML(const QString& numero);
// The postcode when it is five digits once blanks are removed; empty otherwise.
QString CapXML(const QString& cap);
// A province or country code in capitals without blanks.
QString SiglaXML(const QString& sigla);
// A title of 2 to 10 Basic Latin characters; empty when it cannot be one.
QString TitoloXML(const QString& titolo);

// The subject and descriptions cleaned as the writer does: CR LF pairs to one blank,
// "€" to "Euro", typographic apostrophe and double quotes to plain ones; with
// `riduciSpazi` runs of blanks become one.
QString PulisciTestoFatturaPA(const QString& testo, bool riduciSpazi);

}  // namespace einvoice
