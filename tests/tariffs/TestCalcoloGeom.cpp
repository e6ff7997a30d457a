// The surveyors' formulas, family by family, on synthetic bounds and rates (not the
// tariff's): each case gives the inputs, the amount worked out by hand and the
// calculation text line by line.
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloGeom.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tariffs;

namespace {

// Builds a fresh table for each call, so no case can disturb another. A limit and its rates are
// tied only by their codes, so a changed code has to change in both lists.
TabelleScaglioni tabelle() {
  TabelleScaglioni t;
  // The first entry spells out the pair type and the braced ones after it convert to it. A limit
  // of 1e6 lies above every amount the cases use, while 1.M20 has two limits, 10,000 and 50,000,
  // so that an amount can span two brackets.
  for (auto [c, n] : {std::pair{"1.490.01", 1e6}, {"1.500.01", 1e6}, {"1.F30.01", 1e6}, {"1.H40.01", 1e6},
                      {"1.M20.01.01", 10000.0}, {"1.M20.02.01", 50000.0}})
    t.aggiungiMisura(QString::fromLatin1(c), n);
  // The first number is a flat amount and the second a percentage, a share such as 0.25, or a
  // signed change such as -10. The two rates of 1.M20 give the accounting case its 400: 10,000 at
  // 2 % is 200 and the other 20,000 at 1 % is 200.
  for (auto [c, imp1, perc] :
       {std::tuple{"1.490.01.01", 0.0, 1.0}, {"1.500.01.01", 0.0, 1.0}, {"1.F30.01.01", 0.0, 2.0},
        {"1.H40.01.01", 0.0, 6.0}, {"1.I20.01.07", 0.0, 0.25}, {"1.I20.01.08", 0.0, 0.3}, {"1.I20.01.06", 0.0, 0.2},
        {"1.M20.01.01", 0.0, 2.0}, {"1.M20.01.02", 0.0, 1.0}, {"1.A21.01.01", 10.0, 0.0}, {"1.A22.01.01", 20.0, 0.0},
        {"1.A23.01.01", 40.0, 0.0}, {"1.A2S.01.04", 0.0, -10.0}})
    t.aggiungiAliquota(QString::fromLatin1(c), imp1, perc);
  return t;
}

// One row of the suite. The setter receives a default input and fills in just the fields its item
// needs.
struct Caso {
  // Becomes part of the generated test name, so it has to be unique and made of letters and digits
  // only.
  const char* nome;
  std::function<void(InputGeom&)> imposta;
  // Compared after rounding to four decimals, which lets 1.183 be stated in full.
  double totale;
  const char* testo;
};

class FormuleGeom : public ::testing::TestWithParam<Caso> {};

// Runs one row. Progressive surcharges are switched on before the setter runs, so a row could
// still turn them off. A result that is not calculated stops the row before its figures are
// compared.
TEST_P(FormuleGeom, ImportoETesto) {
  InputGeom in;
  in.totIncr = true;
  GetParam().imposta(in);
  const EsitoGeom e = CalcolaTariffaGeom(in, tabelle());
  ASSERT_TRUE(e.calcolato);
  EXPECT_NEAR(shared::Arrotonda(4, e.totale), GetParam().totale, 1e-9);
  // Splitting both texts makes a failure show lists of lines, and a missing or extra final newline
  // still counts as a difference. The expected text holds accented letters, hence the UTF-8
  // decoding.
  EXPECT_EQ(e.testo.split(QLatin1Char('\n')), QString::fromUtf8(GetParam().testo).split(QLatin1Char('\n')));
}

// Two hours at 50 make 100, urgency of 10 % brings 110, and three parcels at 20 add 60, giving
// 170. Raising the parcels as well would give 176, so the total fixes the order of the steps.
void frazionamenti(InputGeom& in) {
  in.voce = 1;
  in.tipo = 2;
  in.num[0] = 2;
  in.num[2] = 3;
  in.a1 = 50;
  in.a3 = 20;
  in.logic[2] = true;
  in.perc2 = 10;
}

// Division of farm land valued 10,000 at 2 %, 30 % fragmentation.
void divisione(InputGeom& in) {
  // The base is 200, raised by 30 % to 260. The share applied last is 30 % for 78, or 40 % for 104
  // when the caller also sets logic[3].
  in.voce = 20;
  in.tipo = 1;
  in.importo[0] = 10000;
  in.descrizione2 = QStringLiteral("Stima Analitica");
  in.num[0] = 30;
  in.logic[1] = true;
}

// Shared start of the two construction cases; the caller adds the kind of execution and the
// surcharge.
void costruzioni(InputGeom& in) {
  in.voce = 23;
  in.tipo = 1;
  in.importo[0] = 100000;
  in.fasi = QStringList{QStringLiteral("Progetto di massima"), QStringLiteral("Progetto esecutivo"),
                        QStringLiteral("Direzione lavori")};
  // Runs parallel to the list of phases, entry by entry. With the third unticked, the partial case
  // adds 100,000 x 6% x 0.3 = 1,800 and x 0.2 = 1,200, then 25 % of 3,000, for 3,750.
  in.fasiSpuntate = {true, true, false};
}

INSTANTIATE_TEST_SUITE_P(
    Voci, FormuleGeom,
    ::testing::Values(
        Caso{"FrazionamentiParticelleDopoGliAumenti", frazionamenti, 170,
             "2 ore x 50,00\n\nAumento per urgenza: 10%\n3 nuove particelle risultanti x 20,00 cad.\n"},
        Caso{"VacazioneUnOra",
             [](InputGeom& in) {
               in.voce = 1;
               in.tipo = 1;
               in.num[0] = 1;
               in.a1 = 50;
             },
             50, "1 ora x 50,00\n"},
        Caso{"StradeECanali",
             [](InputGeom& in) {
               // The text quotes the counts but neither rate, so only the total shows that 100 and
               // 200 were used.
               in.voce = 11;
               in.num[0] = 4;
               in.num[1] = 30;
               in.num[2] = 2;
               in.a1 = 100;
               in.a2 = 200;
               in.conduzione = QStringLiteral("Collina");
             },
             1800, "Collina\nLarghezza profili longitudinali in ettometri: 2\n4 sezioni trasversali di larghezza 30 metri\n"},
        Caso{"EquidistanzaInterpolata",
             [](InputGeom& in) {
               in.voce = 9;
               in.tipo = 2;
               in.num[0] = 2;
               // The rate of 30 is midway between the 20 and 40 of the table. Two hectares make
               // 60, and the 10 % cut for the scale leaves 54.
               in.num[1] = 7.5;
               in.conduzione = QStringLiteral("Pianura");
               in.descrizione2 = QStringLiteral("Terreni nudi con fabbricati isolati e rade intersezioni");
               in.ammcur = QStringLiteral("1:5000");
             },
             54, "2 ettari x 30,00\nRiduzione per scala 1:5000 : -10%\n"},
        Caso{"ScorteMinimo",
             [](InputGeom& in) {
               in.voce = 17;
               in.importo[0] = 100;
             },
             1.69, "1% di 100\n"},
        Caso{"ScorteMinimoPoiSolaMisura",
             [](InputGeom& in) {
               in.voce = 17;
               in.importo[0] = 100;
               // The plain 1 % of 100 would be 1, but the fee is lifted to 1.69 first and cut by
               // 30 % afterwards, to 1.183. The reduced fee is not lifted again.
               in.logic[1] = true;
             },
             1.183, "1% di 100\n\nRiduzione per prestazione di sola misura: -30%\n"},
        Caso{"IncendioSenzaValore", [](InputGeom& in) { in.voce = 18; }, 0, ""},
        Caso{"DivisioneAltroPerito",
             [](InputGeom& in) {
               divisione(in);
               in.logic[3] = true;
             },
             104,
             "2% di 10.000\nAumento per terreni frazionati o difficoltà di apprezzamento: 30%\n"
             "Onorario applicabile (stime e tipi eseguiti da altro perito): 40%\n"},
        Caso{"DivisioneSenzaAltroPerito", divisione,
             78, "2% di 10.000\nAumento per terreni frazionati o difficoltà di apprezzamento: 30%\nOnorario applicabile: 30%\n"},
        Caso{"CostruzioniIntegrale",
             [](InputGeom& in) {
               costruzioni(in);
               in.descrizione2 = QStringLiteral("Esecuzione integrale");
               in.logic[1] = true;
               // The 40 % falls on the works-direction share alone: 6,000 x 0.25 = 1,500, of which
               // 40 % is 600, for 6,600 in all.
               in.num[1] = 40;
             },
             6600, "(100.000 x 6 / 100)\nAumento per DLL senza assistenza: 40%\n"},
        Caso{"CostruzioniParziale",
             [](InputGeom& in) {
               costruzioni(in);
               in.descrizione2 = QStringLiteral("Esecuzione non integrale");
               in.logic[2] = true;
             },
             3750,
             "Progetto di massima: \n100.000 x 6% x 0,3 = 1.800,0000\nProgetto esecutivo: \n100.000 x 6% x 0,2 = 1.200,0000\n"
             "Aumento per prestazioni parziali: 25%\n3.000,0000 x 25% = 750,0000"},
        Caso{"ContabilitaProgressiva",
             [](InputGeom& in) {
               in.voce = 27;
               in.importo[0] = 30000;
             },
             400, "Onorario applicabile: 400\n"},
        Caso{"ContabilitaManutenzione",
             [](InputGeom& in) {
               in.voce = 27;
               in.importo[0] = 30000;
               // Selects the 60 % surcharge for ordinary maintenance, taking the same 400 to 640.
               in.nNum = 2;
             },
             640, "Onorario applicabile: 400\n\nAumento per lavori di ordinaria manutenzione: 60%\n"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Items without a formula must report that nothing was calculated, which differs from a calculated
// fee of zero such as the fire item without a value.
TEST(FormuleGeom, VociSenzaCalcoloEEsente) {
  InputGeom in;
  for (int v : {2, 4, 5, 6, 21, 30}) {
    in.voce = v;
    EXPECT_FALSE(CalcolaTariffaGeom(in, tabelle()).calcolato) << v;
  }
  in.voce = 8;
  in.a1 = 200;
  // The exempt result still carries its surcharged total: 200 plus 10 % is 220.
  in.logic[1] = in.logic[2] = true;
  in.perc2 = 10;
  const EsitoGeom e = CalcolaTariffaGeom(in, tabelle());
  EXPECT_TRUE(e.esente);
  EXPECT_DOUBLE_EQ(e.totale, 220);
}

}  // namespace
