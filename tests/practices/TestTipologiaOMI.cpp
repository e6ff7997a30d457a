// The estimate of a residential type the zone lacks, below the valuation grid (the
// grid itself is driven in TestPercorsoTipologiaOMI, its rights in
// TestPercorsoPeriziaSoloVisione).
//
// The quotations below are synthetic: made up for these cases, not published figures.

#include "cadastre/StimaOMI.h"

#include <gtest/gtest.h>

namespace prova {
namespace {

TEST(StimaOMI, TabellaDeiCasi) {
  const QString acapo = QStringLiteral("\r\n");
  struct Caso {
    const char* nome;
    int posto;
    QList<double> valori;  // 13, 05, 01, 19, 06
    QString atteso;
  };
  const Caso casi[] = {
      // 06 missing, 19 quoted: one step up, 1/1.2.
      {"economica da tipiche", 5, {0, 0, 0, 900, 0}, QStringLiteral("0,833333333333333") + acapo + QStringLiteral("19")},
      // 13 and 05 missing, 01 quoted: down through 05 (1) and 01 (1.2).
      {"signorile da civile", 1, {0, 0, 1000, 0, 0}, QStringLiteral("1,2") + acapo + QStringLiteral("01")},
      // The cheaper neighbour first, even when a dearer one is quoted too.
      {"civile da tipiche", 3, {1500, 0, 0, 900, 700}, QStringLiteral("1") + acapo + QStringLiteral("19")},
      // 19 missing, nothing below: up to 01 (1 / 1).
      {"tipiche da civile", 4, {0, 0, 1000, 0, 0}, QStringLiteral("1") + acapo + QStringLiteral("01")},
      // 01 missing, only 13 above: 1 / (1 x 1.2).
      {"civile da signorile", 3, {2000, 0, 0, 0, 0}, QStringLiteral("0,833333333333333") + acapo + QStringLiteral("13")},
      {"tutto zero", 2, {0, 0, 0, 0, 0}, QStringLiteral("1") + acapo},
      {"gia' quotata", 2, {0, 1800, 0, 0, 0}, QStringLiteral("1") + acapo},
  };
  for (const Caso& c : casi) EXPECT_EQ(cadastre::StimaTipologiaOMIMancante(c.posto, c.valori), c.atteso) << c.nome;
}

}  // namespace
}  // namespace prova
