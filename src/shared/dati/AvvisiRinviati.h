#pragma once
// Notices kept while a grid's cell is committed, to be shown once the commit is over,
// and what is said of a refused text after the event that refused it (the boxes
// themselves are Messaggi.h's, which defines these too).

#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace shared {

enum class TipoBox;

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

// Says `dire` once the event that refused an editor's text is over and then puts the
// focus back in the editor, its text selected to be typed over (a modal box inside the
// event would take the editor's focus, and a grid's view would close or commit it
// again). Under the scripted answers, which run no event loop, it is said at once.
// Without an editor it is said at once.
void DiDopoLEvento(QWidget* editor, const std::function<void()>& dire);
// True from such a refusal until its box was answered: the editor's loss of the focus
// to the box is no leaving of it.
bool RifiutoInCorso(const QObject* editor);

}  // namespace shared
