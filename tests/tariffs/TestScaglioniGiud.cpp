// The court-appraisal brackets: minimum and maximum fees summed over synthetic
// brackets worked out by hand, and over the factory brackets of D.M. 30 maggio 2002
// as the system folder ships them.
#include "ProvaTariffari.h"

#include "platform/db/Query.h"
#include "tariffs/ScaglioniGiud.h"

using namespace tariffs;

namespace {

TEST(ScaglioniGiud_, MinimoEMassimo) {
  TabelleGiud t;
  t.aggiungi(QStringLiteral("5.Z00.01"), {0, 5000, 7, 14});
  t.aggiungi(QStringLiteral("5.Z00.01"), {5000, 10000, 5, 10});
  struct {
    double valore, minimo, massimo;
  } casi[] = {{8000, 500, 1000}, {12000, 600, 1200}, {5000, 350, 700}, {0, 0, 0}, {0.125, 0.01, 0.02}};
  for (const auto& c : casi) {
    const MinMax m = CalcolaScaglioniMinMax(t, QStringLiteral("5.Z00.01"), c.valore);
    EXPECT_DOUBLE_EQ(m.minimo, c.minimo) << c.valore;
    EXPECT_DOUBLE_EQ(m.massimo, c.massimo) << c.valore;
  }
  const MinMax vuoto = CalcolaScaglioniMinMax(t, QStringLiteral("5.Z00.02"), 8000);
  EXPECT_EQ(vuoto.minimo, 0);
  EXPECT_EQ(vuoto.massimo, 0);
}

class ScaglioniGiudDiFabbrica : public prova::ProvaTariffari {};

TEST_P(ScaglioniGiudDiFabbrica, MateriaAmministrativa) {
  TabelleGiud t;
  QString e;
  ASSERT_TRUE(t.carica(sistemaSessione(), &e)) << e.toStdString();
  EXPECT_EQ(t.scaglioni(QStringLiteral("5.A00.01")).size(), 7);
  // Art. 2 on 10,000.00: 5,164.57 at 4.6896 / 9.3951 % and 4,835.43 at 3.7580 / 7.5160 %.
  const MinMax m = CalcolaScaglioniMinMax(t, QStringLiteral("5.A00.01"), 10000);
  EXPECT_DOUBLE_EQ(m.minimo, 423.91);
  EXPECT_DOUBLE_EQ(m.massimo, 848.65);
  // The two vacazione amounts, editable entries of item 1.
  db::Query q(&sistemaSessione());
  q.setSql(QStringLiteral("SELECT IMPORTO1, IMPORTO2 FROM GIUDVOCI WHERE VOCE = 1"));
  ASSERT_TRUE(q.open());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 14.68);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 8.15);
}

QUORLEN_SU_OGNI_MOTORE(ScaglioniGiudDiFabbrica);

}  // namespace
