// The RTF reader: a tokenizer over the bytes and a stack of group states that
// writes into QTextCursors. Groups nest without recursion, so a deep file costs
// memory, not the stack; the depth is capped all the same.

#include "platform/text/Rtf.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QVector>

namespace text {

namespace {

// Tested before a group is pushed: 4000 groups may be open at once, and one more opening brace
// ends the read with an error.
constexpr int kMaxDepth = 4000;
constexpr int kMaxColumns = 63;  // Word's own limit on cells in a row

// What the text of a group is used for. A nested group starts with its parent's value, so all that
// lies inside a Skip group is skipped too.
enum class Dest { Body, Header, Footer, Skip, FontTable, ColorTable, Pict, FieldInst };

struct CellDef {
  int right = 0;
  int border[4] = {0, 0, 0, 0};  // top, left, bottom, right (twips)
};

// One entry per open brace, copied from its parent when the group opens and dropped when it
// closes. That copy is what ends formatting at the closing brace, so only values that should be
// restored there belong here.
struct State {
  Dest dest = Dest::Body;
  int out = 0;  // 0 body, 1 header, 2 footer
  bool bold = false, italic = false, underline = false, strike = false;
  // Size is in half-points, so 24 is 12 pt. Font -1 means none chosen, colour 0 means no explicit
  // colour, and uc is the number of fallback characters that follow each Unicode word.
  int font = -1, size = 24, fg = 0, bg = 0, uc = 1;
  // Alignment is 0 left, 1 right, 2 centred, 3 justified; the indents and spacings are in twips.
  int align = 0, li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
  bool intbl = false, pagebb = false;
  int field = -1;  // index of the field whose groups these are
  bool fieldResult = false;
};

// The write position in one part of the document. It lives outside the group stack because closing
// a brace must not move the cursor or leave a table.
struct Output {
  QTextCursor cursor;
  QTextTable* table = nullptr;
  QTextCursor cell;
  int row = 0, col = 0;
  // After a row has ended, rowClosed asks for a new row at the next write. While inCell is false
  // the cell cursor is stale and has to be looked up again from row and col.
  bool rowClosed = false, inCell = false;
  QVector<CellDef> rowDef;
  bool pendingBreak = false;
  bool started = false;  // something written into the current paragraph
  bool firstApplied = false;
};

struct Field {
  QByteArray instruction;
  bool page = false;
};

struct Picture {
  QByteArray hex, binary;
  int goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
  // Set only by the PNG and JPEG words; a picture in another format is read over and dropped.
  bool known = false;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80 to 0x9F differ from Latin-1 and go through the table: byte 0x93 takes entry 19, the
// opening double quote U+201C, while 0xE8 stays U+00E8.
QChar cp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? QChar(kCp1252[b - 0x80]) : QChar(b); }

// Characters gather in pending_ and are written by flush() with the formatting of the top state,
// so text must be flushed before that state changes or its group is popped. The cursor, the
// paragraph's format and the table are prepared only when something is written, through
// cursorFor() and applyBlock().
class Reader {
 public:
  // The bytes are held by reference and must outlive the reader. With a cursor the body is not
  // cleared and text goes in where the cursor stands; header and footer still go to the given
  // document.
  Reader(const QByteArray& data, TextDocument& doc, QTextCursor* at, qsizetype offset)
      : data_(data), doc_(doc), p_(offset) {
    if (at) {
      out_[0].cursor = *at;
    } else {
      doc_.body().clear();
      out_[0].cursor = QTextCursor(&doc_.body());
    }
  }

  // Fails only on a missing signature or on too many nested groups, and what was written before
  // the second error stays in the document. Input that ends with groups still open counts as read.
  RtfReadResult run() {
    RtfReadResult r;
    while (p_ < data_.size() && data_[p_] != '{') {
      if (!isspace(static_cast<unsigned char>(data_[p_]))) break;
      ++p_;
    }
    if (!data_.mid(p_, 5).startsWith("{\\rtf")) {
      r.error = QStringLiteral("il testo non è in formato RTF");
      return r;
    }
    while (p_ < data_.size()) {
      const char c = data_[p_];
      if (c == '{') {
        ++p_;
        if (stack_.size() >= kMaxDepth) {
          r.error = QStringLiteral("gruppi annidati oltre il limite");
          return r;
        }
        // The waiting text belongs to the outer state, so it has to go out before the copy is
        // pushed.
        flush();
        stack_.append(stack_.isEmpty() ? State{} : stack_.last());
        groupStart_ = true;
        continue;
      }
      if (c == '}') {
        ++p_;
        closeGroup();
        // The outermost brace ends the RTF; bytes behind it are left unread, and r.end tells the
        // caller where they start.
        if (stack_.isEmpty()) break;
        continue;
      }
      if (stack_.isEmpty()) break;
      if (c == '\\') {
        controlWord();
        groupStart_ = false;
        continue;
      }
      groupStart_ = false;
      ++p_;
      // Bare line ends only wrap the file. They are neither text nor counted among the fallback
      // characters to skip.
      if (c == '\r' || c == '\n') continue;
      byteChar(static_cast<unsigned char>(c));
    }
    flush();
    // Must precede the loop below, which then finds each cursor behind its table and not before
    // it.
    finishTables();
    // A page break with nothing written after it has found no paragraph to sit on, so it goes to
    // the block where the cursor stopped.
    for (Output& o : out_)
      if (o.pendingBreak) {
        QTextBlockFormat b = o.cursor.blockFormat();
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        o.cursor.setBlockFormat(b);
      }
    r.ok = true;
    r.page = page_;
    r.end = p_;
    return r;
  }

 private:
  State& st() { return stack_.last(); }
  Output& out() { return out_[st().out]; }

  // Text is flushed while its state is still on the stack. Pictures and fields are handled after
  // the pop, when the parent state decides whether the write goes to a table cell.
  void closeGroup() {
    flush();
    const State closing = stack_.takeLast();
    if (stack_.isEmpty()) return;
    // A group nested in the picture also carries Pict, so only the one whose parent is something
    // else completes it.
    if (closing.dest == Dest::Pict && stack_.last().dest != Dest::Pict) insertPicture(closing);
    // Catches a font name that was not ended by a semicolon before its group closed.
    if (closing.dest == Dest::FontTable && !fontName_.isEmpty() && fontNum_ >= 0) {
      fonts_.insert(fontNum_, fontName_.trimmed());
      fontName_.clear();
    }
    // Nested groups may split the instruction, so it is judged only when the outermost instruction
    // group closes. A page field is inserted at once and its stored result is skipped later; for
    // other fields the result text is kept and the instruction dropped.
    if (closing.field >= 0 && closing.dest == Dest::FieldInst && stack_.last().dest != Dest::FieldInst) {
      Field& f = fields_[closing.field];
      const QByteArray istruzione = f.instruction.trimmed().toUpper();
      f.page = istruzione.startsWith("PAGE") || istruzione.startsWith("NUMPAGES");
      if (f.page) {
        Output& o = out_[stack_.last().out];
        QTextCursor& c = cursorFor(o);
        applyBlock(o);
        c.setCharFormat(charFormat(stack_.last()));
        if (istruzione.startsWith("NUMPAGES")) TextDocument::insertPageCount(c);
        else TextDocument::insertPageNumber(c);
        o.started = true;
      }
    }
  }

  void controlWord() {
    ++p_;  // backslash
    if (p_ >= data_.size()) return;
    const char c = data_[p_];
    if (!isalpha(static_cast<unsigned char>(c))) {
      ++p_;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          byteChar(static_cast<unsigned char>(c));
          break;
        case '\'': {
          // Both digits must be present and valid before anything is consumed: \'e8 gives 14 * 16
          // + 8 = 232. Otherwise only the backslash and quote are gone, and what follows is read
          // as ordinary text.
          const int h = p_ + 1 < data_.size() ? hexValue(data_[p_]) : -1;
          const int l = h >= 0 ? hexValue(data_[p_ + 1]) : -1;
          if (h >= 0 && l >= 0) {
            p_ += 2;
            // An encoded byte counts as one fallback character, just like a plain one.
            if (skipChars_ > 0) {
              --skipChars_;
            } else {
              addChar(cp1252(static_cast<unsigned char>(h * 16 + l)));
            }
          }
          break;
        }
        case '*':
          // Only remembered here; the next control word uses it up and decides whether its group
          // is skipped.
          star_ = true;
          break;
        case '~':
          addChar(QChar(0x00A0));
          break;
        case '_':
          addChar(QChar(0x2011));
          break;
        case '\r':
        case '\n':
          // A backslash before a line end stands for a paragraph end, unlike a bare line end.
          word("par", false, 0);
          break;
        default:
          break;
      }
      return;
    }
    const qsizetype s = p_;
    while (p_ < data_.size() && isalpha(static_cast<unsigned char>(data_[p_])) && p_ - s < 32) ++p_;
    const QByteArray w = data_.mid(s, p_ - s);
    bool has = false;
    int n = 0;
    if (p_ < data_.size() && (data_[p_] == '-' || isdigit(static_cast<unsigned char>(data_[p_])))) {
      const qsizetype ns = p_;
      ++p_;
      while (p_ < data_.size() && isdigit(static_cast<unsigned char>(data_[p_])) && p_ - ns < 11) ++p_;
      // At most a sign and ten digits are taken. A lone minus or a number too large for int
      // becomes 0 but still counts as given, so it switches a flag off.
      n = data_.mid(ns, p_ - ns).toInt(&has);
      if (!has) n = 0;
      has = true;
    }
    // One space ends a control word and is not text; a second space is.
    if (p_ < data_.size() && data_[p_] == ' ') ++p_;
    const bool starred = star_;
    star_ = false;
    // Raw bytes may contain braces and backslashes, so they are stepped over here, before any test
    // for a skipped group. A length beyond the input stops at its end.
    if (w == "bin") {
      const qsizetype len = std::max(0, n);
      if (st().dest == Dest::Pict) pict_.binary += data_.mid(p_, len);
      p_ = std::min(data_.size(), p_ + len);
      return;
    }
    // The star marks a destination that a reader may ignore if it doesn't know it. These two are
    // let through because fields and pictures depend on them.
    if (starred && w != "fldinst" && w != "shppict") {
      st().dest = Dest::Skip;
      return;
    }
    word(w, has, n);
  }

  void word(const QByteArray& w, bool has, int n) {
    // The handlers keep this reference into the stack, which holds only because none of them
    // pushes or pops a group.
    State& s = st();
    if (s.dest == Dest::Skip) return;
    flush();
    // The order matters: f means a font number inside the font table but a font choice in text,
    // and within a field instruction only destination words count.
    if (wordInTable(s, w, n) || destinationWord(s, w) || s.dest == Dest::FieldInst) return;
    if (documentWord(s, w, n) || characterWord(s, w, has, n) || paragraphWord(s, w, n)) return;
    tableWord(w, n);
  }

  // Words inside the font and colour tables and a picture's header; true when one of these is open.
  bool wordInTable(State& s, const QByteArray& w, int n) {
    if (s.dest == Dest::FontTable) {
      if (w == "f") {
        // The next font number stores a name still waiting for its semicolon before the name is
        // cleared.
        if (!fontName_.isEmpty() && fontNum_ >= 0) fonts_.insert(fontNum_, fontName_.trimmed());
        fontName_.clear();
        fontNum_ = n;
      }
      return true;
    }
    if (s.dest == Dest::ColorTable) {
      if (w == "red") colour_.setRed(std::clamp(n, 0, 255));
      if (w == "green") colour_.setGreen(std::clamp(n, 0, 255));
      if (w == "blue") colour_.setBlue(std::clamp(n, 0, 255));
      return true;
    }
    if (s.dest == Dest::Pict) {
      if (w == "pngblip" || w == "jpegblip") pict_.known = true;
      if (w == "picwgoal") pict_.goalW = n;
      if (w == "pichgoal") pict_.goalH = n;
      if (w == "picscalex" && n > 0) pict_.scaleX = n;
      if (w == "picscaley" && n > 0) pict_.scaleY = n;
      return true;
    }
    return false;
  }

  // Words that open a destination: tables, skipped groups, header and footer, fields.
  bool destinationWord(State& s, const QByteArray& w) {
    if (w == "fonttbl") {
      s.dest = Dest::FontTable;
      return true;
    }
    if (w == "colortbl") {
      s.dest = Dest::ColorTable;
      colour_ = QColor(0, 0, 0);
      colourAuto_ = true;
      return true;
    }
    static const QByteArrayList skipped = {"info", "stylesheet", "footnote", "object", "filetbl", "revtbl", "listtable",
                                           "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "nonshppict",
                                           "pntext", "pntxta", "pntxtb", "annotation", "atnid", "atnauthor",
                                           "latentstyles", "datastore", "themedata", "colorschememapping"};
    if (skipped.contains(w)) {
      s.dest = Dest::Skip;
      return true;
    }
    if (w == "pict") {
      s.dest = Dest::Pict;
      pict_ = Picture{};
      return true;
    }
    static const QByteArrayList parts = {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"};
    if (parts.contains(w)) {
      const bool header = w.startsWith("header");
      const int o = header ? 1 : 2;
      // The first header or footer that is not for the first page alone wins; later variants are
      // skipped, so they can't clear what was already read.
      if ((header && headerSeen_) || (!header && footerSeen_) || w == "headerf" || w == "footerf") {
        s.dest = Dest::Skip;
        return true;
      }
      (header ? headerSeen_ : footerSeen_) = true;
      (header ? doc_.headerEnabled : doc_.footerEnabled) = true;
      QTextDocument& d = header ? doc_.header() : doc_.footer();
      d.clear();
      out_[o].cursor = QTextCursor(&d);
      s.dest = header ? Dest::Header : Dest::Footer;
      s.out = o;
      // The state was copied from the body, and its indents or an open table row must not carry
      // over into this part.
      resetParagraph(s);
      return true;
    }
    if (w == "field") {
      fields_.append(Field{});
      // An index, not a pointer, since the list may grow while the field is open. Inner groups
      // inherit it and so find their field.
      s.field = fields_.size() - 1;
      return true;
    }
    if (w == "fldinst") {
      s.dest = Dest::FieldInst;
      return true;
    }
    if (w == "fldrslt") {
      s.fieldResult = true;
      // The instruction has already inserted a live number; keeping the stored result would show
      // it twice.
      if (s.field >= 0 && fields_[s.field].page) s.dest = Dest::Skip;
      return true;
    }
    return false;
  }

  // Page size and margins, Unicode characters.
  bool documentWord(State& s, const QByteArray& w, int n) {
    if (w == "paperw") page_.width = n;
    else if (w == "paperh") page_.height = n;
    else if (w == "margl") page_.left = n;
    else if (w == "margr") page_.right = n;
    else if (w == "margt") page_.top = n;
    else if (w == "margb") page_.bottom = n;
    else if (w == "uc") s.uc = std::max(0, n);
    else if (w == "u") {
      // The value is a signed 16-bit number, so -4051 means 61485, or U+F02D. A character above
      // U+FFFF arrives as two such words, one for each surrogate.
      addChar(QChar(char16_t(n < 0 ? n + 65536 : n)));
      skipChars_ = s.uc;
    } else {
      return false;
    }
    return true;
  }

  // Character formatting.
  bool characterWord(State& s, const QByteArray& w, bool has, int n) {
    if (w == "plain") {
      s.bold = s.italic = s.underline = s.strike = false;
      s.font = -1;
      s.size = 24;
      s.fg = s.bg = 0;
    } else if (w == "b") setFlag(s.bold, has, n);
    else if (w == "i") setFlag(s.italic, has, n);
    else if (w == "ul") setFlag(s.underline, has, n);
    else if (w == "ulnone") { flush(); s.underline = false; }
    else if (w == "strike") setFlag(s.strike, has, n);
    else if (w == "f") { flush(); s.font = n; }
    else if (w == "fs") { flush(); s.size = n > 0 ? n : 24; }
    else if (w == "cf") { flush(); s.fg = n; }
    else if (w == "cb" || w == "highlight" || w == "chcbpat") { flush(); s.bg = n; }
    else return false;
    return true;
  }

  // Paragraph formatting and the characters that words stand for.
  bool paragraphWord(State& s, const QByteArray& w, int n) {
    if (w == "pard") {
      flush();
      resetParagraph(s);
    } else if (w == "ql") s.align = 0;
    else if (w == "qr") s.align = 1;
    else if (w == "qc") s.align = 2;
    else if (w == "qj") s.align = 3;
    else if (w == "li") s.li = n;
    else if (w == "ri") s.ri = n;
    else if (w == "fi") s.fi = n;
    else if (w == "sb") s.sb = n;
    else if (w == "sa") s.sa = n;
    else if (w == "pagebb") s.pagebb = true;
    else if (w == "intbl") s.intbl = true;
    else if (w == "par") paragraph();
    else if (w == "line") addChar(QChar(0x2028));
    else if (w == "tab") addChar(QLatin1Char('\t'));
    else if (w == "emdash") addChar(QChar(0x2014));
    else if (w == "endash") addChar(QChar(0x2013));
    else if (w == "bullet") addChar(QChar(0x2022));
    else if (w == "lquote") addChar(QChar(0x2018));
    else if (w == "rquote") addChar(QChar(0x2019));
    else if (w == "ldblquote") addChar(QChar(0x201C));
    else if (w == "rdblquote") addChar(QChar(0x201D));
    else if (w == "page") pageBreak();
    else if (w == "chpgn") {
      flush();
      Output& o = out();
      QTextCursor& c = cursorFor(o);
      // The paragraph's format has to be set before the number goes in, as flush() does for text.
      applyBlock(o);
      c.setCharFormat(charFormat(s));
      TextDocument::insertPageNumber(c);
      o.started = true;
    } else {
      return false;
    }
    return true;
  }

  // Table rows, cells and their borders.
  void tableWord(const QByteArray& w, int n) {
    if (w == "trowd") {
      // A row without this word keeps the previous row's definition.
      out().rowDef.clear();
      cellBorders_ = CellDef{};
    } else if (w == "clbrdrt") side_ = 0;
    else if (w == "clbrdrl") side_ = 1;
    else if (w == "clbrdrb") side_ = 2;
    else if (w == "clbrdrr") side_ = 3;
    else if (w == "brdrw") {
      // Border words count only after a cell side was named; side_ is -1 after each cellx, so they
      // are ignored until the next side.
      if (side_ >= 0) cellBorders_.border[side_] = std::max(0, n);
    } else if (w == "brdrs" || w == "brdrth" || w == "brdrdb") {
      // A style without a width gets 15 twips. A width is kept if it came first and replaces the
      // 15 if it comes later.
      if (side_ >= 0 && cellBorders_.border[side_] == 0) cellBorders_.border[side_] = 15;
    } else if (w == "brdrnone") {
      if (side_ >= 0) cellBorders_.border[side_] = 0;
    } else if (w == "cellx") {
      // cellx closes a cell definition: the borders read before it belong to this cell, and its
      // number is the right edge, not the width. Cells beyond the limit are dropped, but their
      // borders are still reset.
      if (out().rowDef.size() < kMaxColumns) {
        CellDef d = cellBorders_;
        d.right = n;
        out().rowDef.append(d);
      }
      cellBorders_ = CellDef{};
      side_ = -1;
    } else if (w == "cell") cellEnd();
    else if (w == "row") rowEnd();
  }

  // A bare word or a non-zero number switches on, and 0 switches off: b and b1 are bold, b0 is
  // not.
  static void setFlag(bool& flag, bool has, int n) { flag = !has || n != 0; }

  void resetParagraph(State& s) {
    s.align = s.li = s.ri = s.fi = s.sb = s.sa = 0;
    s.intbl = s.pagebb = false;
  }

  QTextCharFormat charFormat(const State& s) const {
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    f.setFontPointSize(s.size / 2.0);
    // Text with no font chosen takes entry 0 of the font table.
    const int font = s.font >= 0 ? s.font : 0;
    if (fonts_.contains(font)) f.setFontFamilies({fonts_.value(font)});
    // Index 0 and indexes beyond the table leave the colour unset, so the document's default
    // applies.
    if (s.fg > 0 && s.fg < colours_.size()) f.setForeground(colours_.at(s.fg));
    if (s.bg > 0 && s.bg < colours_.size()) f.setBackground(colours_.at(s.bg));
    return f;
  }

  QTextBlockFormat blockFormat(const State& s, bool pageBreak) const {
    QTextBlockFormat b;
    static const Qt::Alignment al[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    b.setAlignment(al[std::clamp(s.align, 0, 3)]);
    b.setLeftMargin(twipsToPixels(s.li));
    b.setRightMargin(twipsToPixels(s.ri));
    b.setTextIndent(twipsToPixels(s.fi));
    b.setTopMargin(twipsToPixels(s.sb));
    b.setBottomMargin(twipsToPixels(s.sa));
    b.setPageBreakPolicy(pageBreak || s.pagebb ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    return b;
  }

  // The cursor text goes to: a table cell while the paragraph is in a table.
  QTextCursor& cursorFor(Output& o) {
    const State& s = st();
    if (!s.intbl) {
      // The first write outside a table closes the open one and moves the cursor behind it.
      if (o.table) endTable(o);
      return o.cursor;
    }
    if (!o.table) {
      // With no row definition the table starts with one column and grows as cells arrive.
      const int cols = std::max<int>(1, o.rowDef.size());
      QTextTableFormat tf;
      tf.setBorder(0);
      tf.setCellSpacing(0);
      tf.setCellPadding(2);
      tf.setBorderCollapse(true);
      // A block that already holds text is closed first, so the table starts below it.
      if (o.cursor.block().length() > 1) o.cursor.insertBlock();
      o.table = o.cursor.insertTable(1, cols, tf);
      o.row = o.col = 0;
      o.rowClosed = false;
      o.inCell = false;
    } else if (o.rowClosed) {
      // Rows are added at the first write after a row's end, so the last row leaves no empty one
      // behind.
      o.table->appendRows(1);
      ++o.row;
      o.col = 0;
      o.rowClosed = false;
      o.inCell = false;
    }
    if (!o.inCell) {
      if (o.col >= o.table->columns()) {
        // A row with more cells than the table widens it: column 2 of a two-column table appends
        // one. At the limit, further cells share the last column.
        if (o.table->columns() >= kMaxColumns) o.col = o.table->columns() - 1;
        else o.table->appendColumns(o.col - o.table->columns() + 1);
      }
      o.cell = o.table->cellAt(o.row, o.col).firstCursorPosition();
      o.inCell = true;
    }
    return o.cell;
  }

  // Formats the block at the first write of each paragraph and does nothing after that until
  // started is cleared. A waiting page break is used up here.
  void applyBlock(Output& o) {
    if (o.started) return;
    QTextCursor& c = cursorFor(o);
    QTextBlockFormat nb = blockFormat(st(), o.pendingBreak);
    // The block a read starts in keeps a page break the caller put there.
    if (!o.firstApplied && (c.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
      nb.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    o.firstApplied = true;
    c.setBlockFormat(nb);
    o.pendingBreak = false;
  }

  // Qt keeps a block behind each table, so moving to the next block from the last cell lands
  // outside it.
  void endTable(Output& o) {
    o.cursor = o.table->lastCursorPosition();
    o.cursor.movePosition(QTextCursor::NextBlock);
    o.table = nullptr;
    o.inCell = false;
  }

  void finishTables() {
    for (Output& o : out_)
      if (o.table) endTable(o);
  }

  void byteChar(unsigned char c) {
    if (skipChars_ > 0) {
      --skipChars_;
      return;
    }
    addChar(cp1252(c));
  }

  void addChar(QChar ch) {
    State& s = st();
    switch (s.dest) {
      case Dest::Skip:
        return;
      case Dest::FontTable:
        if (ch == QLatin1Char(';')) {
          if (fontNum_ >= 0) fonts_.insert(fontNum_, fontName_.trimmed());
          fontName_.clear();
        } else {
          fontName_ += ch;
        }
        return;
      case Dest::ColorTable:
        if (ch == QLatin1Char(';')) {
          // For ;\red255; the first semicolon stores an invalid colour at index 0, the automatic
          // one, and the second stores red at index 1, which cf1 selects.
          colours_.append(colourAuto_ ? QColor() : colour_);
          colour_ = QColor(0, 0, 0);
          colourAuto_ = false;
        }
        return;
      case Dest::Pict:
        // Drops the line ends and spaces between hex digits.
        if (ch.isLetterOrNumber()) pict_.hex += char(ch.toLatin1());
        return;
      case Dest::FieldInst:
        if (s.field >= 0) fields_[s.field].instruction += char(ch.toLatin1());
        return;
      default:
        break;
    }
    pending_ += ch;
  }

  void flush() {
    if (pending_.isEmpty()) return;
    // The state that collected the text is still on top (flush precedes every change).
    const State& s = st();
    Output& o = out_[s.out];
    QTextCursor& c = cursorFor(o);
    applyBlock(o);
    c.insertText(pending_, charFormat(s));
    o.started = true;
    pending_.clear();
  }

  // Also formats a paragraph without text. The new block copies the old format, but clearing
  // started makes the next write replace it.
  void paragraph() {
    flush();
    Output& o = out();
    QTextCursor& c = cursorFor(o);
    applyBlock(o);
    c.insertBlock();
    o.started = false;
  }

  // RTF breaks the page at a point, Qt before a block. The break therefore waits for the next
  // block written; a paragraph with nothing in it yet takes it without a new block.
  void pageBreak() {
    flush();
    Output& o = out();
    if (o.started) {
      QTextCursor& c = cursorFor(o);
      c.insertBlock();
      o.started = false;
    }
    o.pendingBreak = true;
  }

  void cellEnd() {
    flush();
    Output& o = out();
    if (!st().intbl) st().intbl = true;
    // Opens the cell even if nothing was written, so an empty one still takes up its column.
    cursorFor(o);
    applyBlock(o);
    ++o.col;
    o.inCell = false;
    o.started = false;
  }

  void rowEnd() {
    flush();
    Output& o = out();
    if (!o.table) return;
    // Borders and widths of the row's definition.
    int left = 0;
    QVariantList widths;
    QVector<QTextLength> lengths;
    for (int c = 0; c < o.table->columns(); ++c) {
      const CellDef d = c < o.rowDef.size() ? o.rowDef.at(c) : CellDef{};
      // Edges become widths: right edges 2000 and 5000 give 2000 and 3000 twips. An edge left of
      // the one before gives 0, which leaves the column's width to the layout.
      const int w = c < o.rowDef.size() ? std::max(0, d.right - left) : 0;
      if (c < o.rowDef.size()) left = d.right;
      widths.append(w);
      lengths.append(w > 0 ? QTextLength(QTextLength::FixedLength, twipsToPixels(w)) : QTextLength());
      QTextTableCell cell = o.table->cellAt(o.row, c);
      QTextTableCellFormat cf = cell.format().toTableCellFormat();
      setCellBorders(cf, d.border[0], d.border[1], d.border[2], d.border[3]);
      cell.setFormat(cf);
    }
    QTextTableFormat tf = o.table->format();
    tf.setColumnWidthConstraints(lengths);
    // The widths in twips are kept beside the pixel lengths. Both belong to the whole table, so
    // the last row ended sets them.
    tf.setProperty(TableColumnsTwipsProperty, widths);
    o.table->setFormat(tf);
    o.rowClosed = true;
    o.inCell = false;
    o.started = false;
  }

  void insertPicture(const State& s) {
    if (!pict_.known) return;
    QByteArray bytes = pict_.binary;
    // Binary data wins over hex digits. Data that Qt can't decode inserts nothing, and the read
    // goes on.
    if (bytes.isEmpty()) bytes = QByteArray::fromHex(pict_.hex);
    QImage image;
    if (!image.loadFromData(bytes)) return;
    Output& o = out_[s.out];
    QTextCursor& c = cursorFor(o);
    applyBlock(o);
    // The scale applies only to a size given in the file: a goal of 1440 twips at 50 percent shows
    // at half its width. Without one the image's own pixels count.
    const double w = pict_.goalW > 0 ? twipsToPixels(pict_.goalW) * pict_.scaleX / 100.0 : image.width();
    const double h = pict_.goalH > 0 ? twipsToPixels(pict_.goalH) * pict_.scaleY / 100.0 : image.height();
    TextDocument::insertImage(c, image, w, h);
    o.started = true;
  }

  const QByteArray& data_;
  TextDocument& doc_;
  qsizetype p_;
  QVector<State> stack_;
  Output out_[3];
  // Text collected under the current top state and not yet in the document.
  QString pending_;
  bool star_ = false, groupStart_ = false;
  int skipChars_ = 0;
  QHash<int, QString> fonts_;
  int fontNum_ = -1;
  QString fontName_;
  QList<QColor> colours_;
  QColor colour_;
  bool colourAuto_ = true;
  QVector<Field> fields_;
  Picture pict_;
  CellDef cellBorders_;
  int side_ = -1;
  bool headerSeen_ = false, footerSeen_ = false;
  // Values that the file doesn't give stay 0 in the result.
  PageSetup page_{0, 0, 0, 0, 0, 0};

};

}  // namespace

RtfReadResult readRtf(const QByteArray& data, TextDocument& document, QTextCursor* at, qsizetype offset) {
  // One edit block per part: the layouts follow once at the end, not at every insertion.
  QList<QTextCursor> blocchi;
  for (QTextDocument* d : {&document.body(), &document.header(), &document.footer()}) {
    blocchi.append(QTextCursor(d));
    blocchi.last().beginEditBlock();
  }
  Reader r(data, document, at, offset);
  const RtfReadResult esito = r.run();
  // Reached after a failed read as well, so no document is left inside an open edit block.
  for (QTextCursor& c : blocchi) c.endEditBlock();
  return esito;
}

QString decodeWindows1252(const QByteArray& bytes) {
  QString s;
  s.reserve(bytes.size());
  for (const char c : bytes) s += cp1252(static_cast<unsigned char>(c));
  return s;
}

}  // namespace text
