/*
 * Reads pictures together with the resolution their bytes store, turns pixels into dots per inch
 * and millimetres, and makes a one-page PDF from a picture. CaricaBitmap tags the image when the
 * file gives no resolution, and RisoluzioneBitmapDpi reads that tag back, so both must use the
 * same text key. The millimetre functions and ConvertiInPDF take their scale from
 * RisoluzioneBitmapDpi.
 */
#include "shared/documenti/ImmaginiPdf.h"

#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Messaggi.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>

namespace shared {

namespace {

// Pixels per metre as the file stores them; -1 when the format was not recognised.
int densitaMemorizzata(const QByteArray& d) {
  const auto u32le = [&](int i) { return qFromLittleEndian<quint32>(d.constData() + i); };
  const auto u32be = [&](int i) { return qFromBigEndian<quint32>(d.constData() + i); };
  const auto u16be = [&](int i) { return qFromBigEndian<quint16>(d.constData() + i); };
  if (d.size() >= 42 && d.startsWith("BM")) return int(u32le(38));
  if (d.size() >= 16 && d.startsWith("\x89PNG\r\n\x1a\n")) {
    // Each PNG chunk is length (4), type (4), data (n) and checksum (4), hence the step of 12 + n.
    // The pHYs chunk must come before IDAT, so the search ends there.
    for (int i = 8; i + 12 <= d.size();) {
      const quint32 n = u32be(i);
      if (d.mid(i + 4, 4) == "pHYs" && n >= 9 && i + 17 <= d.size())
        return d.at(i + 16) == 1 ? int(u32be(i + 8)) : 0;  // unit 1: per metre
      if (d.mid(i + 4, 4) == "IDAT") break;
      i += 12 + int(n);
    }
    return 0;
  }
  if (d.size() >= 18 && d.startsWith("\xff\xd8") && d.mid(6, 5) == QByteArray("JFIF\0", 5)) {
    const int unita = quint8(d.at(13));
    const int x = u16be(14);
    // 300 dots per inch become 11811 per metre, which RisoluzioneBitmapDpi turns back into 300.
    if (unita == 1) return int(std::lround(x * 39.370079));  // dots per inch
    if (unita == 2) return x * 100;                          // dots per centimetre
    return 0;
  }
  return -1;
}

}  // namespace

QImage CaricaBitmap(const QByteArray& dati) {
  QImage img = QImage::fromData(dati);
  if (img.isNull()) return img;
  // Three outcomes: a positive density replaces Qt's, 0 sets the tag, and a negative one leaves
  // what Qt chose.
  const int dpm = densitaMemorizzata(dati);
  // Qt gives a picture without a resolution the screen's; 0 says "none" here.
  if (dpm == 0) {
    img.setText(QStringLiteral("quorlen-senza-risoluzione"), QStringLiteral("1"));
  } else if (dpm > 0) {
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
  }
  return img;
}

QImage CaricaBitmapDaFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return CaricaBitmap(f.readAll());
}

int RisoluzioneBitmapDpi(const QImage& bitmap) {
  if (bitmap.isNull() || bitmap.text(QStringLiteral("quorlen-senza-risoluzione")) == QLatin1String("1")) return 72;
  const int dpm = bitmap.dotsPerMeterX();
  if (dpm <= 0) return 72;
  return int(std::lround(dpm / 39.370079));
}

double LarghezzaBitmapMm(const QImage& bitmap) {
  const int dpi = RisoluzioneBitmapDpi(bitmap);
  // A density below 20 pixels per metre rounds to 0 dpi, so the test avoids a division by zero.
  // 600 pixels at 300 dpi give 50.8 mm.
  return dpi > 0 ? bitmap.width() / double(dpi) * 25.4 : 0;
}

double AltezzaBitmapMm(const QImage& bitmap) {
  const int dpi = RisoluzioneBitmapDpi(bitmap);
  return dpi > 0 ? bitmap.height() / double(dpi) * 25.4 : 0;
}

void AdattaDimensioni(double& larghezza, double& altezza, double larghezzaMassima, double altezzaMassima) {
  if (larghezza <= 0 || altezza <= 0) return;
  const double q = larghezza / altezza;
  if (larghezzaMassima > 0 && larghezza > larghezzaMassima) {
    larghezza = larghezzaMassima;
    altezza = larghezzaMassima / q;
  }
  // Tests the height already reduced by the width bound: 200 x 100 into 100 x 40 becomes 100 x 50,
  // then 80 x 40. This step only shrinks, so the width bound still holds.
  if (altezzaMassima > 0 && altezza > altezzaMassima) {
    altezza = altezzaMassima;
    larghezza = altezzaMassima * q;
  }
}

QString ConvertiInPDF(const QString& immagine, bool eliminaOrigine) {
  const QFileInfo fi(immagine);
  // Only the last extension is dropped: "a.b.jpg" gives "a.b.PDF".
  const QString pdf = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".PDF");
  const QImage img = CaricaBitmapDaFile(immagine);
  if (img.isNull()) {
    MessaggioErrore(QStringLiteral("Impossibile leggere l'immagine %1").arg(immagine));
    return {};
  }
  QString errore;
  if (!pdf::immagineInPdf(img, RisoluzioneBitmapDpi(img), pdf, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile convertire l'immagine in PDF"), DettagliErrore({pdf, errore}));
    return {};
  }
  if (eliminaOrigine) QFile::remove(immagine);
  return pdf;
}

QString EstraiTestoPDF(const QString& file) { return pdf::testoFile(file, pdf::FormaTesto::Posizioni); }

}  // namespace shared
