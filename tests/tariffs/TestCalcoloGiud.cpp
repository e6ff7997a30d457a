// The court-appraisal fees, item by item, on synthetic brackets and entries (marked
// as such: each case states the rows it needs), figures worked out by hand.
#include "tariffs/CalcoloGiud.h"

#include "shared/dati/Numeri.h"

#include <gtest/gtest.h>

using namespace tariffs;

namespace {

// Rounds the fee to cents before it is compared. The boxes are compared as returned.
double cent(double v) { return shared::Arrotonda(2, v); }

// One row of the table below. The name is only printed on failure, so it may hold spaces and
// signs.
struct Caso {
  const char* nome;
  int voce;
  InputGiud in;
  double onorario;
  const char* testo;
  double minimo = -1, massimo = -1;  // the boxes, -1 when the item shows none
};

TEST(CalcoloGiud, RegoleDelleVoci) {
  // Synthetic brackets: 0-5,000 at 7 and 14 %, 5,000-10,000 at 5 and 10 %; and one
  // bracket 0-10,000 at 1 and 2 % for the balance-sheet codes.
  TabelleGiud t;
  // The brackets are progressive: 8,000 gives 350 + 150 = 500 at the lower rates and 700 + 300 =
  // 1,000 at the higher. What exceeds the last bracket earns nothing, so 12,000 gives 600 and
  // 1,200, as 10,000 would.
  t.aggiungi(QStringLiteral("5.Z00.01"), {0, 5000, 7, 14});
  t.aggiungi(QStringLiteral("5.Z00.01"), {5000, 10000, 5, 10});
  for (const char* c : {"5.A00.03", "5.A00.07", "5.A00.08"}) t.aggiungi(QLatin1String(c), {0, 10000, 1, 2});
  VociGiud v;
  // The first session costs 20 and each later one 10, so three make 40, and 50 % more makes 60. A
  // count of 0 is still charged as one session.
  v[1] = {{QStringLiteral("onorari a vacazione"), {}, 20, 10, 0, 0}};
  v[11] = {{QStringLiteral("Consulenza"), QStringLiteral("5.Z00.01"), 0, 0, 0, 0}};
  // Has no bracket code of its own: its figures come from item 11's brackets, times the 0.5 held
  // here, so 8,000 gives 250 and 500.
  v[12] = {{QStringLiteral("Aziende"), {}, 0, 0, 0.5, 0}};
  // The 0.5 applies only when l2 is set: 10,000 gives 100 and 200, or 50 and 100 halved.
  v[13] = {{QStringLiteral("Bilancio"), {}, 0, 0, 0.5, 0}};
  // The text passed in d1 picks the entry, and with it the bracket code.
  v[17] = {{QStringLiteral("Equilibrio"), QStringLiteral("5.A00.08"), 0, 0, 0, 0},
           {QStringLiteral("Analisi"), QStringLiteral("5.A00.07"), 0, 0, 0, 0}};
  // The code has no brackets in the table, so the 100 held here is what the fee falls back on. The
  // boxes still show 0 and 0.
  v[19] = {{QStringLiteral("Costruzioni"), QStringLiteral("5.D00.02"), 100, 0, 0, 0}};
  // The kind in d2 picks the factor: a summary estimate takes 0.5 and turns 1,000 into 500.
  // Without a kind the fee stays whole and the text is empty.
  v[21] = {{QStringLiteral("Estimo"), QStringLiteral("5.Z00.01"), 0, 0, 0.5, 0.666667}};
  v[27] = {{QStringLiteral("Alcool"), {}, 20, 0, 0, 0}};
  v[28] = {{QStringLiteral("Carbossiemoglobina"), {}, 20, 0, 0, 0}};
  // The visit is a flat 19.11 whatever amount is passed. The report takes 100 as given, and the
  // herd factor of 1.5 makes it 150, above the entry's 145.12, so that figure does not cap the
  // multiplied fee.
  v[8] = {{QStringLiteral("Visita"), QStringLiteral("5.G00.01"), 19.11, 0, 0, 0},
          {QStringLiteral("Relazione"), QStringLiteral("5.G00.03"), 48.03, 145.12, 1.5, 0}};
  const auto in = [](std::initializer_list<std::pair<const char*, QVariant>> campi) {
    InputGiud i;
    for (const auto& [c, x] : campi) {
      const QLatin1String n(c);
      // A name outside this chain is dropped silently and its field keeps the default, so a new
      // field needs its own branch here.
      if (n == QLatin1String("a")) i.a = x.toDouble();
      else if (n == QLatin1String("b")) i.b = x.toDouble();
      else if (n == QLatin1String("n")) i.n = x.toDouble();
      else if (n == QLatin1String("p")) i.p = x.toDouble();
      else if (n == QLatin1String("d1")) i.d1 = x.toString();
      else if (n == QLatin1String("d2")) i.d2 = x.toString();
      else if (n == QLatin1String("l1")) i.l1 = x.toBool();
      else if (n == QLatin1String("l2")) i.l2 = x.toBool();
      else if (n == QLatin1String("valore")) i.valore = x.toDouble();
      else if (n == QLatin1String("posizione")) i.posizione = x.toInt();
    }
    return i;
  };
  InputGiud bilanci = in({{"a", 1000}, {"d1", QStringLiteral("Analisi")}});
  // The earlier balance sheets join the current one for the fee: 1,000 + 2,000 + 3,000 = 6,000
  // gives 60 and 120. The boxes show the current one alone, 10 and 20.
  bilanci.bilanci = {2000, 3000};
  InputGiud altroCodice = bilanci;
  // Same amounts under the other entry, where the earlier balance sheets are left out and the fee
  // is 20.
  altroCodice.d1 = QStringLiteral("Equilibrio");
  // Where an item has a range, the expected fee is its upper end. For works of art, the first
  // piece counts in full and p reduces the others: 1,000 + 2 x 1,000 x 50 % = 2,000. The
  // discretionary item reads valore and not a, hence its row with 0.
  const Caso casi[] = {
      {"vacazioni 3 al 50%", 1, in({{"n", 3}, {"p", 50}}), 60, "Onorario Euro: 40,00 + 50,00\n"},
      {"vacazioni 3 senza aumento", 1, in({{"n", 3}}), 40, "Onorario Euro: 40,00\n"},
      {"una vacazione", 1, in({{"n", 0}}), 20, "Onorario Euro: 20,00\n"},
      {"scaglioni 8.000", 11, in({{"a", 8000}}), 1000, "Onorario Euro: Minimo (500,00) Massimo (1.000,00)\n", 500, 1000},
      {"oltre l'ultimo scaglione", 11, in({{"a", 12000}}), 1200, "Onorario Euro: Minimo (600,00) Massimo (1.200,00)\n", 600, 1200},
      {"aziende al 50%", 12, in({{"a", 8000}}), 500, "Onorario Euro: Minimo (250,00); Massimo (500,00)*50%\n", 250, 500},
      {"opere d'arte 3 reperti", 4, in({{"a", 1000}, {"n", 3}, {"p", 50}}), 2000, "Onorario Euro: 1.000,00 + 1.000,00\n"},
      {"opere d'arte senza riduzione", 4, in({{"a", 1000}, {"n", 2}}), 2000, "Onorario Euro: 1.000,00 + 1.000,00\n"},
      {"bilancio dimezzato", 13, in({{"a", 10000}, {"l2", true}}), 100, "Onorario Euro: Minimo (50,00); Massimo (100,00)*50%\n", 50, 100},
      {"bilancio intero", 13, in({{"a", 10000}}), 200, "Onorario Euro: Minimo (100,00); Massimo (200,00)\n", 100, 200},
      {"a discrezione", 14, in({{"valore", 1500}}), 1500, "Onorario a discrezione: 1.500 Euro\n"},
      {"a discrezione, titolo diverso", 14, in({{"a", 1500}}), 0, "Onorario a discrezione: 0 Euro\n"},
      {"due bilanci precedenti", 17, bilanci, 120, "Onorario Euro: Minimo (60,00); Massimo (120,00)\n", 10, 20},
      {"bilanci precedenti ignorati", 17, altroCodice, 20, "Onorario Euro: Minimo (10,00); Massimo (20,00)\n", 10, 20},
      {"costruzioni valore 0", 19, in({}), 100, "Onorario Euro: 100,00 (importo minimo)\n", 0, 0},
      {"stima sommaria", 21, in({{"a", 8000}, {"d2", QStringLiteral("Stima sommaria")}}), 500,
       "Onorario Euro: Minimo (250,00) Massimo (500,00) - 50%\n", 250, 500},
      {"estimo senza tipo", 21, in({{"a", 8000}}), 1000, "", 500, 1000},
      {"alcool 3", 27, in({{"n", 3}}), 60, "Onorario Euro: 20,00 x 3\n"},
      {"carbossiemoglobina 3", 28, in({{"n", 3}}), 60, "Onorario Euro: 20,00 x 3,00\n"},
      {"animali in mandria", 8, in({{"a", 100}, {"l1", true}, {"d1", QStringLiteral("Relazione")}}), 150, "Onorario Euro: 100,00 x 1,50\n"},
      {"animali, visita a tariffa fissa", 8, in({{"a", 100}, {"d1", QStringLiteral("Visita")}}), 19.11, "Onorario Euro: 19,11\n"},
  };
  // Only non-fatal checks are used here, so one wrong row does not hide the ones after it.
  for (const Caso& c : casi) {
    const EsitoGiud e = CalcolaGiud(c.voce, c.in, v, t);
    EXPECT_TRUE(e.calcolato) << c.nome;
    EXPECT_DOUBLE_EQ(cent(e.onorario), c.onorario) << c.nome;
    EXPECT_EQ(e.testo, QString::fromUtf8(c.testo)) << c.nome;
    // The test is for a negative number because 0 is a real box value, as in the constructions
    // row.
    if (c.minimo < 0) {
      EXPECT_FALSE(e.riquadri.has_value()) << c.nome;
    } else if (e.riquadri) {
      EXPECT_DOUBLE_EQ(e.riquadri->minimo, c.minimo) << c.nome;
      EXPECT_DOUBLE_EQ(e.riquadri->massimo, c.massimo) << c.nome;
    } else {
      // Reached when a row expects boxes and none came back; reading the empty optional would be
      // undefined.
      ADD_FAILURE() << c.nome << ": no boxes";
    }
  }
  // Item 21 keeps its kind of consultancy as the line's second text; item 13 only
  // without the halving.
  EXPECT_EQ(CalcolaGiud(21, in({{"d2", QStringLiteral("Perizia")}}), v, t).descrizione2, QStringLiteral("Perizia"));
  EXPECT_EQ(CalcolaGiud(13, in({{"d2", QStringLiteral("x")}, {"l2", true}}), v, t).descrizione2, QString());
}

TEST(CalcoloGiud, SenzaVoceONessunaRegola) {
  TabelleGiud t;
  VociGiud v;
  // Both tables are still empty here, so items 11 and 12 belong in this list; once item 11 has its
  // entry below, item 12 does calculate.
  for (int id : {3, 11, 12, 1, 2, 9, 5})
    EXPECT_FALSE(CalcolaGiud(id, {}, v, t).calcolato) << id;
  // Item 12 without its own entry: item 11's maximum, floored on item 11's entry, no text.
  t.aggiungi(QStringLiteral("5.Z00.01"), {0, 10000, 1, 2});
  // On 10,000 the upper rate gives 200, which the 300 of this entry lifts to 300.
  v[11] = {{QStringLiteral("Consulenza"), QStringLiteral("5.Z00.01"), 300, 0, 0, 0}};
  InputGiud in;
  in.a = 10000;
  const EsitoGiud e = CalcolaGiud(12, in, v, t);
  EXPECT_TRUE(e.calcolato);
  EXPECT_DOUBLE_EQ(e.onorario, 300);
  EXPECT_TRUE(e.testo.isEmpty());
  EXPECT_FALSE(e.riquadri.has_value());
}

}  // namespace
