#pragma once
// "Stampa mastrini contabili" and "Stampa estratto conto": from the double-entry
// journal, one ledger card per chart account of a range (previous totals, the
// period's movements, optionally the running balance, the closing block) or one
// statement per subject (one, or every client and/or supplier), drawn on A4 pages
// to a PDF file. The collective accounts of clients (01.05.01) and suppliers
// (02.04.01) gather the subjects' own lines of every year.

#include <QDate>
#include <QString>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::pagine {

inline constexpr const char* ContoClienti = "01.05.01";
inline constexpr const char* ContoFornitori = "02.04.01";

struct RichiestaMastrini {
  int tipo = 1;          // 1 ledger cards, 2 statements
  QString contoIniziale;  // cards: the range (the initial account alone when the final one is empty)
  QString contoFinale;
  bool saldo = false;     // cards: the running balance on every line
  qint64 soggetto = 0;    // statements: one subject ("SELEZIONE SOGGETTO"), 0 for the whole archive
  bool clienti = true;
  bool fornitori = false;
  bool escludiSaldoZero = true;
  QDate inizio;
  QDate fine;
};

// The input checks of the dialog: the message to show, empty when the request is good.
QString ControllaRichiestaMastrini(const RichiestaMastrini& r);
// Composes the document: false (the reason in `errore`) when the archive cannot be read.
bool ComponiMastrini(db::Session& dati, const RichiestaMastrini& r, report::Documento* documento, QString* errore = nullptr);
// "MASTRINI CONTABILI.PDF" or "ESTRATTO CONTO.PDF" in the temporary folder, replacing an
// older one; the file written, empty on failure (the message shown).
QString StampaMastriniPdf(db::Session& dati, const RichiestaMastrini& r);

// The dialog (print kind 1 or 2), modal.
void EseguiStampaMastrini(int tipo);

}  // namespace accounting::pagine
