// A studio on the database server, driven as a person drives it, on the
// demonstration archive. It keeps its archive from the login page: File > backup of
// the data archive, the file named in the real save dialog; File > restore, the
// backup chosen in the real open dialog and the new database named in the question;
// then the user signs in on the restored database and finds every table as it was
// and the fee notes' counter where it stood. And the server restarted under a
// signed-in user: his next step finds the connection gone, one question says so and
// names the change that was not written; "Sì" brings the whole window back (the
// subjects' list with every row, its card writing again), and a sign-out and a new
// sign-in go on as usual.
#include "Programma.h"

#include "archive/ConnessioniServer.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

using namespace primogiorno;

namespace {

db::ServerParams suDatabase(const QString& database) {
  db::ServerParams p;
  testsupport::parametriPg(&p);
  p.database = database;
  return p;
}

// Every table of a server archive, as one fingerprint per table of its rows in order.
std::map<QString, QString> impronte(const QString& database) {
  std::map<QString, QString> out;
  db::Session s(QStringLiteral("Impronte_") + database);
  if (!s.openServer(suDatabase(database))) return out;
  for (const QString& t : s.tables()) {
    const QString nome = t.toLower();
    out[nome] = db::scalar(s, QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(md5(string_agg(r::text, '|' ORDER BY r::text)), '') "
                                             "FROM public.%1 r")
                                  .arg(nome))
                    .toString();
  }
  return out;
}

class ServerDimostrativo : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(db::Engine::PostgreSQL);
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(db::Engine::PostgreSQL, inst, &archivio, &e)) << e.toStdString();
    ripristinato = archivio + QStringLiteral("_rip");
  }
  void TearDown() override {
    programma.reset();
    for (const QString& d : {archivio, ripristinato})
      if (!d.isEmpty()) {
        EliminaArchivioServer(d);
        db::Session admin(QStringLiteral("FineSalvataggio"));
        if (admin.openServer(suDatabase(QStringLiteral("postgres"))))
          for (const QString& r : archive::RuoliArchivioServer(d)) admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(r));
      }
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QVariant leggi(const QString& sql) {
    QString e;
    const QVariant v = LeggiSuArchivio(db::Engine::PostgreSQL, archivio, sql, {}, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // What a server restart does: every connection to the archive ends.
  void riavviaServer() {
    db::Session admin(QStringLiteral("Riavvio"));
    ASSERT_TRUE(admin.openServer(suDatabase(QStringLiteral("postgres"))));
    const QString altre = QStringLiteral("FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()");
    db::scalar(admin, QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) ") + altre, {archivio});
    for (int i = 0; i < 500 && db::scalar(admin, QStringLiteral("SELECT COUNT(*) ") + altre, {archivio}).toInt() > 0; ++i)
      QThread::msleep(20);
  }

  Installazione inst{Installazione::Messaggi::Veri};
  testsupport::Utente u;
  QString archivio, ripristinato;
  std::unique_ptr<shell::Programma> programma;
  QTemporaryDir dove;
};

}  // namespace

TEST_F(ServerDimostrativo, BackupERipristinoDallaPaginaDiAccesso) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }));
  const QString vbk = dove.filePath(QStringLiteral("dimostrativo.VBK"));

  // The backup: the file's name typed in the save dialog, Enter.
  u.quandoAppare([&] { u.scrivi(vbk) && u.premi(Qt::Key_Return); });
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Backup archivio dati effettuato con successo"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Backup del solo archivio dati ...")})) << u.ultimoRifiuto().toStdString();
  ASSERT_TRUE(u.attendiRisposte(60000)) << messaggi();
  ASSERT_TRUE(QFileInfo::exists(vbk)) << messaggi();
  EXPECT_EQ(QFileInfo(vbk).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
            QFileDevice::Permissions{});

  const auto attiva = [&] { return testsupport::attendiFinche([&] { return f.isActiveWindow(); }); };
  ASSERT_TRUE(attiva());
  // The restore: the backup chosen in the open dialog, the new database named.
  u.quandoAppare([&] { u.scrivi(vbk) && u.premi(Qt::Key_Return); });
  u.quandoAppare([&] { u.scrivi(ripristinato) && u.premi(Qt::Key_Return); }, QStringLiteral("Ripristino archivio"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Ripristino archivio dati effettuato con successo"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Ripristino archivio ...")})) << u.ultimoRifiuto().toStdString();
  ASSERT_TRUE(u.attendiRisposte(120000)) << messaggi();
  u.fotografa(QStringLiteral("ripristino-sul-server"));

  ASSERT_TRUE(attiva());
  // A name in use is refused, and nothing is written over.
  u.quandoAppare([&] { u.scrivi(vbk) && u.premi(Qt::Key_Return); });
  u.quandoAppare([&] { u.scrivi(archivio) && u.premi(Qt::Key_Return); }, QStringLiteral("Ripristino archivio"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("errore durante la procedura di ripristino"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Ripristino archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte(60000)) << messaggi();

  ASSERT_TRUE(attiva());
  const auto prima = impronte(archivio), dopo = impronte(ripristinato);
  ASSERT_FALSE(prima.empty());
  for (const auto& [tabella, impronta] : prima) {
    const auto i = dopo.find(tabella);
    ASSERT_NE(i, dopo.end()) << tabella.toStdString();
    EXPECT_EQ(i->second.toStdString(), impronta.toStdString()) << tabella.toStdString();
  }

  // MARCO signs in on the restored database, which the login page now lists.
  ASSERT_TRUE(u.scegli(QStringLiteral("Archivio:"), ripristinato)) << u.ultimoRifiuto().toStdString();
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  EXPECT_EQ(f.dati().SessionDATA.database(), ripristinato);
  // The next fee note of 2018 takes number 3.
  EXPECT_EQ(db::scalar(f.dati().SessionDATA, QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2018")).toLongLong() + 1,
            3);
}

TEST_F(ServerDimostrativo, ServerRiavviatoUnaDomandaESiRiportaLaFinestraIntera) {
  programma = Avvia();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  const int soggetti = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  ASSERT_EQ(soggetti, 183) << "the demonstration archive's subjects";
  const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
  QAbstractItemView* griglia = u.griglia(kCognome);
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() == soggetti; }));

  // A change typed in a subject's card, then the server goes; the next row asks to write it.
  ASSERT_TRUE(u.cliccaCella(griglia, u.cella(griglia, kCognome, QStringLiteral("Zito"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Rinaldo"), false));
  riavviaServer();
  const qsizetype prima = u.messaggi().size();
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Ricollegarsi al server?"));
  ASSERT_TRUE(u.cliccaCella(griglia, u.cella(griglia, kCognome, QStringLiteral("Bianchi"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.fotografa(QStringLiteral("domanda-server-perso"));
  ASSERT_EQ(u.messaggi().size(), prima + 1) << messaggi();
  EXPECT_TRUE(u.messaggi().last().contains(QStringLiteral("Zito"))) << messaggi();

  // The whole window is back: every subject listed, the card writes again.
  griglia = u.griglia(kCognome);
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() == soggetti; }))
      << griglia->model()->rowCount();
  ASSERT_TRUE(u.cliccaCella(griglia, u.cella(griglia, kCognome, QStringLiteral("Zito"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), QStringLiteral("Rinaldo")));
  ASSERT_TRUE(u.cliccaCella(griglia, u.cella(griglia, kCognome, QStringLiteral("Bianchi"))));
  QApplication::processEvents();
  EXPECT_EQ(u.messaggi().size(), prima + 1) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT NOME FROM SOGGETTI WHERE COGNOME_RAGSOC = 'Zito'")).toString(), QStringLiteral("Rinaldo"));

  // Signed out and in again, the same.
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Disconnetti utente")})) << u.ultimoRifiuto().toStdString();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 0; }));
  // His recovery address was answered at the first sign-in: no question this time.
  ASSERT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
  ASSERT_TRUE(u.clicca(QStringLiteral("Accedi")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000))
      << messaggi();
  griglia = u.griglia(kCognome);
  ASSERT_NE(griglia, nullptr);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() == soggetti; }));
}
