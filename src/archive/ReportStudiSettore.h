#pragma once
// The list of the sector-study codes the 2014 models dropped (the in-memory table
// REPORT the 2.13e step fills), printed to a PDF in the temporary folder and opened,
// so the user can give the fee notes concerned their new codes.

#include <QString>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace archive {

// Makes the in-memory REPORT table afresh (any earlier one of that name is dropped).
bool CreaTabellaReportStudiSettore(db::Session& dati, QString* errore = nullptr);
// The pages of the report from the REPORT rows, in fee-note, kind, section, line order.
bool DisegnaReportStudiSettore(db::Session& dati, report::Documento* documento, QString* errore = nullptr);
// "Report indici sintetici di affidabilità.PDF" in the temporary folder, overwritten,
// then opened with the desktop's program; the file written (empty on failure).
QString EseguiStampaReportStudiSettore(db::Session& dati);

}  // namespace archive
