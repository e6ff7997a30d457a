/*
 * Builds the text documents the program edits, as QTextDocuments, and keeps beside Qt's own
 * formats what those cannot hold exactly: fields, table identifiers and widths in twips.
 * Insertions work through a caller's QTextCursor, so each lands in whichever part the cursor
 * belongs to. Page fields are written as marked placeholder characters and become numbers only in
 * a copy made for one page. Border and column widths are stored twice, as pixels for the layout
 * and as a twips property that the reading functions prefer.
 */
#include "platform/text/TextDocument.h"

#include <QBrush>
#include <QImage>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

namespace text {

QVariant ClosedTextDocument::loadResource(int, const QUrl&) {
  // Asked only for what addResource did not give (pictures carried by the file):
  // nothing else is ever fetched.
  return {};
}

TextDocument::TextDocument()
    : body_(std::make_unique<ClosedTextDocument>()),
      header_(std::make_unique<ClosedTextDocument>()),
      footer_(std::make_unique<ClosedTextDocument>()) {
  for (QTextDocument* d : {body_.get(), header_.get(), footer_.get()}) d->setUndoRedoEnabled(false);
}

TextDocument::~TextDocument() = default;

QTextDocument& TextDocument::part(Part p) {
  switch (p) {
    case Part::Header:
      return *header_;
    case Part::Footer:
      return *footer_;
    case Part::Body:
      break;
  }
  return *body_;
}

// Clearing a document deletes its tables, which the QPointers notice; the map is emptied too, so
// identifiers start afresh.
void TextDocument::clear() {
  for (QTextDocument* d : {body_.get(), header_.get(), footer_.get()}) d->clear();
  tables_.clear();
  headerEnabled = footerEnabled = false;
}

namespace {

// The placeholder takes the format at the cursor plus the mark. The mark is then removed from the
// cursor's format, or text typed next would count as a field as well.
void insertField(QTextCursor& cursor, int property) {
  QTextCharFormat f = cursor.charFormat();
  f.setProperty(property, true);
  cursor.insertText(QStringLiteral("#"), f);
  f.clearProperty(property);
  cursor.setCharFormat(f);
}

}  // namespace

void TextDocument::insertPageNumber(QTextCursor& cursor) { insertField(cursor, PageNumberProperty); }
void TextDocument::insertPageCount(QTextCursor& cursor) { insertField(cursor, PageCountProperty); }

std::unique_ptr<QTextDocument> TextDocument::withPageNumber(const QTextDocument& part, int page, int pages) {
  std::unique_ptr<QTextDocument> d(part.clone());
  // Collect first: replacing shifts the positions behind.
  QList<QPair<int, int>> campi;  // position, property
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      // Neighbouring fields of equal format share one fragment, so each character becomes an entry
      // of its own: "##" at position 4 gives 4 and 5.
      for (int proprieta : {PageNumberProperty, PageCountProperty})
        if (fr.charFormat().boolProperty(proprieta))
          for (int i = 0; i < fr.length(); ++i) campi.append({fr.position() + i, proprieta});
    }
  // Last to first, so the positions still to be visited stay right: writing 12 over the field at 4
  // moves what follows by one, but nothing before it.
  for (auto it = campi.crbegin(); it != campi.crend(); ++it) {
    QTextCursor c(d.get());
    c.setPosition(it->first);
    c.setPosition(it->first + 1, QTextCursor::KeepAnchor);
    // With the one character selected this is the placeholder's own format, so the number keeps
    // its font and only loses the mark.
    QTextCharFormat f = c.charFormat();
    f.clearProperty(it->second);
    c.insertText(QString::number(it->second == PageNumberProperty ? page : std::max(1, pages)), f);
  }
  return d;
}

QTextTable* TextDocument::insertTable(QTextCursor& cursor, int rows, int columns, int id) {
  QTextTableFormat f;
  f.setCellPadding(2);
  f.setCellSpacing(0);
  f.setBorder(0);
  f.setBorderCollapse(true);
  f.setProperty(TableIdProperty, id);
  QTextTable* t = cursor.insertTable(rows, columns, f);
  // An identifier used twice keeps the later table: the earlier one stays in the text but can no
  // longer be found by number.
  tables_.insert(id, t);
  return t;
}

// Null for an unknown identifier and for a table since deleted from the text, as its QPointer has
// gone null.
QTextTable* TextDocument::table(int id) const { return tables_.value(id); }

// Entries of deleted tables are passed over; 0 means that no live table has a positive identifier.
int TextDocument::lastTableId() const {
  int m = 0;
  for (auto it = tables_.cbegin(); it != tables_.cend(); ++it)
    if (it.value()) m = std::max(m, it.key());
  return m;
}

void TextDocument::insertImage(QTextCursor& cursor, const QImage& image, double width, double height) {
  if (image.isNull()) return;
  QTextDocument* d = cursor.document();
  // A name of the document's own: nothing outside it is ever asked for.
  int n = d->property("quorlenImmagini").toInt() + 1;
  d->setProperty("quorlenImmagini", n);
  const QUrl nome(QStringLiteral("quorlen-img:%1").arg(n));
  d->addResource(QTextDocument::ImageResource, nome, image);
  QTextImageFormat f;
  f.setName(nome.toString());
  // Each side falls back alone: width 200 with height 0 on a 400 x 300 picture gives 200 x 300,
  // not a scaled height.
  f.setWidth(width > 0 ? width : image.width());
  f.setHeight(height > 0 ? height : image.height());
  cursor.insertImage(f);
}

void setCellBorders(QTextTableCellFormat& cf, int top, int left, int bottom, int right) {
  const int border[4] = {top, left, bottom, right};
  cf.setTopBorder(twipsToPixels(top));
  cf.setLeftBorder(twipsToPixels(left));
  cf.setBottomBorder(twipsToPixels(bottom));
  cf.setRightBorder(twipsToPixels(right));
  const auto stile = [](int w) { return w > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None; };
  cf.setTopBorderStyle(stile(top));
  cf.setLeftBorderStyle(stile(left));
  cf.setBottomBorderStyle(stile(bottom));
  cf.setRightBorderStyle(stile(right));
  for (const auto& imposta : {&QTextTableCellFormat::setTopBorderBrush, &QTextTableCellFormat::setLeftBorderBrush,
                              &QTextTableCellFormat::setBottomBorderBrush, &QTextTableCellFormat::setRightBorderBrush})
    (cf.*imposta)(QBrush(Qt::black));
  // The order top, left, bottom, right is what cellBorders reads back.
  cf.setProperty(CellBordersTwipsProperty, QVariantList{border[0], border[1], border[2], border[3]});
}

void cellBorders(const QTextTableCellFormat& cf, int out[4]) {
  const QVariantList v = cf.property(CellBordersTwipsProperty).toList();
  // Without a full list of four, the pixels decide: a solid line of 1 pixel gives 15 twips, and
  // style None gives 0 whatever its width.
  if (v.size() == 4) {
    for (int i = 0; i < 4; ++i) out[i] = v.at(i).toInt();
    return;
  }
  const double px[4] = {cf.topBorder(), cf.leftBorder(), cf.bottomBorder(), cf.rightBorder()};
  const QTextFrameFormat::BorderStyle st[4] = {cf.topBorderStyle(), cf.leftBorderStyle(), cf.bottomBorderStyle(),
                                               cf.rightBorderStyle()};
  for (int i = 0; i < 4; ++i) out[i] = st[i] == QTextFrameFormat::BorderStyle_None ? 0 : pixelsToTwips(px[i]);
}

QList<int> columnWidths(const QTextTable& table) {
  QList<int> r;
  const QTextTableFormat f = table.format();
  const QVariantList tw = f.property(TableColumnsTwipsProperty).toList();
  const QList<QTextLength> l = f.columnWidthConstraints();
  for (int c = 0; c < table.columns(); ++c) {
    // Exact twips first, then a fixed Qt length, else 0: a stored 0 also falls through to Qt's
    // length.
    if (c < tw.size() && tw.at(c).toInt() > 0) r.append(tw.at(c).toInt());
    else if (c < l.size() && l.at(c).type() == QTextLength::FixedLength) r.append(pixelsToTwips(l.at(c).rawValue()));
    else r.append(0);
  }
  return r;
}

void setColumnWidth(QTextTable& table, int column, int twips) {
  if (column < 0 || column >= table.columns()) return;
  // All widths are read first and both lists rebuilt together, so twips and Qt lengths agree and
  // the other columns keep theirs; percentage columns read as 0 and become variable.
  QList<int> w = columnWidths(table);
  w[column] = twips;
  QTextTableFormat f = table.format();
  QVariantList tw;
  QList<QTextLength> l;
  for (const int x : w) {
    tw.append(x);
    l.append(x > 0 ? QTextLength(QTextLength::FixedLength, twipsToPixels(x)) : QTextLength(QTextLength::VariableLength, 0));
  }
  f.setProperty(TableColumnsTwipsProperty, tw);
  f.setColumnWidthConstraints(l);
  table.setFormat(f);
}

void insertPageBreak(QTextCursor& cursor) {
  // Taken before the new block exists, so the paragraph after the break keeps the alignment and
  // margins of the one before it.
  QTextBlockFormat b = cursor.blockFormat();
  cursor.insertBlock();
  b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursor.setBlockFormat(b);
}

}  // namespace text
