#pragma once
// Where a numbered command goes and which commands the main window shows, as pure
// rules: the main window gathers the facts (page on show, hosted page, rights,
// focused control), these functions decide, the window applies. Nothing here
// touches a widget or moves the focus.

#include "shared/moduli/Pagina.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace shell {

enum class Destinazione { AzioneMain, PaginaOspitata };

// A command without variant goes to the main window's action n while a built-in
// page is on show, and always from 14 on; anything else to the hosted page.
Destinazione InstradaComando(int comando, int variante, int paginaAttiva, int nTabSheetStandard);

struct IngressoStatoComandi {
  int paginaAttiva = 0;           // index in the navigation page control
  int nTabSheetStandard = shared::PaginaMain::Standard;
  bool paginaPrincipale = false;  // the main page (not the login page) is showing
  QString titoloOspitata;         // caption of the hosted page; empty when there is none
  shared::FattiPagina fatti;      // of the hosted page
  bool focusTesto = false;        // the focused control is a text editor or memo
  std::function<bool(int funzione, int livello)> diritto;  // the signed-in user's rights
  // The page on show (built-in or hosted): whether it answers a command, and its state.
  std::function<shared::StatoComando(int comando, int variante)> statoPagina;
  bool inputMultiploOre = false;  // the practices area lends its multi-practice entry
  bool aggiornamenti = false;     // the tools menu has its update check
};

struct StatoVoce {
  std::optional<bool> visibile;
  std::optional<bool> abilitato;
  QString testo;  // a new caption; empty leaves it
};

// By object name, the items the rules set; items not named keep their state.
using StatoComandi = QHash<QString, StatoVoce>;
StatoComandi CalcolaStatoComandi(const IngressoStatoComandi& in);

// Where the "Operazioni" button takes its menu from: the built-in page on show, the
// hosted page (by its caption), or nowhere (the menu it has stays).
enum class OrigineMenuOperazioni { Invariato, PaginaIncorporata, PaginaOspitata };
OrigineMenuOperazioni SceltaMenuOperazioni(int paginaAttiva, int nTabSheetStandard, int numeroPagine,
                                           const QString& titoloOspitata);

// The hint line: false for the hints that carry a field action's keyword.
bool SuggerimentoDaMostrare(const QString& suggerimento);

}  // namespace shell
