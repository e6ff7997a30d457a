/*
 * Changes the kind, the practice and the linked record of an entry's link together, asking the
 * user before one kind replaces another. Moving to a different practice, typed or picked, drops
 * the linked record. The pickers are service slots looked up at each call, and an empty slot
 * returns false with nothing changed. The const methods read the same three values to tell the
 * editors what to show.
 */
#include "agenda/editor/LegameAttivita.h"

#include "agenda/ServiziAgenda.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"

namespace agenda {

bool LegameAttivita::praticaModificabile() const {
  return tipo == 0 || tipo == TipoLinkIter || (tipo == TipoLinkRegistro && pratica > 0);
}

bool LegameAttivita::mostraPrestazioni() const { return pratica > 0 && tipo != TipoLinkRegistro; }

// With an open practice field the first operand is already true, so the question appears only for
// a closed one.
bool LegameAttivita::confermaCambioTipo() const {
  return praticaModificabile() ||
         shared::ChiediConferma(QStringLiteral("L'evento non è associato ad una pratica. Cambiare la tipologia di collegamento?"));
}

bool LegameAttivita::escePratica(const QString& testo) {
  const QString codiceArchivio = testo.trimmed();
  if (codiceArchivio.isEmpty()) {
    pratica = 0;
    link = 0;
    return true;
  }
  if (!confermaCambioTipo()) return false;
  const qint64 trovata = shared::PraticaDaArchivio(codiceArchivio);
  if (trovata <= 0) {
    shared::MostraMessaggio(QStringLiteral("Codice archivio pratica non trovato: ") + testo);
    pratica = 0;
  } else if (trovata != pratica) {
    // Retyping the current practice's code keeps the linked record; only a different practice
    // resets it. Kind 4 stays, any other kind becomes the step kind.
    pratica = trovata;
    link = 0;
    if (tipo != TipoLinkRegistro) tipo = TipoLinkIter;
  }
  return true;
}

bool LegameAttivita::scegliPratica() {
  const auto& picker = shared::ServiziAree::registroPratiche().registroPratiche;
  if (!picker || !confermaCambioTipo()) return false;
  const qint64 scelta = picker(tipo == TipoLinkRegistro || tipo == TipoLinkIter ? pratica : 0, 0, false, true);
  if (scelta <= 0 || scelta == pratica) return false;
  if (!(tipo == TipoLinkRegistro && pratica > 0)) tipo = TipoLinkIter;
  pratica = scelta;
  link = 0;
  return true;
}

bool LegameAttivita::associaIter() {
  const auto& picker = shared::ServiziAree::registroPratiche().selezionaIter;
  if (!picker) return false;
  if (tipo != 0 && tipo != TipoLinkIter && !shared::ChiediConfermaOK(QStringLiteral("Cambiare la tipologia di collegamento?")))
    return false;
  link = picker(pratica, false, 0, false, false);
  tipo = TipoLinkIter;
  return true;
}

bool LegameAttivita::associaRegistro(const std::function<qint64()>& inserisci) {
  QString domanda;
  if (tipo == 0 || tipo == TipoLinkRegistro) domanda = QStringLiteral("Inserire un nuovo record nel registro contatti?");
  else if (tipo == TipoLinkIter)
    domanda = QStringLiteral("Cambiare la tipologia di collegamento ed inserire un nuovo record nel registro contatti?");
  // A kind other than 0, 4 and 6 leaves the question empty and stops here. `inserisci` runs after
  // the consent, so a refusal creates no register entry.
  if (domanda.isEmpty() || !shared::ChiediConfermaOK(domanda)) return false;
  const qint64 voce = inserisci ? inserisci() : 0;
  if (voce <= 0) return false;
  tipo = TipoLinkRegistro;
  link = voce;
  return true;
}

bool LegameAttivita::eliminaCollegamento() {
  if (tipo != 0 && !shared::ChiediConfermaOK(QStringLiteral("Eliminare il collegamento corrente?"))) return false;
  link = 0;
  return true;
}

QString LegameAttivita::codice() const {
  // Link 12 reads "REG.12" for kind 4 and "ITER.12" for any other kind.
  if (link < 1) return {};
  return (tipo == TipoLinkRegistro ? QStringLiteral("REG.") : QStringLiteral("ITER.")) + QString::number(link);
}

QString LegameAttivita::descrizione() const {
  if (tipo <= 0 || (link <= 0 && pratica <= 0)) return {};
  return shared::DescrizioneCollegamento(tipo, link, pratica);
}

}  // namespace agenda
