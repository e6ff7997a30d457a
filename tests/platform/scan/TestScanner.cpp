// Scanners through SANE's "test" backend: the devices listed as the configuration
// gives them, a page in each mode with the size and resolution the options set, and
// the page read on the scanner's own thread while the caller's event loop runs.
#include "ConfigurazioneSane.h"
#include "platform/scan/Scanner.h"
#include "platform/scan/ScannerThread.h"
#include "support/Attesa.h"

#include <QSignalSpy>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The pixels the backend gives for a side in millimetres at a resolution.
int pixel(double mm, int dpi) { return int(std::lround(mm / 25.4 * dpi)); }

TEST(Scanner, DispositiviComeLaConfigurazione) {
  for (int n : {0, 1, 2}) {
    // The files are rewritten before each listing, which therefore has to read them afresh. With 0
    // devices dll.conf is empty and the backend is not loaded at all: an empty list, not an error.
    ASSERT_TRUE(provasane::configura(n));
    QString errore;
    const QList<scan::DeviceInfo> d = scan::devices(&errore);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    // ASSERT rather than EXPECT, because the loop below indexes the list up to n.
    ASSERT_EQ(d.size(), n) << "the test backend of libsane1 is missing (tools/setup.sh installs it)";
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(d[i].name, QStringLiteral("test:%1").arg(i));
      EXPECT_FALSE(d[i].label().isEmpty());
    }
  }
}

TEST(Scanner, PaginaPerModoConMisureERisoluzione) {
  struct Caso {
    const char* modo;
    int profondita;
    QImage::Format formato;
  };
  // Depths of 16 and 1 bit also come back as 8-bit grey, so callers meet just two image formats.
  // In SANE a set bit means black in one-bit data, the reverse of grey samples, and the black
  // pixel checked below depends on that conversion.
  const Caso casi[] = {{"Color", 8, QImage::Format_RGB888},
                       {"Gray", 8, QImage::Format_Grayscale8},
                       {"Gray", 16, QImage::Format_Grayscale8},
                       {"Gray", 1, QImage::Format_Grayscale8}};
  ASSERT_TRUE(provasane::configura(1, {QStringLiteral("br_x 40.0"), QStringLiteral("br_y 60.0")}));
  scan::Device d;
  QString errore;
  ASSERT_TRUE(d.open(QStringLiteral("test:0"), &errore)) << errore.toStdString();
  EXPECT_TRUE(d.choices(QStringLiteral("mode")).contains(QStringLiteral("Color")));
  // Set once, over the 50 dpi of the configuration, and expected to hold through every change of
  // mode and depth in the loop.
  ASSERT_TRUE(d.setOption(QStringLiteral("resolution"), 100));
  EXPECT_EQ(d.option(QStringLiteral("resolution")).toInt(), 100);
  EXPECT_FALSE(d.setOption(QStringLiteral("mode"), QStringLiteral("Seppia"))) << "outside the device's list";
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.profondita));
    ASSERT_TRUE(d.setOption(QStringLiteral("mode"), QString::fromLatin1(c.modo)));
    ASSERT_TRUE(d.setOption(QStringLiteral("depth"), c.profondita));
    const QImage img = d.acquire(&errore);
    ASSERT_FALSE(img.isNull()) << errore.toStdString();
    EXPECT_EQ(img.format(), c.formato);
    // 40 mm at 100 dpi is 157.48 pixels and 60 mm is 236.22. One pixel of tolerance allows for
    // rounding either way.
    EXPECT_NEAR(img.width(), pixel(40, 100), 1);
    EXPECT_NEAR(img.height(), pixel(60, 100), 1);
    // 100 dpi is 100 / 0.0254 = 3937.008 dots per metre, kept as a whole number.
    EXPECT_EQ(img.dotsPerMeterX(), 3937);
    // The backend's picture is solid black in every mode and depth.
    EXPECT_EQ(qGray(img.pixel(img.width() / 2, img.height() / 2)), 0);
  }
}

TEST(Scanner, DispositivoSconosciuto) {
  ASSERT_TRUE(provasane::configura(1));
  scan::Device d;
  QString errore;
  // One device is configured, so test:0 is the only valid name.
  EXPECT_FALSE(d.open(QStringLiteral("test:7"), &errore));
  EXPECT_FALSE(d.isOpen());
  EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile aprire lo scanner test:7"))) << errore.toStdString();
  // Acquiring without an open device yields a null image.
  EXPECT_TRUE(d.acquire(&errore).isNull());
}

// A slow page (small reads, each delayed) arrives while the caller's timer keeps
// ticking; a page cancelled half-way fails as cancelled and the device stays usable.
TEST(ScannerThread, PaginaSenzaBloccareEAnnullamento) {
  // 80 × 100 mm at 100 dpi is about 315 × 394 grey bytes. In reads of at most 1024 bytes that
  // makes over 120 delayed steps, enough time for the timer to tick and for a cancel to arrive
  // mid-page.
  ASSERT_TRUE(provasane::configura(1, {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1024"),
                                       QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 200000"),
                                       QStringLiteral("resolution 100.0")}));
  scan::ScannerThread t;
  QSignalSpy aperto(&t, &scan::ScannerThread::opened);
  QSignalSpy pagine(&t, &scan::ScannerThread::pageAcquired);
  QSignalSpy fallite(&t, &scan::ScannerThread::acquireFailed);
  // The second option does not exist on the device. Opening must still succeed, as the check on
  // the signal's first argument shows.
  t.open(QStringLiteral("test:0"), {{QStringLiteral("tl-x"), 0.0}, {QStringLiteral("nessuna-opzione"), 1}});
  ASSERT_TRUE(testsupport::attendiFinche([&] { return aperto.size() == 1; }));
  ASSERT_TRUE(aperto.at(0).at(0).toBool()) << aperto.at(0).at(1).toString().toStdString();

  int battiti = 0;
  QTimer orologio;
  QObject::connect(&orologio, &QTimer::timeout, [&] { ++battiti; });
  orologio.start(10);
  t.acquire();
  // True as soon as acquire() returns, before any data has come in.
  EXPECT_TRUE(t.acquiring());
  // Waits for either outcome, so a failed page ends the wait at once and its message is shown
  // instead of a timeout.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagine.size() + fallite.size() == 1; }, 20000));
  ASSERT_EQ(pagine.size(), 1) << fallite.at(0).at(0).toString().toStdString();
  EXPECT_FALSE(t.acquiring());
  EXPECT_GT(battiti, 10) << "the caller's loop stood still while the page was read";
  const QImage pagina = pagine.at(0).at(0).value<QImage>();
  EXPECT_NEAR(pagina.width(), pixel(80, 100), 1);

  t.acquire();
  // The delay lets the reading begin, so that the cancel hits a page under way.
  QTimer::singleShot(100, &t, [&] { t.cancel(); });
  ASSERT_TRUE(testsupport::attendiFinche([&] { return fallite.size() == 1; }, 20000));
  // The second argument of the signal tells a cancelled page from a faulty one.
  EXPECT_TRUE(fallite.at(0).at(1).toBool()) << fallite.at(0).at(0).toString().toStdString();
  t.acquire();
  // Two, because the spy still holds the page acquired before the cancel.
  EXPECT_TRUE(testsupport::attendiFinche([&] { return pagine.size() == 2; }, 20000)) << "usable after a cancel";

  // The spy is attached before close(), or the signal could be missed.
  QSignalSpy chiuso(&t, &scan::ScannerThread::closed);
  t.close();
  EXPECT_TRUE(testsupport::attendiFinche([&] { return chiuso.size() == 1; }));
}

}  // namespace
