#include "shell/Avvio.h"

#include <QApplication>

namespace shell {
int eseguiProgramma(QApplication& app) {
  app.setApplicationName(QStringLiteral("Quorlen"));
  return 0;
}
}  // namespace shell
