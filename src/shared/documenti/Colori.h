#pragma once
// Colours as the archive stores them: Windows colour values, red in the low byte.

#include <QColor>

namespace shared {

QColor ColoreDaWindows(qint64 valore);
qint64 ColoreWindows(const QColor& colore);

}  // namespace shared
