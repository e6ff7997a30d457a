/*
 * Computes the fee for one tariff item and builds the text that explains it. CalcolaVocePeriti, at
 * the end, reads the item number and passes the input to a function that handles one item or a
 * family of them. That function usually fetches its row or a shared list first and returns the
 * pending outcome at once when the pointer is null. It then works out the amount and the matching
 * explanation side by side and hands both to esito. A power with no usable numeric value ends in
 * the outcome built by impossibile instead. The functions share constants and helpers but no
 * changing state, so a result depends on the input and the bracket tables passed in.
 */
#include "tariffs/CalcoloPeritiVoci.h"

#include "shared/dati/Numeri.h"

#include <cmath>

namespace tariffs {

// Converts the counts entered for an activity into the quantity q that attivita multiplies by the
// hours. Only types 11 and 28 read m. Rules with an offset do not clamp: type 3 with n = 10 gives
// 8 x 25 + 500 = 700, and type 5 with n = 1500 gives 1000 / 10 + 500 = 600.
double QuantitaAttivitaPeriti(int tipo, double n, double m) {
  switch (tipo) {
    case 1: return n / 0.2;
    case 2: case 27: return n * 250;
    case 3: return (n - 2) * 25 + 500;
    case 4: case 14: case 21: case 26: return n;
    case 5: return (n - 500) / 10 + 500;
    case 6: case 10: return n * 100;
    case 7: return (n - 5) * 25 + 250;
    case 8: return n / 0.5;
    case 9: return n * 1000;
    case 11: case 28: return n * m;
    case 12: return n * 6;
    case 13: return (n - 25) * 1.25 + 150;
    case 15: return (n - 10) * 1.25 + 60;
    case 16: return n * 1500;
    case 17: case 23: return n * 0.5;
    case 18: return n * 0.25;
    case 19: return n * 500;
    case 20: return n * 1.25;
    case 22: return n * 0.5 + 2000;
    case 24: return n * 0.25 + 2000;
    case 25: return n * 2;
    default: return 0;  // no rule: the activity counts nothing
  }
}

namespace periti {

namespace {

// Prefix for the explanations of items from 103 upwards; the earlier families start theirs with
// kOnorario or with the bare amounts.
const QString kOnorarioUguale = QStringLiteral("Onorario applicabile = ");

// The outcome for input that admits no number. It carries the error and no text of its own, so
// callers return it directly instead of passing a fee to esito.
EsitoPeriti impossibile() {
  EsitoPeriti e;
  e.errore = kImpossibileCalcolare;
  return e;
}

// Formats a number for the explanation. The fee is computed from the unformatted doubles, so a
// change of format cannot alter an amount.
QString M(double x) { return MPeriti(x); }
const QString kPer = QStringLiteral(" x ");

// A power whose result is a number: a negative base, or zero to a negative power, is not.
bool potenza(double base, double esponente, double* r) {
  // A negative base is accepted with a whole exponent: (-2)^2 gives 4, while (-8)^0.5 is refused
  // because std::pow would return NaN.
  if (base < 0 && esponente != std::trunc(esponente)) return false;
  if (base == 0 && esponente < 0) return false;
  *r = std::pow(base, esponente);
  // An overflowing power is refused here, after r has already been written, so callers must test
  // the return value before using the number.
  return std::isfinite(*r);
}

// The ticked phases of a fire-prevention service and their weight.
struct Fasi {
  // Sum of the ticked percentages, in percent points: phases of 20 and 30 give 50. Whoever uses it
  // divides by 100.
  double peso = 0;
  QString dettaglio;
};
// Position j in the tick list refers to row j, so the rows must stay in the order in which the
// list shows them. With nothing ticked the weight is 0, which brings any product with it to 0.
Fasi fasi(const QVector<RigaVocePeriti>& righe, const InputPeriti& in, const char* lista) {
  Fasi f;
  for (int j = 0; j < righe.size(); ++j)
    if (spuntata(in, lista, j)) {
      f.peso += righe.at(j).percaum;
      f.dettaglio += righe.at(j).descrizione + QStringLiteral(": ") + M(righe.at(j).percaum) + QStringLiteral("%") + kCrLf;
    }
  return f;
}

// The fire-prevention items apply the ISTAT coefficient I as a percentage:
// a base B becomes B + B / 100 x I, so a coefficient of 1,25 raises it by 1,25 %.
double rivalutata(double b, double istat) { return b + b / 100 * istat; }

// The activities ticked in the grid: 2.5 x (h x q) ^ 0.75 each.
struct Attivita {
  // Turns false when a power fails. The sums are then partial, so both callers test it before they
  // read anything else.
  bool ok = true;
  double somma = 0;
  QString dettaglio, addendi;
  double j = 0;  // item 31: the revalued base weighted by the phases, after each row
};
// Adds up the activities and keeps the total, the descriptive lines and the bare addends, because
// the two callers quote them differently. Activities not marked as calculated are skipped and
// leave no trace in the text.
Attivita attivita(const InputPeriti& in, double peso) {
  Attivita a;
  for (const AttivitaPeriti& r : in.attivita) {
    if (!r.calcolato) continue;
    const double q = QuantitaAttivitaPeriti(r.tipo, r.num1, r.num2);
    double v = 0;
    // Hours 2 and quantity 8 give 16 ^ 0.75 = 8, then 8 x 2.5 = 20. A negative product has no real
    // power here and stops the whole sum, not just this row.
    if (!potenza(r.ore * q, 0.75, &v)) {
      a.ok = false;
      return a;
    }
    v *= 2.5;
    a.somma += v;
    a.dettaglio += r.descrizione + QStringLiteral(" - 2.5 * ") + QString::number(r.ore) + QStringLiteral(" * ") + M(q) +
                   QStringLiteral(" = ") + M(v) + kCrLf;
    a.addendi += M(v) + QLatin1Char('+');
    // Recomputed from the running total, so the value after the last row covers all the
    // activities. With a sum of 20, coefficient 0 and weight 50 it is 820 x 50 / 100 = 410. It
    // stays 0 when no row is calculated.
    a.j = rivalutata(800 + a.somma, in.istat) * peso / 100;
  }
  // Each addend was written with a plus sign after it, so the last one is removed; with no addends
  // there is nothing to cut.
  a.addendi.chop(a.addendi.isEmpty() ? 0 : 1);
  return a;
}

// Items 29 and 32: the conformity assessment, the repeated check at 0.3.
EsitoPeriti conformita(const InputPeriti& in) {
  EsitoPeriti e;
  // The shared rows under key -5 supply the phase weights. When they are absent, e is returned as
  // condivise left it.
  const QVector<RigaVocePeriti>* righe = condivise(in, -5, &e);
  if (!righe) return e;
  const Fasi f = fasi(*righe, in, "cxCheckListBoxFASIANTINC");
  const Attivita a = attivita(in, f.peso);
  if (!a.ok) return impossibile();
  // The fixed 800 is inside the revalued base, so the coefficient raises it together with the
  // activities. It applies even when the sum of the activities is 0.
  const double b = rivalutata(800 + a.somma, in.istat);
  const QString formula = QStringLiteral("((800+(") + a.addendi + QStringLiteral(")) + ") + M(in.istat) + QStringLiteral("%)*") +
                          M(f.peso) + QStringLiteral("%");
  if (in.voce == 29) return esito(b * f.peso / 100, kOnorario + formula + kCrLf + f.dettaglio);
  // With b = 1000 and a weight of 100 this is 300; the further check after a negative result
  // halves it to 150.
  double fee = 0.3 * b * f.peso / 100;
  if (in.logic[1]) {
    fee -= fee * 0.5;
    return esito(fee, QStringLiteral("Ulteriore controllo dopo un primo esito negativo") + kCrLf + kOnorario +
                          QStringLiteral("(0,3 x ") + formula + QStringLiteral(")-50%") + kCrLf + f.dettaglio);
  }
  return esito(fee, kOnorario + QStringLiteral("0,3 x ") + formula + kCrLf + f.dettaglio);
}

// Item 30: 250 plus 250 per derogation times its coefficient, revalued.
EsitoPeriti deroga(const InputPeriti& in) {
  if (in.sceltaDeroga < 0 || in.sceltaDeroga > 6) return impossibile();
  // Choices 0 to 5 stand for the coefficients 1 to 6, and choice 6 takes the coefficient from
  // num[2]. Any other choice was refused above.
  const double d = in.sceltaDeroga == 6 ? in.num[2] : in.sceltaDeroga + 1;
  // Two derogations with choice 1 give 2 x 250 x 2 + 250 = 1250. The fixed 250 is not multiplied
  // by the coefficient, but it is revalued with the rest: a coefficient of 10 gives 1375.
  const double b = in.num[1] * 250 * d + 250;
  return esito(rivalutata(b, in.istat), kOnorario + QStringLiteral("(250+(250*") + M(in.num[1]) + QStringLiteral(")*") + M(d) +
                                           QStringLiteral(")+") + M(in.istat) + QStringLiteral("%"));
}

// Item 31: the certificate or declaration recognised by its code in the line's text.
EsitoPeriti certificazioni(const InputPeriti& in) {
  EsitoPeriti e;
  if (in.righe.isEmpty()) {
    e.mancante = QStringLiteral("PERVOCI");
    return e;
  }
  const QString& d = in.descrizione[1];
  // Looks for the code anywhere in the text, with case taken into account. The tests that use it
  // are separate ifs, not a chain, so if a text holds codes of two groups the later block replaces
  // the fee and the explanation of the earlier one.
  auto contiene = [&d](const char* s) { return d.contains(QLatin1String(s)); };
  double fee = 0;
  QString testo;
  if (contiene("01") || contiene("02") || contiene("05a") || contiene("07")) {
    const QVector<RigaVocePeriti>* righe = condivise(in, -5, &e);
    if (!righe) return e;
    // The weights come from the same shared rows that conformita uses, but the ticks are read from
    // a different list.
    const Fasi f = fasi(*righe, in, "cxCheckListBoxOPCA");
    const Attivita a = attivita(in, f.peso);
    if (!a.ok) return impossibile();
    const QString dettaglio = f.dettaglio + a.dettaglio;
    const double i1 = in.importo[1], i2 = in.importo[2];
    switch (in.nNum) {
      case 0:
        // a.j is already revalued and weighted by the phases. With a.j = 410 and i1 = 2 the fee is
        // 500 + 0.25 x 410 x 2 = 705.
        fee = 500 + 0.25 * a.j * i1;
        testo = kOnorario + QStringLiteral("500 + (0,25 x ") + M(a.j) + kPer + M(i1) + QStringLiteral(")") + dettaglio;
        break;
      case 1:
      case 4:
        // Choices 1 and 4 share the product and differ in the fixed part, 1000 against 600; the
        // text repeats the same test to stay in step with the fee.
        fee = i1 * (i2 * a.j) + (in.nNum == 1 ? 1000 : 600);
        testo = kOnorario + (in.nNum == 1 ? QStringLiteral("1000 + (") : QStringLiteral("600 + (")) + M(i2) + kPer + M(a.j) + kPer +
                M(i1) + QStringLiteral(")") + dettaglio;
        break;
      case 7:
        fee = in.perc[3] * 4 + 500 + a.j * 0.1;
        testo = kOnorario + QStringLiteral("500 + (") + M(in.perc[3]) + QStringLiteral(" x 4) + (0,1 x ") + M(a.j) + QStringLiteral(")");
        break;
      default: break;
    }
  }
  if (contiene("03") || contiene("04")) {
    fee = in.num[1] * 100 + 200;
    testo = kOnorario + QStringLiteral("200 + (100 x") + M(in.num[1]) + QStringLiteral(")");
  }
  if (contiene("05b")) {
    fee = in.importo[2] * 300;
    testo = kOnorario + QStringLiteral("300 x ") + M(in.importo[2]);
  }
  if (contiene("06")) {
    fee = in.importo[3] * 100 + 500 + in.perc[3] * 4;
    testo = kOnorario + QStringLiteral("500 + (") + M(in.importo[3]) + QStringLiteral(" x 100) + (") + M(in.perc[3]) +
            QStringLiteral(" x 4)");
  }
  if (contiene("08")) {
    fee = in.perc[1] * 50 + 300;
    testo = kOnorario + QStringLiteral("300 + (") + M(in.perc[1]) + QStringLiteral(" x 50)");
  }
  return esito(fee, testo);
}

// Item 34: the energy certificate by volume.
EsitoPeriti certificazioneEnergetica(const InputPeriti& in) {
  const double v = in.num[1];
  // The fixed fee comes before the volume check, so it is granted even when no volume has been
  // entered.
  if (in.logic[1])
    return esito(200, QStringLiteral("Quota fissa per sostituzione di generatore di calore con potenza termica al focolare "
                                     "inferiore a 34 kW"));
  // A zero volume would make the power with exponent -0.28 infinite and a negative one would make
  // it NaN. The direct std::pow below relies on this check.
  if (v <= 0) return impossibile();
  // Upper limits are inclusive: a volume of 300 takes 100 and one of 1000 takes 250.
  const double b = v <= 300 ? 100 : v <= 1000 ? 250 : 350;
  // A coefficient left at zero or below counts as 1, so an empty field does not wipe out the
  // volume term.
  const double k1 = in.importo[1] > 0 ? in.importo[1] : 1, k2 = in.importo[2] > 0 ? in.importo[2] : 1;
  const double unita = in.importo[3];
  double l = 0;
  if (unita <= 0 || unita == 1)
    l = 1;
  else if (unita == 2)
    l = in.num[3] <= 1 ? 1 : (in.num[3] - 1) * 62;
  else if (unita == 3)
    l = in.num[2];
  // 300 is the reference volume, where the factor is 1. With both coefficients and l at 1 the fee
  // is then 300 + 100 = 400. Above 300 the factor drops below 1, so the volume term grows more
  // slowly than the volume.
  const double p = std::pow(v / 300, -0.28);
  const QString testo = kOnorario + M(b) + QStringLiteral(" + (") + M(v) + QStringLiteral("/Vr)^-0,28 x ") + M(v) + kPer + M(k1) +
                        kPer + M(k2);
  // In this mode l is an amount added to the fee, such as (3 - 1) x 62 = 124 for num[3] = 3. In
  // the other modes it multiplies the volume term.
  if (unita == 2) return esito(b + v * p * k1 * k2 + l, testo + QStringLiteral(" + ") + M(l));
  return esito(v * p * k1 * k2 * l + b, testo + kPer + M(l));
}

// Item 37: one of thirteen formulas by the chosen row's type.
EsitoPeriti impiantiTermici(const InputPeriti& in) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, in.nNum, &e);
  if (!r) return e;
  const double n = in.tempn[3];
  // The base covers the first unit and the rate applies to those after it: base 150, rate 22 and a
  // count of 3 give 150 + 2 x 22 = 194. The formula expects a count of at least 1.
  auto fisso = [&](double base, double rata) {
    return esito(base + (n - 1) * rata, kOnorario + NPeriti(base) + QStringLiteral(" + (") + NPeriti(rata) + kPer + M(n - 1) +
                                            QStringLiteral(")"));
  };
  switch (r->tipo) {
    case 1: return esito(in.importo[1] * in.importo[2] * 350, kOnorario + M(in.importo[1]) + kPer + M(in.importo[2]) + QStringLiteral(" x 350"));
    case 2: return esito(in.num[3] * 2 * in.importo[2] * 350, kOnorario + QStringLiteral("2 x ") + M(in.num[3]) + kPer + M(in.importo[2]) + QStringLiteral(" x 350"));
    case 3: return esito(1500, kOnorario + QStringLiteral("1500 € per la concessione"));
    case 4: return esito(750, kOnorario + QStringLiteral("750 € quota fissa minina"));
    case 5: case 8: return fisso(150, 22);
    case 6: return fisso(150, 52);
    case 7: return fisso(308, 104);
    case 9: return esito(123, kOnorario + QStringLiteral("123 € quota fissa minina"));
    case 10: return esito(in.num[1] * in.num[2] * in.num[3] * 185, kOnorario + M(in.num[1]) + kPer + M(in.num[2]) + kPer + M(in.num[3]) + QStringLiteral(" x 185"));
    case 11: return esito(in.num[1] * in.num[2] * in.importo[1] * 150, kOnorario + M(in.num[1]) + kPer + M(in.num[2]) + kPer + M(in.importo[1]) + QStringLiteral(" x 150"));
    case 12: return fisso(216, 15);
    case 13: {
      double p = 0;
      // The base and the exponent are both input, so this type needs the guarded power; the other
      // types just multiply and add.
      if (!potenza(in.importo[3] * in.tempn[1], in.tempn[2], &p)) return impossibile();
      return esito(150 + p, kOnorario + QStringLiteral("150 + (") + M(in.importo[3]) + kPer + M(in.tempn[1]) + QStringLiteral(")^") + M(in.tempn[2]));
    }
    default: return esito(0, QString());
  }
}

// Item 42: measurements and evaluation sheets by the row's powers.
EsitoPeriti esposizione(const InputPeriti& in) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, 0, &e);
  if (!r) return e;
  double pa = 0, pb = 0;
  // In the row, amounts 1 and 3 are the exponents and amounts 2 and 4 the multipliers. One failed
  // power is enough to refuse the fee, since a partial sum would be misleading.
  if (!potenza(in.num[1], r->importo[1], &pa) || !potenza(in.num[2], r->importo[3], &pb)) return impossibile();
  const double a = r->importo[2] * pa, b = r->importo[4] * pb;
  // The multiplier num[3] acts on the two variable terms and not on the fixed 350. With terms 20
  // and 30 and a multiplier of 2 the fee is 50 x 2 + 350 = 450.
  return esito(in.num[3] * (a + b) + 350,
               kOnorario + QStringLiteral("350 + (") + M(a) + QStringLiteral(" + ") + M(b) + QStringLiteral(") x ") + M(in.num[3]));
}

// Item 43: the services ticked, each after the first at half base.
EsitoPeriti sicurezzaLavoro(const InputPeriti& in) {
  EsitoPeriti e;
  if (in.righe.isEmpty()) {
    e.mancante = QStringLiteral("PERVOCI");
    return e;
  }
  const double k = in.importo[1];
  // Counts the ticked services met so far. It rises only at the end of a ticked pass, so the first
  // ticked row keeps its full base whatever its position in the list.
  int c = 0;
  double fee = 0;
  QString importi, d2;
  // At most four rows are read, because the branches below give a meaning to positions 0 to 3 and
  // to no others.
  for (int j = 0; j < in.righe.size() && j < 4; ++j) {
    const RigaVocePeriti& r = in.righe.at(j);
    // Captures c by value but is created anew in each pass, so it sees the current count. Moving
    // it out of the loop would freeze c at 0 and no base would be halved.
    auto mezza = [c](double x) { return c == 0 ? x : x - x * 50 / 100; };
    if (!spuntata(in, "cxCheckListBoxLEGGE626", j)) continue;
    const double b = mezza(j == 3 ? r.importo[3] : r.importo[1]);
    double a = 0;
    if (j == 0) {
      // The first five are covered by the base: 8 entered means 3 charged, and 5 or fewer leaves
      // the base alone.
      const double addetti = in.num[1] - 5;
      a = addetti > 0 ? k * (r.importo[1] * addetti + b) : k * b;
    } else if (j == 3) {
      a = 5 * k * b;
    } else {
      // Rows 1 and 2 take their quantities from num[2] and num[3].
      a = k * (r.importo[1] * in.num[j + 1] + b);
    }
    fee += a;
    d2 += r.descrizione + kCrLf;
    importi += M(a) + QStringLiteral(" + ");
    ++c;
  }
  // Each amount is followed by a three-character separator, so the last one is cut off.
  if (importi.endsWith(QLatin1String("+ "))) importi.chop(3);
  // Cutting two characters relies on kCrLf being exactly two characters long.
  if (d2.endsWith(kCrLf)) d2.chop(2);
  return esito(fee, kOnorario + importi, d2);
}

// Item 44: the percentage curve through the row's two points above its floor, the
// phases, their increments and surcharges.
EsitoPeriti cantieri(const InputPeriti& in) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, in.nNum, &e);
  if (!r) return e;
  const QVector<RigaVocePeriti>* fasiRighe = condivise(in, -7, &e);
  if (!fasiRighe) return e;
  const double x1 = r->importo[1], x2 = r->importo[2], p1 = r->importo[3], p2 = r->importo[4], f = r->importo[5];
  const double x = in.importo[1];
  const double rapportoP = (p1 - f) / (p2 - f), rapportoX = x1 / x2;
  // The negated comparison also refuses the NaN of 0 / 0, which a plain "<= 0" would let through.
  // Equal abscissas make the divisor log10(1) = 0. The test on x1 refuses two negative abscissas,
  // whose ratio would still be positive.
  if (!(rapportoP > 0) || !(rapportoX > 0) || rapportoX == 1 || x1 <= 0 || x < 0) return impossibile();
  const double esp = std::log10(rapportoP) / std::log10(rapportoX);
  const double g = std::log10((p1 - f) / std::pow(x1, esp));
  double px = 0;
  // Catches what the ratios do not show: X = 0 with a negative exponent, and two percentages both
  // below the floor, whose ratio is positive while the logarithm behind g has a negative argument.
  if (!potenza(x, esp, &px) || !std::isfinite(g)) return impossibile();
  const double percentuale = f + std::pow(10, g) * px;
  const double base = x * percentuale / 100;
  // Indexed from 1 so that phase j lines up with importo[j] in the increment and surcharge rows;
  // element 0 stays unused.
  double importiFase[6] = {0, 0, 0, 0, 0, 0};
  bool spuntate[6] = {};
  double totale = 0;
  QString d2;
  for (int j = 1; j <= 5 && j <= fasiRighe->size(); ++j) {
    if (!spuntata(in, "cxCheckListBoxFASI", j - 1)) continue;
    spuntate[j] = true;
    // The multiplier is a factor and not a percentage: 0.5 on a base of 28 gives 14. The amount is
    // kept per phase because the additions below need it separately.
    importiFase[j] = fasiRighe->at(j - 1).importo[2] * base;
    totale += importiFase[j];
    d2 += fasiRighe->at(j - 1).descrizione + kCrLf;
  }
  // Adds a percentage of each ticked phase for every ticked row of the list. It reads the phase
  // amounts by reference, so it must run after the phase loop has filled them.
  auto aggiunte = [&](int chiave, const char* lista) {
    for (int i = 0; i < in.condivise.value(chiave).size(); ++i) {
      if (!spuntata(in, lista, i)) continue;
      const RigaVocePeriti& v = in.condivise.value(chiave).at(i);
      for (int j = 1; j <= 5; ++j)
        if (spuntate[j]) totale += importiFase[j] * v.importo[j] / 100;
    }
  };
  // Both lists work on the original phase amounts and not on the growing total, so they do not
  // compound: a phase of 100 with a 10 % increment and a 20 % surcharge comes to 130, not 132.
  aggiunte(-6, "cxCheckListBoxINCREMENTI");
  aggiunte(-4, "cxCheckListBoxMAGGIORAZIONI");
  if (d2.endsWith(kCrLf)) d2.chop(2);
  return esito(totale, kOnorario + M(totale), d2);
}

// Item 45: the test of the chosen category.
EsitoPeriti analisi(const InputPeriti& in, const TabelleScaglioni& t) {
  EsitoPeriti e;
  // This item depends on the chosen category instead of a row, so the flag takes the place of the
  // null check used elsewhere.
  if (!in.categoriaTrovata) {
    e.mancante = QStringLiteral("PERCATEGORIE");
    return e;
  }
  const QString& d = in.descrizione[1];
  double fee = 0;
  // The category type decides where the amount comes from: the category itself for I, the
  // percentage brackets for P when the text holds the expected code, the input for T. Anything
  // else leaves the fee at 0.
  if (in.categoriaTipo == QLatin1String("I")) {
    fee = in.categoriaImporto;
    // The extra 30 % needs both the code in the text and the flag: an amount of 200 becomes 260.
    if ((d.contains(QLatin1String("12 E")) || d.contains(QLatin1String("13 E")) || d.contains(QLatin1String("14 E"))) && in.logic[1])
      fee += in.categoriaImporto * 30 / 100;
  } else if (in.categoriaTipo == QLatin1String("P") && d.contains(QLatin1String("154 S"))) {
    fee = CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.A00.01."), in.importo[1]);
  } else if (in.categoriaTipo == QLatin1String("T")) {
    fee = in.importo[2];
  }
  return esito(fee, kOnorario + M(fee));
}

// Items 47 to 65: sums of counts and coefficients times the row's amounts.
EsitoPeriti elettrici(const InputPeriti& in) {
  EsitoPeriti e;
  const int v = in.voce;
  // Items 48 and 55 use the row picked by nNum; the rest of the family reads the first row.
  const RigaVocePeriti* r = riga(in, v == 48 || v == 55 ? in.nNum : 0, &e);
  if (!r) return e;
  const double i1 = in.importo[1], i2 = in.importo[2], i3 = in.importo[3];
  const double n1 = in.num[1], n2 = in.num[2], n3 = in.num[3];
  const double* p = r->importo;  // P1..P4 at p[1..4]
  const QString o = QStringLiteral("Onorario applicabile: (");
  const QString chiudi = QStringLiteral(")"), piu = QStringLiteral(") + ("), piuApre = QStringLiteral(") + (");
  switch (v) {
    case 47: return esito(i1 * i2 * i3 * p[1], kOnorario + M(i1) + kPer + M(i2) + kPer + M(i3) + kPer + M(p[1]));
    case 48: return esito(i1 * i2 * p[1], kOnorario + M(i1) + kPer + M(i2) + kPer + M(p[1]));
    case 49: {
      // The choice switches the whole set of factors, and the text below repeats the same test.
      // Here n1 is a percentage added when logic[1] is set, not a count.
      const double s = in.sceltaCalcolo == 0 ? i1 * i2 * i3 * p[1] : n2 * n3 * p[1];
      const QString f = in.sceltaCalcolo == 0 ? QString(M(i1) + kPer + M(i2) + kPer + M(i3) + kPer + M(p[1]))
                                              : QString(M(n2) + kPer + M(n3) + kPer + M(p[1]));
      if (in.logic[1]) return esito(s + s * n1 / 100, kOnorario + f + QStringLiteral(" + ") + M(n1));
      return esito(s, kOnorario + f);
    }
    case 50:
      return esito(n1 * i1 * p[1] + n2 * i1 * p[2], o + M(n1) + QStringLiteral(" x (") + M(i1) + kPer + M(p[1]) +
                                                          QStringLiteral(")) + (") + M(n2) + QStringLiteral(" x (") + M(i1) + kPer + M(p[2]) + QStringLiteral("))"));
    case 51:
      return esito(n1 * i1 * p[1] + n2 * i1 * i2 * p[2], o + M(n1) + kPer + M(i1) + kPer + M(p[1]) + piu + M(n2) + kPer + M(i1) +
                                                               QStringLiteral(" x (") + M(i2) + kPer + M(p[2]) + chiudi);
    case 52:
      // The first unit is priced with i1 and p[1], the further ones with p[2]; both terms are
      // scaled by i2.
      return esito(i1 * i2 * p[1] + (n1 - 1) * i2 * p[2],
                   o + M(i1) + kPer + M(i2) + kPer + M(p[1]) + piuApre + M(n1 - 1) + kPer + M(i2) + kPer + M(p[2]) + chiudi);
    case 53: case 57: case 58: case 59:
      // The first unit takes p[1] and the further ones p[2]: i1 = 10, n1 = 3, p[1] = 5 and p[2] =
      // 2 give 50 + 2 x 10 x 2 = 90.
      return esito(i1 * p[1] + (n1 - 1) * i1 * p[2], o + M(i1) + QStringLiteral(" x (") + M(p[1]) + QStringLiteral(")) + (") +
                                                          M(n1 - 1) + QStringLiteral(" x (") + M(i1) + kPer + M(p[2]) + QStringLiteral("))"));
    case 54:
      return esito(n1 * i1 * p[1] + n2 * i1 * p[2] + n3 * i1 * p[3],
                   o + M(n1) + QStringLiteral(" x (") + M(i1) + kPer + M(p[1]) + QStringLiteral(")) + (") + M(n2) + QStringLiteral(" x (") +
                       M(i1) + kPer + M(p[2]) + QStringLiteral(")) + (") + M(n3) + QStringLiteral(" x (") + M(i1) + kPer + M(p[3]) +
                       QStringLiteral("))"));
    case 55:
      // The chosen row also decides which terms exist: row 0 has all three, rows 1 and 2 the basic
      // one alone, row 3 the basic one and the further units. Other rows yield 0 with an empty
      // text.
      if (in.nNum == 0)
        return esito(i2 * p[1] + i1 * i2 * p[2] + (n1 - 1) * i2 * p[3], o + M(i2) + kPer + M(p[1]) + piuApre + M(i1) + kPer + M(i2) +
                                                                          kPer + M(p[2]) + piuApre + M(n1 - 1) + kPer + M(i2) + kPer + M(p[3]) + chiudi);
      if (in.nNum == 1 || in.nNum == 2) return esito(i2 * p[1], o + M(i2) + kPer + M(p[1]) + chiudi);
      if (in.nNum == 3)
        return esito(i2 * p[1] + (n1 - 1) * i2 * p[3], o + M(i2) + kPer + M(p[1]) + piuApre + M(n1 - 1) + kPer + M(i2) + kPer + M(p[3]) + chiudi);
      return esito(0, QString());
    case 56:
      // The middle count is priced with the input amount i2, while the other two use the row's
      // amounts.
      return esito(n1 * p[1] + n2 * i2 + n3 * p[3],
                   o + M(n1) + kPer + M(p[1]) + piuApre + M(n2) + kPer + M(i2) + piuApre + M(n3) + kPer + M(p[3]) + chiudi);
    case 60: case 61:
      return esito(n1 * p[1] + (n2 - 1) * p[2], o + M(n1) + kPer + M(p[1]) + piuApre + M(n2 - 1) + kPer + M(p[2]) + chiudi);
    case 62:
      // Three separate counts, each charged from the second unit on at its own rate. Only the
      // first term is free of i2.
      return esito(i1 * p[1] + (n1 - 1) * i1 * i2 * p[2] + (n2 - 1) * i1 * i2 * p[3] + (n3 - 1) * i1 * i2 * p[4],
                   o + M(i1) + kPer + M(p[1]) + piuApre + M(n1 - 1) + kPer + M(i1) + kPer + M(i2) + kPer + M(p[2]) + piuApre +
                       M(n2 - 1) + kPer + M(i1) + kPer + M(i2) + kPer + M(p[3]) + piuApre + M(n3 - 1) + kPer + M(i1) + kPer + M(i2) +
                       kPer + M(p[4]) + chiudi);
    case 63:
      return esito(n1 * p[1] + n2 * i1 * p[2] + n3 * i1 * p[3], o + M(n1) + kPer + M(p[1]) + piuApre + M(n2) + kPer + M(i1) + kPer +
                                                                     M(p[2]) + piuApre + M(n3) + kPer + M(i1) + kPer + M(p[3]) + chiudi);
    case 64: {
      double fee = 0;
      QString testo;
      if (in.sceltaCalcolo == 0) {
        // The two terms add up to n1 x i1 x p[1]; the text shows the first unit apart from the
        // further ones.
        fee = i1 * p[1] + (n1 - 1) * i1 * p[1];
        testo = o + M(i1) + kPer + M(p[1]) + piuApre + M(n1 - 1) + kPer + M(i1) + kPer + M(p[1]) + chiudi;
      } else {
        fee = n2 * p[3];
        testo = o + M(n2) + kPer + M(p[3]) + chiudi;
      }
      // The amount for second-category plants is written only when it is charged.
      if (in.logic[1]) {
        fee += n3;
        testo += QStringLiteral(" + ") + M(n3);
      }
      return esito(fee, testo);
    }
    // Reached by item 65 alone, because the dispatcher sends 47 to 65 here and the others have
    // their own case.
    default:
      return esito(i3 * i2 * p[1] + n2 * i2 * i1 * p[2] + n1 * i2 * i1 * p[3],
                   o + M(i3) + kPer + M(i2) + kPer + M(p[1]) + piuApre + M(n2) + kPer + M(i2) + kPer + M(i1) + kPer + M(p[2]) +
                       piuApre + M(n1) + kPer + M(i2) + kPer + M(i1) + kPer + M(p[3]) + chiudi);
  }
}

// Item 68: the brackets of the row's table above the threshold, base and accessories.
EsitoPeriti nuoveCostruzioni(const InputPeriti& in, const TabelleScaglioni& t) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, in.nNum, &e);
  if (!r) return e;
  const QString& pianta = in.descrizione[2];
  // The table code is assembled from the row's prefix and the chosen plan: prefix "A" and plan
  // "00" give "A00.01.". The same plan value also selects the base and the accessory rate below.
  const QString c = r->codtab + pianta + QStringLiteral(".01.");
  const double soglia = in.descrizione[1].contains(QLatin1String("01")) || in.descrizione[1].contains(QLatin1String("02")) ? 150 : 500;
  const double base = pianta == QLatin1String("00") ? 300 : 350;
  const double accessori = in.logic[1] ? in.num[2] * (pianta == QLatin1String("01") ? r->importo[2] : r->importo[3]) : 0;
  double fee = base + 250 + accessori;
  // A quantity equal to the threshold adds nothing. Above it the whole quantity goes to the
  // bracket function, not just the excess.
  if (in.num[1] > soglia) fee += CalcolaScaglioniUnitariPeriti(t, c, in.num[1]);
  return esito(fee, kOnorario + M(fee) + kCrLf);
}

// Items 70 to 80: sums of terms over the item's first row.
EsitoPeriti rilieviCatastali(const InputPeriti& in) {
  const int v = in.voce;
  // Item 80 is the input amount itself and is answered before the row lookup, so it works without
  // any row.
  if (v == 80) return esito(in.importo[1], M(in.importo[1]));
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, 0, &e);
  if (!r) return e;
  const double* p = r->importo;
  if (v == 78) return esito(p[1], M(p[1]));
  double fee = 0;
  QStringList termini;
  // This and perRata add to the fee and to the list of terms in one step, which keeps the sum and
  // its explanation aligned. Code that changes fee directly must append its own term.
  auto somma = [&](double importo) {
    fee += importo;
    termini << QStringLiteral("(") + M(importo) + QStringLiteral(")");
  };
  auto perRata = [&](double conteggio, double rata) {
    fee += conteggio * rata;
    termini << QStringLiteral("(") + M(conteggio) + kPer + M(rata) + QStringLiteral(")");
  };
  const double n1 = in.num[1], n2 = in.num[2], n3 = in.num[3];
  QString d2;
  switch (v) {
    case 70: {
      somma(p[1]);
      perRata(n1 - 1, p[2]);
      // The first 20 are included: n2 = 25 charges 5. A smaller count is held at 0 so that it
      // cannot lower the fee.
      perRata(n2 > 20 ? n2 - 20 : 0, p[3]);
      double extra = 0;
      for (int k = 1; k <= 3; ++k)
        if (in.logic[k]) extra += p[3 + k];
      somma(extra);
      break;
    }
    case 71: somma(p[1]); perRata(n1 - 1, p[2]); break;
    case 72: somma(p[1]); perRata(n1 - 1 > 0 ? n1 - 1 : 0, p[2]); perRata(n2, p[3]); somma(in.logic[1] ? p[4] : 0); break;
    case 73: perRata(n1, p[1]); perRata(n2, p[2]); perRata(n3, p[3]); break;
    case 74:
      fee += n1 > 0 ? p[1] : 0;
      termini << QStringLiteral("(") + M(p[1]) + QStringLiteral(")");
      // Units are charged from the fifth on: n1 = 7 adds 3 x p[2], and 4 or fewer adds 0.
      somma(n1 - 4 > 0 ? (n1 - 4) * p[2] : 0);
      perRata(n2, p[3]);
      break;
    case 75: case 77: perRata(n1, p[1]); perRata(n2, p[2]); break;
    case 76: somma(p[1]); perRata(n1 - 1, p[2]); perRata(n2, p[3]); break;
    default:  // 79
      // Two price levels: n1 = 8 gives 5 x p[1] + 3 x p[2], while exactly 5 stays entirely at the
      // first.
      if (n1 > 5) {
        fee += 5 * p[1];
        termini << QStringLiteral("(5 x ") + M(p[1]) + QStringLiteral(")");
        perRata(n1 - 5, p[2]);
      } else {
        perRata(n1, p[1]);
      }
      break;
  }
  QString testo = termini.join(QStringLiteral(" + "));
  // Applied after the switch because the percentage is taken on the complete sum of the three
  // terms.
  if (v == 73 && in.logic[1]) {
    fee += fee * in.importo[1] / 100;
    testo += QStringLiteral(" + ") + M(in.importo[1]) + QStringLiteral("%");
    d2 = QStringLiteral("Frazionamenti di aree edificate, in terreni accidentati o con presenza di vegetazione");
  }
  return esito(fee, testo, d2);
}

// The ticked rows of a list, their sum and their amounts joined by " + ".
QPair<double, QString> spuntate(const InputPeriti& in, const char* lista) {
  double s = 0;
  QString l;
  for (int j = 0; j < in.righe.size(); ++j)
    if (spuntata(in, lista, j)) {
      s += in.righe.at(j).importo[1];
      l += M(in.righe.at(j).importo[1]) + QStringLiteral(" + ");
    }
  l = l.trimmed();
  if (l.endsWith(QLatin1Char('+'))) l.chop(1);
  return {s, l};
}

// Items 81 to 94: administrative practices.
EsitoPeriti pratiche(const InputPeriti& in, const TabelleScaglioni& t) {
  const int v = in.voce;
  // These items need input or bracket tables but no row, so they are settled before riga can stop
  // the calculation. A new item without a row belongs in this switch.
  switch (v) {
    case 82: case 85: return esito(in.importo[1], M(in.importo[1]));
    case 88: return esito(in.num[1], QStringLiteral("Onorario a discrezione ") + M(in.num[1]));
    case 93: return esito(in.importo[1], QStringLiteral("Onorario a discrezione ") + M(in.importo[1]), in.descrizione[2]);
    case 94: {
      const double fee = CalcolaScaglioniUnitariPeriti(t, QStringLiteral("3.U") + in.descrizione[2] + QStringLiteral(".01."), in.num[1]);
      return esito(fee, kOnorario + M(fee) + kCrLf, in.descrizione[2]);
    }
    default: break;
  }
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, 0, &e);
  if (!r) return e;
  const double* p = r->importo;
  switch (v) {
    case 81: {
      const auto [s, l] = spuntate(in, "cxCheckListBoxDIA");
      return esito(s, l);
    }
    case 86: {
      const auto [s, l] = spuntate(in, "cxCheckListBoxINFORMATICA");
      return esito(s + in.num[1] * 200 + in.num[2] * 150,
                   l + QStringLiteral(" + (") + M(in.num[1]) + QStringLiteral(" x 200) + (") + M(in.num[2]) + QStringLiteral(" x 150)"));
    }
    case 84:
      // The flag replaces the row formula with the amount in num[1]; nothing from the row is added
      // to it.
      if (in.logic[1]) return esito(in.num[1], M(in.num[1]));
      // The first unit costs p[1] and the further ones p[2]: num[2] = 4 gives p[1] + 3 x p[2].
      return esito(p[1] + (in.num[2] - 1) * p[2],
                   M(p[1]) + QStringLiteral(" + (") + M(in.num[2] - 1) + kPer + M(p[2]) + QStringLiteral(")"));
    case 89: {
      const double prezzo = in.num[1] * p[1];
      if (in.logic[1]) return esito(prezzo + in.importo[1], M(prezzo) + QStringLiteral(" + ") + M(in.importo[1]));
      return esito(prezzo, M(prezzo));
    }
    case 90: {
      double fee = CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.T00.01."), in.importo[1]);
      // The row's amount is the minimum fee: brackets that yield 80 against a minimum of 100 give
      // 100, and the text shows the amount after this choice.
      if (p[1] > fee) fee = p[1];
      return esito(fee, kOnorario + M(fee) + kCrLf);
    }
    default:  // 83, 87, 91, 92
      return esito(in.num[1] * p[1], QStringLiteral("(") + M(in.num[1]) + kPer + M(p[1]) + QStringLiteral(")"));
  }
}

// Items 96 to 102: condominium work and damage appraisals.
EsitoPeriti condominio(const InputPeriti& in, const TabelleScaglioni& t) {
  const int v = in.voce;
  auto testo = [](double f) { return kOnorario + M(f) + kCrLf; };
  // Items 101 and 102 are settled before the row lookup because they use the input amount and, for
  // 102, the percentage brackets.
  if (v == 101) return esito(in.importo[1], testo(in.importo[1]));
  if (v == 102) {
    double fee = CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.X00.01."), in.importo[1]);
    if (in.logic[1]) fee += fee * 20 / 100;
    return esito(fee, testo(fee));
  }
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, 0, &e);
  if (!r) return e;
  const double* p = r->importo;
  double fee = 0;
  switch (v) {
    case 96:
      // Flag, count and rate share the same index, so flag j charges tempn[j] at p[j]. A count
      // without its flag is ignored.
      for (int j = 1; j <= 6; ++j)
        if (in.logic[j]) fee += in.tempn[j] * p[j];
      break;
    case 97: fee = p[1] + (in.logic[1] ? p[1] * in.importo[1] / 100 : 0); break;
    case 98: {
      double a = CalcolaScaglioniPercentualiPeriti(t, in.logic[1] ? QStringLiteral("3.V01.01.") : QStringLiteral("3.V00.01."),
                                                   in.importo[1]) *
                 in.num[2];
      // The minimum is compared before the extra units are added, so it guards the bracket part
      // alone: 80 x 2 = 160 against a minimum of 200 gives 200, plus num[1] x p[2].
      if (p[1] > a) a = p[1];
      fee = a + in.num[1] * p[2];
      break;
    }
    default: {  // 99
      // The minimum p[2] applies to this product alone; the percentage part and the units in
      // importo[2] x num[1] are added on top of it.
      double b = in.importo[3] * in.num[2];
      if (p[2] > b) b = p[2];
      fee = r->percaum * in.importo[1] / 100 + in.importo[2] * in.num[1] + b;
      break;
    }
  }
  return esito(fee, testo(fee));
}

// Items 103 to 111: acoustics, 350 fixed and powers.
EsitoPeriti acustica(const InputPeriti& in) {
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, 0, &e);
  if (!r) return e;
  const double* p = r->importo;
  double x = 0;
  switch (in.voce) {
    case 103: {
      if (!potenza(in.num[1], p[1], &x)) return impossibile();
      const double a = in.importo[3] * in.importo[1] * x, b = in.num[2] * in.importo[1], s = in.tempn[1] * p[3] + in.num[3] * p[2];
      // importo[2] multiplies the three variable terms and leaves the fixed 350 as it is.
      return esito(in.importo[2] * (a + b + s) + 350, kOnorarioUguale + QStringLiteral("350 + (") + M(a) + QStringLiteral(" + ") + M(b) +
                                                          QStringLiteral(" + ") + M(s) + QStringLiteral(") x ") + M(in.importo[2]));
    }
    case 106:
      if (!potenza(in.num[1], p[3], &x)) return impossibile();
      return esito(p[1] + p[2] * x, kOnorarioUguale + M(p[1]) + QStringLiteral(" + (") + M(p[2]) + kPer + M(in.num[1]) + QStringLiteral("^") +
                                        M(p[3]) + QStringLiteral(")"));
    case 107: {
      if (!potenza(in.num[1], p[1], &x)) return impossibile();
      const double a = in.importo[1] * p[2] * x, b = in.num[2] * p[3];
      // The fee does not go below 800, fixed part included. The text shows the formula as
      // computed, so its terms can add up to less than the fee when the minimum applies.
      return esito(std::max(800.0, a + 350 + b),
                   kOnorarioUguale + QStringLiteral("350 + (") + M(a) + QStringLiteral(" + ") + M(b) + QStringLiteral(")"));
    }
    case 108: {
      double a = 0, b = 0;
      if (!potenza(in.tempn[1], 0.9, &a)) return impossibile();
      a *= p[1];
      // Quantities 2 to 7 are each raised to 0.9 and weighted by the rate with the same index.
      // Their sum is multiplied by num[1], whereas the first quantity, kept in a, is counted once.
      for (int j = 2; j <= 7; ++j) {
        if (!potenza(in.tempn[j], 0.9, &x)) return impossibile();
        b += p[j] * x;
      }
      return esito(in.num[1] * b + a + 350, kOnorarioUguale + QStringLiteral("350 + ") + M(a) + QStringLiteral(" + (") + M(b) + kPer +
                                                M(in.num[1]) + QStringLiteral(")"));
    }
    case 109: {
      double a1 = 0, a2 = 0;
      if (!potenza(in.tempn[1], 0.9, &a1) || !potenza(in.tempn[2], 0.9, &a2)) return impossibile();
      const double a = p[1] * a1 + p[2] * a2;
      // The minimum p[3] is compared with the complete amount, after the multiplication and the
      // fixed 350.
      return esito(std::max(p[3], in.num[1] * a + 350),
                   kOnorarioUguale + QStringLiteral("350 + (") + M(a) + kPer + M(in.num[1]) + QStringLiteral(")"));
    }
    case 110:
      if (!potenza(in.num[1], 0.79, &x)) return impossibile();
      return esito(std::max(p[1], in.num[2] * x),
                   kOnorarioUguale + QStringLiteral("(") + M(in.num[1]) + QStringLiteral("^0,79) x ") + M(in.num[2]));
    default: {  // 111: the further dance floors never below none
      // The first floor counts in full and the further ones at the fraction p[2]. With num[2] =
      // 100, p[1] = 2, p[2] = 0.5 and num[1] = 3, both a and b are 200, and the power is taken on
      // their sum of 400.
      const double a = in.num[2] * p[1], b = in.num[2] * std::max(0.0, in.num[1] - 1) * p[1] * p[2];
      if (!potenza(a + b, p[3], &x)) return impossibile();
      return esito(in.num[3] * x, kOnorarioUguale + QStringLiteral("((") + M(a) + QStringLiteral(" + ") + M(b) + QStringLiteral(")^") +
                                      M(p[3]) + QStringLiteral(") x ") + M(in.num[3]));
    }
  }
}

// This and r2 only write the explanation, as one product or as the sum of two. The fee is computed
// separately, so the arguments must repeat the factors used there.
QString r1(double a, double b) { return kOnorarioUguale + M(a) + kPer + M(b); }
QString r2(double a, double b, double d, double f) {
  return kOnorarioUguale + QStringLiteral("(") + M(a) + kPer + M(b) + QStringLiteral(") + (") + M(d) + kPer + M(f) + QStringLiteral(")");
}

// Items 112 to 121: deposits, discretionary fees, geotechnical tests, works director.
EsitoPeriti miniere(const InputPeriti& in, const TabelleScaglioni& t) {
  const int v = in.voce, i = in.nNum;
  if (v == 112 || v == 113) {
    double fee = CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.D00.01."), in.num[1]);
    // The second bracket table has its own quantity in num[2] and is added only when the flag is
    // set.
    if (in.logic[1]) fee += CalcolaScaglioniPercentualiPeriti(t, QStringLiteral("3.D01.01."), in.num[2]);
    return esito(fee, kOnorarioUguale + M(fee));
  }
  if (v == 114 || v == 115) return esito(in.num[1], kOnorarioUguale + M(in.num[1]));
  EsitoPeriti e;
  const RigaVocePeriti* r = riga(in, i, &e);
  if (!r) return e;
  const double p1 = r->importo[1], p2 = r->importo[2];
  const double n1 = in.num[1], n2 = in.num[2], n3 = in.num[3];
  switch (v) {
    case 116: return i == 0 ? esito(n1 * p1, r1(p1, n1)) : esito(n2 * p1, r1(p1, n2));
    case 117:
      if (i == 3 || i == 4) {
        // The second quantity counts from 3 upwards and then in full: 2 becomes 0 while 3 stays 3.
        // The text receives q, so it shows what was charged.
        const double q = n3 >= 3 ? n3 : 0;
        return esito(n2 * p1 + q * p2, r2(p1, n2, p2, q));
      }
      return esito(n1 * p1, r1(p1, n1));
    case 118: {
      // The tests below are separate ifs and the last match wins. Row 1 is first set by the
      // general rule and then replaced by its two-term formula; row 26 falls under the rows above
      // 12 and is replaced at the end. Changing the order would change those fees.
      EsitoPeriti x = esito(0, QString());
      if (i == 0 || i == 2 || (i >= 6 && i <= 11)) x = esito(n1 * p1, r1(p1, n1));
      if (i == 1 || i > 12) x = esito(n2 * p1, r1(p1, n2));
      if (i == 3) x = in.logic[1] ? esito(n3, kOnorarioUguale + M(n3)) : esito(in.importo[2] * p1, r1(p1, in.importo[2]));
      if (i == 1) x = esito(n2 * p1 + in.importo[1] * p2, r2(p1, n2, p2, in.importo[1]));
      if (i == 26)
        x = in.logic[2] ? esito(n2 * (p1 + p2), kOnorarioUguale + QStringLiteral("(") + M(p1) + QStringLiteral(" + ") + M(p2) +
                                                    QStringLiteral(") x ") + M(n2))
                        : esito(n2 * p1, r1(p1, n2));
      return x;
    }
    case 119: {
      EsitoPeriti x = esito(0, QString());
      if (i == 0 || i == 1) x = esito(n1 * p1, r1(p1, n1));
      if (i == 2) x = esito(n2 * p1 + in.tempn[2] * p2, r2(p1, n2, p2, in.tempn[2]));
      if (i == 3) x = esito(n3 * p1, r1(p1, n3));
      if (i == 4) x = esito(in.importo[1], kOnorarioUguale + M(in.importo[1]));
      // Row 5 is priced with the row's second amount, and row 6 takes both the quantity and the
      // price from the input.
      if (i == 5) x = esito(in.tempn[1] * p2, r1(p2, in.tempn[1]));
      if (i == 6) x = esito(in.tempn[2] * in.tempn[3], r1(in.tempn[3], in.tempn[2]));
      return x;
    }
    default: {  // 120, 121
      // The row's amount is spread over 365 days: 3650 gives 10 a day, so 30 days cost 300. With
      // the surcharge of item 121 that becomes 450.
      const double d = p1 / 365;
      double fee = n1 * d;
      QString testo = r1(d, n1);
      if (v == 121 && in.logic[1]) {
        fee += fee * 0.5;
        testo += QStringLiteral(" + 50%");
      }
      return esito(fee, testo);
    }
  }
}

// Items 122 to 129: blasting work.
EsitoPeriti esplosivi(const InputPeriti& in, const TabelleScaglioni& t) {
  EsitoPeriti e;
  const int v = in.voce;
  const RigaVocePeriti* r = riga(in, v == 129 ? in.nNum : 0, &e);
  if (!r) return e;
  // Prices each entered quantity on its own: the bracket result for q is multiplied by q, and the
  // products are added. Quantities are not merged first, since a larger total could land in a
  // different bracket.
  auto mine = [&](const char* codice) {
    double s = 0;
    for (double q : in.miniere) s += CalcolaScaglioniUnitariPeriti(t, QLatin1String(codice), q) * q;
    return s;
  };
  double fee = 0;
  QString testo, d2, d3;
  // Raises the running fee, so it must be called after fee and testo are set. Successive calls
  // compound: 1000 with 10 % and then 20 % becomes 1100 and then 1320. The caption goes to
  // whichever description the caller names.
  auto aumento = [&](double p, QString* descrizione, const QString& didascalia) {
    fee += p * fee / 100;
    testo += QStringLiteral(" + ") + M(p) + QStringLiteral("%");
    *descrizione = didascalia;
  };
  switch (v) {
    case 122:
      fee = mine("3.P01.01.");
      testo = kOnorarioUguale + M(fee);
      if (in.logic[1]) aumento(r->percaum, &d2, QStringLiteral("Volate in sotterraneo"));
      if (in.logic[2]) aumento(r->perc, &d3, QStringLiteral("Volate a tiro controllato"));
      break;
    case 123: {
      const double b = mine("3.P02.01.");
      fee = in.num[2] * b;
      testo = kOnorarioUguale + QStringLiteral("(") + M(b) + kPer + M(in.num[2]) + QStringLiteral(")");
      if (in.logic[1]) {
        // The percentage is taken on b and not on the multiplied fee: b = 100, num[2] = 3 and 10 %
        // give 300 + 10 = 310. That is why aumento is not used here.
        fee += r->percaum * b / 100;
        testo += QStringLiteral(" + ") + M(r->percaum) + QStringLiteral("%");
        d2 = QStringLiteral("Volate a tiro controllato");
      }
      break;
    }
    case 124: {
      // The flag selects one percentage in place of the other; the two are not added together.
      const double p = in.logic[1] ? r->percaum : r->perc;
      if (in.logic[1]) d2 = QStringLiteral("Lavoro eseguito in centro urbano");
      fee = in.num[1] * p / 100;
      testo = kOnorarioUguale + QStringLiteral("(") + M(in.num[1]) + kPer + M(p) + QStringLiteral("%)");
      break;
    }
    case 125:
      fee = CalcolaScaglioniUnitariPeriti(t, QStringLiteral("3.P03.01."), in.num[1]);
      testo = kOnorarioUguale + M(fee);
      if (in.logic[1]) aumento(r->percaum, &d2, QStringLiteral("Vicinanza di edifici od altre opere che potrebbero essere danneggiate"));
      break;
    case 126:
      fee = in.num[2] * in.num[1];
      testo = kOnorarioUguale + QStringLiteral("(") + M(in.num[1]) + kPer + M(in.num[2]) + QStringLiteral(")");
      if (in.logic[1]) aumento(r->percaum, &d2, QStringLiteral("Volate in sotterraneo"));
      break;
    case 127:
      fee = mine("3.P04.01.");
      testo = kOnorarioUguale + M(fee);
      if (in.logic[1]) aumento(r->percaum, &d2, QStringLiteral("Volate a tiro controllato"));
      break;
    default:  // 129
      // Only the line whose text holds this code is charged by quantity; otherwise the row's
      // amount is the whole fee and num[1] is ignored.
      if (!in.descrizione[1].contains(QLatin1String("03"))) {
        fee = r->importo[1];
        testo = kOnorarioUguale + M(r->importo[1]);
      } else {
        fee = in.num[1] * r->importo[1];
        testo = kOnorarioUguale + QStringLiteral("(") + M(r->importo[1]) + kPer + M(in.num[1]) + QStringLiteral(")");
      }
      break;
  }
  return esito(fee, testo, d2, d3);
}

}  // namespace

// Chooses by item number alone and leaves checks on the rest of the input to the chosen function.
// Only the families that use brackets receive t.
EsitoPeriti CalcolaVocePeriti(const InputPeriti& in, const TabelleScaglioni& t) {
  const int v = in.voce;
  if (v == 29 || v == 32) return conformita(in);
  if (v == 30) return deroga(in);
  if (v == 31) return certificazioni(in);
  if (v == 34) return certificazioneEnergetica(in);
  if (v == 37) return impiantiTermici(in);
  if (v == 42) return esposizione(in);
  if (v == 43) return sicurezzaLavoro(in);
  if (v == 44) return cantieri(in);
  if (v == 45) return analisi(in, t);
  if (v >= 47 && v <= 65) return elettrici(in);
  if (v == 68) return nuoveCostruzioni(in, t);
  if (v >= 70 && v <= 80) return rilieviCatastali(in);
  if (v >= 81 && v <= 94) return pratiche(in, t);
  if (v >= 96 && v <= 102) return condominio(in, t);
  if (v >= 103 && v <= 111) return acustica(in);
  if (v >= 112 && v <= 121) return miniere(in, t);
  // Takes whatever number no test above has claimed, so a new item needs its own line before this
  // one.
  return esplosivi(in, t);
}

}  // namespace periti

}  // namespace tariffs
