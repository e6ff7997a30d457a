#include "shared/dati/Controlli.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// Easter Sunday by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), an
// independent computation to hold the routine against over whole centuries.
QDate pasquaGregoriana(int y) {
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int mese = (h + l - 7 * m + 114) / 31, giorno = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(y, mese, giorno);
}
}  // namespace

TEST(Controlli, PartitaIVA) {
  // Real VAT numbers printed on invoices, and the checks the rule itself names.
  const struct { const char* piva; bool valida; } casi[] = {
      {"", true},
      {"00743110157", true},  {"01404480202", true}, {"00618280499", true}, {"00595000217", true},
      {"00118439991", true},  {"01626160210", true}, {"02331250163", true}, {"02087050155", true},
      {"12920760159", true},
      {"00743110158", false},  // last digit off by one
      {"1234567890", false},   // ten digits
      {"0074311015A", false},  // a letter
      {"IT00743110157", false},
      {"01234567890", false},  // the sample invoices' placeholder
      {"09876543210", false},  {"24681012141", false},
  };
  for (const auto& c : casi) EXPECT_EQ(ControllaPartitaIVA(s(c.piva)), c.valida) << c.piva;
}

TEST(Controlli, IBAN) {
  const struct { const char* iban; bool valido; } casi[] = {
      {"IT60X0542811101000000123456", true},
      {"IT60 X054 2811 1010 0000 0123 456", true},
      {"it60x0542811101000000123456", false},
      {"IT60X0542811101000000123457", false},
      // Remainder 1 but a national check letter that does not match the bank codes.
      {"IT64Y0542811101000000123456", false},
      // Remainder 1 but one character short of an Italian IBAN.
      {"IT90X054281110100000012345", false},
      {"DE89370400440532013000", true},
      {"GB82WEST12345698765432", true},
      {"GB82WEST1234569876543!", false},
      {"", false},
      // Remainder 1, yet no IBAN: too short, unknown country, wrong length for the country.
      {"98", false},
      {"XX431234", false},
      {"NO9386011117947", true},  // the shortest of the registry (15)
      {"DE543704004405320130001", false},
      {"ZZ80539007547034", false},
      {"BE68539007547034", true},
  };
  for (const auto& c : casi) EXPECT_EQ(ControllaIBAN(s(c.iban)), c.valido) << c.iban;
  EXPECT_EQ(ModuloIBAN97(s("IT60X0542811101000000123456")), 1);
  EXPECT_EQ(ModuloIBAN97(s("IT60x0542811101000000123456")), 0);
  EXPECT_EQ(LettereInNumeriIBAN(s("AZ9b")), s("10359b"));
  EXPECT_EQ(CalcolaCIN(s("0542811101000000123456")), QLatin1Char('X'));
  EXPECT_EQ(CalcolaCIN(s("054281110100000012345")), QChar());
  EXPECT_EQ(CalcolaCIN(s("05428111010000001234-6")), QChar());
}

TEST(Controlli, IndirizziEmail) {
  const struct { const char* indirizzo; bool valido; } casi[] = {
      {"mario.rossi@studio.it", true},
      {"\"mario rossi\"@studio.it", true},
      {"\"a\\\"b\"@posta.example.com", true},
      {"m+r_o'k@sub-dom.studio.it", true},
      {"mario@studioit", false},
      {"mario@1studio.it", false},
      {"mario@-studio.it", false},
      {"mario@studio.it.", false},
      {"mario@studio.it-", false},
      {"mario..rossi@studio.it", false},
      {".mario@studio.it", false},
      {"mario rossi@studio.it", false},
      {"mario@stu_dio.it", false},
      {"", false},
  };
  for (const auto& c : casi) EXPECT_EQ(VerificaIndirizzoEmail(s(c.indirizzo)), c.valido) << c.indirizzo;
  EXPECT_TRUE(VerificaIndirizziEmail({}));
  EXPECT_TRUE(VerificaIndirizziEmail({s("a@b.it"), s("c.d@e.f.com")}));
  EXPECT_FALSE(VerificaIndirizziEmail({s("a@b.it"), s("c@d")}));
}

TEST(Controlli, PasquaCasiNoti) {
  EXPECT_TRUE(VerificaPasqua(QDate(2024, 3, 31)));
  EXPECT_TRUE(VerificaPasqua(QDate(2025, 4, 20)));
  EXPECT_TRUE(VerificaPasqua(QDate(2026, 4, 5)));
  EXPECT_TRUE(VerificaPasqua(QDate(1981, 4, 19)));  // the April 26 exception
  EXPECT_TRUE(VerificaPasqua(QDate(1954, 4, 18)));  // the April 25 exception
  EXPECT_FALSE(VerificaPasqua(QDate(2024, 4, 1)));
  EXPECT_FALSE(VerificaPasqua(QDate(1500, 4, 19)));
  EXPECT_FALSE(VerificaPasqua(QDate(2500, 4, 19)));
  EXPECT_FALSE(VerificaPasqua(QDate()));
  EXPECT_TRUE(VerificaPasqua(QDateTime(QDate(2024, 3, 31), QTime(0, 0))));
  EXPECT_FALSE(VerificaPasqua(QDateTime(QDate(2024, 3, 31), QTime(10, 0))));
}

TEST(Controlli, PasquaSuTuttiGliAnni) {
  for (int y = 1583; y <= 2499; ++y) {
    const QDate p = pasquaGregoriana(y);
    ASSERT_TRUE(VerificaPasqua(p)) << y;
    ASSERT_FALSE(VerificaPasqua(p.addDays(-7))) << y;
    ASSERT_FALSE(VerificaPasqua(p.addDays(1))) << y;
  }
}
