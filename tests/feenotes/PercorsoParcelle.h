#pragma once
// The fee notes' window tests: signed in on the demonstration archive (see
// DallAccesso), with the studio's way of making a new document.
#include "digitazione/DallAccesso.h"

#include <QToolBar>

namespace prova {

class PercorsoParcelle : public DallAccesso {
 protected:
  // "Appendi" on the main toolbar over a register: the creation wizard with no content,
  // the client of that surname taken from the subjects' archive (none when empty); true
  // once the new document's editor shows.
  bool appendi(const QString& titoloWizard, const QString& cliente = {}) {
    u.quandoAppare(
        [&] {
          u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("VUOTA"));
          if (cliente.isEmpty()) {
            u.rispondi(QStringLiteral("Sì"), QStringLiteral("Non è stato inserito il nominativo del cliente"));
          } else {
            u.quandoAppare(
                [&] {
                  u.fotografa(QStringLiteral("scelta-cliente"));
                  QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
                  if (g) u.doppioClicCella(g, u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), cliente));
                },
                QStringLiteral("Selezione soggetto"));
            u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti"));
          }
          u.clicca(QStringLiteral("OK"));
        },
        titoloWizard);
    return u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) && u.attendiRisposte() &&
           righeDellaParcella() != nullptr;
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
};

}  // namespace prova
