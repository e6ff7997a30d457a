#pragma once
// Signing out from the File menu and in again as another user, through the user
// driver: the login page's fields typed, the lost-password question of a user with
// no e-mail declined, "Accedi" clicked.
#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace amministrazione {

// "Disconnetti utente": true once the login page takes a sign-in again.
inline bool Disconnetti(testsupport::Utente& u, shell::MainForm& f) {
  return u.menu({QStringLiteral("File"), QStringLiteral("Disconnetti utente")}) &&
         testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0 && f.ButtonLOGIN->isEnabled(); });
}

// The user and password typed on the login page; true once the main page is up.
inline bool AccediCome(testsupport::Utente& u, shell::MainForm& f, const QString& login, const QString& password) {
  if (!u.compila(QStringLiteral("Utente:"), login) || !u.compila(QStringLiteral("Password:"), password, false)) return false;
  u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  return u.clicca(QStringLiteral("Accedi")) &&
         testsupport::attendiFinche(
             [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000) &&
         u.attendiRisposte();
}

}  // namespace amministrazione
