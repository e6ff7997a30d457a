// The guideline's fees that are not percentages of a value: vacations (Art. 31 and
// 32), conferences (Art. 36), land-division plans by the parcel (Art. 37) and fees at
// the professional's discretion (Art. 60).
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloVQT.h"
#include "tariffs/ScaleCampi.h"

#include <cmath>

namespace tariffs::vqt {

namespace {

// Adds the text of MEMO1 at the point Calcoli has reached, so the place of the call decides where
// the note stands among the lines. An empty memo adds nothing, not even a line break.
void memo(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString m = Testo(ctx, QStringLiteral("MEMO1"));
  if (!m.isEmpty()) d.Calcoli += m + kAcapo;
}

}  // namespace

void CalcolaVacazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double h1 = Num(ctx, QStringLiteral("NUM1")), h2 = Num(ctx, QStringLiteral("NUM2"));
  const double r1 = d.Parametro1, r2 = d.Parametro2;
  // Hours times rate for the two grades: 3 hours at 50 and 2 at 30 give 150 + 60 = 210. The guards
  // further down only decide which lines are printed; a zero factor adds nothing here either.
  d.Totale = h1 * r1 + h2 * r2;
  auto riga = [&d](const char* etichetta, double ore, double tariffa) {
    d.Calcoli += QString::fromUtf8(etichetta) + shared::FormattaNumero(6, true, ore) + QStringLiteral(" x € ") +
                 ImportoAScala(QStringLiteral("TARIFFARIOTEMP.IMPORTO1"), tariffa, 0) + QStringLiteral(" = € ") + M(ore * tariffa) +
                 kAcapo;
  };
  if (h1 > 0 && r1 > 0) riga("Vacazione per professionista: ", h1, r1);
  if (h2 > 0 && r2 > 0) riga("Vacazione per aiuto di concetto: ", h2, r2);
  // The whole fee is time-based, and the vacations carry no expense reimbursement.
  ctx.temporaneo.insert(QStringLiteral("TEMPN1"), 0);
  ctx.temporaneo.insert(QStringLiteral("TEMPA1"), QStringLiteral("22"));
  // The general message is set only if the write failed without leaving a reason in ctx.errore, so
  // a more precise one is kept.
  if (!ScriviRisultatoOrientamento(ctx, d.Titolo, d.Calcoli, d.Totale, d.Totale, 0, {}, 0, {}, 0, {}) && ctx.errore.isEmpty())
    ctx.errore = QStringLiteral("Impossibile scrivere il risultato del calcolo");
}

void CalcolaConferenzeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  d.Totale = d.Parametro1;
  if (d.Totale > 0)
    d.Calcoli += QStringLiteral("Onorario: (per consultazioni verbali, l'onorario minimo e di € 0,34) =  € ") + M(d.Totale) + kAcapo;
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaTipiFrazionamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  // The parcels as a whole number, halves to the even one.
  const double n = std::nearbyint(Num(ctx, QStringLiteral("NUM3")));
  // Rounding comes before this test: 2.5 counts as 2 parcels, and 0.5 becomes 0, which leaves the
  // total alone and drops the memo too, while the section is still closed.
  if (n > 0) {
    d.Totale = n * d.Parametro3;
    d.Calcoli += QStringLiteral("(Per la redazione dei tipi di frazionamento vedi Orientamento ") +
                 QStringLiteral("Tariffario Fondazione dei Geometri di Ostrenia)") + kAcapo;
    memo(ctx, d);
    d.Calcoli += QStringLiteral("Numero particelle: ") + Q(n) + QStringLiteral(" x € ") + M(d.Parametro3) + QStringLiteral(" = € ") +
                 M(d.Totale) + kAcapo;
  }
  ChiudiSezioneVQT(ctx, d);
}

void CalcolaOnorarioDiscrezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  double f = Num(ctx, QStringLiteral("IMPORTO1"));
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double p = Num(ctx, QStringLiteral("NUM1"));
    // The line quotes the fee before the increase, so it must be built ahead of the next
    // assignment: 1000 at 25 prints 1000, then f becomes 1.25 x 1000 = 1250.
    d.Calcoli += QStringLiteral("Aumento a discrezione per contraddittorio (20% - 30%): € ") + M(f) + QStringLiteral(" x ") + Q(p) +
                 QStringLiteral("%") + kAcapo;
    f = (p / 100 + 1) * f;
  }
  d.Calcoli += QStringLiteral("Importo: € ") + M(f) + kAcapo;
  d.Totale = f;
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
