// One libFuzzer target per reader: QUORLEN_LETTORE names it.
#include "LettoriFuzz.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Drawings measure their texts: a font needs the GUI application.
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  QString errore;
  if (!fuzz::LeggiIngresso(QStringLiteral(QUORLEN_LETTORE),
                           QByteArray(reinterpret_cast<const char*>(dati), qsizetype(n)), &errore))
    std::abort();
  return 0;
}
