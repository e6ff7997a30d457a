#pragma once
// The import of received e-invoices into the double-entry accounting: each file
// (".xml" or signed ".p7m", in any letter case) is read into the work tables
// TMPSOG_FE_1_MEM, TMPFTR_FE_1_MEM and TMPDTG_FE_1_MEM (copies of SOGGETTI,
// FATTURE and DETTAGLI, made once per import or drop and dropped after it), and
// every body of it is handed to the purchase-invoice editor of the accounting, one
// call per document. Nothing is written to the archive here: the editor does it.

#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Session;
}

namespace einvoice {

inline constexpr const char* TabellaFornitoreXml = "TMPSOG_FE_1_MEM";
inline constexpr const char* TabellaDocumentoXml = "TMPFTR_FE_1_MEM";
inline constexpr const char* TabellaRigheXml = "TMPDTG_FE_1_MEM";

// The files of a drop or a choice that are read: existing files ending in ".xml" or ".p7m", in order.
QStringList FileImportabili(const QStringList& file);

// Imports the files (none: the file dialog asks for one); the id the last editor
// saved, 0 when none. Needs the right "Gestione contabilità" at level 3.
qint64 ImportaFattureElettroniche(db::Session& dati, const QStringList& file, QWidget* pagina = nullptr);

}  // namespace einvoice
