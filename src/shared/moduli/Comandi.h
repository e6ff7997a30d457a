#pragma once
// Commands as named actions. The main window's toolbar buttons and menu items send
// a numbered command with an optional report variant; command n is the n-th action
// of the main window's action list, and the n-th action of a hosted page's own
// list. Every action and every button is a QAction with a stable object name, so
// menus, toolbar, keyboard and tests reach the same code.
//
// The action list of the main window (ActionListMAIN) lives here, not in the shell,
// because the pages and record actions of the areas connect their handlers to its
// actions; the main window creates it and publishes it.

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QAction;

namespace shared {

struct Comando {
  int numero = 0;
  int variante = 0;
  friend bool operator==(const Comando&, const Comando&) = default;
};

inline constexpr int NumeroAzioniMain = 48;

// The object name of action n of the main window ("ActionTAGLIA" for 1, …); empty
// for 32, whose place stays empty, and for numbers outside 1..48.
QString NomeAzioneMain(int n);

// A toolbar or menu button and the command it sends.
struct PulsanteComando {
  QString nome;     // object name ("btnStampaParcella")
  QString testo;    // caption; empty where the button's area gives it
  Comando comando;
};
// Every button that sends a command, in the order of the main window's table.
const QList<PulsanteComando>& PulsantiComando();
// The command a named button sends; {0, 0} when the name is not one of them.
Comando ComandoDiPulsante(const QString& nome);

// A numbered action list: action n (1-based) is `azione(n)`, named by `nomi`.
// A place without a name holds no action. The actions are children of `padre`.
class ElencoAzioni : public QObject {
  Q_OBJECT
 public:
  ElencoAzioni(QObject* padre, const std::function<QString(int)>& nomi, int quante);
  ~ElencoAzioni() override;
  int quante() const { return int(azioni_.size()); }
  QAction* azione(int n) const;               // nullptr for an empty place or out of range
  QAction* perNome(const QString& nome) const;
  // Whether some page or area answers action n (is connected to its trigger).
  bool servita(int n) const;
  // Triggers action n when it exists and is enabled; false otherwise.
  bool esegui(int n) const;

 private:
  QVector<QAction*> azioni_;
};

// The main window's action list, set by the main window (nullptr before and in
// tests that build no main window).
ElencoAzioni* ActionListMAIN();
void ImpostaActionListMAIN(ElencoAzioni* elenco);

// Runs a named action of the main window's list on behalf of a menu item of a page
// (an action that works by the item that ran it, as the grid exports do): the
// action's data holds the item's origin while it runs. False when it is not there.
bool EseguiAzioneMainDa(const QString& azione, const QString& origine);

// The router of the main window (EseguiComando), for the areas that send commands
// themselves (the tools menu sends two prints). Does nothing until registered.
using EsecutoreComandi = std::function<void(int comando, int variante)>;
void RegistraEsecutoreComandi(EsecutoreComandi fn);
void EseguiComando(int comando, int variante = 0);

}  // namespace shared
