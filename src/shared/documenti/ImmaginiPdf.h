#pragma once
// Pictures measured for the page and the two PDF operations the areas share:
// a picture made into a one-page PDF, and the positioned text of a PDF.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace shared {

// A picture from its file bytes (BMP, PNG, JPEG ...) with the resolution it
// stores, or none (0) when it stores none; Qt alone would give any picture
// the screen's.
QImage CaricaBitmap(const QByteArray& dati);
QImage CaricaBitmapDaFile(const QString& file);

int RisoluzioneBitmapDpi(const QImage& bitmap);  // stored pixels per metre / 39.370079, rounded; 72 without
double LarghezzaBitmapMm(const QImage& bitmap);
double AltezzaBitmapMm(const QImage& bitmap);

// Shrinks the size into the bounds keeping its proportions; a bound of 0 or less is ignored.
void AdattaDimensioni(double& larghezza, double& altezza, double larghezzaMassima, double altezzaMassima);

// The path of a new one-page PDF holding the picture, beside it with the
// extension ".PDF" in place of its own; with `eliminaOrigine` the picture is
// then deleted. Empty, after an error message, when it cannot be made (the
// picture is then kept).
QString ConvertiInPDF(const QString& immagine, bool eliminaOrigine);

// The text of every page, each preceded by a line break, one text run per
// line: position first, the text last in double quotes. Empty when the file
// cannot be read.
QString EstraiTestoPDF(const QString& file);

}  // namespace shared
