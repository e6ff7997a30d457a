#pragma once
// A written FatturaPA tree becomes a file of the protocol archive: the folder of
// its transmission progressive, the exchange system's file name, the style sheet
// beside it, the file saved under a temporary name and renamed, validated against
// the official schema of the system folder and checked as the exchange system
// would. Progressive, history, attachment list and reference invoice reach the
// archive in one transaction, and only once the file exists; a test file goes to
// the temporary folder and touches no progressive. An invalid file is never
// returned as valid: the caller shows the report and offers no sending.

#include "einvoice/ControlliFatturaPA.h"
#include "einvoice/DatiFatturaPA.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Session;
}
namespace xml {
class Documento;
struct ErroreXml;
}

namespace einvoice {

struct RichiestaArchiviazione {
  qint64 progressivo = 0;     // the wizard's progressive
  bool nuovoInvio = false;    // take a new progressive even when the document has one
  bool prova = false;         // test file: TempPath, no progressive
  qint64 fatturaRiferimento = 0;
};

enum class StatoFileFatturaPA { NonCreato, Valido, NonValido };

struct EsitoArchiviazione {
  StatoFileFatturaPA stato = StatoFileFatturaPA::NonCreato;
  QString file;        // full path once written
  QString report;      // schema report and findings, CR LF between lines; empty when clean
  QList<RilievoFatturaPA> rilievi;
  QString errore;      // why the file was not created
};

// The folder code "PR-2021-000042" (client kind, year of the document, progressive).
QString CodiceCartellaFatturaPA(const DatiFatturaPA& dati, qint64 progressivo);
// The file's bare name: transmitter's (or studio's) country and id, "_", five characters, ".xml".
QString NomeFileFatturaPA(const DatiFatturaPA& dati, qint64 progressivo);

// The schema messages rewritten for the user: pattern failures in Italian, the
// rest after their namespace, repeats and atomic-type echoes left out. In
// developer mode the report opens with a banner and pattern lines keep the pattern.
QString ReportValidazioneFatturaPA(const QStringList& righe, bool sviluppo);

// Stores the written tree of the document: what the wizard runs on "Fine".
EsitoArchiviazione ArchiviaFatturaPA(db::Session& dati, const DatiFatturaPA& documento, const xml::Documento& xml,
                                     const RichiestaArchiviazione& richiesta);

}  // namespace einvoice
