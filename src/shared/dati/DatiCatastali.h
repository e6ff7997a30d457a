#pragma once
// Cadastral identifiers as running text: the linked parcels of a property, which
// the practice form, the visura import and the prints all write the same way.

#include <QString>

namespace shared {

// "graffato ai mappali foglio 12/345 sub. 6 e foglio 12/346" from the parcel rows
// (CR LF between rows, tabs between sheet, parcel and sub).
QString DescriviDatiCatastali(const QString& righe);

}  // namespace shared
