// The main window on a fresh installation: start-up order, login page, the
// agenda-refresh channel, the automatic backup interval, the closing question.
#include "archive/AggiornaArchivio.h"
#include "archive/CreaArchivio.h"
#include "platform/db/Table.h"
#include "platform/ipc/CanaleMessaggi.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "shell/ServiziAvvio.h"
#include "support/Attesa.h"
#include "Installazione.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace shared;

namespace {


TEST_F(Installazione, SiApreSullaPaginaDiAccesso) {
  shell::MainForm f;
  f.resize(1100, 700);
  f.show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  EXPECT_EQ(SystemPath, dir_.filePath(QStringLiteral("sistema")));
  EXPECT_EQ(TitoloProgramma, QStringLiteral("Quorlen"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorlen"));
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_TRUE(f.PageControlMAIN->isEnabled());
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());
  EXPECT_FALSE(f.ComboBoxCONNESSIONE->isEnabled());
  EXPECT_EQ(f.ComboBoxCONNESSIONE->currentText(), QStringLiteral("LOCALE"));
  EXPECT_EQ(f.pannelliStato[3]->text(), QStringLiteral("v. 2.21b"));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/pagina-accesso.png");
  f.grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

TEST_F(Installazione, ChiaveDiRegistroMancante) {
  scriviRegistro(false);
  shell::MainForm f;
  f.show();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Chiavi di registro mancanti!")});
  EXPECT_TRUE(BinPath.isEmpty());
  EXPECT_FALSE(f.PageControlMAIN->isEnabled());
}

TEST_F(Installazione, MessaggioAgendaRisponde999) {
  shell::MainForm f;
  std::atomic<bool> fatto{false};
  qint64 risposta = 0;
  bool inviato = false;
  std::thread altro([&] {
    inviato = ipc::CanaleMessaggi::invia(QString::fromLatin1(shell::MainForm::MessaggioAgenda), 1, 2, &risposta);
    fatto = true;
  });
  const bool finito = testsupport::attendiFinche([&] { return fatto.load(); });
  altro.join();
  ASSERT_TRUE(finito);
  EXPECT_TRUE(inviato);
  EXPECT_EQ(risposta, -999);
}

TEST_F(Installazione, BackupRifiutatoTornaDomani) {
  {
    DatiMainForm d;
    ASSERT_TRUE(d.SessionSYSTEM.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db"))));
    db::Table t;
    t.setSession(&d.SessionSYSTEM);
    t.setTableName(QStringLiteral("AUTOBACKUP"));
    ASSERT_TRUE(t.open());
    ASSERT_FALSE(t.isEmpty());
    ASSERT_TRUE(t.edit());
    t.setValue(QStringLiteral("LASTBACKUP"), QDate(2026, 12, 1));
    t.setValue(QStringLiteral("FREQUENZA"), 7);
    ASSERT_TRUE(t.post());
  }
  int chiamate = 0;
  shell::servizi().backupAutomatico = [&] { ++chiamate; return shell::EsitoBackup::Rinunciato; };
  shell::MainForm f;
  f.show();
  EXPECT_EQ(chiamate, 1);
  db::Table t;
  t.setSession(&f.dati().SessionSYSTEM);
  t.setTableName(QStringLiteral("AUTOBACKUP"));
  ASSERT_TRUE(t.open());
  EXPECT_EQ(t.value(QStringLiteral("LASTBACKUP")).toDate(), QDate(2026, 12, 10));
}

TEST_F(Installazione, UscitaChiedeConferma) {
  shell::MainForm f;
  f.show();
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_FALSE(f.close());
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Uscire dall'applicazione?")});
  EXPECT_TRUE(f.close());  // the default button is OK
}

TEST_F(Installazione, AccessoAllArchivioMostraLaPaginaPrincipale) {
  const QString archivio = dir_.filePath(QStringLiteral("archivi/Studio"));
  ASSERT_TRUE(QDir().mkpath(archivio));
  {
    db::Session dati(QStringLiteral("prova-dati")), sistema(QStringLiteral("prova-sistema"));
    ASSERT_TRUE(dati.openLocal(archivio));
    ASSERT_TRUE(sistema.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db"))));
    QString errore;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati, sistema, archivio, QString(), false, &errore),
              archive::EsitoCreazione::Eseguita)
        << errore.toStdString();
  }
  shell::MainForm f;
  f.show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  f.ComboBoxARCHIVIO->setCurrentText(archivio);
  f.TextEditUTENTE->setText(QStringLiteral("ADMIN"));
  f.TextEditPASSWORD->setText(QStringLiteral("sbagliata"));
  f.ButtonLOGIN->click();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Nome utente o password non validi."));
  EXPECT_EQ(f.PageControlMAIN->currentIndex(), 0);
  EXPECT_TRUE(f.ButtonLOGIN->isEnabled());

  RisponditoreMessaggi::azzera();
  // The fallback password, any case, typed and confirmed with Enter.
  f.TextEditPASSWORD->clear();
  QTest::keyClicks(f.TextEditPASSWORD, QStringLiteral("traviglo"));
  QTest::keyClick(f.TextEditPASSWORD, Qt::Key_Return);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1; }))
      << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(f.ButtonLOGIN->isEnabled());
  EXPECT_EQ(f.pannelliStato[2]->text(), QStringLiteral(" ") + archivio);
  EXPECT_EQ(f.dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString(), archivio + QLatin1Char('\t'));  // each entry followed by a tab
  EXPECT_TRUE(f.dati().TableSOGGETTI.isActive());
  // The first login ran every version step and recorded it: the new archive is current.
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE")).toString(),
            QLatin1String(shared::VersioneProgramma));
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT COUNT(*) FROM VERSIONEPASSI")).toInt(),
            archive::PassiVersione().size());
}

}  // namespace

TEST_F(Installazione, CancellaCronologiaDegliArchivi) {
  shell::MainForm f;
  f.show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  f.AggiungiACronologia(QStringLiteral("/archivi/A"));
  f.AggiungiACronologia(QStringLiteral("/archivi/B"));
  f.AggiungiACronologia(QStringLiteral("/archivi/A"));
  EXPECT_EQ(f.dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString(), QStringLiteral("/archivi/A\t/archivi/B\t"));
  auto* cancella = f.findChild<QToolButton*>(QStringLiteral("ComboBoxARCHIVIOCancella"));
  ASSERT_TRUE(cancella);
  RisponditoreMessaggi::azzera();
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  cancella->click();
  EXPECT_EQ(f.ComboBoxARCHIVIO->count(), 2);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  cancella->click();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(1), QStringLiteral("Svuotare la cronologia degli archivi di Quorlen?"));
  EXPECT_EQ(f.dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString(), QString());
  EXPECT_EQ(f.ComboBoxARCHIVIO->count(), 0);
}
