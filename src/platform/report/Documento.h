#pragma once
// The page model a report is drawn into: pages of positioned texts, lines,
// rectangles and pictures in millimetres from the page's top-left corner. It
// knows nothing of devices; the renderers (PDF, printer, preview, RTF) read it.
// Texts may hold the page-number macros, resolved when a page is rendered, so
// "Pagina n di N" is right however the pages were counted.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>

namespace report {

// Placeholders a text may hold: the page's own number and the pages of the whole report.
inline const QString MacroPagina = QStringLiteral("\u0001PAG\u0001");
inline const QString MacroTotalePagine = QStringLiteral("\u0001TOT\u0001");

enum class Allineamento { Sinistra, Centro, Destra, Giustificato };

struct Carattere {
  QString famiglia = QStringLiteral("Arial");
  double punti = 10;
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
  bool barrato = false;
  QColor colore = Qt::black;

  // The font as drawn, in points.
  QFont font() const;
  bool operator==(const Carattere&) const = default;
};

struct Penna {
  QColor colore = Qt::black;
  double spessore = 0.1;  // mm
  Qt::PenStyle stile = Qt::SolidLine;
  bool operator==(const Penna&) const = default;
};

struct Testo {
  QPointF punto;  // x: left edge, centre or right edge by the alignment; y: the baseline
  QString testo;
  Carattere carattere;
  Allineamento allineamento = Allineamento::Sinistra;
  double larghezza = 0;            // justified texts: the width the words are spread over
  std::optional<QRectF> ritaglio;  // nothing is drawn outside it
};

struct Linea {
  QPointF da;
  QPointF a;
  Penna penna;
};

struct Rettangolo {
  QRectF area;
  std::optional<Penna> penna;         // none: no border
  std::optional<QColor> riempimento;  // none: transparent
  double raggioX = 0;                 // rounded corners
  double raggioY = 0;
};

struct Immagine {
  QRectF area;
  QImage immagine;
};

using Elemento = std::variant<Testo, Linea, Rettangolo, Immagine>;

struct Pagina {
  QSizeF dimensione{210, 297};  // mm
  QVector<Elemento> elementi;
};

struct Documento {
  QString titolo;
  QVector<Pagina> pagine;

  int numeroPagine() const { return int(pagine.size()); }
  // The text with the macros replaced for the page numbered `pagina` (from 1).
  QString testoRisolto(const QString& testo, int pagina) const;
  // Every text of a page, resolved, in drawing order: what a reader of the page sees.
  QStringList testiPagina(int pagina) const;
};

// Measures in millimetres, on the same virtual resolution the renderers draw at,
// so that what a report measures is what the PDF shows.
namespace misure {
inline constexpr double Risoluzione = 7200.0;  // dots per inch of the measures and of the PDF: point sizes in tenths stay whole pixels
double larghezzaTesto(const Carattere& c, const QString& testo);
double ascendente(const Carattere& c);
double discendente(const Carattere& c);
double interlinea(const Carattere& c);  // ascent + descent + leading
inline double daPixel(double px) { return px * 25.4 / Risoluzione; }
inline double aPixel(double mm) { return mm * Risoluzione / 25.4; }
}  // namespace misure

}  // namespace report
