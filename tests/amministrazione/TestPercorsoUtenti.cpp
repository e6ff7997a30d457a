// The users and rights editor as the administrator of the demonstration archive
// meets it, from File > "Gestione utenti ...", every box and prompt a real one: the
// administrator's own row is protected; a new user gets the defaults, his mail
// folders and a password shown once, the same login in other letters is refused; his
// rights are edited digit by digit, an edit left unsaved is asked about; a cleared
// password replaces the first one, and the new user signs in with it from the login
// page (on the server, through the role the editor made).
#include "digitazione/DallAccesso.h"

#include "digitazione/AccessoConDiritti.h"
#include "archive/ConnessioniServer.h"
#include "shared/dati/Password.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

class PercorsoUtenti : public prova::DallAccesso {
 protected:
  void TearDown() override {
    DallAccesso::TearDown();
    if (GetParam() == db::Engine::PostgreSQL) {
      db::ServerParams p;
      db::Session admin(QStringLiteral("PercorsoUtentiAdmin"));
      if (testsupport::parametriPg(&p) && admin.openServer(p))
        for (const QString& r : ruoli) admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    }
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QListWidget* elenco() const { return qobject_cast<QListWidget*>(u.finestra()->findChild<QListWidget*>(QStringLiteral("GridUTENTI"))); }
  QTableWidget* diritti() const { return u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridPERMESSI")); }
  QModelIndex rigaUtente(const QString& login) {
    QListWidget* l = elenco();
    const auto trovati = l->findItems(login, Qt::MatchExactly);
    return trovati.isEmpty() ? QModelIndex() : l->indexFromItem(trovati.first());
  }
  // An entry of the users list's pop-up, on that user's row.
  bool sullUtente(const QString& login, const QString& voce) {
    const QModelIndex i = rigaUtente(login);
    EXPECT_TRUE(i.isValid()) << login.toStdString();
    return i.isValid() && u.menuContestuale(elenco(), i, {voce});
  }
  bool suiDiritti(const QString& voce) {
    QTableWidget* g = diritti();
    return u.menuContestuale(g, g->model()->index(0, 0), {voce});
  }
  // The password the last box showed for that login.
  QString passwordMostrata(const QString& login) {
    const QRegularExpression re(QStringLiteral("password di accesso dell'utente ") + login + QStringLiteral(" è: (\\S+)"));
    for (int i = u.messaggi().size() - 1; i >= 0; --i) {
      const QRegularExpressionMatch m = re.match(u.messaggi().at(i));
      if (m.hasMatch()) return m.captured(1);
    }
    return {};
  }
  QString permessi(const QString& login) { return leggi(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = ?"), {login}); }
  QStringList ruoli;
};

TEST_P(PercorsoUtenti, NuovoUtenteDirittiEPasswordFinoAlSuoAccesso) {
  const QString login = QStringLiteral("GIULIA%1").arg(QCoreApplication::applicationPid());
  if (GetParam() == db::Engine::PostgreSQL) ruoli << archive::NomeRuoloServer(login);
  const QString amministratore = leggi(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE UTENTI = 'SI' AND ISADMIN"));
  ASSERT_EQ(amministratore, QStringLiteral("MARCO"));
  const int utenti = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toInt();
  QString prima, seconda;

  u.quandoAppare(
      [&] {
        ASSERT_NE(elenco(), nullptr);
        ASSERT_EQ(elenco()->count(), utenti);
        // The administrator's row: none of the three commands touches it.
        ASSERT_TRUE(u.clicca(amministratore));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile eliminare l'utente amministratore di questo archivio."));
        ASSERT_TRUE(sullUtente(amministratore, QStringLiteral("Elimina utente")));
        u.rispondi(QStringLiteral("OK"),
                   QStringLiteral("Impossibile azzerare la password dell'utente amministratore di questo archivio."));
        ASSERT_TRUE(sullUtente(amministratore, QStringLiteral("Azzera password")));
        u.rispondi(QStringLiteral("OK"),
                   QStringLiteral("Impossibile modificare i diritti di accesso dell'utente amministratore di questo archivio."));
        ASSERT_TRUE(suiDiritti(QStringLiteral("Modifica diritti di accesso")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();

        // A new user, typed in small letters.
        u.quandoAppare(
            [&] {
              u.scrivi(login.toLower());
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo utente"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La password di accesso dell'utente ") + login);
        ASSERT_TRUE(sullUtente(amministratore, QStringLiteral("Nuovo utente")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        ASSERT_EQ(elenco()->count(), utenti + 1);
        prima = passwordMostrata(login);
        EXPECT_FALSE(prima.isEmpty()) << messaggi();
        EXPECT_EQ(qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Nome utente (login):")))->text(), login);
        // "Gestione agenda altri utenti" unchecked, every other row checked; the product's
        // last row hidden.
        for (int r = 0; r < 15; ++r) EXPECT_EQ(diritti()->item(r, 1)->checkState() == Qt::Checked, r != 13) << r;
        EXPECT_TRUE(diritti()->isRowHidden(15));

        // The same login again, in other letters.
        u.quandoAppare(
            [&] {
              u.scrivi(login.left(1) + login.mid(1).toLower());
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo utente"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Nome utente già esistente. Impossibile completare l'inserimento."));
        ASSERT_TRUE(sullUtente(login, QStringLiteral("Nuovo utente")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(elenco()->count(), utenti + 1);

        // Rights: the first function only C, the second only V. Each row's digit is
        // V 1 + M 2 + C 4, from 7777777777777077: 4 and 1 in front.
        ASSERT_TRUE(u.clicca(login));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Abilitare la modifica dei diritti di accesso?"));
        ASSERT_TRUE(suiDiritti(QStringLiteral("Modifica diritti di accesso")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        QTableWidget* g = diritti();
        for (const auto& [riga, colonna] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}, std::pair{1, 3}})
          ASSERT_TRUE(u.spuntaCella(g, g->model()->index(riga, colonna)));
        ASSERT_TRUE(suiDiritti(QStringLiteral("Salva diritti di accesso")));
        EXPECT_EQ(permessi(login), QStringLiteral("4177777777777077"));
        // An edit left by moving to another user is asked about; Annulla drops it.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Abilitare la modifica dei diritti di accesso?"));
        ASSERT_TRUE(suiDiritti(QStringLiteral("Modifica diritti di accesso")));
        ASSERT_TRUE(u.spuntaCella(g, g->model()->index(2, 1)));
        u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Attenzione salvare le modifiche apportate ai diritti di accesso?"));
        ASSERT_TRUE(u.clicca(amministratore));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(permessi(login), QStringLiteral("4177777777777077"));

        // The password cleared: a new one, shown once.
        ASSERT_TRUE(u.clicca(login));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Azzerare la password per l'utente selezionato"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La password di accesso dell'utente ") + login);
        ASSERT_TRUE(sullUtente(login, QStringLiteral("Azzera password")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        seconda = passwordMostrata(login);
        u.fotografa(QStringLiteral("gestione-utenti"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Gestione utenti"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Gestione utenti ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_FALSE(seconda.isEmpty()) << messaggi();
  EXPECT_NE(seconda, prima);

  // The new user's row: the defaults and his four mail folders.
  const QString codice = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login});
  EXPECT_EQ(leggi(QStringLiteral("SELECT GRUPPO FROM SOGGETTI WHERE CODICE = ?"), {codice}), QStringLiteral("STUDIO"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT TIPOLOGIA FROM SOGGETTI WHERE CODICE = ?"), {codice}), QStringLiteral("00001000"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ? AND PADRE = 0"), {codice}).toInt(), 4);
  const QString memorizzata = leggi(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"), {codice});
  EXPECT_EQ(shared::VerificaPasswordUtente(seconda, memorizzata), shared::EsitoPassword::Corretta);
  EXPECT_EQ(shared::VerificaPasswordUtente(prima, memorizzata), shared::EsitoPassword::Errata);

  // Signed out, then in as the new user: the first password no longer opens, the second does.
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(u.compila(QStringLiteral("Utente:"), login));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), prima, false));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Nome utente o password non validi."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  ASSERT_TRUE(prova::AccediCome(u, f, login, seconda)) << messaggi();
  EXPECT_EQ(f.pannelliStato[1]->text().trimmed(), login);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoUtenti);

}  // namespace
