#include "platform/net/Curl.h"

#include <QFile>
#include <mutex>

namespace net::interno {

namespace {

void inizializzaCurl() {
  static std::once_flag una;
  std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray leggiFile(const QString& percorso, bool* ok) {
  QFile f(percorso);
  *ok = f.open(QIODevice::ReadOnly);
  return *ok ? f.readAll() : QByteArray();
}

}  // namespace

Curl::Curl() {
  inizializzaCurl();
  h_ = curl_easy_init();
  if (!h_) return;
  curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, errbuf_);
  curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
}

Curl::~Curl() {
  if (h_) curl_easy_cleanup(h_);
}

bool Curl::impostaTls(const OpzioniTls& opzioni, QString* errore) {
  curl_easy_setopt(h_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(opzioni.secondiConnessione));
  curl_easy_setopt(h_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(opzioni.secondiInattivita));
  if (opzioni.fileCaAggiuntivo.isEmpty()) return true;

  bool ok = false;
  const QByteArray aggiuntivi = leggiFile(opzioni.fileCaAggiuntivo, &ok);
  if (!ok || !aggiuntivi.contains("-----BEGIN CERTIFICATE-----")) {
    if (errore) *errore = QStringLiteral("Il file dei certificati %1 non è leggibile").arg(opzioni.fileCaAggiuntivo);
    return false;
  }
  // The extra certificates are trusted together with the system's bundle, not instead of it.
  char* predefinito = nullptr;
  curl_easy_getinfo(h_, CURLINFO_CAINFO, &predefinito);
  bool letto = false;
  certificati_ = predefinito ? leggiFile(QFile::decodeName(predefinito), &letto) : QByteArray();
  certificati_ += '\n';
  certificati_ += aggiuntivi;
  curl_blob blob{certificati_.data(), static_cast<size_t>(certificati_.size()), CURL_BLOB_COPY};
  curl_easy_setopt(h_, CURLOPT_CAINFO_BLOB, &blob);
  return true;
}

void Curl::impostaProgresso(const Progresso* progresso) {
  progresso_ = progresso;
  curl_easy_setopt(h_, CURLOPT_XFERINFOFUNCTION, &Curl::suProgresso);
  curl_easy_setopt(h_, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(h_, CURLOPT_NOPROGRESS, 0L);
}

int Curl::suProgresso(void* ud, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
  auto* self = static_cast<Curl*>(ud);
  if (!self->progresso_ || !*self->progresso_) return 0;
  if (!(*self->progresso_)(static_cast<qint64>(dlnow + ulnow), static_cast<qint64>(dltotal + ultotal))) {
    self->annullato_ = true;
    return 1;
  }
  return 0;
}

RisultatoRete Curl::esegui(Servizio servizio, const QString& server) {
  RisultatoRete r;
  errbuf_[0] = '\0';
  annullato_ = false;
  const CURLcode c = curl_easy_perform(h_);
  curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &r.codiceRisposta);
  const QString dettaglioCurl = QString::fromUtf8(errbuf_[0] ? errbuf_ : curl_easy_strerror(c));
  r.dettaglio = QStringLiteral("%1 (codice %2)").arg(dettaglioCurl).arg(static_cast<int>(c));
  if (r.codiceRisposta) r.dettaglio += QStringLiteral(", ultima risposta del server: %1").arg(r.codiceRisposta);
  const bool posta = servizio == Servizio::Posta;
  const QString ilServer = posta ? QStringLiteral("il server di posta %1").arg(server) : QStringLiteral("il server %1").arg(server);
  const QString delServer = posta ? QStringLiteral("del server di posta %1").arg(server) : QStringLiteral("del server %1").arg(server);

  switch (c) {
    case CURLE_OK:
      r.esito = EsitoRete::Riuscito;
      r.dettaglio.clear();
      return r;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      r.esito = EsitoRete::ServerIrraggiungibile;
      r.errore = QStringLiteral("Impossibile raggiungere %1: controllare il nome e la porta del server e la connessione di rete").arg(ilServer);
      return r;
    case CURLE_USE_SSL_FAILED:
      r.esito = EsitoRete::TlsRifiutato;
      r.errore = QStringLiteral("Il server di posta %1 non consente una connessione protetta (TLS): "
                                "il messaggio non è stato inviato per non trasmettere dati in chiaro").arg(server);
      return r;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      r.esito = EsitoRete::TlsRifiutato;
      r.errore = QStringLiteral("Il certificato %1 non è valido o non è attendibile: connessione protetta rifiutata").arg(delServer);
      return r;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CERTPROBLEM:
      r.esito = EsitoRete::TlsRifiutato;
      r.errore = QStringLiteral("La connessione protetta (TLS 1.2 o successivo) con %1 non è riuscita").arg(ilServer);
      return r;
    case CURLE_LOGIN_DENIED:
      r.esito = EsitoRete::AutenticazioneFallita;
      r.errore = QStringLiteral("Autenticazione non riuscita presso %1: controllare nome utente e password").arg(ilServer);
      return r;
    case CURLE_ABORTED_BY_CALLBACK:
      r.esito = EsitoRete::Annullato;
      r.errore = QStringLiteral("Operazione annullata");
      return r;
    default:
      break;
  }
  if (annullato_) {
    r.esito = EsitoRete::Annullato;
    r.errore = QStringLiteral("Operazione annullata");
  } else if (posta && dettaglioCurl.startsWith(QLatin1String("RCPT"))) {
    r.esito = EsitoRete::DestinatarioRifiutato;
    r.errore = QStringLiteral("Il server di posta %1 ha rifiutato il destinatario del messaggio: controllare l'indirizzo").arg(server);
  } else if (posta && dettaglioCurl.startsWith(QLatin1String("MAIL"))) {
    r.esito = EsitoRete::MittenteRifiutato;
    r.errore = QStringLiteral("Il server di posta %1 ha rifiutato l'indirizzo del mittente").arg(server);
  } else if (c == CURLE_GOT_NOTHING || c == CURLE_RECV_ERROR || c == CURLE_SEND_ERROR) {
    r.esito = r.codiceRisposta >= 400 ? EsitoRete::ErroreServer : EsitoRete::ServerIrraggiungibile;
    r.errore = r.codiceRisposta >= 400 ? QStringLiteral("Il server %1 ha rifiutato la richiesta").arg(server)
                                       : QStringLiteral("La comunicazione con %1 si è interrotta").arg(ilServer);
  } else {
    r.esito = EsitoRete::Altro;
    r.errore = posta ? QStringLiteral("Invio del messaggio non riuscito") : QStringLiteral("Comunicazione con %1 non riuscita").arg(ilServer);
  }
  return r;
}

}  // namespace net::interno
