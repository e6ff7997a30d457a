#pragma once
// A second user of the studio, as the administrator makes one: "Gestione utenti ..."
// from the File menu, "Nuovo utente" from the list's pop-up with the login typed, the
// rights of `funzione` (its row of the rights grid) cut to the ticks view `v`, change
// `m`, delete `c` and saved; then the administrator signs out and the new user signs
// in with the password the window showed. True once the new user is on the main page.
// With it, the sign-out and the sign-in as a person does them.
#include "shell/MainForm.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace prova {

// "Disconnetti utente" from the File menu: true once the login page takes a sign-in again.
inline bool Disconnetti(testsupport::Utente& u, shell::MainForm& f) {
  return u.menu({QStringLiteral("File"), QStringLiteral("Disconnetti utente")}) &&
         testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0 && f.ButtonLOGIN->isEnabled(); });
}

// The user and password typed on the login page, "Accedi" clicked; true once the main
// page is up. A user without an e-mail is asked for a lost password's address at his
// first sign-in of the run (`primaVolta`): declined.
inline bool AccediCome(testsupport::Utente& u, shell::MainForm& f, const QString& login, const QString& password,
                       bool primaVolta = true) {
  if (!u.compila(QStringLiteral("Utente:"), login) || !u.compila(QStringLiteral("Password:"), password, false)) return false;
  if (primaVolta) u.rispondi(QStringLiteral("No"), QStringLiteral("recupero della password"));
  return u.clicca(QStringLiteral("Accedi")) &&
         testsupport::attendiFinche(
             [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000) &&
         u.attendiRisposte();
}

// The rights of one function as the new user gets them: view, change, delete.
struct Diritti {
  int funzione;
  bool v, m, c;
};

inline bool AccediConDiritti(testsupport::Utente& u, shell::MainForm& f, const QString& login,
                             const std::vector<Diritti>& tagli) {
  QString password;
  bool fatto = false;
  u.quandoAppare(
      [&, login] {
        QWidget* d = u.finestra();
        // A step refused leaves the window to Esc, as a person would, so the test goes on.
        struct Chiusura {
          testsupport::Utente& u;
          QPointer<QWidget> d;
          bool& fatto;
          ~Chiusura() {
            if (!fatto && d && d->isVisible()) u.premi(Qt::Key_Escape);
          }
        } chiusura{u, d, fatto};
        auto* elenco = d->findChild<QListWidget*>(QStringLiteral("GridUTENTI"));
        auto* diritti = d->findChild<QTableWidget*>(QStringLiteral("GridPERMESSI"));
        if (!elenco || !diritti) {
          ADD_FAILURE() << "finestra degli utenti senza elenco o diritti";
          return;
        }
        u.quandoAppare(
            [&u, login] {
              u.scrivi(login);
              u.premi(Qt::Key_Return);
            },
            QStringLiteral("Nuovo utente"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La password di accesso dell'utente"));
        const qsizetype da = u.messaggi().size();
        if (!u.menuContestuale(elenco, elenco->model()->index(0, 0), {QStringLiteral("Nuovo utente")}) || !u.attendiRisposte())
          return;
        const QString detti = u.messaggi().mid(da).join(QLatin1Char('\n'));
        password = QRegularExpression(QStringLiteral(" è: (\\S+)")).match(detti).captured(1);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Abilitare la modifica dei diritti di accesso?"));
        if (!u.menuContestuale(diritti, diritti->model()->index(0, 0), {QStringLiteral("Modifica diritti di accesso")}) ||
            !u.attendiRisposte())
          return;
        for (const Diritti& t : tagli) {
          const int riga = t.funzione - 1;
          const bool voluti[] = {t.v, t.m, t.c};
          // From delete down to view, each tick that must go clicked away.
          for (int col = 3; col >= 1; --col)
            if ((diritti->item(riga, col)->checkState() == Qt::Checked) != voluti[col - 1] &&
                !u.spuntaCella(diritti, diritti->model()->index(riga, col)))
              return;
        }
        if (!u.menuContestuale(diritti, diritti->model()->index(0, 0), {QStringLiteral("Salva diritti di accesso")})) return;
        fatto = u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Gestione utenti"));
  if (!u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}) || !u.attendiRisposte() || !fatto ||
      password.isEmpty())
    return false;
  return Disconnetti(u, f) && AccediCome(u, f, login, password);
}

inline bool AccediConDiritti(testsupport::Utente& u, shell::MainForm& f, const QString& login, int funzione, bool v, bool m,
                             bool c) {
  return AccediConDiritti(u, f, login, {Diritti{funzione, v, m, c}});
}

}  // namespace prova
