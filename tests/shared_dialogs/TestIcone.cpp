// The icons of the pickers' field buttons draw on a machine without an icon theme:
// every name the program asks for is shipped, and each shipped picture paints.
#include "shared/moduli/Icone.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// How many pixels of the icon at 16x16 are not transparent.
int pixelDisegnati(const QIcon& icona) {
  const QImage img = icona.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
  return n;
}

TEST(IconeSpedite, OgniIconaChiestaDisegnaSenzaTema) {
  QIcon::setThemeName(QString());  // a fresh desktop: no icon theme to fall back on
  QIcon::setThemeSearchPaths({});
  const QRegularExpression chiesta(QStringLiteral("Icona\\(QStringLiteral\\(\"([a-z-]+)\"\\)\\)"));
  const QString radice = QStringLiteral(QUORLEN_SORGENTI);
  QSet<QString> nomi;
  for (QDirIterator it(radice, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const auto& m : chiesta.globalMatch(QString::fromUtf8(f.readAll()))) nomi.insert(m.captured(1));
  }
  EXPECT_GE(nomi.size(), 5) << "the field buttons' icons are asked by name";
  for (QDirIterator it(QStringLiteral(":/icone"), {QStringLiteral("*.svg")}); it.hasNext();)
    nomi.insert(QFileInfo(it.next()).completeBaseName());
  for (const QString& nome : nomi) {
    const QIcon icona = nome == QLatin1String("quorlen") ? shared::IconaProgramma() : shared::Icona(nome);
    EXPECT_FALSE(icona.isNull()) << nome.toStdString() << ": no shipped picture";
    EXPECT_GT(pixelDisegnati(icona), 8) << nome.toStdString()
                                       << ": draws nothing (is Qt's SVG image plug-in installed?)";
  }
}

}  // namespace
