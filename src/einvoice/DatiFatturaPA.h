#pragma once
// Everything the FatturaPA writer reads of one issued document, copied out of the
// archive once: the document, the studio, the client, the parameters, the lines,
// the VAT summary, the VAT codes, the down-payment documents it deducts and the
// attachments. The writer works on this copy only, so it can run (and be tested)
// without a window and without touching the archive.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Session;
}

namespace einvoice {

// One archive row, field names as the SQL names them (upper case, "-" as "_").
class Record {
 public:
  Record() = default;
  explicit Record(const QVariantMap& valori);
  bool vuoto() const { return v_.isEmpty(); }
  QVariant valore(const QString& campo) const;
  QString testo(const QString& campo) const;  // trimmed
  double numero(const QString& campo) const;
  qint64 intero(const QString& campo) const;
  bool vero(const QString& campo) const;      // Boolean fields and "SI"
  QDate data(const QString& campo) const;     // invalid when null
  void imposta(const QString& campo, const QVariant& valore);
  QStringList campi() const { return v_.keys(); }  // SQL names

 private:
  QHash<QString, QVariant> v_;
};

struct CodiceIva {
  double percentuale = 0;
  QString natura;  // TABELLAIVA.NATURAFATT
};

struct AllegatoFatturaPA {
  QString file;  // full path
  QString descrizione;
};

struct DatiFatturaPA {
  Record documento;   // FATTURE
  Record studio;      // INTESTAZIONE
  Record cliente;     // SOGGETTI
  Record parametri;   // PARAMETRI
  QList<Record> righe;      // DETTAGLI of the document in line order
  QList<Record> riepilogo;  // RIEPILOGOIVA of the document in code order
  QHash<QString, CodiceIva> codiciIva;  // TABELLAIVA by code
  QList<Record> acconti;    // FATTURE rows listed in FATTUREACCONTO that exist, in list order
  Record fatturaRiferimento;  // the invoice a credit note refers to, empty when none
  QString paeseCliente = QStringLiteral("IT");  // empty: a foreign client without its country code
  QList<AllegatoFatturaPA> allegati;
};

// "IT" for a client in Italy; abroad (province "EE") the two-letter code of its
// nation field, empty when that holds no such code.
QString PaeseCliente(const Record& cliente);

// Reads the copy for the document; `fatturaRiferimento` is the chosen reference
// invoice (0: none). A client in province "EE" takes its country from the two-letter
// code of its nation field (`sistema` is kept for callers and not needed).
// False, with the reason, when the document or its client is missing.
bool CaricaDatiFatturaPA(db::Session& dati, qint64 documento, qint64 fatturaRiferimento, DatiFatturaPA* out,
                         QString* errore = nullptr, db::Session* sistema = nullptr);

// The ids of a ";"-separated list (FATTUREACCONTO); anything that is not a whole number is skipped.
QList<qint64> IdDaElenco(const QString& elenco);

}  // namespace einvoice
