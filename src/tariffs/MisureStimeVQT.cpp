// The guideline's measuring of rural land (Art. 43), surveys of built-up areas (Art. 44)
// and of buildings and building plots (Art. 45), and the estimates and appraisals of
// Art. 48 to 54: a percentage of the estimated value from the surveyors' bracket tables.
#include "shared/dati/Numeri.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/SezioniGeometriVQT.h"

#include <cmath>

namespace tariffs::vqt {

namespace {

// Puts the user's note before the lines of the calculation. An empty note leaves the text
// unchanged.
void memo(const ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString m = Testo(ctx, QStringLiteral("MEMO1"));
  if (!m.isEmpty()) d.Calcoli += m + kAcapo;
}

// Reads from the item's own record in ctx.voce, while Testo and Num take ctx and a field name. The
// ground's nature and the scale of built-up areas come this way.
QString voce(const ContestoVQT& ctx, const char* campo) { return ctx.voce.value(QString::fromLatin1(campo)).toString(); }

// ".01" to ".03" for the ground's nature, "" for another.
QString segmentoNatura(const QString& natura) {
  // The position in the list, counted from 1, becomes the segment: hill is the second, so it gives
  // .02. An unknown nature leaves the table code without this level.
  const int i = IndiceScelta(natura, {"Pianura", "Collina", "Montagna"});
  return i < 0 ? QString() : QStringLiteral(".0%1").arg(i + 1);
}

// A surcharge or reduction of Art. 43 on the fee F: its part, and the line.
struct ParteMisura {
  // The tick box that makes the part count; an unticked part is skipped whatever its percentage.
  const char* casella;
  // Percentage points with their sign: 30 raises the fee by 30 %, -20 lowers it by 20 %.
  double perc;
  QString testo;  // the line up to its amount
  bool sei;       // the amount with up to six decimals
};

}  // namespace

// Art. 43 has two stages: a rate per hectare by nature of the ground and size, times the hectares,
// then the ticked surcharges and reductions, all measured on that first fee.
void CalcolaMisuraFondiRusticiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const TabelleScaglioni& t = ctx.tabelle->geo;
  const QString natura = voce(ctx, "CONDUZIONE");
  d.Calcoli += natura + kAcapo;
  const QString n = segmentoNatura(natura);
  // Flat ground gives 1.B2A.01. with a closing dot. For an unknown nature the dot is left out
  // along with the segment, so the code stays 1.B2A.
  d.CodiceTabella = QStringLiteral("1.B2A") + (n.isEmpty() ? QString() : n + QLatin1Char('.'));
  const double q = Num(ctx, QStringLiteral("NUM1"));
  d.Quantita = q;
  // The rate is rounded to cents before the multiplication, so the fee matches the product of the
  // figures printed in the line below.
  const double r = shared::Arrotonda(2, ValoreColonnaVQT(t, d.CodiceTabella, q, CampoAliquota::Imp1, false));
  const double f = r * q;
  if (q > 0 && r > 0) d.Calcoli += QStringLiteral("Estensione in ettari ") + F6s(q) + QStringLiteral(" x € ") + M(r) + QStringLiteral(" = € ") + M(f) + kAcapo;
  // An option the user ticked needs its row; the others read nothing.
  auto tabella = [&t, &ctx](const char* c, const char* opzione) {
    return Flag(ctx, QLatin1String(opzione)) ? t.perc(QString::fromLatin1(c)) : 0.0;
  };
  // The first two percentages are the user's choice and come from the page. The other three are
  // fixed and are read from their table rows.
  const double p1 = Num(ctx, QStringLiteral("NUM2")), p2 = Num(ctx, QStringLiteral("NUM3"));
  const ParteMisura parti[] = {
      {"LOGIC1", p1,
       QStringLiteral("Terreno ostacolato dalla vegetazione, intersecato da strade, canali, ecc aumento fino al 30% ") + M(f) +
           QStringLiteral(" x ") + F6s(p1) + QStringLiteral("% = €"),
       false},
      {"LOGIC2", p2,
       QStringLiteral("Terreno frastagliato, scosceso o mal praticabile, aumento fino al 50% ") + M(f) + QStringLiteral(" x ") + F6s(p2) +
           QStringLiteral("% = €"),
       false},
      {"LOGIC3", tabella("1.B2B.01.04", "LOGIC3"), QStringLiteral("Non è richiesto il calcolo delle superfici, riduzione del 30% = € "), true},
      {"LOGIC4", tabella("1.B2B.01.05", "LOGIC4"), QStringLiteral("Semplice indicazione della superficie, riduzione del 20% = € "), false},
      {"LOGIC5", tabella("1.B2B.01.06", "LOGIC5"),
       QStringLiteral("Richiesta l'indicazione grafica dei piantamenti o delle colture, aumento del 50% = € "), false},
  };
  // Every part on the fee before surcharges; the reductions are negative in the table.
  double somma = 0;
  for (const ParteMisura& p : parti) {
    // The percentages in NUM2 and NUM3 may be filled in while their boxes are empty; this test
    // keeps them out of the fee.
    if (!Flag(ctx, QString::fromLatin1(p.casella))) continue;
    // The rounded part serves the printed line only. The sum keeps the unrounded percentages, so
    // cents lost line by line do not add up in the total.
    const double parte = shared::Arrotonda(2, f * p.perc / 100);
    d.Calcoli += p.testo + (p.sei ? F6s(parte) : M(parte)) + kAcapo;
    somma += p.perc / 100;
  }
  // The parts add up and do not compound: on a fee of 1000, an increase of 30 % and a reduction of
  // 20 % give 1100, not 1040.
  d.Totale = f * (1 + somma);
  ChiudiSezioneVQT(ctx, d);
}

// The table code is built step by step from the operation, the nature of the ground and the scale,
// and gives one rate per hectare. What is charged at that rate depends on the operation.
void CalcolaRilieviCentriAbitatiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const QString operazione = Testo(ctx, QStringLiteral("DESCRIZIONE2")), scala = voce(ctx, "AMMCUR");
  const int o = IndiceScelta(operazione, {"Calcolo delle superfici", "Rilievi e tipi"});
  // The letter separates the two price tables, B for computing areas and A for surveys. A survey
  // on hills at 1:500 ends up as 1.C2A.02.01, without a closing dot.
  d.CodiceTabella = QStringLiteral("1.C2") + (o == 0 ? QStringLiteral("B") : o == 1 ? QStringLiteral("A") : QString());
  d.Calcoli += voce(ctx, "CONDUZIONE") + kAcapo;
  d.CodiceTabella += segmentoNatura(voce(ctx, "CONDUZIONE"));
  d.Calcoli += QStringLiteral("Operazione: ") + operazione + kAcapo;
  const int s = IndiceScelta(scala, {"1:500", "1:1000", "1:2000"});
  if (s >= 0) d.CodiceTabella += QStringLiteral(".0%1").arg(s + 1);
  // The hectares as a whole number, halves to the even one.
  const double q = std::nearbyint(Num(ctx, QStringLiteral("NUM1")));
  // The area is already rounded here, so 0.4 hectares count as 0 and bring no rate and no fee,
  // while 2.5 hectares count as 2 and 3.5 as 4.
  const double r = q > 0 ? ctx.tabelle->geo.imp1(d.CodiceTabella) : 0;
  d.Quantita = q;
  if (q > 0 && r > 0)
    d.Calcoli += QStringLiteral("Estensione dell'area in ettari: ") + F6s(q) + QStringLiteral(" in Scala ") + scala + kAcapo;
  double f = 0, aumento = 0;
  // Computing areas is a plain product of rate and hectares. Surveys depend on two boxes,
  // planimetric and altimetric, and with neither ticked the fee stays 0.
  if (o == 0) {
    d.Calcoli += QStringLiteral("Calcolo delle superfici: ha: ") + F6s(q) + QStringLiteral(" x € ") + M(r);
    f = r * q;
  } else if (o == 1) {
    if (Flag(ctx, QStringLiteral("LOGIC4"))) {
      d.Calcoli += QStringLiteral("Rilievo planimetrico: ha: ") + F6s(q) + QStringLiteral(" x € ") + M(r) + kAcapo;
      f = r * q;
    }
    if (Flag(ctx, QStringLiteral("LOGIC1"))) {
      // The altimetric survey alone is a quarter of the planimetric one.
      aumento = 25;
      d.Calcoli += QStringLiteral("Rilievo altimetrico: € ") + M(r * q) + QStringLiteral(" x 25%");
      // A fee of 0 at this point means that no planimetric survey was charged. If rate times
      // hectares is 1000, both surveys give 1250 and the altimetric one alone 250. The increase is
      // cleared in the second case, or the 250 would be raised again to 312.50.
      if (f == 0) {
        aumento = 0;
        f = r * q * 25 / 100;
      }
    }
  }
  d.Totale = f * (aumento / 100 + 1);
  ChiudiSezioneVQT(ctx, d);
}

// Serves item 14, surveys of building plots and buildings, and item 15, subdivisions. Both use the
// surveyors' brackets on the area, and some of them allow a percentage increase entered by the
// user.
void CalcolaRilieviFabbricatiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double q = Num(ctx, QStringLiteral("NUM1"));
  d.Quantita = q;
  const QString scala = Testo(ctx, QStringLiteral("DESCRIZIONE4"));
  // Item 15 keeps this 0 and so shares table D2A with the first kind of survey of item 14.
  int rilievo = 0;
  QString riga = QStringLiteral("Lottizzazioni");
  if (ctx.idVoce == 14) {
    static const char* const righe[] = {"Rilievo di aree fabbricabili", "Rilievo di fabbricati - Piante o sezioni di edifici semplici",
                                        "Rilievo di fabbricati - Piante o sezioni di edifici irregolari",
                                        "Rilievo di fabbricati - Prospetti semplici", "Rilievo di fabbricati - Prospetti complessi"};
    // The position in this list chooses both the printed line and the table letter, so the list
    // must keep the order and the length of righe. A kind that is not found gives -1, which the
    // next lines turn into an empty line and an empty code.
    rilievo = int(RilieviFabbricatiVQT().indexOf(Testo(ctx, QStringLiteral("DESCRIZIONE2"))));
    riga = rilievo < 0 ? QString() : QString::fromUtf8(righe[rilievo]);
  }
  // The letter follows from the position: 0 gives D2A and 3 gives D2D.
  const QString codice = rilievo < 0 ? QString() : QStringLiteral("D2") + QChar(u'A' + rilievo);
  if (!riga.isEmpty()) d.Calcoli += riga + kAcapo;
  int n = 0;
  QString ultima;
  // The brackets are counted on the code without its scale, and the count in n is handed on to
  // CalcolaScaglioni, so this call has to come first.
  ContaScaglioni(ctx.tabelle->geo, codice, &n, &ultima, q);
  const int s = IndiceScelta(scala, {"1:50", "1:100", "1:200", "1:500"});
  // The scale is the last level of the key: simple plans at 1:100 give D2B.02, passed on below as
  // 1.D2B.02. next to the scale-free 1.D2B.
  const QString chiave = codice + (s < 0 ? QString() : QStringLiteral(".0%1").arg(s + 1));
  d.Calcoli += QStringLiteral("Superficie mq. ") + Q(q) + QStringLiteral(" in Scala ") + scala + kAcapo;
  double f = CalcolaScaglioni(ctx.tabelle->geo, QStringLiteral("1.") + chiave + QLatin1Char('.'), QStringLiteral("1.") + codice + QLatin1Char('.'),
                              q, n, 2, &d.Calcoli);
  // The increase is open to subdivisions and to building plots. For plans, sections and elevations
  // of buildings the box has no effect.
  if ((ctx.idVoce == 15 || rilievo == 0) && Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double p = Num(ctx, QStringLiteral("NUM2"));
    d.Calcoli += (ctx.idVoce == 14 ? QStringLiteral("Aumento discrezionale per alto valore: € ")
                                   : QStringLiteral("Aumento per lottizzazioni (dal 20% al 100%): € ")) +
                 M(f) + QStringLiteral(" x ") + M(p) + QStringLiteral("%") + kAcapo;
    // The line above prints the fee before the increase, so the fee changes afterwards: 1000 with
    // 25 % becomes 1250.
    f *= p / 100 + 1;
  }
  d.Totale = f;
  ChiudiSezioneVQT(ctx, d);
}

// Items 16 and 19 each have their own title and table. Every other item number is handled as an
// estimate for expropriation, which borrows one of those two tables according to the kind of
// property.
void CalcolaStimeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const QString tipo = Testo(ctx, QStringLiteral("DESCRIZIONE2")), immobile = Testo(ctx, QStringLiteral("DESCRIZIONE4"));
  if (ctx.idVoce == 16) {
    d.Titolo = QStringLiteral("ONORARIO PER STIMA DI FONDI RUSTICI O AREE FABBRICABILI - ART. 48 Legge n. 144 del 02/03/1949 s.m.i.");
    d.CodiceTabella = QStringLiteral("1.F30");
  } else if (ctx.idVoce == 19) {
    d.Titolo = QStringLiteral("STIME DI FABBRICATI - ART. 51 Legge n. 144 del 02/03/1949 s.m.i");
    d.CodiceTabella = QStringLiteral("1.G30");
  } else {
    d.Titolo = QStringLiteral("STIME PER ESPROPRIAZIONE DI ") + immobile.toUpper() + QStringLiteral(" - ART. 53 Legge n. 144 del 02/03/1949 s.m.i");
    const int i = IndiceScelta(immobile, {"Fondi rustici", "Fabbricati"});
    // An unknown property leaves the code empty. It then cannot reach the length of 9 tested
    // below, so the percentage is 0.
    d.CodiceTabella = i == 0 ? QStringLiteral("1.F30") : i == 1 ? QStringLiteral("1.G30") : QString();
  }
  memo(ctx, d);
  // With LOGIC2 ticked, the row of the analytic estimate is used whatever kind of estimate is
  // chosen.
  const int k = Flag(ctx, QStringLiteral("LOGIC2")) ? 0 : IndiceScelta(tipo, {"Stima Analitica", "Stima Sommaria", "Giudizio di Stima"});
  // The table part has 5 characters and this segment 4, so 1.F30.02. has the 9 that the test below
  // asks for. A shorter code means that the property or the kind of estimate is missing, and no
  // table is searched.
  if (k >= 0) d.CodiceTabella += QStringLiteral(".0%1.").arg(k + 1);
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  // Beyond the table the power formula; rounded to 4 decimals before use.
  const double aliquota = d.CodiceTabella.size() == 9 ? CoefficienteTabella(ctx.tabelle->geo, d.CodiceTabella, v) : 0;
  // The percentage is in points: a value of 200,000 at 0.5 % gives 1000.
  d.Totale = v * aliquota / 100;
  if (aliquota > 0 && v > 0) {
    if (ctx.idVoce == 16)
      d.Calcoli += QStringLiteral("Stima di ") + immobile + QStringLiteral(" - ") + tipo + kAcapo;
    else if (ctx.idVoce == 19)
      d.Calcoli += tipo + kAcapo;
    else
      d.Calcoli += QStringLiteral("Stima effettuata: ") + tipo + kAcapo;
    const QString r = F6s(aliquota);
    d.Calcoli += QStringLiteral("Valore stimato € ") + M(v) + kAcapo + QStringLiteral("Aliquota: ") + r + QStringLiteral("%") + kAcapo +
                 QStringLiteral("Importo € ") + M(v) + QStringLiteral(" x ") + r + QStringLiteral("%") + kAcapo;
  }
  // This increase works on the fee, not on the estimated value, so it comes after the percentage.
  // The line is written with the fee as it was before the increase.
  if (Flag(ctx, QStringLiteral("LOGIC1"))) {
    const double p = Num(ctx, QStringLiteral("NUM1"));
    d.Calcoli += QStringLiteral("Aumento per terreni molto frazionati ecc. (Max 30%) € ") + M(d.Totale) + QStringLiteral(" x ") + F6s(p) +
                 QStringLiteral("%") + kAcapo;
    d.Totale *= p / 100 + 1;
  }
  ChiudiSezioneVQT(ctx, d);
}

// Item 17 covers farm stocks, and any other item number here is treated as fire damage. Both use a
// percentage of the estimated value and then a small minimum fee that differs between them.
void CalcolaScorteIncendioVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  const bool scorte = ctx.idVoce == 17;
  d.Titolo = scorte ? QStringLiteral("MISURA E STIMA DELLE SCORTE MORTE, DELLA LEGNA E DELLE PIANTE - ART.49 Legge n. 144 del 02/03/1949 s.m.i.")
                    : QStringLiteral("STIMA DEI DANNI PRODOTTI DALL'INCENDIO - ART. 50 Legge n. 144 del 02/03/1949 s.m.i.");
  memo(ctx, d);
  d.CodiceTabella = scorte ? QStringLiteral("1.490.01.") : QStringLiteral("1.500.01.");
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  // No formula beyond the table: the last bracket's percentage.
  const double aliquota = ValoreColonnaVQT(ctx.tabelle->geo, d.CodiceTabella, v, CampoAliquota::Perc, false);
  d.Totale = v * aliquota / 100;
  const double minimo = scorte ? 1.69 : 2.54;
  // The minimum lifts a small fee but does not create one: a total of 0, from a missing value or
  // percentage, stays 0. For stocks, a value of 50 at 2 % gives 1.00, which becomes 1.69.
  if (d.Totale > 0 && d.Totale < minimo) d.Totale = minimo;
  // The reduction exists for stocks alone; for fire damage the box is ignored. Since it follows
  // the minimum, the result may fall below it: 1.69 becomes 1.183.
  const bool soloMisura = scorte && Flag(ctx, QStringLiteral("LOGIC1"));
  // The reduction for measuring only comes after the minimum.
  if (soloMisura) d.Totale *= 0.7;
  if (aliquota > 0 && v > 0) {
    d.Calcoli += QStringLiteral("Importo di stima: € ") + M(v) + kAcapo + QStringLiteral("Aliquota calcolata: ") + F6s(aliquota) +
                 QStringLiteral(" %") + kAcapo;
    if (soloMisura)
      d.Calcoli += QStringLiteral("Prestazione limitata alla sola misura (riduzione del 30%)") + kAcapo + QStringLiteral("€ ") + M(v) +
                   QStringLiteral(" x ") + F6s(aliquota) + QStringLiteral(" % -30%") + kAcapo;
    else
      d.Calcoli += QStringLiteral("€ ") + M(v) + QStringLiteral(" x ") + F6s(aliquota) + QStringLiteral(" %") + kAcapo;
  }
  ChiudiSezioneVQT(ctx, d);
}

// No table is needed here: the fee is one of two fixed percentages of the amount in IMPORTO1, and
// the text is written even when that amount is 0.
void CalcolaDivisionePatrimonialeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  const bool altro = Flag(ctx, QStringLiteral("LOGIC1"));
  d.Calcoli += QStringLiteral("Onorario per la formazione di quote eseguite su stime e tipi compilati ") +
               (altro ? QStringLiteral("da altro perito") : QStringLiteral("dallo stesso perito")) + QStringLiteral(" per un importo di € ") +
               M(v) + kAcapo;
  // Working on another expert's estimates pays 40 %, on one's own 30 %: an amount of 5000 gives
  // 2000 or 1500.
  const double aliquota = altro ? 40 : 30;
  d.Totale = aliquota * v / 100;
  d.Calcoli += QStringLiteral("Percentuale: ") + F4s(aliquota) + QStringLiteral("%") + kAcapo + QStringLiteral("€ ") + M(v) + QStringLiteral(" x ") +
               F6s(aliquota) + QStringLiteral("%") + kAcapo;
  ChiudiSezioneVQT(ctx, d);
}

// The fee is a percentage of the rent, not of the property's value, with a minimum by kind of
// property.
void CalcolaPerizieAffittiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  memo(ctx, d);
  const QString fondo = Testo(ctx, QStringLiteral("DESCRIZIONE2"));
  // The comparison is on the exact text. Any other choice, an empty one included, takes the second
  // table row and the lower minimum.
  const bool rustico = fondo == QLatin1String("Fondo rustico");
  d.CodiceTabella = QStringLiteral("1.540") + (rustico ? QStringLiteral(".01.") : QStringLiteral(".02."));
  const double v = Num(ctx, QStringLiteral("IMPORTO1"));
  // The call has the same form as in CalcolaScorteIncendioVQT: beyond the table, the last
  // bracket's percentage is used and no formula.
  const double aliquota = ValoreColonnaVQT(ctx.tabelle->geo, d.CodiceTabella, v, CampoAliquota::Perc, false);
  d.Totale = v * aliquota / 100;
  const double minimo = rustico ? 2.54 : 1.69;
  // As with stocks and fire damage, a total of 0 is left at 0, so an empty page does not produce
  // the minimum fee.
  if (d.Totale > 0 && d.Totale < minimo) d.Totale = minimo;
  if (aliquota > 0 && v > 0)
    d.Calcoli += QStringLiteral("Tipo di fondo: ") + fondo + kAcapo + QStringLiteral("Canone di locazione: € ") + M(v) + kAcapo +
                 QStringLiteral("Aliquota calcolata: ") + F6s(aliquota) + QStringLiteral("%") + kAcapo + QStringLiteral("€ ") + M(v) +
                 QStringLiteral(" x ") + F6s(aliquota) + QStringLiteral("%") + kAcapo;
  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
