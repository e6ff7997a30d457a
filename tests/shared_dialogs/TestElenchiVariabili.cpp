/*
 * Checks the two text lists that ScriviFileVariabili writes: variabili.txt, taken from the
 * archive's VARIABILI table, and campi.txt, taken from TABELLE in the system session. A case fills
 * the tables, calls scrivi() and compares the raw bytes given by leggi(), so line ends and
 * encoding count as much as the names. The version text in VERSIONE decides the fate of campi.txt,
 * which is expected to be written again when that text changes or the file is gone.
 */
#include "support/Ambiente.h"
#include "StampaQt.h"
#include "shared/documenti/ElenchiVariabili.h"

#include <QFile>

using namespace shared;

namespace {

class ElenchiVariabili : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A failed ASSERT in the base set-up returns from that function alone, so the failure has to
    // be looked up here before the archive is used.
    if (HasFatalFailure()) return;
    crea(testsupport::definizione("VARIABILI", {{"IDUNICO", '+'}, {"CATEGORIA", 'I'}, {"NOME", 'A', 100}},
                            {"*Primario:CATEGORIA;NOME;IDUNICO"}));
    crea(testsupport::definizione("VERSIONE", {{"IDUNICO", '+'}, {"CURRENTVERSION", 'A', 10}}));
    esegui(QStringLiteral("INSERT INTO VERSIONE (CURRENTVERSION) VALUES ('2.21a')"));
    // The factory dictionary of the system folder, its rows replaced by the case's.
    tabelle({"AFFITTI:IDUNICO", "AFFITTI:IDPRATICA", "ANNOTAZIONI:IDUNICO"});
  }
  // Splits an entry at its first colon: "AFFITTI:IDUNICO" gives table AFFITTI and field IDUNICO.
  // The old rows are deleted first, so the dictionary holds just the pairs given. The function
  // returns void because ASSERT_TRUE needs it.
  void tabelle(std::initializer_list<const char*> righe) {
    ASSERT_TRUE(main->SessionSYSTEM.execute(QStringLiteral("DELETE FROM TABELLE")));
    for (const char* r : righe) {
      const QString t = QString::fromLatin1(r);
      ASSERT_TRUE(main->SessionSYSTEM.execute(QStringLiteral("INSERT INTO TABELLE (NOMETABELLA, NOMECAMPO) VALUES (?, ?)"),
                                              {t.section(QLatin1Char(':'), 0, 0), t.section(QLatin1Char(':'), 1)}));
    }
  }
  // The marker keeps a file that cannot be opened apart from an empty list, whose content is a
  // lone CR LF.
  QByteArray leggi(const char* nome) {
    QFile f(cartella.filePath(QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
  }
  bool scrivi() { return ScriviFileVariabili(dati(), main->SessionSYSTEM, cartella.path()); }
  QTemporaryDir cartella;
};

TEST_P(ElenchiVariabili, SenzaVariabiliSoloLaRigaVuota) {
  ASSERT_TRUE(scrivi());
  EXPECT_EQ(leggi("variabili.txt"), QByteArray("\r\n"));
}

TEST_P(ElenchiVariabili, CategorieEVariabiliInOrdine) {
  // CATEGORIA 0 marks a category; another value is the IDUNICO of the category the variable
  // belongs to. "Partita IVA" with 1 goes under Studio, "Città" with 2 under Cliente.
  const QString ins = QStringLiteral("INSERT INTO VARIABILI (CATEGORIA, NOME) VALUES (?, ?)");
  esegui(ins, {0, QStringLiteral("Studio")});     // 1
  esegui(ins, {0, QStringLiteral("Cliente")});    // 2
  esegui(ins, {1, QStringLiteral("Partita IVA")});
  esegui(ins, {2, QStringLiteral("Città")});
  esegui(ins, {1, QStringLiteral("Indirizzo")});
  esegui(ins, {9, QStringLiteral("Orfana")});     // its category is missing: not listed
  ASSERT_TRUE(scrivi());
  // Both levels are sorted by name, not by insertion, and "à" is the single Latin-1 byte E0.
  EXPECT_EQ(leggi("variabili.txt"), QByteArray("Cliente\r\n~~~Citt\xE0\r\nStudio\r\n~~~Indirizzo\r\n~~~Partita IVA\r\n\r\n"));
  // rewritten every time
  esegui(QStringLiteral("DELETE FROM VARIABILI WHERE CATEGORIA <> 0"));
  ASSERT_TRUE(scrivi());
  EXPECT_EQ(leggi("variabili.txt"), QByteArray("Cliente\r\nStudio\r\n\r\n"));
}

TEST_P(ElenchiVariabili, CampiConOgniCampoERiscrittiAlCambioDiVersione) {
  ASSERT_TRUE(scrivi());
  const QByteArray atteso("AFFITTI\r\n~~~IDUNICO\r\n~~~IDPRATICA\r\nANNOTAZIONI\r\n~~~IDUNICO\r\n\r\n");
  EXPECT_EQ(leggi("campi.txt"), atteso);  // the first field of each table is listed too

  tabelle({"AFFITTI:IDUNICO", "AFFITTI:NUOVO"});
  ASSERT_TRUE(scrivi());
  EXPECT_EQ(leggi("campi.txt"), atteso);  // same archive version: kept

  esegui(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = '2.21b'"));
  ASSERT_TRUE(scrivi());
  EXPECT_EQ(leggi("campi.txt"), QByteArray("AFFITTI\r\n~~~IDUNICO\r\n~~~NUOVO\r\n\r\n"));

  // The version stays at 2.21b here, so the missing file alone must cause the new list.
  tabelle({"X:Y"});
  QFile::remove(cartella.filePath(QStringLiteral("campi.txt")));  // a deleted list is rebuilt
  ASSERT_TRUE(scrivi());
  EXPECT_EQ(leggi("campi.txt"), QByteArray("X\r\n~~~Y\r\n\r\n"));
}

QUORLEN_SU_OGNI_MOTORE(ElenchiVariabili);

}  // namespace
