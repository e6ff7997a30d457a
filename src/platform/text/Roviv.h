#pragma once
// The ROVIV document: a 32-byte header (version 700, a flag byte, then the page
// record: kind 1, the four margins, the page height and width as little-endian
// int32, two reserved bytes) followed by the document, which we write as RTF.
// Also read: the old layout 23 (n page records of 27 bytes, then up to three parts:
// text, header, footer, "$PAGINA$" standing for the page number), files of any
// other version (a 5-byte header, then the document, on an A4 page) and models
// saved as bare HTML or RTF with no header at all.

#include "platform/text/TextDocument.h"

#include <QByteArray>
#include <QString>

class QTextCursor;

namespace text {

// The caller's page record, filled by reads and writes of one document.
struct PageRecord {
  quint8 status = 0;
  quint8 kind = 0;
  qint32 left = 0, top = 0, right = 0, bottom = 0, height = 0, width = 0;
  quint8 reserved[2] = {0, 0};
  qint32 version = 0;
  quint8 flag = 0;
  qint32 parts = 0;
};

inline constexpr qint32 RovivVersion = 700;
inline constexpr qint32 RovivOldVersion = 23;
inline constexpr int RovivHeaderSize = 32;
inline constexpr int RovivRecordSize = 27;

// The file's bytes; the record takes version 700, the flag, kind 1 and the page.
QByteArray writeRoviv(const TextDocument& document, quint8 flag, PageRecord& record);

struct RovivResult {
  bool ok = false;
  QString error;
};

// Reads a ROVIV file's bytes into the document (the body replaced, or inserted at
// `at`). A document part that is not ours (the native data of other programs)
// is refused with the reason.
RovivResult readRoviv(const QByteArray& data, TextDocument& document, PageRecord& record, QTextCursor* at = nullptr);

}  // namespace text
