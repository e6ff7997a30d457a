// The fixed-width record builder and the Windows-1252 table of the outside
// parties' files, under the C locale: the bytes of accented letters, the euro, a
// character the code page lacks, long and empty values, and layout mistakes.

#include "shared/dati/Password.h"
#include "shared/dati/RecordFisso.h"
#include "shared/dati/Windows1252.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using shared::Allinea;
using shared::RecordFisso;

namespace {

class LocaleC : public ::testing::Test {
 protected:
  void SetUp() override {
    precedente_ = QLocale();
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override { QLocale::setDefault(precedente_); }

 private:
  QLocale precedente_;
};

TEST_F(LocaleC, ByteDeiCaratteri) {
  struct Caso {
    const char* testo;  // UTF-8
    QByteArray byte;
  };
  const Caso casi[] = {{"è", "\xE8"},
                       {"é", "\xE9"},
                       {"À", "\xC0"},
                       {"€", "\x80"},
                       {"ÿ", "\xFF"},
                       {"’", "\x92"},
                       {"ő", "o"},    // not in the code page: its base letter
                       {"Ł", " "},    // no base letter the code page holds: a blank
                       {"😀", " "},   // one blank for one character, outside the BMP too
                       {"a€b", "a\x80" "b"}};
  for (const Caso& c : casi) EXPECT_EQ(shared::CodificaWindows1252(QString::fromUtf8(c.testo)), c.byte) << c.testo;
  // Every byte reads back as the character it came from.
  QByteArray tutti;
  for (int b = 0; b < 256; ++b) tutti.append(char(b));
  EXPECT_EQ(shared::CodificaWindows1252(shared::DecodificaWindows1252(tutti)), tutti);
  EXPECT_EQ(shared::TestoInAnsi(QStringLiteral("città €")), QByteArray("citt\xE0 \x80"));
  EXPECT_EQ(shared::AnsiInTesto("\x80\xE8"), QStringLiteral("€è"));
}

TEST_F(LocaleC, CampiTagliatiERiempiti) {
  RecordFisso r(20);
  r.accoda(4, QStringLiteral("perché"))                    // cut to its first bytes
      .accoda(3, QStringLiteral("7"), Allinea::Destra, '0')  // right-aligned, zero-filled
      .accoda(5, QStringLiteral("è"))                        // one byte, then blanks
      .accoda(2, QString(), Allinea::Destra, '0')            // empty: fill only
      .ripeti(3, '\xFF')
      .campo(18, 3, QStringLiteral("€D3X"));
  ASSERT_TRUE(r.completo()) << r.errore().toStdString();
  EXPECT_EQ(r.byte(), QByteArray("perc007\xE8    00\xFF\xFF\xFF\x80" "D3"));
  EXPECT_EQ(r.lunghezza(), 20);
}

TEST_F(LocaleC, ErroriDiTracciato) {
  RecordFisso corto(10);
  corto.accoda(4, QStringLiteral("abcd"));
  EXPECT_FALSE(corto.completo());
  EXPECT_EQ(corto.errore(), QStringLiteral("Posizione 5 del record non scritta"));
  RecordFisso fuori(10);
  fuori.campo(8, 4, QStringLiteral("x"));
  EXPECT_FALSE(fuori.completo());
  RecordFisso sovrapposti(10);
  sovrapposti.campo(1, 6, QString()).campo(5, 6, QString());
  EXPECT_EQ(sovrapposti.errore(), QStringLiteral("Campi sovrapposti alla posizione 5"));
}

}  // namespace
