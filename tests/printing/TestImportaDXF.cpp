// Pictures from DXF drawings: a small drawing written by the test (a rectangle and
// a circle inside it) captured from the navigator as the user left it; blocks, arcs
// and texts read from the file.
#include "DisegnoProva.h"

#include "printing/designer/ImportaDXF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace printing;

namespace {

using prova::disegnoProva;

class ImportaDXF : public ::testing::Test {
 protected:
  QString scrivi(const char* nome, const QByteArray& byte) { return prova::scriviFile(dir.path(), nome, byte); }
  // The darkest pixel within two of a point.
  static int scuro(const QImage& i, QPointF p) {
    int minimo = 255;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QPoint q(int(p.x()) + dx, int(p.y()) + dy);
        if (i.rect().contains(q)) minimo = std::min(minimo, qGray(i.pixel(q)));
      }
    return minimo;
  }
  QTemporaryDir dir;
};

TEST_F(ImportaDXF, CatturaDellAreaVisibile) {
  DisegnoDXF d;
  QString e;
  ASSERT_TRUE(d.carica(scrivi("pianta.dxf", disegnoProva()), &e)) << e.toStdString();
  EXPECT_EQ(d.limiti().toRect(), QRect(0, 0, 140, 100));
  NavigatoreDXF n;
  n.resize(700, 500);
  n.imposta(&d);
  const QImage i = n.cattura(800);
  ASSERT_EQ(i.size(), QSize(800, 571));
  EXPECT_EQ(i.dotsPerMeterX(), 3780);  // 96 dpi
  // The rectangle's four sides are dark, its inside between them and the circle white.
  const double kx = 800.0 / 700, ky = 571.0 / 500;
  const QRectF r = n.PictureRect();
  const QRectF c(r.left() * kx, r.top() * ky, r.width() * kx, r.height() * ky);
  const double my = c.center().y(), mx = c.center().x();
  for (const QPointF p : {QPointF(c.left(), my), QPointF(c.right(), my), QPointF(mx, c.top()), QPointF(mx, c.bottom())}) {
    SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
    EXPECT_LT(scuro(i, p), 128);
  }
  EXPECT_EQ(qGray(i.pixel(int(c.left() + c.width() * 0.1), int(my))), 255);
  // The circle's leftmost point, 30 of the drawing's 140 units left of the centre.
  EXPECT_LT(scuro(i, QPointF(mx - c.width() * 30 / 140, my)), 128);

  // Panned by half the area to the right: the left half shows nothing, the rectangle starts past it.
  n.MovePictureRect(QPointF(350, 0));
  const QImage spostata = n.cattura(800);
  ASSERT_EQ(spostata.size(), QSize(800, 571));
  for (int x = 0; x < int(350 * kx); ++x)
    for (int y = 0; y < spostata.height(); y += 3) ASSERT_EQ(qGray(spostata.pixel(x, y)), 255) << x << ", " << y;
  EXPECT_LT(scuro(spostata, QPointF((r.left() + 350) * kx, my)), 128);
  // A rectangle drawn in zoom mode over half the area each way fills the window: twice the scale.
  auto mouse = [&n](QEvent::Type t, QPoint p) {
    QMouseEvent ev(t, p, n.mapToGlobal(p), Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&n, &ev);
  };
  n.FitToSize();
  mouse(QEvent::MouseButtonPress, {175, 125});
  mouse(QEvent::MouseMove, {525, 375});
  mouse(QEvent::MouseButtonRelease, {525, 375});
  EXPECT_NEAR(n.Scale(), 2, 1e-6);
  // In pan mode a drag moves the drawing by the mouse's way.
  n.setZoom(false);
  const QPointF prima = n.PictureRect().topLeft();
  mouse(QEvent::MouseButtonPress, {100, 100});
  mouse(QEvent::MouseMove, {140, 90});
  mouse(QEvent::MouseButtonRelease, {140, 90});
  EXPECT_EQ(n.PictureRect().topLeft(), prima + QPointF(40, -10));
  // Zoom in and out step by a half.
  n.FitToSize();
  EXPECT_DOUBLE_EQ(n.Scale(), 1);
  n.setScale(n.Scale() + 0.5);
  EXPECT_NEAR(n.Scale(), 1.5, 1e-9);
}

TEST_F(ImportaDXF, BlocchiArchiETesti) {
  // A block of one 10-unit line inserted at (100, 50) twice as large and turned by 90°,
  // a quarter arc of radius 10 at the origin, a text 5 high starting at (0, −20) and running upwards.
  const char* const righe[] = {"0", "SECTION", "2", "BLOCKS",
                               "0", "BLOCK", "8", "0", "2", "B", "70", "0", "10", "0.0", "20", "0.0", "30", "0.0", "3", "B",
                               "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "10.0", "21", "0.0", "31", "0.0",
                               "0", "ENDBLK", "8", "0",
                               "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
                               "0", "INSERT", "8", "0", "2", "B", "10", "100.0", "20", "50.0", "30", "0.0", "41", "2.0", "42", "2.0", "50", "90.0",
                               "0", "ARC", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "40", "10.0", "50", "0.0", "51", "90.0",
                               "0", "TEXT", "8", "0", "10", "0.0", "20", "-20.0", "30", "0.0", "40", "5.0", "1", "PROVA", "50", "90.0",
                               "0", "ENDSEC", "0", "EOF"};
  QByteArray b;
  for (const char* r : righe) b += QByteArray(r) + '\n';
  DisegnoDXF d;
  QString e;
  ASSERT_TRUE(d.carica(scrivi("blocchi.dxf", b), &e)) << e.toStdString();
  ASSERT_EQ(d.m_testi.size(), 1);
  EXPECT_EQ(d.m_testi.first().testo, QStringLiteral("PROVA"));
  // The inserted line runs from (100, 50) to (100, 70); the arc reaches the origin's left; the text goes below −20.
  const QRectF l = d.limiti();
  EXPECT_NEAR(l.right(), 100, 0.01);
  EXPECT_NEAR(l.bottom(), 70, 0.01);  // the highest y, the drawing's y growing upwards
  EXPECT_LT(l.left(), 0);  // the turned text's letters stand left of its baseline
  EXPECT_NEAR(l.top(), -20, 0.01);
  const QTransform& t = d.m_testi.first().posizione;
  const QPointF verso = t.map(QPointF(100, 0)) - t.map(QPointF(0, 0));
  EXPECT_NEAR(verso.x(), 0, 0.01);
  EXPECT_GT(verso.y(), 0);
  EXPECT_TRUE(d.m_tratti.contains(QPointF(100, 60)) || d.m_tratti.intersects(QRectF(99.9, 59.9, 0.2, 0.2)));

  // A polyline side with bulge 1 is a half circle turning counter-clockwise: from (0, 0) to (10, 0) below the chord.
  const char* const arco[] = {"0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE", "8", "0", "90", "2", "70", "0",
                              "10", "0.0", "20", "0.0", "42", "1.0", "10", "10.0", "20", "0.0", "0", "ENDSEC", "0", "EOF"};
  b.clear();
  for (const char* r : arco) b += QByteArray(r) + '\n';
  DisegnoDXF mezzo;
  ASSERT_TRUE(mezzo.carica(scrivi("arco.dxf", b), &e)) << e.toStdString();
  const QRectF m = mezzo.limiti();
  EXPECT_NEAR(m.left(), 0, 0.01);
  EXPECT_NEAR(m.right(), 10, 0.01);
  EXPECT_NEAR(m.top(), -5, 0.01);
  EXPECT_NEAR(m.bottom(), 0, 0.01);

  // A block that inserts itself in a 100 × 100 array is cut short, not expanded for ever.
  const char* const ciclo[] = {"0", "SECTION", "2", "BLOCKS",
                               "0", "BLOCK", "8", "0", "2", "A", "70", "0", "10", "0.0", "20", "0.0", "30", "0.0", "3", "A",
                               "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "1.0", "21", "0.0", "31", "0.0",
                               "0", "INSERT", "8", "0", "2", "A", "10", "0.0", "20", "0.0", "30", "0.0", "70", "100", "71", "100",
                               "44", "1.0", "45", "1.0",
                               "0", "ENDBLK", "8", "0", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
                               "0", "INSERT", "8", "0", "2", "A", "10", "0.0", "20", "0.0", "30", "0.0",
                               "0", "ENDSEC", "0", "EOF"};
  b.clear();
  for (const char* r : ciclo) b += QByteArray(r) + '\n';
  DisegnoDXF c;
  ASSERT_TRUE(c.carica(scrivi("ciclo.dxf", b), &e)) << e.toStdString();
  EXPECT_FALSE(c.vuoto());
}

}  // namespace
