#include "printing/designer/ImmaginiDesigner.h"

#include "platform/db/Query.h"
#include "printing/designer/ImportaDXF.h"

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
  if (estensione == QLatin1String("DXF") || estensione == QLatin1String("DWG")) {
    // The capture dialog says itself what went wrong; a cancelled capture stores nothing.
    QImage disegno;
    if (!EseguiImportaDXF(file, &disegno, kLarghezzaMassima)) return rifiuta(QString());
    QBuffer b(bmp);
    b.open(QIODevice::WriteOnly);
    return disegno.save(&b, "BMP") || rifiuta(QStringLiteral("Impossibile convertire il disegno %1").arg(QFileInfo(file).fileName()));
  }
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

QByteArray LogoIntestazione(db::Session& dati, QString* errore) {
  return db::scalar(dati, QStringLiteral("SELECT FIGURA FROM INTESTAZIONE"), {}, errore).toByteArray();
}

}  // namespace printing
