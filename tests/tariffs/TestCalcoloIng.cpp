// The engineers' and architects' formulas and look-ups on synthetic points and values
// (not the tariff's): each case gives the inputs, the amount worked out by hand and
// the calculation text line by line. The brackets of measurement and accounting are
// the program's own.
#include "shared/dati/Numeri.h"
#include "tariffs/CalcoloIng.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace tariffs;

namespace {

// Builds the tables for this tariff, whose codes begin with 2. A limit's last number names a point
// of its group, and the rates end in the number of the point they belong to.
TabelleScaglioni tabelle() {
  TabelleScaglioni t(QStringLiteral("2"));
  // Group T02 also has a point 00 at 0 and T01 does not, which changes what an amount below point
  // 01 finds.
  for (auto [c, n] : {std::pair{"2.T01.01", 10.0}, {"2.T01.02", 20.0}, {"2.T01.03", 30.0}, {"2.T02.00", 0.0},
                      {"2.T02.01", 10.0}, {"2.T02.02", 20.0}, {"2.P01.01", 10.0}, {"2.P01.02", 20.0},
                      {"2.110.01", 10000.0}, {"2.110.02", 100000.0}, {"2.E00.01", 1000.0}, {"2.E00.02", 2000.0},
                      {"2.250.01", 100000.0}, {"2.290.01", 100.0}, {"2.29B.01", 5.0}, {"2.550.01", 100000.0},
                      {"2.600.01", 100000.0}, {"2.500.01", 1000.0}})
    t.aggiungiMisura(QString::fromLatin1(c), n);
  // T01 falls from 8 to 6 to 5 %, so an interpolated rate can be told from a rate read at a point.
  // P01 carries the same number as amount and as percentage, so both progressive sums can run on
  // it.
  for (auto [c, imp1, perc] :
       {std::tuple{"2.T01.01.01", 0.0, 8.0}, {"2.T01.01.02", 0.0, 6.0}, {"2.T01.01.03", 0.0, 5.0},
        {"2.P01.01.01", 5.0, 5.0}, {"2.P01.01.02", 4.0, 4.0}, {"2.110.01.01", 0.0, 8.0}, {"2.110.01.02", 0.0, 6.0},
        {"2.B10.01.01", 0.0, 0.1}, {"2.B10.01.02", 0.0, 0.2}, {"2.B10.01.03", 0.0, 0.3}, {"2.B10.01.04", 0.0, 0.4},
        {"2.B10.01.07", 0.0, 0.25}, {"2.E00.01.01", 0.0, 2.0}, {"2.E00.01.02", 0.0, 1.0}, {"2.250.01.01", 0.0, 6.0},
        {"2.290.01.01", 10.0, 0.0}, {"2.29B.01.01", 0.0, 4.0}, {"2.29B.01.02", 0.0, 2.0}, {"2.550.01.01", 0.0, 5.0},
        {"2.600.01.01", 10.0, 0.0}, {"2.500.01.01", 0.0, 3.0}})
    t.aggiungiAliquota(QString::fromLatin1(c), imp1, perc);
  return t;
}

// Checks the look-ups and sums on their own, so that a failure here can be told from one in a
// formula.
TEST(LookupIng, PuntiScaglioniESomme) {
  const TabelleScaglioni t = tabelle();
  struct {
    const char* gruppo;
    double x;
    const char* numeri;
  } casi[] = {{"T01", 20, "02"}, {"T01", 25, "02|03"}, {"T01", 35, "03"}, {"T01", 5, "03"}, {"T02", 5, "01"}, {"T02", 15, "01|02"}};
  // An amount on a point gives that point, and one between two gives both, joined by a bar. Above
  // the last point the last one is given, and T01 gives it below its first point too; in T02 the
  // amount 5 lies above point 00 and gives 01.
  for (const auto& c : casi)
    EXPECT_EQ(CercaScaglione(t, QString::fromLatin1(c.gruppo), c.x).numeri, QString::fromLatin1(c.numeri)) << c.gruppo << c.x;
  const Scaglione s = CercaScaglione(t, QStringLiteral("T01"), 25);
  EXPECT_EQ(s.inferiore, 20);
  EXPECT_EQ(s.superiore, 30);
  // Midway between 10 at 8 % and 20 at 6 %, so the interpolated rate is 7.
  EXPECT_DOUBLE_EQ(AliquotaScaglione(t, QStringLiteral("2.T01.01."), 15, CampoAliquota::Perc, false), 7);
  // This look-up takes the next point up, with no interpolation: 20 stays on its own point, 20.5
  // moves to the next, and 35 stops at the last.
  for (auto [x, punto] : {std::pair{20.0, "02"}, {20.5, "03"}, {35.0, "03"}})
    EXPECT_EQ(CercaScaglioneSuperiore(t, QStringLiteral("T01"), x), QString::fromLatin1(punto)) << x;
  // 10 at 5 % plus 5 at 4 % is 0.5 + 0.2 = 0.7.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("2.P01.01."), 15), 0.7);
  // The last rate goes on past the last point: 0.5 plus 20 at 4 % is 1.3.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniPercentuale(t, QStringLiteral("2.P01.01."), 30), 1.3);
  // The same split with the rates as amounts: 10 x 5 + 5 x 4 = 70.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniImporto(t, QStringLiteral("2.P01.01."), 15), 70);
  // A group absent from the tables gives 0.
  EXPECT_DOUBLE_EQ(CalcolaScaglioniImporto(t, QStringLiteral("2.Q01.01."), 15), 0);
  // With true each change works on the result so far: 1,250, then 1,500. With false each works on
  // the starting amount: 1,000 + 250 + 200 = 1,450.
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {25, 20}, true), 1500);
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {25, 20}, false), 1450);
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {-25, 20}, true), 900);
  EXPECT_DOUBLE_EQ(ApplicaAumenti(1000, {-25, 20}, false), 950);
}

// One row of the suite; its name ends up in the test name and so takes letters and digits only.
struct Caso {
  const char* nome;
  std::function<void(InputIng&)> imposta;
  double totale;
  const char* testo;
};

class FormuleIng : public ::testing::TestWithParam<Caso> {};

// Progressive surcharges are the starting state, and a setter may turn them off, as two of the
// rows do. Totals are compared to the cent.
TEST_P(FormuleIng, ImportoETesto) {
  InputIng in;
  in.totIncr = true;
  GetParam().imposta(in);
  const EsitoIng e = CalcolaTariffaIng(in, tabelle());
  ASSERT_TRUE(e.calcolato);
  EXPECT_NEAR(shared::Arrotonda(2, e.totale), GetParam().totale, 1e-9);
  EXPECT_EQ(e.testo.split(QLatin1Char('\n')), QString::fromUtf8(GetParam().testo).split(QLatin1Char('\n')));
}

// The class with no reduction. Another class, such as the sixth, takes 30 % off: 172.59 becomes
// 120.81.
const char* const kClasse1 = "Classe 1ª - Misura e contabilità di costruzioni edilizie";

// The setter keeps the text as a bare pointer and runs much later, so callers have to pass a
// string literal.
std::function<void(InputIng&)> contabilita(double a, const char* voce = kClasse1) {
  return [=](InputIng& in) {
    in.voce = 4;
    in.importo[0] = a;
    in.voceSelezionata = QString::fromUtf8(voce);
    in.descrizione2 = QStringLiteral("Nuove opere");
  };
}

// A class of works on 10,000.00 at 8 %, with four partial services (shares 0.1 to 0.4).
std::function<void(InputIng&)> classe(bool integrale, std::initializer_list<int> segnate, double urgenza = 0) {
  // The ticks are copied into a vector because the array behind an initializer list is gone by the
  // time the setter runs.
  return [=, spuntate = std::vector<int>(segnate)](InputIng& in) {
    in.voce = 12;
    in.codtab = QStringLiteral("2.110.01");
    in.importo[0] = 10000;
    in.descrizione2 = integrale ? QStringLiteral("Esecuzione integrale") : QStringLiteral("Esecuzione non integrale");
    // Texts, codes and ticks are parallel lists and have to grow together. The codes run from
    // 2.B10.01 to 2.B10.04, numbered by the list's size before each is added.
    for (const char* s : {"A", "B", "C", "D"}) {
      in.testiPrestazioni << QStringLiteral("Servizio ") + QString::fromLatin1(s);
      in.codiciPrestazioni << QStringLiteral("2.B10.0%1").arg(in.codiciPrestazioni.size() + 1);
      in.prestazioniSpuntate << false;
    }
    // Positions count from 0, so {0, 3} ticks services A and D: 80 + 320 = 400, raised by 50 % to
    // 600 and by 25 % to 750. With B ticked too, the 50 % step is absent: 560, then 700, then 805
    // with urgency.
    for (int i : spuntate) in.prestazioniSpuntate[i] = true;
    // Urgency needs both its flag and its percentage; 0 leaves both untouched.
    if (urgenza > 0) {
      in.logic[2] = true;
      in.urgenza = urgenza;
    }
  };
}

std::function<void(InputIng&)> prezzi(const char* tipo, double a) {
  return [=](InputIng& in) {
    in.voce = 23;
    in.codtab = QStringLiteral("2.T01.01");
    in.importo[0] = a;
    in.descrizione2 = QString::fromLatin1(tipo);
  };
}

// The kind alone tells the three cases apart: 600 for the detailed one, doubled to 1,200 for the
// analytical and halved to 300 for the summary.
std::function<void(InputIng&)> perizia(const char* tipo) {
  return [=](InputIng& in) {
    in.voce = 25;
    in.codtab = QStringLiteral("2.250.01");
    in.importo[0] = 100000;
    in.descrizione2 = QString::fromLatin1(tipo);
  };
}

std::function<void(InputIng&)> navi(bool totIncr) {
  return [=](InputIng& in) {
    in.voce = 41;
    in.codtab = QStringLiteral("2.600.01");
    in.importo[0] = 1000;
    in.logic[1] = in.logic[3] = true;
    // Replaces the value set by the test. On a base of 100, -80 % and then +150 % give 20 and then
    // 50; added together they are +70 %, which gives 170.
    in.totIncr = totIncr;
  };
}

// The accounting rows are progressive: on 10,000 the first 2,582.28 at 1.8397 % gives 47.51 and
// the remaining 7,417.72 at 1.6863 % gives 125.09, about 172.59 in all. An amount exactly at the
// end of the first bracket yields one line, with no empty second one.
const Caso kCasi[] = {
    {"ContabilitaDueScaglioni", contabilita(10000), 172.59, "- 1,8397% di € 2.582,28\n- 1,6863% di € 7.417,72\n"},
    {"ContabilitaQuattroScaglioni", contabilita(30000), 466.89,
     "- 1,8397% di € 2.582,28\n- 1,6863% di € 7.746,85\n- 1,533% di € 15.493,71\n- 1,2264% di € 4.177,16\n"},
    {"ContabilitaFineDelPrimo", contabilita(2582.2844954474326), 47.51, "- 1,8397% di € 2.582,28\n"},
    {"ContabilitaAltreOpere", contabilita(10000, "Classe 6ª - Ferrovie e strade"), 120.81,
     "- 1,8397% di € 2.582,28\n- 1,6863% di € 7.417,72\nRiduzione per opere non costruzioni edili: -30%\n"},
    {"ContabilitaRiparazioni",
     [](InputIng& in) {
       // Has to run first, since it sets the kind of works that the next line replaces. The 20 %
       // surcharge takes 172.59 to 207.11.
       contabilita(10000)(in);
       in.descrizione2 = QStringLiteral("Riparazioni e trasformazioni");
     },
     207.11,
     "- 1,8397% di € 2.582,28\n- 1,6863% di € 7.417,72\n\nAumento per opere di riparazione e trasformazione: 20%\n"},
    {"ClasseIntegrale", classe(true, {}), 800, "(10.000,00 x 8 / 100)"},
    {"ClasseIntegraleDirezioneLavoriEUrgenza",
     [](InputIng& in) {
       classe(true, {}, 15)(in);
       in.logic[1] = true;
       // The 50 % falls on the works-direction share: 800 x 0.25 = 200, half of which is 100.
       // Urgency of 15 % then takes 900 to 1,035.
       in.num[1] = 50;
     },
     1035, "(10.000,00 x 8 / 100) + 100,0000\nAumento per urgenza: 15%\n"},
    {"ClasseParzialeSoloPrimaEQuarta", classe(false, {0, 3}), 750,
     "Servizio A: \n10.000,00 x 8% x 0,1 = 80,0000\nServizio D: \n10.000,00 x 8% x 0,4 = 320,0000\n"
     "Aumento per sola Assistenza al collaudo e/o Liquidazione: 50%\nAumento 25% per prestazioni parziali: \n"
     "600,00 x 25% = 150,0000"},
    {"ClasseParzialeConLaSeconda", classe(false, {0, 1, 3}, 15), 805,
     "Servizio A: \n10.000,00 x 8% x 0,1 = 80,0000\nServizio B: \n10.000,00 x 8% x 0,2 = 160,0000\n"
     "Servizio D: \n10.000,00 x 8% x 0,4 = 320,0000\nAumento 25% per prestazioni parziali: \n560,00 x 25% = 140,0000\n"
     "Aumento per speciale urgenza: 15,00%"},
    {"ClasseParzialeNessunServizio", classe(false, {}), 0, "Aumento 25% per prestazioni parziali: \n0,00 x 25% = 0,0000"},
    {"AggiornamentoMinimoNuoveAnalisi", prezzi("Nuove analisi dei prezzi", 10), 3.82, "3,82"},
    {"AggiornamentoMinimoVariazioni", prezzi("Semplici variazioni percentuali", 10), 1.91, "1,91"},
    {"AggiornamentoAZeroResta", prezzi("Nuove analisi dei prezzi", 0), 0, "5% di 0,00\nOnorario applicabile: 40%\n"},
    {"RevisioneSenzaDecimali",
     [](InputIng& in) {
       in.voce = 24;
       // Just above the point at 1,000, where the rate is 2 %. The rate is not interpolated for
       // the cents, yet the fee counts them: 1,000.99 x 2 % x 40 % is 8.008, where a whole 1,000
       // would give 8.00.
       in.importo[0] = 1000.99;
       in.descrizione2 = QStringLiteral("Nuove opere");
       in.descrizione3 = QStringLiteral("Revisione analitica dei prezzi");
     },
     8.01, "2% di 1.000,99\nOnorario applicabile: 40%\n"},
    {"PeriziaParticolareggiata", perizia("Particolareggiata"), 600, "6% di 100.000,00\n"},
    {"PeriziaAnalitica", perizia("Analitica"), 1200, "6% di 100.000,00\nAumento per perizia analitica: 100%\n"},
    {"PeriziaSommaria", perizia("Sommaria"), 300, "6% di 100.000,00\nRiduzione per perizia sommaria: 50%\n"},
    {"InventarioBeniRusticiAffittoDiviso",
     [](InputIng& in) {
       in.voce = 27;
       in.codtab = QStringLiteral("2.290.01");
       in.tipoVoce = 20;
       in.importo[0] = 10;
       in.importo[1] = 1000;
     },
     130, "Onorario applicabile: 130,00\n"},
    {"NuoveCostruzioniRevisioni",
     [](InputIng& in) {
       in.voce = 36;
       in.importo[0] = 1000;
       in.importo[1] = 2;
       // Multiplied by the two revisions of importo[1], this makes the 20 % of the text. The base
       // of 50 becomes 57.50 with urgency and then 69.
       in.percVoce = 10;
       in.logic[3] = true;
       in.urgenza = 15;
     },
     69, "Onorario applicabile: 50,00\n\nAumento per urgenza: 15%\n"
         "Variazione in base al tipo di opera e al numero di revisioni: 20%\n"},
    {"NaviProgressivi", navi(true), 50,
     "Onorario applicabile: 100,00\n\nRiduzione per stima di valori di demolizione: -80%\n"
     "Aumento per perizia analitica o di particolare difficoltà: 150%\n"},
    {"NaviSommati", navi(false), 170,
     "Onorario applicabile: 100,00\n\nRiduzione per stima di valori di demolizione: -80%\n"
     "Aumento per perizia analitica o di particolare difficoltà: 150%\n"},
    {"CaveAlMinimo",
     [](InputIng& in) {
       in.voce = 35;
       // Lifted to 4.78, and the text shows the lifted figure. As with the price updates, an
       // amount of 0 stays at 0 in the next row.
       in.importo[0] = 100;
     },
     4.78, "Onorario applicabile: 4,78\n"},
    {"CaveAZero", [](InputIng& in) { in.voce = 35; }, 0, "Onorario applicabile: 0,00\n"},
    {"Vacazioni",
     [](InputIng& in) {
       in.voce = 1;
       in.num[0] = 1;
       // Only whole hours count, so 3.7 is charged as 3: 50 + 3 x 20 = 110. The second rate is set
       // but has no hours, so it adds neither an amount nor a line.
       in.num[2] = 3.7;
       in.r1 = 50;
       in.r2 = 30;
       in.r3 = 20;
     },
     110, "1 ora x 50,00\n3 ore aiutante di concetto x 20,00\n"},
    {"VacazioniDisagiateEUrgenti",
     [](InputIng& in) {
       in.voce = 1;
       in.num[0] = 2;
       in.r1 = 50;
       in.p = 10;
       in.logic[1] = in.logic[2] = true;
       in.urgenza = 15;
       // Summed, 10 % and 15 % take 100 to 125; applied in turn they would give 126.50.
       in.totIncr = false;
     },
     125, "2 ore x 50,00\n\nAumento per condizioni disagevoli: 10%\nAumento per urgenza: 15%\n"},
    {"DiscrezioneConUrgenza",
     [](InputIng& in) {
       in.voce = 11;
       in.importo[0] = 1000;
       in.logic[2] = true;
       in.urgenza = 15;
     },
     1150, "Onorario a discrezione: 1.000,00\n\nAumento per urgenza: 15%\n"},
};

INSTANTIATE_TEST_SUITE_P(Ing, FormuleIng, ::testing::ValuesIn(kCasi),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(FormuleIng_, GruppiSenzaCalcolo) {
  // Each group gets a new input, so nothing carries over from the one before.
  for (int voce : {0, 2, 3, 5, 10, 42}) {
    InputIng in;
    in.voce = voce;
    EXPECT_FALSE(CalcolaTariffaIng(in, tabelle()).calcolato) << voce;
  }
  InputIng spese;
  spese.voce = 11;
  // On group 11 this flag alone marks the amount as exempt; no amount has to be entered.
  spese.logic[1] = true;
  EXPECT_TRUE(CalcolaTariffaIng(spese, tabelle()).esente);
}

}  // namespace
