#pragma once
// The chart of accounts (PIANODEICONTI) as its editor changes it: the code a new
// mastro or conto takes, the append of one and the deletions with their refusals;
// and the chart's two-column print ("STATO PATRIMONIALE", then "CONTO ECONOMICO").
// No widgets.

#include <QString>
#include <QStringList>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting {

// The number the next conto of a mastro takes from its children's codes: the
// highest of characters 7-8 plus one; past 99 the lowest number no child uses.
int ProssimoNumeroConto(const QStringList& codiciFigli);
// The next mastro of a group from characters 4-5 of its children, mastro 99 left out.
int ProssimoNumeroMastro(const QStringList& codiciFigli);

struct RigaPianoConti {
  qint64 id = 0, padre = 0;
  int livello = 0, natura = 0;
  QString codice, descrizione, contoCronologico;
  bool modificabile = false;
  double percDetraibilita = 0;
};
bool LeggiRigaPianoConti(db::Session& dati, qint64 id, RigaPianoConti* r);

// Appends a conto to the mastro (or a mastro to the group) `padre`, with the nature
// of the row it is added from; the new row's key, 0 on failure.
qint64 AppendiConto(db::Session& dati, qint64 padre, int natura, QString* errore = nullptr);
qint64 AppendiMastro(db::Session& dati, qint64 padre, int natura, QString* errore = nullptr);

enum class EsitoEliminazioneConto { Eliminato, MastroConConti, UsatoDaMovimenti, NonEliminabile, Errore };
EsitoEliminazioneConto EliminaConto(db::Session& dati, qint64 id, QString* errore = nullptr);

// The columns of the chronological journal an account may be totalled in.
QStringList ColonneRegistroCronologico();

// The chart in two columns per page; `intestazione` is the studio's INTESTA1.
bool DisegnaPianoDeiConti(db::Session& dati, const QString& intestazione, report::Documento* documento,
                          QString* errore = nullptr);

}  // namespace accounting
