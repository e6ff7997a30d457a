/*
 * Checks the number routines by feeding them literal inputs and comparing the result with the
 * exact text or value expected, mostly through tables of cases walked by one loop. The tests share
 * nothing but the small text helper, so they can run in any order. The value streamed after a
 * looped check names the row that failed, since the line number is the same for them all.
 */
#include "shared/dati/Numeri.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace shared;

namespace {
// Goes through UTF-8 so that literals such as the euro sign reach the routines as the right
// characters.
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TEST(Numeri, ArrotondaMetaLontanoDaZero) {
  // Halves go away from zero even where binary falls just short: 2.675 is stored slightly below
  // itself and must still give 2.68. A single plain rounding would fail the third row, because
  // 1.0049999 has to reach 1.01 while 1.004949 stays at 1.0.
  const struct { int d; double x, atteso; } casi[] = {
      {2, 2.675, 2.68},       {2, -2.675, -2.68},   {2, 1.0049999, 1.01},  {2, 1.004949, 1.0},
      {0, 0.5, 1.0},          {0, -0.5, -1.0},      {0, 1.5, 2.0},         {0, 2.5, 3.0},
      {2, 0.125, 0.13},       {2, 1.005, 1.01},     {2, 123456.785, 123456.79},
      {3, 1.0005, 1.001},     {4, 0.00005, 0.0001}, {2, 0.0, 0.0},
      // Beyond four decimals the value keeps every decimal asked for.
      {5, 1.234565, 1.23457}, {6, 1234.5678915, 1234.567892}, {6, 0.0000015, 0.000002},
      {8, 3.141592653589, 3.14159265},
  };
  for (const auto& c : casi) EXPECT_DOUBLE_EQ(Arrotonda(c.d, c.x), c.atteso) << c.d << " " << c.x;
}

TEST(Numeri, FormattaNumeroItaliano) {
  // A negative that rounds to zero loses its sign: -0.001 gives "0,00". Dropping zeros touches
  // decimals only, so 100 with no decimals stays "100".
  const struct { int d; bool elimina; double x; const char* atteso; } casi[] = {
      {2, false, 1234.5, "1.234,50"},    {2, true, 1234.5, "1.234,5"},   {2, true, 1234.0, "1.234"},
      {2, true, 0.0, "0"},               {0, false, 1234567.0, "1.234.567"},
      {0, true, 100.0, "100"},           {0, true, 1000.0, "1.000"},     {6, true, 12.5, "12,5"},
      {2, false, -1234.567, "-1.234,57"}, {2, false, -0.001, "0,00"},
  };
  for (const auto& c : casi) EXPECT_EQ(FormattaNumero(c.d, c.elimina, c.x), s(c.atteso)) << c.atteso;
  EXPECT_EQ(EliminaZeriDecimali(s("1.234,00"), 2), s("1.234"));
  EXPECT_EQ(EliminaZeriDecimali(s("1.234,50"), -1), s("1.234,50"));
  // QString compares null and empty as equal, so this accepts either.
  EXPECT_EQ(FormattaNumeroNonZero(2, 0.0), QString());
  EXPECT_EQ(FormattaValoreNonZero(2, 3.0), s("3,00"));
  EXPECT_EQ(NumeroInTestoNonZero(0.0), QString());
  EXPECT_EQ(NumeroInTestoNonZero(1234.5), s("1234,5"));
  // The sum is 0.30000000000000004 as a double; the binary tail must not reach the text.
  EXPECT_EQ(NumeroInTestoNonZero(0.1 + 0.2), s("0,3"));
}

TEST(Numeri, EliminaZeriFinali) {
  // Zeros go only after a comma, and the comma goes with them when no decimal is left: "12,000"
  // becomes "12". With no digit before the comma, ",0" stays whole.
  const struct { const char* testo; const char* atteso; } casi[] = {
      {"12,500", "12,5"}, {"12,000", "12"}, {"000", "000"}, {"100", "100"}, {"", ""},
      // Italian thousands are the number's own zeros.
      {"12.500", "12.500"}, {"1.000", "1.000"}, {"1.000,50", "1.000,5"}, {"1.000,00", "1.000"}, {",0", ",0"},
  };
  for (const auto& c : casi) EXPECT_EQ(EliminaZeriFinali(s(c.testo)), s(c.atteso)) << c.testo;
}

TEST(Numeri, ImportoCampoFisso) {
  // The field holds cents, zero-filled to eleven digits: 1234.5 is 123450 cents, hence
  // "00000123450". 1.0e9 would need twelve.
  const struct { double importo; const char* campo; } casi[] = {
      {1234.5, "00000123450"}, {0.0, "00000000000"}, {999999999.99, "99999999999"}, {2.675, "00000000268"},
      // What does not fit eleven digits is refused, never written at another width.
      {1.0e9, nullptr}, {-0.01, nullptr}, {std::nan(""), nullptr}, {HUGE_VAL, nullptr},
  };
  for (const auto& c : casi) {
    // Preset for each row, so that a refusal also proves the output was left untouched.
    QString campo = s("invariato");
    EXPECT_EQ(ImportoCampoFisso(c.importo, &campo), c.campo != nullptr) << c.importo;
    EXPECT_EQ(campo, s(c.campo ? c.campo : "invariato")) << c.importo;
  }
}

TEST(Numeri, CentinaiaInLettere) {
  // Words exist for 1 to 999 only; anything outside gives empty text. Tens drop their vowel before
  // uno and otto ("ventuno"), but cento keeps it ("centouno").
  const struct { int n; const char* atteso; } casi[] = {
      {0, ""},          {-3, ""},         {1, "uno"},          {10, "dieci"},         {17, "diciassette"},
      {21, "ventuno"},  {28, "ventotto"}, {30, "trenta"},      {101, "centouno"},     {108, "centootto"},
      {118, "centodiciotto"}, {121, "centoventuno"}, {123, "centoventitre"}, {999, "novecentonovantanove"},
      {1000, ""},
  };
  for (const auto& c : casi) EXPECT_EQ(CentinaiaInLettere(c.n), s(c.atteso)) << c.n;
}

TEST(Numeri, NumeroInLettere) {
  // Whole amounts show "/00" only when the first flag is set, while actual cents always appear.
  // Zero and negatives give empty text even with that flag, yet 0.5 gives "zero/50".
  const struct { double x; bool zz, spaziato; const char* atteso; } casi[] = {
      {1234.56, false, false, "milleduecentotrentaquattro/56"},
      {21000, true, true, "ventunomila /00"},
      {0.5, true, false, "zero/50"},
      {2000000, false, false, "duemilioni"},
      {1001000, false, false, "unmilionemille"},
      {1000000000, false, true, "un miliardo"},
      {1001000000, false, true, "un miliardo un milione"},
      {2500000000.0, false, true, "due miliardi cinquecento milioni"},
      {0, false, false, ""},
      {0, true, false, ""},
      {-5, true, false, ""},
      {12, true, false, "dodici/00"},
      // Rounded to cents before the words: no unit lost, no "/100".
      {0.999, true, false, "uno/00"},
      {19.996, false, false, "venti"},
      {1.005, false, false, "uno/01"},
  };
  for (const auto& c : casi) EXPECT_EQ(NumeroInLettere(c.x, c.zz, c.spaziato), s(c.atteso)) << c.atteso;
}

TEST(Numeri, NumeroOrdinale) {
  // The cardinal loses its last vowel before "esimo" (ventuno, "Ventunesimo"), except after tre
  // and sei, which keep it: "Ventitreesimo", "Trentaseiesimo".
  const struct { int n; bool m, min; const char* atteso; } casi[] = {
      {1, true, false, "Primo"},          {1, false, false, "Prima"},        {10, true, true, "decimo"},
      {11, true, false, "Undicesimo"},    {11, false, false, "Undicesima"},  {20, true, false, "Ventesimo"},
      {21, true, false, "Ventunesimo"},   {23, true, false, "Ventitreesimo"}, {36, true, false, "Trentaseiesimo"},
      {100, true, false, "Centesimo"},    {1000, true, false, "Millesimo"},  {0, true, false, ""},
  };
  for (const auto& c : casi) EXPECT_EQ(NumeroOrdinale(c.n, c.m, c.min), s(c.atteso)) << c.n;
}

TEST(Numeri, ElencoMaggiorazioni) {
  std::array<QString, 7> etichette;
  for (int i = 0; i < 7; ++i) etichette[i] = QStringLiteral("Voce %1: ").arg(i + 1);
  EXPECT_EQ(ElencoMaggiorazioni(etichette, {0, 0, 0, 0, 0, 0, 0}), QString());
  // Zero entries leave no line, and the others keep the label of their own position. The list
  // opens and closes with a newline, unlike the empty result above.
  EXPECT_EQ(ElencoMaggiorazioni(etichette, {10, 0, 2.5, 0, 0, 0, 0}),
            s("\nVoce 1: 10%\nVoce 3: 2,5%\n"));
}

TEST(Numeri, PiccoleRoutine) {
  // 15 lies halfway from 10 to 20, so the result lies halfway from 100 to 200.
  EXPECT_DOUBLE_EQ(InterpolazioneLineare(15, 10, 20, 100, 200), 150.0);
  EXPECT_TRUE(ValoreCompreso(1, 1, 2));
  EXPECT_TRUE(ValoreCompreso(2, 1, 2));
  EXPECT_FALSE(ValoreCompreso(2.0001, 1, 2));
  // Thousands dots go, while spaces, comma and plus stay; the leading blank is the one that
  // followed the euro sign.
  EXPECT_EQ(FiltraCaratteriNumerici(s("€ 1.234,50 + 3a")), s(" 1234,50 + 3"));
  EXPECT_EQ(UnisciConVirgola({s("a"), s("b c"), s("d")}), s("a,b c,d"));
}

TEST(Numeri, VerificaNumeroItaliano) {
  // The dot counts only as a thousands mark, and only when the flag allows it, so "1234.5" is
  // refused as a decimal. Outer blanks are accepted, empty text is not.
  const struct { const char* t; bool migliaia, atteso; } casi[] = {
      {"1234,5", false, true}, {"-0,5", false, true},     {"1.234,5", false, false},
      {"1.234,5", true, true}, {"1234.5", false, false},  {"abc", false, false},
      {"", false, false},      {" 12 ", false, true},
  };
  for (const auto& c : casi) EXPECT_EQ(VerificaNumero(s(c.t), c.migliaia), c.atteso) << c.t;
}
