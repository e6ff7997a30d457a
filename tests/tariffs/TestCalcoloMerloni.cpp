// The public-works formulas on synthetic coefficients, shares and unit amounts (not
// the decree's): the fee percentage and its rounding, the expenses percentage, and
// each item's fee, expenses and texts line by line, worked out by hand.
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloMerloni.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace tariffs;

namespace {

// Feeds fixed inputs to the fee formulas and compares amounts and texts with figures worked out by
// hand. The rate rows built here reach both the direct percentage checks and the parameterised
// cases, which each get a fresh copy. A case carries a function that fills an empty InputMerloni;
// FormuleMerloni runs it, prices the result and checks the fee, expenses and both texts. Changing
// one row here therefore moves the expected figures of each case that reads it, for example
// 4.A1A.03.05, which gives the 6 % fee of the design and safety cases.
TabelleScaglioni tabelle() {
  TabelleScaglioni t(QStringLiteral("4"));
  for (auto [c, imp1, perc] :
       {std::tuple{"4.A1A.03.05", 0.0, 5.0}, {"4.A1A.03.07", 0.0, 0.03125}, {"4.B1P.05.01", 0.0, 0.10},
        {"4.B1P.05.02", 0.0, 0.05}, {"4.B1D.05.01", 0.0, 0.20}, {"4.B7R.01.01", 0.0, 30.0}, {"4.B7R.01.02", 0.0, 20.0},
        {"4.B50.01.01", 10.0, 0.0}, {"4.B50.01.02", 4.0, 0.0}, {"4.B3A.01.01", 100.0, 0.0}, {"4.B3A.01.07", 0.0, 10.0},
        {"4.B3C.01.01", 30.0, 0.0}, {"4.B3C.01.02", 2.0, 0.0}, {"4.B3E.03.03", 50.0, 0.0}, {"4.B3E.03.01", 2.0, 0.0},
        {"4.B3H.01.01", 0.0, 10.0}, {"4.B3H.01.02", 0.0, 5.0}, {"4.B2S.01.01", 0.0, 0.5}, {"4.B2S.01.03", 0.0, 0.25}})
    t.aggiungiAliquota(QString::fromLatin1(c), imp1, perc);
  return t;
}

// Builds the three parallel lists that a ticked list consists of: text, code and tick share one
// index. The numbers in spuntate are zero-based positions in voci and must be smaller than its
// size, because they index the tick list directly.
ElencoSpuntato elenco(std::initializer_list<std::pair<const char*, const char*>> voci, const std::vector<int>& spuntate) {
  ElencoSpuntato e;
  for (auto [testo, codice] : voci) {
    e.testi << QString::fromUtf8(testo);
    e.codici << QString::fromLatin1(codice);
    e.spuntate << false;
  }
  for (int i : spuntate) e.spuntate[i] = true;
  return e;
}

TEST(PercentualiMerloni, OnorarioESpese) {
  const TabelleScaglioni t = tabelle();
  // c1 = 0, c2 = 0, c3 = 0.03125: 1.03125, which ties to even at 4 decimals.
  const double p = PercentualeOnorario(t, QStringLiteral("4.A1A.07."), 1000);
  EXPECT_DOUBLE_EQ(p, 1.0312);
  EXPECT_EQ(shared::FormattaNumero(4, false, p), QStringLiteral("1,0312"));
  // 1.03125 is 1 + 1/32, exact in binary, so it is a true tie. Arrotonda takes it away from zero
  // to 1.0313, while the fee percentage above goes to the even 1.0312; putting one rounding in
  // place of the other would change the printed rate.
  EXPECT_DOUBLE_EQ(shared::Arrotonda(4, 1.03125), 1.0313);
  // With a zero amount the power term drops out and c3 comes back alone, not even rounded to 4
  // decimals, which would have made it 0.0312.
  EXPECT_DOUBLE_EQ(PercentualeOnorario(t, QStringLiteral("4.A1A.07."), 0), 0.03125);
  // The exponent is 0 for this class too, so a very large amount still gives 5 + 1 = 6.
  EXPECT_DOUBLE_EQ(PercentualeOnorario(t, QStringLiteral("4.A1A.05."), 1e9), 6);
  // The expenses rate falls in a straight line from 30 % to 15 % between the two outer amounts.
  // For 100,000: 30 - 15 x (100,000 - 25,822.84) / (51,645,689.9 - 25,822.84) = 29.9784.
  for (auto [a, testo] : {std::pair{25822.84, "30,0000"}, {100000.0, "29,9784"}, {1000000.0, "29,7169"}, {51645689.9, "15,0000"}})
    EXPECT_EQ(shared::FormattaNumero(4, false, PercentualeSpese(a)), QString::fromLatin1(testo)) << a;
  // The line is not clamped at either end: it goes on below 15 % for larger amounts and above 30 %
  // for smaller ones.
  EXPECT_LT(PercentualeSpese(6e7), 15);
  EXPECT_GT(PercentualeSpese(1000), 30);
}

// One priced item. The name becomes part of the test name, so it must be unique and made of
// letters and digits. The expenses are expected apart from the fee and are not included in totale.
struct Caso {
  const char* nome;
  std::function<void(InputMerloni&)> imposta;
  double totale, spese;
  const char* testo;
  const char* testoSpese;
};

class FormuleMerloni : public ::testing::TestWithParam<Caso> {};

TEST_P(FormuleMerloni, ImportiETesti) {
  InputMerloni in;
  GetParam().imposta(in);
  const EsitoMerloni e = CalcolaTariffaMerloni(in, tabelle());
  // A fatal check, because without a calculation the amounts and texts below would mean nothing.
  ASSERT_TRUE(e.calcolato);
  EXPECT_NEAR(shared::Arrotonda(2, e.totale), GetParam().totale, 1e-9);
  EXPECT_NEAR(shared::Arrotonda(2, e.spese), GetParam().spese, 1e-9);
  // Splitting into lines makes a failure point at the line that differs. Empty parts are kept, so
  // a missing or extra final line break still fails.
  EXPECT_EQ(e.testo.split(QLatin1Char('\n')), QString::fromUtf8(GetParam().testo).split(QLatin1Char('\n')));
  EXPECT_EQ(e.testoSpese.split(QLatin1Char('\n')), QString::fromUtf8(GetParam().testoSpese).split(QLatin1Char('\n')));
}

// Input for item 14 with one phase filled. The fee is amount x class rate x sum of the ticked
// shares: 100,000 x 6 % x (0.10 + 0.05) = 900 for phase 0, and 100,000 x 6 % x 0.20 = 1,200 for
// the works direction.
std::function<void(InputMerloni&)> progetto(int fase, std::initializer_list<int> segnate) {
  // The ticks are copied into a vector because the array behind an initializer_list is gone by the
  // time the test runs this function.
  return [=, spuntate = std::vector<int>(segnate)](InputMerloni& in) {
    in.voce = 14;
    in.titolo = QStringLiteral("Classe I");
    in.descrizione[0] = QStringLiteral("CAT. A");
    // The final 05 selects the rate row 4.A1A.03.05 and also the middle part of the share codes:
    // entry 4.B1P.01 is priced by row 4.B1P.05.01.
    in.codiceClasse = QStringLiteral("4.A1A.05");
    in.importo[0] = 100000;
    in.fasi[fase] = fase == 0 ? elenco({{"Relazione", "4.B1P.01"}, {"Planimetria", "4.B1P.02"}}, spuntate)
                              : elenco({{"Direzione", "4.B1D.01"}}, spuntate);
  };
}

// Input for item 7, with both amounts filled so that a mix-up shows. The internal case prices
// importo[0], 200,000 x 1.5 % = 3,000; the external one prices importo[1], 10,000 x 25 % x (30 % +
// 20 %) = 1,250. With a partial service and no tick the share prints blank and the fee is 0, yet
// the item still counts as calculated.
std::function<void(InputMerloni&)> responsabile(bool esterno, const char* prestazione, std::initializer_list<int> segnate) {
  return [=, spuntate = std::vector<int>(segnate)](InputMerloni& in) {
    in.voce = 7;
    in.logic[2] = esterno;
    in.importo[0] = 200000;
    in.importo[1] = 10000;
    in.descrizione[1] = QString::fromLatin1(prestazione);
    in.elenco = elenco({{"Programmazione", "4.B7R.01"}, {"Verifica", "4.B7R.02"}}, spuntate);
  };
}

const Caso kCasi[] = {
    {"ProgettoPreliminare", progetto(0, {0, 1}), 900, 269.81,
     "PROGETTO PRELIMINARE - D.M. 4 aprile 2001\nClasse I - CAT. A\nImporto opera: €. 100.000,00 - Aliquota: 6,0000%\n"
     "Relazione = 0,10\nPlanimetria = 0,05\nTotale Parzializzazioni = 0,15\n€. 100.000,00 x 6,00% x 0,15 = €. 900,00\n",
     "SPESE PER PROGETTAZIONE PRELIMINARE - D.M. 4 aprile 2001\n"
     "Spese forfettarie su progetto preliminare : €. 900,00 x 29,9784% = €. 269,81\n"},
    {"SolaDirezioneLavori", progetto(3, {0}), 1200, 359.74,
     "DIREZIONE LAVORI - D.M. 4 aprile 2001\nClasse I - CAT. A\nImporto opera: €. 100.000,00 - Aliquota: 6,0000%\n"
     "Direzione = 0,20\nTotale Parzializzazioni = 0,2\n€. 100.000,00 x 6,00% x 0,20 = €. 1.200,00\n",
     "SPESE PER DIREZIONE LAVORI - D.M. 4 aprile 2001\nSpese forfettarie su direzione lavori : €. 1.200,00 x 29,9784% = €. 359,74\n"},
    {"ResponsabileInterno", responsabile(false, "Prestazione integrale", {}), 3000, 0,
     "Attività interne all'amministrazione, art. 18 Legge 109 perc. 1,50%\n Onorario Euro 200.000,00 x 1,50% x 100,00%  = 3.000,00\n", ""},
    {"ResponsabileEsternoParziale", responsabile(true, "Prestazione non integrale", {0, 1}), 1250, 0,
     "Attività esterne all'amministrazione perc. 25,00%\nProgrammazione aliq. 30,00%\nVerifica aliq. 20,00%\n"
     " Onorario Euro 10.000,00 x 25,00% x 50,00%  = 1.250,00\n",
     ""},
    {"ResponsabileSenzaQuote", responsabile(true, "Prestazione non integrale", {}), 0, 0,
     "Attività esterne all'amministrazione perc. 25,00%\n Onorario Euro 10.000,00 x 25,00% x %  = \n", ""},
    {"Espropri",
     [](InputMerloni& in) {
       // 1 x 10.00 + 2.5 x 4.00 = 20; the fractional quantity is priced as it stands.
       in.voce = 6;
       in.importo[0] = 1;
       in.importo[1] = 2.5;
     },
     20, 0, "1,00 partita catastale x Euro 10,00\n2,50 particelle x Euro 4,00\n", ""},
    {"RilievoInPendenza",
     [](InputMerloni& in) {
       // 5 x 100.00 = 500, raised by the 10 % of row 4.B3A.01.07 to 600. This text ends without a
       // line break, unlike the other fee texts that aren't empty.
       in.voce = 10;
       in.descrizione[1] = QStringLiteral("Terreni medi e poco alberati");
       in.descrizione[2] = QStringLiteral("- Scala - 1:200; 100 Pt per ettaro; Equidistanza 20 cm");
       in.num[0] = 5;
       in.num[1] = 6;
       in.logic[1] = true;
     },
     600, 0, "Quota fissa per il tipo di scala Euro 100,00 x 5,00 he \nTerreni con pendenza superiore al 3% +10,00%\nOnorario Euro 600,00", ""},
    {"SezioniLarghe",
     [](InputMerloni& in) {
       // Two sections of 25 m: each costs 30.00 plus 2.00 for each of the 5 metres beyond 20, so 2
       // x (30 + 10) = 80. The closing amount prints as 80, without decimals.
       in.voce = 11;
       in.descrizione[2] = QStringLiteral("- Scala sezioni - 1:200 - 1:100");
       in.num[1] = 2;
       in.num[2] = 25;
     },
     80, 0, "Sezioni trasversali:\nQuota Euro 30,00 x 2,00\nIncremento per sezioni > 20 m Euro 2,00 per ogni metro in più\nOnorario Euro 80\n", ""},
    {"EdificioUnPianoConMaggiorazioni",
     [](InputMerloni& in) {
       // The two surcharges add up to 15 % and apply to the other floors as well: (50 + 2 x 100 +
       // 0.75 x 2 x 40) x 1.15 = 310 x 1.15 = 356.5.
       in.voce = 13;
       in.descrizione[1] = QStringLiteral("1:50");
       in.descrizione[2] = QStringLiteral("Edifici con pianta semplice e ambienti regolari");
       in.importo[0] = 1;
       in.importo[1] = 100;
       in.importo[2] = 40;
       in.elenco = elenco({{"Edificio vincolato", "4.B3H.01"}, {"Accesso difficile", "4.B3H.02"}}, {0, 1});
     },
     356.5, 0,
     "Edificio vincolato + 10,00%\nAccesso difficile + 5,00%\nPIANTE:\nQuota fissa primo piano Euro 50,00\n"
     "Quota a misura primo piano Euro (50,00 + 2,00 x 100,00 mq ) + 15,00%\nQuota fissa dei restanti piani Euro 0\n"
     "Quota a misura dei restanti piani Euro (0 + 0,75 x 2,00 x 40,00 mq) + 0 x 15,00% \nOnorario Euro 356,5\n",
     ""},
    {"Discrezione",
     [](InputMerloni& in) {
       in.voce = 1;
       in.titolo = QStringLiteral("ONORARI A DISCREZIONE");
       in.importo[0] = 1500;
     },
     1500, 0, "Onorario a discrezione: 1.500 Euro\n", ""},
    {"SicurezzaPrimaETerzaFase",
     [](InputMerloni& in) {
       // Entries 0 and 2 are ticked, and each gets its own block: 100,000 x 6 % x 0.5 = 3,000 and
       // x 0.25 = 1,500. The entry between them has no rate row and leaves no trace in the text.
       // Expenses are taken once on the sum: 4,500 x 29.9784 % = 1,349.03.
       in.voce = 32;
       in.titolo = QStringLiteral("Classe I");
       in.descrizione[0] = QStringLiteral("CAT. A");
       in.codiceClasse = QStringLiteral("4.A1A.05");
       in.importo[0] = 100000;
       in.elenco = elenco({{"Coordinamento in progettazione", "4.B2S.01"}, {"Piano", "4.B2S.02"}, {"Coordinamento in esecuzione", "4.B2S.03"}},
                          {0, 2});
     },
     4500, 1349.03,
     "Importo opera: €. 100.000,00\nCOORDINAMENTO IN PROGETTAZIONE\nCLASSE: Classe I\nCATEGORIA: CAT. A\n"
     "PERCENTUALE: 6,0000% - TOTALE ALIQUOTE: 0,5000\n€. 100.000,00 x 6,0000% x 0,5000 = €. 3.000,00\n"
     "Totale Coordinamento in progettazione = €. 3.000,00\n\n"
     "Coordinamento in esecuzione - D.M. 4 aprile 2001 \nCLASSE: Classe I\nCATEGORIA: CAT. A\n"
     "PERCENTUALE: 6,0000% - TOTALE ALIQUOTE: 0,2500\n€. 100.000,00 x 6,0000% x 0,2500 = €. 1.500,00\n"
     "Totale Coordinamento in esecuzione = €. 1.500,00\n\n",
     "SPESE FORFETTARIE: 29,9784%\nTotale spese: €. 1.349,03"},
};

INSTANTIATE_TEST_SUITE_P(Merloni, FormuleMerloni, ::testing::ValuesIn(kCasi),
                         [](const auto& i) { return std::string(i.param.nome); });

// Item numbers that have no formula must report calcolato as false instead of a zero fee that
// could be taken for a result.
TEST(FormuleMerloni_, VociSenzaCalcolo) {
  for (int voce : {2, 4, 8, 9, 23, 31, 41}) {
    InputMerloni in;
    in.voce = voce;
    EXPECT_FALSE(CalcolaTariffaMerloni(in, tabelle()).calcolato) << voce;
  }
}

}  // namespace
