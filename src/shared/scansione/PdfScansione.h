#pragma once
// The PDF of a scan: each page picture on an A4 upright page of its own, shrunk to
// fit and centred on whole millimetres, stored as JPEG at the chosen quality, and
// the file saved under the first free numbered name of the destination folder
// ("DOCUMENTO 001.PDF", "SCANSIONE 002.PDF").

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace shared {

inline constexpr double LarghezzaA4Mm = 210;
inline constexpr double AltezzaA4Mm = 297;
// Page pictures of one scan beyond this many are not taken.
inline constexpr int MassimoPagineScansione = 150;

// Where the picture goes on its A4 page, in millimetres from the top-left corner:
// its size from its resolution (72 dpi when it stores none), shrunk in proportion to
// fit 210 by 297, its left and top edges (210 - w) / 2 and (297 - h) / 2 cut to
// whole millimetres.
QRectF PosizioneSuA4(const QImage& pagina);

// The first name `radice` + nnn + ".PDF" (nnn from 001; longer numbers written whole)
// that no file of the folder holds, letters compared without regard to case.
QString PrimoNomeScansioneLibero(const QString& cartella, const QString& radice);

// The pictures (page files, in their order) into one PDF of as many A4 pages, saved
// in `cartella` under the first free name; its path, or empty with the reason in
// *errore (an empty list writes nothing and gives no error). `qualita` is the JPEG
// quality, 1 to 100.
QString CreaPdfScansione(const QStringList& pagine, const QString& cartella, const QString& radice, int qualita,
                         QString* errore = nullptr);

}  // namespace shared
