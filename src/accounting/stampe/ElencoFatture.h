#pragma once
// The lists of fee notes and credit notes a caller has already selected (a year of
// the fee-note register, one subject's documents, only the collected ones): the
// fixed list of ten or eleven columns, or the summary of up to sixteen columns the
// user ticks, each followed by its totals, the split of the pension-fund
// contribution among the associates, the totals per numbering series and the
// totals of private clients and of clients with a VAT number. The lines are worked
// out once (CalcolaElencoFatture) and then drawn as a PDF or written as a workbook.
// Credit notes lower every total by the absolute value of their amounts.

#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {
class Session;
}

namespace accounting::stampe {

// A column of the summary's check list: its text (the heading), the key that picks
// the cell and its width as a fraction of the print width.
struct ColonnaRiepilogo {
  const char* testo;
  const char* chiave;
  double frazione;
  bool predefinita;
};
const QVector<ColonnaRiepilogo>& ColonneRiepilogo();
// 297 mm less the margins.
inline constexpr double kAreaRiepilogo = 267;
// The widths of the chosen columns (indices of ColonneRiepilogo) as fractions of the
// print width, widened by the same share so they fill the page; false when their sum
// is over the page (then the widths are the unwidened ones and `somma` says by how much).
bool LarghezzeRiepilogo(const QVector<int>& scelte, bool allarga, QVector<double>* larghezze, double* somma = nullptr);
inline QString TestoTroppeColonne() {
  return QStringLiteral("La dimensione della stampa supera la lunghezza del foglio.\n\nDeselezionare una o più colonne");
}

// The number as the list shows it: the supplier's own for purchase documents, "NC "
// before a credit note's, "/" and the series' mark after a number of a series above
// 1; a bare "0" prints empty.
QString NumeroDocumentoElenco(const QString& tipo, qint64 numero, int sezionale, const QString& sigla,
                              const QString& numeroPassivo);

// The studio's pension funds: for an association of professionals (PARAMETRI.ASSOCIATO
// with a fund rate) the four associates' funds, each with its rate and share; the
// name is the fund's description or, when empty, the one of its type code ("TC03"…).
struct CasseStudio {
  struct Cassa {
    QString nome;
    double aliquota = 0, quota = 0;
    bool attiva() const { return aliquota > 0 && quota > 0; }
  };
  bool primaNota = false;  // the studio keeps the cash book
  bool associato = false;
  double aliquota = 0;
  Cassa casse[4];
  bool ripartisce() const { return associato && aliquota > 0; }
  // The associate's part of the fund total at the associate's own rate, in cents.
  double quota(int n, double totale) const;
};
bool LeggiCasseStudio(db::Session& dati, CasseStudio* casse, QString* errore);
QString NomeCassa(const QString& descrizione, const QString& tipo);

// The documents to print: a table (a memory table of the register, or an archive
// table with a filter) read in its own order; a table of one subject's documents
// (the main window's) titles the print with the subject's name.
struct InsiemeElenco {
  QString tabella;
  bool memoria = true;
  QString filtro;  // bound values in `parametri`
  QVariantList parametri;
  bool perSoggetto = false;
  QString nomeSoggetto;
};

struct RichiestaElencoFatture {
  InsiemeElenco insieme;
  int anno = 0;
  bool riepilogo = false;
  bool soloIncassate = false;
  int tipoDocumento = 1;  // 1 fee notes and credit notes, 2 advice notes, 3 estimates
  bool conPratica = false;
  bool totaliDettagliati = false;
  bool tuttiISezionali = false;
  // The summary's choices.
  QDate dal, al;
  bool escludiNonEmessi = true;
  bool soloParcelleIncassate = false;
  qint64 cliente = 0;    // 0: every subject
  QVector<int> colonne;  // indices of ColonneRiepilogo, in list order
  bool foglio = false;   // the widths of the workbook: not widened
};

struct ColonnaElenco {
  QString chiave;
  QString titolo, titolo2;  // the list's headings are on two lines
  QString titoloFoglio;
  double larghezza = 0;     // mm
  int pixel = 0;            // the workbook's width
  bool aCapoFoglio = false;
  report::Allineamento allineamento = report::Allineamento::Sinistra;
  bool importo = false;
};

struct CellaElenco {
  QString testo;
  double valore = 0;  // an amount, signed
  bool importo = false;
};

struct RigaElenco {
  enum Tipo { Documento, Totale, Fondo, FondoVuoto, Sezionale, Privati, SoggettiIva } tipo = Documento;
  QVector<CellaElenco> celle;
};

struct ElencoFatture {
  QString documenti;  // "PARCELLE", "AVVISI DI PARCELLA", "PREVENTIVI"
  QString titolo, titoloFile, foglio;
  QString piede;      // left of the footer
  QVector<ColonnaElenco> colonne;
  QVector<RigaElenco> righe;
  bool riepilogo = false;
  bool dettagliNonZero = false;  // some private or VAT-client total above 0
};

// The names of the subject choice: "Tutti i soggetti" (0) and the clients of the
// year's fee notes and credit notes by name.
QVector<QPair<QString, qint64>> SoggettiElenco(db::Session& dati, int anno, QString* errore);

bool CalcolaElencoFatture(db::Session& dati, const RichiestaElencoFatture& r, ElencoFatture* elenco, QString* errore);
bool ComponiElencoFatture(const ElencoFatture& e, const QString& studio, report::Documento* documento);
// "Stampa elenchi pratiche.xlsx" and its one sheet.
bool ScriviElencoFattureXlsx(const ElencoFatture& e, const QString& file, QString* errore);
// Works out, writes and opens the print; its path, empty (the message shown) on failure.
QString StampaElencoFatture(db::Session& dati, const RichiestaElencoFatture& r);

// The dialog "Stampa elenco parcelle e note di credito" on a set of documents.
void EseguiStampaElencoFatture(const InsiemeElenco& insieme, bool quadroRiassuntivo, bool soloIncassate, int tipoDocQR,
                               bool stampaPratica, bool totaliDettagliati, bool tuttiSezionali);

}  // namespace accounting::stampe
