#pragma once
// The single certification's work data gathered from the archive: the frontispiece
// from the studio's heading, and a payee (with its modules) for every subject of the
// income year's purchase documents with a withholding, or of the flat-rate regime.

#include "taxfiles/FileCUR21.h"

namespace db {
class Session;
}

namespace taxfiles {

// The frontispiece as the gathering leaves it: the declarant from INTESTAZIONE,
// the certification dated `oggi`.
DatiCU FrontespizioCU(db::Session& dati, const QDate& oggi);
// The cadastral code of the municipality of that name (and province, when given)
// valid on `data`; empty when COMUNI has none.
QString CodiceComuneCU(db::Session& sistema, const QString& comune, const QString& provincia, const QDate& data);
// The payees (tipo 0, key the subject's code) and their modules (tipo 1, keys above
// every subject code gathered). False on a database error; no rows when there is
// nothing to certify.
bool RaccogliPercipienti(db::Session& dati, db::Session& sistema, QVector<RigaAutonomo>* righe, QString* errore = nullptr);

}  // namespace taxfiles
