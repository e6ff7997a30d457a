#pragma once
// The e-invoice files of a document: the name of a FatturaPA file in its folder,
// whether a client can receive electronic invoices, the reading view of an invoice
// with the style sheet of its date, and the attachments an invoice carries. The XML
// writer and reader belong to the e-invoicing area; these routines only name, show
// and unpack files. A received invoice is outside input: it is read without
// network or DTDs, shown only through the style sheets of the system folder (never
// one the file names), and its attachments land under their bare file names in a
// folder of their own below the installation's temporary folder (TempPath; never
// the system's shared one), written so that no planted link is followed.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace shared {

// The style sheets: the official name an invoice of that date refers to, and the
// file of the system folder that is copied under that name (the studio's variant
// "fatturapa_v1.2.1 QX.xsl" for tipoXsl 1 from version 1.2.1 on; empty when
// tipoXsl asks for no sheet).
QString FoglioStileFatturaPA(const QDate& dataFattura);
QString FoglioStileSistemaFatturaPA(const QDate& dataFattura, int tipoXsl);
// Folder of the schemas and style sheets in the system folder.
QString CartellaSistemaFatturaPA();

// folder + "/IT" + VAT number + "_" + progressive + ".xml" when that file exists
// (files named before progressives were padded), otherwise folder + "/IT" + (tax
// code, or VAT number when empty) + "_" + the progressive padded to 5 + ".xml".
QString NomeFileFatturaPA(const QString& cartella, const QString& progressivo, const QString& partitaIva,
                          const QString& codiceFiscale);
// The same with the studio's numbers read from INTESTAZIONE (the transmitter's
// country and VAT number when a separate transmitter is set).
QString NomeFileFatturaPA(const QString& cartella, const QString& progressivo);
// folder + "/" + country + id + "_" + the five characters of the progressive + ".xml".
QString NomeFileFatturaPATrasmittente(const QString& cartella, const QString& progressivo, const QString& paese,
                                      const QString& identificativo);
// The progressive padded to five characters; from 100000 a letter leads four
// digits ("A0000" ... "Z9999"), as the exchange system's five characters allow.
QString ProgressivoNomeFileFatturaPA(const QString& progressivo);

// "PR": recipient code or PEC present; "PA": office code present; otherwise false.
bool VerificaDestinatarioFatturaPA(const QString& tipoFatturaPA, const QString& codiceIPA,
                                   const QString& codiceIPAPrivati, const QString& pec);
// The subject dataset positioned on the client.
bool VerificaDestinatarioFatturaPA(const db::Table& soggetti);

// The file name an attachment is written under: the name without any folder or
// drive part and without control characters; empty when nothing usable is left.
QString NomeAllegatoFatturaPA(const QString& nomeAttachment);

// Writes the attachments of the first body to TempPath/Allegati/<invoice's name>
// (replacing files of the same name) and appends their paths to the list. Without
// a TempPath nothing is written and the user is told.
void EstraiAllegatiFatturaXML(const QString& fileXml, QStringList& elenco);

// Shows the invoice: puts the style sheet of its date beside the file when missing
// (a sheet already there is never replaced), renders the reading view through the
// system folder's sheet into the temporary folder, offers the attachments and opens
// the view and the attachments the user wants. A missing file does nothing.
void VisualizzaFatturaXML(const QString& fileXml, const QDate& dataFattura, int tipoXsl);
// The same with the studio's choice of sheet read from INTESTAZIONE.TIPOXSLFATTURAELETTRONICA.
void VisualizzaFatturaXML(const QString& fileXml, const QDate& dataFattura);

// The reading view alone: the HTML file written to the temporary folder, or empty
// (with the reason) when the file cannot be read or no sheet applies.
QString VistaFatturaXML(const QString& fileXml, const QDate& dataFattura, int tipoXsl, QString* errore = nullptr);

}  // namespace shared
