#pragma once
// Services that higher areas lend to the shared library and to each other, and the
// one door to every other contract of this folder. Shared cannot link the areas
// above it, so each area registers its implementations at start-up (the subjects
// area from subjects::registraServizi(), the others from their own
// registraServizi()) and the shared routines and the other areas call them
// through here. Until an area registers, the defaults do nothing: the tax
// code computes to the empty text and every code passes the check, so no
// message is shown for a check nobody can make.

#include "shared/servizi/ServiziRegistroPratiche.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "shared/servizi/ServiziPratiche.h"

class QWidget;

namespace db {
class Table;
}

namespace shared {

// What the tax-code computation needs, as the field actions collect it: texts
// upper-cased, the sex already spelt "MASCHILE" or "FEMMINILE".
struct DatiCodiceFiscale {
  QString cognome;
  QString nome;
  QString sesso;
  QDate dataNascita;       // invalid when the field is empty or not a date
  QString luogoNascita;    // municipality name, found in the municipalities table ignoring case
  db::Table* comuni = nullptr;  // the municipalities table to use (the main window's COMUNI when there is one)
};

using CalcolaCodiceFiscaleFn = std::function<QString(const DatiCodiceFiscale&)>;
using VerificaCodiceFiscaleFn = std::function<bool(const QString& codice)>;

// A new entry of the agenda or the to-do list, as the event entry dialog proposes it.
struct NuovaVoceAgenda {
  bool sceltaAgendaOToDo = true;  // the user may choose between agenda and to-do list
  int scelta = 0;                 // 0 agenda, 1 to-do list
  int tipoLink = 0;               // TIPOLINK and IDLINK of the entry
  qint64 idLink = 0;
  QString titolo;
  QString luogo;
  QString descrizione;
  QString categoria;
  bool promemoria = false;
  bool tuttoIlGiorno = false;     // without a time of day
  QDateTime inizio;
  QDateTime fine;
  bool fatto = false;
  bool privato = false;
  int priorita = 0;
  // The practice (IDLINK2), the caller (0 main window, 1 practice form, 2 studio
  // resources, 3 register entry or fee-note collection: these get the signed-in
  // user's AGENDAPRIVATE when his own agenda is shown) and a to-do item's due date.
  qint64 idLink2 = 0;
  int tipoChiamante = 0;
  QDate scadenza;
};

// Who opens a register entry's editor, which decides what it offers:
// - Diario: the main window's diary, the to-do pane;
// - Pratica: a practice's contacts, and the entry of files dropped on them (their
//   follow-ups are contacts of the practice);
// - Protocolli: as the protocol register opens it (the accounting windows, the
//   purchase invoices), without "Appendi record correlato";
// - Ricerca: the full-text search, as the protocol register but with that button;
// - Agenda: an agenda event's linked activity, without the reminder in the agenda
//   the user is already in.
enum class ChiamanteRegistro { Diario, Pratica, Protocolli, Ricerca, Agenda };

// Editors and dialogs of later areas that the record actions of the subjects page
// open. An entry left empty means its area is not there yet: the branch that needs
// it is disabled.
struct ServiziAzioniRecord {
  // The kind of a new document asked for a page state ("10": a client, "01": a
  // supplier): 1 fee note, 2 notice, 3 client credit note, 4 purchase invoice,
  // 5 supplier credit note; 0 or less when cancelled.
  std::function<int(const QString& statoPagina)> tipoDocumento;
  // A new document of kind 1 to 3 for the subject and year; its FATTURE key, 0 when none.
  std::function<qint64(int tipo, qint64 soggetto, int anno, bool ritenuta)> nuovoDocumento;
  // The purchase-invoice editor (double-entry or cash-book mode) on a document, or
  // on a new one of the kind when `documento` is 0; the saved document's key, 0 when none.
  std::function<qint64(int tipo, qint64 documento, bool partitaDoppia)> dettaglioFatturaPassiva;
  // Hosts the page of a kind in the main window (the fee-note editor, a practice), or
  // brings the subjects list forward (PaginaMain::ElencoSoggetti).
  std::function<bool(int tipoPagina)> apriPagina;
  // A new register entry of the subject (no parent), its key; 0 when none.
  std::function<qint64(qint64 soggetto)> inserisciVoceRegistro;
  // The register entry's editor, opened as its caller opens it; true when the entry changed.
  std::function<bool(qint64 voce, ChiamanteRegistro da)> dettaglioRegistro;
  std::function<bool(qint64 documento)> dettaglioDocumentoIdentita;
  // The agenda's event entry dialog on a new entry; the stored entry's key, 0 when none.
  std::function<qint64(const NuovaVoceAgenda&)> inserisciEvento;
  // The multi-practice entry of times and expenses (EseguiInputMultiploOre).
  std::function<void()> inputMultiploOre;
  // The engagement-document composer on the assignment wizard's record (DOCUMENTO
  // fields by name), for the model's kind 2 to 6.
  std::function<void(int tipo, const QVariantMap& documento)> componiDocumentoIncarico;
};

// The telephony lines the general settings list (the subjects area registers them).
struct ServiziTelefonia {
  std::function<QStringList()> linee;  // one name per line, numbered from 0
};

// The importers that fill a new archive from another program's archive, run by the
// archive set-up wizard; an empty entry keeps its kind off the wizard's list. Each
// gets the new archive (folder, or server database), the source folders and the
// wizard, whose progress controls it uses.
struct ServiziImportazioneArchivi {
  // From the earlier edition: the login of the first administrator it made, empty on failure.
  std::function<QString(const QString& archivio, const QString& cartellaDati, const QString& cartellaSistema, QWidget* wizard)>
      importaVazuSt;
  // From Ufficius: false when it failed (it has told the user why).
  std::function<bool(const QString& archivio, const QString& cartella, QWidget* wizard)> importaUfficius;
};

// The PostgreSQL server's administrator: the one typed for this run in the set-up
// wizard when the installation's settings could not connect, else the settings'.
// The typed one lives in memory only and is never written anywhere.
struct AmministratoreServer {
  QString utente;
  QString password;
  bool completo() const { return !utente.isEmpty() && !password.isEmpty(); }
};
AmministratoreServer AmministratoreServerCorrente();
void ImpostaAmministratoreServerPerLaSessione(const AmministratoreServer& a);
// No administrator's password on this workstation: none typed for this run and none
// in its private settings (a registry file copied from another one without them).
bool PasswordAmministratoreMancante();

struct ServiziContabilita;
struct ServiziStampe;
struct ServiziFattureRicevute;
struct ServiziPagineContabili;
struct ServiziFatturaElettronica;
struct ServiziParcelle;
struct ServiziUfficio;
struct ServiziCatasto;

class ServiziAree {
 public:
  static ServiziContabilita& contabilita();  // shared/servizi/ServiziContabilita.h
  static ServiziStampe& stampe();            // shared/servizi/ServiziStampe.h
  static ServiziFattureRicevute& fattureRicevute();  // shared/servizi/ServiziContabilita.h
  static ServiziTelefonia& telefonia();
  static ServiziImportazioneArchivi& importazioneArchivi();

  // The services of the record actions; areas fill their entries at start-up.
  static ServiziAzioniRecord& azioniRecord();
  static ServiziRegistroPratiche& registroPratiche();
  static ServiziPratiche& pratiche();
  static ServiziPagineContabili& pagineContabili();  // shared/servizi/ServiziPagineContabili.h
  static ServiziFatturaElettronica& fatturaElettronica();  // shared/servizi/ServiziFatturaElettronica.h
  static ServiziParcelle& parcelle();  // shared/servizi/ServiziParcelle.h
  static ServiziUfficio& ufficio();    // shared/servizi/ServiziUfficio.h
  static ServiziCatasto& catasto();    // shared/servizi/ServiziCatasto.h

  // Register (or, with an empty function, remove) an implementation.
  static void registraCalcoloCodiceFiscale(CalcolaCodiceFiscaleFn fn);
  static void registraVerificaCodiceFiscale(VerificaCodiceFiscaleFn fn);

  // The 16-character code, or a shorter text when a part cannot be computed
  // (a birthplace missing from the municipalities table); empty when none is registered.
  static QString calcolaCodiceFiscale(const DatiCodiceFiscale& dati);
  // True when the check character of the code is right (always true when none is registered).
  static bool verificaCodiceFiscale(const QString& codice);
};

}  // namespace shared
