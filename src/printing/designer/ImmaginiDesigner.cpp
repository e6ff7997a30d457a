#include "printing/designer/ImmaginiDesigner.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cmath>

namespace printing {

namespace {
constexpr int kLarghezzaMassima = 800;
constexpr int kPuntiPerMetro96Dpi = 3780;  // 96 dpi
}  // namespace

bool ImmagineElementoDaFile(const QString& file, QByteArray* bmp, QString* errore) {
  const QString estensione = QFileInfo(file).suffix().toUpper();
  auto rifiuta = [&](const QString& motivo) {
    if (errore) *errore = motivo;
    return false;
  };
  if (estensione == QLatin1String("DWG"))
    return rifiuta(QStringLiteral("Errore durante l'apertura del file DWG: formato non supportato, salvare il disegno in formato DXF"));
  if (estensione == QLatin1String("DXF"))
    return rifiuta(QStringLiteral("L'importazione dei disegni DXF non è ancora disponibile in questa versione del programma"));
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return rifiuta(QStringLiteral("Impossibile leggere il file %1").arg(file));
  const QByteArray byte = f.readAll();
  QImage immagine;
  const QByteArray formato = estensione == QLatin1String("BMP") ? QByteArray("BMP") : QByteArray("JPEG");
  if ((estensione != QLatin1String("BMP") && estensione != QLatin1String("JPG") && estensione != QLatin1String("JPEG")) ||
      !immagine.loadFromData(byte, formato.constData()))
    return rifiuta(QStringLiteral("Il file %1 non contiene un'immagine leggibile").arg(QFileInfo(file).fileName()));
  if (formato == "BMP") {
    *bmp = byte;
    return true;
  }
  const int larghezza = std::min(immagine.width(), kLarghezzaMassima);
  // The current rounding mode is to nearest, ties to even.
  const int altezza = std::max(1, int(std::nearbyint(double(larghezza) * immagine.height() / immagine.width())));
  QImage bitmap = immagine.scaled(larghezza, altezza, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  const bool risoluzione = immagine.dotsPerMeterX() > 0 && immagine.dotsPerMeterY() > 0;
  bitmap.setDotsPerMeterX(risoluzione ? immagine.dotsPerMeterX() : kPuntiPerMetro96Dpi);
  bitmap.setDotsPerMeterY(risoluzione ? immagine.dotsPerMeterY() : kPuntiPerMetro96Dpi);
  QBuffer b(bmp);
  b.open(QIODevice::WriteOnly);
  return bitmap.save(&b, "BMP") || rifiuta(QStringLiteral("Impossibile convertire l'immagine %1").arg(QFileInfo(file).fileName()));
}

}  // namespace printing
