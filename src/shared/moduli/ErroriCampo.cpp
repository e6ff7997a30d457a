#include "shared/moduli/ErroriCampo.h"

#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace shared {

namespace {

constexpr const char* ProprietaErroreInCorso = "_erroreInCorso";

// The focus back in the editor, its text selected to be typed over.
void riprendi(const QPointer<QWidget>& w) {
  if (!w) return;
  w->setProperty(ProprietaErroreInCorso, QVariant());
  w->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(w.data())) e->selectAll();
}

}  // namespace

bool ErroreCampoInCorso(const QObject* editor) {
  return editor && editor->property(ProprietaErroreInCorso).toBool();
}

void SegnalaErroreCampo(QWidget* editor, const QString& errore) {
  // Guarded before anything can run: the editor may not outlive the box.
  const QPointer<QWidget> w(editor);
  const QString testo = errore.isEmpty() ? QStringLiteral("Il valore scritto non può essere registrato") : errore;
  if (w) {
    if (w->property(ProprietaErroreSegnalato).toBool() || ErroreCampoInCorso(w)) return;
    w->setProperty(ProprietaErroreSegnalato, true);
  }
  if (!w || RisponditoreMessaggi::attivo()) {
    // No editor to keep, or a scripted answer that runs no event loop: said at once.
    MessaggioErrore(testo);
    // The focus is moving on as this is said: put it back once it has.
    if (w) QTimer::singleShot(0, w, [w] { riprendi(w); });
    return;
  }
  w->setProperty(ProprietaErroreInCorso, true);
  QTimer::singleShot(0, qApp, [w, testo] {
    MessaggioErrore(testo);
    riprendi(w);
  });
}

}  // namespace shared
