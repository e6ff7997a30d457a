/*
 * Checks the helpers that format, parse and complete dates, together with the text helpers for
 * capitals, file names and tax codes. The fixture fixes today's date before each test and clears
 * it afterwards, because completing a date without a year depends on the current one. The expected
 * values are literals, so the results don't vary with the day of the run.
 */
#include "shared/dati/Date.h"

#include <gtest/gtest.h>

using namespace shared;

class Date : public ::testing::Test {
 protected:
  // Dates typed without a year are completed with 2018 because of this setting.
  void SetUp() override { ImpostaOggi(QDate(2018, 6, 15)); }
  void TearDown() override { ImpostaOggi(QDate()); }
};

TEST_F(Date, MesiEDateEstese) {
  EXPECT_EQ(NomeMese(3), QStringLiteral("marzo"));
  // A month outside 1 to 12 gives the fallback text, or an empty string when none is passed.
  EXPECT_EQ(NomeMese(13, QStringLiteral("prima")), QStringLiteral("prima"));
  EXPECT_EQ(SiglaMese(12), QStringLiteral("DIC"));
  EXPECT_EQ(SiglaMese(0), QString());
  EXPECT_EQ(DataEstesa(QDate(2020, 1, 1)), QStringLiteral("1 gennaio 2020"));
  EXPECT_EQ(DataEstesa(QDate(2018, 3, 5)), QStringLiteral("5 marzo 2018"));
  EXPECT_EQ(DataEstesa(QDate()), QString());
}

TEST_F(Date, CampiDataFissi) {
  const QDate d(2018, 3, 5);
  // The first flag puts the year in front, the second adds the hyphens.
  EXPECT_EQ(FormattaData(true, true, d), QStringLiteral("2018-03-05"));
  EXPECT_EQ(FormattaData(true, false, d), QStringLiteral("20180305"));
  EXPECT_EQ(FormattaData(false, false, d), QStringLiteral("05032018"));
  EXPECT_EQ(FormattaData(false, true, d), QStringLiteral("05-03-2018"));
  EXPECT_EQ(DataSenzaSeparatori(d), QStringLiteral("05032018"));
  EXPECT_EQ(TestoInData(QStringLiteral("20180305"), false), d);
  EXPECT_EQ(TestoInData(QStringLiteral("2018-03-05"), true), d);
  // The form is right but the day doesn't exist, so an invalid date comes back instead of 1 or 2
  // March.
  EXPECT_FALSE(TestoInData(QStringLiteral("2018-02-30"), true).isValid());
}

TEST_F(Date, LetturaDateDigitate) {
  // Two-digit years turn at 69: 68 is read as 2068 and 69 as 1969. Day and month alone are refused
  // here and left to the completion function.
  const struct { const char* testo; QDate atteso; } casi[] = {
      {"05/03/2018", QDate(2018, 3, 5)}, {"5/3/2018", QDate(2018, 3, 5)}, {"5-3-18", QDate(2018, 3, 5)},
      {"5.3.68", QDate(2068, 3, 5)},     {"5.3.69", QDate(1969, 3, 5)},   {"05032018", QDate(2018, 3, 5)},
      {"31/02/2018", QDate()},           {"5/3", QDate()},                {"abc", QDate()},
      {"", QDate()},
  };
  for (const auto& c : casi) EXPECT_EQ(LeggiData(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST_F(Date, CompletamentoSenzaAnno) {
  QDate r;
  EXPECT_TRUE(CompletaDataSenzaAnno(QStringLiteral("5/3"), r));
  EXPECT_EQ(r, QDate(2018, 3, 5));
  EXPECT_TRUE(CompletaDataSenzaAnno(QStringLiteral("0503"), r));
  EXPECT_EQ(r, QDate(2018, 3, 5));
  // Preset to a valid date to show that it gets overwritten. The return value says the text had
  // the form of day and month; the date itself says whether that day exists.
  r = QDate(2000, 1, 1);
  EXPECT_TRUE(CompletaDataSenzaAnno(QStringLiteral("31/2"), r));
  EXPECT_FALSE(r.isValid());
  EXPECT_FALSE(CompletaDataSenzaAnno(QStringLiteral("05/03/2018"), r));
  EXPECT_FALSE(CompletaDataSenzaAnno(QString(), r));
}

TEST_F(Date, GiorniESecondi) {
  EXPECT_EQ(GiornoSettimana(QDate(2018, 3, 4)), 6);  // Sunday
  EXPECT_EQ(GiornoSettimana(QDate(2018, 3, 5)), 0);  // Monday
  // 90061 seconds are one day (86400) plus 3661, that is 1:01:01, counted from midnight of 30
  // December 1899.
  EXPECT_EQ(SecondiInDataOra(90061), QDateTime(QDate(1899, 12, 31), QTime(1, 1, 1)));
}

TEST_F(Date, Testi) {
  EXPECT_EQ(CapitalizzaParole(QStringLiteral("DE LUCA")), QStringLiteral("De Luca"));
  EXPECT_EQ(CapitalizzaParole(QStringLiteral("d'amico")), QStringLiteral("D'Amico"));
  EXPECT_EQ(CapitalizzaParole(QStringLiteral("rossi-bianchi")), QStringLiteral("Rossi-Bianchi"));
  // Accented vowels used in Italian become capitals, while ç and ü are left as they are.
  EXPECT_EQ(ConvertiInMaiuscolo(QStringLiteral("perché è così çü")), QStringLiteral("PERCHÉ È COSÌ çü"));
  EXPECT_EQ(PulisciCaratteriSpeciali(QStringLiteral("a,b c/1"), true, false), QStringLiteral("abc1"));
  EXPECT_EQ(PulisciCaratteriSpeciali(QStringLiteral("a,b c/1"), false, true), QStringLiteral("a,b-c-1"));
  EXPECT_EQ(RendiNomeFileValido(QStringLiteral("a/b\\c:d*e?\"<>|"), QStringLiteral("_")),
            QStringLiteral("a_b_c_d_e_____"));
  EXPECT_EQ(RendiNomeFileValido(QStringLiteral("x/y"), QString()), QStringLiteral("xy"));
  EXPECT_EQ(FormattaCodiceFiscale(QStringLiteral("RSSMRA80A01H501U")), QStringLiteral("RSS MRA 80A01 H501U"));
  // The spacing 3-3-5-5 needs all sixteen characters; with fifteen the text comes back unchanged.
  EXPECT_EQ(FormattaCodiceFiscale(QStringLiteral("RSSMRA80A01H501")), QStringLiteral("RSSMRA80A01H501"));
  EXPECT_EQ(ElementoLista({QStringLiteral("a")}, 1), QString());
  EXPECT_EQ(ElementoLista({QStringLiteral("a")}, 0), QStringLiteral("a"));
}
