/*
 * Checks how the program manages its users as PostgreSQL roles, on a live server and with the
 * administrator's account. The fixture connects, points the program's settings at a temporary file
 * holding that administrator, and drops at the end the roles noted in ruoli. The tests cover the
 * raising of connection limits, the mapping from login to role name, and the creation of a user
 * who can then sign in. Roles belong to the whole server, so a name left out of ruoli would
 * survive the test.
 */
#include "archive/ConnessioniServer.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archive;

namespace {
// Roles live in the whole cluster: every name carries the process id.
class UtentiServer : public ::testing::Test {
 protected:
  // Without a server the tests are skipped on a developer's machine but fail under CI, where a
  // silent skip would hide that nothing was checked.
  void SetUp() override {
    if (!testsupport::parametriPg(&admin)) {
      if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "QUORLEN_TEST_PG non impostata";
      GTEST_SKIP() << "PostgreSQL non disponibile";
    }
    ASSERT_TRUE(sessione.openServer(admin));
    shared::RisponditoreMessaggi::attiva();
    // The installation's administrator is the test cluster's.
    ASSERT_TRUE(registro.isValid());
    // Must come before the two writes below, which would otherwise go to the settings of the real
    // installation.
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    ASSERT_TRUE(settings::scrivi(settings::Chiave::AmministratoreServer, admin.user));
    ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, admin.password));
  }
  void TearDown() override {
    // Goes from the last role to the first. IF EXISTS is needed because names are noted before the
    // role is created, and the creation may have failed. After a skipped SetUp the list is empty
    // and nothing is sent.
    for (auto it = ruoli.crbegin(); it != ruoli.crend(); ++it) sessione.execute(QStringLiteral("DROP ROLE IF EXISTS ") + *it);
    shared::RisponditoreMessaggi::disattiva();
    qunsetenv("QUORLEN_REGISTRY");
  }
  // Makes a role directly in SQL, bypassing the program, to stand for one that an administrator
  // created by hand.
  QString ruolo(const char* base, const char* opzioni) {
    const QString r = QStringLiteral("prova_%1_%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
    ruoli.append(r);
    EXPECT_TRUE(sessione.execute(QStringLiteral("CREATE ROLE ") + r + QLatin1Char(' ') + QLatin1String(opzioni)));
    return r;
  }
  int limite(const QString& r) {
    return db::scalar(sessione, QStringLiteral("SELECT rolconnlimit FROM pg_roles WHERE rolname = ?"), {r}).toInt();
  }
  db::ServerParams admin;
  db::Session sessione{QStringLiteral("ProvaUtentiServer")};
  QStringList ruoli;
  QTemporaryDir registro;
};
}  // namespace

// Only roles that the program made for this archive are touched, and only a limit of exactly 1 is
// raised, to 2. Each of the other roles breaks one of these conditions.
TEST_F(UtentiServer, LimiteDiAlmenoDueConnessioni) {
  // The users of one archive of our own, and roles the program did not make.
  const QString database = QStringLiteral("limiti_%1").arg(QCoreApplication::applicationPid());
  const QString gruppo = RuoloArchivioServer(database);
  QString e;
  // Notes the role name before creating it, so that a half-finished creation is cleaned up as
  // well.
  const auto utente = [&](const char* login, int limiteIniziale) {
    const QString l = QStringLiteral("%1_%2").arg(QLatin1String(login)).arg(QCoreApplication::applicationPid());
    ruoli.append(NomeRuoloServer(l));
    EXPECT_TRUE(CreaUtenteServer(sessione, database, l, QStringLiteral("x"), limiteIniziale, &e)) << e.toStdString();
    return NomeRuoloServer(l);
  };
  const QString uno = utente("UNO", 1), zero = utente("ZERO", 0), cinque = utente("CINQUE", 5), libero = utente("LIBERO", -1);
  ruoli.append(gruppo);
  // A superuser in the archive's group: it has the limit of 1 but must keep it.
  const QString capo = ruolo("capo", "LOGIN SUPERUSER CONNECTION LIMIT 1");
  // Never added to the group below, so it has no tie with the archive.
  const QString estraneo = ruolo("estraneo", "LOGIN CONNECTION LIMIT 1");
  const QString nonNostro = ruolo("non_nostro", "LOGIN CONNECTION LIMIT 1");
  // Membership is granted by hand to show that being in the group is not enough to be treated as
  // one of the program's users.
  for (const QString& r : {capo, nonNostro}) ASSERT_TRUE(sessione.execute(QStringLiteral("GRANT ") + gruppo + QStringLiteral(" TO ") + r));
  ASSERT_TRUE(AdeguaConnessioniServer(admin, nullptr, database));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_EQ(limite(uno), 2);
  EXPECT_EQ(limite(zero), 0);  // switched off by an administrator: stays off
  EXPECT_EQ(limite(cinque), 5);
  // In PostgreSQL -1 means no limit. A plain "less than 2" test would catch it and turn an
  // unlimited role into a limited one.
  EXPECT_EQ(limite(libero), -1);
  EXPECT_EQ(limite(capo), 1);
  EXPECT_EQ(limite(estraneo), 1);
  EXPECT_EQ(limite(nonNostro), 1);  // in the group, but not made by the program
}

TEST_F(UtentiServer, NomiDeiRuoliNelloSpazioDelProgramma) {
  // The fixed prefix keeps logins away from the server's own roles: a user called POSTGRES gets
  // quorlen_u_postgres and not the postgres superuser.
  const struct {
    const char* login;
    const char* ruolo;
  } casi[] = {
      {"ADMIN", "quorlen_u_admin"},
      {"POSTGRES", "quorlen_u_postgres"},
      {"MARIO_ROSSI2", "quorlen_u_mario_rossi2"},
  };
  for (const auto& c : casi) EXPECT_EQ(NomeRuoloServer(QLatin1String(c.login)), QLatin1String(c.ruolo)) << c.login;
  // Names the cleaning changes keep apart, and stay within the server's 63 bytes.
  EXPECT_NE(NomeRuoloServer(QStringLiteral("MARIO.ROSSI")), NomeRuoloServer(QStringLiteral("MARIO-ROSSI")));
  // Dot and hyphen both turn into an underscore, which would give two people one role; what
  // follows the last underscore keeps them apart.
  EXPECT_TRUE(NomeRuoloServer(QStringLiteral("MARIO.ROSSI")).startsWith(QStringLiteral("quorlen_u_mario_rossi_")));
  // PostgreSQL cuts longer identifiers to 63 bytes, so two long logins could otherwise end up as
  // the same role.
  EXPECT_LE(NomeRuoloServer(QString(80, QLatin1Char('A'))).size(), 63);
  EXPECT_NE(RuoloArchivioServer(QStringLiteral("studio")), ProprietarioArchivioServer(QStringLiteral("studio")));
}

TEST_F(UtentiServer, UtenteConLaSuaPasswordSoloVerificatore) {
  // The apostrophe checks that a login with a quote in it gets through the SQL that creates the
  // role.
  const QString login = QStringLiteral("PROVA'UTENTE_%1").arg(QCoreApplication::applicationPid());
  const QString database = QStringLiteral("archivio_%1").arg(QCoreApplication::applicationPid());
  ruoli << QLatin1Char('"') + NomeRuoloServer(login) + QLatin1Char('"') << RuoloArchivioServer(database);
  QString e;
  ASSERT_TRUE(CreaUtenteServer(sessione, database, login, QStringLiteral("la-sua-password"), 1, &e)) << e.toStdString();
  EXPECT_TRUE(UtenteAssociatoArchivio(sessione, database, login));
  // The tie is to one archive: the same login is not associated with another.
  EXPECT_FALSE(UtenteAssociatoArchivio(sessione, QStringLiteral("altro"), login));
  // The server keeps a verifier, never the password.
  const QString memorizzata = db::scalar(sessione, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"),
                                         {NomeRuoloServer(login)}).toString();
  EXPECT_TRUE(memorizzata.startsWith(QStringLiteral("SCRAM-SHA-256$")));
  EXPECT_FALSE(memorizzata.contains(QStringLiteral("la-sua-password")));
  // The role signs in with that password and no other.
  db::ServerParams p = admin;
  p.user = NomeRuoloServer(login);
  p.password = QStringLiteral("la-sua-password");
  db::Session utente(QStringLiteral("ProvaUtente"));
  EXPECT_TRUE(utente.openServer(p));
  // The role was created with a limit of 1, so the first connection has to be released before
  // trying again.
  utente.close();
  p.password = QStringLiteral("PROVA'UTENTE_");
  // Checks the reason and not just the failure, as an unreachable server would fail too. The
  // server must ask for a password: with trust authentication any would do.
  EXPECT_EQ(utente.openServer(p).failure, db::OpenFailure::AuthRefused);
}
