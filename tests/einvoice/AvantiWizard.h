#pragma once
// A page of the e-invoice wizard left by "Avanti", as a person does it.
#include "support/Utente.h"

#include <QWizard>
#include <gtest/gtest.h>

namespace prova {

// "Avanti" with the message the page keeps the user with (none: the page lets him on);
// the id of the page shown after it, -1 when no wizard is the active window.
inline int AvantiNelWizard(testsupport::Utente& u, const QString& messaggio = {}) {
  if (!messaggio.isEmpty()) u.rispondi(QStringLiteral("OK"), messaggio);
  u.clicca(QStringLiteral("Avanti"));
  if (!messaggio.isEmpty()) {
    EXPECT_TRUE(u.attendiRisposte()) << messaggio.toStdString() << "\n" << u.messaggi().join(QLatin1Char('|')).toStdString();
  }
  auto* w = qobject_cast<QWizard*>(u.finestra());
  return w ? w->currentId() : -1;
}

}  // namespace prova
