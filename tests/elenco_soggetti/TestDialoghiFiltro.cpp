// The quoting of a typed filter (both filter dialogs, opened from the main window:
// TestPercorsoDialoghiFiltro.cpp).
#include "subjects/GetFilterAdvancedForm.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {

// A double-quoted word stays as it is when it names a field and becomes a single-quoted literal
// otherwise.
TEST(VirgoletteFiltro, NomiDiCampoRestanoTestiDiventanoLetterali) {
  const QStringList campi{QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("CODICE  (Ottimizzato)"), QStringLiteral("NOME")};
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("\"COGNOME-RAGSOC\" = \"Rossi\""), campi),
            QStringLiteral("\"COGNOME-RAGSOC\" = 'Rossi'"));
  // CODICE is recognised although its entry in the list carries a suffix, and "NOME" stays a field
  // even where a value could stand.
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("\"CODICE\" > 3 AND NOME = \"NOME\""), campi),
            QStringLiteral("\"CODICE\" > 3 AND NOME = \"NOME\""));
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("NOME = \"Anna\" OR NOME = 'Ugo'"), campi),
            QStringLiteral("NOME = 'Anna' OR NOME = 'Ugo'"));
}

}  // namespace
