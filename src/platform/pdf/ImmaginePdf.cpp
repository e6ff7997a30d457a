/*
 * Turns a picture into a one-page PDF as large as the picture itself. The overload that takes a
 * path decodes the file and derives its dots per inch, then leaves the writing to the one that
 * takes a picture in memory. Output goes through QSaveFile, so a failure before the commit leaves
 * a file already at the target untouched.
 */
#include "platform/pdf/DocumentoPdf.h"

#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace pdf {

bool immagineInPdf(const QString& immagine, const QString& pdf, QString* errore) {
  QImageReader lettore(immagine);
  lettore.setAutoTransform(true);
  const QImage img = lettore.read();
  if (img.isNull()) {
    if (errore) *errore = QStringLiteral("Impossibile leggere l'immagine %1: %2").arg(immagine, lettore.errorString());
    return false;
  }
  const int dpm = img.dotsPerMeterX();
  // Whole dots per metre lose a little, and rounding restores the usual value: 11811 / 39.370079 =
  // 299.999, hence 300. The floor of 1 keeps a tiny resolution from rounding to 0, which the other
  // overload rejects.
  return immagineInPdf(img, dpm > 0 ? std::max(1.0, std::round(dpm / 39.370079)) : 72.0, pdf, errore);
}

bool immagineInPdf(const QImage& img, double dpi, const QString& pdf, QString* errore) {
  if (img.isNull() || dpi <= 0) {
    if (errore) *errore = QStringLiteral("Immagine non valida");
    return false;
  }
  // The page is the picture's physical size: pixels over its resolution.
  const QSizeF mm(img.width() / dpi * 25.4, img.height() / dpi * 25.4);
  QSaveFile uscita(pdf);
  if (!uscita.open(QIODevice::WriteOnly)) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(pdf, uscita.errorString());
    return false;
  }
  {
    // The writer and painter live in their own block so that both are finished with the file
    // before it is committed.
    QPdfWriter writer(&uscita);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Quorlen"));
    const bool orizzontale = mm.width() > mm.height();
    // QPageSize is given upright and the orientation turns it: 254 x 169.33 mm goes in as 169.33 x
    // 254 with Landscape. ExactMatch stops Qt from snapping to a standard size close by.
    writer.setPageLayout(QPageLayout(QPageSize(orizzontale ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                                               QPageSize::ExactMatch),
                                     orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (errore) *errore = QStringLiteral("Impossibile creare il PDF %1").arg(pdf);
      return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), img);
    painter.end();
  }
  if (!uscita.commit()) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(pdf, uscita.errorString());
    return false;
  }
  return true;
}

}  // namespace pdf
