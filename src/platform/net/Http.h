#pragma once
// HTTP and HTTPS requests with libcurl, waited for on the calling thread, with
// progress and cancel. Only http and https are spoken, also across redirects;
// HTTPS uses TLS 1.2 or newer with the server's certificate verified.

#include "platform/net/Rete.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

struct RichiestaHttp {
  QString url;
  QList<QPair<QByteArray, QByteArray>> intestazioni;  // extra request headers
  OpzioniTls tls;
  int massimoRedirect = 5;  // 0 = do not follow
};

struct RispostaHttp : RisultatoRete {
  QByteArray corpo;  // empty when the body went to a file
  QByteArray tipoContenuto;
  qint64 lunghezzaContenuto = -1;  // the Content-Length the server announced; -1 none
};

// With a destination file the body is written there, replacing a file of that name
// only when the whole body arrived with a 2xx status.
RispostaHttp HttpGet(const RichiestaHttp& richiesta, const Progresso& progresso = {},
                     const QString& fileDestinazione = {});
RispostaHttp HttpPost(const RichiestaHttp& richiesta, const QByteArray& corpo, const QByteArray& tipoContenuto,
                      const Progresso& progresso = {});

// One part of a multipart/form-data body: a value, or a file sent from disk.
struct ParteModulo {
  QByteArray nome;
  QByteArray valore;
  QString file;         // when set, the part is this file's content
  QByteArray nomeFile;  // the file name the server sees
  QByteArray tipo;      // "text/plain; charset=utf-8", "application/octet-stream"
  QByteArray codifica;  // Content-Transfer-Encoding ("8bit"); empty for none
};
RispostaHttp HttpPostModulo(const RichiestaHttp& richiesta, const QList<ParteModulo>& parti, const Progresso& progresso = {});
// The headers only (HEAD): the status and the announced length.
RispostaHttp HttpHead(const RichiestaHttp& richiesta);
}  // namespace net
