// The archive set-up wizard's letterhead and database-name rules, and its runs that
// fail half-way, on each engine: they leave nothing behind (the wizard's own walk,
// from the program's first start, is driven with the user's hands elsewhere).
#include "archive/ConnessioniServer.h"
#include "archive/ProceduraGuidata.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"
#include "shell/Login.h"
#include "support/Ambiente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAtomicInt>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <iostream>

using namespace shared;
using archive::ArchiviWizardForm;

namespace {

// Databases and roles are shared by the whole server, so each test takes a number of its own
// beside the process id: process 4321 gets WIZ4321X0, then WIZ4321X1.
QAtomicInt gProgressivo;

TEST(Intestazione, Composizione) {
  // Each case gives the fields and the six lines expected from them, in fixed order: name, street,
  // town, tax codes, telephones, mail and web site. A line with no data stays in the list as an
  // empty string, so the positions never shift.
  struct Caso {
    const char* nome;
    archive::DatiIntestazione d;
    QStringList attese;
  };
  // Each case starts from a default record and sets only the fields it is about; the others keep
  // their defaults.
  auto dati = [](auto&& imposta) {
    archive::DatiIntestazione d;
    imposta(d);
    return d;
  };
  const Caso casi[] = {
      {"completa, societa'",
       dati([](auto& d) {
         d.ragioneSociale = QStringLiteral("STUDIO ROSSI SRL");
         d.indirizzo = QStringLiteral("VIA ROMA");
         d.civico = QStringLiteral("12");
         d.cap = QStringLiteral("20100");
         d.comune = QStringLiteral("MILANO");
         d.provincia = QStringLiteral("MI");
         d.piva = QStringLiteral("01234567890");
         d.codFis = QStringLiteral("RSSMRA80A01F205X");
         d.telefono = QStringLiteral("02 123");
         d.fax = QStringLiteral("02 456");
         d.email = QStringLiteral("studio@rossi.it");
         d.sitoWeb = QStringLiteral("www.rossi.it");
       }),
       {"STUDIO ROSSI SRL", "VIA ROMA 12", "20100 - MILANO (MI)", "Partita IVA 01234567890 - Codice Fiscale RSSMRA80A01F205X",
        "Tel. 02 123 - Fax. 02 456", "studio@rossi.it - www.rossi.it"}},
      {"persona fisica, comune e provincia, stesso codice",
       dati([](auto& d) {
         // For a natural person the first line is surname and name, and the company name is left
         // out even when filled in.
         d.natura = QStringLiteral("PERSONA FISICA");
         d.cognome = QStringLiteral("ROSSI");
         d.nome = QStringLiteral("MARIO");
         d.ragioneSociale = QStringLiteral("IGNORATA");
         d.comune = QStringLiteral("MILANO");
         d.provincia = QStringLiteral("MI");
         d.piva = QStringLiteral("01234567890");
         // The same value as the VAT number, so the two are merged into a single wording instead
         // of being printed twice.
         d.codFis = QStringLiteral("01234567890");
         d.fax = QStringLiteral("02 456");
         d.sitoWeb = QStringLiteral("www.rossi.it");
       }),
       {"ROSSI MARIO", "", "MILANO (MI)", "Partita IVA e Codice Fiscale 01234567890", "Fax. 02 456", "www.rossi.it"}},
      {"solo provincia, solo codice fiscale",
       dati([](auto& d) {
         // A province alone stands without brackets. They appear once a postcode or a town comes
         // before it.
         d.provincia = QStringLiteral("MI");
         d.codFis = QStringLiteral("RSSMRA80A01F205X");
         d.telefono = QStringLiteral("02 123");
       }),
       {"", "", "MI", "Codice Fiscale RSSMRA80A01F205X", "Tel. 02 123", ""}},
      {"vuota", archive::DatiIntestazione{}, {"", "", "", "", "", ""}},
      {"solo partita IVA e C.A.P.",
       dati([](auto& d) {
         // The dash belongs between postcode and town: with no town the line is "20100 (MI)", not
         // "20100 - (MI)".
         d.cap = QStringLiteral("20100");
         d.provincia = QStringLiteral("MI");
         d.piva = QStringLiteral("01234567890");
       }),
       {"", "", "20100 (MI)", "Partita IVA 01234567890", "", ""}},
  };
  for (const Caso& c : casi) EXPECT_EQ(archive::ComponiIntestazione(c.d), c.attese) << c.nome;
}

TEST(NomeDatabase, SoloLettereECifre) {
  for (const char* buono : {"DATA", "Studio2026", "a1"}) EXPECT_TRUE(archive::NomeDatabaseValido(QLatin1String(buono))) << buono;
  // The empty name is refused too, and so are the underscore and accented letters. The list is
  // read as UTF-8 because of the accented one.
  for (const char* cattivo : {"", "STUDIO ROSSI", "DATA.1", "DATA;DROP", "CAFÉ", "DATA_2"})
    EXPECT_FALSE(archive::NomeDatabaseValido(QString::fromUtf8(cattivo))) << cattivo;
}

// Prepares what the wizard finds at its start, on a local folder or on the server, and afterwards
// removes whatever a run made. It also holds the steps shared by the tests, which drive the
// wizard's pages with clicks and keys.
class Procedura : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    ASSERT_TRUE(registro.isValid() && cartelle.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    TitoloProgramma = QStringLiteral("Quorlen");
    // A global that has to agree with the engine under test; TearDown puts it back to local.
    ModalitaServer = pg();
    CartellaDocumenti = cartelle.path();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const int n = gProgressivo.fetchAndAddRelaxed(1);
    login = pg() ? QStringLiteral("WIZ") + pid + QStringLiteral("X%1").arg(n) : QStringLiteral("MROSSI");
    // The same field is a database name on the server and a folder path locally. The local one can
    // be fixed, as it lies in this test's own temporary folder.
    nomeArchivio = pg() ? QString(QStringLiteral("WIZ") + pid + QStringLiteral("X%1").arg(n)) : QString(cartelle.path() + QStringLiteral("/DATA"));
    if (pg()) {
      db::ServerParams p;
      ASSERT_TRUE(testsupport::parametriPg(&p));
      host = p.host;
      // The administrator's account, the port and the SSL mode are given through the settings.
      // Only the host is typed into the wizard, in finoATipo.
      for (const auto& [k, v] : {std::pair{settings::Chiave::AmministratoreServer, QVariant(p.user)},
                                 std::pair{settings::Chiave::PasswordAmministratore, QVariant(p.password)},
                                 std::pair{settings::Chiave::ServerPorta, QVariant(p.port)},
                                 std::pair{settings::Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))}})
        ASSERT_TRUE(settings::scrivi(k, v));
      // The fixture's own connection, apart from the wizard's, used to look for leftovers and to
      // drop them at the end.
      ASSERT_TRUE(admin.openServer(p));
    }
    main->SessionDATA.close();
    ASSERT_TRUE(ApriTabella(main->TableSETTAGGI, &main->SessionSYSTEM, SystemPath, QStringLiteral("SETTAGGI")));
    ASSERT_FALSE(main->TableSETTAGGI.isEmpty());
    // As the main window's start leaves it.
    ASSERT_TRUE(main->TableSETTAGGI.edit());
    // The wizard's connection box is expected to open on this value, which finoATipo checks.
    main->TableSETTAGGI.setValue(QStringLiteral("CONNESSIONE"), pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
    ASSERT_TRUE(main->TableSETTAGGI.post());
  }
  void TearDown() override {
    // Done first and in every case: a test that stops early would otherwise leave the failing hash
    // in place for the next ones.
    ImpostaFunzioneHashPassword(nullptr);
    main->SessionDATA.close();
    // The program's sessions are closed before the databases are dropped and before the temporary
    // folders are deleted along with the fixture.
    ChiudiSessioniPredefinite();
    if (admin.isOpen()) {
      // Quoted names keep their case in PostgreSQL, so the name is tried both as typed and in
      // small letters. IF EXISTS lets the drop pass when a test left nothing.
      for (const QString& d : {nomeArchivio, nomeArchivio.toLower()})
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"") + d + QStringLiteral("\" WITH (FORCE)"));
      // The roles go after the databases, because PostgreSQL refuses to drop a role that still
      // owns one.
      for (const QString& r : {archive::NomeRuoloServer(login), archive::RuoloArchivioServer(nomeArchivio),
                               archive::ProprietarioArchivioServer(nomeArchivio), archive::RuoloArchivioServer(nomeArchivio.toLower()),
                               archive::ProprietarioArchivioServer(nomeArchivio.toLower())})
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    }
    ModalitaServer = false;
    ProvaArchivio::TearDown();
    qunsetenv("QUORLEN_REGISTRY");
  }

  // A click on a hidden or disabled button would simply do nothing, and the test would carry on
  // from the wrong page; the check names the button and the page instead. Its failure ends only
  // this helper, so callers that must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
  void premi(ArchiviWizardForm& w, QWizard::WizardButton b) {
    QAbstractButton* p = w.button(b);
    ASSERT_TRUE(p->isVisible() && p->isEnabled()) << "pulsante " << b << " a pagina " << w.currentId();
    QTest::mouseClick(p, Qt::LeftButton);
  }
  // Saves a picture of the page beside the test program. Server runs add "-pg" to the name, so
  // that they don't overwrite the local ones.
  void schermata(ArchiviWizardForm& w, const QString& nome) {
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/procedura-") + nome +
                        (pg() ? QStringLiteral("-pg") : QString()) + QStringLiteral(".png");
    w.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
  // Up to the archive-kind page, with the kind chosen and the host typed.
  void finoATipo(ArchiviWizardForm& w, const QString& tipo) {
    w.show();
    schermata(w, QStringLiteral("1-benvenuto"));
    premi(w, QWizard::NextButton);
    ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageTIPOARCHIVIO);
    EXPECT_EQ(w.ComboBoxCONNESSIONE->currentText(), pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
    // The host is asked for only on the server, which is why it is typed below only in that case.
    EXPECT_EQ(w.ComboBoxNOMEPCSERVER->isVisible(), pg());
    w.ComboBoxARCHIVIO->setCurrentText(tipo);
    if (pg()) QTest::keyClicks(w.ComboBoxNOMEPCSERVER->lineEdit(), host);
    schermata(w, QStringLiteral("2-tipo"));
    premi(w, QWizard::NextButton);
  }
  // The user page typed as a user would, then on past the letterhead page.
  void compilaUtenteEIntestazione(ArchiviWizardForm& w) {
    QTest::keyClicks(w.TextEditCOGNOME, QStringLiteral("Rossi"));
    QTest::keyClicks(w.TextEditNOME, QStringLiteral("Mario"));
    QTest::keyClicks(w.TextEditLOGIN, login);
    QTest::keyClicks(w.TextEditPASSWORD, QStringLiteral("X"));
    QTest::keyClicks(w.TextEditCONFERMAPASSWORD, QStringLiteral("X"));
    premi(w, QWizard::NextButton);
    // The first click leaves the user page, this one the letterhead page, where nothing is typed.
    premi(w, QWizard::NextButton);
  }
  void scriviPercorso(ArchiviWizardForm& w, const QString& testo) {
    // The page may already propose a path, and typed keys would be added to it rather than replace
    // it.
    w.ButtonEditPERCORSO->clear();
    QTest::keyClicks(w.ButtonEditPERCORSO, testo);
  }
  std::unique_ptr<db::Session> sessioneArchivio(const QString& nome) {
    auto s = std::make_unique<db::Session>(QStringLiteral("ProvaProcedura"));
    QString e;
    if (pg()) {
      db::ServerParams p;
      testsupport::parametriPg(&p);
      p.database = nome;
      EXPECT_TRUE(s->openServer(p, &e)) << e.toStdString();
    } else {
      EXPECT_TRUE(s->openLocal(nome, &e)) << e.toStdString();
    }
    return s;
  }
  bool databaseEsiste(const QString& nome) {
    // Both sides are put in small letters, so a database created as wiz4321x0 is still found when
    // looking for WIZ4321X0.
    return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE lower(datname) = lower(?)"), {nome}).toInt() > 0;
  }
  QString settaggio(const char* campo) {
    // Reads the row again first, so that the value compared is the stored one and not what the
    // table held before the wizard ran.
    main->TableSETTAGGI.refresh();
    return main->TableSETTAGGI.value(QLatin1String(campo)).toString();
  }
  // The texts shown, one line each, for readable failures.
  static std::string messaggi() { return RisponditoreMessaggi::testi().join(QStringLiteral(" | ")).toStdString(); }
  // The boxes end every sentence with its full stop.
  static std::string messaggi(const QStringList& attesi) { return attesi.join(QStringLiteral(". | ")).toStdString() + "."; }
  bool primoAvvio() {
    main->TableSETTAGGI.refresh();
    return main->TableSETTAGGI.value(QStringLiteral("PRIMOAVVIO")).toBool();
  }

  // Both folders are deleted with the fixture object, that is, after TearDown has closed the
  // sessions.
  QTemporaryDir registro, cartelle;
  db::Session admin{QStringLiteral("ProvaProcedura_ADMIN")};
  QString login, nomeArchivio, host;
};

TEST_P(Procedura, PrimoAvvioProponeIlPercorsoPredefinito) {
  ArchiviWizardForm w(main->TableSETTAGGI, true, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("ESISTENTE")));
  // Locally the proposal is a DATA folder beside the system one: /q/SYSTEM gives /q/DATA. The
  // inner cleanPath drops a final slash, without which absolutePath would return /q/SYSTEM itself.
  EXPECT_EQ(w.ButtonEditPERCORSO->text(),
            pg() ? QStringLiteral("DATA") : QDir::cleanPath(QFileInfo(QDir::cleanPath(SystemPath)).absolutePath() + QStringLiteral("/DATA")));
  premi(w, QWizard::CancelButton);
  EXPECT_FALSE(w.lResult);
  EXPECT_EQ(settaggio("DATABASE"), QString());  // the factory row, untouched
}

TEST_P(Procedura, FallimentoAMetaNonLasciaNulla) {
  // Noted before the wizard opens, to show after the failure that the settings still name the
  // archive they named before.
  const QString databasePrima = settaggio("DATABASE"), nomePrima = settaggio("NOME");
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("NUOVO")));
  compilaUtenteEIntestazione(w);
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  scriviPercorso(w, nomeArchivio);
  // The tables are made, then the user's row cannot be written.
  ImpostaFunzioneHashPassword([](const QString&) { return QString(); });
  // The empty hash strikes late on purpose: by then there is something to undo, which a refusal at
  // the first check would not show.
  premi(w, QWizard::FinishButton);
  EXPECT_FALSE(w.lResult);
  // The wizard stays open on its page with a single message, so the user can try again from there.
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(settaggio("DATABASE"), databasePrima);
  EXPECT_EQ(settaggio("NOME"), nomePrima);
  if (pg()) {
    EXPECT_FALSE(databaseEsiste(nomeArchivio));
    // A database can be gone while its roles remain, so all three are looked for: the user's, the
    // archive's and the owner's.
    EXPECT_EQ(db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname IN (?, ?, ?)"),
                         {archive::NomeRuoloServer(login), archive::RuoloArchivioServer(nomeArchivio),
                          archive::ProprietarioArchivioServer(nomeArchivio)})
                  .toInt(),
              0);
  } else {
    // The run made this folder itself, so the folder has to go too, not only its contents.
    EXPECT_FALSE(QDir(nomeArchivio).exists());
  }
  // Nothing was lost: with the hash back the same Fine succeeds.
  ImpostaFunzioneHashPassword(nullptr);
  // Forgets the message of the failed run, so that the text printed if the next check fails
  // belongs to the second one.
  RisponditoreMessaggi::azzera();
  // Nothing is typed again: the pages still hold their values. The success also shows that no
  // remainder of the first run stands in the way.
  premi(w, QWizard::FinishButton);
  EXPECT_TRUE(w.lResult) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

// A local folder with a file of its own: a failed run takes away only what it added.
// (On the server the same name is refused before anything is made: walked from the
// program's first start.)
TEST_P(Procedura, NuovoSuCartellaGiaPresente) {
  if (pg()) GTEST_SKIP() << "solo in locale";
  QDir().mkpath(nomeArchivio);
  QFile f(nomeArchivio + QStringLiteral("/NOTE.TXT"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("note");
  // Closed before the wizard starts, so the file is complete on disk and no longer held open.
  f.close();
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("NUOVO")));
  compilaUtenteEIntestazione(w);
  scriviPercorso(w, nomeArchivio);
  ImpostaFunzioneHashPassword([](const QString&) { return QString(); });
  premi(w, QWizard::FinishButton);
  EXPECT_FALSE(w.lResult);
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  // Hidden entries are listed as well, so a leftover of that kind would fail the test. Unlike the
  // case above, the folder was there before the run and has to stay, with its own file alone in
  // it.
  EXPECT_EQ(QDir(nomeArchivio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"NOTE.TXT"});
}

// Runs the Procedura tests on each engine; the letterhead and name rules above depend on none and
// run once.
QUORLEN_SU_OGNI_MOTORE(Procedura);

}  // namespace
