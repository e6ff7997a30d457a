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
};

// With a destination file the body is written there, replacing a file of that name
// only when the whole body arrived with a 2xx status.
RispostaHttp HttpGet(const RichiestaHttp& richiesta, const Progresso& progresso = {},
                     const QString& fileDestinazione = {});
RispostaHttp HttpPost(const RichiestaHttp& richiesta, const QByteArray& corpo, const QByteArray& tipoContenuto,
                      const Progresso& progresso = {});

}  // namespace net
