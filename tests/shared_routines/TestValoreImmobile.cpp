#include "shared/dati/ValoreImmobile.h"

#include "platform/db/Query.h"
#include "shared/dati/Messaggi.h"
#include "support/TabelleSistema.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {

// The property-value and ISTAT tables as the program ships them; a few rows of
// our own are added where a case needs what the factory data lacks (named so).
class ValoreImmobile : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    QString e;
    for (const char* t : {"INDICIISTAT", "RACCORDOISTATNEW", "MULTI", "USU"})
      ASSERT_TRUE(testsupport::caricaTabellaSistema(sessione(), QLatin1String(t), &e)) << e.toStdString();
  }
  void TearDown() override {
    RisponditoreMessaggi::disattiva();
    ProvaSuMotore::TearDown();
  }
  double valore(const char* cat, double num, double den, double rendita, const char* diritto, int eta, bool pc) {
    return CalcolaValoreImmobile(sessione(), QString::fromUtf8(cat), num, den, rendita, QString::fromUtf8(diritto),
                                 eta, pc);
  }
};

}  // namespace

TEST_P(ValoreImmobile, ValoreDelDiritto) {
  // Factory multipliers: A/2 110 first home, 120 otherwise, income revalued by 5 %;
  // C/1 40.8; land 90 on the income revalued by 25 %. Usufruct at 27: 90 %, from 93 on: 10 %.
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 2, 1000, "PIENA PROPRIETA'", 0, false), 63000.0);  // 1000 × 120 × 1.05 / 2
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 2, 1000, "PIENA PROPRIETA'", 0, true), 57750.0);   // 1000 × 110 × 1.05 / 2
  EXPECT_DOUBLE_EQ(valore("A/10", 1, 1, 1000, "PIENA PROPRIETA'", 0, true), 63000.0);  // 60 either way
  EXPECT_DOUBLE_EQ(valore("C/1", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 42840.0);
  EXPECT_DOUBLE_EQ(valore("TERRENI", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 112500.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "USUFRUTTO", 27, false), 113400.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "NUDA PROPRIETA'", 27, false), 12600.0);
  // Past the last row (93-99, 10 %) the last row holds: the two rights still add up to the full value.
  for (const int eta : {99, 100, 110}) {
    EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "USUFRUTTO", eta, false), 12600.0) << eta;
    EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "NUDA PROPRIETA'", eta, false), 113400.0) << eta;
  }
  EXPECT_DOUBLE_EQ(valore(" a/2", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 126000.0);  // as typed in the record

  const struct { const char* categoria; double denominatore; } incompleti[] = {{"A/02", 1}, {"X/1", 1}, {"A/2", 0}};
  for (const auto& c : incompleti) {
    EsitoValoreImmobile esito = EsitoValoreImmobile::Calcolato;
    EXPECT_EQ(CalcolaValoreImmobile(sessione(), QLatin1String(c.categoria), 1, c.denominatore, 1000,
                                    QStringLiteral("PIENA PROPRIETA'"), 0, false, &esito),
              0.0)
        << c.categoria;
    EXPECT_EQ(esito, EsitoValoreImmobile::Incompleto) << c.categoria;
  }
}

TEST_P(ValoreImmobile, CasiCheLaTabellaDiFabbricaNonHa) {
  // Rows added here: a multiplier of 1 to see the rounding rule on the income
  // itself, one without a multiplier, and an age range overlapping 21-30.
  QString e;
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO MULTI (CATEGORIA, MULTIPC, MULTIALTRO, RIVALUTA) VALUES "
                                                "('UNO', 1, 1, 1), ('ZERO', 0, 0, 1.05)"), {}, &e)) << e.toStdString();
  ASSERT_TRUE(sessione().execute(QStringLiteral("INSERT INTO USU (DAETA, AETA, COEFF) VALUES (25, 40, 85)"), {}, &e))
      << e.toStdString();
  EXPECT_EQ(valore("ZERO", 1, 1, 1000, "PIENA PROPRIETA'", 0, false), 0.0);
  EXPECT_DOUBLE_EQ(valore("A/2", 1, 1, 1000, "USUFRUTTO", 27, false), 107100.0);  // the later row: 85 %
  // Up to the next cent, a remainder below a ten-millionth of a cent ignored.
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, 1234.561, "PIENA PROPRIETA'", 0, false), 1234.57);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, 1234.56000000001, "PIENA PROPRIETA'", 0, false), 1234.56);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 3, 100, "PIENA PROPRIETA'", 0, false), 33.34);
  EXPECT_DOUBLE_EQ(valore("UNO", 1, 1, -5, "PIENA PROPRIETA'", 0, false), -5.0);
}

TEST_P(ValoreImmobile, TabellaMancante) {
  EsitoValoreImmobile esito = EsitoValoreImmobile::Calcolato;
  ASSERT_TRUE(sessione().dropTable(QStringLiteral("USU")));
  EXPECT_DOUBLE_EQ(CalcolaValoreImmobile(sessione(), QStringLiteral("A/2"), 1, 1, 1000, QStringLiteral("PIENA PROPRIETA'"),
                                         0, false, &esito),
                   126000.0);  // full ownership does not need USU
  EXPECT_EQ(esito, EsitoValoreImmobile::Calcolato);
  EXPECT_EQ(CalcolaValoreImmobile(sessione(), QStringLiteral("A/2"), 1, 1, 1000, QStringLiteral("USUFRUTTO"), 40, false,
                                  &esito),
            0.0);
  EXPECT_EQ(esito, EsitoValoreImmobile::TabellaMancante);
  ASSERT_TRUE(sessione().dropTable(QStringLiteral("MULTI")));
  EXPECT_EQ(CalcolaValoreImmobile(sessione(), QStringLiteral("A/2"), 1, 1, 1000, QStringLiteral("PIENA PROPRIETA'"), 0,
                                  false, &esito),
            0.0);
  EXPECT_EQ(esito, EsitoValoreImmobile::TabellaMancante);
}

TEST_P(ValoreImmobile, RivalutazioneIstat) {
  QString e;
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2016, 3, 1), QDate(2016, 3, 20), &e), 1.0);
  EXPECT_TRUE(e.isEmpty());
  // Across two base changes; the chained ISTAT series gives 1.11043 for these months.
  EXPECT_NEAR(RivalutazioneIstat(sessione(), QDate(2010, 1, 15), QDate(2020, 1, 15), &e), 1.1104309, 1e-6);
  // A base change dated on the second date counts, on the first it does not.
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2010, 12, 15), QDate(2011, 1, 1), &e), 1.373 * 101.2 / 138.4);
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2011, 1, 1), QDate(2011, 2, 1), &e), 101.5 / 101.2);
  EXPECT_DOUBLE_EQ(RivalutazioneIstat(sessione(), QDate(2020, 1, 15), QDate(2010, 1, 15), &e),
                   1.0 / (1.373 * 1.071 * 102.7 / 136.0));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
}

TEST_P(ValoreImmobile, IndiceMancante) {
  QString e;
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(1990, 5, 1), QDate(2020, 1, 1), &e), 0.0);
  EXPECT_EQ(e, QStringLiteral("Manca l'indice ISTAT di maggio 1990: aggiornare la tabella degli indici ISTAT"));
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(2020, 1, 1), QDate(2026, 12, 1), &e), 0.0);
  EXPECT_TRUE(e.contains(QStringLiteral("dicembre 2026")));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  // Without a place for the text, the user is told.
  EXPECT_EQ(RivalutazioneIstat(sessione(), QDate(1990, 5, 1), QDate(2020, 1, 1)), 0.0);
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().first().tipo, TipoBox::Avviso);
}

QUORLEN_SU_OGNI_MOTORE(ValoreImmobile);
