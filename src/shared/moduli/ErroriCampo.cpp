#include "shared/moduli/ErroriCampo.h"

#include "shared/dati/AvvisiRinviati.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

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

namespace {

// Says `dire` once the event is over and gives the focus back to the editor; at once
// under the scripted answers, which run no event loop.
void dopoLEvento(const QPointer<QWidget>& w, const std::function<void()>& dire) {
  if (!w || RisponditoreMessaggi::attivo()) {
    dire();
    // The focus is moving on as this is said: put it back once it has.
    if (w) QTimer::singleShot(0, w, [w] { riprendi(w); });
    return;
  }
  w->setProperty(ProprietaErroreInCorso, true);
  QTimer::singleShot(0, qApp, [w, dire] {
    dire();
    riprendi(w);
  });
}

}  // namespace

void SegnalaErroreCampo(QWidget* editor, const QString& errore) {
  // Guarded before anything can run: the editor may not outlive the box.
  const QPointer<QWidget> w(editor);
  const QString testo = errore.isEmpty() ? QStringLiteral("Il valore scritto non può essere registrato") : errore;
  if (w) {
    if (w->property(ProprietaErroreSegnalato).toBool() || ErroreCampoInCorso(w)) return;
    w->setProperty(ProprietaErroreSegnalato, true);
  }
  dopoLEvento(w, [testo] { MessaggioErrore(testo); });
}

void SegnalaRifiutoCella(QWidget* editor, QList<AvvisoRinviato> avvisi) {
  if (avvisi.isEmpty()) return;
  const QPointer<QWidget> w(editor);
  if (ErroreCampoInCorso(w)) return;  // already being said
  dopoLEvento(w, [avvisi] {
    for (const AvvisoRinviato& a : avvisi) RaccoltaAvvisi::mostra(a);
  });
}

}  // namespace shared
