// The users and rights editor on a signed-in archive of each engine: the digits
// and flags of the rights, the hidden row kept, the administrator's protections,
// a new user's defaults and mail folders, a login refused in any letter case, the
// deletion of a user with his own rows; a new user and a cleared password sign in
// with the password shown once, an empty stored password never does; on the server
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
QAtomicInt gProgressivo;

TEST(Diritti, CifreEFlag) {
  using archive::DirittiFunzione;
  struct Caso {
    DirittiFunzione d;
    char cifra;
  } casi[] = {{{false, false, true}, '4'}, {{true, false, false}, '1'}, {{true, true, false}, '3'},
              {{true, true, true}, '7'},   {{false, false, false}, '0'}, {{false, true, false}, '2'}};
  for (const Caso& c : casi) {
    const QString s = archive::SalvaDiritti({c.d});
    EXPECT_EQ(s, QString(QLatin1Char(c.cifra)));
    EXPECT_EQ(archive::CaricaDiritti(s, QVector<DirittiFunzione>(1)).value(0), c.d) << c.cifra;
  }
  const QVector<DirittiFunzione> nuovo = archive::CaricaDiritti(QString::fromLatin1(PermessiNuovoUtente), QVector<DirittiFunzione>(16));
  EXPECT_EQ(archive::SalvaDiritti(nuovo), QString::fromLatin1(PermessiNuovoUtente));
  EXPECT_EQ(nuovo[13], DirittiFunzione{});
  // A short string loads its leading rows only; a longer one loads nothing.
  QVector<DirittiFunzione> prima(16, DirittiFunzione{true, true, true});
  const auto corto = archive::CaricaDiritti(QStringLiteral("10"), prima);
  EXPECT_EQ(corto[0], (DirittiFunzione{true, false, false}));
  EXPECT_EQ(corto[1], DirittiFunzione{});
  EXPECT_EQ(corto[2], (DirittiFunzione{true, true, true}));
  EXPECT_EQ(archive::CaricaDiritti(QString(17, QLatin1Char('0')), prima), prima);
}

class Utenti : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    ASSERT_TRUE(sistema.ok() && registro.isValid() && cartellaFile.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    SystemPath = sistema.cartella();
    TitoloProgramma = QStringLiteral("Quorlen");
    ModalitaServer = pg();
    CartellaDocumenti = cartellaFile.path();
    sistema.dizionarioLogin();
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
    scriviArchivio(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PASSWORD, PERMESSI, ISADMIN, NOME, GRUPPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {QStringLiteral("SI"), admin_, HashPasswordUtente(QStringLiteral("SEGRETA")), QString::fromLatin1(PermessiAmministratore),
            true, admin_, QStringLiteral("STUDIO")});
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
    sessione().close();
    ASSERT_TRUE(mf.SessionSYSTEM.openFile(sistema.cartella() + QStringLiteral("/sistema.db")));
    ImpostaMainForm(&mf);
    int falliti = 0;
    shell::DatiLogin d{pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(),
                       admin_, QStringLiteral("SEGRETA")};
    const shell::RisultatoLogin r = shell::EseguiLogin(d, falliti);
    ASSERT_EQ(r.esito, shell::EsitoLogin::Accettato) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    archive::RisponditoreScelte::azzera();
    ImpostaMainForm(nullptr);
    mf.SessionDATA.close();
    ChiudiSessioniPredefinite();
    RisponditoreMessaggi::disattiva();
    ModalitaServer = false;
    SystemPath.clear();
    const QStringList ruoliArchivio = archive::RuoliArchivioServer(archivio->nome());
    ProvaSuMotore::TearDown();
    if (admin.isOpen())
      for (const QString& r : QStringList{archive::NomeRuoloServer(admin_), archive::NomeRuoloServer(nuovo_),
                                          archive::NomeRuoloServer(nuovo_ + QStringLiteral("B")), archive::NomeRuoloServer(nuovo_ + QStringLiteral("C"))} +
                                  ruoliArchivio)
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    qunsetenv("QUORLEN_REGISTRY");
  }
  db::OpenResult entraComeRuolo(const QString& login, const QString& password) {
    db::Session s(QStringLiteral("ProvaRuolo"));
    db::ServerParams p = archivio->parametri();
    p.user = archive::NomeRuoloServer(login);
    p.password = password;
    return s.openServer(p);
  }
  static QString generatore() { return QStringLiteral("Xk7mQ2pL9z"); }
  // A sign-in from the login page, as the program does it.
  shell::EsitoLogin entra(const QString& login, const QString& password) {
    int falliti = 0;
    const shell::DatiLogin d{pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(),
                             login, password};
    return shell::EseguiLogin(d, falliti).esito;
  }
  qint64 codiceDi(const QString& login) {
    return leggiArchivio(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login}).toLongLong();
  }

  testsupport::VariabiliProgramma variabili;
  testsupport::SistemaProva sistema;
  QTemporaryDir registro, cartellaFile;
  DatiMainForm mf;
  db::Session admin{QStringLiteral("ProvaUtentiAdmin")};
  QString admin_, nuovo_;
};

TEST_P(Utenti, NuovoUtenteConIPredefinitiELeCartelleDiPosta) {
  archive::GestioneUtentiForm f(&Utenti::generatore);
  f.show();
  ASSERT_EQ(f.GridUTENTI->count(), 1);
  archive::RisponditoreScelte::accoda(nuovo_.toLower());
  f.Nuovoutente1Click();
  ASSERT_EQ(f.GridUTENTI->count(), 2) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString()
                                      << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString();
  const qint64 codice = f.utenteCorrente();
  EXPECT_EQ(f.TextEditNOMEUTENTE->text(), nuovo_);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(),
            QStringLiteral("7777777777777077"));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT GRUPPO FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), QStringLiteral("STUDIO"));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT TIPOLOGIA FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), QStringLiteral("00001000"));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ? AND PADRE = 0"), {codice}).toInt(), 4);
  // "Gestione agenda altri utenti" unchecked, every other row checked.
  for (int r = 0; r < 15; ++r)
    EXPECT_EQ(f.GridPERMESSI->item(r, 1)->checkState() == Qt::Checked, r != 13) << r;
  EXPECT_TRUE(f.GridPERMESSI->isRowHidden(15));
  // The password was shown once; on the server it also opens the role.
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().back().contains(generatore()));
  EXPECT_EQ(VerificaPasswordUtente(generatore(), leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"),
                                                               {codice}).toString()),
            EsitoPassword::Corretta);
  if (pg()) {
    EXPECT_TRUE(entraComeRuolo(nuovo_, generatore()));
  }
  // The same login again, in other letter case.
  RisponditoreMessaggi::azzera();
  archive::RisponditoreScelte::accoda(nuovo_.toLower());
  f.Nuovoutente1Click();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Nome utente già esistente. Impossibile completare l'inserimento.")});
  EXPECT_EQ(f.GridUTENTI->count(), 2);
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/gestione-utenti.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

TEST_P(Utenti, DirittiSalvatiConLaRigaNascostaComeCaricata) {
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore));
  const qint64 codice = leggiArchivio(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {nuovo_}).toLongLong();
  ASSERT_TRUE(archive::ScriviPermessi(codice, QStringLiteral("7777777777777073")));
  archive::GestioneUtentiForm f(&Utenti::generatore);
  f.show();
  ASSERT_TRUE(f.selezionaUtente(codice));
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  f.Modificadirittidiaccesso1Click();
  // Row 1: only C; row 2: only V.
  f.GridPERMESSI->item(0, 1)->setCheckState(Qt::Unchecked);
  f.GridPERMESSI->item(0, 2)->setCheckState(Qt::Unchecked);
  f.GridPERMESSI->item(1, 2)->setCheckState(Qt::Unchecked);
  f.GridPERMESSI->item(1, 3)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(f.lModificaEffettuata);
  f.Salvadirittidiaccesso1Click();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(),
            QStringLiteral("4177777777777073"));
  // Leaving a user after an edit asks; Cancel drops the edit.
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  f.Modificadirittidiaccesso1Click();
  f.GridPERMESSI->item(2, 1)->setCheckState(Qt::Unchecked);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  ASSERT_TRUE(f.selezionaUtente(leggiArchivio(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {admin_}).toLongLong()));
  EXPECT_EQ(RisponditoreMessaggi::testi().value(1), QStringLiteral("Attenzione salvare le modifiche apportate ai diritti di accesso?"));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(),
            QStringLiteral("4177777777777073"));
}

TEST_P(Utenti, LAmministratoreEProtetto) {
  archive::GestioneUtentiForm f(&Utenti::generatore);
  f.show();
  f.Modificadirittidiaccesso1Click();
  f.Eliminautente1Click();
  f.Azzerapassword1Click();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{QStringLiteral("Impossibile modificare i diritti di accesso dell'utente amministratore di questo archivio."),
                         QStringLiteral("Impossibile eliminare l'utente amministratore di questo archivio."),
                         QStringLiteral("Impossibile azzerare la password dell'utente amministratore di questo archivio.")}));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI'")).toInt(), 1);
}

TEST_P(Utenti, EliminazioneConLeRigheDellUtente) {
  qint64 codice = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &codice));
  scriviArchivio(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, 'chiamare')"), {codice});
  scriviArchivio(QStringLiteral("INSERT INTO SCHEDULER (RESOURCEID, CAPTION) VALUES (?, 'sopralluogo')"), {codice});
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  ASSERT_TRUE(archive::EliminaUtente(codice)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(QStringLiteral("Eliminare l'utente selezionato: <<") + nuovo_));
  for (const char* sql : {"SELECT COUNT(*) FROM SOGGETTI WHERE CODICE = ?", "SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = ?",
                          "SELECT COUNT(*) FROM TODOLIST WHERE IDUTENTE = ?", "SELECT COUNT(*) FROM SCHEDULER WHERE RESOURCEID = ?"})
    EXPECT_EQ(leggiArchivio(QLatin1String(sql), {codice}).toInt(), 0) << sql;
  if (pg()) {
    // The role stays, but it is no longer a user of this archive.
    QString e;
    EXPECT_FALSE(archive::UtenteAssociatoArchivio(admin, archivio->nome(), nuovo_, &e));
    EXPECT_FALSE(entraComeRuolo(nuovo_, generatore()));
  }
}

TEST_P(Utenti, AzzeraERinomina) {
  qint64 codice = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &codice));
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {HashPasswordUtente(QStringLiteral("x")), codice});
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  QString password;
  ASSERT_TRUE(archive::AzzeraPassword(codice, [] { return QStringLiteral("Nuova1234"); }, &password));
  const QString memorizzata = leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString();
  EXPECT_EQ(password, QStringLiteral("Nuova1234"));
  EXPECT_EQ(VerificaPasswordUtente(password, memorizzata), EsitoPassword::Corretta);
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("x"), memorizzata), EsitoPassword::Errata);
  if (pg()) {
    EXPECT_TRUE(entraComeRuolo(nuovo_, password));
  }
  ASSERT_TRUE(archive::RinominaUtente(codice, nuovo_ + QStringLiteral("r"), &Utenti::generatore, &password));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), nuovo_ + QStringLiteral("R"));
  EXPECT_FALSE(archive::RinominaUtente(codice, admin_.toLower(), &Utenti::generatore));
  EXPECT_EQ(RisponditoreMessaggi::testi().back(), QStringLiteral("Nome utente già assegnato. Impossibile completare l'operazione."));
  if (pg()) {
    EXPECT_TRUE(entraComeRuolo(nuovo_ + QStringLiteral("R"), generatore()));
    admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(nuovo_ + QStringLiteral("R")) + QLatin1Char('"'));
  }
}

// The passwords the dialog gives open the archive on both engines; an empty stored
// password opens nothing, whatever is typed (on the server, even the role's own).
TEST_P(Utenti, LePasswordDelDialogoAprono) {
  int n = 0;
  archive::GestioneUtentiForm f([&n] { return QStringLiteral("Pw%1-k7Qz").arg(++n); });
  f.show();
  for (const QString& login : QStringList{nuovo_, nuovo_ + QStringLiteral("B")}) {
    archive::RisponditoreScelte::accoda(login);
    f.Nuovoutente1Click();
  }
  ASSERT_EQ(f.GridUTENTI->count(), 3) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(RisponditoreMessaggi::testi().back().contains(QStringLiteral("Pw2-k7Qz")));
  ASSERT_TRUE(f.selezionaUtente(codiceDi(nuovo_ + QStringLiteral("B"))));
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  f.Azzerapassword1Click();
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().back().contains(QStringLiteral("Pw3-k7Qz")))
      << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  f.close();
  // A user of the earlier kind, without a password (on the server with a role that has one).
  const QString vuoto = nuovo_ + QStringLiteral("C");
  scriviArchivio(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PASSWORD, PERMESSI, ISADMIN) VALUES ('SI', ?, '', ?, ?)"),
                 {vuoto, QString::fromLatin1(PermessiNuovoUtente), false});
  if (pg()) {
    QString e;
    ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), vuoto, QStringLiteral("Ruolo-9x"), 2, &e)) << e.toStdString();
  }
  RisponditoreMessaggi::azzera();
  const struct {
    QString login, password;
    shell::EsitoLogin atteso;
  } casi[] = {
      {nuovo_, QStringLiteral("Pw1-k7Qz"), shell::EsitoLogin::Accettato},
      {nuovo_ + QStringLiteral("B"), QStringLiteral("Pw3-k7Qz"), shell::EsitoLogin::Accettato},
      {nuovo_ + QStringLiteral("B"), QStringLiteral("Pw2-k7Qz"), shell::EsitoLogin::CredenzialiErrate},
      {vuoto, QString(), shell::EsitoLogin::CredenzialiErrate},
      {vuoto, QStringLiteral("Ruolo-9x"), shell::EsitoLogin::CredenzialiErrate},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(entra(c.login, c.password), c.atteso)
        << c.login.toStdString() << " " << c.password.toStdString() << " " << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    RisponditoreMessaggi::azzera();
  }
}

QUORLEN_SU_OGNI_MOTORE(Utenti);

// The server's own checks, for a role used outside the program.
class RuoliServer : public Utenti {};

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
  ASSERT_TRUE(archive::ScriviPermessi(codice, QString(16, QLatin1Char('1'))))
      << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString();
  db::ServerParams p = archivio->parametri();
  p.user = archive::NomeRuoloServer(nuovo_);
  p.password = password;
  db::Session psql(QStringLiteral("FuoriDalProgramma"));
  ASSERT_TRUE(psql.openServer(p));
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
  EXPECT_TRUE(db::scalar(psql, QStringLiteral("SELECT COUNT(*) FROM FATTURE")).isValid());
  EXPECT_TRUE(psql.execute(QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE) VALUES (?, 'telefonare')"), {codice}));
  EXPECT_EQ(VerificaPasswordUtente(password, db::scalar(psql, QStringLiteral("SELECT quorlen_password_memorizzata()")).toString()),
            EsitoPassword::Corretta);
  // Changing rights from the program: writes follow at once, users stay out of reach.
  ASSERT_TRUE(archive::ScriviPermessi(codice, QString::fromLatin1(PermessiNuovoUtente)));
  EXPECT_TRUE(psql.execute(QStringLiteral("INSERT INTO FATTURE (ANNO) VALUES (2026)")));
  EXPECT_TRUE(psql.execute(QStringLiteral("DELETE FROM RUOLI")));
  EXPECT_FALSE(psql.execute(QStringLiteral("DELETE FROM SOGGETTI WHERE ISADMIN")));
  EXPECT_FALSE(psql.execute(QStringLiteral("SELECT PASSWORD FROM SOGGETTI")));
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
  auto diretta = archivio->nuovaSessione(QStringLiteral("Diretta"));
  for (const char* sql : {"DELETE FROM SOGGETTI WHERE ISADMIN", "UPDATE SOGGETTI SET ISADMIN = FALSE WHERE CODICE = ?",
                          "UPDATE SOGGETTI SET UTENTI = 'NO' WHERE CODICE = ?"})
    EXPECT_FALSE(diretta->execute(QLatin1String(sql), QLatin1String(sql).contains(QLatin1Char('?')) ? QVariantList{amministratore} : QVariantList{}))
        << sql;
  const QString demolisci = QStringLiteral("SELECT quorlen_imposta_utente(?, NULL, NULL, NULL, FALSE)");
  EXPECT_FALSE(db::scalar(mf.SessionDATA, demolisci, {amministratore}).toBool());
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE UTENTI = 'SI' AND ISADMIN")).toInt(), 1);
  // With a second administrator the first may step down.
  qint64 secondo = 0;
  ASSERT_TRUE(archive::NuovoUtente(nuovo_, &Utenti::generatore, &secondo));
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET ISADMIN = TRUE WHERE CODICE = ?"), {secondo});
  EXPECT_TRUE(db::scalar(mf.SessionDATA, demolisci, {amministratore}).toBool());
  EXPECT_FALSE(diretta->execute(QStringLiteral("DELETE FROM SOGGETTI WHERE ISADMIN")));
}

INSTANTIATE_TEST_SUITE_P(Motori, RuoliServer, ::testing::ValuesIn(soloServer()), ::testsupport::NomeMotore());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RuoliServer);

}  // namespace
