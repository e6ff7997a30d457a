#pragma once
// Smaller services of the main window that other areas call too: the history of
// archives used, the count of unread internal messages and the viewer of an
// electronic invoice file. Plain routines of this library, nothing to register;
// called by the main window, the archive wizard and the received-invoice editor.

#include <QString>
#include <QStringList>

namespace shared {

// The archive history (SETTAGGI.PATHARCHIVI): entries each followed by a tab.
// Adding an entry already there, or removing one that is not, gives the list
// rebuilt with the same entries.
QString AggiungiACronologia(const QString& voce, const QString& elenco);
QString RimuoviDaCronologia(const QString& voce, const QString& elenco);
QStringList VociCronologia(const QString& elenco);

// Internal messages of kind 8 not read yet by the signed-in user; 0 without one.
int ContaMessaggiNonLetti();

// The main window's mail link: "Posta interna (N)" in bold while N > 0, else
// "Posta interna". The main window refreshes it at login and every minute, the mail
// page after its own changes. True when N differs from what the link showed before.
bool AggiornaVocePosta();

// The two standard sheet names an invoice refers to.
inline constexpr const char* FoglioFatturaPA = "fatturapa_v1.2.1.xsl";
inline constexpr const char* FoglioFatturaOrdinaria = "fatturaordinaria_v1.2.1";

// The sheet of the system folder to show an invoice with, by the sheet the invoice
// refers to (already replaced by the standard one when the system folder lacks it):
// that sheet, but for the two standard names the studio's choice decides
// (TIPOXSLFATTURAELETTRONICA: 0 as named, 1 the studio's variant, else none).
QString FoglioPerFatturaXML(const QString& riferimento, int tipoXsl);

// Shows a received invoice file: asks for one when `file` is empty or missing,
// copies it into a folder of its own under the temporary folder, points its
// style-sheet instruction to a sheet the system folder has, puts that sheet
// beside it, offers the attachments and opens the copy (and the attachments the
// user wants). The folder of the view, or empty when nothing was shown.
QString ApriFatturaXML(const QString& file = {});
// The same with the studio's choice of sheet given (instead of read from INTESTAZIONE).
QString ApriFatturaXML(const QString& file, int tipoXsl);

}  // namespace shared
