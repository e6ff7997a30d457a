// Owners read back from small searches made with the report layer (their insertion
// as clients and the reading's messages, from the subjects list's pop-up:
// TestDialoghiImportazione.cpp).
#include "Visura.h"
#include "platform/db/DateIso.h"
#include "platform/pdf/TestoPdf.h"
#include "subjects/imports/ImportaSoggettiVisure.h"
#include "subjects/imports/Visura.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace subjects::imports;

namespace {

// Draws a nine-row owners' table into a PDF, reads it back by text position and checks the owners
// found. The fixture writes the file before the test body, which passes its text through
// TestiVisura and then LeggiProprietari. A separate test gives hand-written lines and tax codes
// straight to the parsing functions.
const QVector<QPair<QString, QString>>& kVisura = prova::kVisuraCinqueProprietari;

class LetturaVisura : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    file = cartella.filePath(QStringLiteral("visura.pdf"));
    // A fatal failure inside this helper returns only from the helper, but gtest then skips the
    // test body, so a file that was not written is never read.
    prova::scriviVisura(file, kVisura);
  }
  QTemporaryDir cartella;
  QString file;
};

TEST_F(LetturaVisura, ProprietariDalTestoPerPosizioni) {
  const QStringList testi = TestiVisura(pdf::testoFile(file, pdf::FormaTesto::Posizioni));
  ASSERT_TRUE(testi.contains(QStringLiteral("RSSMRA75D03H501X"))) << testi.join(QStringLiteral(" / ")).toStdString();
  const QVector<ProprietarioVisura> p = LeggiProprietari(testi);
  // Eight rows follow the heading; the share line, the repeated ROSSI and the reference drop out,
  // leaving five. The check is fatal because the loop indexes p up to 4.
  ASSERT_EQ(p.size(), 5) << testi.join(QStringLiteral(" / ")).toStdString();
  struct Atteso {
    const char* cognome;
    const char* nome;
    const char* luogo;
    QDate data;
    const char* codice;
  };
  // Reading order; the owner named twice once; the "C.F." line is no owner.
  const Atteso attesi[] = {{"ROSSI", "MARIO", "ROMA (RM)", QDate(1975, 4, 3), "RSSMRA75D03H501X"},
                           {"D'ANGELO DE LUCA", "ANNA MARIA", "GERMANIA (EE)", QDate(1980, 10, 12), "DNGNMR80R52Z112K"},
                           {"BIANCHI", "LUCA", "MILANO (MI)", QDate(1960, 1, 1), "BNCLCU60ALMF205X"},
                           {"GIA' PRESENTE", "UGO", "PISA (PI)", QDate(), "GPRUGO70H05G702Z"},
                           {"ULTIMO", "CARLO", "BARI (BA)", QDate(1950, 2, 2), ""}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].cognome, QLatin1String(attesi[i].cognome));
    EXPECT_EQ(p[i].nome, QLatin1String(attesi[i].nome));
    EXPECT_EQ(p[i].ldinas, QLatin1String(attesi[i].luogo));
    EXPECT_EQ(p[i].ddinas, attesi[i].data);
    EXPECT_EQ(p[i].codiceFiscale, QLatin1String(attesi[i].codice));
    EXPECT_TRUE(p[i].selezione);
  }
}

TEST(RigheVisura, TestoDellUltimoValoreEProvaDelProprietario) {
  // Only the last quoted value of a line is kept: the blank line gives no entry, and escaped
  // quotes vanish with their backslashes.
  EXPECT_EQ(TestiVisura(QStringLiteral("10.00,20.00,9,0,\"Arial\",\"ROSSI Mario, nato a ROMA\"\r\n\r\n1,2,9,0,\"Arial\",\"a \\\"b\\\"\"")),
            (QStringList{"ROSSI Mario, nato a ROMA", "a b"}));
  EXPECT_TRUE(RigaProprietario(QStringLiteral("X Y nata a Z")));
  EXPECT_TRUE(RigaProprietario(QStringLiteral("X Y NATO IN Z")));
  EXPECT_FALSE(RigaProprietario(QStringLiteral("C.F. X Y nato a Z")));
  EXPECT_FALSE(RigaProprietario(QStringLiteral("Rinato")));
  // Characters 10 and 11 hold the birth day, plus 40 for women: 41 and 71 are female, 31 male.
  // Letters may replace digits, so LM reads as 01. An empty code falls back to MASCHILE.
  const struct {
    const char* codice;
    const char* sesso;
  } sessi[] = {{"RSSMRA75D03H501X", "MASCHILE"}, {"RSSMRA75D41H501X", "FEMMINILE"}, {"RSSMRA75D71H501X", "FEMMINILE"},
               {"RSSMRA75D31H501X", "MASCHILE"}, {"RSSMRA75DLMH501X", "MASCHILE"}, {"", "MASCHILE"}};
  for (const auto& s : sessi) EXPECT_EQ(SessoDaCodiceFiscale(QLatin1String(s.codice)), QLatin1String(s.sesso)) << s.codice;
}

}  // namespace
