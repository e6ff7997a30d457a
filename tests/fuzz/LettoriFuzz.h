#pragma once
// One entry per reader of outside files, for the fuzz targets and for the test that
// replays their stored inputs: the bytes are written where the reader expects a file
// of its kind, read to the end, and the reader's error (empty when it read them) is
// returned. Nothing here writes to an archive.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fuzz {

// The readers by name, as the corpus folders are named: "dbf", "paradox", "mdb",
// "dxf", "testo", "kopr", "pacchetto", "omi", "fatturapa", "icalendar".
QStringList Lettori();
// False when `lettore` names no reader. `errore` gets what the reader reported.
bool LeggiIngresso(const QString& lettore, const QByteArray& dati, QString* errore);

}  // namespace fuzz
