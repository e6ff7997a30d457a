#pragma once
// The economic analysis of a practice, without a screen: the sums of its bookings
// by kind, the overhead, pension fund and VAT on them, the total due, the paid
// part of its printed fee notes, the balance still due and the estimate's totals.
// The practice form shows these figures; the accounting's fee-note postings store
// the same balance through AggiornaSaldoDovutoPratica, so both always agree.
// No value here is rounded: the analysis shows what the formulas give.

#include <QString>

namespace db {
class Session;
}

namespace practices {

// The practice's own figures (PRATICHE fields).
struct ParametriAnalisi {
  double aliquotaSpeseGenerali = 0;  // ALIQUOTASPESEGENERALI, per cent
  double altriCosti = 0;             // ALTRICOSTI
  double aliquotaCassa = 0;          // ALIQUOTACASSA, per cent
  double aliquotaIva = 0;            // ALIQUOTAIVA, per cent
  bool soloImponibile = false;       // SOLOIMPONIBILE: taxable amounts only
  bool totaleAutomatico = false;     // AUTOTOTALEDOVUTO
  double totaleDigitato = 0;         // TOTALEDOVUTO as typed (manual mode)
};

// Bookings of the practice summed by kind (ITER.TIPODSP "2", "3", "4") and its estimate.
struct TotaliSpese {
  double spese = 0;          // SS
  double prestazioni = 0;    // PE
  double anticipazioni = 0;  // SE
  double preventivoSpese = 0;
  double preventivoPrestazioni = 0;
};

// One printed fee note or client credit note of the practice.
struct ParcellaPratica {
  bool notaDiCredito = false;  // "Nota di credito a cliente" (else "Parcella emessa")
  double saldo = 0;
  double totaleDocumento = 0;
  double compensoNetto = 0;
  double totaleEscluso = 0;
  double totaleEsente = 0;
  double totaleNonImponibile = 0;
  double totaleRitenuta = 0;
};

struct RiepilogoEconomico {
  double SS = 0, PE = 0, T1 = 0, SG = 0, SE = 0, AC = 0, T2 = 0, CP = 0, I = 0;
  double T3 = 0;  // total due: computed (automatic mode) or as typed
  double PP = 0;  // collected through the fee notes
  double AR = 0;  // advances received (the advances file)
  double SD = 0;  // balance due
  double preventivoSpese = 0, preventivoPrestazioni = 0, preventivoSpeseGenerali = 0, preventivoTotale = 0;
};

// The costs, the total due and the estimate from the sums and the practice's figures.
RiepilogoEconomico CalcolaCosti(const TotaliSpese& totali, const ParametriAnalisi& parametri);
// The collected part of one document, signed (a credit note counts against).
double QuotaIncassata(const ParcellaPratica& parcella, bool soloImponibile);
// T3 - (PP + AR), or 0 when there is no total due.
double SaldoDovuto(double totaleDovuto, double parcellePagate, double acconti);

// From the archive: the bookings' sums and estimate, and PP over the practice's
// printed fee notes and client credit notes. False with the engine's error.
bool LeggiTotaliSpese(db::Session& sessione, qint64 pratica, TotaliSpese* totali, QString* errore = nullptr);
bool LeggiParcellePagate(db::Session& sessione, qint64 pratica, bool soloImponibile, double* pagate,
                         QString* errore = nullptr);
// Everything at once; `acconti` is the advances total already read.
bool CalcolaRiepilogo(db::Session& sessione, qint64 pratica, const ParametriAnalisi& parametri, double acconti,
                      RiepilogoEconomico* riepilogo, QString* errore = nullptr);

}  // namespace practices
