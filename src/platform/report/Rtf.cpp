// RTF from the page model. Word processors have no absolute page canvas, so
// every text becomes a frame positioned on the page (its own paragraph with
// \posx/\posy) and every rule, box and picture a shape anchored to the page;
// each page is a section of its own size. Texts are never re-flowed: the RTF
// shows the pages as the PDF does.

#include "platform/report/Uscite.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <cmath>

namespace report {

namespace {

// RTF measures pages and positions in twips, 1440 to the inch: an A4 width of 210 mm gives
// 11905.5, rounded to 11906.
int twip(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }
// Shape line widths are in EMU, 36000 to the millimetre: a 0.25 mm rule becomes 9000.
long emu(double mm) { return std::lround(mm * 36000.0); }
// Shape colours are one integer with red in the lowest byte, the reverse of QRgb: pure red is 255,
// pure blue 16711680.
int colorRef(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Keeps the output 7-bit. Backslash and braces are escaped because they would otherwise open
// commands or unbalance groups; control characters other than tab and line breaks are dropped.
QByteArray testoEscape(const QString& s) {
  QByteArray r;
  for (const QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      r += '\\';
      r += char(u);
    } else if (u == '\t') {
      r += "\\tab ";
    } else if (u == '\n' || u == '\r') {
      r += "\\line ";
    } else if (u >= 0x20 && u < 0x80) {
      r += char(u);
    } else if (u >= 0x20) {
      r += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
    }
  }
  return r;
}

class Scrittore {
 public:
  explicit Scrittore(const Documento& d) : m_d(d) {}

  // The pages are built before the font and colour tables are written, although they follow them
  // in the output: testo() may still add an entry while it looks up an index, and the tables must
  // hold each index the body uses.
  QByteArray scrivi() {
    raccogliTabelle();
    QByteArray corpo;
    for (int p = 1; p <= m_d.numeroPagine(); ++p) corpo += pagina(p);
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_font.size(); ++i)
      r += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 " + testoEscape(m_font[i]) + ";}";
    // The bare semicolon is entry 0, the automatic colour, so m_colori[0] is \cf1.
    r += "}\n{\\colortbl;";
    for (const QColor& c : m_colori)
      r += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
           QByteArray::number(c.blue()) + ';';
    r += "}\n";
    if (!m_d.titolo.isEmpty()) r += "{\\info{\\title " + testoEscape(m_d.titolo) + "}}\n";
    r += corpo;
    r += "}\n";
    return r;
  }

 private:
  void raccogliTabelle() {
    for (const Pagina& p : m_d.pagine)
      for (const Elemento& e : p.elementi)
        if (const auto* t = std::get_if<Testo>(&e)) {
          indiceFont(t->carattere.famiglia);
          indiceColore(t->carattere.colore);
        }
    // \deff0 in the header needs a font 0 even when no page has a text.
    if (m_font.isEmpty()) indiceFont(QStringLiteral("Arial"));
  }
  // Returns the position in m_font, adding the family when it is new. Entries are only appended,
  // so a number already written into the body stays valid.
  int indiceFont(const QString& f) {
    const int i = int(m_font.indexOf(f));
    if (i >= 0) return i;
    m_font << f;
    return int(m_font.size()) - 1;
  }
  // The first colour stored gets 1, the second 2; after an append the list's size is already the
  // shifted index.
  int indiceColore(const QColor& c) {  // 0 is the automatic colour
    const int i = int(m_colori.indexOf(c));
    if (i >= 0) return i + 1;
    m_colori << c;
    return int(m_colori.size());
  }

  // Builds one section: its page size, then one paragraph carrying the shapes, then a frame for
  // each text. numero counts from 1 and must be a valid page.
  QByteArray pagina(int numero) {
    const Pagina& p = m_d.pagine[numero - 1];
    const int w = twip(p.dimensione.width()), h = twip(p.dimensione.height());
    QByteArray r;
    // \sect closes the section before it, so the first page has none: three pages contain two.
    if (numero > 1) r += "\\sect";
    r += "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(w) + "\\pghsxn" + QByteArray::number(h) +
         "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
    if (p.dimensione.width() > p.dimensione.height()) r += "\\lndscpsxn";
    r += '\n';
    // Shapes ride on one anchor paragraph at the top of the page.
    QByteArray forme;
    // Shapes are numbered in element order, so a later one lies over an earlier one, as when the
    // page is painted.
    int z = 0;
    for (const Elemento& e : p.elementi) {
      if (const auto* l = std::get_if<Linea>(&e)) forme += linea(*l, ++z);
      if (const auto* q = std::get_if<Rettangolo>(&e)) forme += rettangolo(*q, ++z);
      if (const auto* i = std::get_if<Immagine>(&e)) forme += immagine(*i, ++z);
    }
    // Written even when the page has no shapes. The one-point font keeps the paragraph from taking
    // visible room.
    r += "\\pard\\plain\\sl0\\sb0\\sa0\\fs2 " + forme + "\\par\n";
    for (const Elemento& e : p.elementi)
      if (const auto* t = std::get_if<Testo>(&e)) r += testo(*t, numero);
    return r;
  }

  // t.punto is on the baseline, so the frame's top is the ascent above it. With w = 20 mm and x =
  // 100, a centred frame starts at 90 and a right-aligned one at 80.
  QByteArray testo(const Testo& t, int numero) {
    const QString s = m_d.testoRisolto(t.testo, numero);
    if (s.isEmpty()) return {};
    const double larghezza = misure::larghezzaTesto(t.carattere, s);
    const double sopra = misure::ascendente(t.carattere);
    const double altezza = sopra + misure::discendente(t.carattere);
    double x = t.punto.x();
    double w = larghezza + 1.0;  // room for rounding of the word processor's own metrics
    // Justified text also keeps this default and is set from the left.
    QByteArray allinea = "\\ql";
    if (t.allineamento == Allineamento::Centro) {
      x -= w / 2;
      allinea = "\\qc";
    } else if (t.allineamento == Allineamento::Destra) {
      x -= w;
      allinea = "\\qr";
    }
    if (t.ritaglio) {
      x = std::max(x, t.ritaglio->left());
      w = std::min(x + w, t.ritaglio->right()) - x;
      // Nothing is written for a text whose frame would start at or past the clip's right edge.
      if (w <= 0) return {};
    }
    const Carattere& c = t.carattere;
    // The minus after \absh asks for an exact height, where a positive one would be a minimum. \fs
    // counts half points: 10.5 points give 21, and the floor of 2 is one point.
    QByteArray r = "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(twip(std::max(0.0, x))) + "\\posy" +
                   QByteArray::number(twip(std::max(0.0, t.punto.y() - sopra))) + "\\absw" +
                   QByteArray::number(twip(w)) + "\\absh-" + QByteArray::number(twip(altezza)) +
                   "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0\\sl0\\sb0\\sa0" + allinea + "\\f" +
                   QByteArray::number(indiceFont(c.famiglia)) + "\\fs" +
                   QByteArray::number(std::max(2, int(std::lround(c.punti * 2)))) + "\\cf" +
                   QByteArray::number(indiceColore(c.colore));
    if (c.grassetto) r += "\\b";
    if (c.corsivo) r += "\\i";
    if (c.sottolineato) r += "\\ul";
    if (c.barrato) r += "\\strike";
    r += ' ' + testoEscape(s) + "\\par\n";
    return r;
  }

  // The value goes in as it is, unescaped: immagine() relies on this to pass a whole \pict group.
  static QByteArray proprieta(const char* nome, const QByteArray& valore) {
    return QByteArray("{\\sp{\\sn ") + nome + "}{\\sv " + valore + "}}";
  }

  // Opens two groups, \shp and \shpinst, and leaves them open: each caller adds its properties and
  // then closes both with "}}". The shape wraps no text and lies below it, so frames stay readable
  // over filled boxes.
  static QByteArray inizioForma(const QRectF& area, int z) {
    return "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twip(area.left())) + "\\shptop" +
           QByteArray::number(twip(area.top())) + "\\shpright" + QByteArray::number(twip(area.right())) +
           "\\shpbottom" + QByteArray::number(twip(area.bottom())) +
           "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" +
           QByteArray::number(z);
  }

  // No pen means no outline. Styles other than dash and dot come out solid.
  static QByteArray bordo(const std::optional<Penna>& p) {
    if (!p) return proprieta("fLine", "0");
    QByteArray r = proprieta("fLine", "1") + proprieta("lineColor", QByteArray::number(colorRef(p->colore))) +
                   proprieta("lineWidth", QByteArray::number(emu(p->spessore)));
    if (p->stile == Qt::DashLine) r += proprieta("lineDashing", "1");
    if (p->stile == Qt::DotLine) r += proprieta("lineDashing", "2");
    return r;
  }

  static QByteArray linea(const Linea& l, int z) {
    // Normalising gives the box positive sides but loses the direction. From (10,50) to (60,20) x
    // grows while y falls, so the line needs the flip below; a horizontal or vertical one has no
    // diagonal to flip.
    const QRectF area = QRectF(l.da, l.a).normalized();
    QByteArray r = inizioForma(area, z) + proprieta("shapeType", "20") + bordo(l.penna) + proprieta("fFilled", "0");
    // A line is the diagonal of its box: flip when it runs the other way.
    if ((l.a.x() < l.da.x()) != (l.a.y() < l.da.y()) && l.a.x() != l.da.x() && l.a.y() != l.da.y())
      r += proprieta("fFlipH", "1");
    return r + "}}";
  }

  static QByteArray rettangolo(const Rettangolo& q, int z) {
    const bool arrotondato = q.raggioX > 0 || q.raggioY > 0;
    QByteArray r = inizioForma(q.area, z) + proprieta("shapeType", arrotondato ? "2" : "1") + bordo(q.penna);
    if (arrotondato) {
      const double lato = std::min(q.area.width(), q.area.height());
      // The corner is a fraction of the shorter side in units of 1/21600: a 5 mm radius on a 100
      // by 40 mm box gives 5/40, that is 2700. The shape has one radius, so the larger of the two
      // is used; a side of zero skips the division.
      const int adj = lato > 0 ? int(std::lround(std::min(1.0, std::max(q.raggioX, q.raggioY) / lato) * 21600)) : 0;
      r += proprieta("adjustValue", QByteArray::number(adj));
    }
    if (q.riempimento)
      r += proprieta("fFilled", "1") + proprieta("fillColor", QByteArray::number(colorRef(*q.riempimento)));
    else
      r += proprieta("fFilled", "0");
    return r + "}}";
  }

  static QByteArray immagine(const Immagine& i, int z) {
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    i.immagine.save(&b, "PNG");
    // picw and pich are the picture's pixels, the goals its printed size in twips. The PNG is
    // written as hex digits, two for each byte.
    const QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(i.immagine.width()) + "\\pich" +
                            QByteArray::number(i.immagine.height()) + "\\picwgoal" +
                            QByteArray::number(twip(i.area.width())) + "\\pichgoal" +
                            QByteArray::number(twip(i.area.height())) + ' ' + png.toHex() + '}';
    return inizioForma(i.area, z) + proprieta("shapeType", "75") + proprieta("fLine", "0") +
           proprieta("pib", pict) + "}}";
  }

  // Held by reference: the document must outlive the writer.
  const Documento& m_d;
  QStringList m_font;
  QList<QColor> m_colori;
};

}  // namespace

// Each call uses a new Scrittore, so font and colour numbers start afresh for each document.
QByteArray testoRtf(const Documento& documento) { return Scrittore(documento).scrivi(); }

}  // namespace report
