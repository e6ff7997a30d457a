#pragma once
// How the iter tree shows a node (picture, text, colour and style) and the status
// text of a task, from the node's values alone; and the agenda links of a task's
// due date (TIPOLINK 6, IDLINK = the task's key).

#include <QDate>
#include <QString>

namespace db {
class Session;
}

namespace practices {

inline constexpr int TipoLinkIter = 6;

// What the tree knows of a node.
struct NodoIter {
  int profondita = 0;  // 0 step, 1 task, 2 document to produce
  QString descrizione;
  QString modello;  // MODELLODSP
  QString note;
  qint64 fattoDa = 0;
  QString loginFattoDa;  // the LOGIN of FATTODA, empty when not found
  QDate fattoIl;
  qint64 assegnatoA = 0;
  QString loginAssegnato;
  QDate scadenza;
  bool conFigli = false;       // a step with tasks
  bool figliTuttiFatti = false;  // … every one of them done
};

// Pictures: 0 step, 1 task; a document 5 (PDF model), 6 (succession export),
// 7 (DOCFA export), else 2.
int IconaNodoIter(const NodoIter& n);
QString TestoNodoIter(const NodoIter& n);

struct StileNodoIter {
  enum class Colore { Normale, Evidenziato, Spento, Rosso };
  Colore colore = Colore::Normale;
  bool sottolineato = false;
  bool barrato = false;
};
StileNodoIter DisegnaCellaIter(const NodoIter& n, bool focalizzato);

// " Assegnato a LOGIN." then, on a new line, " Fatto da LOGIN il gg/mm/aaaa.".
QString TestoStatoIncombenza(const NodoIter& incombenza);

// Sets DONE on the agenda events and to-do entries linked to the task: the events
// through the agenda's storage when it is registered (occurrences and reminders
// follow), else on their rows; the to-do entries on their rows. One transaction.
bool SegnaEventiIter(db::Session& s, qint64 incombenza, bool fatto, QString* errore = nullptr);

}  // namespace practices
