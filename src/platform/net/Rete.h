#pragma once
// What the mail and HTTP clients share: the outcome of a transfer, told to the user
// in one Italian sentence with libcurl's own detail kept apart, the progress
// callback, and the TLS settings (TLS 1.2 or newer, certificates always verified).

#include <QString>
#include <functional>

namespace net {

// Bytes done and total (0 when unknown); false cancels the transfer.
using Progresso = std::function<bool(qint64 fatto, qint64 totale)>;

enum class EsitoRete {
  Riuscito,
  ServerIrraggiungibile,  // name not resolved, connection refused, time-out
  TlsRifiutato,           // TLS required and not offered, handshake or certificate failure
  AutenticazioneFallita,
  DestinatarioRifiutato,
  MittenteRifiutato,
  ErroreServer,           // an HTTP status outside 2xx, another refusal of the server
  Annullato,
  ImpostazioniErrate,     // refused before connecting (e.g. a password over a plain connection)
  Altro,
};

struct RisultatoRete {
  EsitoRete esito = EsitoRete::Altro;
  QString errore;     // for the user, Italian
  QString dettaglio;  // libcurl's message and the server's last reply, for the details
  long codiceRisposta = 0;  // last SMTP or HTTP reply code
  bool ok() const { return esito == EsitoRete::Riuscito; }
};

struct OpzioniTls {
  // A PEM file of certificates trusted besides the system's ones (a studio's own
  // mail server, the tests' self-signed certificate). Empty = system only.
  QString fileCaAggiuntivo;
  int secondiConnessione = 30;  // time allowed to connect
  int secondiInattivita = 60;   // a transfer slower than 1 byte/s for this long fails
};

}  // namespace net
