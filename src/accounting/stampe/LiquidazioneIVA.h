#pragma once
// The periodic VAT settlement ("Stampa liquidazione I.V.A."): optionally the lists of
// the period's issued and purchase documents (with the deferred VAT that the period's
// collections made due, as "INC - " rows), the summary by register and VAT key
// (double entry only) and the settlement block, which sets the VAT payable against
// the deductible VAT, the previous period's credit or debit, the advance and the
// interest of quarterly payers. It only reads the archive.

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RichiestaLiquidazioneIVA {
  int anno = 0;
  bool primaNota = false;
  QDate dal, al;  // null: open bound
  std::optional<double> credito, debito, acconto;
  std::optional<double> tassoInteressi;  // per cent
  bool dettaglioSezionali = true;
  bool elencoFatture = true;
};

// The settlement block's figures.
struct ChiusuraLiquidazione {
  double risultato = 0;  // R = E − D − C − A + B, in cents: above 0 a debt, below a credit
  double interessi = 0;  // on a debt, at the rate, to the cent
  double daVersare = 0;  // the debt plus its interest
};
ChiusuraLiquidazione CalcolaChiusuraLiquidazione(double esigibile, double detraibile, double credito, double debito,
                                                 double acconto, std::optional<double> tasso);

// The quarter of `oggi`'s month in the accounting year.
std::pair<QDate, QDate> TrimestreLiquidazione(int anno, const QDate& oggi);

// Composes the print; E and D as the summary found them. False (the reason in
// `errore`) when the archive cannot be read.
bool ComponiLiquidazioneIVA(db::Session& dati, const RichiestaLiquidazioneIVA& r, report::Documento* documento,
                            double* esigibile, double* detraibile, QString* errore);
// Composes, writes and opens "LIQUIDAZIONE IVA.PDF"; the file, empty on failure (message shown).
QString StampaLiquidazioneIVA(db::Session& dati, const RichiestaLiquidazioneIVA& r);

// The dialog; `primaNota` when opened from the cash book.
void EseguiStampaLiquidazioneIVA(bool primaNota);

}  // namespace accounting::stampe
