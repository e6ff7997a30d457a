#pragma once
// The final print of a VAT register, as a studio makes it on the bound book: the
// navigation's "Contabilità ordinaria", whose "Stampe" holds the registers, the
// register's entry, the accounting year the program is on, "Stampa definitiva" ticked,
// the warning confirmed. The registered documents it lists are marked printed there.
#include "shared/dati/FileSistema.h"
#include "support/Utente.h"

#include <QStringList>
#include <QUrl>

namespace prova {

// `voce`: "Stampa registro I.V.A. parcelle emesse ..." or "Stampa registro I.V.A.
// fatture di acquisto ...". True once the register's PDF went to the viewer.
inline bool StampaRegistroIVADefinitiva(testsupport::Utente& u, const QString& voce) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  u.quandoAppare(
      [&u] {
        if (!u.clicca(QStringLiteral("Stampa definitiva"))) return;
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Richiesta operazione di stampa definitiva del Registro I.V.A."));
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa registro I.V.A."));
  const bool fatto = u.clicca(QStringLiteral("Contabilità ordinaria"), u.senzaTesto(QStringLiteral("NavBarMAIN"))) &&
                     u.menu({QStringLiteral("Stampe"), voce}) && u.attendiRisposte();
  shared::ImpostaApritoreUrl({});
  return fatto && aperti.size() == 1;
}

}  // namespace prova
