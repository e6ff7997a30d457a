#pragma once
// The reader of a received FatturaPA file for the cash book: the supplier (from
// CedentePrestatore only), the header of the first body and the sums of its VAT
// summaries, written as one row each into two work tables with the definitions of
// SOGGETTI and FATTURE, which the cash-book purchase editor then shows. No document
// lines are read. The file is parsed without network, DTDs or entities, and the
// style sheet it names is only reported, never loaded.

#include <QString>
#include <QVariantMap>

namespace db {
class Session;
}

namespace accounting::pagine {

inline constexpr const char* TabellaFatturaXml = "TMPFTR_FE_1_MEM";
inline constexpr const char* TabellaSoggettoXml = "TMPSOG_FE_1_MEM";

struct FatturaRicevuta {
  bool letta = false;          // a supplier VAT number and a body were found
  QString foglioStile;         // the style sheet the file names, "fatturapa_v1.2.1.xsl" when none
  QString pivaCommittente;     // the buyer's VAT number, empty when missing
  QVariantMap soggetto;        // SOGGETTI fields of the supplier (dictionary names)
  QVariantMap documento;       // FATTURE fields of the document
  QString errore;              // why the file could not be read (not XML, truncated …)
  qint64 idDocumento = 0;      // the document's IDUNICO in the work table, once written
};

// The sex a fiscal code says: the birth day (characters 10 and 11, homocode letters
// read as digits) below 32 "MASCHILE", else "FEMMINILE"; empty when not a number.
QString SessoDaCodiceFiscale(const QString& codiceFiscale);

// Reads the file: the fields as the mappings give them, without the supplier's code.
FatturaRicevuta LeggiFileFatturaElettronica(const QString& file);

// LeggiFatturaElettronica: reads the file and appends the supplier and, when read, the
// document to the two work tables (made when missing). CODICECLIENTE is the code of the
// subject that has the supplier's VAT number, or the negative of the work row's CODICE
// when none has (a new supplier). True when a document row was written.
bool LeggiFatturaElettronica(db::Session& dati, const QString& file, FatturaRicevuta* letta, QString* errore = nullptr);

// Drops the two work tables.
void EliminaTabelleFatturaXml(db::Session& dati);

}  // namespace accounting::pagine
