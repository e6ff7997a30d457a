// The calculators' exchange records below the windows: each instance of the program
// keeps its own results on the shared system file (the calculator itself is worked
// through the window in tests/percorso).
#include "ProvaTariffari.h"

namespace {

class Urbanistico : public prova::ProvaTariffari {};

TEST_P(Urbanistico, ScambioProprioDiOgniIstanza) {
  // Another instance of the program on the same installation's system file.
  db::Session altra(QStringLiteral("AltraIstanza"));
  ASSERT_TRUE(altra.openFile(sistemaSessione().database()));
  ASSERT_TRUE(tariffs::PreparaScambio(altra));
  ASSERT_TRUE(tariffs::ScriviRisultati(altra, {{QStringLiteral("TOTALE"), 99.0}}));
  EXPECT_TRUE(risultati().value(QStringLiteral("TOTALE")).isNull());
  ASSERT_TRUE(tariffs::ScriviRisultati(sistemaSessione(), {{QStringLiteral("TOTALE"), 12.5}}));
  EXPECT_DOUBLE_EQ(tariffs::LeggiRisultati(altra).value(QStringLiteral("TOTALE")).toDouble(), 99.0);
  EXPECT_DOUBLE_EQ(risultati().value(QStringLiteral("TOTALE")).toDouble(), 12.5);
}

QUORLEN_SU_OGNI_MOTORE(Urbanistico);

}  // namespace
