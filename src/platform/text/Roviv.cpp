/*
 * Writing puts a fixed binary header in front of the document's RTF. Reading first looks for bare
 * HTML or RTF, then lets the version number choose between the old layout of several parts, the
 * current one, and a short header followed by the document. Parts are chained: each read returns
 * the offset where the next begins. The page comes from the header's record, and in the current
 * layout values carried by the RTF then take precedence.
 */
#include "platform/text/Roviv.h"

#include "platform/text/Formats.h"
#include "platform/text/Rtf.h"

#include <QTextCursor>
#include <QtEndian>

namespace text {

namespace {

// Little-endian on every machine: 700 is stored as BC 02 00 00.
void putInt(QByteArray& b, qint32 v) {
  char x[4];
  qToLittleEndian(v, x);
  b.append(x, 4);
}

// Does not check bounds; callers compare the size of the data first.
qint32 getInt(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// The 27 bytes from the kind through the reserved bytes.
void readRecord(const QByteArray& b, qsizetype at, PageRecord& r) {
  r.kind = quint8(b.at(at));
  r.left = getInt(b, at + 1);
  r.top = getInt(b, at + 5);
  r.right = getInt(b, at + 9);
  r.bottom = getInt(b, at + 13);
  r.height = getInt(b, at + 17);
  r.width = getInt(b, at + 21);
  r.reserved[0] = quint8(b.at(at + 25));
  r.reserved[1] = quint8(b.at(at + 26));
}

// The record holds height before width, while PageSetup is filled width first.
void pageFromRecord(const PageRecord& r, PageSetup& p) {
  p = PageSetup{r.width, r.height, r.left, r.top, r.right, r.bottom};
}

// Zero means the file carried no value, so that field is kept: with only left = 1134 in f, only
// the left margin changes.
void override(PageSetup& p, const PageSetup& f) {
  if (f.width > 0) p.width = f.width;
  if (f.height > 0) p.height = f.height;
  if (f.left > 0) p.left = f.left;
  if (f.top > 0) p.top = f.top;
  if (f.right > 0) p.right = f.right;
  if (f.bottom > 0) p.bottom = f.bottom;
}

// Skips a UTF-8 byte order mark and blanks before comparing. Headers of version 700 and 23 begin
// with bytes BC and 17, so they are not mistaken for markup.
bool leadingMarkup(const QByteArray& data, char c) {
  qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\n' || data[i] == '\r' || data[i] == '\t')) ++i;
  return i < data.size() && data[i] == c;
}

// The document part at `offset`: ours is RTF; anything else is another program's.
LoadResult part(const QByteArray& data, qsizetype offset, TextDocument& d, QTextCursor* at) {
  // An offset at or past the end yields an empty slice and is refused here too.
  if (!data.mid(offset, 5).startsWith("{\\rtf")) {
    LoadResult r;
    r.error = QStringLiteral("il contenuto del documento non è in un formato leggibile da questo programma");
    return r;
  }
  return loadBytes(data, Format::Rtf, d, at, offset);
}

// Old layout: the header and footer texts as plain text, "$PAGINA$" a page field.
void pageFields(QTextDocument& d) {
  const QString t = d.toPlainText();
  if (t.isEmpty()) return;
  d.clear();
  QTextCursor c(&d);
  // A page field goes before each piece but the first: "Pag. $PAGINA$ di" splits into "Pag. " and
  // " di" with the field between. Formatting is lost, since only the plain text is put back.
  const QStringList pezzi = t.split(QStringLiteral("$PAGINA$"));
  for (int i = 0; i < pezzi.size(); ++i) {
    if (i > 0) TextDocument::insertPageNumber(c);
    c.insertText(pezzi.at(i));
  }
}

}  // namespace

// The reserved bytes are written as the record holds them, so they survive a read followed by a
// write. Status and parts are left untouched.
QByteArray writeRoviv(const TextDocument& document, quint8 flag, PageRecord& record) {
  record.version = RovivVersion;
  record.flag = flag;
  record.kind = 1;
  const PageSetup& p = document.page;
  record.left = p.left;
  record.top = p.top;
  record.right = p.right;
  record.bottom = p.bottom;
  record.height = p.height;
  record.width = p.width;
  QByteArray b;
  putInt(b, RovivVersion);
  b.append(char(flag));
  b.append(char(record.kind));
  // This order must match readRecord. The header adds up to 4 + 1 + 1 + 24 + 2 = 32 bytes,
  // RovivHeaderSize.
  for (const qint32 v : {record.left, record.top, record.right, record.bottom, record.height, record.width}) putInt(b, v);
  b.append(char(record.reserved[0]));
  b.append(char(record.reserved[1]));
  b += writeRtf(document);
  return b;
}

// After a failure the record and the document's page may already hold values from the header, so
// callers should not rely on them being unchanged.
RovivResult readRoviv(const QByteArray& data, TextDocument& document, PageRecord& record, QTextCursor* at) {
  RovivResult r;
  // Models saved with no header at all: bare HTML or RTF.
  if (leadingMarkup(data, '<')) {
    const LoadResult l = loadBytes(data, Format::Html, document, at);
    r.ok = l.ok;
    r.error = l.error;
    return r;
  }
  if (leadingMarkup(data, '{')) {
    const LoadResult l = loadBytes(data, Format::Rtf, document, at);
    override(document.page, l.page);
    r.ok = l.ok;
    r.error = l.error;
    return r;
  }
  if (data.size() < 5) {
    r.error = QStringLiteral("il file è troppo corto");
    return r;
  }
  const qint32 version = getInt(data, 0);
  if (version == RovivOldVersion) {
    document.headerEnabled = document.footerEnabled = false;
    record.flag = quint8(data.at(4));
    if (data.size() < 9) {
      r.error = QStringLiteral("il file è troppo corto");
      return r;
    }
    const qint32 n = getInt(data, 5);
    // Checked before any record is read, as getInt would run past the end. With n = 2 the parts
    // begin at 9 + 54 = 63.
    if (n < 0 || n > 1000 || 9 + qsizetype(n) * RovivRecordSize > data.size()) {
      r.error = QStringLiteral("l'intestazione del file non è valida");
      return r;
    }
    record.parts = n;
    for (qint32 i = 0; i < n; ++i) {
      // Read into a scratch record so that other kinds do not overwrite the caller's. If several
      // have kind 1, the last one wins.
      PageRecord pr;
      readRecord(data, 9 + qsizetype(i) * RovivRecordSize, pr);
      if (pr.kind == 1) {
        readRecord(data, 9 + qsizetype(i) * RovivRecordSize, record);
        pageFromRecord(record, document.page);
      }
    }
    const qsizetype first = 9 + qsizetype(n) * RovivRecordSize;
    const LoadResult a = part(data, first, document, at);
    if (!a.ok) {
      r.error = a.error;
      return r;
    }
    // The second part is the header, the third (only with exactly three) the footer.
    if (n > 1 && a.end < data.size()) {
      // Header and footer are read into documents of their own, so the body just loaded is not
      // replaced. If either is unreadable it is left out and the read still succeeds.
      TextDocument h;
      const LoadResult b = part(data, a.end, h, nullptr);
      if (b.ok) {
        document.header().setHtml(h.body().toHtml());
        if (n == 3 && b.end < data.size()) {
          TextDocument f;
          if (part(data, b.end, f, nullptr).ok) document.footer().setHtml(f.body().toHtml());
        }
      }
    }
    document.headerEnabled = document.footerEnabled = true;
    pageFields(document.header());
    pageFields(document.footer());
    r.ok = true;
    return r;
  }
  if (version == RovivVersion) {
    if (data.size() < RovivHeaderSize) {
      r.error = QStringLiteral("il file è troppo corto");
      return r;
    }
    record.version = version;
    record.flag = quint8(data.at(4));
    // The same 27-byte record as in the old layout, here at offset 5 and ending at 32, where the
    // document starts.
    readRecord(data, 5, record);
    pageFromRecord(record, document.page);
    const LoadResult l = part(data, RovivHeaderSize, document, at);
    if (!l.ok) {
      r.error = l.error;
      return r;
    }
    override(document.page, l.page);
    r.ok = true;
    return r;
  }
  // This short header has no page record, so the page goes back to its defaults; page values found
  // in the RTF are not applied.
  document.page = PageSetup{};
  const LoadResult l = part(data, 5, document, at);
  r.ok = l.ok;
  r.error = l.error;
  return r;
}

}  // namespace text
