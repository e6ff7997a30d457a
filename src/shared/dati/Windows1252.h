#pragma once
// Text for the single-byte files of outside parties (the land agency's import
// files, the revenue agency's fixed records): Windows-1252, by a table of our own
// so that the result never depends on the codecs the machine happens to have.
// A character the code page cannot hold becomes its base letter ("ő" -> "o"),
// else a blank: one byte per character, so fixed-width fields keep their width.

#include <QByteArray>
#include <QString>

namespace shared {

// The byte of one character (a Unicode code point); 0 when the code page has none.
unsigned char ByteWindows1252(char32_t carattere);
// The whole text, one byte per code point.
QByteArray CodificaWindows1252(const QString& testo);
QString DecodificaWindows1252(const QByteArray& byte);

}  // namespace shared
