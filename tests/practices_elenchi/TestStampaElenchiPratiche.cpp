// The practice lists' column captions split on two lines (the dialog, its rights and
// its stored ticks, from the register: TestPercorsoElenchiPratiche.cpp).

#include "practices/elenchi/StampaElenchiPdf.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace practices;

namespace prova {
namespace {

TEST(SpezzaTitoloColonna, UltimoOSecondoSpazio) {
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Breve descrizione della pratica")),
            (QStringList{QStringLiteral("Breve descrizione"), QStringLiteral("della pratica")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Totale acconti ricevuti")),
            (QStringList{QStringLiteral("Totale acconti"), QStringLiteral("ricevuti")}));
  EXPECT_EQ(SpezzaTitoloColonna(QStringLiteral("Saldo")), QStringList{QStringLiteral("Saldo")});
}

}  // namespace
}  // namespace prova
