/*
 * Packs and unpacks colour numbers: red 255, green 128, blue 0 is 255 + 128 * 256 = 33023.
 */
#include "shared/documenti/Colori.h"

namespace shared {

QColor ColoreDaWindows(qint64 valore) {
  const quint32 v = quint32(valore);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint64 ColoreWindows(const QColor& colore) {
  return qint64(colore.red()) | (qint64(colore.green()) << 8) | (qint64(colore.blue()) << 16);
}

}  // namespace shared
