/*
 * Asks for one text through a modal box or, while the responder is active, takes the answer from a
 * queue. The queue, the recorded captions and the switch live in one static state shared by the
 * whole process, so whatever a run leaves behind is seen by the next until azzera or disattiva.
 */
#include "shared/dialoghi/Input.h"

#include "shared/dati/Globali.h"

#include <QInputDialog>
#include <QQueue>

namespace shared {

namespace {
struct Stato {
  bool attivo = false;
  // An entry without a value stands for Cancel.
  QQueue<std::optional<QStringList>> risposte;
  QStringList titoli;
};
Stato& stato() {
  static Stato s;
  return s;
}
}  // namespace

void RisponditoreInput::attiva() { stato().attivo = true; }
void RisponditoreInput::disattiva() {
  azzera();
  stato().attivo = false;
}
bool RisponditoreInput::attivo() { return stato().attivo; }
void RisponditoreInput::accoda(const QStringList& valori) { stato().risposte.enqueue(valori); }
void RisponditoreInput::accodaAnnulla() { stato().risposte.enqueue(std::nullopt); }
// The caption is recorded even when the queue is empty and the box counts as cancelled.
std::optional<QStringList> RisponditoreInput::prossima(const QString& titolo) {
  stato().titoli.append(titolo);
  if (stato().risposte.isEmpty()) return std::nullopt;
  return stato().risposte.dequeue();
}
const QStringList& RisponditoreInput::titoli() { return stato().titoli; }
void RisponditoreInput::azzera() {
  stato().risposte.clear();
  stato().titoli.clear();
}

std::optional<QString> ChiediTesto(const QString& titolo, const QString& domanda, const QString& iniziale) {
  if (RisponditoreInput::attivo()) {
    const auto r = RisponditoreInput::prossima(titolo);
    if (!r) return std::nullopt;
    return r->value(0);
  }
  bool ok = false;
  QWidget* padre = MainForm() ? MainForm()->finestra : nullptr;
  const QString t = QInputDialog::getText(padre, titolo, domanda, QLineEdit::Normal, iniziale, &ok);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace shared
