#pragma once
// The keyboard, focus and wheel behaviour every data-entry form shares, installed
// by one call when the form is built: Enter moves to the next control, the "." of
// the numeric keypad becomes the decimal comma in numeric editors, the wheel moves
// grids and trees one row at a time, the first click may select the whole text, and
// entering or leaving an editor runs the field action it declares (AzioniCampo.h).

#include "shared/moduli/AzioniCampo.h"

#include <QString>

class QAbstractItemView;
class QKeyEvent;
class QTreeView;
class QWidget;

namespace shared {

// Set to false on a control whose Enter key the form handles itself.
inline constexpr const char* ProprietaGestisciInvio = "gestisciInvio";

// The program-wide select-on-click flag: set when an editor is entered, cleared by
// the first click that follows.
extern bool SelezionaAlClic;

struct OpzioniGestori {
  bool selezionaTestoAlClic = false;  // forms that want the whole text selected on the first click
  bool invioSuGriglie = true;         // Enter in a grid moves on to the next control too
};

// Installs the handlers on every control of the form (calling it again only adds
// the controls created since).
void InstallaGestoriForm(QWidget* form, const OpzioniGestori& opzioni = {});

// The handlers, for forms that route an event themselves. The key handler answers
// true when it consumed the key.
bool GestisciTastoInvio(QWidget* mittente, QKeyEvent* evento);
void GestisciEntrataCampo(QWidget* editor);
void GestisciUscitaCampo(QWidget* editor);
bool SelezionaTestoAlClic(QWidget* editor);
// One row (one node) per wheel step: a positive delta moves up, a negative one down.
void ScorriGrigliaConRotella(QAbstractItemView* griglia, int delta);
void ScorriAlberoConRotella(QTreeView* albero, int delta);
// Leaves only the current row selected.
void SelezionaSoloRigaCorrente(QAbstractItemView* griglia);


}  // namespace shared
