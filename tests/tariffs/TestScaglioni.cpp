// The bracket and rate look-ups of the surveyors' tariff, on hand-made tables
// (synthetic bounds and rates, not the tariff's), with values worked out by hand.
#include "tariffs/Scaglioni.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace tariffs;

namespace {

// Returned by value, so a test can add rows to its own copy without changing what the other tests
// see.
TabelleScaglioni tabelle() {
  TabelleScaglioni t;
  // T01: bounds 10, 20, 30 without a row 00; T02: a row 00 of bound 0, then 10, 20.
  for (auto [c, n] : {std::pair{"1.T01.01", 10.0}, {"1.T01.02", 20.0}, {"1.T01.03", 30.0}, {"1.T02.00", 0.0},
                      {"1.T02.01", 10.0}, {"1.T02.02", 20.0}, })
    t.aggiungiMisura(QString::fromLatin1(c), n);
  // Progressive tables: P01 brackets 10 and 20; P02 brackets 10, 20, 40.
  for (auto [c, n] : {std::pair{"1.P01.01.01", 10.0}, {"1.P01.02.01", 20.0}, {"1.P02.01.01", 10.0},
                      {"1.P02.02.01", 20.0}, {"1.P02.03.01", 40.0}})
    t.aggiungiMisura(QString::fromLatin1(c), n);
  // The last part of a rate code is the bracket number, and the row 00 holds the exponent k used
  // beyond the last bound. All these rows have IMP1 0 and carry their rate in PERC.
  for (auto [c, p] : {std::pair{"1.T01.01.01", 8.0}, {"1.T01.01.02", 6.0}, {"1.T01.01.03", 5.0},
                      {"1.T02.01.01", 3.0}, {"1.T02.01.00", -0.5}, {"1.T01.02.03", 2.0}, {"1.T01.02.00", -0.5},
                      {"1.P01.01.01", 5.0}, {"1.P01.01.02", 4.0}, {"1.P02.01.01", 5.0}, {"1.P02.01.02", 4.0},
                      {"1.P02.01.03", 2.0}, {"1.I20.01.07", 0.25}, {"1.I20.14.07", 0.5}})
    t.aggiungiAliquota(QString::fromLatin1(c), 0, p);
  return t;
}

struct CasoScaglione {
  // Becomes the test's name through the generator below, so it must be unique and made of letters
  // and digits.
  const char* nome;
  const char* tabella;
  double x;
  // The bracket found, or the two around the value joined by a bar, as in "02|03"; empty when the
  // table has no rows.
  const char* numeri;
  double inferiore, superiore;
};

// The trailing underscore keeps the fixture from hiding the Scaglione type used in the test body.
class Scaglione_ : public ::testing::TestWithParam<CasoScaglione> {};

TEST_P(Scaglione_, CercaScaglione) {
  const CasoScaglione& c = GetParam();
  const Scaglione s = CercaScaglione(tabelle(), QString::fromLatin1(c.tabella), c.x);
  EXPECT_EQ(s.numeri, QString::fromLatin1(c.numeri));
  EXPECT_DOUBLE_EQ(s.superiore, c.superiore);
  // The lower bound counts only between two brackets; in the other cases the 0 in the table is a
  // filler that is not compared.
  if (QString::fromLatin1(c.numeri).contains(QLatin1Char('|'))) {
    EXPECT_DOUBLE_EQ(s.inferiore, c.inferiore);
  }
}

// Without a row 00, a value below the first bound gets the last bracket, just like one above it: 5
// and 35 both give "03" with bound 30 on T01. With a row 00, 5 gives "01" and the bound 0.
INSTANTIATE_TEST_SUITE_P(
    Casi, Scaglione_,
    ::testing::Values(CasoScaglione{"SulLimite", "T01", 20, "02", 0, 20},
                      CasoScaglione{"TraDueLimiti", "T01", 25, "02|03", 20, 30},
                      CasoScaglione{"OltreLUltimo", "T01", 35, "03", 0, 30},
                      CasoScaglione{"SottoIlPrimoSenzaRiga00", "T01", 5, "03", 0, 30},
                      CasoScaglione{"Riga00SottoIlPrimo", "T02", 5, "01", 0, 0},
                      CasoScaglione{"Riga00TraDueLimiti", "T02", 15, "01|02", 10, 20},
                      CasoScaglione{"TabellaMancante", "T09", 5, "", 0, 0}),
    [](const auto& i) { return std::string(i.param.nome); });

// The first bound not below the value wins: 20 stays in 02, 20.5 moves on to 03. Past the last
// bound the last bracket is kept.
TEST(Scaglioni, ScaglioneSuperiore) {
  const TabelleScaglioni t = tabelle();
  EXPECT_EQ(CercaScaglioneSuperiore(t, QStringLiteral("T01"), 20), QStringLiteral("02"));
  EXPECT_EQ(CercaScaglioneSuperiore(t, QStringLiteral("T01"), 20.5), QStringLiteral("03"));
  EXPECT_EQ(CercaScaglioneSuperiore(t, QStringLiteral("T01"), 99), QStringLiteral("03"));
  EXPECT_EQ(CercaScaglioneSuperiore(t, QStringLiteral("T09"), 1), QString());
}

TEST(Scaglioni, AliquotaEstrapolazioneEQuote) {
  const TabelleScaglioni t = tabelle();
  const QString p = QStringLiteral("1.T01.01.");
  EXPECT_DOUBLE_EQ(AliquotaScaglione(t, p, 25, CampoAliquota::Perc, false), 5.5);  // 6 + 0.5 × (5 − 6)
  EXPECT_DOUBLE_EQ(AliquotaScaglione(t, p, 20, CampoAliquota::Perc, false), 6);
  // The IMP1 column is 0 in both rows, so interpolating it gives 0 where PERC gives 5.5.
  EXPECT_DOUBLE_EQ(AliquotaScaglione(t, p, 25, CampoAliquota::Imp1, false), 0);
  // r = 2, k = −0.5 beyond the last bound 100: 2 × 4^−0.5.
  TabelleScaglioni e = t;
  // The exponent comes from the row 00 beside the rate, 1.T01.02.00.
  EXPECT_DOUBLE_EQ(EstrapolaAliquota(e, QStringLiteral("1.T01.02.03"), 400, 100), 1);
  // There is no row 04, so the rate is 0 although the exponent row exists.
  EXPECT_DOUBLE_EQ(EstrapolaAliquota(e, QStringLiteral("1.T01.02.04"), 400, 100), 0);
  // Above the last bound with extrapolation on: the last bound 30, rate 2 × (60/30)^−0.5.
  EXPECT_NEAR(AliquotaScaglione(t, QStringLiteral("1.T01.02."), 60, CampoAliquota::Perc, true), 2 / std::sqrt(2.0), 1e-12);
  // The row 00 case: hi 0 below x, so extrapolation gives 0.
  EXPECT_DOUBLE_EQ(AliquotaScaglione(t, QStringLiteral("1.T02.01."), 5, CampoAliquota::Perc, true), 0);
  // With equal bounds the interpolation's quotient would be 0 / 0.
  EXPECT_DOUBLE_EQ(InterpolaScaglione(10, 10, 10, 7, 9), 7);  // equal bounds: the lower value
  EXPECT_DOUBLE_EQ(QuotaPrestazione(t, QStringLiteral("1.I20.01."), QStringLiteral("07"), QStringLiteral("Esecuzione integrale")), 0.25);
  // 0.25 × 0.5, the latter being the value of the row 1.I20.14.07.
  EXPECT_DOUBLE_EQ(QuotaPrestazione(t, QStringLiteral("1.I20.01."), QStringLiteral("07"), QStringLiteral("Aggiornamento di progetto")), 0.125);
}

TEST(Scaglioni, SommaProgressivaEAumenti) {
  const TabelleScaglioni t = tabelle();
  // Each slice pays its own bracket's rate: 10 at 5 % + 5 at 4 % = 0.50 + 0.20.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("1.P01.01."), 15), 0.7);
  // What exceeds the last bound stays at the last rate: 0.50 + 20 at 4 %.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("1.P01.01."), 30), 1.3);
  // 0.50 + 0.40 + 15 at 2 %.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("1.P02.01."), 35), 1.2);
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("1.P09.01."), 35), 0);
  // A bracket without its rate row charges nothing and the sum goes on.
  TabelleScaglioni buco = t;
  // In a progressive table the bound's code has the bracket in its third part and the rate's code
  // has it last, so the bound 1.P03.02.01 goes with the rate 1.P03.01.02.
  buco.aggiungiMisura(QStringLiteral("1.P03.01.01"), 10);
  buco.aggiungiMisura(QStringLiteral("1.P03.02.01"), 20);
  buco.aggiungiAliquota(QStringLiteral("1.P03.01.02"), 0, 4);
  // The first 10 have no rate and add 0; the other 5 at 4 % give 0.20.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(buco, QStringLiteral("1.P03.01."), 15), 0.2);
  // True compounds the increases, 1000 × 1.25 × 1.20; false takes each on the starting amount,
  // 1000 + 250 + 200.
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {25, 20}, true), 1500);
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {25, 20}, false), 1450);
  // Italian separators, a dot for thousands and a comma for decimals, padded with zeros to four
  // places.
  EXPECT_EQ(FormattaQuattroDecimali(1234.5), QStringLiteral("1.234,5000"));
}

}  // namespace
