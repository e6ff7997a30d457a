#pragma once
// Reading and writing TextDocuments by format: plain text, HTML, RTF, Word (as RTF,
// or converted by LibreOffice when the file is a binary Word document and the
// converter is installed), PDF (save only) and the program's ROVIV documents.
// The format is chosen by the caller; formatForFileName gives the one a file name
// asks for by its last three letters, in any case.

#include "platform/text/TextDocument.h"

#include <QByteArray>
#include <QString>

class QTextCursor;

namespace text {

// The surface's own numbers.
enum class Format { PlainText = 1, Native = 3, Html = 4, Rtf = 5, Word = 9, Pdf = 12 };

// "RTF", "HTM"/"TML", "TXT", "DOC", "PDF" by the name's last three letters; anything
// else (".ROVIV", no extension) the ROVIV format.
Format formatForFileName(const QString& fileName);

struct LoadResult {
  bool ok = false;
  QString error;                       // the reason, for the user's message details
  PageSetup page{0, 0, 0, 0, 0, 0};    // the page values the file carried, 0 where none
  qsizetype end = 0;                   // offset behind the data read
};

// Reads bytes of the given format (not ROVIV) into the document, replacing the body
// or inserting at `at`.
LoadResult loadBytes(const QByteArray& data, Format format, TextDocument& document, QTextCursor* at = nullptr,
                     qsizetype offset = 0);

// Plain text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodePlainText(const QByteArray& data);

// The bytes of a save in that format (not PDF, not ROVIV); Word is written as RTF.
QByteArray saveBytes(const TextDocument& document, Format format);

// The document laid out on its pages, with header and footer and page numbers.
bool writePdf(const TextDocument& document, const QString& file, QString* error);

// A binary Word file turned into RTF by "soffice --headless --convert-to rtf",
// run with an argument list on a copy in a private folder, within `timeoutMs`.
// False with the reason when LibreOffice is missing or the conversion fails.
bool convertWordToRtf(const QString& file, QByteArray* rtf, QString* error, int timeoutMs = 60000);
bool isBinaryWord(const QByteArray& data);

// Writes bytes to a file in one go (a temporary beside it, renamed over it).
bool writeFile(const QString& file, const QByteArray& data, QString* error);

}  // namespace text
