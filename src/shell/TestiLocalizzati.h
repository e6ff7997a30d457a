#pragma once
// The Italian texts that replace the toolkit's own (buttons, editors, the empty-grid
// notice, the agenda's field captions). Installed once at start-up.

#include <QString>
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

// The caption of a main-window command, toolbar button or print sub-menu, by its
// object name ("btnStampaScheda" reads "Stampa scheda soggetto"); empty for a name
// that has none. No caption is ever made out of an object name.
QString TestoComando(const QString& nome);

}  // namespace shell
