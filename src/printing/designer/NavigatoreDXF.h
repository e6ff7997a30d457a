#pragma once
// A DXF drawing as the picture capture shows it: lines, polylines (with their
// bulges), circles, arcs and texts of the model space, block inserts expanded
// into them, drawn in black on white by our own QPainter renderer. The navigator
// shows the drawing with zoom (rectangle, wheel, ±0.5), pan and fit; what it
// shows is what the capture turns into a picture.

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QWidget>

class QPainter;

namespace printing {

class DisegnoDXF {
 public:
  struct Testo {
    QString testo;
    QTransform posizione;  // from the text's own units (baseline at 0, one unit high) to the drawing's
  };
  // False, with the reason, when the file cannot be read or holds nothing to draw.
  bool carica(const QString& file, QString* errore = nullptr);
  bool vuoto() const { return m_tratti.isEmpty() && m_testi.isEmpty(); }
  // The drawing's extents, in its own units (y upwards).
  QRectF limiti() const { return m_limiti; }
  // Draws the drawing through `verso` (drawing units to the painter's), lines `spessore` pixels wide.
  void disegna(QPainter& p, const QTransform& verso, double spessore = 1) const;

  // Filled by the reader.
  QPainterPath m_tratti;
  QVector<Testo> m_testi;
  QRectF m_limiti;
};

// The navigator (sgDrawingNavigatorIMG): the drawing fitted at first, then zoomed and panned.
class NavigatoreDXF : public QWidget {
  Q_OBJECT
 public:
  explicit NavigatoreDXF(QWidget* parent = nullptr);
  void imposta(const DisegnoDXF* disegno);  // null: empty
  void FitToSize();
  // The zoom relative to the fitted drawing (1 after FitToSize).
  double Scale() const;
  void setScale(double scala);
  void MovePictureRect(QPointF spostamento);
  // Where the whole drawing lies in the navigator, in its pixels.
  QRectF PictureRect() const { return m_quadro; }
  // Zoom mode: rectangle zoom and wheel scaling; pan mode: a left-button drag moves the drawing.
  void setZoom(bool zoom) { m_zoom = zoom; }
  bool zoom() const { return m_zoom; }
  // The visible area rendered `larghezza` pixels wide, its height in the area's proportions.
  QImage cattura(int larghezza) const;

 Q_SIGNALS:
  // The drawing moved or changed size in the navigator (the scroll bars follow).
  void quadroCambiato();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  void cambiato();
  QRectF adattato() const;
  QTransform versoSchermo() const;
  void zoomAttorno(QPointF centro, double fattore);

  const DisegnoDXF* m_disegno = nullptr;
  QRectF m_quadro;  // PictureRect
  bool m_zoom = true;
  bool m_toccato = false;  // zoomed or panned since the last fit
  QPointF PointTemp{-1, -1};  // the last point of a pan, (-1, -1) when not panning
  QPointF m_inizioRettangolo{-1, -1};
  QRectF m_rettangolo;  // the zoom rectangle being drawn
};

}  // namespace printing
