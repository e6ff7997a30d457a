#pragma once
// The picture of an image element, as the designers store it: the bytes of a BMP
// file. A JPEG becomes a bitmap at most 800 units wide (its height in proportion,
// rounded half to even) keeping its resolution, 96 dpi when it has none, so the
// printed picture is never skipped; a BMP is stored byte for byte. A DXF drawing
// goes through the capture dialog, 800 wide at 96 dpi.

#include <QByteArray>
#include <QString>

namespace db {
class Session;
}

namespace printing {

// False, with the reason for the user, when the file gives no picture; nothing is stored then.
// The reason is empty when the user cancelled a drawing's capture or its dialog already said why.
bool ImmagineElementoDaFile(const QString& file, QByteArray* bmp, QString* errore = nullptr);

// The letterhead's logo (INTESTAZIONE.FIGURA) as an image element takes it when AUTOLOGO
// is set; empty when the studio has none, or when it cannot be read (the reason in *errore).
QByteArray LogoIntestazione(db::Session& dati, QString* errore = nullptr);

}  // namespace printing
