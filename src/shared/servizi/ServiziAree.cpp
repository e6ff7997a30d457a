/*
 * Holds, for the whole process, the service tables through which areas call each other, the two
 * tax-code functions and the server administrator typed for this run. Each lives in a
 * function-local static built on first call, so start-up order between source files does not
 * matter. The accessors return references to the same object, so an entry filled later reaches
 * callers that ask again.
 */
#include "shared/servizi/ServiziAree.h"

#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziStampe.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/servizi/ServiziFatturaElettronica.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shared/servizi/ServiziCatasto.h"

#include "platform/settings/ImpostazioniInstallazione.h"

#include <utility>

namespace shared {

namespace {
CalcolaCodiceFiscaleFn& calcolo() {
  static CalcolaCodiceFiscaleFn fn;
  return fn;
}
VerificaCodiceFiscaleFn& verifica() {
  static VerificaCodiceFiscaleFn fn;
  return fn;
}
AmministratoreServer& amministratoreSessione() {
  static AmministratoreServer a;
  return a;
}
}  // namespace

// The two sources are never mixed: a typed user with an empty password is not completo(), so both
// fields come from the settings.
AmministratoreServer AmministratoreServerCorrente() {
  const AmministratoreServer installazione{settings::leggi(settings::Chiave::AmministratoreServer).toString(),
                                           settings::leggi(settings::Chiave::PasswordAmministratore).toString()};
  // The one typed for this run was asked because the installation's did not connect.
  return amministratoreSessione().completo() ? amministratoreSessione() : installazione;
}

// A pair with either field empty cancels an earlier one, and the settings count again.
void ImpostaAmministratoreServerPerLaSessione(const AmministratoreServer& a) { amministratoreSessione() = a; }

// Looks only for the password: a user name missing from the settings does not make this true.
bool PasswordAmministratoreMancante() {
  return !amministratoreSessione().completo() && !settings::presente(settings::Chiave::PasswordAmministratore);
}

// More than one area fills this table (the practices set aggiornaSaldoDovutoPratica), so set
// entries one by one: assigning a whole struct would wipe the others.
ServiziContabilita& ServiziAree::contabilita() {
  static ServiziContabilita servizi;
  return servizi;
}

ServiziFattureRicevute& ServiziAree::fattureRicevute() {
  static ServiziFattureRicevute servizi;
  return servizi;
}

ServiziFatturaElettronica& ServiziAree::fatturaElettronica() {
  static ServiziFatturaElettronica servizi;
  return servizi;
}

ServiziTelefonia& ServiziAree::telefonia() {
  static ServiziTelefonia servizi;
  return servizi;
}

ServiziImportazioneArchivi& ServiziAree::importazioneArchivi() {
  static ServiziImportazioneArchivi servizi;
  return servizi;
}

ServiziAzioniRecord& ServiziAree::azioniRecord() {
  static ServiziAzioniRecord servizi;
  return servizi;
}

ServiziRegistroPratiche& ServiziAree::registroPratiche() {
  static ServiziRegistroPratiche servizi;
  return servizi;
}

ServiziPratiche& ServiziAree::pratiche() {
  static ServiziPratiche servizi;
  return servizi;
}

ServiziStampe& ServiziAree::stampe() {
  static ServiziStampe servizi;
  return servizi;
}

ServiziPagineContabili& ServiziAree::pagineContabili() {
  static ServiziPagineContabili servizi;
  return servizi;
}

ServiziParcelle& ServiziAree::parcelle() {
  static ServiziParcelle servizi;
  return servizi;
}

ServiziUfficio& ServiziAree::ufficio() {
  static ServiziUfficio servizi;
  return servizi;
}

ServiziCatasto& ServiziAree::catasto() {
  static ServiziCatasto servizi;
  return servizi;
}

void ServiziAree::registraCalcoloCodiceFiscale(CalcolaCodiceFiscaleFn fn) { calcolo() = std::move(fn); }
void ServiziAree::registraVerificaCodiceFiscale(VerificaCodiceFiscaleFn fn) { verifica() = std::move(fn); }

// Calling an empty std::function throws std::bad_function_call, hence the test first.
QString ServiziAree::calcolaCodiceFiscale(const DatiCodiceFiscale& dati) {
  return calcolo() ? calcolo()(dati) : QString();
}

// Without a verifier even an empty codice passes, so true alone does not prove that a check ran.
bool ServiziAree::verificaCodiceFiscale(const QString& codice) { return verifica() ? verifica()(codice) : true; }

}  // namespace shared
