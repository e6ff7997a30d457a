#include "shared/moduli/ErroriCampo.h"

#include "shared/dati/Messaggi.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace shared {

void SegnalaErroreCampo(QWidget* editor, const QString& errore) {
  if (editor && editor->property(ProprietaErroreSegnalato).toBool()) return;
  if (editor) editor->setProperty(ProprietaErroreSegnalato, true);
  MessaggioErrore(errore.isEmpty() ? QStringLiteral("Il valore scritto non può essere registrato") : errore);
  if (!editor) return;
  // The focus is moving on as this is said: put it back once it has.
  QPointer<QWidget> w(editor);
  QTimer::singleShot(0, editor, [w] {
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w.data())) e->selectAll();
  });
}

}  // namespace shared
