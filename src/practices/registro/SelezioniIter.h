#pragma once
// The step picker ("Seleziona iter") the agenda's editors and the multi-practice
// booking open, and the task-type picker ("Selezione adempimenti") of the practice
// editor, with the routines that read and append the steps they list.

#include <QList>
#include <QString>

namespace db {
class Session;
}

namespace practices {

struct NodoPasso {
  qint64 id = 0;
  qint64 padre = 0;
  QString descrizione;
};
// The practice's ITER rows without a kind, parents before children: every level
// (`livello` 0), the steps only (1) or the sub-steps only (2); with `soloDaFare` the
// rows not yet done.
QList<NodoPasso> PassiPratica(db::Session& dati, qint64 pratica, int livello, bool soloDaFare);
// Appends a step (parent = minus the practice) or a sub-step under `padre`; the row
// takes its own key as order, so it sorts after every row written before it. Its key,
// 0 on failure.
qint64 AppendiPassoPratica(db::Session& dati, qint64 pratica, qint64 padre, const QString& descrizione,
                           QString* errore = nullptr);

// The chosen ITER id; -1 after "Annulla", 0 when the window is closed otherwise.
qint64 EseguiSelezionaIter(qint64 nIDPratica, bool lInputMultiploOre, bool lAdempimento, bool lSelectAdempimento,
                           bool lSoloDaFare);

// The top-level task templates the user chose, their ids separated by single blanks
// ("12 15 40"); empty when none or cancelled.
QString EseguiSelezioneAdempimenti();
// The templates whose description holds `testo`, ignoring case (all for an empty text), by description.
QList<NodoPasso> ModelliAdempimento(db::Session& dati, const QString& testo);

}  // namespace practices
