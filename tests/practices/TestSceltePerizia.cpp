// The valuation pickers: semesters from the folders, the OMI type codes, the types
// a cadastral category may take in a zone with the residential substitute, and the
// states quoted for a type.

#include "practices/economia/SceltePerizia.h"
#include "shared/dati/Globali.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace practices;

namespace {

// Names that are not a year and a semester, here "OMI" and "2020.x", are dropped. The rest come
// back newest first, though the input is in ascending order; each pair holds the folder's name and
// then its label, so "2019.02" gives "2° semestre 2019".
TEST(SceltePerizia, SemestriDalleCartelle) {
  const auto s = SemestriOMI({"2018.02", "2019.01", "2019.02", "OMI", "2020.x"});
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s.at(0).first, QStringLiteral("2019.02"));
  EXPECT_EQ(s.at(0).second, QStringLiteral("2° semestre 2019"));
  EXPECT_EQ(s.at(1).second, QStringLiteral("1° semestre 2019"));
  EXPECT_EQ(s.at(2).second, QStringLiteral("2° semestre 2018"));

  // The combo is filled from the folders under PERIZIE in the global SystemPath. The old path is
  // put back before the first ASSERT, which would leave the test at once and pass the temporary
  // path on to later tests.
  QTemporaryDir d;
  const QString sistema = shared::SystemPath;
  shared::SystemPath = d.path();
  for (const char* n : {"PERIZIE/2018.02", "PERIZIE/2019.01", "PERIZIE/OMI"}) QDir().mkpath(d.filePath(QLatin1String(n)));
  QComboBox c;
  CaricaComboSemestri(&c);
  shared::SystemPath = sistema;
  ASSERT_EQ(c.count(), 2);
  EXPECT_EQ(c.itemText(0), QStringLiteral("1° semestre 2019"));
  EXPECT_EQ(c.itemData(0).toString(), QStringLiteral("2019.01"));
}

TEST(SceltePerizia, CodiciDelleTipologie) {
  EXPECT_EQ(NumeroTipologiaOMI(QStringLiteral("box")), QStringLiteral("07"));
  EXPECT_EQ(NumeroTipologiaOMI(QStringLiteral("Abitazioni tipiche dei luoghi")), QStringLiteral("19"));
  EXPECT_EQ(NumeroTipologiaOMI(QStringLiteral("Cantine")), QStringLiteral("01"));
}

TEST(SceltePerizia, TipologiePerCategoriaNellaZona) {
  const QList<QPair<QString, double>> soloUffici = {{"04", 900}};
  EXPECT_EQ(ElencoTipologieOMI(QStringLiteral("A/10"), soloUffici, {}), QStringList{"Uffici"});
  EXPECT_TRUE(ElencoTipologieOMI(QStringLiteral("F/1"), soloUffici, {}).isEmpty());
  // The order is the category's own, not the zone's: "15" is quoted first, yet "Box", code "07",
  // leads the result.
  EXPECT_EQ(ElencoTipologieOMI(QStringLiteral("C/6"), {{"15", 1}, {"07", 2}}, {}), (QStringList{"Box", "Autorimesse"}));
  // "A/2" without "Abitazioni civili": the substitute from the quoted residential types.
  QList<int> gruppi;
  QList<QList<double>> chiesti;
  const StimaTipologiaMancante stima = [&](int g, const QList<double>& minimi) {
    gruppi << g;
    chiesti << minimi;
    return minimi.at(1) > 0 ? QStringLiteral("1,2\n05") : QString();
  };
  EXPECT_EQ(ElencoTipologieOMI(QStringLiteral("A/2"), {{"05", 1500}, {"06", 800}}, stima), QStringList{"Ville e Villini"});
  EXPECT_EQ(gruppi, QList<int>{3});
  // Each quoted type has its own slot: "05" fills slot 1, "06" fills slot 4, and those not quoted
  // stay at 0.
  EXPECT_EQ(chiesti.first(), (QList<double>{0, 1500, 0, 0, 800}));
  EXPECT_TRUE(ElencoTipologieOMI(QStringLiteral("A/2"), {{"02", 1500}}, stima).isEmpty());
  // The chain places and the category factors.
  EXPECT_EQ(TipologieOMIPerCategoria(QStringLiteral("a/4")).gruppo, 5);
  EXPECT_DOUBLE_EQ(TipologieOMIPerCategoria(QStringLiteral("A/4")).fattore, 1 / 1.05);
  EXPECT_EQ(TipologieOMIPerCategoria(QStringLiteral("A/11")).gruppo, 4);
  EXPECT_DOUBLE_EQ(TipologieOMIPerCategoria(QStringLiteral("A/9")).fattore, 1.5);
  EXPECT_EQ(TipologieOMIPerCategoria(QStringLiteral("A/10")).gruppo, 0);
  EXPECT_EQ(TipologieOMIPerCategoria(QStringLiteral("D/6")).codici, QStringList{"18"});
}

}  // namespace
