// The product box in both modes and the database browser: every table of the
// archive listed, rows shown and never written, the row count's separator.
#include "archive/InfoProdotto.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/Ambiente.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

using namespace shared;

namespace {

// Each mode gets a newly constructed form, built after the globals are set, because the label and
// title texts are checked right after construction with no refresh in between.
TEST(InfoProdotto, VersioneNeiDueModi) {
  TitoloProgramma = QStringLiteral("Quorlen");
  {
    archive::AboutForm f;
    EXPECT_EQ(f.VersioneLabel->text(), QStringLiteral("versione 2.21b"));
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Informazioni sul prodotto [Build ")));
    EXPECT_EQ(f.TitoloLabel->text(), QStringLiteral("Quorlen"));
  }
  ModalitaServer = true;
  {
    archive::AboutForm f;
    EXPECT_EQ(f.VersioneLabel->text(), QStringLiteral("CLIENT/SERVER versione 2.21b"));
  }
  // Both globals outlive the test, so they are put back for whatever runs next in the same
  // process. EXPECT checks do not return early, so a failed one above still reaches this point.
  ModalitaServer = false;
  TitoloProgramma.clear();
}

class Browser : public testsupport::ProvaArchivio {};

TEST_P(Browser, SolaLetturaConIlConteggio) {
  crea(testsupport::definizione("PROVA", {{"ID", '+'}, {"NOME", 'A', 40}, {"PASSWORD", 'A', 40}}, {"*Primario:ID"}));
  // The recursion stops by itself: i = 1233 still passes the condition and yields 1234, which
  // yields nothing more. Four digits are the fewest that make the title show a thousands
  // separator, 1.234.
  esegui(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                        "INSERT INTO PROVA (NOME, PASSWORD) SELECT 'NOME ' || i, 'segreta' FROM n"));
  archive::DBBrowserForm f(&dati());
  f.show();
  f.activateWindow();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.isActiveWindow(); }));
  testsupport::Utente u;
  // findText gives -1 for a missing entry, so 0 or more means the table is listed.
  ASSERT_GE(f.ComboBoxTABELLA->findText(QStringLiteral("PROVA")), 0);
  ASSERT_TRUE(u.scegli(f.ComboBoxTABELLA, QStringLiteral("PROVA")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Apri")));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Database Browser [PROVA - 1.234 records]"));
  ASSERT_TRUE(f.DBGridBROWSER->model());
  EXPECT_EQ(f.DBGridBROWSER->model()->rowCount(), 1234);
  const QModelIndex cella = f.DBGridBROWSER->model()->index(0, 1);
  EXPECT_FALSE(f.DBGridBROWSER->model()->flags(cella) & Qt::ItemIsEditable);
  // Typing over a cell opens no editor: the driver is refused and the row stays.
  const QString prima = cella.data().toString();
  // The refusal is the expected result here, so it must not fail the test; the setting is restored
  // straight after this one attempt.
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.scriviCella(f.DBGridBROWSER, cella, QStringLiteral("CAMBIATO")));
  u.falliscoSuRifiuto(true);
  // The index is fetched anew, so the comparison reads what the model holds now.
  EXPECT_EQ(f.DBGridBROWSER->model()->index(0, 1).data().toString(), prima);
  // The dataset under the grid must refuse editing too, not only the cells of the view.
  EXPECT_FALSE(f.TableBROWSER.edit());
  u.fotografa(QStringLiteral("database-browser"));
}

QUORLEN_SU_OGNI_MOTORE(Browser);

}  // namespace
