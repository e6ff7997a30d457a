#include "shared/moduli/ErroriCampo.h"

#include "shared/dati/AvvisiRinviati.h"
#include "shared/dati/Messaggi.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace shared {

bool ErroreCampoInCorso(const QObject* editor) { return RifiutoInCorso(editor); }

void SegnalaErroreCampo(QWidget* editor, const QString& errore) {
  const QString testo = errore.isEmpty() ? QStringLiteral("Il valore scritto non può essere registrato") : errore;
  if (editor) {
    if (editor->property(ProprietaErroreSegnalato).toBool() || ErroreCampoInCorso(editor)) return;
    editor->setProperty(ProprietaErroreSegnalato, true);
  }
  DiDopoLEvento(editor, [testo] { MessaggioErrore(testo); });
}

}  // namespace shared
