#pragma once
// The version steps of the upgrade, in the driver's order, and what they need from
// areas the archive library cannot link (registered at start-up by the shell).

#include "archive/AggiornaArchivio.h"

#include <QString>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace archive {

// Accounting routines some steps call (summaries of purchase documents, cash-book
// totals). A step that needs one that is not registered fails with a clear text.
struct RoutineContabiliAggiornamento {
  std::function<bool(db::Session& dati, qint64 documento, bool cancellaPrima, QString* errore)> aggiornaRiepilogoIVA;
  std::function<bool(db::Session& dati, qint64 riga, QString* errore)> aggiornaTotaliPrimaNota;
};
RoutineContabiliAggiornamento& RoutineContabili();

// A step of the sequence: its id is the version and a short name.
PassoVersione passoVersione(int posizione, const char* versione, const char* nome,
                            std::function<bool(db::Session&, db::Session&, QString*)> esegui);

// Positions 2 to 47 (releases 2.02d to 2.09v) and 48 to 103 (2.11a to 2.21).
QVector<PassoVersione> PassiFinoA209v();
QVector<PassoVersione> PassiDa211aA221();

// The unique index on the non-empty protocol numbers of REGISTRO (left out on an
// archive that already holds a number twice).
bool PassoProtocolliUnici(db::Session& dati, db::Session& sistema, QString* errore);

// Kinds of purchase document whose VAT summaries some steps rebuild.
inline constexpr const char* FatturaPassiva = "Fattura passiva";
inline constexpr const char* NotaCreditoDaFornitore = "Nota di credito da fornitore";
inline constexpr const char* ParcellaEmessa = "Parcella emessa";

}  // namespace archive
