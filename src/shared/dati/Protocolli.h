#pragma once
// Protocol numbers of the register of actions, contacts and protocols, and the
// documents dropped onto a protocol. Every area that writes a numbered REGISTRO row
// (the register itself, practices, purchase invoices, sent mail, engagement
// documents, resources) takes its number here, on its own session and inside the
// transaction that writes the row, so a number is never given twice: the counter is
// advanced under the archive's write lock and a number a row already holds is passed
// over. The archive's unique index on the non-empty REGISTRO.PROTOCOLLO values is
// the last guard.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace db {
class Session;
}

namespace shared {

// "IN-2021-000125": direction, the year and the counter padded to six digits (a
// longer counter is written whole).
QString CodiceProtocollo(const QString& direzione, int anno, qint64 numero);

// Advances the counter PROTOCOLLI + direzione ("IN" or "OUT") of PROGRESSIVI on `s`
// and gives the protocol number of the year of `data`; numbers REGISTRO already
// holds are passed over. The caller holds the transaction that stores the number
// (one is opened when none is running, and committed with the number). Empty on
// failure, *errore saying why.
QString PrendiNumeroProtocollo(db::Session& s, const QString& direzione, const QDate& data, QString* errore = nullptr);

// The unique index on the non-empty protocol numbers (made when missing).
bool IndiceProtocolliUnici(db::Session& s, QString* errore = nullptr);

// What a drop onto the register carries: files (copied by name) and mail items
// (".eml" files and message/rfc822 data, named after their subject).
struct DocumentiRilasciati {
  QStringList file;
  QList<QByteArray> messaggi;
  bool vuoto() const { return file.isEmpty() && messaggi.isEmpty(); }
};
// Whether the data offer files or mail items the register stores.
bool RilascioAccettabile(const QMimeData& dati);
DocumentiRilasciati LeggiRilascio(const QMimeData& dati);

// The header "Subject:" of a message (folded lines joined, RFC 2047 words
// decoded), fit for a file name; "E-mail" when there is none.
QString NomeMessaggio(const QByteArray& messaggio);
// The RFC 2047 encoded words of a header value decoded ("=?UTF-8?Q?n=C2=B0?=" → "n°").
QString DecodificaIntestazione(const QByteArray& valore);

// Stores the documents in the protocol folder: a file already present under a name
// stays and the dropped one is skipped; a message becomes "<subject>.eml", or the
// first free "<subject> (n).eml". The number of files written.
int ArchiviaDocumentiRilasciati(const QString& cartella, const DocumentiRilasciati& documenti);

}  // namespace shared
