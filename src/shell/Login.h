#pragma once
// The login logic of the main window, without widgets: connects the data session
// to the archive (a local folder or a database of the server), checks the version
// of the archive and upgrades an older one, checks the user, opens the main window's
// working tables and applies the user's rights and agenda settings. Messages are
// shown here as the boxes of the program; the login page acts on the result (focus,
// buttons, history, menus, agenda view).

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace shell {

enum class EsitoLogin {
  Accettato,
  ConnessioneFallita,       // the connection routine has shown its message
  CartellaNonValida,        // the folder holds no archive
  CredenzialiErrate,        // wrong password, or no such user
  ArchivioInAggiornamento,  // another workstation is upgrading it
  DatiRemotiIncompleti,
  UtenteNonAssociato,       // the server role does not belong to the archive
  ArchivioPiuRecente,       // written by a newer program
  AggiornamentoFallito,     // the upgrade stopped: the archive stays as it was
  ChiudiProgramma,          // the upgrade cannot have the archive to itself
};

// What the signed-in user may reach from the main window's commands.
struct DirittiComandi {
  bool gestioneUtenti = false;           // btnGestioneUtenti, btnEliminaArchivio
  bool stampeDatiEconomici = false;      // lists of economic data, fee notes, cashed fee notes
  bool importaSoggetti = false;          // the three subject imports
  bool operazioni = false;               // btnDatabaseBrowser, ButtonOPERAZIONI
  bool tabellePratiche = false;          // practice tables and base texts
  bool tabelleParcellazione = false;
  bool tabelleContabilita = false;
  bool tabelleOneri = false;
  bool tabelleRepertorio = false;
  bool registroContatti = false;
  bool timer = false;                    // ButtonTIMER
  bool archivioSpesePrestazioni = false;
};
DirittiComandi CalcolaDirittiComandi(bool amministratore);  // from UtenteAbilitato

// The agenda settings of the signed-in user.
struct ImpostazioniAgenda {
  bool avviso = false;          // the scheduler's default reminder
  int scalaTempoMinuti = 30;    // the day view's time scale
  int intervalloImportazioneMs = 0;  // 0: the cloud import timer stays off
  int visualizzazione = 0;      // tab of the agenda view
  int ordineToDoList = 0;       // 1: by priority
  QString ultimoGruppo;
};

struct UtenteAgenda {
  qint64 codice = 0;
  QString login;
  bool corrente = false;
};

struct DatiLogin {
  QString connessione;  // "LOCALE" or "RETE"
  QString serverHostName;
  QString database;     // archive folder, or database name on the server
  QString nome;         // login name
  QString password;
};

struct RisultatoLogin {
  EsitoLogin esito = EsitoLogin::ConnessioneFallita;
  QString messaggio;                   // the text shown, when one was
  bool rimuoviDaCronologia = false;
  bool aggiungiACronologia = false;
  bool mostraRecuperoPassword = false;
  bool focusPassword = false;
  QString login;
  bool amministratore = false;
  DirittiComandi diritti;
  ImpostazioniAgenda agenda;
  QList<UtenteAgenda> utentiAgenda;    // owners of the agenda menu
};

struct OpzioniLogin {
  // Shows or hides "Attendere. Aggiornamento archivi in corso ..." while the upgrade runs.
  std::function<void(bool)> etichettaAggiornamento;
  // Asks a text ("Inserimento dati", "Indirizzo e-mail:"); nullopt when cancelled.
  std::function<std::optional<QString>(const QString& titolo, const QString& domanda)> chiediTesto;
  // The same for a password, typed masked.
  std::function<std::optional<QString>(const QString& titolo, const QString& domanda)> chiediPassword;
};

// The login on the main window's data (shared::MainForm()). nFailedPassword counts
// the wrong passwords of this run.
RisultatoLogin EseguiLogin(const DatiLogin& dati, int& nFailedPassword, const OpzioniLogin& opzioni = {});
// The same with the values of the settings row.
RisultatoLogin EseguiLogin(const QString& password, int& nFailedPassword, const OpzioniLogin& opzioni = {});

// The new password a user is sent: ten capital letters (no I, no O) with one to
// three digits 1 to 9, from the system's secure random source.
QString GeneraNuovaPassword();
// Who mails a new password (login, password, address); registered by the mail area.
using InvioNuovaPassword = std::function<bool(const QString& login, const QString& password, const QString& indirizzo)>;
void ImpostaInvioNuovaPassword(InvioNuovaPassword invio);
// Resets the password of the user named on the login page and mails it; true when
// the mail went and the new password was stored (on the server, also on the role).
bool RecuperaPassword(const DatiLogin& dati);
// The same for `login` on the archive of the settings row.
bool RecuperaPassword(const QString& login);

}  // namespace shell
