// The PDF of a scan: where each page picture goes on its A4 page (values worked
// out by hand from the page rules), the next free file name, and the file itself
// read back through qpdf: one A4 page per picture in order, each holding the JPEG
// the quality gave, stored as it is.
#define POINTERHOLDER_TRANSITION 4

#include "shared/documenti/ImmaginiPdf.h"
#include "shared/scansione/PdfScansione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

using namespace shared;

namespace {

QImage pagina(int larghezza, int altezza, int dpi) {
  QImage img(larghezza, altezza, QImage::Format_RGB888);
  img.fill(Qt::white);
  if (dpi > 0) {
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  }
  return img;
}

// A picture as the page files hold it, read back from its bytes; `senzaRisoluzione`
// writes 0 pixels per metre in the header, which counts as 72 dpi.
QImage comeFile(const QImage& img, const QString& file, bool senzaRisoluzione = false) {
  EXPECT_TRUE(img.save(file, "BMP"));
  if (senzaRisoluzione) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(38);
    f.write(QByteArray(8, '\0'));
  }
  return CaricaBitmapDaFile(file);
}

TEST(PdfScansione, PosizioneSullaPaginaA4) {
  QTemporaryDir d;
  struct Caso {
    const char* nome;
    QImage img;
    QRectF atteso;  // left, top, width, height in mm
    bool senzaRisoluzione = false;
  };
  const Caso casi[] = {
      // 2480 x 3508 at 300 dpi is 209.973 x 297.011 mm: the height is brought to 297,
      // the width to 297 * 2480 / 3508 = 209.966; both margins cut to 0.
      {"A4 a 300 dpi", pagina(2480, 3508, 300), {0, 0, 297.0 * 2480 / 3508, 297}},
      // 50.8 x 33.867 mm: (210 - 50.8) / 2 = 79.6, (297 - 33.867) / 2 = 131.57.
      {"foto piccola", pagina(600, 400, 300), {79, 131, 50.8, 400 / 300.0 * 25.4}},
      // 1016 x 762 mm shrunk to 210 x 157.5: top (297 - 157.5) / 2 = 69.75.
      {"immagine grande", pagina(4000, 3000, 100), {0, 69, 210, 157.5}},
      // 254 x 254 mm at 72 dpi shrunk to 210 x 210: top 43.5.
      {"senza risoluzione", pagina(720, 720, 0), {0, 43, 210, 210}, true},
  };
  for (const Caso& c : casi) {
    const QRectF r = PosizioneSuA4(
        comeFile(c.img, d.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".BMP")), c.senzaRisoluzione));
    EXPECT_DOUBLE_EQ(r.left(), c.atteso.left()) << c.nome;
    EXPECT_DOUBLE_EQ(r.top(), c.atteso.top()) << c.nome;
    EXPECT_NEAR(r.width(), c.atteso.width(), 1e-9) << c.nome;
    EXPECT_NEAR(r.height(), c.atteso.height(), 1e-9) << c.nome;
  }
}

TEST(PdfScansione, PrimoNomeLibero) {
  struct Caso {
    const char* nome;
    QStringList presenti;
    const char* atteso;
  };
  const Caso casi[] = {
      {"cartella vuota", {}, "DOCUMENTO 001.PDF"},
      {"001 e 002 presenti", {QStringLiteral("DOCUMENTO 001.PDF"), QStringLiteral("DOCUMENTO 002.PDF")}, "DOCUMENTO 003.PDF"},
      {"solo 002", {QStringLiteral("DOCUMENTO 002.PDF")}, "DOCUMENTO 001.PDF"},
      {"copiato da Windows in minuscole", {QStringLiteral("documento 001.pdf")}, "DOCUMENTO 002.PDF"},
      {"altri file non contano", {QStringLiteral("SCANSIONE 001.PDF"), QStringLiteral("DOCUMENTO 001.JPG")}, "DOCUMENTO 001.PDF"},
  };
  for (const Caso& c : casi) {
    QTemporaryDir d;
    for (const QString& f : c.presenti) {
      QFile file(d.filePath(f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFileInfo(PrimoNomeScansioneLibero(d.path(), QStringLiteral("DOCUMENTO "))).fileName(),
              QString::fromLatin1(c.atteso))
        << c.nome;
  }
  QTemporaryDir d;
  for (int n = 1; n <= 999; ++n) {
    QFile file(d.filePath(QStringLiteral("SCANSIONE %1.PDF").arg(n, 3, 10, QLatin1Char('0'))));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(QFileInfo(PrimoNomeScansioneLibero(d.path(), QStringLiteral("SCANSIONE "))).fileName(),
            QStringLiteral("SCANSIONE 1000.PDF"));
}

struct PaginaLetta {
  double larghezza = 0, altezza = 0;  // the page, in points
  int pxLarghezza = 0, pxAltezza = 0;
  std::string filtro;
  std::string jpeg;       // the image stream's stored bytes
  QRectF posto;           // where the picture is drawn, in points from the bottom left
};

std::vector<PaginaLetta> leggi(const QString& file) {
  std::vector<PaginaLetta> r;
  QPDF q;
  q.processFile(QFile::encodeName(file).constData());
  for (QPDFPageObjectHelper p : QPDFPageDocumentHelper(q).getAllPages()) {
    PaginaLetta l;
    const QPDFObjectHandle::Rectangle m = p.getMediaBox().getArrayAsRectangle();
    l.larghezza = m.urx - m.llx;
    l.altezza = m.ury - m.lly;
    for (auto& [nome, img] : p.getImages()) {
      l.pxLarghezza = int(img.getDict().getKey("/Width").getIntValue());
      l.pxAltezza = int(img.getDict().getKey("/Height").getIntValue());
      l.filtro = img.getDict().getKey("/Filter").getName();
      l.jpeg = img.getRawStreamData()->getSize() ? std::string(reinterpret_cast<const char*>(img.getRawStreamData()->getBuffer()),
                                                               img.getRawStreamData()->getSize())
                                                 : std::string();
    }
    std::string contenuto;
    Pl_String uscita("contenuto", nullptr, contenuto);
    p.pipeContents(&uscita);
    const QRegularExpression cm(QStringLiteral("([\\d.]+) 0 0 ([\\d.]+) ([\\d.]+) ([\\d.]+) cm"));
    const QRegularExpressionMatch t = cm.match(QString::fromStdString(contenuto));
    if (t.hasMatch())
      l.posto = QRectF(t.captured(3).toDouble(), t.captured(4).toDouble(), t.captured(1).toDouble(), t.captured(2).toDouble());
    r.push_back(l);
  }
  return r;
}

// Noise compresses badly, so the quality shows in the size.
QImage rumore(int larghezza, int altezza, int dpi) {
  QImage img = pagina(larghezza, altezza, dpi);
  QRandomGenerator g(7);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(g.bounded(256), g.bounded(256), g.bounded(256)));
  return img;
}

TEST(PdfScansione, PagineA4InOrdineConIlJpegComE) {
  QTemporaryDir d;
  const QStringList file{d.filePath(QStringLiteral("TEMP1.BMP")), d.filePath(QStringLiteral("TEMP2.BMP")),
                         d.filePath(QStringLiteral("TEMP3.BMP"))};
  ASSERT_TRUE(pagina(600, 400, 300).save(file[0], "BMP"));
  ASSERT_TRUE(pagina(248, 351, 30).save(file[1], "BMP"));
  ASSERT_TRUE(rumore(300, 200, 150).save(file[2], "BMP"));
  QString errore;
  const QString pdf = CreaPdfScansione(file, d.path(), QStringLiteral("DOCUMENTO "), 50, &errore);
  ASSERT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("DOCUMENTO 001.PDF")) << errore.toStdString();
  const std::vector<PaginaLetta> p = leggi(pdf);
  ASSERT_EQ(p.size(), 3u);
  constexpr double pt = 72 / 25.4;
  const int px[3][2] = {{600, 400}, {248, 351}, {300, 200}};
  // 600 x 400 at 300 dpi as above; 300 x 200 at 150 dpi is 50.8 x 33.867 mm, placed the same.
  const QRectF mm[3] = {{79, 297 - 131 - 400 / 300.0 * 25.4, 50.8, 400 / 300.0 * 25.4},
                        {0, 0, 297.0 * 248 / 351, 297},
                        {79, 297 - 131 - 200 / 150.0 * 25.4, 50.8, 200 / 150.0 * 25.4}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(p[i].larghezza, 210 * pt, 0.01);
    EXPECT_NEAR(p[i].altezza, 297 * pt, 0.01);
    EXPECT_EQ(p[i].pxLarghezza, px[i][0]);
    EXPECT_EQ(p[i].pxAltezza, px[i][1]);
    EXPECT_EQ(p[i].filtro, "/DCTDecode");
    EXPECT_EQ(p[i].jpeg.substr(0, 2), std::string("\xff\xd8"));
    EXPECT_NEAR(p[i].posto.left(), mm[i].left() * pt, 0.001);
    EXPECT_NEAR(p[i].posto.top(), mm[i].top() * pt, 0.001);
    EXPECT_NEAR(p[i].posto.width(), mm[i].width() * pt, 0.001);
    EXPECT_NEAR(p[i].posto.height(), mm[i].height() * pt, 0.001);
  }
  EXPECT_TRUE(QFileInfo::exists(file[0])) << "the page files belong to the scan, which removes them";

  // The same pages at a lower quality make a smaller file; nothing is written for no page.
  const QString basso = CreaPdfScansione(file, d.path(), QStringLiteral("DOCUMENTO "), 10, &errore);
  EXPECT_EQ(QFileInfo(basso).fileName(), QStringLiteral("DOCUMENTO 002.PDF"));
  EXPECT_LT(QFileInfo(basso).size(), QFileInfo(pdf).size());
  EXPECT_LT(leggi(basso)[2].jpeg.size(), p[2].jpeg.size());
  EXPECT_TRUE(CreaPdfScansione({}, d.path(), QStringLiteral("DOCUMENTO "), 50, &errore).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("DOCUMENTO 003.PDF"))));

  // A page that cannot be read stops the PDF with its name, and no file is left.
  const QString rotto = d.filePath(QStringLiteral("TEMP4.BMP"));
  QFile f(rotto);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("BM non un'immagine");
  f.close();
  EXPECT_TRUE(CreaPdfScansione({file[0], rotto}, d.path(), QStringLiteral("DOCUMENTO "), 50, &errore).isEmpty());
  EXPECT_TRUE(errore.contains(QStringLiteral("TEMP4.BMP"))) << errore.toStdString();
  EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("DOCUMENTO 003.PDF"))));
}

}  // namespace
