// The decree wizards' arithmetic against values worked out by hand from the decrees'
// formula: P, the banded Q, the incidences, CP, the reduction, the expense ceiling,
// the running total of D.M. 140/2012 and the line's text.
#include "feenotes/gestione/CalcoliDM.h"

#include "shared/dati/Numeri.h"

#include <gtest/gtest.h>

namespace dm = feenotes::dm;

namespace {
// Checks the fee arithmetic of the decree wizards as plain functions, with no archive behind them.
// The main path runs from P, through the sum of the incidences of the selected services, to the
// fee, its reduction and the text of the line; the bands, the expense ceiling, the running total
// and the stored selection are tried apart. Amounts are rounded to cents so that they can be
// compared exactly, while rates and incidences are compared within a tolerance.
double cent(double v) { return shared::Arrotonda(2, v); }
}  // namespace

TEST(CalcoliDM, ParametroP) {
  // 0.03 + 10 / 25000^0.4 = 0.2041101…: V below 25.000 counts as 25.000 in 2013 and 2016.
  EXPECT_NEAR(dm::ParametroP(10000, true), 20.41101, 1e-5);
  // Without the floor the real value counts: 10000^0.4 is about 39.81, so P = 3 + 25.1188. P is a
  // percentage, not a fraction.
  EXPECT_NEAR(dm::ParametroP(10000, false), 28.1188, 1e-4);
  EXPECT_NEAR(dm::ParametroP(1000000, true), 6.98107, 1e-5);
  EXPECT_NEAR(dm::ParametroP(13000000, true), 4.42700, 1e-5);
  // A value of zero gives 0 instead of a division by zero.
  EXPECT_EQ(dm::ParametroP(0, false), 0.0);
}

TEST(CalcoliDM, CompensoConRiduzioneETesto) {
  const double p = dm::ParametroP(250000, true);
  EXPECT_NEAR(p, 9.93145, 1e-5);
  // 9.93145 % x 250000 x 0.95 x 0.32 = 7547.90. The reduction that follows is 30 % of it, 2264.37.
  const double cp = dm::Compenso(p, 250000, 0.95, 0.32);
  EXPECT_EQ(cent(cp), 7547.90);
  const dm::Riduzione r = dm::RiduzioneCompenso(cp, true);
  EXPECT_EQ(cent(r.riduzione), 2264.37);
  EXPECT_EQ(cent(r.compenso), 5283.53);
  EXPECT_EQ(cent(dm::RiduzioneCompenso(cp, false).compenso), 7547.90);

  dm::Prestazione a{1, QStringLiteral("Qb.II.01"), QStringLiteral("Relazioni"), 0.2, 0, false, true};
  dm::Prestazione b{2, QStringLiteral("Qb.II.05"), QStringLiteral("Elaborati"), 0.12, 0, false, true};
  // The last flag is false, so this service is not selected: the sum stays 0.2 + 0.12 = 0.32 and
  // its description must not reach the text.
  dm::Prestazione c{3, QStringLiteral("Qb.II.07"), QStringLiteral("Altro"), 0.5, 0, false, false};
  const QList<dm::Prestazione> l{a, b, c};
  EXPECT_DOUBLE_EQ(dm::TotaleIncidenze(l, 1, false), 0.32);
  dm::DatiCalcolo d;
  d.destinazione = QStringLiteral("E.01 Edifici rurali");
  d.valore = 250000;
  d.parametroP = p;
  d.grado = 0.95;
  d.sommaQ = 0.32;
  d.compenso = cp;
  d.riduzione = r;
  d.tipoCampo = 1;
  dm::OpzioniTesto o;
  o.riduzione = true;
  const QString t = dm::TestoSpecifica(d, l, o);
  const QStringList righe = t.split(QStringLiteral("\r\n"));
  ASSERT_GE(righe.size(), 6);
  EXPECT_EQ(righe[0], QStringLiteral("E.01 Edifici rurali"));
  // 0,2 × 9,93145 % × 250.000 × 0,95 = 4.717,44, that is 62,50 % of CP.
  EXPECT_EQ(righe[1], QStringLiteral("Qb.II.01 - Relazioni = 4.717,44 € [pari al 62,50% del totale]"));
  EXPECT_TRUE(t.contains(QStringLiteral("Totale Q = 0,2000 + 0,1200 = 0,3200")));
  // P is printed with four decimals but the fee comes from the unrounded value: the printed 9,9314
  // % alone would give 7.547,86.
  EXPECT_TRUE(t.contains(QStringLiteral("Totale CP = 250.000,00 € x 9,9314% x 0,95 x 0,3200 = 7.547,90 €")));
  EXPECT_TRUE(t.contains(QStringLiteral("= 7.547,90 € - 2.264,37 € = 5.283,53 €")));
  EXPECT_FALSE(t.contains(QStringLiteral("Altro")));
  // The destination comes first, then the ids of the selected services one per line, with a line
  // break after the last too; id 3 is left out.
  EXPECT_EQ(dm::SceltaMemorizzata(QStringLiteral("17"), l), QStringLiteral("17\r\n1\r\n2\r\n"));
  // With no selected service there is no text at all, not a heading with zero totals.
  EXPECT_TRUE(dm::TestoSpecifica(d, {c}, o).isEmpty());
}

TEST(CalcoliDM, QFasce) {
  // An upper limit of 0 marks the last band as open-ended.
  const QList<dm::Fascia> f{{0, 5000, 0.10}, {5000, 20000, 0.08}, {20000, 0, 0.05}};
  // (5000 × 0,10 + 15000 × 0,08 + 10000 × 0,05) / 30000 = 2200 / 30000.
  EXPECT_NEAR(dm::QFasce(f, 30000), 0.0733333, 1e-6);
  // A value inside the first band gets that band's Q unchanged.
  EXPECT_NEAR(dm::QFasce(f, 4000), 0.10, 1e-12);
  EXPECT_EQ(dm::QFasce(f, 0), 0.0);
}

TEST(CalcoliDM, ApeContataPiuVolteEDimezzata) {
  dm::Prestazione ape{5, QStringLiteral("Qd.I.05"), QStringLiteral("APE"), 0.1, 2, false, true};
  const dm::Incidenza i = dm::IncidenzaPrestazione(ape, 10, 100000, 1, 1, false);
  // NUM counts the units beyond the first: (1 + 2) x 0.1 = 0.3, and 10 % of 100000 x 0.3 = 3000.
  // The final flag halves both results.
  EXPECT_NEAR(i.incidenza, 0.3, 1e-12);
  EXPECT_NEAR(i.parziale, 3000, 1e-9);
  const dm::Incidenza m = dm::IncidenzaPrestazione(ape, 10, 100000, 1, 1, true);
  EXPECT_NEAR(m.incidenza, 0.15, 1e-12);
  EXPECT_NEAR(m.parziale, 1500, 1e-9);
  // A multiplier service of a destination of column 8 counts Q / 10 in ΣQ and in its fee.
  dm::Prestazione molt{6, QStringLiteral("Qa.0.01"), QStringLiteral("Piani"), 0.5, 0, true, true};
  const dm::Incidenza k = dm::IncidenzaPrestazione(molt, 10, 100000, 1, 8, false);
  EXPECT_NEAR(k.incidenza, 0.05, 1e-12);
  EXPECT_NEAR(k.parziale, 500, 1e-9);
}

TEST(CalcoliDM, MassimaleSpese) {
  // From 1 to 25 million the ceiling falls in a straight line from 25 to 10: at 5 million, 25 - 15
  // x 4 / 24 = 22.5. Outside that range it stays at the nearer end.
  const std::pair<double, double> casi[] = {{500000, 25}, {1000000, 25}, {5000000, 22.5}, {13000000, 17.5},
                                            {25000000, 10}, {40000000, 10}};
  for (const auto& [v, m] : casi) EXPECT_EQ(dm::MassimaleSpeseForfettarie(v), m) << v;
  EXPECT_EQ(dm::TestoSpeseForfettarie(22.5), QStringLiteral("Spese forfettarie di cui all'art. 5. del D.M. 17/06/2016 pari al 22,5%"));
  EXPECT_EQ(dm::AggiornaTestoSpeseForfettarie(dm::TestoSpeseForfettarie(25), 10),
            QStringLiteral("Spese forfettarie di cui all'art. 5. del D.M. 17/06/2016 pari al 10%"));
}

TEST(CalcoliDM, TotaleIncrementale140) {
  dm::TotaleIncrementale t;
  dm::Prestazione u{1, QStringLiteral("QdI.06"), QStringLiteral("Collaudo"), 0.04, 0, false, false};
  dm::Prestazione a{2, QStringLiteral("QbI.01"), QStringLiteral("Relazione"), 0.1, 0, false, false};
  t.selezione(a, true);
  t.selezione(u, true);
  EXPECT_NEAR(t.totale(), 0.14, 1e-12);
  // The old share is replaced, not added to: 0.1 + (1 + 2) x 0.04 = 0.22.
  t.numero(u, 2);
  EXPECT_NEAR(t.totale(), 0.22, 1e-12);
  t.numero(u, 1);
  EXPECT_NEAR(t.totale(), 0.18, 1e-12);
  t.selezione(u, false);  // removes (1 + 1) × Q and empties NUM
  EXPECT_NEAR(t.totale(), 0.10, 1e-12);
  // The running total writes NUM into the caller's own object, so the same object must be passed
  // from selection to removal.
  EXPECT_EQ(u.num, 0);
}

TEST(CalcoliDM, SceltaMemorizzataRiletta) {
  // A tab separates the id from its NUM; the line with id 4 has none.
  const dm::Scelta s = dm::LeggiSceltaMemorizzata(QStringLiteral("E.01\r\n4\r\n9\t2\r\n"));
  EXPECT_EQ(s.destinazione, QStringLiteral("E.01"));
  ASSERT_EQ(s.prestazioni.size(), 2);
  EXPECT_EQ(s.prestazioni[1].first, 9);
  EXPECT_EQ(s.prestazioni[1].second, 2);
}
