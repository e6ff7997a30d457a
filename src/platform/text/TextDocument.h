#pragma once
// A formatted text document as the program keeps it: a main text, a header and a
// footer (each a QTextDocument), the page size and margins in twips, and the
// tables inserted by identifier. Header and footer may hold page-number fields,
// characters marked with PageNumberProperty that every page shows as its number.
// The documents never read a resource from outside: a picture is either carried
// by the file that was read or it is not shown.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

class QTextTable;
class QTextTableCellFormat;

namespace text {

inline constexpr int Twips = 1440;  // twips per inch
inline constexpr int A4Width = 11906;
inline constexpr int A4Height = 16837;
inline constexpr int DefaultMargin = 1440;

// Screen units of the documents: pixels at 96 dots per inch, 15 twips each.
inline double twipsToPixels(int twips) { return twips / 15.0; }
inline int pixelsToTwips(double px) { return int(px * 15.0 + (px >= 0 ? 0.5 : -0.5)); }

// Character property of a page-number field; the character shown is a placeholder.
inline constexpr int PageNumberProperty = QTextFormat::UserProperty + 701;
// Characters every page shows as the document's number of pages.
inline constexpr int PageCountProperty = QTextFormat::UserProperty + 709;
// Table property: the identifier a caller gave the table.
inline constexpr int TableIdProperty = QTextFormat::UserProperty + 702;
// Exact widths kept beside Qt's lengths, so files round-trip to the twip: the
// columns of a table (a list of twips) and a cell's four border lines.
inline constexpr int TableColumnsTwipsProperty = QTextFormat::UserProperty + 703;
inline constexpr int CellBordersTwipsProperty = QTextFormat::UserProperty + 704;

struct PageSetup {
  int width = A4Width;
  int height = A4Height;
  int left = DefaultMargin;
  int top = DefaultMargin;
  int right = DefaultMargin;
  int bottom = DefaultMargin;
  bool operator==(const PageSetup&) const = default;
};

// A QTextDocument that loads no resource it was not given: an HTML <img> naming a
// file, or a linked picture, stays empty instead of being read from disk.
class ClosedTextDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

class TextDocument {
 public:
  enum class Part { Body = 0, Header = 1, Footer = 4 };

  TextDocument();
  ~TextDocument();
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  QTextDocument& body() { return *body_; }
  const QTextDocument& body() const { return *body_; }
  QTextDocument& header() { return *header_; }
  const QTextDocument& header() const { return *header_; }
  QTextDocument& footer() { return *footer_; }
  const QTextDocument& footer() const { return *footer_; }
  QTextDocument& part(Part p);

  PageSetup page;
  bool headerEnabled = false;
  bool footerEnabled = false;

  // Empties the three parts, keeps the page.
  void clear();

  // A page-number field at the cursor; the number of pages.
  static void insertPageNumber(QTextCursor& cursor);
  static void insertPageCount(QTextCursor& cursor);
  // A copy of a header or footer with every page-number field showing `page` and
  // every page-count field `pages`.
  static std::unique_ptr<QTextDocument> withPageNumber(const QTextDocument& part, int page, int pages = 1);

  // Tables by the identifier given at insertion (the caret's document only).
  QTextTable* insertTable(QTextCursor& cursor, int rows, int columns, int id);
  QTextTable* table(int id) const;
  int lastTableId() const;

  // A picture carried by the document: kept as a resource and inserted at the
  // cursor, `width` x `height` pixels (0: the picture's own size).
  static void insertImage(QTextCursor& cursor, const QImage& image, double width = 0, double height = 0);

 private:
  std::unique_ptr<QTextDocument> body_, header_, footer_;
  QHash<int, QPointer<QTextTable>> tables_;
};

// A cell's border lines in twips (0: none): top, left, bottom, right.
void setCellBorders(QTextTableCellFormat& format, int top, int left, int bottom, int right);
// The four widths as set (Qt's pixels converted back when the twips were not kept).
void cellBorders(const QTextTableCellFormat& format, int out[4]);
// Column widths of a table, twips (0 for a column left to the layout).
QList<int> columnWidths(const QTextTable& table);
void setColumnWidth(QTextTable& table, int column, int twips);

// Page-break helpers: the block at the cursor starts on a new page.
void insertPageBreak(QTextCursor& cursor);

}  // namespace text
