/*
 * Turns page picture files into one PDF held in memory, then saves it under a free numbered name.
 * A page that cannot be read, encoded or added ends the work before a name is chosen, so no file
 * is written for it.
 */
#include "shared/scansione/PdfScansione.h"

#include "platform/pdf/DocumentoPdf.h"
#include "shared/documenti/ImmaginiPdf.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSet>
#include <cmath>

namespace shared {

// A picture of 100 by 150 mm already fits: left is 110 / 2 = 55, top is 147 / 2 = 73.5, cut to 73.
QRectF PosizioneSuA4(const QImage& pagina) {
  double w = LarghezzaBitmapMm(pagina);
  double h = AltezzaBitmapMm(pagina);
  AdattaDimensioni(w, h, LarghezzaA4Mm, AltezzaA4Mm);
  return {std::trunc((LarghezzaA4Mm - w) / 2), std::trunc((AltezzaA4Mm - h) / 2), w, h};
}

QString PrimoNomeScansioneLibero(const QString& cartella, const QString& radice) {
  QSet<QString> presenti;
  // Hidden and system files count as well, so their names are not taken for free ones.
  for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System)) presenti.insert(f.toUpper());
  for (int n = 1;; ++n) {
    const QString nome = radice + QStringLiteral("%1.PDF").arg(n, 3, 10, QLatin1Char('0'));
    if (!presenti.contains(nome.toUpper())) return QDir(cartella).filePath(nome);
  }
}

QString CreaPdfScansione(const QStringList& pagine, const QString& cartella, const QString& radice, int qualita,
                         QString* errore) {
  if (pagine.isEmpty()) return {};
  pdf::DocumentoPdf documento;
  documento.creaVuoto();
  for (const QString& file : pagine) {
    const QImage img = CaricaBitmapDaFile(file);
    if (img.isNull()) {
      if (errore) *errore = QStringLiteral("Impossibile leggere l'immagine %1").arg(QDir::toNativeSeparators(file));
      return {};
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    // Out-of-range values are pulled in: 0 becomes 1, 250 becomes 100.
    scrittore.setQuality(std::clamp(qualita, 1, 100));
    // 8-bit grey pages stay single-channel; other formats become RGB without transparency.
    const QImage campioni =
        img.format() == QImage::Format_Grayscale8 ? img : img.convertToFormat(QImage::Format_RGB888);
    if (!scrittore.write(campioni)) {
      if (errore) *errore = QStringLiteral("Impossibile convertire l'immagine in JPEG: ") + scrittore.errorString();
      return {};
    }
    const QRectF r = PosizioneSuA4(img);
    const int pagina = documento.aggiungiPagina(LarghezzaA4Mm, AltezzaA4Mm);
    QString motivo;
    // The y passed is measured from the bottom of the page: a top edge of 73 becomes 297 - 73 =
    // 224. Page number 0 is treated as a failure.
    if (pagina == 0 ||
        !documento.disegnaJpeg(pagina, jpeg, r.left(), AltezzaA4Mm - r.top(), r.width(), r.height(), &motivo)) {
      if (errore) *errore = QStringLiteral("Impossibile aggiungere la pagina al PDF: ") + motivo;
      return {};
    }
  }
  const QString nome = PrimoNomeScansioneLibero(cartella, radice);
  if (!documento.salva(nome, errore)) return {};
  return nome;
}

}  // namespace shared
