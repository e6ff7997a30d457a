// The value of a property on the valuation page, by the cadastral tools' K and unit
// value: the routine, without a window (the page itself is driven in TestPercorsoPerizia).

#include "cadastre/ValoriOMI.h"
#include "practices/economia/PaginaPerizia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <gtest/gtest.h>

using namespace practices;

namespace prova {
namespace {

// The value of one property by the cadastral tools' K and unit value, figures by hand.
TEST(ValoreOMI, TabellaDeiCasi) {
  cadastre::registraServizi();
  struct Caso {
    const char* nome;
    DatiValoreOMI d;
    bool residenziale;
    double k;
    double valore;
  };
  auto dati = [](const char* categoria, int piano, double superficie, double coefficiente = 0, bool nuova = false,
                 const char* stato = "NORMALE") {
    return DatiValoreOMI{QLatin1String(categoria), piano, superficie, 1000, 2000, coefficiente, nuova, QLatin1String(stato)};
  };
  const Caso casi[] = {
      // K1 0.3, K2 0.5: K = (0.3 + 1.5) / 4 = 0.45; unit 1000 + 1000 x 0.45 = 1450; x 150.
      {"150 mq intermedio", dati("A/2", 4, 150), true, 0.45, 217500},
      // 45 mq: K1 1, attic K2 1, K = 1; unit 2000.
      {"45 mq attico", dati("A/3", 6, 45), true, 1, 90000},
      // 45.01 mq: K1 0.8, K = 0.95; unit 1950; 45.01 x 1950 = 87769.5.
      {"45,01 mq attico", dati("A/3", 6, 45.01), true, 0.95, 87769.5},
      // Basement and an out-of-range floor: K2 0; 80 mq K1 0.5, K = 0.125; unit 1125.
      {"seminterrato", dati("A/2", 1, 80), true, 0.125, 90000},
      {"piano fuori elenco", dati("A/2", 9, 80), true, 0.125, 90000},
      // Over 150 mq on the ground floor: K1 0, K2 0.2, K = 0.15; unit 1150.
      {"oltre 150 mq", dati("A/7", 2, 200), true, 0.15, 230000},
      // Offices, shops and an empty category: the middle of the band, 1500.
      {"ufficio A/10", dati("A/10", 3, 100), false, 0, 150000},
      {"negozio C/1", dati("C/1", 4, 40), false, 0, 60000},
      {"categoria vuota", dati("", 4, 40), false, 0, 60000},
      // Corrective coefficient 1.1: 1450 x 1.1 = 1595; x 150.
      {"coefficiente", dati("A/2", 4, 150, 1.1), true, 0.45, 239250},
      // A new building in the normal state: x 1.3; in another state nothing more.
      {"nuova normale", dati("A/2", 4, 150, 0, true, "normale "), true, 0.45, 282750},
      {"nuova ottimo", dati("A/2", 4, 150, 0, true, "OTTIMO"), true, 0.45, 217500},
      // A negative coefficient is not applied.
      {"coefficiente negativo", dati("C/2", 4, 10, -2), false, 0, 15000},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ValoreOMI v = CalcolaValoreImmobileOMI(c.d);
    ASSERT_TRUE(v.calcolato);
    EXPECT_EQ(v.residenziale, c.residenziale);
    EXPECT_NEAR(v.k, c.k, 1e-9);
    EXPECT_NEAR(v.valore, c.valore, 1e-6);
  }
  // Without the cadastral tools there is no value.
  shared::ServiziAree::catasto() = {};
  EXPECT_FALSE(CalcolaValoreImmobileOMI(dati("A/2", 4, 150)).calcolato);
}

}  // namespace
}  // namespace prova
