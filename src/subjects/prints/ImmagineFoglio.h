#pragma once
// The picture of a label sheet's top-left corner beside the format editors: two
// rows of two labels, each of the six dimensions painted in its own near-white
// marker colour, so the dimension under a point is known from the pixel's colour.
// The area being edited is flood-filled sky blue.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>

namespace subjects::prints {

enum class AreaFoglio { Nessuna = 0, MargineSuperiore, MargineSinistro, DistanzaV, DistanzaH, InternoSuperiore, InternoSinistro };

struct DatiAreaFoglio {
  AreaFoglio area;
  QColor colore;
  QVector<QPoint> ancore;  // one, or two for the gaps (their two pieces)
  const char* suggerimento;
  const char* campo;       // the format field its editor shows
};
const QVector<DatiAreaFoglio>& AreeFoglio();
const DatiAreaFoglio* DatiArea(AreaFoglio area);

inline const QColor ColoreEvidenziato(166, 202, 240);

QImage DisegnaFoglio();  // 378 x 180
AreaFoglio AreaFoglioInPunto(const QImage& immagine, const QPoint& punto);
// Fills the connected area of the seed's colour, when it is `da`, with `a`.
void RiempiArea(QImage& immagine, const QPoint& seme, const QColor& da, const QColor& a);

// What the picture remembers between two highlights.
class EvidenziaFoglio {
 public:
  // The previous area back to its colour, the new one sky blue.
  void evidenzia(QImage& immagine, AreaFoglio area);
  AreaFoglio corrente() const { return area_; }

 private:
  AreaFoglio area_ = AreaFoglio::Nessuna;
  QColor nLastColor;
  QPoint pLastSelect, pLastSelect1;
};

}  // namespace subjects::prints
