#pragma once
// The column groups of the customisable subject list, the columns they give on a
// page of printable width W, the texts of composite columns, and the document sums
// and year list of the personal-data and economic-data lists. Plain functions: no
// widgets, no report.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace subjects::prints {

// The groups in the order the dialog lists them.
inline constexpr const char* GruppoProgressivo = "PROGRESSIVO";
inline constexpr const char* GruppoCodice = "CODICE SOGGETTO";
inline constexpr const char* GruppoNote = "NOTE";
inline constexpr const char* GruppoDatiContabili = "DATI CONTABILI";
inline constexpr const char* GruppoNominativo = "RAGIONE SOCIALE (COGNOME E NOME)";
inline constexpr const char* GruppoCodici = "CODICE FISCALE / PARTIVA IVA";
inline constexpr const char* GruppoNascita = "DATI DI NASCITA";
inline constexpr const char* GruppoResidenza = "DATI DI RESIDENZA / SEDE LEGALE";

// The groups a dialog starts with: available (the accounting group only with the
// right to see fee notes) and chosen.
QStringList GruppiDisponibiliIniziali(bool datiContabili);
QStringList GruppiSceltiIniziali();

// The running number column.
inline constexpr const char* ColonnaOrdine = "$ORDER$";

// The columns of the chosen groups, left to right, and their headings (one per
// group). A width of 0 marks the column (and heading) that takes what the others
// leave; `stampabile` holds when the fixed widths fit W.
struct ColonneElenco {
  QStringList nomi;
  QVector<double> larghezze;
  QStringList titoli;
  QVector<double> larghezzeTitoli;
  double dimensione = 0;  // the sum of the fixed widths
  bool stampabile = false;
  // The widths with the remaining width given to the 0 entries.
  QVector<double> larghezzeRisolte(double w) const;
  QVector<double> larghezzeTitoliRisolte(double w) const;
};
ColonneElenco GestioneColonne(const QStringList& scelti, double w);

// The text of one column for a subject: a field of SOGGETTI, the running number or
// a composite ("A;B|C": before the bar for a natural person, after it for any other
// subject; fields after ";" joined by one blank).
using LettoreCampo = std::function<QString(const QString& campo)>;
QString TestoColonna(const QString& nome, const LettoreCampo& campo, int ordine);

// The six sums of a subject's documents, in the order of the economic list's columns.
struct SommeDocumenti {
  double imponibile = 0;    // IMPONIBILE-IVA
  double esente = 0;        // TOTALEESENTE
  double escluso = 0;       // TOTALEESCLUSO
  double nonImponibile = 0; // TOTALENONIMPONIBILE
  double iva = 0;           // TOTALEIVA
  double totale = 0;        // TOTALEDOCUMENTO
  bool nulle() const;
};
// The FATTURE field of each sum, in the same order.
const QStringList& CampiSomme();
// +1 for issued fee notes and supplier credit notes, -1 for purchase invoices and
// client credit notes, 0 for every other kind.
int SegnoDocumento(const QString& tipoDocumento);

// 1 or 2 code lines: 2 when the VAT number and the tax code are both filled and differ.
int RigheCodiciSoggetto(const QString& partitaIva, const QString& codiceFiscale);

// "TUTTI", then 2006 to `anno` ascending.
QStringList AnniSelezionabili(int anno);

}  // namespace subjects::prints
