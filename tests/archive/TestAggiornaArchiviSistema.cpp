/*
 * Checks how script files lying in the system folder, and structure changes, bring the system
 * tables from one version to the next. The fixture creates two small tables in a temporary system
 * database; the tests drop scripts beside it, run the update with a list of their own or the
 * built-in one, then look at rows, versions, remaining files and messages shown. The message
 * responder is shared by the whole process, so it is emptied before a test and switched off after
 * it. Statement splitting and the progress bar are tested on their own, without the fixture.
 */
#include "archive/AggiornaArchiviSistema.h"
#include "archive/ProgressBarForm.h"
#include "support/SistemaProva.h"
#include "platform/db/Query.h"
#include "shared/dati/Messaggi.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace archive;
using testsupport::SistemaProva;

namespace {
class ArchiviSistema : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sistema.ok());
    shared::RisponditoreMessaggi::attiva();
    shared::RisponditoreMessaggi::azzera();
    db::TableDef comuni{QStringLiteral("COMUNI"), {{QStringLiteral("COMUNE"), QLatin1Char('A'), 60}}, {}, {}};
    db::TableDef tariffe{QStringLiteral("TARIFFARIOTEMP"),
                         {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {QStringLiteral("DESCRIZIONE1"), QLatin1Char('A'), 100}},
                         {},
                         {}};
    ASSERT_TRUE(s().createTable(comuni) && s().createTable(tariffe));
    // This row lets the structure test see that data survives the change of the table.
    ASSERT_TRUE(s().execute(QStringLiteral("INSERT INTO TARIFFARIOTEMP (DESCRIZIONE1) VALUES (?)"), {QStringLiteral("voce")}));
  }
  void TearDown() override { shared::RisponditoreMessaggi::disattiva(); }
  db::Session& s() { return sistema.sessione(); }
  bool esiste(const QString& nome) { return QFile::exists(sistema.cartella() + QLatin1Char('/') + nome); }
  qint64 conta(const QString& sql) { return db::scalar(s(), sql).toLongLong(); }
  SistemaProva sistema;
};

// The version is the one the table must have for the script to run; a successful run raises it by
// one.
VoceAggiornamento script(const char* file, const char* tabella, int versione) {
  return {VoceAggiornamento::Script, QLatin1String(file), QLatin1String(tabella), versione};
}
}  // namespace

// A semicolon inside quotes or in a "--" comment does not end a statement, the comment itself is
// dropped, and a last statement needs no semicolon.
TEST(IstruzioniScript, PuntoEVirgolaFuoriDalleVirgolette) {
  EXPECT_EQ(IstruzioniScript(QStringLiteral("INSERT INTO A VALUES ('x;y');\n-- nota; con punto e virgola\nUPDATE A SET B = 1;\n\n")),
            (QStringList{QStringLiteral("INSERT INTO A VALUES ('x;y')"), QStringLiteral("UPDATE A SET B = 1")}));
  EXPECT_EQ(IstruzioniScript(QStringLiteral("DELETE FROM A")), QStringList{QStringLiteral("DELETE FROM A")});
}

// COMUNI starts at version 0. The first script adds two rows and takes it to 1, the second asks
// for 1, removes MILANO and takes it to 2. The third asks for 0 and is skipped, or no row would be
// left. The fourth names a table that does not exist and is passed over without a message. All
// four files are deleted even so, while a file outside the list stays.
TEST_F(ArchiviSistema, ScriptSecondoLaVersioneEPoiEliminati) {
  sistema.scriviFile(QStringLiteral("AGGCOMUNI1.QRY"), "INSERT INTO COMUNI (COMUNE) VALUES ('ROMA');\nINSERT INTO COMUNI (COMUNE) VALUES ('MILANO');\n");
  sistema.scriviFile(QStringLiteral("AGGCOMUNI2.QRY"), "DELETE FROM COMUNI WHERE COMUNE = 'MILANO';\n");
  sistema.scriviFile(QStringLiteral("AGGCOMUNIVECCHIO.QRY"), "DELETE FROM COMUNI;\n");
  sistema.scriviFile(QStringLiteral("AGGMANCA.QRY"), "DELETE FROM COMUNI;\n");
  sistema.scriviFile(QStringLiteral("AGGNONINELENCO.QRY"), "DELETE FROM COMUNI;\n");
  const QVector<VoceAggiornamento> elenco{script("AGGCOMUNI1.QRY", "COMUNI", 0), script("AGGCOMUNI2.QRY", "COMUNI", 1),
                                          script("AGGCOMUNIVECCHIO.QRY", "COMUNI", 0), script("AGGMANCA.QRY", "NESSUNA", 0)};
  ASSERT_TRUE(AggiornaArchiviSistema(s(), sistema.cartella(), elenco));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMUNI")), 1);
  EXPECT_EQ(VersioneTabella(s(), QStringLiteral("COMUNI")), 2);
  for (const char* f : {"AGGCOMUNI1.QRY", "AGGCOMUNI2.QRY", "AGGCOMUNIVECCHIO.QRY", "AGGMANCA.QRY"})
    EXPECT_FALSE(esiste(QLatin1String(f))) << f;
  EXPECT_TRUE(esiste(QStringLiteral("AGGNONINELENCO.QRY")));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

// The first statement is valid and the second fails, yet no row remains: a script counts as a
// whole. The version stays at 0 and the file is deleted all the same, so the script is not tried
// again at the next start. The update still returns true; the failure shows only in the single
// message.
TEST_F(ArchiviSistema, ScriptErratoAvvisaELasciaLaVersione) {
  sistema.scriviFile(QStringLiteral("AGGCOMUNIX.QRY"), "INSERT INTO COMUNI (COMUNE) VALUES ('ROMA');\nINSERT INTO NESSUNA VALUES (1);\n");
  ASSERT_TRUE(AggiornaArchiviSistema(s(), sistema.cartella(), {script("AGGCOMUNIX.QRY", "COMUNI", 0)}));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMUNI")), 0);
  EXPECT_EQ(VersioneTabella(s(), QStringLiteral("COMUNI")), 0);
  EXPECT_FALSE(esiste(QStringLiteral("AGGCOMUNIX.QRY")));
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().front().testo,
            QStringLiteral("Riscontrato errore nell'aggiornamento di una o più tabelle di sistema (AGGCOMUNIX.QRY)."));
}

TEST_F(ArchiviSistema, TariffarioCambiaStrutturaDueVolte) {
  // Without a list the built-in one is used, whose two changes to this table take it from version
  // 0 to 2, adding MEMO1 and widening DESCRIZIONE1 from 100 to 250.
  ASSERT_TRUE(AggiornaArchiviSistema(s(), sistema.cartella()));
  db::TableDef t;
  ASSERT_TRUE(s().describeTable(QStringLiteral("TARIFFARIOTEMP"), &t));
  ASSERT_TRUE(t.field(QStringLiteral("MEMO1")));
  EXPECT_EQ(t.field(QStringLiteral("DESCRIZIONE1"))->size, 250);
  EXPECT_EQ(VersioneTabella(s(), QStringLiteral("TARIFFARIOTEMP")), 2);
  EXPECT_EQ(db::scalar(s(), QStringLiteral("SELECT DESCRIZIONE1 FROM TARIFFARIOTEMP")), QVariant(QStringLiteral("voce")));
  // Nothing changes at the next start.
  ASSERT_TRUE(AggiornaArchiviSistema(s(), sistema.cartella()));
  EXPECT_EQ(VersioneTabella(s(), QStringLiteral("TARIFFARIOTEMP")), 2);
  EXPECT_EQ(ElencoAggiornamentiSistema().size(), 98);
}

TEST(ProgressBarForm, FasiSullaBarra) {
  ProgressBarForm f;
  f.show();
  int fase = 1;
  // The phase is passed by reference: label and bar show 1, then the variable moves on to 2, ready
  // for the next call.
  f.AggiornaLabelSTEP(fase, 98);
  EXPECT_EQ(f.LabelSTEP->text(), QStringLiteral("Fase 1 di 98"));
  EXPECT_EQ(fase, 2);
  EXPECT_EQ(f.ProgressBar1->maximum(), 98);
  EXPECT_EQ(f.ProgressBar1->value(), 1);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Informazioni"));
}
