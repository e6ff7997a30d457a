#pragma once
// The operations of the year 2012 that the ART21 communication lists, read from the
// printed, numbered documents and their counterparts: issued documents by their
// date, purchases by the supplier's invoice date; the threshold decides a document
// left on "AUTOMATICO", "INCLUDI" always counts and "ESCLUDI" never does.

#include "taxfiles/FileART21.h"

#include <QHash>

namespace db {
class Session;
}

namespace taxfiles {

struct SelezioneART21 {
  bool soglia = true;     // "Considera solo importi superiori a"
  double minimo = 3000;   // taxable plus exempt amount at least this
  // Foreign states by upper-cased name, for the state codes of kind 3.
  QHash<QString, QString> nazioni;
};

// The operations in the subjects' heading order, each with its kind; false and the
// engine's error when the archive cannot be read.
// The states' codes of the system table NAZIONI by upper-cased name; empty when the
// table has no rows or the system folder has no such table.
QHash<QString, QString> LeggiNazioni(db::Session& sistema);

bool CaricaOperazioniART21(db::Session& dati, const SelezioneART21& s, QVector<OperazioneART21>* operazioni,
                           QString* errore = nullptr);

}  // namespace taxfiles
