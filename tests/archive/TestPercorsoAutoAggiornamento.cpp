// The update check as a studio meets it, on the real program driven by a person's
// hands and the loopback stand-in of the maker's service: due at start-up (the last
// check 31 days ago, one a month), its window shows before the login page with the
// note on how to turn it off; "Avanti >>" finds version 2.21c and its size, "Avanti >>"
// again downloads it, and a setup the service offers no signature for is deleted,
// said in an error box, the check counted as done. Signed in, the tools menu's entry
// on a service that does not answer says the connection is missing and closes with
// "Chiudi".
#include "ServizioDiProva.h"

#include "Programma.h"
#include "archive/AutoUpdateForm.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

std::string elenco(const QStringList& l) { return l.join(QLatin1Char('|')).toStdString(); }

// The desktop's documents folder, where the setup is saved, pointed at a folder of the test.
class CartellaDocumenti {
 public:
  CartellaDocumenti() : file_(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs")) {
    QFile f(file_);
    if (dir_.isValid() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write("XDG_DOCUMENTS_DIR=\"" + dir_.path().toLocal8Bit() + "\"\n");
  }
  ~CartellaDocumenti() { QFile::remove(file_); }
  QString percorso(const QString& nome) const { return dir_.filePath(nome); }

 private:
  QTemporaryDir dir_;
  QString file_;
};

TEST(PercorsoAutoAggiornamento, DallAvvioAlDownloadRifiutatoPoiDalMenu) {
  prova::Servizio s;
  ASSERT_TRUE(s.avvia(QStringLiteral("OK<br>versione=2.21c<br>http://127.0.0.1:{porta}/setup.bin<br>FINE NOVITA"), 40000));
  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAggiornamenti, s.base()));
  const CartellaDocumenti documenti;
  ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir(documenti.percorso({})).absolutePath());
  shared::ImpostaOggi(QDate(2018, 11, 30));
  QString archivio, e;
  ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(db::Engine::SQLite, inst, &archivio, &e)) << e.toStdString();
  const QString sistema = inst.percorso(QStringLiteral("sistema/sistema.db"));
  const auto ultimo = [&] {
    db::Session t(QStringLiteral("ProvaAutoupdate"));
    QString errore;
    EXPECT_TRUE(t.openFile(sistema, &errore)) << errore.toStdString();
    return db::scalar(t, QStringLiteral("SELECT LASTUPDATE FROM AUTOUPDATE")).toDate();
  };
  {
    db::Session t(QStringLiteral("ProvaAutoupdate"));
    ASSERT_TRUE(t.openFile(sistema, &e)) << e.toStdString();
    ASSERT_TRUE(t.execute(QStringLiteral("UPDATE AUTOUPDATE SET LASTUPDATE = ?, FREQUENZA = ?"), {QDate(2018, 10, 30), 30}, &e))
        << e.toStdString();
  }

  testsupport::Utente u;
  bool vista = false;
  u.quandoAppare(
      [&] {
        auto* w = qobject_cast<archive::AutoUpdateForm*>(u.finestra());
        ASSERT_NE(w, nullptr) << u.titolo().toStdString();
        vista = true;
        EXPECT_TRUE(w->cxLabelDISABLE->isVisible());
        ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >>")));
        EXPECT_EQ(w->cxPageControlAUTOUPD->currentIndex(), 1);
        EXPECT_EQ(w->cxLabel1->text(), QStringLiteral("E' disponibile un aggiornamento gratuito alla versione 2.21c"));
        // 40000 bytes, in whole kilobytes: 39.
        EXPECT_EQ(w->cxLabel2->text(), QStringLiteral("Dimensione del file: 39 Kb."));
        u.fotografa(QStringLiteral("auto-aggiornamento"));
        // The service offers no signature: the file goes and the window closes.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Non è stato possibile verificare l'aggiornamento"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >>")));
      },
      QStringLiteral("Auto aggiornamento"));
  std::unique_ptr<shell::Programma> programma = primogiorno::Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.attendiRisposte(30000)) << elenco(u.messaggi());
  EXPECT_TRUE(vista);
  ASSERT_EQ(u.messaggi().size(), 1) << elenco(u.messaggi());
  EXPECT_TRUE(u.messaggi().first().startsWith(QStringLiteral("Errore: Non è stato possibile verificare l'aggiornamento")))
      << elenco(u.messaggi());
  EXPECT_FALSE(QFile::exists(documenti.percorso(QStringLiteral("setup221c.exe"))));
  EXPECT_FALSE(QFile::exists(documenti.percorso(QStringLiteral("setup221c.exe.sig"))));
  // The check is done for this month.
  EXPECT_EQ(ultimo(), QDate(2018, 11, 30));

  // From the tools menu, on a service that does not answer.
  ASSERT_TRUE(primogiorno::Accedi(u, f, QStringLiteral("DEMO"))) << elenco(u.messaggi());
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServizioAggiornamenti, QString(s.base() + QStringLiteral("/nessuno"))));
  vista = false;
  u.quandoAppare(
      [&] {
        auto* w = qobject_cast<archive::AutoUpdateForm*>(u.finestra());
        ASSERT_NE(w, nullptr) << u.titolo().toStdString();
        vista = true;
        EXPECT_FALSE(w->cxLabelDISABLE->isVisible());
        ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >>")));
        EXPECT_EQ(w->cxLabel1->text(), QStringLiteral("Connessione non disponibile"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Auto aggiornamento"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Ricerca aggiornamenti su internet ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << elenco(u.messaggi());
  EXPECT_TRUE(vista);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
