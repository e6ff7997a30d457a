// The series' routines. "Parametri", "Quote cassa previdenza" (from the parameters and
// from the e-invoice wizard, for the kinds alone), the series and the yearly counters
// are walked from the sign-in.
#include "feenotes/Sezionali.h"

#include <gtest/gtest.h>

TEST(Sezionali, EsempioEAnno) {
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 1, QStringLiteral("PA"), 2026), QStringLiteral(" Es. 1/PA/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(2, 1, QStringLiteral("PA"), 2019), QStringLiteral(" Es. 1/2019/PA"));
  EXPECT_EQ(feenotes::EsempioNumeroFatturaXml(1, 0, QString(), 2019), QStringLiteral(" Es. 1"));
  int anno = 0;
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2001"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("2100"), &anno));
  EXPECT_FALSE(feenotes::AnnoContabileValido(QStringLiteral("20x2"), &anno));
  ASSERT_TRUE(feenotes::AnnoContabileValido(QStringLiteral(" 2002 "), &anno));
  EXPECT_EQ(anno, 2002);
}
