// The post-formatting of an exported workbook: amounts typed the Italian way become
// numbers with the built-in currency format, whatever the process locale.
#include "platform/sheet/CartellaXlsx.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dialoghi/FormattaExcel.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FormattaExcel : public ::testing::Test {
 protected:
  void SetUp() override {
    prima_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("elenco.xlsx"));
  }
  void TearDown() override { QLocale::setDefault(prima_); }
  // A header row, then the rows given (texts, or numbers where `numeri`).
  void scrivi(const QList<QStringList>& righe, bool numeroInB = false) {
    sheet::LibroXlsx libro;
    sheet::Foglio& f = libro.foglio(0);
    const QStringList testata{QStringLiteral("Data"), QStringLiteral("Totale"), QStringLiteral("Note")};
    for (int c = 0; c < testata.size(); ++c) f.cella(0, c) = sheet::Cella{testata[c], false, {}};
    for (int r = 0; r < righe.size(); ++r)
      for (int c = 0; c < righe[r].size(); ++c) {
        sheet::Cella& cella = f.cella(r + 1, c);
        if (numeroInB && c == 1) cella.valore = righe[r][c].toDouble();
        else cella.valore = righe[r][c];
      }
    QString e;
    ASSERT_TRUE(libro.salva(file_, &e)) << e.toStdString();
  }
  QLocale prima_;
  QTemporaryDir dir_;
  QString file_;
};

// "1.234,56" becomes 1234,56 with format 7 under an English process locale; a text
// that is no number stays text; an unlisted column and one the sheet lacks are left.
TEST_F(FormattaExcel, ITestiItalianiDiventanoNumeriInValuta) {
  scrivi({{QStringLiteral("09/10/2018"), QStringLiteral("1.234,56"), QStringLiteral("12,5")},
          {QStringLiteral("23/10/2018"), QStringLiteral("non pagato"), QStringLiteral("3")},
          {QStringLiteral("30/10/2018"), QStringLiteral("1.000.000"), QString()}});
  QString e;
  int ultimo = 0, totale = 0;
  ASSERT_TRUE(shared::FormattaColonneExcel(file_, QStringLiteral("1\t9\t"),
                                           [&](int fatti, int t) { ultimo = fatti, totale = t; }, &e))
      << e.toStdString();
  EXPECT_EQ(totale, 3);  // three rows, one listed column that exists
  EXPECT_EQ(ultimo, 3);
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file_, &e)) << e.toStdString();
  EXPECT_EQ(c.valore(1, 1).typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(c.valore(1, 1).toDouble(), 1234.56);
  EXPECT_EQ(c.formato(1, 1).formatoNumerico, 7);
  EXPECT_EQ(c.valore(2, 1).toString(), QStringLiteral("non pagato"));
  EXPECT_DOUBLE_EQ(c.valore(3, 1).toDouble(), 1000000.0);
  EXPECT_EQ(c.valore(0, 1).toString(), QStringLiteral("Totale"));  // the header stays text
  EXPECT_EQ(c.valore(1, 2).toString(), QStringLiteral("12,5"));     // not listed
  EXPECT_EQ(c.valore(1, 0).toString(), QStringLiteral("09/10/2018"));
  // No temporary file is left beside the workbook.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("elenco.xlsx")});
}

// A number cell (the grid export writes amounts as numbers) keeps its value and gets
// the format; a sheet with only its header row is saved unchanged.
TEST_F(FormattaExcel, UnNumeroTieneIlValoreEUnaTestataRestaComE) {
  scrivi({{QStringLiteral("x"), QStringLiteral("424.32"), QString()}}, true);
  QString e;
  ASSERT_TRUE(shared::FormattaColonneExcel(file_, QStringLiteral("1\t"), {}, &e)) << e.toStdString();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(file_, &e));
  EXPECT_DOUBLE_EQ(c.valore(1, 1).toDouble(), 424.32);
  EXPECT_EQ(c.formato(1, 1).formatoNumerico, 7);

  scrivi({});
  ASSERT_TRUE(shared::FormattaColonneExcel(file_, QStringLiteral("0\t1\t2\t"), {}, &e)) << e.toStdString();
  sheet::CartellaXlsx t;
  ASSERT_TRUE(t.apri(file_, &e));
  EXPECT_EQ(t.ultimaRiga(), 0);
  EXPECT_EQ(t.valore(0, 1).toString(), QStringLiteral("Totale"));
  EXPECT_EQ(t.formato(0, 1).formatoNumerico, 0);
}

TEST_F(FormattaExcel, UnFileIlleggibileLoDice) {
  QString e;
  EXPECT_FALSE(shared::FormattaColonneExcel(dir_.filePath(QStringLiteral("manca.xlsx")), QStringLiteral("1\t"), {}, &e));
  EXPECT_FALSE(e.isEmpty());
}

}  // namespace
