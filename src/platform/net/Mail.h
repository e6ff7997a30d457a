#pragma once
// Ordinary and certified mail (PEC) over SMTP with libcurl. A message is composed
// here as RFC 5322/MIME text (UTF-8 subject and body, Base64 attachments); the bytes
// sent are exactly the bytes a caller saves as the ".eml" copy. A password travels
// only inside TLS: implicit TLS ("smtps://", PEC on port 465) or the STARTTLS
// upgrade; a server that does not offer TLS when it is required is refused.

#include "platform/net/Rete.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace net {

enum class SicurezzaSmtp {
  Nessuna,         // plain SMTP: allowed only without authentication
  StartTls,        // plain connection upgraded with STARTTLS, upgrade required
  TlsImplicito,    // encrypted from the start (smtps)
};

struct ServerSmtp {
  QString host;
  int porta = 0;  // 0 = the default port of the mode (25, or 465 for implicit TLS)
  SicurezzaSmtp sicurezza = SicurezzaSmtp::StartTls;
  bool autenticazione = false;
  QString utente;
  QString password;
  OpzioniTls tls;
};

struct MessaggioMail {
  QString mittente;         // address only ("studio@example.it")
  QString nomeMittente;     // optional display name
  QStringList destinatari;  // addresses
  QString oggetto;
  QString corpo;            // plain text
  QString corpoHtml;        // an HTML page instead of the plain text: a multipart/related message
  QStringList allegati;     // file paths
  QDateTime data;           // empty = now
};

// The message as it goes on the wire, CR LF line ends. False (with the reason)
// when an attachment cannot be read or an address is not usable.
bool ComponiMessaggio(const MessaggioMail& m, QByteArray* testo, QString* errore = nullptr);

// Sends an already composed message to the recipients of the envelope.
RisultatoRete InviaMessaggio(const ServerSmtp& server, const QString& mittente, const QStringList& destinatari,
                             const QByteArray& messaggio, const Progresso& progresso = {});

// Composes and sends; the composed bytes go to *inviato for the ".eml" copy.
RisultatoRete InviaMail(const ServerSmtp& server, const MessaggioMail& m, QByteArray* inviato = nullptr,
                        const Progresso& progresso = {});

// Writes the copy of a sent message, replacing a file of that name.
bool SalvaMessaggioEml(const QByteArray& messaggio, const QString& percorso, QString* errore = nullptr);

// A plain address (no display name, no angle brackets, no spaces or line breaks).
bool IndirizzoValido(const QString& indirizzo);

}  // namespace net
