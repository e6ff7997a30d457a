#pragma once
// The archive's schema as data: the dictionary tables TABELLE, TABINDEX and
// TABFROMSYSTEM of the system folder, read into table definitions and file lists.
// Reading never changes the system tables.

#include "platform/db/Definizioni.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace archive {

// Definitions of the archive tables (TABELLE rows with DATATABLE), each with its
// indexes and full-text fields from TABINDEX, in table-name order. With `tabella`
// only that table (none when the dictionary does not list it).
bool LeggiDizionario(db::Session& sistema, const QString& tabella, QVector<db::TableDef>* tabelle,
                     QString* errore = nullptr);
// Only the names of the dictionary's archive tables.
bool NomiTabelleDizionario(db::Session& sistema, QStringList* nomi, QString* errore = nullptr);

// One row of TABFROMSYSTEM.
struct FileDaSistema {
  QString origine;      // relative to the system folder, "/" separators
  QString destinazione;  // relative to the archive folder
  bool sovrascrivi = false;
  bool modello() const { return origine.contains(QLatin1String("*.")); }
};
bool LeggiFileDaSistema(db::Session& sistema, QVector<FileDaSistema>* file, QString* errore = nullptr);

// Copies the files of TABFROMSYSTEM from the system folder into the archive folder.
// With `sempre` an existing file is replaced; otherwise only when its row says so.
// Paths that would leave either folder are skipped.
bool CopiaFileDaSistema(const QVector<FileDaSistema>& file, const QString& cartellaSistema,
                        const QString& cartellaArchivio, bool sempre, QString* errore = nullptr);

// The words the full-text search leaves out of a query (the dictionary's stop words).
const QStringList& ParoleVuote();

}  // namespace archive
