#pragma once
// The balance sheet of a period ("Stampa bilancio contabile"): every account's
// balance recomputed from the journal (the clients' and suppliers' sub-ledgers onto
// "01.05.01" and "02.04.01", each group the sum of its sub-accounts) and stored in
// one transaction; then the four sections (assets, liabilities, costs, revenues)
// and the summary with the result worked out both ways, as a PDF or as a workbook of
// five sheets.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RichiestaBilancio {
  int anno = 0;
  QDate dal, al;  // null: open bound
  bool foglio = false;  // the workbook instead of the PDF
};

// A line of a section or of the summary, as both outputs draw it.
struct RigaBilancio {
  enum Tipo { Gruppo, Conto, Vuota, Totale, Titolo, Voce, TotaleVoci, Avviso } tipo = Vuota;
  QString codice, descrizione;
  QString dare, avere;  // texts of the absolute values, empty when not in that column
  double valoreDare = 0, valoreAvere = 0;
};

struct Bilancio {
  double attivita = 0, passivita = 0, costi = 0, ricavi = 0;
  double utile() const { return ricavi - costi; }
  double utileSP() const { return attivita - passivita; }
  QVector<RigaBilancio> sezioni[4];
  QVector<RigaBilancio> riepilogo;
  bool sbilancio = false;
};

// Recomputes and stores every account's balance, then lays out the lines.
bool CalcolaBilancio(db::Session& dati, const RichiestaBilancio& r, Bilancio* bilancio, QString* errore);
bool ComponiBilancio(const Bilancio& b, const RichiestaBilancio& r, const QString& studio, report::Documento* documento);
// "Stampa bilancio.xlsx": ATTIVITA', PASSIVITA', COSTI, RICAVI, RIEPILOGO.
bool ScriviBilancioXlsx(const Bilancio& b, const QString& file, QString* errore);
QString StampaBilancio(db::Session& dati, const RichiestaBilancio& r);

void EseguiStampaBilancio();

}  // namespace accounting::stampe
