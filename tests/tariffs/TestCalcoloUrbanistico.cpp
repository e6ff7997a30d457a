// The urban-planning fees, worked out by hand from the circular's rules, on a
// synthetic bracket table (table 5: 0 to 10,000 inhabitants valued 1,000.00 to
// 5,000.00; table 8: 0 to 10 ha valued 1 throughout).
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloUrbanistico.h"

#include <gtest/gtest.h>

using namespace tariffs;

namespace {

// Prices urban-planning items from bracket rows holding a table number, two quantity bounds and
// the values at those bounds. A value between the bounds is interpolated: 2,500 in table 5 gives
// 1,000 + 0.25 x 4,000 = 2,000, the base of several cases below. The parameterised test copies a
// case into InputUrbanistico and compares amount and text; the plain tests cover bracket edges and
// items outside that pattern.
const QVector<RigaUrbanistica> kSintetiche{{5, 0, 10000, 1000, 5000}, {8, 0, 10, 1, 1}};

struct Caso {
  const char* nome;
  int voce;
  double num[3];
  double perc[3];
  bool prg;
  double totale;
  const char* testo;
};

class FormuleUrbanistiche : public ::testing::TestWithParam<Caso> {};

TEST_P(FormuleUrbanistiche, ImportoETesto) {
  const Caso& c = GetParam();
  InputUrbanistico in;
  for (int i = 0; i < 3; ++i) {
    in.num[i] = c.num[i];
    in.perc[i] = c.perc[i];
  }
  // logic[2] takes 10 points off the increases: 378.88 x (1 + 0.20 - 0.10) = 416.77.
  in.logic[2] = c.prg;
  in.descrizione[0] = QStringLiteral("Voce");
  const EsitoUrbanistico e = CalcolaUrbanistico(c.voce, in, kSintetiche, 1);
  ASSERT_TRUE(e.calcolato);
  EXPECT_DOUBLE_EQ(shared::Arrotonda(2, e.totale), c.totale);
  EXPECT_EQ(e.testo, QString::fromUtf8(c.testo));
}

// Hours lose their fraction, so 3.6 is paid as 3, and a zero quantity leaves its place in the text
// blank. Increases are added before they are applied: 20 from num[1] plus 10 from perc[0] make 30
// %, so 2,000 becomes 2,600, and item 7 takes 40 % of that, 1,040. The sum has no ceiling: 30 + 3
// x 30 = 120 % gives 4,400.
INSTANTIATE_TEST_SUITE_P(
    Voci, FormuleUrbanistiche,
    ::testing::Values(
        Caso{"VacazioneOreIntere", 1, {3, 2, 4}, {0, 0, 0}, false, 15.71, "Onorario Euro: 8,37 + 3,34 + 4,00\n"},
        Caso{"VacazioneFrazioniTroncate", 1, {3.6, 0, 0}, {0, 0, 0}, false, 8.37, "Onorario Euro: 8,37 +  + \n"},
        Caso{"RegolatoreConAumenti", 5, {2500, 20, 0}, {10, 0, 0}, false, 2600, "Onorario Euro: 2.000,00 + 30,00%\n"},
        Caso{"RegolatoreSenzaAumenti", 5, {2500, 0, 0}, {0, 0, 0}, false, 2000, "Onorario Euro: 2.000,00 + %\n"},
        Caso{"Fabbricazione", 7, {2500, 20, 0}, {10, 0, 0}, false, 1040,
             "Onorario Euro: (2.000,00 + 30,00%) * 40,00%\n"},
        Caso{"Lottizzazione", 8, {2, 10000, 0}, {20, 0, 0}, false, 454.66, "Onorario Euro: 378,88 + 20,00%\n"},
        Caso{"LottizzazioneConPRG", 8, {2, 10000, 0}, {20, 0, 0}, true, 416.77,
             "Onorario Euro: 378,88 + 20,00% - 10,00%\n"},
        Caso{"Risanamento", 9, {2, 10000, 0}, {0, 0, 0}, false, 478.88, "Onorario Euro: 478,88 + %\n"},
        Caso{"AumentiOltreIlMassimoContanoTutti", 5, {2500, 30, 0}, {30, 30, 30}, false, 4400,
             "Onorario Euro: 2.000,00 + 120,00%\n"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(FormuleUrbanistiche, ScaglioniUltimaRigaEBordiUguali) {
  const QVector<RigaUrbanistica> r{{5, 0, 100, 10, 20}, {5, 50, 150, 0, 100}, {5, 200, 200, 7, 9}, {8, 0, 1, 1, 1}};
  EXPECT_DOUBLE_EQ(ValoreScaglioneUrbanistico(r, 5, 75), 25);  // both rows hold 75: the last wins
  EXPECT_DOUBLE_EQ(ValoreScaglioneUrbanistico(r, 5, 200), 7);  // equal bounds: the lower value
  // A quantity outside each row is worth 0; nothing is extrapolated.
  EXPECT_DOUBLE_EQ(ValoreScaglioneUrbanistico(r, 5, 300), 0);
  // Rows of another table don't count, although two rows of table 5 hold 75.
  EXPECT_DOUBLE_EQ(ValoreScaglioneUrbanistico(r, 8, 75), 0);
}

TEST(FormuleUrbanistiche, DiscrezioneEGruppi) {
  InputUrbanistico in;
  in.importo[0] = 1250.5;
  in.descrizione[0] = QStringLiteral("Piano");
  in.descrizione[1] = QStringLiteral("Comune");
  const EsitoUrbanistico e = CalcolaUrbanistico(6, in, {}, 1);
  // The typed amount keeps just the decimals it needs, and the empty bracket table does no harm to
  // this item.
  EXPECT_EQ(e.testo, QStringLiteral("Onorario a discrezione: 1.250,5 Euro\n"));
  EXPECT_EQ(e.descrizioni, QStringList({QStringLiteral("Piano"), QStringLiteral("Comune")}));
  EXPECT_FALSE(CalcolaUrbanistico(2, in, {}, 1).calcolato);
  // Revaluation multiplies the bracket amount.
  in.num[0] = 2500;
  // The same input is reused with its increases still at zero: 2,000 x 1.5 = 3,000.
  EXPECT_DOUBLE_EQ(CalcolaUrbanistico(5, in, kSintetiche, 1.5).totale, 3000);
}

}  // namespace
