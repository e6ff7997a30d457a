#pragma once
// While it lives, the mail sent by the program trusts the loopback server's test
// certificate as it would a provider's, and gives up a connection after five seconds.
#include "einvoice/MailerFatturaPA.h"
#include "support/ServerDiProva.h"

namespace prova {

struct PostaDiProva {
  PostaDiProva() {
    einvoice::OpzioniTlsPosta().fileCaAggiuntivo = testnet::certificatoDiProva().cert;
    einvoice::OpzioniTlsPosta().secondiConnessione = 5;
  }
  ~PostaDiProva() { einvoice::OpzioniTlsPosta() = {}; }
  PostaDiProva(const PostaDiProva&) = delete;
  PostaDiProva& operator=(const PostaDiProva&) = delete;
};

}  // namespace prova
