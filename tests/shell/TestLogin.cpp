#include "shell/Login.h"

#include "archive/AggiornaArchivio.h"
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "support/Ambiente.h"
#include "support/SistemaProva.h"
#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"
#include "support/Archivi.h"

#include <QAtomicInt>
#include <algorithm>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shared::RisponditoreMessaggi;

namespace {
QAtomicInt gUtenti;

// A fresh archive with one user, the main window's data and an installation whose
// server administrator is the test cluster's. On the server every test has a login
// (and so a role) of its own.
class Login : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    ASSERT_TRUE(sistema.ok() && registro.isValid() && cartellaFile.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    shared::SystemPath = sistema.cartella();
    shared::TitoloProgramma = QStringLiteral("Quorlen");
    shared::ModalitaServer = pg();
    shared::CartellaDocumenti = cartellaFile.path();
    passi = archive::PassiVersione();
    archive::PassiVersione() = {};
    sistema.dizionarioLogin();
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(sessione(), sistema.sessione(), cartellaFile.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    versione(QString::fromLatin1(shared::VersioneProgramma));
    nome = pg() ? QStringLiteral("UTENTE%1X%2").arg(QCoreApplication::applicationPid()).arg(gUtenti.fetchAndAddRelaxed(1))
                : QStringLiteral("MARIO");
    utente(nome, QStringLiteral("SEGRETA"), QStringLiteral("7777777777777077"), QStringLiteral("mario@example.com"));

    dati.login = {pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(), nome,
                  QStringLiteral("SEGRETA")};
    if (pg()) {
      db::ServerParams p;
      ASSERT_TRUE(testsupport::parametriPg(&p));
      ASSERT_TRUE(settings::scrivi(settings::Chiave::AmministratoreServer, p.user));
      ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, p.password));
      ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, p.port));
      ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerSslMode, QStringLiteral("disable")));
      ASSERT_TRUE(admin.openServer(p));
      ASSERT_TRUE(archive::AssegnaArchivioServer(sessione(), &e)) << e.toStdString();
      ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), nome, QStringLiteral("SEGRETA"), 2, &e)) << e.toStdString();
    }
    // The fixture's own connection goes: it would count as another workstation. On the
    // server its backend lingers a moment after the close, and under load long enough
    // for a login that must upgrade to see it, so it is waited out.
    sessione().close();
    if (pg()) {
      QDeadlineTimer limite(20000);
      while (archive::SessioniRemote(admin, archivio->nome()) > 0 && !limite.hasExpired()) QThread::msleep(20);
      ASSERT_EQ(archive::SessioniRemote(admin, archivio->nome()), 0);
    }
    ASSERT_TRUE(mf.SessionSYSTEM.openFile(sistema.cartella() + QStringLiteral("/sistema.db")));
    shared::ImpostaMainForm(&mf);
  }
  void TearDown() override {
    shared::ImpostaMainForm(nullptr);
    mf.SessionDATA.close();
    shared::ChiudiSessioniPredefinite();
    archive::PassiVersione() = passi;
    RisponditoreMessaggi::disattiva();
    shared::ModalitaServer = false;
    shared::SystemPath.clear();
    const QStringList ruoliArchivio = archive::RuoliArchivioServer(archivio->nome());
    ProvaSuMotore::TearDown();
    if (admin.isOpen())
      for (const QString& r : QStringList{archive::NomeRuoloServer(nome)} + ruoliArchivio)
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    qunsetenv("QUORLEN_REGISTRY");
  }
  void versione(const QString& v) { scriviArchivio(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {v}); }
  void utente(const QString& login, const QString& password, const QString& permessi, const QString& email) {
    scriviArchivio(QStringLiteral("INSERT INTO SOGGETTI (UTENTI, LOGIN, PASSWORD, PERMESSI, ISADMIN, EMAIL1, NOME) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {QStringLiteral("SI"), login, shared::HashPasswordUtente(password), permessi, false, email, login});
  }
  RisultatoLogin entra(const QString& password = QStringLiteral("SEGRETA")) {
    DatiLogin d = dati.login;
    d.password = password;
    return EseguiLogin(d, falliti);
  }
  QString ultimo() const { return RisponditoreMessaggi::mostrati().isEmpty() ? QString() : RisponditoreMessaggi::mostrati().back().testo; }

  // First, so that it goes last: the login sets paths, the year and the flags.
  testsupport::VariabiliProgramma variabili;
  testsupport::SistemaProva sistema;
  QTemporaryDir registro, cartellaFile;
  shared::DatiMainForm mf;
  db::Session admin{QStringLiteral("ProvaLoginAdmin")};
  struct { DatiLogin login; } dati;
  QString nome;
  int falliti = 0;
  QVector<archive::PassoVersione> passi;
};
}  // namespace

// An archive made before the program built full-text indexes gets them at its next
// sign-in, filled from the rows it holds, with no upgrade to run.
TEST_P(Login, UnArchivioSenzaIndiciDiTestoLiRiceveAllAccesso) {
  {
    auto s = archivio->nuovaSessione(QStringLiteral("ProvaVecchioArchivio"));
    ASSERT_TRUE(db::dropFullText(*s, QStringLiteral("SOGGETTI")));
  }
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET NOTE = ? WHERE LOGIN = ?"), {QStringLiteral("Cliente di Forlì"), nome});
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  bool presente = false;
  ASSERT_TRUE(db::fullTextPresent(mf.SessionDATA, QStringLiteral("SOGGETTI"), &presente));
  EXPECT_TRUE(presente);
  db::TableDef def;
  ASSERT_TRUE(mf.SessionDATA.describeTable(QStringLiteral("SOGGETTI"), &def));
  QVariantList v;
  const QString w = mf.SessionDATA.dialect().fullTextMatch(def, QString(), {QStringLiteral("FORL")}, &v);
  EXPECT_EQ(db::scalar(mf.SessionDATA, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE ") + w, v).toInt(), 1);
}

TEST_P(Login, IlPrimoUtenteEntra) {
  scriviArchivio(QStringLiteral("UPDATE PARAMETRI SET LASTANNOCONTABILE = 2019"));
  const RisultatoLogin r = entra();
  ASSERT_EQ(r.esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(r.login, nome);
  EXPECT_TRUE(mf.TableUTENTECORRENTE.isActive());
  EXPECT_EQ(mf.TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString(), nome);
  EXPECT_TRUE(shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloElimina));
  EXPECT_FALSE(shared::UtenteAbilitato(shared::FunzioneAgendaAltriUtenti, shared::LivelloVisualizza));
  for (db::Table* t : {&mf.TableGRUPPI, &mf.TableSOGGETTI, &mf.TableSCHEDULER, &mf.TableTODOLIST, &mf.TableUTENTI, &mf.TableFATTURE,
                       &mf.TableRUOLI, &mf.TableDOCIDENTITA, &mf.TableUTENTEAGENDA, &mf.TableTABELLAIVA, &mf.TableLABEL,
                       &mf.TableCOMUNI})
    EXPECT_TRUE(t->isActive()) << t->tableName().toStdString();
  EXPECT_FALSE(mf.TableSOGGETTI.isReadOnly());
  EXPECT_EQ(shared::AnnoContabile, 2019);
  EXPECT_EQ(shared::AgendaAggiornabile, !pg());
  EXPECT_TRUE(mf.SessionDATA.memoryTableExists(QStringLiteral("AGENDA_CLIPBOARD")));
  EXPECT_EQ(r.agenda.scalaTempoMinuti, 30);
  ASSERT_EQ(r.utentiAgenda.size(), 1);
  EXPECT_TRUE(r.utentiAgenda.front().corrente);
  EXPECT_TRUE(r.aggiungiACronologia);
  EXPECT_FALSE(r.diritti.gestioneUtenti);
  EXPECT_TRUE(r.diritti.operazioni);
  EXPECT_TRUE(r.diritti.timer);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty()) << ultimo().toStdString();
}

TEST_P(Login, DirittiDiSolaVista) {
  const QString v = pg() ? nome + QStringLiteral("V") : QStringLiteral("VISTA");
  utente(v, QStringLiteral("VISTA"), QStringLiteral("1111111111111111"), QStringLiteral("v@example.com"));
  if (pg()) {
    QString e;
    ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), v, QStringLiteral("VISTA"), 2, &e)) << e.toStdString();
  }
  DatiLogin d = dati.login;
  d.nome = v;
  d.password = QStringLiteral("VISTA");
  const RisultatoLogin r = EseguiLogin(d, falliti);
  if (pg()) admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(v) + QLatin1Char('"'));
  ASSERT_EQ(r.esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_TRUE(mf.TableSOGGETTI.isReadOnly());
  EXPECT_TRUE(mf.TableFATTURE.isReadOnly());
  EXPECT_TRUE(r.diritti.stampeDatiEconomici);
  EXPECT_TRUE(r.diritti.tabellePratiche);
  EXPECT_FALSE(r.diritti.importaSoggetti);
  EXPECT_FALSE(r.diritti.operazioni);
  EXPECT_FALSE(r.diritti.timer);
}

TEST_P(Login, PasswordErrataRifiutata) {
  for (int i = 1; i <= 4; ++i) {
    const RisultatoLogin r = entra(QStringLiteral("SBAGLIATA"));
    EXPECT_NE(r.esito, EsitoLogin::Accettato);
    EXPECT_FALSE(mf.SessionDATA.isOpen());
    // On the server the role refuses the password: the same message, counted the same.
    EXPECT_EQ(r.esito, EsitoLogin::CredenzialiErrate);
    EXPECT_EQ(ultimo(), QStringLiteral("Nome utente o password non validi."));
    // The third failure of a user with an address offers the reset; the fourth does not hide it.
    EXPECT_EQ(r.mostraRecuperoPassword, i == 3) << i;
    EXPECT_TRUE(r.focusPassword);
  }
  // An unknown user is refused the same way.
  DatiLogin d = dati.login;
  d.nome = QStringLiteral("NESSUNO");
  EXPECT_NE(EseguiLogin(d, falliti).esito, EsitoLogin::Accettato);
  EXPECT_EQ(entra().esito, EsitoLogin::Accettato);
}

TEST_P(Login, ArchivioPiuRecenteRifiutato) {
  versione(QStringLiteral("2.21c"));
  const RisultatoLogin r = entra();
  EXPECT_EQ(r.esito, EsitoLogin::ArchivioPiuRecente);
  EXPECT_TRUE(ultimo().startsWith(QStringLiteral("Attenzione gli archivi risultano essere più recenti della versione di Quorlen installata "
                                                 "nel sistema.\r\n\r\nSi consiglia di avviare la funzione del menu \"Strumenti | Ricerca "
                                                 "aggiornamenti su internet\"")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21c")));
}

TEST_P(Login, ArchivioPiuVecchioAggiornatoEMarcato) {
  versione(QStringLiteral("2.21"));
  // The new release also widens a field: the table is rebuilt while the archive is held.
  sistema.cambiaCampo(QStringLiteral("GRUPPI"), QStringLiteral("DESCRIZIONEPLURALE"), 'A', 90);
  archive::PassiVersione() = {{QStringLiteral("prova-2.21a"), QStringLiteral("2.21a"), [](db::Session& s, db::Session&, QString* e) {
                                 return s.execute(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVA = '21'"), {}, e);
                               }}};
  bool etichetta = false;
  int mostrata = 0;
  OpzioniLogin o;
  o.etichettaAggiornamento = [&](bool v) {
    etichetta = v;
    mostrata += v ? 1 : 0;
  };
  const RisultatoLogin r = EseguiLogin(dati.login, falliti, o);
  ASSERT_EQ(r.esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(mostrata, 1);
  EXPECT_FALSE(etichetta);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21b")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")), QVariant(QStringLiteral("21")));
  EXPECT_EQ(mf.TableGRUPPI.definition().field(QStringLiteral("DESCRIZIONEPLURALE"))->size, 90);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM GRUPPI")).toInt(), 7);
  // The archive is no longer held exclusively: a second workstation comes in.
  QString e;
  EXPECT_TRUE(archivio->nuovaSessione(QStringLiteral("Seconda"), &e)->isOpen()) << e.toStdString();
}

TEST_P(Login, AggiornamentoNonRiuscitoFermaIlLogin) {
  versione(QStringLiteral("2.10"));
  archive::PassiVersione() = {{QStringLiteral("guasto"), QStringLiteral("2.11"), [](db::Session&, db::Session&, QString* e) {
                                 *e = QStringLiteral("guasto simulato");
                                 return false;
                               }}};
  const RisultatoLogin r = entra();
  EXPECT_EQ(r.esito, EsitoLogin::AggiornamentoFallito);
  EXPECT_TRUE(r.messaggio.contains(QStringLiteral("guasto simulato")));
  EXPECT_EQ(RisponditoreMessaggi::mostrati().back().tipo, shared::TipoBox::Errore);
  EXPECT_FALSE(mf.SessionDATA.isOpen());
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.10")));
}

TEST_P(Login, SecondaPostazioneDuranteLAggiornamento) {
  versione(QStringLiteral("2.21"));
  QString e;
  auto seconda = archivio->nuovaSessione(QStringLiteral("SecondaPostazione"), &e);
  ASSERT_TRUE(seconda->isOpen()) << e.toStdString();
  if (!pg()) {
    // The exclusive open asks; Yes retries, No gives up and the program closes.
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
    EXPECT_EQ(entra().esito, EsitoLogin::ChiudiProgramma);
    ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 2);
    for (const auto& m : RisponditoreMessaggi::mostrati())
      EXPECT_TRUE(m.testo.startsWith(QStringLiteral("Aggiornamento archivi. Impossibile accedere in modo esclusivo ai file.")));
  } else {
    // On the server the connected clients are seen before the upgrade starts.
    EXPECT_EQ(entra().esito, EsitoLogin::ChiudiProgramma);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("Attenzione! E' necessario procedere all'aggiornamento del database ma sono presenti")));
  }
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21")));
  // Once the other workstation has gone, the upgrade runs.
  seconda->close();
  RisponditoreMessaggi::azzera();
  EXPECT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21b")));
}

TEST_P(Login, PasswordDelVecchioSchemaSostituitaDallHash) {
  const QString vecchia = shared::AnsiInTesto(shared::CifraVigenere("SEGRETA", "PRUVELDIMO"));
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE LOGIN = ?"), {vecchia, nome});
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  const QString ora = leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toString();
  EXPECT_TRUE(shared::PasswordUtenteInHash(ora));
  EXPECT_EQ(shared::VerificaPasswordUtente(QStringLiteral("SEGRETA"), ora), shared::EsitoPassword::Corretta);
}

TEST_P(Login, IndirizzoEmailChiestoUnaVolta) {
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = NULL WHERE LOGIN = ?"), {nome});
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato);
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().front().testo,
            QStringLiteral("Si desidera impostare un indirizzo e-mail per un eventuale recupero della password di accesso a Quorlen?"));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT EMAIL1 FROM SOGGETTI WHERE LOGIN = ?"), {nome}), QVariant(QStringLiteral("-")));
  RisponditoreMessaggi::azzera();
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());

  // Yes asks for the address and keeps it.
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = '' WHERE LOGIN = ?"), {nome});
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  OpzioniLogin o;
  o.chiediTesto = [](const QString& titolo, const QString& domanda) -> std::optional<QString> {
    EXPECT_EQ(titolo, QStringLiteral("Inserimento dati"));
    EXPECT_EQ(domanda, QStringLiteral("Indirizzo e-mail:"));
    return QStringLiteral("studio@example.com");
  };
  ASSERT_EQ(EseguiLogin(dati.login, falliti, o).esito, EsitoLogin::Accettato);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT EMAIL1 FROM SOGGETTI WHERE LOGIN = ?"), {nome}), QVariant(QStringLiteral("studio@example.com")));
}

// Cases of one engine only: the local folder, or the server's roles.
class LoginLocale : public Login {};
class LoginServer : public Login {};

std::vector<db::Engine> soloMotore(db::Engine e) {
  std::vector<db::Engine> m = testsupport::Motori();
  m.erase(std::remove_if(m.begin(), m.end(), [e](db::Engine x) { return x != e; }), m.end());
  return m;
}

// On the server every user signs in with a role of its own: no fallback there.
TEST_P(LoginLocale, LoginDiRiservaSoloSenzaRiga) {
  DatiLogin d = dati.login;
  d.nome = QStringLiteral("ADMIN");
  d.password = QStringLiteral("traviglo");
  // The installation's default fallback, compared in upper case.
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::Accettato);
  // An installation that clears it has no way in but its users.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordLoginRiserva, QString()));
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::CredenzialiErrate);
  ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordLoginRiserva, QStringLiteral("TRAVIGLO")));
  // With a row "ADMIN" only its own password counts.
  utente(QStringLiteral("ADMIN"), QStringLiteral("PROPRIA"), QString::fromLatin1(shared::PermessiAmministratore), QStringLiteral("a@example.com"));
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::CredenzialiErrate);
  d.password = QStringLiteral("PROPRIA");
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::Accettato);
}

TEST_P(LoginLocale, CartellaSenzaArchivio) {
  QTemporaryDir vuota;
  DatiLogin d = dati.login;
  d.database = vuota.path();
  const RisultatoLogin r = EseguiLogin(d, falliti);
  EXPECT_EQ(r.esito, EsitoLogin::CartellaNonValida);
  EXPECT_TRUE(r.rimuoviDaCronologia);
  EXPECT_TRUE(ultimo().startsWith(QStringLiteral("La cartella dati specificata non è corretta.")));
  EXPECT_FALSE(QFile::exists(vuota.path() + QLatin1Char('/') + db::Session::nomeFileArchivio()));
}

TEST_P(Login, ArchivioIlleggibileSpiegatoNeiDettagli) {
  if (pg()) GTEST_SKIP() << "a local archive folder";
  QTemporaryDir guasta;
  QFile f(guasta.path() + QLatin1Char('/') + db::Session::nomeFileArchivio());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  DatiLogin d = dati.login;
  d.database = guasta.path();
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::ConnessioneFallita);
  ASSERT_FALSE(RisponditoreMessaggi::mostrati().isEmpty());
  const auto& m = RisponditoreMessaggi::mostrati().back();
  EXPECT_EQ(m.tipo, shared::TipoBox::Errore);
  EXPECT_EQ(m.testo,
            QStringLiteral("Impossibile aprire l'archivio. Verificare che la cartella dati sia raggiungibile e riprovare."));
  // The folder, then the engine's words.
  const QStringList righe = m.dettagli.split(QLatin1Char('\n'));
  ASSERT_GE(righe.size(), 2) << m.dettagli.toStdString();
  EXPECT_EQ(righe.front(), guasta.path());
  EXPECT_FALSE(righe.at(1).isEmpty());
}

TEST_P(LoginServer, ConnessioniOltreIlLimite) {
  // Unmarked, so that a sign-in upgrading an old archive elsewhere on the cluster
  // does not raise this limit back to two while the test runs.
  ASSERT_TRUE(admin.execute(QStringLiteral("COMMENT ON ROLE \"") + archive::NomeRuoloServer(nome) + QStringLiteral("\" IS NULL")));
  ASSERT_TRUE(admin.execute(QStringLiteral("ALTER ROLE \"") + archive::NomeRuoloServer(nome) + QStringLiteral("\" CONNECTION LIMIT 1")));
  db::ServerParams p = archivio->parametri();
  p.user = archive::NomeRuoloServer(nome);
  p.password = QStringLiteral("SEGRETA");
  db::Session altrove(QStringLiteral("AltraPostazione"));
  ASSERT_TRUE(altrove.openServer(p));
  EXPECT_EQ(entra().esito, EsitoLogin::ConnessioneFallita);
  EXPECT_EQ(ultimo(), QStringLiteral("Impossibile accedere al database. Un altro utente è già connesso con il solito Username (") +
                          archive::NomeRuoloServer(nome) + QStringLiteral(")."));
  altrove.close();
  EXPECT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
}

TEST_P(LoginServer, DatabaseMancanteEUtenteNonAssociato) {
  DatiLogin d = dati.login;
  d.database = QStringLiteral("nessun_database_cosi");
  RisultatoLogin r = EseguiLogin(d, falliti);
  EXPECT_EQ(r.esito, EsitoLogin::ConnessioneFallita);
  EXPECT_TRUE(r.rimuoviDaCronologia);
  EXPECT_EQ(ultimo(), QStringLiteral("Il database nessun_database_cosi non è presente sul server (127.0.0.1)."));
  d = dati.login;
  d.nome = QStringLiteral("SCONOSCIUTO");
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::UtenteNonAssociato);
  EXPECT_EQ(ultimo(), QStringLiteral("Impossibile accedere al server. L'utente SCONOSCIUTO non è associato al database ") +
                          archivio->nome() + QLatin1Char('.'));
  d = dati.login;
  d.serverHostName.clear();
  EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::DatiRemotiIncompleti);
  // A server that does not answer.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, 1));
  EXPECT_EQ(entra().esito, EsitoLogin::ConnessioneFallita);
  EXPECT_EQ(ultimo(), QStringLiteral("Impossibile stabilire una connessione con il database. Verificare che sul server (127.0.0.1) "
                                     "sia in esecuzione Vazu DB Server."));
  EXPECT_FALSE(RisponditoreMessaggi::mostrati().back().dettagli.isEmpty());
}

// Program logins named like the server's own accounts get roles of the program's
// space: neither touches the administrator or a superuser.
TEST_P(LoginServer, UtentiAdminEPostgresNelloSpazioDelProgramma) {
  QString e;
  // One after the other in the same run: the second sign-in finds its own row.
  for (const QString& login : {QStringLiteral("ADMIN"), QStringLiteral("POSTGRES")}) {
    utente(login, QStringLiteral("PAROLA"), QStringLiteral("1111111111111111"), {});
    ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), login, QStringLiteral("PAROLA"), 2, &e)) << e.toStdString();
    const QString ruolo = archive::NomeRuoloServer(login);
    EXPECT_TRUE(ruolo.startsWith(QStringLiteral("quorlen_u_"))) << ruolo.toStdString();
    EXPECT_FALSE(db::scalar(admin, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = ?"), {ruolo}).toBool());
    DatiLogin d = dati.login;
    d.nome = login;
    d.password = QStringLiteral("PAROLA");
    RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);  // no recovery address
    EXPECT_EQ(EseguiLogin(d, falliti).esito, EsitoLogin::Accettato) << ultimo().toStdString() << login.toStdString();
    mf.SessionDATA.close();
    admin.execute(QStringLiteral("DROP ROLE IF EXISTS ") + ruolo);
  }
  // The archive's routines recognise a caller by the same name the program gives its role.
  for (const QString& l : {QStringLiteral("MARIO.ROSSI"), QStringLiteral("ÈLITE"), QString(70, QLatin1Char('B')), QStringLiteral("ADMIN")})
    EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT quorlen_ruolo_utente(?)"), {l}).toString(), archive::NomeRuoloServer(l)) << l.toStdString();
  // The cluster's administrator still signs in with its own password.
  db::ServerParams p;
  ASSERT_TRUE(testsupport::parametriPg(&p));
  db::Session ancora(QStringLiteral("AncoraAdmin"));
  EXPECT_TRUE(ancora.openServer(p));
  // A role of that name that the program did not make is refused, not taken over.
  const QString estraneo = archive::NomeRuoloServer(QStringLiteral("ESTRANEO"));
  ASSERT_TRUE(admin.execute(QStringLiteral("CREATE ROLE ") + estraneo + QStringLiteral(" LOGIN CONNECTION LIMIT 0")));
  EXPECT_FALSE(archive::CreaUtenteServer(admin, archivio->nome(), QStringLiteral("ESTRANEO"), QStringLiteral("X"), 2, &e));
  EXPECT_TRUE(e.contains(QStringLiteral("non appartiene agli utenti del programma"))) << e.toStdString();
  EXPECT_EQ(db::scalar(admin, QStringLiteral("SELECT rolconnlimit FROM pg_roles WHERE rolname = ?"), {estraneo}).toInt(), 0);
  admin.execute(QStringLiteral("DROP ROLE ") + estraneo);
}

// A view-only user that connects outside the program with its own password cannot
// raise its rights, rename itself, or change the structure; it still works on data.
TEST_P(LoginServer, UtenteDiSolaVistaNonAlzaIDiritti) {
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"), {QStringLiteral("1111111111111111"), nome});
  db::ServerParams p = archivio->parametri();
  p.user = archive::NomeRuoloServer(nome);
  p.password = QStringLiteral("SEGRETA");
  db::Session psql(QStringLiteral("FuoriDalProgramma"));
  ASSERT_TRUE(psql.openServer(p));
  const struct {
    const char* cosa;
    const char* sql;
  } tentativi[] = {
      {"diritti", "UPDATE SOGGETTI SET PERMESSI = '7777777777777777' WHERE LOGIN = ?"},
      {"amministratore", "UPDATE SOGGETTI SET ISADMIN = TRUE WHERE LOGIN = ?"},
      {"identità", "UPDATE SOGGETTI SET LOGIN = 'ALTRO' WHERE LOGIN = ?"},
      {"password", "UPDATE SOGGETTI SET PASSWORD = 'x' WHERE LOGIN = ?"},
      {"nuovo amministratore", "INSERT INTO SOGGETTI (UTENTI, LOGIN, ISADMIN, NOME) VALUES ('SI', ?, TRUE, 'X')"},
      {"routine degli utenti", "SELECT quorlen_imposta_utente(1, NULL, NULL, '7777777777777777', TRUE) WHERE ? IS NOT NULL"},
  };
  for (const auto& t : tentativi) {
    psql.execute(QStringLiteral("SET ROLE NONE"));
    EXPECT_FALSE(psql.execute(QString::fromUtf8(t.sql), {nome})) << t.cosa;
    // Acting as the archive's group changes nothing.
    ASSERT_TRUE(archive::AgisciComeArchivio(psql));
    EXPECT_FALSE(psql.execute(QString::fromUtf8(t.sql), {nome})) << t.cosa;
  }
  EXPECT_FALSE(psql.execute(QStringLiteral("ALTER TABLE SOGGETTI ADD COLUMN X INTEGER")));
  EXPECT_FALSE(psql.execute(QStringLiteral("DROP TABLE GRUPPI")));
  EXPECT_FALSE(psql.execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = '9.99'")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = ?"), {nome}), QVariant(QStringLiteral("1111111111111111")));
  EXPECT_FALSE(leggiArchivio(QStringLiteral("SELECT ISADMIN FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toBool());
  // Ordinary data and its own password, through the archive's routine.
  EXPECT_TRUE(psql.execute(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = ? WHERE LOGIN = ?"), {QStringLiteral("a@b.it"), nome}));
  EXPECT_TRUE(db::scalar(psql, QStringLiteral("SELECT quorlen_password_propria(?)"), {shared::HashPasswordUtente(QStringLiteral("NUOVA"))}).toBool());
  EXPECT_TRUE(shared::VerificaPasswordUtente(QStringLiteral("NUOVA"),
                                             leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toString()) ==
              shared::EsitoPassword::Corretta);
  // The archive's administrator may set rights through the routine.
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET ISADMIN = TRUE WHERE LOGIN = ?"), {nome});
  const QVariant codice = leggiArchivio(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {nome});
  EXPECT_TRUE(db::scalar(psql, QStringLiteral("SELECT quorlen_imposta_utente(?, NULL, NULL, ?, NULL)"),
                         {codice, QStringLiteral("3333333333333333")}).toBool());
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PERMESSI FROM SOGGETTI WHERE LOGIN = ?"), {nome}), QVariant(QStringLiteral("3333333333333333")));
}

// An archive of the earlier server layout (every user wrote every table, passwords
// readable, no routine to read one's own): the sign-in still checks the password,
// and the upgrade gives every user's role what its rights allow.
TEST_P(LoginServer, AllAggiornamentoIDirittiDelServerSeguonoIPermessi) {
  const QString vista = nome + QStringLiteral("V");
  utente(vista, QStringLiteral("VISTA"), QStringLiteral("1111111111111111"), QString());
  QString e;
  ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), vista, QStringLiteral("VISTA"), 2, &e)) << e.toStdString();
  const QString g = QLatin1Char('"') + archive::RuoloArchivioServer(archivio->nome()) + QLatin1Char('"');
  for (const QString& sql : QStringList{QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + g,
                             QStringLiteral("ALTER TABLE SOGGETTI DISABLE ROW LEVEL SECURITY"),
                             QStringLiteral("DROP FUNCTION quorlen_password_memorizzata()")})
    scriviArchivio(sql);
  const auto comeRuolo = [&](const QString& login, const QString& password) {
    auto s = std::make_unique<db::Session>(QStringLiteral("Ruolo") + login);
    db::ServerParams p = archivio->parametri();
    p.user = archive::NomeRuoloServer(login);
    p.password = password;
    EXPECT_TRUE(s->openServer(p)) << login.toStdString();
    return s;
  };
  EXPECT_TRUE(comeRuolo(vista, QStringLiteral("VISTA"))->execute(QStringLiteral("INSERT INTO FATTURE (ANNO) VALUES (2025)")));
  versione(QStringLiteral("2.21"));
  archive::PassiVersione() = {{QStringLiteral("prova-2.21a"), QStringLiteral("2.21a"),
                               [](db::Session&, db::Session&, QString*) { return true; }}};
  // The upgrade wants the archive to itself: the connections above must be gone.
  QDeadlineTimer limite(20000);
  while (archive::SessioniRemote(admin, archivio->nome()) > 0 && !limite.hasExpired()) QThread::msleep(20);
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.21b")));
  const auto v = comeRuolo(vista, QStringLiteral("VISTA"));
  EXPECT_FALSE(v->execute(QStringLiteral("INSERT INTO FATTURE (ANNO) VALUES (2026)")));
  EXPECT_FALSE(v->execute(QStringLiteral("SELECT PASSWORD FROM SOGGETTI")));
  EXPECT_TRUE(v->execute(QStringLiteral("SELECT COUNT(*) FROM FATTURE")));
  const auto pieno = comeRuolo(nome, QStringLiteral("SEGRETA"));
  EXPECT_TRUE(pieno->execute(QStringLiteral("INSERT INTO FATTURE (ANNO) VALUES (2026)")));
  EXPECT_FALSE(pieno->execute(QStringLiteral("SELECT PASSWORD FROM SOGGETTI")));
  // The user on the program's side works as before.
  EXPECT_TRUE(mf.TableSOGGETTI.isActive());
  admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(vista) + QLatin1Char('"'));
}

TEST_P(Login, PasswordDimenticataSostituitaEInviata) {
  QString login, inviata, indirizzo;
  ImpostaInvioNuovaPassword([&](const QString& l, const QString& p, const QString& a) {
    login = l;
    inviata = p;
    indirizzo = a;
    return true;
  });
  ASSERT_TRUE(RecuperaPassword(dati.login));
  ImpostaInvioNuovaPassword(nullptr);
  EXPECT_EQ(login, nome);
  EXPECT_EQ(indirizzo, QStringLiteral("mario@example.com"));
  ASSERT_EQ(inviata.size(), 10);
  EXPECT_FALSE(inviata.contains(QLatin1Char('I')) || inviata.contains(QLatin1Char('O')));
  EXPECT_TRUE(std::any_of(inviata.begin(), inviata.end(), [](QChar c) { return c.isDigit(); }));
  // The old password no longer opens; the new one does (on the server, the role's too).
  EXPECT_NE(entra().esito, EsitoLogin::Accettato);
  EXPECT_EQ(entra(inviata).esito, EsitoLogin::Accettato) << ultimo().toStdString();

  // Without an address there is nothing to send to.
  scriviArchivio(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = ? WHERE LOGIN = ?"), {QStringLiteral("-"), nome});
  RisponditoreMessaggi::azzera();
  EXPECT_FALSE(RecuperaPassword(dati.login));
  EXPECT_EQ(ultimo(), QStringLiteral("Impossibile reimpostare la password per l'utente ") + nome + QLatin1Char('.'));
}

// Hashing made to fail: nothing is mailed, the stored password stays, the user is told.
TEST_P(Login, ReimpostazioneSenzaHashNonCambiaNulla) {
  const QString prima = leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toString();
  bool inviata = false;
  ImpostaInvioNuovaPassword([&](const QString&, const QString&, const QString&) { return inviata = true; });
  shared::ImpostaFunzioneHashPassword([](const QString&) { return QString(); });
  EXPECT_FALSE(RecuperaPassword(dati.login));
  shared::ImpostaFunzioneHashPassword(nullptr);
  EXPECT_FALSE(inviata);
  EXPECT_TRUE(ultimo().startsWith(QStringLiteral("Impossibile generare la nuova password")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toString(), prima);
  // A mail that does not go changes nothing either.
  ImpostaInvioNuovaPassword([](const QString&, const QString&, const QString&) { return false; });
  EXPECT_FALSE(RecuperaPassword(dati.login));
  ImpostaInvioNuovaPassword(nullptr);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {nome}).toString(), prima);
  EXPECT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
}

// A new archive signs in with only the steps that exist: they are recorded, and the
// stamp stays where the missing ones begin, so they run at a later login.
TEST_P(Login, ArchivioNuovoRestaAllaVersioneIniziale) {
  versione(QStringLiteral("2.01"));
  // The first step only: the others need the factory dictionary, and a position without
  // its step holds the stamp back.
  archive::PassiVersione() = {passi.front()};
  ASSERT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")), QVariant(QStringLiteral("2.01")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT PASSO FROM VERSIONEPASSI ORDER BY PASSO")),
            QVariant(QStringLiteral("2.07-diritti-16-funzioni")));
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM VERSIONEPASSI")).toInt(), archive::PassiVersione().size());
  mf.SessionDATA.close();
  // Nothing left to run: the next login needs no exclusive hold, a second workstation is welcome.
  QString e;
  auto seconda = archivio->nuovaSessione(QStringLiteral("SecondaPostazione"), &e);
  ASSERT_TRUE(seconda->isOpen()) << e.toStdString();
  EXPECT_EQ(entra().esito, EsitoLogin::Accettato) << ultimo().toStdString();
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT COUNT(*) FROM VERSIONEPASSI")).toInt(), archive::PassiVersione().size());
}

QUORLEN_SU_OGNI_MOTORE(Login);
INSTANTIATE_TEST_SUITE_P(Motori, LoginLocale, ::testing::ValuesIn(soloMotore(db::Engine::SQLite)), ::testsupport::NomeMotore());
INSTANTIATE_TEST_SUITE_P(Motori, LoginServer, ::testing::ValuesIn(soloMotore(db::Engine::PostgreSQL)), ::testsupport::NomeMotore());
// Without a server (and outside CI) the server cases have no engine to run on.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LoginServer);
