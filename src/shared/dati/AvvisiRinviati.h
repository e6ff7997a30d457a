#pragma once
// Notices kept while a grid's cell is committed, to be shown once the commit is over
// (the boxes themselves are Messaggi.h's).

#include "shared/dati/Messaggi.h"

#include <QList>
#include <QString>

namespace shared {

// A notice (a box with OK only: information, warning, error) kept to be shown later.
struct AvvisoRinviato {
  TipoBox tipo;
  QString testo;  // after the text rule
  QString dettagli;
  bool beep = false;
};

// While one lives, the notices said are kept in it instead of shown: a grid holds one
// while its cell's editor is committed, because a modal box then would take the focus
// from the editor and have the view commit it again. Questions still show at once,
// their answer being needed there. The innermost of nested ones keeps; what is left
// in it when it ends is shown then, so nothing said is lost.
class RaccoltaAvvisi {
 public:
  RaccoltaAvvisi();
  ~RaccoltaAvvisi();
  RaccoltaAvvisi(const RaccoltaAvvisi&) = delete;
  RaccoltaAvvisi& operator=(const RaccoltaAvvisi&) = delete;
  // The notices kept so far, taken out of it.
  QList<AvvisoRinviato> prendi();
  // Shows a kept notice as it would have been shown.
  static void mostra(const AvvisoRinviato& avviso);
  // Internal: keeps a notice in the innermost living one; false when there is none.
  static bool trattieni(const AvvisoRinviato& avviso);

 private:
  QList<AvvisoRinviato> avvisi_;
  RaccoltaAvvisi* esterna_;
};

}  // namespace shared
