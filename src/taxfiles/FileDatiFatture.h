#pragma once
// The invoice-data communication as the agency's DAT20 XML supply (schema 2.0):
// a file of issued documents (DTE), of received ones (DTR) or a cancellation
// (ANN), from the work tables. What is missing for the agency is recorded in
// ERRORI as the file is written; the file is written all the same.

#include <QDate>
#include <QString>

namespace xml {
class Documento;
}

namespace taxfiles {

class DatiFatture;

inline const QString kNamespaceDatiFatture = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v2.0");
inline const QString kNamespaceSchemaW3C = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kFoglioStileDatiFatture = QStringLiteral("datifattura_vDAT20.xsl");

// The progressive's letter of a kind: "E", "R", "A" (empty for an unknown kind).
QString LetteraDatiFatture(const QString& tipo);

// The supply of one kind from the tables; ERRORI is emptied first and gets the
// anomalies met. `altroSoggetto`: the declarant type is "Altro soggetto". The
// progressive (without the kind's letter) is the tables' unless one is given.
xml::Documento DocumentoDatiFatture(DatiFatture& tabelle, const QString& tipo, bool altroSoggetto,
                                    const QString& progressivo = {});

// folder/IT<sender>_DF_<progressive><letter>.xml
QString NomeFileDatiFatture(const QString& cartella, const QString& mittente, const QString& progressivo,
                            const QString& tipo);

// The sender: the declarant's tax code for "Altro soggetto", else the taxpayer's VAT number.
QString MittenteDatiFatture(DatiFatture& tabelle, bool altroSoggetto);

// Writes the kind's file into TempPath, once the agency's schema accepts it (else
// the element and the reason are said and no file is made), asking before it
// replaces a file of the same name (on No it takes a free progressive), and runs the
// completion: the anomaly report when the user wants it, the style sheet's copy, the
// offer to open the file. The file's path, empty when none was written.
QString CreaFileDatiFatture(DatiFatture& tabelle, const QString& tipo, bool altroSoggetto);

}  // namespace taxfiles
