// The set-up wizard of a fresh installation's first start, on each engine, driven by
// a person's hands on real boxes: Avanti waits for surname, name and login; passwords
// that differ are both emptied and nothing else is lost; on the server a role needs a
// password and a database name only letters and digits; an empty path is refused.
// The new archive then holds its administrator, his mail folders and the letterhead,
// and he signs in from the login page with the password he typed.
#include "Programma.h"

#include "archive/ConnessioniServer.h"
#include "archive/ProceduraGuidata.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Password.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using archive::ArchiviWizardForm;

namespace {

class PercorsoProcedura : public ::testing::TestWithParam<db::Engine> {
 protected:
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    login = QStringLiteral("MROSSI") + pid;
    nome = pg() ? QStringLiteral("WIZ") + pid : inst.percorso(QStringLiteral("archivi/DATA"));
    if (pg()) {
      ASSERT_TRUE(testsupport::parametriPg(&admin));
      // A server installation that knows its server and its administrator.
      using settings::Chiave;
      for (const auto& [k, v] : {std::pair{Chiave::ModalitaServer, QVariant(true)},
                                 std::pair{Chiave::ServerHost, QVariant(admin.host)},
                                 std::pair{Chiave::ServerPorta, QVariant(admin.port)},
                                 std::pair{Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))},
                                 std::pair{Chiave::AmministratoreServer, QVariant(admin.user)},
                                 std::pair{Chiave::PasswordAmministratore, QVariant(admin.password)}})
        ASSERT_TRUE(settings::scrivi(k, v));
    }
  }
  void TearDown() override {
    programma.reset();
    if (pg()) {
      db::Session s(QStringLiteral("PercorsoProceduraAdmin"));
      admin.database = QStringLiteral("postgres");
      if (s.openServer(admin)) {
        for (const QString& d : {nome, nome.toLower()})
          s.execute(QStringLiteral("DROP DATABASE IF EXISTS \"") + d + QStringLiteral("\" WITH (FORCE)"));
        for (const QString& r : {archive::NomeRuoloServer(login), archive::RuoloArchivioServer(nome),
                                 archive::ProprietarioArchivioServer(nome), archive::RuoloArchivioServer(nome.toLower()),
                                 archive::ProprietarioArchivioServer(nome.toLower())})
          s.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
      }
    }
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString testo(const char* etichetta) {
    auto* e = qobject_cast<QLineEdit*>(u.campo(QString::fromUtf8(etichetta)));
    return e ? e->text() : QStringLiteral("<nessun campo>");
  }
  // A refusal said by a box on clicking `pulsante`; the wizard stays on its page.
  void rifiutato(const QString& pulsante, const QString& atteso) {
    ArchiviWizardForm* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
    const int pagina = w ? w->currentId() : -1;
    u.rispondi(QStringLiteral("OK"), atteso);
    u.clicca(pulsante);
    EXPECT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(u.messaggi().size(), ++rifiuti) << messaggi();
    if (w) {
      EXPECT_EQ(w->currentId(), pagina) << atteso.toStdString();
    }
  }

  // From the welcome page on past the kind of archive (and the server's name).
  void finoAlTipo(const QString& tipo) {
    auto* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
    ASSERT_NE(w, nullptr);
    aperta = true;
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    EXPECT_EQ(w->ComboBoxCONNESSIONE->currentText(), pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
    ASSERT_TRUE(u.scegli(QStringLiteral("Archivio:"), tipo));
    if (pg()) {
      ASSERT_TRUE(u.compila(QStringLiteral("Nome PC Server:"), admin.host));
    }
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
  }
  QString etichettaPercorso() const { return pg() ? QStringLiteral("Nome database:") : QStringLiteral("Percorso archivio:"); }
  // Fine on the archive page; a wizard still open is left with Annulla.
  void fine() {
    QWidget* w = u.finestra();
    ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
    creata = !w->isVisible();
    if (!creata) u.clicca(QStringLiteral("Annulla"));
  }
  bool databaseEsiste(const QString& database, bool esatto) {
    db::Session s(QStringLiteral("PercorsoProceduraVerifica"));
    db::ServerParams p = admin;
    p.database = QStringLiteral("postgres");
    return s.openServer(p) && db::scalar(s, esatto ? QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?")
                                                   : QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE lower(datname) = lower(?)"),
                                         {database})
                                      .toInt() > 0;
  }
  bool creaDatabase(const QString& database) {
    db::Session s(QStringLiteral("PercorsoProceduraCrea"));
    db::ServerParams p = admin;
    p.database = QStringLiteral("postgres");
    return s.openServer(p) && s.execute(QStringLiteral("CREATE DATABASE \"") + database + QLatin1Char('"'));
  }

  void guida() {
    ASSERT_NO_FATAL_FAILURE(finoAlTipo(QStringLiteral("NUOVO")));
    auto* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
    QAbstractButton* avanti = w->button(QWizard::NextButton);
    ASSERT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageUTENTE);

    // Avanti needs surname, name and login, and goes off again when one is emptied.
    EXPECT_FALSE(avanti->isEnabled());
    u.compila(QStringLiteral("Cognome:"), QStringLiteral("Rossi"));
    u.compila(QStringLiteral("Nome:"), QStringLiteral("Mario"));
    EXPECT_FALSE(avanti->isEnabled());
    u.compila(QStringLiteral("Login utente:"), login.toLower());
    EXPECT_EQ(testo("Login utente:"), login);
    EXPECT_TRUE(avanti->isEnabled());
    u.compila(QStringLiteral("Nome:"), QString());
    EXPECT_FALSE(avanti->isEnabled());
    u.compila(QStringLiteral("Nome:"), QStringLiteral("Mario"));
    u.compila(QStringLiteral("Indirizzo e-mail:"), QStringLiteral("Mario@Rossi.IT"));
    EXPECT_EQ(testo("Indirizzo e-mail:"), QStringLiteral("mario@rossi.it"));

    // Passwords that differ: both emptied, the page stays, nothing else is lost.
    u.compila(QStringLiteral("Password:"), QStringLiteral("Segreta-1"));
    u.compila(QStringLiteral("Conferma password:"), QStringLiteral("Segreta-2"));
    rifiutato(QStringLiteral("Avanti >"), QStringLiteral("Password non verificate"));
    EXPECT_TRUE(testo("Password:").isEmpty());
    EXPECT_TRUE(testo("Conferma password:").isEmpty());
    EXPECT_EQ(testo("Cognome:"), QStringLiteral("Rossi"));
    EXPECT_EQ(testo("Login utente:"), login);
    // On the server a role cannot go without a password.
    if (pg()) rifiutato(QStringLiteral("Avanti >"), QStringLiteral("Sul database server la password dell'utente non può essere vuota"));
    u.compila(QStringLiteral("Password:"), QStringLiteral("Segreta-1"));
    u.compila(QStringLiteral("Conferma password:"), QStringLiteral("Segreta-1"));
    u.fotografa(QStringLiteral("utente"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageINTESTAZIONE) << messaggi();

    // The letterhead takes the user's names and e-mail; a company by default.
    EXPECT_EQ(w->TextEditCOGNOMEINT->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(w->TextEditNOMEINT->text(), QStringLiteral("Mario"));
    EXPECT_EQ(testo("e-mail:"), QStringLiteral("mario@rossi.it"));
    EXPECT_EQ(w->ComboBoxNATURA->currentText(), QStringLiteral("PERSONA GIURIDICA"));
    u.compila(QStringLiteral("Ragione sociale:"), QStringLiteral("STUDIO ROSSI"));
    ASSERT_TRUE(u.scegli(QStringLiteral("Natura:"), QStringLiteral("PERSONA FISICA")));
    EXPECT_EQ(w->PageControlPERSONA->currentIndex(), 0);
    u.compila(QStringLiteral("Indirizzo:"), QStringLiteral("VIA ROMA"));
    u.compila(QStringLiteral("Numero civico:"), QStringLiteral("12"));
    // The municipality from the factory list brings its province.
    ASSERT_TRUE(u.scegli(QStringLiteral("Sede:"), QStringLiteral("MILANO")));
    EXPECT_EQ(w->TextEditPROVINCIA->text(), QStringLiteral("MI"));
    u.compila(QStringLiteral("C.A.P.:"), QStringLiteral("20121"));
    u.compila(QStringLiteral("Partita IVA:"), QStringLiteral("01234567890"));
    u.compila(QStringLiteral("Codice fiscale:"), QStringLiteral("01234567890"));
    u.compila(QStringLiteral("Telefono:"), QStringLiteral("02 123"));
    u.fotografa(QStringLiteral("intestazione"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
    ASSERT_EQ(w->currentId(), ArchiviWizardForm::InteriorPageLOCALE);
    EXPECT_FALSE(w->button(QWizard::NextButton)->isVisible());
    EXPECT_TRUE(w->button(QWizard::FinishButton)->isVisible());

    // Fine: an empty path; on the server a name with a blank or a dot; then the good one.
    const QString percorso = etichettaPercorso();
    u.compila(percorso, QString());
    rifiutato(QStringLiteral("Fine"), pg() ? QStringLiteral("Specificare il nome del database")
                                           : QStringLiteral("Specificare il percorso del database"));
    if (pg())
      for (const char* cattivo : {"STUDIO ROSSI", "DATA.2"}) {
        u.compila(percorso, QLatin1String(cattivo));
        rifiutato(QStringLiteral("Fine"), QStringLiteral("Nome del database non valido! Il nome del database deve contenere "
                                                         "soltanto lettere e numeri!"));
      }
    u.compila(percorso, nome);
    u.fotografa(QStringLiteral("percorso"));
    fine();
  }
  // A value of the new archive, as its administrator.
  QString leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    return primogiorno::LeggiSuArchivio(GetParam(), nome, sql, valori, &e).toString();
  }

  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  testsupport::Utente u;
  db::ServerParams admin;
  QString login, nome;
  bool aperta = false, creata = false;
  int rifiuti = 0;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoProcedura, NuovoArchivioConUtenteCartelleEIntestazione) {
  u.quandoAppare([this] { guida(); }, QStringLiteral("Creazione guidata archivi"));
  programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(aperta) << "la procedura guidata non si è aperta";
  ASSERT_TRUE(creata) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible(); }));

  // Registered in the settings, with its user and server.
  db::Table& s = f.dati().TableSETTAGGI;
  s.refresh();
  EXPECT_EQ(s.value(QStringLiteral("DATABASE")).toString(), nome);
  EXPECT_FALSE(s.value(QStringLiteral("PRIMOAVVIO")).toBool());
  EXPECT_EQ(s.value(QStringLiteral("NOME")).toString(), login);
  EXPECT_EQ(s.value(QStringLiteral("SERVERHOSTNAME")).toString(), pg() ? admin.host.toUpper() : QString());

  // The administrator's row, his four mail folders, the letterhead composed from the page.
  const QString codice = leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {login});
  ASSERT_FALSE(codice.isEmpty());
  QStringList utente;
  for (const char* campo : {"TIPOLOGIA", "COGNOME_RAGSOC", "ISADMIN", "PERMESSI", "UTENTI", "EMAIL1"})
    utente << leggi(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?").arg(QLatin1String(campo)), {codice});
  EXPECT_EQ(utente.join(QLatin1Char('|')).toStdString(),
            (QStringList{"00001000", "Rossi", "true", "7777777777777777", "SI", "mario@rossi.it"}).join(QLatin1Char('|')).toStdString());
  EXPECT_EQ(shared::VerificaPasswordUtente(QStringLiteral("Segreta-1"),
                                           leggi(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"), {codice})),
            shared::EsitoPassword::Corretta);
  QStringList cartelle;
  for (int tipo = 1; tipo <= 4; ++tipo)
    cartelle << leggi(QStringLiteral("SELECT OGGETTO FROM POSTA WHERE IDUTENTE = ? AND TIPO = ? AND PADRE = 0"), {codice, tipo});
  EXPECT_EQ(cartelle, (QStringList{"Posta in arrivo", "Posta inviata", "Posta letta", "Posta eliminata"}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt(), 1);
  QStringList righe;
  for (const char* campo : {"INTESTA1", "INTESTA2", "INTESTA3", "INTESTA4", "INTESTA5", "INTESTA6", "NATURA", "COGNOME_RAGSOC",
                            "NOME", "SEDECOMUNE", "SEDEPROVINCIA", "SEDECAP", "SSLMETHODPEC", "SSLMETHODMAIL"})
    righe << leggi(QStringLiteral("SELECT %1 FROM INTESTAZIONE").arg(QLatin1String(campo)));
  // A person: surname and name on the first line; street and number; postcode, town,
  // province; one number for both codes; the telephone; the e-mail.
  EXPECT_EQ(righe.join(QLatin1Char('|')).toStdString(),
            (QStringList{"Rossi Mario", "VIA ROMA 12", "20121 - MILANO (MI)", "Partita IVA e Codice Fiscale 01234567890",
                         "Tel. 02 123", "mario@rossi.it", "PERSONA FISICA", "Rossi", "Mario", "MILANO", "MI", "20121", "6", "6"})
                .join(QLatin1Char('|'))
                .toStdString());

  // The login page offers the new archive and its user; the typed password opens it.
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), nome);
  EXPECT_EQ(f.TextEditUTENTE->text(), login);
  // He has an e-mail for a lost password: nothing is asked.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.isActiveWindow(); }));
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("Segreta-1"), false));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 30000))
      << messaggi();
  EXPECT_EQ(f.pannelliStato[1]->text().trimmed(), login);
}

// An existing archive only registered: locally any folder, not even looked at; on the
// server the database as the server spells it. The user of the settings stays.
TEST_P(PercorsoProcedura, EsistenteSoloRegistrato) {
  QString atteso = inst.percorso(QStringLiteral("archivi/ALTRO"));
  if (pg()) {
    ASSERT_TRUE(creaDatabase(nome.toLower()));
    atteso = nome.toLower();
  }
  QString nomePrima;
  {
    db::Session sistema(QStringLiteral("PercorsoProceduraSistema"));
    ASSERT_TRUE(sistema.openFile(inst.percorso(QStringLiteral("sistema/sistema.db"))));
    nomePrima = db::scalar(sistema, QStringLiteral("SELECT NOME FROM SETTAGGI")).toString();
  }
  u.quandoAppare(
      [this, atteso] {
        ASSERT_NO_FATAL_FAILURE(finoAlTipo(QStringLiteral("ESISTENTE")));
        ASSERT_EQ(qobject_cast<ArchiviWizardForm*>(u.finestra())->currentId(), ArchiviWizardForm::InteriorPageLOCALE);
        u.compila(etichettaPercorso(), pg() ? nome : atteso);
        fine();
      },
      QStringLiteral("Creazione guidata archivi"));
  programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(aperta) << "la procedura guidata non si è aperta";
  ASSERT_TRUE(creata) << messaggi();
  db::Table& s = f.dati().TableSETTAGGI;
  s.refresh();
  EXPECT_EQ(s.value(QStringLiteral("DATABASE")).toString(), atteso);
  EXPECT_FALSE(s.value(QStringLiteral("PRIMOAVVIO")).toBool());
  EXPECT_EQ(s.value(QStringLiteral("NOME")).toString(), nomePrima);
  if (!pg()) {
    EXPECT_FALSE(QDir(atteso).exists());
  }
  EXPECT_EQ(f.ComboBoxARCHIVIO->currentText(), atteso);
}

// On the server a database of the name in another letter case is refused: nothing is
// made, neither the database nor the user's role, and the wizard stays on its page.
TEST_P(PercorsoProcedura, NuovoSuNomeGiaPresenteSulServer) {
  if (!pg()) GTEST_SKIP() << "solo sul server";
  ASSERT_TRUE(creaDatabase(nome.toLower()));
  int pagina = -1;
  u.quandoAppare(
      [&] {
        ASSERT_NO_FATAL_FAILURE(finoAlTipo(QStringLiteral("NUOVO")));
        u.compila(QStringLiteral("Cognome:"), QStringLiteral("Rossi"));
        u.compila(QStringLiteral("Nome:"), QStringLiteral("Mario"));
        u.compila(QStringLiteral("Login utente:"), login);
        u.compila(QStringLiteral("Password:"), QStringLiteral("X"));
        u.compila(QStringLiteral("Conferma password:"), QStringLiteral("X"));
        u.clicca(QStringLiteral("Avanti >"));
        u.clicca(QStringLiteral("Avanti >"));
        u.compila(etichettaPercorso(), nome);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile creare il database ") + nome +
                                             QStringLiteral(" in quanto già presente sull'host selezionato"));
        auto* w = qobject_cast<ArchiviWizardForm*>(u.finestra());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        pagina = w->currentId();
        creata = !w->isVisible();
        if (!creata) u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Creazione guidata archivi"));
  // Left with Annulla, the first start ends there.
  programma = primogiorno::Avvia();
  ASSERT_TRUE(aperta);
  EXPECT_FALSE(creata);
  EXPECT_EQ(pagina, ArchiviWizardForm::InteriorPageLOCALE);
  EXPECT_FALSE(databaseEsiste(nome, true));
  db::Session s(QStringLiteral("PercorsoProceduraRuoli"));
  db::ServerParams p = admin;
  p.database = QStringLiteral("postgres");
  ASSERT_TRUE(s.openServer(p));
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {archive::NomeRuoloServer(login)}).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoProcedura);

}  // namespace
