#pragma once
// Internal to the net layer: one libcurl easy handle with the settings every
// transfer of the program shares (TLS 1.2 or newer, verification on, the extra CA
// file, time-outs, progress and cancel) and the reading of its outcome.

#include "platform/net/Rete.h"

#include <curl/curl.h>

#include <QByteArray>

namespace net::interno {

enum class Servizio { Posta, Web };

// A libcurl string list, freed with its scope.
struct ListaCurl {
  curl_slist* l = nullptr;
  ListaCurl() = default;
  ~ListaCurl() { curl_slist_free_all(l); }
  ListaCurl(const ListaCurl&) = delete;
  ListaCurl& operator=(const ListaCurl&) = delete;
};

class Curl {
 public:
  Curl();
  ~Curl();
  Curl(const Curl&) = delete;
  Curl& operator=(const Curl&) = delete;

  CURL* h() const { return h_; }
  bool valido() const { return h_ != nullptr; }

  // TLS and time-outs; false when the extra CA file cannot be read.
  bool impostaTls(const OpzioniTls& opzioni, QString* errore);
  void impostaProgresso(const Progresso* progresso);

  // Runs the transfer and tells its outcome for the user.
  RisultatoRete esegui(Servizio servizio, const QString& server);

 private:
  static int suProgresso(void* ud, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow);

  CURL* h_ = nullptr;
  char errbuf_[CURL_ERROR_SIZE] = {};
  QByteArray certificati_;  // must outlive the transfer (CURLOPT_CAINFO_BLOB copies, but keep it simple)
  const Progresso* progresso_ = nullptr;
  bool annullato_ = false;
};

}  // namespace net::interno
