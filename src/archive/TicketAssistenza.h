#pragma once
// A technical-support ticket sent to the maker's support service: the sign-in (e-mail
// and password in the body of a POST over HTTPS), the attachments packed in one ZIP
// of at most 16 MiB, the multipart form of the ticket, and the mail offered when
// sending fails. The service's address is an installation setting.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/net/Rete.h"

namespace net {
struct ParteModulo;
}

namespace archive {

inline constexpr qint64 DimensioneMassimaTicket = 16777216;  // 16 MiB

// The service's address for a mode ("login", "insert").
QString IndirizzoTicket(const QString& servizio, const QString& modo);
// "email=…&password=…", each value percent-encoded as UTF-8 (RFC 3986 unreserved kept).
QByteArray CorpoLoginTicket(const QString& email, const QString& password);

enum class EsitoLoginTicket { Riuscito, Rifiutato, NessunaConnessione };
// "NOLOGIN" is a refusal; a decimal number (truncated; empty is 0) the customer code;
// anything else, like another status, counts as no connection.
EsitoLoginTicket LeggiRispostaLoginTicket(bool stato200, const QByteArray& corpo, qint64* codiceCliente);

// Signs in; the customer code on success.
EsitoLoginTicket AccediServizioTicket(const QString& servizio, const QString& email, const QString& password, qint64* codiceCliente);

// TempPath "/TICKET_" yyyymmdd "_" HH.mm.ss ".ZIP"
QString NomeFileTicket(const QString& cartella, const QDateTime& quando);
bool DimensioneTicketAmmessa(qint64 byte);
QString TestoTicketTroppoGrande(qint64 byte);
// The names the attachments take in the ZIP: their own, a repeated one as "name (2).ext".
QStringList NomiAllegatiTicket(const QStringList& file);
// Packs the readable attachments; false with the reason when the ZIP cannot be written.
bool CreaZipTicket(const QStringList& file, const QString& zip, QString* errore);
// The "problema" field: program and version, the description, the system information.
QString TestoProblemaTicket(const QString& titoloProgramma, const QString& descrizione, const QString& infoSistema);
// The form of the ticket, in order; "allegato" only when there is a ZIP.
QList<net::ParteModulo> CampiTicket(const QString& email, qint64 codiceCliente, const QString& problema, const QString& zip);

enum class EsitoTicket { Creato, TroppoGrande, ErroreInvio };
struct RisultatoTicket {
  EsitoTicket esito = EsitoTicket::ErroreInvio;
  QString testo;  // the message to show
};
// Packs (when there are attachments), checks the size and posts. The ZIP is removed
// after a ticket made or refused for its size.
// `progresso` follows the upload.
RisultatoTicket InviaTicket(const QString& servizio, const QString& email, qint64 codiceCliente, const QString& problema,
                            const QStringList& allegati, const QString& zip, const net::Progresso& progresso = {});
// The mail offered when sending failed.
QString IndirizzoMailAssistenza(const QString& indirizzo, const QString& titoloProgramma, const QString& infoSistema);

}  // namespace archive
