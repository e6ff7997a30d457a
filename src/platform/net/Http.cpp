#include "platform/net/Http.h"

#include "platform/file/FileSicuro.h"
#include "platform/net/Curl.h"

#include <QUrl>

#include <QFile>

namespace net {

namespace {

struct Ricezione {
  QByteArray* memoria = nullptr;
  scrittura::FileSicuro* file = nullptr;
  bool erroreScrittura = false;
};

size_t ricevi(char* dati, size_t dimensione, size_t n, void* ud) {
  auto* r = static_cast<Ricezione*>(ud);
  const size_t quanti = dimensione * n;
  if (r->file) {
    if (r->file->device()->write(dati, static_cast<qint64>(quanti)) != static_cast<qint64>(quanti)) {
      r->erroreScrittura = true;
      return 0;  // stops the transfer
    }
  } else {
    r->memoria->append(dati, static_cast<qsizetype>(quanti));
  }
  return quanti;
}

RispostaHttp esegui(const RichiestaHttp& richiesta, const QByteArray* corpoPost, const QByteArray& tipoContenuto,
                    const Progresso& progresso, const QString& fileDestinazione, bool soloIntestazioni = false,
                    const QList<ParteModulo>* modulo = nullptr) {
  RispostaHttp risposta;
  const QUrl url(richiesta.url);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    risposta.esito = EsitoRete::ImpostazioniErrate;
    risposta.errore = QStringLiteral("L'indirizzo %1 non è un indirizzo web valido").arg(richiesta.url);
    return risposta;
  }
  interno::Curl curl;
  QString errore;
  if (!curl.valido() || !curl.impostaTls(richiesta.tls, &errore)) {
    risposta.esito = EsitoRete::ImpostazioniErrate;
    risposta.errore = errore.isEmpty() ? QStringLiteral("Impossibile inizializzare il client web") : errore;
    return risposta;
  }
  CURL* h = curl.h();
  const QByteArray u = url.toEncoded();
  curl_easy_setopt(h, CURLOPT_URL, u.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, richiesta.massimoRedirect > 0 ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(richiesta.massimoRedirect));
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");

  interno::ListaCurl intestazioni;
  for (const auto& [nome, valore] : richiesta.intestazioni)
    intestazioni.l = curl_slist_append(intestazioni.l, QByteArray(nome + ": " + valore).constData());
  const QByteArray tipo = "Content-Type: " + tipoContenuto;
  if (corpoPost) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpoPost->constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpoPost->size()));
    if (!tipoContenuto.isEmpty()) intestazioni.l = curl_slist_append(intestazioni.l, tipo.constData());
  }
  if (intestazioni.l) curl_easy_setopt(h, CURLOPT_HTTPHEADER, intestazioni.l);
  if (soloIntestazioni) curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  // multipart/form-data (RFC 7578): the parts in the order given.
  struct Mime {
    curl_mime* m = nullptr;
    ~Mime() {
      if (m) curl_mime_free(m);
    }
  } mime;
  QList<QByteArray> percorsi;  // alive until the transfer ends
  if (modulo) {
    mime.m = curl_mime_init(h);
    for (const ParteModulo& p : *modulo) {
      curl_mimepart* parte = curl_mime_addpart(mime.m);
      curl_mime_name(parte, p.nome.constData());
      if (!p.file.isEmpty()) {
        percorsi.append(QFile::encodeName(p.file));
        if (curl_mime_filedata(parte, percorsi.last().constData()) != CURLE_OK) {
          risposta.esito = EsitoRete::ImpostazioniErrate;
          risposta.errore = QStringLiteral("Impossibile leggere il file %1").arg(p.file);
          return risposta;
        }
        if (!p.nomeFile.isEmpty()) curl_mime_filename(parte, p.nomeFile.constData());
      } else {
        curl_mime_data(parte, p.valore.constData(), size_t(p.valore.size()));
      }
      if (!p.tipo.isEmpty()) curl_mime_type(parte, p.tipo.constData());
      if (!p.codifica.isEmpty()) curl_mime_encoder(parte, p.codifica.constData());
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.m);
  }

  // A download never writes through a link planted at its name.
  scrittura::FileSicuro file(fileDestinazione);
  Ricezione ricezione{&risposta.corpo, nullptr};
  if (!fileDestinazione.isEmpty()) {
    QString motivo;
    if (!file.open(&motivo)) {
      risposta.esito = EsitoRete::ImpostazioniErrate;
      risposta.errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(fileDestinazione, motivo);
      return risposta;
    }
    ricezione.file = &file;
  }
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ricevi);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &ricezione);
  curl.impostaProgresso(&progresso);

  static_cast<RisultatoRete&>(risposta) = curl.esegui(interno::Servizio::Web, url.host());
  char* ct = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct) risposta.tipoContenuto = ct;
  curl_off_t lunghezza = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &lunghezza) == CURLE_OK) risposta.lunghezzaContenuto = lunghezza;

  if (ricezione.erroreScrittura) {
    risposta.esito = EsitoRete::Altro;
    risposta.errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(fileDestinazione, file.device()->errorString());
  } else if (risposta.ok() && (risposta.codiceRisposta < 200 || risposta.codiceRisposta > 299)) {
    risposta.esito = EsitoRete::ErroreServer;
    risposta.errore = QStringLiteral("Il server %1 ha risposto con l'errore %2").arg(url.host()).arg(risposta.codiceRisposta);
    risposta.dettaglio = QString::fromUtf8(risposta.corpo.left(500));
  }
  if (ricezione.file) {
    QString motivo;
    if (risposta.ok() && !file.commit(&motivo)) {
      risposta.esito = EsitoRete::Altro;
      risposta.errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(fileDestinazione, motivo);
    } else if (!risposta.ok()) {
      file.cancel();
    }
  }
  return risposta;
}

}  // namespace

RispostaHttp HttpGet(const RichiestaHttp& richiesta, const Progresso& progresso, const QString& fileDestinazione) {
  return esegui(richiesta, nullptr, {}, progresso, fileDestinazione);
}

RispostaHttp HttpPost(const RichiestaHttp& richiesta, const QByteArray& corpo, const QByteArray& tipoContenuto,
                      const Progresso& progresso) {
  return esegui(richiesta, &corpo, tipoContenuto, progresso, {});
}

RispostaHttp HttpHead(const RichiestaHttp& richiesta) { return esegui(richiesta, nullptr, {}, {}, {}, true); }

RispostaHttp HttpPostModulo(const RichiestaHttp& richiesta, const QList<ParteModulo>& parti, const Progresso& progresso) {
  return esegui(richiesta, nullptr, {}, progresso, {}, false, &parti);
}

}  // namespace net
