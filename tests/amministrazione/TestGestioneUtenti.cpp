// The users' routines on a signed-in archive of each engine: the digits and flags
// of the rights, the deletion of a user with his own rows, a password cleared and a
// user renamed; an empty stored password never signs in; on the server
// a deleted user's role no longer opens the archive, a view-only role cannot write
// what its rights guard nor touch the users from outside the program, and the last
// administrator stays.
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/GestioneUtenti.h"
#include "archive/SceltaFile.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"
#include "shell/Login.h"
#include "support/Ambiente.h"
#include "support/SistemaProva.h"

#include <QAction>
#include <algorithm>
#include <QAtomicInt>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <iostream>

using namespace shared;

namespace {
// Roles belong to the whole PostgreSQL server, not to one archive, so two cases or two processes
// using the same login would meet each other's roles. SetUp joins the process id and this counter
// in the names: process 4711 gets AMM4711X0 in its first case and AMM4711X1 in the next.
QAtomicInt gProgressivo;

// Each row of rights is stored as one digit whose bits are the three flags: the first weighs 1,
// the second 2, the third 4. So {true, true, false} is 1 + 2 = '3', and {false, false, true} is
// '4'.
TEST(Diritti, CifreEFlag) {
  using archive::DirittiFunzione;
  struct Caso {
    DirittiFunzione d;
    char cifra;
  } casi[] = {{{false, false, true}, '4'}, {{true, false, false}, '1'}, {{true, true, false}, '3'},
              {{true, true, true}, '7'},   {{false, false, false}, '0'}, {{false, true, false}, '2'}};
  for (const Caso& c : casi) {
    // One row in gives one character out. On the way back the vector passed to CaricaDiritti sets
    // how many rows may be loaded, hence the single default element.
    const QString s = archive::SalvaDiritti({c.d});
    EXPECT_EQ(s, QString(QLatin1Char(c.cifra)));
    EXPECT_EQ(archive::CaricaDiritti(s, QVector<DirittiFunzione>(1)).value(0), c.d) << c.cifra;
  }
  // The default rights of a new user must come through a load and a save unchanged, which holds
  // only if the string fits the sixteen rows.
  const QVector<DirittiFunzione> nuovo = archive::CaricaDiritti(QString::fromLatin1(PermessiNuovoUtente), QVector<DirittiFunzione>(16));
  EXPECT_EQ(archive::SalvaDiritti(nuovo), QString::fromLatin1(PermessiNuovoUtente));
  EXPECT_EQ(nuovo[13], DirittiFunzione{});
  // A short string loads its leading rows only; a longer one loads nothing.
  QVector<DirittiFunzione> prima(16, DirittiFunzione{true, true, true});
  // The '1' leaves row 0 with its first flag alone, and the '0' clears row 1, which had all three.
  // Row 2 has no digit, so it keeps what prima held.
  const auto corto = archive::CaricaDiritti(QStringLiteral("10"), prima);
  EXPECT_EQ(corto[0], (DirittiFunzione{true, false, false}));
  EXPECT_EQ(corto[1], DirittiFunzione{});
  EXPECT_EQ(corto[2], (DirittiFunzione{true, true, true}));
  // Seventeen digits against sixteen rows: the string is refused whole and prima comes back with
  // every flag still set, although all the digits are zero.
  EXPECT_EQ(archive::CaricaDiritti(QString(17, QLatin1Char('0')), prima), prima);
}

// Gives each case an archive with one administrator already signed in. The rows are written first
// and the sign-in comes last, so the routines under test find the main form and the sessions as
// they do in the running program.
class Utenti : public testsupport::ProvaSuMotore {
 protected:
  // An ASSERT that fails here leaves SetUp and skips the test body, but GoogleTest still runs
  // TearDown, which therefore has to cope with a fixture prepared halfway.
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    ASSERT_TRUE(sistema.ok() && registro.isValid() && cartellaFile.isValid());
    // Has to be set before the settings::scrivi calls further down. TearDown unsets it, because
    // the folder it points to disappears with the fixture.
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    SystemPath = sistema.cartella();
    TitoloProgramma = QStringLiteral("Quorlen");
    ModalitaServer = pg();
    CartellaDocumenti = cartellaFile.path();
    sistema.dizionarioLogin();
    // These fields, and those of POSTA below, complete the dictionary before its session is handed
    // to CreaTabelleArchivio; a field added after that call would come too late for the tables.
    // The size is 0 for the types that carry no length.
    for (const auto& [campo, tipo, dim] : std::initializer_list<std::tuple<const char*, char, int>>{
             {"TIPOLOGIA", 'A', 8}, {"NATURA", 'A', 20}, {"CALCCODICE", 'L', 0}, {"SESSO", 'A', 10}, {"NAZIONEDIRES", 'A', 40},
             {"NAZIONESEDELEG", 'A', 40}, {"NAZIONESEDEOPE", 'A', 40}, {"GRUPPO", 'A', 30}, {"ORALAVOROINI", 'T', 0},
             {"ORALAVOROFIN", 'T', 0}, {"AGENDAPRIVATE", 'L', 0}})
      sistema.campo(QStringLiteral("SOGGETTI"), QLatin1String(campo), tipo, dim);
    for (const auto& [campo, tipo, dim] : std::initializer_list<std::tuple<const char*, char, int>>{
             {"IDUNICO", '+', 0}, {"IDUTENTE", 'I', 0}, {"PADRE", 'I', 0}, {"TIPO", 'I', 0}, {"OGGETTO", 'A', 250}})
      sistema.campo(QStringLiteral("POSTA"), QLatin1String(campo), tipo, dim);
    sistema.indice(QStringLiteral("POSTA"), QStringLiteral("Primario"), QStringLiteral("IDUNICO"), true, true);
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema.sessione(), cartellaFile.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    scriviArchivio(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {QString::fromLatin1(VersioneProgramma)});
    const int n = gProgressivo.fetchAndAddRelaxed(1);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    admin_ = pg() ? QStringLiteral("AMM") + pid + QStringLiteral("X%1").arg(n) : QStringLiteral("AMMINISTRATORE");
    nuovo_ = pg() ? QStringLiteral("NUOVO") + pid + QStringLiteral("X%1").arg(n) : QStringLiteral("GIULIA");
    // The administrator is written straight into the table because no user exists yet who could
    // create him. The password SEGRETA appears three times in SetUp and must stay the same: hashed
    // here, plain for the server role, and typed in the sign-in.
    scriviArchivio(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PASSWORD, PERMESSI, ISADMIN, NOME, GRUPPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {QStringLiteral("SI"), admin_, HashPasswordUtente(QStringLiteral("SEGRETA")), QString::fromLatin1(PermessiAmministratore),
            true, admin_, QStringLiteral("STUDIO")});
    // On the server a row in SOGGETTI is not enough: the administrator also needs a role with the
    // same password. The connection data are stored first, then the archive is assigned, and only
    // then is the role created in it.
    if (pg()) {
      db::ServerParams p;
      ASSERT_TRUE(testsupport::parametriPg(&p));
      for (const auto& [k, v] : {std::pair{settings::Chiave::AmministratoreServer, QVariant(p.user)},
                                 std::pair{settings::Chiave::PasswordAmministratore, QVariant(p.password)},
                                 std::pair{settings::Chiave::ServerPorta, QVariant(p.port)},
                                 std::pair{settings::Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))}})
        ASSERT_TRUE(settings::scrivi(k, v));
      ASSERT_TRUE(admin.openServer(p));
      ASSERT_TRUE(archive::AssegnaArchivioServer(sessione(), &e)) << e.toStdString();
      ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), admin_, QStringLiteral("SEGRETA"), 2, &e)) << e.toStdString();
    }
    // The session that built the archive is closed before the sign-in, which has to open the
    // archive through its own path. mf is registered before EseguiLogin too, since the cases later
    // work on mf.SessionDATA.
    sessione().close();
    ASSERT_TRUE(mf.SessionSYSTEM.openFile(sistema.cartella() + QStringLiteral("/sistema.db")));
    ImpostaMainForm(&mf);
    int falliti = 0;
    shell::DatiLogin d{pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(),
                       admin_, QStringLiteral("SEGRETA")};
    const shell::RisultatoLogin r = shell::EseguiLogin(d, falliti);
    ASSERT_EQ(r.esito, shell::EsitoLogin::Accettato) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    // Drops whatever the sign-in reported, so that testi().value(0) in a case is the first message
    // of the routine it tests.
    RisponditoreMessaggi::azzera();
  }
  // The order matters. The main form is withdrawn before mf is destroyed, the sessions are closed
  // before the archive is taken down, and the roles go last, because PostgreSQL refuses to drop a
  // role on which objects or grants still depend.
  void TearDown() override {
    archive::RisponditoreScelte::azzera();
    ImpostaMainForm(nullptr);
    mf.SessionDATA.close();
    ChiudiSessioniPredefinite();
    RisponditoreMessaggi::disattiva();
    ModalitaServer = false;
    SystemPath.clear();
    // Asked while the archive still exists; after ProvaSuMotore::TearDown its name may no longer
    // lead to anything.
    const QStringList ruoliArchivio = archive::RuoliArchivioServer(archivio->nome());
    ProvaSuMotore::TearDown();
    // admin is opened in the server branch of SetUp alone, so on SQLite nothing is dropped. IF
    // EXISTS is needed because a case creates just some of these names.
    if (admin.isOpen())
      for (const QString& r : QStringList{archive::NomeRuoloServer(admin_), archive::NomeRuoloServer(nuovo_),
                                          archive::NomeRuoloServer(nuovo_ + QStringLiteral("B")), archive::NomeRuoloServer(nuovo_ + QStringLiteral("C"))} +
                                  ruoliArchivio)
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    qunsetenv("QUORLEN_REGISTRY");
  }
  // Connects directly with the role's credentials, past the login page and the hash in SOGGETTI,
  // so it tells what the server itself accepts. Only the outcome is returned; the session ends
  // with the call.
  db::OpenResult entraComeRuolo(const QString& login, const QString& password) {
    db::Session s(QStringLiteral("ProvaRuolo"));
    db::ServerParams p = archivio->parametri();
    p.user = archive::NomeRuoloServer(login);
    p.password = password;
    return s.openServer(p);
  }
  // Static, so that its address can be passed as a plain function, and constant, so that a case
  // knows the password a new user received without reading it back.
  static QString generatore() { return QStringLiteral("Xk7mQ2pL9z"); }
  // A sign-in from the login page, as the program does it.
  shell::EsitoLogin entra(const QString& login, const QString& password) {
    // Starts from zero at each call, so the failures of one attempt do not weigh on the next.
    int falliti = 0;
    const shell::DatiLogin d{pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(),
                             login, password};
    return shell::EseguiLogin(d, falliti).esito;
  }
  qint64 codiceDi(const QString& login) {
    return leggiArchivio(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login}).toLongLong();
  }

  // Members are destroyed in reverse order: admin and mf, with their sessions, go before the
  // temporary folders and before sistema, whose sistema.db was opened by mf.SessionSYSTEM. Keep
  // them declared in this order.
  testsupport::VariabiliProgramma variabili;
  testsupport::SistemaProva sistema;
  QTemporaryDir registro, cartellaFile;
  DatiMainForm mf;
  db::Session admin{QStringLiteral("ProvaUtentiAdmin")};
  QString admin_, nuovo_;
};

TEST_P(Utenti, EliminazioneConLeRigheDellUtente) {
  qint64 codice = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &codice));
  scriviArchivio(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, 'chiamare')"), {codice});
  scriviArchivio(QStringLiteral("INSERT INTO SCHEDULER (RESOURCEID, CAPTION) VALUES (?, 'sopralluogo')"), {codice});
  // The answer is queued before the call because EliminaUtente asks for confirmation while it
  // runs. The text of the question is checked afterwards, from the recorded messages.
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(archive::EliminaUtente(codice)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("Eliminare l'utente selezionato: <<") + nuovo_));
  // The user's own rows are looked up by the code he had. SCHEDULER keeps that code in RESOURCEID,
  // the other dependent tables in IDUTENTE.
  for (const char* sql : {"SELECT COUNT(*) FROM SOGGETTI WHERE CODICE = ?", "SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ?",
                          "SELECT COUNT(*) FROM TODOLIST WHERE IDUTENTE = ?", "SELECT COUNT(*) FROM SCHEDULER WHERE RESOURCEID = ?"})
    EXPECT_EQ(leggiArchivio(QLatin1String(sql), {codice}).toInt(), 0) << sql;
  if (pg()) {
    // The role stays, but it is no longer a user of this archive.
    QString e;
    EXPECT_FALSE(archive::UtenteAssociatoArchivio(admin, archivio->nome(), nuovo_, &e));
    // This is the very password NuovoUtente gave the role, so the refusal comes from the lost
    // access to the archive and not from wrong credentials.
    EXPECT_FALSE(entraComeRuolo(nuovo_, generatore()));
  }
}

TEST_P(Utenti, AzzeraERinomina) {
  qint64 codice = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &codice));
  // Puts a known password in place of the generated one, so that the checks below can show that x
  // stops working.
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {HashPasswordUtente(QStringLiteral("x")), codice});
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  QString password;
  // The generator differs from generatore() on purpose: Nuova1234 can be found in the hash, and
  // accepted by the role, only if this call put it there.
  ASSERT_TRUE(archive::AzzeraPassword(codice, [] { return QStringLiteral("Nuova1234"); }, &password));
  const QString memorizzata = leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString();
  EXPECT_EQ(password, QStringLiteral("Nuova1234"));
  EXPECT_EQ(VerificaPasswordUtente(password, memorizzata), EsitoPassword::Corretta);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("x"), memorizzata), EsitoPassword::Errata);
  if (pg()) {
    EXPECT_TRUE(entraComeRuolo(nuovo_, password));
  }
  // The login is typed with a small r and stored with a capital one. The rename also draws a new
  // password from its generator, which is why the role is tried below with generatore() and no
  // longer with Nuova1234.
  ASSERT_TRUE(archive::RinominaUtente(codice, nuovo_ + QStringLiteral("r"), &Utenti::generatore, &password));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), nuovo_ + QStringLiteral("R"));
  // The administrator's login in small letters still counts as taken: names are compared without
  // regard to case, and the rename is refused with a message.
  EXPECT_FALSE(archive::RinominaUtente(codice, admin_.toLower(), &Utenti::generatore));
  EXPECT_EQ(RisponditoreMessaggi::testi().back(), QStringLiteral("Nome utente già assegnato. Impossibile completare l'operazione."));
  if (pg()) {
    EXPECT_TRUE(entraComeRuolo(nuovo_ + QStringLiteral("R"), generatore()));
    // TearDown builds the names ending in B and C by itself, but not this one ending in R.
    admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(nuovo_ + QStringLiteral("R")) + QLatin1Char('"'));
  }
}

// A user of the earlier kind, with an empty stored password, opens nothing, whatever
// is typed (on the server, even the role's own password).
TEST_P(Utenti, PasswordVuotaNonApreMai) {
  // The C suffix is one of those TearDown knows, so the role made below is dropped with the
  // others.
  const QString vuoto = nuovo_ + QStringLiteral("C");
  // Inserted directly, since NuovoUtente would store the hash of a generated password and the
  // empty value could not be reproduced.
  scriviArchivio(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PASSWORD, PERMESSI, ISADMIN) VALUES ('SI', ?, '', ?, ?)"),
                 {vuoto, QString::fromLatin1(PermessiNuovoUtente), false});
  if (pg()) {
    QString e;
    // The role receives a real password that the server accepts, so on PostgreSQL a refusal with
    // Ruolo-9x can only depend on the empty value in SOGGETTI.
    ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), vuoto, QStringLiteral("Ruolo-9x"), 2, &e)) << e.toStdString();
  }
  // The empty entry is the risky one, because a plain comparison would find it equal to the stored
  // value. The second entry is the role's own password on the server and simply a wrong one on
  // SQLite.
  for (const QString& password : {QString(), QStringLiteral("Ruolo-9x")}) {
    EXPECT_EQ(entra(vuoto, password), shell::EsitoLogin::CredenzialiErrate)
        << password.toStdString() << " " << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    RisponditoreMessaggi::azzera();
  }
}

QUORLEN_SU_OGNI_MOTORE(Utenti);

// The server's own checks, for a role used outside the program.
class RuoliServer : public Utenti {};

// The engines available to the tests less SQLite, which has no roles. The list is empty where no
// server is available, and then no case of RuoliServer is generated.
std::vector<db::Engine> soloServer() {
  std::vector<db::Engine> m = testsupport::Motori();
  m.erase(std::remove(m.begin(), m.end(), db::Engine::SQLite), m.end());
  return m;
}

// A view-only user connected with its own password, as any PostgreSQL client would:
// no password read, no user touched, nothing written that a right it only views
// guards; the administrator changes its rights from the program and the server
// follows at once.
TEST_P(RuoliServer, SolaVistaFuoriDalProgramma) {
  qint64 codice = 0;
  QString password;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &codice, &password))
      << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString() << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString();
  // Sixteen times the digit 1 gives each row its first flag alone, the same {true, false, false}
  // checked in CifreEFlag.
  ASSERT_TRUE(archive::ScriviPermessi(codice, QString(16, QLatin1Char('1'))))
      << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString();
  db::ServerParams p = archivio->parametri();
  p.user = archive::NomeRuoloServer(nuovo_);
  p.password = password;
  // This session stays open while the rights change further down. The writes that succeed
  // afterwards thus show that the server applies new rights without a new connection.
  db::Session psql(QStringLiteral("FuoriDalProgramma"));
  ASSERT_TRUE(psql.openServer(p));
  // The label cosa is printed when a statement is wrongly accepted. SELECT * falls with the
  // password because PostgreSQL wants the read privilege on every column it expands to. The last
  // statement reads the administrator's code, so that the routine is called on a real target.
  const struct {
    const char* cosa;
    const char* sql;
  } rifiutate[] = {
      {"password", "SELECT PASSWORD FROM SOGGETTI"},
      {"righe intere", "SELECT * FROM SOGGETTI"},
      {"amministratori", "DELETE FROM SOGGETTI WHERE ISADMIN"},
      {"diritti", "UPDATE SOGGETTI SET PERMESSI = '7777777777777777'"},
      {"nuovo utente", "INSERT INTO SOGGETTI (UTENTI, LOGIN, ISADMIN) VALUES ('SI', 'INTRUSO', TRUE)"},
      {"parcelle viste soltanto", "INSERT INTO FATTURE (ANNO) VALUES (2026)"},
      {"soggetti visti soltanto", "DELETE FROM RUOLI"},
      {"routine degli utenti", "SELECT quorlen_elimina_utente(CODICE) FROM SOGGETTI WHERE ISADMIN"},
  };
  for (const auto& r : rifiutate) EXPECT_FALSE(psql.execute(QString::fromUtf8(r.sql))) << r.cosa;
  // What it may: read, write what no right guards, its own password through the routine.
  EXPECT_EQ(db::scalar(psql, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE ISADMIN")).toInt(), 1);
  // A count of zero is still a valid value, whereas a refused query yields none; hence isValid and
  // not a number.
  EXPECT_TRUE(db::scalar(psql, QStringLiteral("SELECT COUNT(*) FROM FATTURE")).isValid());
  EXPECT_TRUE(psql.execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, 'telefonare')"), {codice}));
  // The routine takes no argument: it returns the hash belonging to the connected user, the same
  // column that a plain SELECT was denied above.
  EXPECT_EQ(VerificaPasswordUtente(password, db::scalar(psql, QStringLiteral("SELECT quorlen_password_memorizzata()")).toString()),
            EsitoPassword::Corretta);
  // Changing rights from the program: writes follow at once, users stay out of reach.
  ASSERT_TRUE(archive::ScriviPermessi(codice, QString::fromLatin1(PermessiNuovoUtente)));
  EXPECT_TRUE(psql.execute(QStringLiteral("INSERT INTO FATTURE (ANNO) VALUES (2026)")));
  EXPECT_TRUE(psql.execute(QStringLiteral("DELETE FROM RUOLI")));
  EXPECT_FALSE(psql.execute(QStringLiteral("DELETE FROM SOGGETTI WHERE ISADMIN")));
  EXPECT_FALSE(psql.execute(QStringLiteral("SELECT PASSWORD FROM SOGGETTI")));
  // Two users, the administrator and this one: INTRUSO was not added and none of the refused
  // deletions took effect.
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toInt(), 2);
  // The administrator still does all of it from the program.
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(archive::EliminaUtente(codice)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toInt(), 1);
}

// Neither a direct statement (even the server administrator's) nor the program's
// routine removes or demotes the archive's only administrator.
TEST_P(RuoliServer, LUltimoAmministratoreResta) {
  const qint64 amministratore = codiceDi(admin_);
  // A session of the test's own server connection, not of a user's role, so the refusals below do
  // not depend on the missing privileges of a role.
  auto diretta = archivio->nuovaSessione(QStringLiteral("Diretta"));
  // The value is bound only where the statement has a placeholder. A surplus parameter could make
  // the first statement fail by itself and hide whether the administrator is really protected.
  for (const char* sql : {"DELETE FROM SOGGETTI WHERE ISADMIN", "UPDATE SOGGETTI SET ISADMIN = FALSE WHERE CODICE = ?",
                          "UPDATE SOGGETTI SET UTENTI = 'NO' WHERE CODICE = ?"})
    EXPECT_FALSE(diretta->execute(QLatin1String(sql), QLatin1String(sql).contains(QLatin1Char('?')) ? QVariantList{amministratore} : QVariantList{}))
        << sql;
  const QString demolisci = QStringLiteral("SELECT quorlen_imposta_utente(?, NULL, NULL, NULL, FALSE)");
  // The routine answers false instead of removing the flag; the count on the next line confirms
  // that the row is unchanged.
  EXPECT_FALSE(db::scalar(mf.SessionDATA, demolisci, {amministratore}).toBool());
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI' AND ISADMIN")).toInt(), 1);
  // With a second administrator the first may step down.
  qint64 secondo = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &secondo));
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET ISADMIN = TRUE WHERE CODICE = ?"), {secondo});
  // The same call as before now succeeds, because the administrators go from two to one and not
  // from one to none.
  EXPECT_TRUE(db::scalar(mf.SessionDATA, demolisci, {amministratore}).toBool());
  // The second user is now the only administrator, so the protection has moved to him and the
  // deletion is refused again.
  EXPECT_FALSE(diretta->execute(QStringLiteral("DELETE FROM SOGGETTI WHERE ISADMIN")));
}

// The suite inherits the fixture of Utenti but not its cases, so those are not run a second time
// here.
INSTANTIATE_TEST_SUITE_P(Motori, RuoliServer, ::testing::ValuesIn(soloServer()), ::testsupport::NomeMotore());
// GoogleTest reports a failure for a parameterized suite that generates no case, and an empty list
// from soloServer counts as such. This line lets the run pass without a server.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RuoliServer);

}  // namespace
