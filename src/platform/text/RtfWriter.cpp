// The RTF writer: one pass over the frames, blocks and tables of each part,
// gathering fonts and colours into their tables on the way.

#include "platform/text/Rtf.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace text {

namespace {

// The result is pure ASCII. The words for tab and line break carry a closing space, or following
// letters would join their names; other control characters below 0x20 are dropped.
QByteArray escape(const QString& s) {
  QByteArray r;
  for (const QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      r += '\\';
      r += char(u);
    } else if (u == '\t') {
      r += "\\tab ";
    } else if (u == 0x2028 || u == '\n') {
      r += "\\line ";
    } else if (u == 0x00A0) {
      r += "\\~";
    } else if (u >= 0x20 && u < 0x80) {
      r += char(u);
    } else if (u >= 0x20) {
      r += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
    }
  }
  return r;
}

// One writer serves all parts of a file, so header, footer and body share the same font and colour
// numbers.
class Writer {
 public:
  QByteArray document(const QTextDocument& d) {
    QByteArray r;
    frame(d, d.rootFrame(), r);
    return r;
  }

  // Call it last: the font and colour tables stand at the front of the file but are complete only
  // once all content has been written.
  QByteArray wrap(const QByteArray& page, const QByteArray& content) const {
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    // The position in the list is the number the text already uses, so entries may be appended but
    // never moved.
    for (int i = 0; i < fonts_.size(); ++i) r += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escape(fonts_[i]) + ";}";
    r += "}\n{\\colortbl;";
    for (const QColor& c : colours_)
      r += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
           QByteArray::number(c.blue()) + ';';
    r += "}\n" + page + content + "}\n";
    return r;
  }

 private:
  int font(const QString& name) {
    int i = fonts_.indexOf(name);
    if (i < 0) {
      fonts_.append(name);
      i = fonts_.size() - 1;
    }
    return i;
  }

  int colour(const QColor& c) {
    // Converted to RGB first, since QColor treats the same colour in another colour model as
    // different.
    const QColor k = c.toRgb();
    int i = colours_.indexOf(k);
    if (i < 0) {
      colours_.append(k);
      i = colours_.size() - 1;
    }
    return i + 1;  // entry 0 is the automatic colour
  }

  void frame(const QTextDocument& d, const QTextFrame* f, QByteArray& r) {
    bool first = true;
    for (auto it = f->begin(); !it.atEnd(); ++it) {
      if (QTextFrame* child = it.currentFrame()) {
        if (auto* t = qobject_cast<QTextTable*>(child)) table(d, *t, r, first);
        else frame(d, child, r);
        first = true;  // the block behind a table opens with the table's end
        continue;
      }
      const QTextBlock b = it.currentBlock();
      // The paragraph mark goes between blocks, not after each: three blocks give two marks, and
      // reading them back adds no empty paragraph.
      if (!first) r += "\\par\n";
      paragraph(d, b, false, r);
      first = false;
    }
  }

  void paragraphFormat(const QTextBlock& b, bool inTable, QByteArray& r) {
    const QTextBlockFormat f = b.blockFormat();
    // Each paragraph starts from the defaults and takes nothing from the one before, which is why
    // left alignment and zero margins need no word.
    r += "\\pard\\plain";
    if (inTable) r += "\\intbl";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight) r += "\\qr";
    else if (a & Qt::AlignHCenter) r += "\\qc";
    else if (a & Qt::AlignJustify) r += "\\qj";
    const auto tw = [](double px) { return QByteArray::number(pixelsToTwips(px)); };
    if (f.leftMargin() != 0) r += "\\li" + tw(f.leftMargin());
    if (f.rightMargin() != 0) r += "\\ri" + tw(f.rightMargin());
    if (f.textIndent() != 0) r += "\\fi" + tw(f.textIndent());
    if (f.topMargin() != 0) r += "\\sb" + tw(f.topMargin());
    if (f.bottomMargin() != 0) r += "\\sa" + tw(f.bottomMargin());
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) r += "\\pagebb";
    // Ends the last control word, so the text behind it can't be taken for part of it.
    r += ' ';
  }

  void paragraph(const QTextDocument& d, const QTextBlock& b, bool inTable, QByteArray& r) {
    paragraphFormat(b, inTable, r);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      const QTextCharFormat cf = fr.charFormat();
      const QByteArray formato = characterFormat(cf);
      // Each fragment gets its own group, so its formatting ends at the closing brace and needs no
      // words to switch it off.
      r += '{' + formato;
      if (cf.boolProperty(PageNumberProperty) || cf.boolProperty(PageCountProperty)) {
        // The last of the three closing braces ends the fragment's group, which is why the loop
        // goes on without adding one. The 1 is only a stored result for readers that don't compute
        // the field.
        r += cf.boolProperty(PageNumberProperty) ? "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}" : "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}}";
        continue;
      }
      if (cf.isImageFormat()) {
        const QString text = fr.text();
        // Qt joins neighbouring characters of equal format into one fragment, so the same image
        // twice in a row is one fragment with two placeholders.
        for (int i = 0; i < text.size(); ++i)
          if (text.at(i) == QChar::ObjectReplacementCharacter) r += picture(d, cf.toImageFormat());
        r += '}';
        continue;
      }
      // Without a control word before it, the space would be read as text.
      if (!formato.isEmpty()) r += ' ';
      r += escape(fr.text()) + '}';
    }
  }

  QByteArray characterFormat(const QTextCharFormat& cf) {
    QByteArray r;
    const QStringList fam = cf.fontFamilies().toStringList();
    // Only the first family is written; asking for its number also enters it in the font table.
    if (!fam.isEmpty() && !fam.first().isEmpty()) r += "\\f" + QByteArray::number(font(fam.first()));
    if (cf.hasProperty(QTextFormat::FontPointSize) && cf.fontPointSize() > 0)
      r += "\\fs" + QByteArray::number(qRound(cf.fontPointSize() * 2));
    // RTF has just bold or not, so weights below Bold are written as normal.
    if (cf.fontWeight() >= QFont::Bold) r += "\\b";
    if (cf.fontItalic()) r += "\\i";
    if (cf.fontUnderline()) r += "\\ul";
    if (cf.fontStrikeOut()) r += "\\strike";
    if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush)
      r += "\\cf" + QByteArray::number(colour(cf.foreground().color()));
    if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
      r += "\\cb" + QByteArray::number(colour(cf.background().color()));
    return r;
  }

  QByteArray picture(const QTextDocument& d, const QTextImageFormat& f) {
    const QVariant v = d.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage image;
    // The resource may hold an image, a pixmap or encoded bytes, tried in that order. If none
    // gives an image, the picture is left out of the file.
    if (v.canConvert<QImage>()) image = v.value<QImage>();
    if (image.isNull() && v.canConvert<QPixmap>()) image = v.value<QPixmap>().toImage();
    if (image.isNull()) image.loadFromData(v.toByteArray());
    if (image.isNull()) return {};
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    const double w = f.width() > 0 ? f.width() : image.width();
    const double h = f.height() > 0 ? f.height() : image.height();
    // The goals carry the size shown, in twips, and fall back to the image's own pixels. The line
    // end keeps the first hex digits from being read as part of the last number.
    QByteArray r = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height()) +
                   "\\picwgoal" + QByteArray::number(pixelsToTwips(w)) + "\\pichgoal" + QByteArray::number(pixelsToTwips(h)) + '\n';
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) r += hex.mid(i, 128) + '\n';
    r += '}';
    return r;
  }

  void table(const QTextDocument& d, const QTextTable& t, QByteArray& r, bool first) {
    const QList<int> widths = columnWidths(t);
    // The width in twips for a column without one of its own: an equal share of an A4 page between
    // default margins.
    const int fallback = (A4Width - 2 * DefaultMargin) / std::max(1, t.columns());
    if (!first) r += "\\par\n";
    for (int row = 0; row < t.rows(); ++row) {
      r += "\\trowd\\trgaph108";
      int right = 0;
      for (int c = 0; c < t.columns(); ++c) {
        int b[4];
        cellBorders(t.cellAt(row, c).format().toTableCellFormat(), b);
        static const char* const lati[4] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
        for (int i = 0; i < 4; ++i)
          if (b[i] > 0) r += QByteArray(lati[i]) + "\\brdrs\\brdrw" + QByteArray::number(b[i]);
        // RTF wants right edges counted from the start of the row, so widths of 2000 and 3000 are
        // written as 2000 and 5000.
        right += widths.at(c) > 0 ? widths.at(c) : fallback;
        r += "\\cellx" + QByteArray::number(right);
      }
      r += '\n';
      for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cell = t.cellAt(row, c);
        bool primo = true;
        for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next()) {
          // A paragraph mark stands only between the blocks of a cell; the cell word closes the
          // last one.
          if (!primo) r += "\\par ";
          paragraph(d, b, true, r);
          primo = false;
        }
        r += "\\cell\n";
      }
      r += "\\row\n";
    }
    // Clears the in-table flag, so the text that follows doesn't fall into another cell.
    r += "\\pard\\plain ";
  }

  QStringList fonts_;
  QList<QColor> colours_;
};

}  // namespace

QByteArray writeRtf(const TextDocument& document) {
  Writer w;
  const PageSetup& p = document.page;
  QByteArray page = "\\paperw" + QByteArray::number(p.width) + "\\paperh" + QByteArray::number(p.height) + "\\margl" +
                    QByteArray::number(p.left) + "\\margr" + QByteArray::number(p.right) + "\\margt" +
                    QByteArray::number(p.top) + "\\margb" + QByteArray::number(p.bottom) + '\n';
  // Header and footer come before the body, and everything is built before wrap() because building
  // it fills the tables.
  QByteArray content;
  if (document.headerEnabled) content += "{\\header " + w.document(document.header()) + "}\n";
  if (document.footerEnabled) content += "{\\footer " + w.document(document.footer()) + "}\n";
  content += w.document(document.body());
  return w.wrap(page, content);
}

// Writes no page size or margins; reading it back leaves those values at 0.
QByteArray writeRtf(const QTextDocument& document) {
  Writer w;
  const QByteArray content = w.document(document);
  return w.wrap({}, content);
}

// Looks at the very start only, so text with blanks in front, which the reader would accept, is
// not recognised.
bool isRtf(const QByteArray& data) { return data.startsWith("{\\rtf"); }
bool isRtf(const QString& text) { return text.startsWith(QLatin1String("{\\rtf")); }

void readMemo(const QString& value, QTextDocument& into) {
  into.clear();
  if (isRtf(value)) {
    // Our reader writes at a cursor of the memo's own document (its pictures included).
    TextDocument scratch;
    QTextCursor c(&into);
    // Only the body reaches the memo; a header or footer goes to the scratch document and is
    // dropped with it. Latin-1 is enough for what writeRtf() produces, which is ASCII.
    if (readRtf(value.toLatin1(), scratch, &c).ok) return;
    into.setPlainText(value);  // unreadable: shown as stored, nothing lost
  } else if (Qt::mightBeRichText(value)) {
    into.setHtml(value);
  } else {
    into.setPlainText(value);
  }
}

QString writeMemo(const QTextDocument& document) { return QString::fromLatin1(writeRtf(document)); }

// Returns the body's text alone, and an empty string if the data can't be read.
QString rtfToPlainText(const QByteArray& data) {
  TextDocument d;
  if (!readRtf(data, d).ok) return {};
  return d.body().toPlainText();
}

}  // namespace text
