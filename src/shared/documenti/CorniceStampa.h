#pragma once
// The common build of the accounting and fiscal print dialogs: the guard that keeps
// the cursor, the print button and the main window's progress bar right whatever
// happens, the grey title line with the studio's letterhead, the "Pagina n di N"
// footer, the lines-left rule, the dashed staircase that strikes out the rest of a
// register's last page, and the output file in the temporary folder. A print is
// always composed first and written afterwards, so a definitive print can record
// what it drew only once the file exists.

#include "platform/report/Report.h"

#include <QString>

class QPushButton;

namespace db {
class Session;
}

namespace shared {

// While a print runs: the hourglass, the print button disabled; on leaving scope
// (an error included) the cursor and the button come back and the progress bar hides.
class GuardiaStampa {
 public:
  explicit GuardiaStampa(QPushButton* pulsante = nullptr);
  ~GuardiaStampa();
  GuardiaStampa(const GuardiaStampa&) = delete;
  GuardiaStampa& operator=(const GuardiaStampa&) = delete;

 private:
  QPushButton* pulsante_;
};

// The main window's progress bar over `massimo` steps (nothing without a main window).
void MostraAvanzamento(int massimo);
void AvanzaAvanzamento();
void NascondiAvanzamento();

// Runs the report and hides the progress bar; the pages in `documento`, or false with
// "Impossibile comporre la stampa".
bool ComponiStampa(report::Report& r, report::Documento* documento, QString* errore);

// INTESTAZIONE.INTESTA1, the studio's line in every page header.
QString IntestazioneStudio(db::Session& dati);

// The grey title line: the title on the left, the studio on the right, a rule under
// both, at `punti`; then a new line and back to black at `puntiCorpo`.
void TitoloPaginaStampa(report::Report& r, const QString& titolo, const QString& studio, double punti, double puntiCorpo);
// The grey footer on the footer line, a rule above it: `sinistra` on the left and
// "Pagina n di N" (or `destra` when given) on the right.
void PiePaginaStampa(report::Report& r, const QString& sinistra, double punti, double puntiCorpo,
                     const QString& destra = QString());
inline QString PaginaDiTotale() {
  return QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine;
}
// Starts a new page when fewer than `soglia` lines are left.
inline bool NuovaPaginaSeServe(report::Report& r, int soglia) {
  if (r.righeRimaste() >= soglia) return false;
  r.nuovaPagina();
  return true;
}
// Four quarter-width slots; while more than one line remains a row carries a dashed
// text in one slot, moving one slot right at each row, so the rest of the page is
// struck through.
void ScalaDiChiusura(report::Report& r);

// The file a print writes: "TempPath/<titolo>.<estensione>", an older one replaced
// (a file a viewer holds gives "<titolo> (n).<estensione>").
QString FileStampa(const QString& titolo, const QString& estensione = QStringLiteral("PDF"));
// Writes the document into a fresh temporary file of the temporary folder; its path,
// empty (the reason in `errore`) when it cannot be written.
QString ScriviStampaTemporanea(const report::Documento& documento, QString* errore);
// Moves the written temporary file to the print's own name; the final path, empty
// with "Impossibile creare il file " + the name in `errore` when it cannot.
QString PubblicaStampa(const QString& temporaneo, const QString& titolo, QString* errore,
                       const QString& estensione = QStringLiteral("PDF"));
// Writes, names and opens a provisional print; false (the message shown) on failure.
bool ScriviEApriStampa(const report::Documento& documento, const QString& titolo, QString* file = nullptr);

// What a definitive print tells the user when another workstation was quicker.
inline QString TestoStampaConcorrente() {
  return QStringLiteral("Nel frattempo è stata eseguita un'altra stampa definitiva: ripetere la stampa");
}

}  // namespace shared
