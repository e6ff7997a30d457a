/*
 * Offers to reconnect when the data session reports its connection lost, and closes the archive
 * through DisconnettiUtente if the user declines or the attempt fails.
 */
#include "shell/Riconnessione.h"

#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "shell/MenuStrumenti.h"

#include <QPointer>

namespace shell {

void PreparaRiconnessione(MainForm& f) {
  // The notice can outlive the window; the QPointer turns null once the window is destroyed, so a
  // late call does nothing.
  QPointer<MainForm> finestra(&f);
  f.dati().SessionDATA.setConnectionLostNotice([finestra](const QString&) {
    if (finestra) OffriRiconnessione(*finestra);
  });
}

bool OffriRiconnessione(MainForm& f) {
  db::Session& s = f.dati().SessionDATA;
  // With no loss recorded there is no prompt, and the result just tells whether the session is
  // open.
  if (!s.connectionLost()) return s.isOpen();
  // The change that was being written when the server went is named; else any change not saved yet.
  const QString persa = s.lostChange();
  const QString perso = persa.isEmpty() ? QStringLiteral("Le modifiche non ancora salvate non sono state scritte.")
                                        : QStringLiteral("Non è stata scritta ") + persa + QLatin1Char('.');
  const bool riprova = shared::ChiediConferma(
      QStringLiteral("Connessione al server del database interrotta\r\n\r\n") + perso + QStringLiteral(" Ricollegarsi al server?"),
      shared::Pulsante::Yes);
  QString errore;
  // A refusal skips reconnect and the error message, then falls through to the same sign-out as a
  // failed attempt.
  if (riprova && s.reconnect(&errore)) return true;
  if (riprova)
    shared::MessaggioErrore(QStringLiteral("Impossibile ricollegarsi al server del database: l'archivio viene chiuso."), errore);
  DisconnettiUtente(f);
  return false;
}

}  // namespace shell
