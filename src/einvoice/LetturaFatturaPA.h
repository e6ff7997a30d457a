#pragma once
// A received FatturaPA file read into proposed records: the supplier (SOGGETTI
// fields), and for every body of the file a purchase document (FATTURE fields)
// with its lines (DETTAGLI fields), pension-fund blocks first. The file is outside
// input: it is read without network, DTDs or entities and refused above the size
// limit; its style-sheet name is kept only when it names a sheet of the system
// folder. Nothing is written to the archive here.

#include "einvoice/DatiFatturaPA.h"

#include <QList>
#include <QString>

namespace db {
class Session;
}
namespace xml {
class Documento;
}

namespace einvoice {

// Why a file without the supplier's VAT number is not read (the import skips it silently).
inline constexpr const char* SenzaPartitaIvaFornitore = "Partita IVA del fornitore non indicata nel file";

struct DocumentoRicevuto {
  Record documento;     // FATTURE fields of the purchase document
  QList<Record> righe;  // DETTAGLI fields, in order
};

struct FatturaRicevuta {
  Record fornitore;       // SOGGETTI fields; CODICE is the archive's supplier, 0 when new
  QList<DocumentoRicevuto> documenti;  // one per body of the file
  QString foglioStile;    // the href of the file, a sheet of the system folder, or "fatturapa_v1.2.1.xsl"
  QString pivaCommittente;
};

// The description of a TipoCassa code of the official list ("TC04" ...), empty for any other text.
QString DescrizioneTipoCassa(const QString& codice);
// "MASCHILE" or "FEMMINILE" from characters 10-11 of a tax code, after undoing the
// letters that replace digits in homocode codes; empty when they are no number.
QString SessoDaCodiceFiscale(const QString& codiceFiscale);
// "Nota di credito da fornitore" for TD04 and TD08, "Fattura passiva" otherwise.
QString TipoDocumentoDaTD(const QString& codice);
// The VAT code of a nature: N1 "E15", N3 "E08", N4 "E10", N6 "RC" (reverse charge),
// N2, N5 and N7 none; `precedente` for any other text.
QString CodiceIVADaNatura(const QString& natura, const QString& precedente = {});

// Reads the document; `dati` gives the existing supplier and the VAT codes.
// False, with the reason, when the file has no supplier VAT number.
bool LeggiFatturaXML(const xml::Documento& documento, db::Session& dati, FatturaRicevuta* out, QString* errore = nullptr);
// The same from a file (plain XML). False with an Italian message when it cannot be read.
bool LeggiFatturaXML(const QString& file, db::Session& dati, FatturaRicevuta* out, QString* errore = nullptr);

}  // namespace einvoice
