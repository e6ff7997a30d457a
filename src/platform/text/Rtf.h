#pragma once
// RTF, our reader and writer, for the documents of TextDocument: fonts, sizes,
// bold/italic/underline/strike, colours, paragraph alignment and indents, page
// breaks, bordered tables, PNG and JPEG pictures carried in the file, header and
// footer with page numbers, paper size and margins, \uN and \'hh characters.
// Destinations the reader does not know are skipped whole; nothing named inside
// the file (a linked picture, an included file) is ever read.

#include "platform/text/TextDocument.h"

#include <QByteArray>
#include <QString>

class QTextCursor;

namespace text {

// What a read found besides the text: the page values the file carried (0 where
// it had none) and the offset just behind the RTF group that was read.
struct RtfReadResult {
  bool ok = false;
  QString error;
  PageSetup page{0, 0, 0, 0, 0, 0};
  qsizetype end = 0;
};

// Reads the RTF group starting at `offset` of `data` into the document at the
// cursor (the body's cursor when null: the body replaced). Header and footer
// groups go to the document's header and footer.
RtfReadResult readRtf(const QByteArray& data, TextDocument& document, QTextCursor* at = nullptr, qsizetype offset = 0);

// The whole document (page, header, footer, body) as RTF.
QByteArray writeRtf(const TextDocument& document);
// One QTextDocument as RTF, without page set-up (memos, cells, mail bodies).
QByteArray writeRtf(const QTextDocument& document);

// The plain text of an RTF text, and a memo value turned into a document.
QString rtfToPlainText(const QByteArray& data);
bool isRtf(const QByteArray& data);
bool isRtf(const QString& text);

// A rich-text memo's stored value (a mail body) into `into`, replacing it: RTF through
// our reader, an older HTML value as Qt reads it, anything else as plain text.
void readMemo(const QString& value, QTextDocument& into);
// A rich-text memo's document as the value to store: RTF.
QString writeMemo(const QTextDocument& document);

// Windows-1252 bytes as text (the code page RTF and old text files use).
QString decodeWindows1252(const QByteArray& bytes);

}  // namespace text
