#pragma once
// The picture of an image element, as the designers store it: the bytes of a BMP
// file. A JPEG becomes a bitmap at most 800 units wide (its height in proportion,
// rounded half to even) keeping its resolution, 96 dpi when it has none, so the
// printed picture is never skipped; a BMP is stored byte for byte.

#include <QByteArray>
#include <QString>

namespace printing {

// False, with the reason for the user, when the file gives no picture; nothing is stored then.
bool ImmagineElementoDaFile(const QString& file, QByteArray* bmp, QString* errore = nullptr);

}  // namespace printing
