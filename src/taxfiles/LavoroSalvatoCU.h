#pragma once
// A single certification's work kept on file and loaded again: a ".CU" zip archive
// holding the two work tables as SQLite files, "DATI.DAT" (the frontispiece) and
// "AUTONOMO.DAT" (the payees and their modules).

#include "platform/db/Definizioni.h"
#include "taxfiles/FileCUR21.h"

#include <QVariantMap>

namespace db {
class Session;
}

namespace taxfiles {

// Writes the work (the file replaced only when complete); false with the reason.
bool SalvaLavoroCU(const QString& file, const DatiCU& dati, const QVector<RigaAutonomo>& righe, QString* errore);
// Reads a work back. Only the two tables are taken, each no larger than the limit,
// and only when both have their layout: otherwise false, "Il file selezionato non è
// un lavoro salvato valido della Certificazione unica.", and the outputs untouched.
bool CaricaLavoroCU(const QString& file, DatiCU* dati, QVector<RigaAutonomo>* righe, QString* errore);

// The payees and modules as a table: its layout (PADRE, IDUNICO, TIPO, then the
// work's columns), a row's fields and back, and rows written into a table of that
// layout in one transaction (`tabellaSql` as the session's SQL names it).
db::TableDef DefinizioneAutonomoCU();
QVariantMap CampiRigaAutonomoCU(const RigaAutonomo& riga);
RigaAutonomo RigaAutonomoDaCampi(const QVariantMap& campi);
bool InserisciRigheCU(db::Session& sessione, const QString& tabellaSql, const db::TableDef& definizione,
                      const QVector<QVariantMap>& righe, QString* errore);

}  // namespace taxfiles
