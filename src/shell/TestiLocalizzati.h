#pragma once
// The Italian texts that replace the toolkit's own (buttons, editors, the empty-grid
// notice, the agenda's field captions). Installed once at start-up.

#include <QTranslator>

class QCoreApplication;

namespace shell {

class TraduttoreTestiPacchetto : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

// Loads Qt's own Italian translation (when installed) and ours on top of it.
void InstallaTestiItaliani(QCoreApplication& app);

}  // namespace shell
