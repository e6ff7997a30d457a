#pragma once
// The periodic VAT settlement communication as the agency's IVP18 XML supply: the
// frontispiece from the first row of LIQUIDAZIONEIVA and one module per row.

#include <QDate>
#include <QString>

namespace db {
class Table;
}
namespace xml {
class Documento;
}

namespace taxfiles {

inline const QString kNamespaceIVP = QStringLiteral("urn:www.agenziaentrate.gov.it:specificheTecniche:sco:ivp");
inline const QString kNamespaceFirma = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// "IVP18" from 2018 on, "IVP" and the year's last two digits before.
QString CodiceFornituraIVP(const QString& annoImposta);

// The supply from the table's rows (the table is left on its first row); the
// producer's tax code is written only when given.
xml::Documento DocumentoIVP(db::Table& liquidazione, bool trimestrale, const QString& codiceProduttore);

// folder/IT<tax code>_LI_<month><day><quarter>.xml, month and day of `oggi`.
QString NomeFileIVP(const QString& cartella, const QString& codiceFiscale, const QString& trimestre, const QDate& oggi);

// Writes the supply into TempPath once the agency's schema accepts it (else the
// element and the reason are said and no file is made), asking before it replaces a
// file of the same name (on No it takes a free progressive), and tells the user its
// name and folder, or that it could not be written; the file's path, empty when none
// was written.
QString CreaFileIVP(db::Table& liquidazione, bool trimestrale);

}  // namespace taxfiles
