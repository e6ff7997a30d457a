#pragma once
// The text of PDF pages as the readers of the program expect it, one text run
// per line (CR LF between lines):
// - Posizioni: x,y,size,colour,"font","text" - the run's left edge and the
//   bottom of its box (the descenders' line) in points from the page's
//   bottom-left corner (two decimals, "."), the font size, the colour
//   (0xRRGGBB as an integer), the font name and the text; runs on one printed
//   line share y.
// - Caratteri: "font",colour,size,x1,y1,x2,y2,x3,y3,x4,y4,"text" - the four
//   corners from the bottom-left one, counter-clockwise.
// In both, a double quote inside the text is written \" and the font name
// keeps its subset prefix when the file names one so. Runs are poppler's
// words joined again while they follow one another on a line in one font;
// lines come top to bottom, the runs of a line left to right.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace pdf {

enum class FormaTesto {
  Semplice,   // the page's text in reading order
  Posizioni,  // the readers' "mode 2"
  Caratteri,  // the readers' "mode 3"
};

struct Frammento {
  QString testo;
  QString font;
  double dimensione = 0;  // points
  unsigned colore = 0;    // 0xRRGGBB; poppler does not tell it, so always black
  double sinistra = 0;    // points, from the bottom-left corner of the page
  double basso = 0;
  double destra = 0;
  double alto = 0;
  double baseline = 0;    // the shared bottom of the runs of its line
};

class TestoPdf {
 public:
  // Loads the file (no password). False, with the reason, when it is no readable PDF.
  bool apri(const QString& file, QString* errore = nullptr);
  int numeroPagine() const;
  QSizeF dimensionePagina(int pagina) const;  // points, the media box
  // The runs of a page (from 1), in poppler's reading order.
  QVector<Frammento> frammenti(int pagina) const;
  // The text of a page in the given form; lines end with CR LF except the last.
  QString testoPagina(int pagina, FormaTesto forma) const;
  // Every page, each preceded by CR LF.
  QString testoDocumento(FormaTesto forma) const;
  // A page drawn at the given resolution (null when it cannot be drawn).
  QImage immaginePagina(int pagina, double dpi = 96) const;

  TestoPdf();
  ~TestoPdf();
  TestoPdf(const TestoPdf&) = delete;
  TestoPdf& operator=(const TestoPdf&) = delete;

  static QString riga(const Frammento& f, FormaTesto forma);

 private:
  struct Dati;
  std::unique_ptr<Dati> d;
};

// The whole text of a file in one call; empty when it cannot be read.
QString testoFile(const QString& file, FormaTesto forma);

}  // namespace pdf
