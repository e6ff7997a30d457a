#pragma once
// A calculator's result record turned into a fee-note line: the line keeps the
// calculator's inputs so that it can be reopened, its gross is the result's total,
// and for public works (4) and the guideline (8) each expense reimbursement becomes
// a sister expense line under the same ORDINE. One transaction with the totals run.

#include "feenotes/RigheAutomatiche.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Session;
}

namespace feenotes {

// The exchange record as read: field name (upper case) to value.
using RecordRisultati = QVariantMap;

// The fields a result of the tariff code copies into a line, as (result field, line field).
QVector<QPair<QString, QString>> CampiRisultato(int codice);

// The new fee (or, with TEMPA1 "E15", advance) line's key; 0 when nothing was added.
qint64 ImportaRisultatoTariffa(db::Session& dati, const Contenitore& c, const RecordRisultati& risultati,
                               QString* errore = nullptr);

}  // namespace feenotes
