#pragma once
// Appendi, Duplica, Elimina and Visualizza editor on the main window's subjects
// page: which branch runs depends on the card's tab on show; each branch works on
// the main window's tables (SOGGETTI, FATTURE, RUOLI, DOCIDENTITA) and reaches the
// editors of later areas through ServiziAree::azioniRecord(). A branch whose
// editor is not registered is not available (its command is disabled).

#include <QString>

namespace shared {

enum class SchedaSoggetto { Anagrafica, Documenti, Pratiche, Registro, Ruoli, DocumentiIdentita, Altro };
enum class AzioneRecord { Appendi, Duplica, Elimina, VisualizzaEditor };

// What the page knows when a command arrives.
struct ContestoSoggetti {
  SchedaSoggetto scheda = SchedaSoggetto::Anagrafica;
  int gruppo = 0;               // the group selector's item
  QString filtroAttivo;         // the list's filter as shown to the user; empty when none
  int anno = -1;                // the documents' year selector; -1 all years
  bool partitaDoppia = false;   // double-entry accounting selected
  qint64 voceRegistro = 0;      // the focused register entry
  bool voceConFigli = false;    // … and whether it has children
  qint64 pratica = 0;           // the current practice of the subject
  bool daAzione = true;         // false for a double-click on a grid
};

bool AzioneDisponibile(AzioneRecord azione, const ContestoSoggetti& c);
bool EseguiAzionePaginaSoggetti(AzioneRecord azione, const ContestoSoggetti& c);

// The note every document of a split-payment subject carries.
inline constexpr const char* AnnotazioneSplitPayment =
    "L'I.V.A. esposta in fattura deve essere versata dal destinatario all'Erario ai sensi dell'art. 17 ter del "
    "D.P.R. 633/1972 con scissione dei pagamenti";

}  // namespace shared
