#pragma once
// The page: a form of an area hosted by the main window under its kind number
// (the fee-note register, a fee-note editor, the accounting pages, the offices
// directory, …). The main window knows a hosted page only through this base: its
// identifying caption, load and refresh, default focus, the numbered commands it
// handles (Trafficator) and their state, its "Operazioni" menu and the few facts
// the command states ask. It never reaches into a page's widgets.
//
// Areas register a factory per kind at start-up (RegistroPagine); the shell creates
// the page of a kind through the registry and so links no area. A page is owned by
// the tab sheet that holds it. The navigation bar shows a link only while the page
// it opens is registered, so an area that registers its page turns its link on.
//
// The named entries of the menus and toolbar (and the subject card's optional tabs)
// follow the same rule through RegistroVoci.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;

namespace shared {

// The kinds of hosted page and the caption that identifies each.
namespace TipoPagina {
inline constexpr int RubricaUffici = 5;
inline constexpr int RegistroProtocolli = 6;
inline constexpr int GestioneRisorse = 7;
inline constexpr int ModulisticaPdf = 8;
inline constexpr int RegistroFatture = 9;
inline constexpr int ParcellaDaRegistro = 10;  // the document selected in the main window's FATTURE
inline constexpr int RegistroCalcoliOneri = 11;
inline constexpr int RegistroPratiche = 12;
inline constexpr int ContabilitaOrdinaria = 13;
inline constexpr int ParcellaDaContabilita = 14;  // the document selected in the accounting page
inline constexpr int ParcellaNuova = 15;
inline constexpr int Pratica = 16;  // also every negative kind (a practice's key, negated)
inline constexpr int PrimaNota = 17;
inline constexpr int Posta = 18;
inline constexpr int RegistroCalcoloImposte = 19;
inline constexpr int RepertorioTelematico = 20;
}  // namespace TipoPagina

// The built-in pages of the main page, by their index in the navigation page control;
// a hosted page comes after them.
namespace PaginaMain {
inline constexpr int Vuota = 0;
inline constexpr int ElencoSoggetti = 1;  // subjects list and subject card
inline constexpr int RicercaIpertestuale = 2;
inline constexpr int Agenda = 3;
inline constexpr int Standard = 4;  // how many built-in pages there are
}  // namespace PaginaMain

// A negative kind (a practice's key, negated) is kind 16.
int TipoPaginaNormalizzato(int tipo);
// The caption of the page of a kind ("Registro fatture", "Dettaglio parcella", …);
// empty for a number that is no kind.
QString TitoloTipoPagina(int tipo);

// What the main window sets on a page before showing it.
struct ParametriPagina {
  int tipoDocumento = 0;         // register kind K (kind 9): 1 fee notes, 2 notices, 3 estimates, 4 sector studies
  qint64 idParcella = 0;         // the fee note to open (kinds 10, 14; 0 = a new one)
  qint64 idPratica = 0;          // the practice to open (kind 16, asked as its negated key)
  bool pannelloSuperiore = true; // the editor's top panel (false when hosted)
  QString link;                  // the navigation link that asked for it (repertory kinds)
};

// The facts of a hosted page the command states depend on.
struct FattiPagina {
  bool elencoVisibile = true;        // a register shows its list (false: a document is open inside it)
  int tipoDocumento = 0;             // the register's kind K
  bool editorParcella = false;       // the page is a fee-note editor with its document table open
  QString tipoDocumentoParcella;     // that document's TIPODOCUMENTO ("Parcella emessa", …)
  qint64 idDocumentoSelezionato = 0; // the document selected in an accounting page's list
  qint64 idClienteDocumento = 0;     // the fee-note register: its focused document's client (CODICECLIENTE), the document above
};

struct StatoComando {
  bool gestito = false;  // the page answers the command
  bool visibile = true;
  bool abilitato = true;
};

class Pagina : public QWidget {
  Q_OBJECT
 public:
  explicit Pagina(int tipo, QWidget* parent = nullptr);
  ~Pagina() override;

  int tipo() const { return tipo_; }
  // The caption that identifies the page (the window title; the kind's caption by default).
  QString titolo() const { return windowTitle(); }

  // Before showing: the parameters of the main window; then load. False when the
  // page cannot show (the message already shown).
  virtual void impostaParametri(const ParametriPagina& p) { parametri_ = p; }
  const ParametriPagina& parametri() const { return parametri_; }
  virtual bool carica() { return true; }
  // Asked again for the same kind: the new parameters, then refresh.
  virtual void riusa(const ParametriPagina& p) {
    impostaParametri(p);
    aggiorna();
  }
  virtual void aggiorna() {}
  // Before the page is freed: post the pending edits of its tables (no flush).
  virtual void salvaModifiche() {}
  virtual QWidget* focusPredefinito() const { return nullptr; }
  // A built-in page: the user signed in and the main window's working tables are
  // open (groups, columns, card set up); and the main window is closing (layouts
  // written back).
  virtual void dopoAccesso() {}
  virtual void primaDellaChiusura() {}

  // A numbered command from the main window, with its report variant (0 when none).
  // True when the page handled it. The page checks the right the command needs.
  virtual bool Trafficator(int comando, int variante) {
    Q_UNUSED(comando)
    Q_UNUSED(variante)
    return false;
  }
  virtual StatoComando statoComando(int comando, int variante) const {
    Q_UNUSED(comando)
    Q_UNUSED(variante)
    return {};
  }
  virtual QMenu* menuOperazioni() { return nullptr; }
  virtual FattiPagina fatti() const { return {}; }

 private:
  int tipo_;
  ParametriPagina parametri_;
};

// Page factories by kind. A factory makes the page (unparented; the caller hosts it).
using FabbricaPagina = std::function<std::unique_ptr<Pagina>()>;

class RegistroPagine {
 public:
  // Registers (or, with an empty factory, removes) the page of a kind.
  static void registra(int tipo, FabbricaPagina fabbrica);
  static bool registrata(int tipo);
  // The page of the kind, its caption set; nullptr when no area registered one.
  static std::unique_ptr<Pagina> crea(int tipo);
  // The built-in pages (PaginaMain), made once when the main window is built; an
  // index nobody registered stays an empty page.
  static void registraIncorporata(int indice, FabbricaPagina fabbrica);
  static std::unique_ptr<Pagina> creaIncorporata(int indice);
};

// The routines behind named entries: menu and toolbar commands ("btnPianoDeiConti")
// and the optional tabs of the subject card ("TabSheetRUOLI"). An area registers the
// entries it serves from its registraServizi(); the main window shows an entry of
// this kind only once it is registered, and runs the registered routine when it is
// chosen. An entry whose work is done elsewhere (a tab, a command the area's page
// answers) registers without a routine.
using AzioneVoce = std::function<bool()>;  // true when the main window's tables must be re-read

class RegistroVoci {
 public:
  // Registers the routine of an entry; an empty routine marks it served elsewhere.
  static void registra(const QString& nome, AzioneVoce azione = {});
  static void rimuovi(const QString& nome);
  static bool registrata(const QString& nome);
  // The routine; empty when none is registered or the entry has none of its own.
  static AzioneVoce azione(const QString& nome);
  // One observer (the main window) learns of every change, to show what turned on.
  static void impostaOsservatore(std::function<void()> fn);
};

}  // namespace shared
