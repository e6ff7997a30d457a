#pragma once
// The work tables of the 2016 communication of VAT-relevant operations in the
// session's memory database: the frontispiece ANAGSPESOMETRO (one row), the
// aggregated rows AGGREGATI (frames FA, SA, BL) and the analytic rows ANALITICI
// (frames FE to TU), each with its primary index and "PaginaIndex"; and their first
// filling from the year's documents.

#include "taxfiles/FileNSP00.h"

namespace db {
class Session;
struct TableDef;
}  // namespace db

namespace taxfiles {

inline const QString kTabellaAnagraficaNSP00 = QStringLiteral("ANAGSPESOMETRO");
inline const QString kTabellaAggregati = QStringLiteral("AGGREGATI");
inline const QString kTabellaAnalitici = QStringLiteral("ANALITICI");

db::TableDef DefinizioneAnagraficaNSP00();
db::TableDef DefinizioneAggregati();
db::TableDef DefinizioneAnalitici();

// Drops and makes the three tables, the frontispiece's row posted with the year
// 2016, an ordinary communication and the first role code.
bool CreaTabelleLavoroNSP00(db::Session& dati, QString* errore = nullptr);
void EliminaTabelleLavoroNSP00(db::Session& dati);

// The year's documents (numbering year 2016, not excluded) into AGGREGATI, one row
// per counterpart, and ANALITICI, one row per document.
bool CostruisciOperazioni(db::Session& dati, QString* errore = nullptr);

// The rows of a work table in its primary order, values by field name.
bool LeggiRigheNSP00(db::Session& dati, const QString& tabella, QVector<RigaNSP00>* righe, QString* errore = nullptr);

}  // namespace taxfiles
