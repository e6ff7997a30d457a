// The public offices table's developer import: the script, with doubled apostrophes
// (the table's windows are driven in TestPercorsoUffici).

#include "practices/economia/TabellaUfficiForm.h"

#include <gtest/gtest.h>

using namespace practices;

namespace prova {
namespace {

// Checks the SQL import script built from tab-separated code and description rows and the codes
// already present. A present code missing from the rows is deleted, a new one is inserted once,
// and the callback supplies the province for the upper-cased town left after the office prefix. An
// empty province drops the row.
TEST(ImportazioneUffici, ScriptConApostrofiRaddoppiati) {
  const QStringList righe = {"ZC1\tU.P.T. Catasto Ancona", "ZC9\tU.P.T. Catasto L'Aquila", "ZC9\tdoppione",
                             "ZC8\tU.P.T. Catasto Sconosciuta"};
  const QList<QPair<QString, QString>> presenti = {{"ZC1", "ANCONA"}, {"ZC2", "CHIUSO"}};
  QStringList chiesti;
  auto provincia = [&chiesti](const QString& c) -> QString {
    chiesti << c;
    if (c == QLatin1String("L'AQUILA")) return QStringLiteral("AQ");
    return QString();  // cancelled: skipped
  };
  QString script, errore;
  ASSERT_TRUE(TTabellaUfficiForm::ScriptImportazione(QStringLiteral("U.P.T. CATASTO"), righe, presenti, provincia, &script, &errore));
  EXPECT_EQ(script, QStringLiteral("DELETE FROM UFFICI WHERE CODICE = 'ZC2';\n"
                                   "INSERT INTO UFFICI (CITTA, PROVINCIA, CODICE, UFFICIO) VALUES ('L''AQUILA', 'AQ', 'ZC9', "
                                   "'U.P.T. CATASTO');\n"));
  // ZC1 is already present and the second ZC9 repeats a code, so neither asks for a province. The
  // callback gets the town with its single apostrophe.
  EXPECT_EQ(chiesti, (QStringList{"L'AQUILA", "SCONOSCIUTA"}));
  EXPECT_FALSE(TTabellaUfficiForm::ScriptImportazione(QStringLiteral("ENTE"), {"ZE1\tuno", "senza tab"}, {}, provincia, &script,
                                                      &errore));
  // The number is the row's zero-based position, so the second row gives 1.
  EXPECT_EQ(errore, QStringLiteral("Errore tabulazione in: 1 - senza tab"));
}

}  // namespace
}  // namespace prova
