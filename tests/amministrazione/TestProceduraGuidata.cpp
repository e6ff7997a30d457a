// The archive set-up wizard driven on each engine as a user would: a new archive
// with its administrator, his mail folders and the letterhead, signed in with the
// typed password; an existing archive only registered; the page skips, Avanti's
// rule, differing passwords, bad names; a run that fails half-way leaves nothing.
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

QAtomicInt gProgressivo;

TEST(Intestazione, Composizione) {
  struct Caso {
    const char* nome;
    archive::DatiIntestazione d;
    QStringList attese;
  };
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
         d.natura = QStringLiteral("PERSONA FISICA");
         d.cognome = QStringLiteral("ROSSI");
         d.nome = QStringLiteral("MARIO");
         d.ragioneSociale = QStringLiteral("IGNORATA");
         d.comune = QStringLiteral("MILANO");
         d.provincia = QStringLiteral("MI");
         d.piva = QStringLiteral("01234567890");
         d.codFis = QStringLiteral("01234567890");
         d.fax = QStringLiteral("02 456");
         d.sitoWeb = QStringLiteral("www.rossi.it");
       }),
       {"ROSSI MARIO", "", "MILANO (MI)", "Partita IVA e Codice Fiscale 01234567890", "Fax. 02 456", "www.rossi.it"}},
      {"solo provincia, solo codice fiscale",
       dati([](auto& d) {
         d.provincia = QStringLiteral("MI");
         d.codFis = QStringLiteral("RSSMRA80A01F205X");
         d.telefono = QStringLiteral("02 123");
       }),
       {"", "", "MI", "Codice Fiscale RSSMRA80A01F205X", "Tel. 02 123", ""}},
      {"vuota", archive::DatiIntestazione{}, {"", "", "", "", "", ""}},
      {"solo partita IVA e C.A.P.",
       dati([](auto& d) {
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
  for (const char* cattivo : {"", "STUDIO ROSSI", "DATA.1", "DATA;DROP", "CAFÉ", "DATA_2"})
    EXPECT_FALSE(archive::NomeDatabaseValido(QString::fromUtf8(cattivo))) << cattivo;
}

class Procedura : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    ASSERT_TRUE(registro.isValid() && cartelle.isValid());
    qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
    TitoloProgramma = QStringLiteral("Quorlen");
    ModalitaServer = pg();
    CartellaDocumenti = cartelle.path();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const int n = gProgressivo.fetchAndAddRelaxed(1);
    login = pg() ? QStringLiteral("WIZ") + pid + QStringLiteral("X%1").arg(n) : QStringLiteral("MROSSI");
    nomeArchivio = pg() ? QString(QStringLiteral("WIZ") + pid + QStringLiteral("X%1").arg(n)) : QString(cartelle.path() + QStringLiteral("/DATA"));
    if (pg()) {
      db::ServerParams p;
      ASSERT_TRUE(testsupport::parametriPg(&p));
      host = p.host;
      for (const auto& [k, v] : {std::pair{settings::Chiave::AmministratoreServer, QVariant(p.user)},
                                 std::pair{settings::Chiave::PasswordAmministratore, QVariant(p.password)},
                                 std::pair{settings::Chiave::ServerPorta, QVariant(p.port)},
                                 std::pair{settings::Chiave::ServerSslMode, QVariant(QStringLiteral("disable"))}})
        ASSERT_TRUE(settings::scrivi(k, v));
      ASSERT_TRUE(admin.openServer(p));
    }
    main->SessionDATA.close();
    ASSERT_TRUE(ApriTabella(main->TableSETTAGGI, &main->SessionSYSTEM, SystemPath, QStringLiteral("SETTAGGI")));
    ASSERT_FALSE(main->TableSETTAGGI.isEmpty());
    // As the main window's start leaves it.
    ASSERT_TRUE(main->TableSETTAGGI.edit());
    main->TableSETTAGGI.setValue(QStringLiteral("CONNESSIONE"), pg() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
    ASSERT_TRUE(main->TableSETTAGGI.post());
  }
  void TearDown() override {
    ImpostaFunzioneHashPassword(nullptr);
    main->SessionDATA.close();
    ChiudiSessioniPredefinite();
    if (admin.isOpen()) {
      for (const QString& d : {nomeArchivio, nomeArchivio.toLower()})
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"") + d + QStringLiteral("\" WITH (FORCE)"));
      for (const QString& r : {archive::NomeRuoloServer(login), archive::RuoloArchivioServer(nomeArchivio),
                               archive::ProprietarioArchivioServer(nomeArchivio), archive::RuoloArchivioServer(nomeArchivio.toLower()),
                               archive::ProprietarioArchivioServer(nomeArchivio.toLower())})
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
    }
    ModalitaServer = false;
    ProvaArchivio::TearDown();
    qunsetenv("QUORLEN_REGISTRY");
  }

  void premi(ArchiviWizardForm& w, QWizard::WizardButton b) {
    QAbstractButton* p = w.button(b);
    ASSERT_TRUE(p->isVisible() && p->isEnabled()) << "pulsante " << b << " a pagina " << w.currentId();
    QTest::mouseClick(p, Qt::LeftButton);
  }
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
    premi(w, QWizard::NextButton);
  }
  void scriviPercorso(ArchiviWizardForm& w, const QString& testo) {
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
    return db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE lower(datname) = lower(?)"), {nome}).toInt() > 0;
  }
  QString settaggio(const char* campo) {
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

  QTemporaryDir registro, cartelle;
  db::Session admin{QStringLiteral("ProvaProcedura_ADMIN")};
  QString login, nomeArchivio, host;
};

TEST_P(Procedura, NuovoArchivioConUtenteCartelleEIntestazione) {
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("NUOVO")));
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageUTENTE);

  // Avanti needs surname, name and login, and goes off again when one is emptied.
  QAbstractButton* avanti = w.button(QWizard::NextButton);
  EXPECT_FALSE(avanti->isEnabled());
  QTest::keyClicks(w.TextEditCOGNOME, QStringLiteral("Rossi"));
  QTest::keyClicks(w.TextEditNOME, QStringLiteral("Mario"));
  EXPECT_FALSE(avanti->isEnabled());
  QTest::keyClicks(w.TextEditLOGIN, login.toLower());
  EXPECT_EQ(w.TextEditLOGIN->text(), login);
  EXPECT_TRUE(avanti->isEnabled());
  w.TextEditNOME->clear();
  EXPECT_FALSE(avanti->isEnabled());
  QTest::keyClicks(w.TextEditNOME, QStringLiteral("Mario"));
  QTest::keyClicks(w.TextEditEMAILSOGGETTO, QStringLiteral("Mario@Rossi.IT"));
  EXPECT_EQ(w.TextEditEMAILSOGGETTO->text(), QStringLiteral("mario@rossi.it"));

  // Passwords that differ: both emptied, the page stays, nothing else is lost.
  QTest::keyClicks(w.TextEditPASSWORD, QStringLiteral("Segreta-1"));
  QTest::keyClicks(w.TextEditCONFERMAPASSWORD, QStringLiteral("Segreta-2"));
  premi(w, QWizard::NextButton);
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageUTENTE);
  EXPECT_EQ(messaggi(), messaggi(QStringList{QStringLiteral("Password non verificate")}));
  EXPECT_TRUE(w.TextEditPASSWORD->text().isEmpty() && w.TextEditCONFERMAPASSWORD->text().isEmpty());
  EXPECT_EQ(w.TextEditCOGNOME->text(), QStringLiteral("Rossi"));
  EXPECT_EQ(w.TextEditLOGIN->text(), login);
  RisponditoreMessaggi::azzera();
  if (pg()) {
    // On the server a role cannot go without a password.
    premi(w, QWizard::NextButton);
    EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageUTENTE);
    EXPECT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
    RisponditoreMessaggi::azzera();
  }
  QTest::keyClicks(w.TextEditPASSWORD, QStringLiteral("Segreta-1"));
  QTest::keyClicks(w.TextEditCONFERMAPASSWORD, QStringLiteral("Segreta-1"));
  schermata(w, QStringLiteral("3-utente"));
  premi(w, QWizard::NextButton);
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageINTESTAZIONE);

  // The letterhead takes the user's names and e-mail; a company sheet by default.
  EXPECT_EQ(w.TextEditCOGNOMEINT->text(), QStringLiteral("Rossi"));
  EXPECT_EQ(w.TextEditNOMEINT->text(), QStringLiteral("Mario"));
  EXPECT_EQ(w.TextEditEMAIL->text(), QStringLiteral("mario@rossi.it"));
  EXPECT_EQ(w.ComboBoxNATURA->currentText(), QStringLiteral("PERSONA GIURIDICA"));
  QTest::keyClicks(w.TextEditRAGSOCINT, QStringLiteral("STUDIO ROSSI"));
  w.ComboBoxNATURA->setCurrentText(QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(w.PageControlPERSONA->currentIndex(), 0);
  QTest::keyClicks(w.TextEditINDIRIZZO, QStringLiteral("VIA ROMA"));
  QTest::keyClicks(w.TextEditNCIVICO, QStringLiteral("12"));
  // The municipality from the factory COMUNI; entering province and postcode fills them.
  EXPECT_GT(w.LookupComboBoxSEDE->count(), 1000);
  w.LookupComboBoxSEDE->setCurrentIndex(w.LookupComboBoxSEDE->findText(QStringLiteral("MILANO")));
  ASSERT_EQ(w.LookupComboBoxSEDE->currentText(), QStringLiteral("MILANO"));
  QApplication::setActiveWindow(&w);
  w.TextEditPROVINCIA->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.TextEditPROVINCIA->text(), QStringLiteral("MI"));
  QTest::keyClicks(w.TextEditCAP, QStringLiteral("20121"));
  QTest::keyClicks(w.TextEditPIVA, QStringLiteral("01234567890"));
  QTest::keyClicks(w.TextEditCODFIS, QStringLiteral("01234567890"));
  QTest::keyClicks(w.TextEditTELEFONO, QStringLiteral("02 123"));
  schermata(w, QStringLiteral("4-intestazione"));
  premi(w, QWizard::NextButton);
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  EXPECT_FALSE(w.button(QWizard::NextButton)->isVisible());
  EXPECT_TRUE(w.button(QWizard::FinishButton)->isVisible());
  EXPECT_FALSE(w.ButtonEditSOURCE->isVisible());

  // Fine: an empty path, a server name with a blank or a dot, then the good one.
  w.ButtonEditPERCORSO->clear();
  premi(w, QWizard::FinishButton);
  EXPECT_EQ(messaggi(), messaggi(QStringList{pg() ? QStringLiteral("Specificare il nome del database")
                                                            : QStringLiteral("Specificare il percorso del database")}));
  RisponditoreMessaggi::azzera();
  if (pg()) {
    EXPECT_EQ(w.LabelDATABASE->text(), QStringLiteral(" Nome database:"));
    for (const char* cattivo : {"STUDIO ROSSI", "DATA.2"}) {
      scriviPercorso(w, QLatin1String(cattivo));
      premi(w, QWizard::FinishButton);
      EXPECT_EQ(RisponditoreMessaggi::testi(),
                QStringList{QStringLiteral("Nome del database non valido! Il nome del database deve contenere soltanto lettere e numeri!")});
      RisponditoreMessaggi::azzera();
    }
  }
  scriviPercorso(w, nomeArchivio);
  const QString registrato = nomeArchivio;
  schermata(w, QStringLiteral("5-percorso"));
  premi(w, QWizard::FinishButton);
  ASSERT_TRUE(w.lResult) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(w.isVisible());

  EXPECT_EQ(settaggio("DATABASE"), registrato);
  EXPECT_FALSE(primoAvvio());
  EXPECT_EQ(settaggio("NOME"), login);
  EXPECT_EQ(settaggio("SERVERHOSTNAME"), pg() ? host.toUpper() : QString());

  auto s = sessioneArchivio(registrato);
  db::Query u(s.get());
  u.setSql(QStringLiteral("SELECT CODICE, TIPOLOGIA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
           QStringLiteral(", NOME, ISADMIN, PERMESSI, UTENTI, EMAIL1, NATURA, PASSWORD FROM SOGGETTI WHERE LOGIN = ?"));
  u.addBind(login);
  ASSERT_TRUE(u.open());
  ASSERT_FALSE(u.eof());
  const qint64 codice = u.value(0).toLongLong();
  EXPECT_EQ(u.value(1).toString(), QStringLiteral("00001000"));
  EXPECT_EQ(u.value(2).toString(), QStringLiteral("Rossi"));
  EXPECT_TRUE(u.value(4).toBool());
  EXPECT_EQ(u.value(5).toString(), QStringLiteral("7777777777777777"));
  EXPECT_EQ(u.value(6).toString(), QStringLiteral("SI"));
  EXPECT_EQ(u.value(7).toString(), QStringLiteral("mario@rossi.it"));
  EXPECT_EQ(VerificaPasswordUtente(QStringLiteral("Segreta-1"), u.value(9).toString()), EsitoPassword::Corretta);
  u.close();
  db::Query posta(s.get());
  posta.setSql(QStringLiteral("SELECT TIPO, OGGETTO, PADRE FROM POSTA WHERE IDUTENTE = ? ORDER BY TIPO"));
  posta.addBind(codice);
  ASSERT_TRUE(posta.open());
  QStringList cartellePosta;
  for (; !posta.eof(); posta.next())
    cartellePosta << posta.value(0).toString() + QLatin1Char(' ') + posta.value(1).toString() + QLatin1Char(' ') + posta.value(2).toString();
  EXPECT_EQ(cartellePosta, (QStringList{"1 Posta in arrivo 0", "2 Posta inviata 0", "3 Posta letta 0", "4 Posta eliminata 0"}));
  posta.close();
  db::Query i(s.get());
  i.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3, INTESTA4, INTESTA5, INTESTA6, NATURA, ") +
           db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
           QStringLiteral(", NOME, SEDECOMUNE, SEDEPROVINCIA, SEDECAP, SSLMETHODPEC, SSLMETHODMAIL FROM INTESTAZIONE"));
  ASSERT_TRUE(i.open());
  ASSERT_FALSE(i.eof());
  QStringList righe;
  for (int k = 0; k < 14; ++k) righe << i.value(k).toString();
  EXPECT_EQ(righe.join(QLatin1Char('|')).toStdString(), (QStringList{"Rossi Mario", "VIA ROMA 12", "20121 - MILANO (MI)", "Partita IVA e Codice Fiscale 01234567890",
                                "Tel. 02 123", "mario@rossi.it", "PERSONA FISICA", "Rossi", "Mario", "MILANO", "MI", "20121", "6", "6"}).join(QLatin1Char('|')).toStdString());
  i.next();
  EXPECT_TRUE(i.eof());
  i.close();
  // The first user signs in with the typed password, once the archive is current.
  ASSERT_TRUE(s->execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {QString::fromLatin1(VersioneProgramma)}));
  s->close();
  int falliti = 0;
  const shell::RisultatoLogin r = shell::EseguiLogin(QStringLiteral("Segreta-1"), falliti);
  EXPECT_EQ(r.esito, shell::EsitoLogin::Accettato) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  main->SessionDATA.close();
}

TEST_P(Procedura, EsistenteSoloRegistrato) {
  // Local: any folder, unseen; server: the database as the server spells it.
  QString atteso = cartelle.path() + QStringLiteral("/ALTRO");
  if (pg()) {
    ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE \"") + nomeArchivio.toLower() + QLatin1Char('"')));
    atteso = nomeArchivio.toLower();
  }
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("ESISTENTE")));
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  // Indietro goes straight back to the kind.
  premi(w, QWizard::BackButton);
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageTIPOARCHIVIO);
  premi(w, QWizard::NextButton);
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  scriviPercorso(w, pg() ? nomeArchivio : atteso);
  const QString nomePrima = settaggio("NOME");
  premi(w, QWizard::FinishButton);
  ASSERT_TRUE(w.lResult) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(settaggio("DATABASE"), atteso);
  EXPECT_FALSE(primoAvvio());
  EXPECT_EQ(settaggio("NOME"), nomePrima);
  if (!pg()) {
    EXPECT_FALSE(QDir(atteso).exists());
  }
}

TEST_P(Procedura, PrimoAvvioProponeIlPercorsoPredefinito) {
  ArchiviWizardForm w(main->TableSETTAGGI, true, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("ESISTENTE")));
  EXPECT_EQ(w.ButtonEditPERCORSO->text(),
            pg() ? QStringLiteral("DATA") : QDir::cleanPath(QFileInfo(QDir::cleanPath(SystemPath)).absolutePath() + QStringLiteral("/DATA")));
  premi(w, QWizard::CancelButton);
  EXPECT_FALSE(w.lResult);
  EXPECT_EQ(settaggio("DATABASE"), QString());  // the factory row, untouched
}

TEST_P(Procedura, FallimentoAMetaNonLasciaNulla) {
  const QString databasePrima = settaggio("DATABASE"), nomePrima = settaggio("NOME");
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("NUOVO")));
  compilaUtenteEIntestazione(w);
  ASSERT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  scriviPercorso(w, nomeArchivio);
  // The tables are made, then the user's row cannot be written.
  ImpostaFunzioneHashPassword([](const QString&) { return QString(); });
  premi(w, QWizard::FinishButton);
  EXPECT_FALSE(w.lResult);
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(settaggio("DATABASE"), databasePrima);
  EXPECT_EQ(settaggio("NOME"), nomePrima);
  if (pg()) {
    EXPECT_FALSE(databaseEsiste(nomeArchivio));
    EXPECT_EQ(db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname IN (?, ?, ?)"),
                         {archive::NomeRuoloServer(login), archive::RuoloArchivioServer(nomeArchivio),
                          archive::ProprietarioArchivioServer(nomeArchivio)})
                  .toInt(),
              0);
  } else {
    EXPECT_FALSE(QDir(nomeArchivio).exists());
  }
  // Nothing was lost: with the hash back the same Fine succeeds.
  ImpostaFunzioneHashPassword(nullptr);
  RisponditoreMessaggi::azzera();
  premi(w, QWizard::FinishButton);
  EXPECT_TRUE(w.lResult) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

TEST_P(Procedura, NuovoSuNomeGiaPresente) {
  if (pg()) {
    // A database of that name in another letter case is refused; nothing is made.
    ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE \"") + nomeArchivio.toLower() + QLatin1Char('"')));
  } else {
    // A folder with a file of its own: a failed run takes away only what it added.
    QDir().mkpath(nomeArchivio);
    QFile f(nomeArchivio + QStringLiteral("/NOTE.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("note");
  }
  ArchiviWizardForm w(main->TableSETTAGGI, false, archive::SceltaLibera);
  ASSERT_NO_FATAL_FAILURE(finoATipo(w, QStringLiteral("NUOVO")));
  compilaUtenteEIntestazione(w);
  scriviPercorso(w, nomeArchivio);
  if (!pg()) ImpostaFunzioneHashPassword([](const QString&) { return QString(); });
  premi(w, QWizard::FinishButton);
  EXPECT_FALSE(w.lResult);
  EXPECT_EQ(w.currentId(), ArchiviWizardForm::InteriorPageLOCALE);
  if (pg()) {
    EXPECT_EQ(messaggi(), messaggi(QStringList{QStringLiteral("Impossibile creare il database ") + nomeArchivio +
                                                         QStringLiteral(" in quanto già presente sull'host selezionato")}));
    EXPECT_EQ(db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {nomeArchivio}).toInt(), 0);
    EXPECT_EQ(db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {archive::NomeRuoloServer(login)}).toInt(), 0);
  } else {
    EXPECT_EQ(QDir(nomeArchivio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"NOTE.TXT"});
  }
}

QUORLEN_SU_OGNI_MOTORE(Procedura);

}  // namespace
