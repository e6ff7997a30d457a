// System information: the pieces read from the system files and the text of both
// modes.
#include "archive/InfoSistema.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoSistema, PezziLettiDalSistema) {
  EXPECT_EQ(archive::DescriviSeparatore(QLatin1Char('.')), QStringLiteral(". (punto)"));
  EXPECT_EQ(archive::DescriviSeparatore(QLatin1Char(',')), QStringLiteral(", (virgola)"));
  // A character other than the point and the comma is described by its decimal code, 59 for the
  // semicolon.
  EXPECT_EQ(archive::DescriviSeparatore(QLatin1Char(';')), QStringLiteral("; (59)"));
  EXPECT_EQ(archive::MemoriaInMb(8589934592LL), QStringLiteral("8192 Mb."));
  // One byte short of 1048576: the division truncates, so the result is 0 and not a rounded 1.
  EXPECT_EQ(archive::MemoriaInMb(1048575), QStringLiteral("0 Mb."));
  const QString os = QStringLiteral("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
  // The quotes around the value are dropped, the parentheses inside it stay.
  EXPECT_EQ(archive::CampoOsRelease(os, QStringLiteral("PRETTY_NAME")), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
  EXPECT_EQ(archive::CampoOsRelease(os, QStringLiteral("VERSION_ID")), QStringLiteral("12"));
  EXPECT_TRUE(archive::CampoOsRelease(os, QStringLiteral("BUILD_ID")).isEmpty());
  // The tab before the colon and the spaces after the value must not reach the result.
  EXPECT_EQ(archive::ModelloCpu(QStringLiteral("processor\t: 0\nmodel name\t: AMD EPYC 7B13  \nflags\t: x\n")),
            QStringLiteral("AMD EPYC 7B13"));
  const QString mem = QStringLiteral("MemTotal:        8388608 kB\nMemFree:  100 kB\n");
  // The file counts in kB, the result in bytes: 8388608 * 1024 = 8589934592.
  EXPECT_EQ(archive::MemoriaDaMeminfo(mem, QStringLiteral("MemTotal")), 8589934592LL);
  // A missing line gives -1, which cannot be confused with a real amount of 0.
  EXPECT_EQ(archive::MemoriaDaMeminfo(mem, QStringLiteral("MemAvailable")), -1);
}

TEST(InfoSistema, TestoNeiDueModi) {
  // The empty entry in the middle must leave no trace in either text.
  const QList<archive::VoceInfo> voci{{QStringLiteral("CPU"), QStringLiteral("X")},
                                      {},
                                      {QStringLiteral("BDE"), QString::fromLatin1(archive::NonDisponibile)}};
  EXPECT_EQ(archive::TestoInfoSistema(voci, 0), QStringLiteral("CPU: X\r\nBDE: Non disponibile\r\n"));
  // Mode 1 percent-encodes the line breaks alone; the spaces and colons stay as they are.
  EXPECT_EQ(archive::TestoInfoSistema(voci, 1), QStringLiteral("CPU: X%0D%0ABDE: Non disponibile%0D%0A"));
  // This overload takes no entries and its values are not fixed by the test, so only stable parts
  // are checked.
  const QString reale = archive::TestoInfoSistema(0);
  EXPECT_TRUE(reale.startsWith(QStringLiteral("Sistema operativo: ")));
  EXPECT_TRUE(reale.contains(QStringLiteral("\r\nBDE: Non disponibile\r\n")));
  EXPECT_FALSE(reale.contains(QStringLiteral("\r\n\r\n")));
}

}  // namespace
