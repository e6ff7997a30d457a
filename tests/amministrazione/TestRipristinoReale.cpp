// Backup and restore of the demonstration archive, made by the data dictionary and
// filled with the demonstration rows, driven from the File menu of the main window on
// both engines: restored into an empty folder and into the archive's own folder, every
// table comes back row by row, and the restored file reads clean in the stock sqlite3
// shell.
#include "ArchivioDimostrativo.h"
#include "Fixture.h"
#include "archive/SceltaFile.h"
#include "shared/dati/Password.h"
#include "archive/ConnessioniServer.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "shell_main/Installazione.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

using namespace amministrazione;
using shared::RisponditoreMessaggi;

namespace {

// Every row of every table of the archive as text, rows sorted, by table. The
// full-text structures of the local engine are its own business.
QMap<QString, QStringList> righeDiOgniTabella(db::Session& s) {
  QMap<QString, QStringList> out;
  for (const QString& t : s.tables()) {
    if (t.contains(QLatin1String("_FTS"))) continue;
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT * FROM ") + t);
    QString errore;
    EXPECT_TRUE(q.open(&errore)) << t.toStdString() << ": " << errore.toStdString();
    QStringList righe;
    for (; q.isActive() && !q.eof(); q.next()) {
      QStringList riga;
      for (int i = 0; i < q.fieldNames().size(); ++i) {
        // The folded keys a local archive computes for its indexes are not data.
        if (q.fieldNames().at(i).startsWith(QLatin1String("MAIUSCOLO_"), Qt::CaseInsensitive)) continue;
        const QVariant v = q.value(i);
        riga << (v.isNull() ? QStringLiteral("<null>")
                : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                : v.typeId() == QMetaType::QDateTime  ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                : v.typeId() == QMetaType::Double     ? QString::number(v.toDouble(), 'f', 4)
                                                      : v.toString());
      }
      righe << riga.join(QLatin1Char('|'));
    }
    righe.sort();
    out.insert(t, righe);
  }
  return out;
}

void confronta(const QMap<QString, QStringList>& attese, db::Session& ripristinato) {
  const QMap<QString, QStringList> trovate = righeDiOgniTabella(ripristinato);
  EXPECT_EQ(trovate.keys(), attese.keys());
  int righe = 0;
  for (auto it = attese.cbegin(); it != attese.cend(); ++it) {
    EXPECT_EQ(trovate.value(it.key()), it.value()) << it.key().toStdString();
    righe += int(it.value().size());
  }
  EXPECT_GT(righe, 500) << "the demonstration archive holds its rows";
}

class RipristinoReale : public Installazione, public ::testing::WithParamInterface<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    Installazione::SetUp();
    // The boxes are real: the user reads and answers them.
    RisponditoreMessaggi::disattiva();
    if (HasFatalFailure()) return;
    corrente = QDir::currentPath();
    ASSERT_TRUE(dove.isValid());
    cartella = dove.filePath(QStringLiteral("DATA"));
    QDir().mkpath(cartella);
    archivio = std::make_unique<testsupport::Archivio>(GetParam());
    ASSERT_TRUE(archivio->ok()) << archivio->errore().toStdString();
    db::Session sistema(QStringLiteral("ProvaSistemaRipristino"));
    QString e;
    ASSERT_TRUE(sistema.openFile(dir_.filePath(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    std::unique_ptr<db::Session> dati;
    if (pg()) {
      dati = archivio->nuovaSessione(QStringLiteral("ProvaDatiRipristino"), &e);
    } else {
      dati = std::make_unique<db::Session>(QStringLiteral("ProvaDatiRipristino"));
      ASSERT_TRUE(dati->openLocal(cartella, &e)) << e.toStdString();
    }
    ASSERT_TRUE(dati && dati->isOpen()) << e.toStdString();
    ASSERT_TRUE(CreaArchivioDimostrativo(*dati, sistema, dir_.filePath(QStringLiteral("sistema")), cartella, &e)) << e.toStdString();
    scrivi(cartella + QStringLiteral("/logo.bmp"), "logo dello studio");
    attese = righeDiOgniTabella(*dati);
  }
  void TearDown() override {
    archive::RisponditoreScelte::azzera();
    shared::ModalitaServer = false;
    shared::PercorsoDatabaseServer.clear();
    QDir::setCurrent(corrente);
    archivio.reset();
    Installazione::TearDown();
  }
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
  // The main window on the login page, its settings on the demonstration archive; on
  // the server the data session is the user's, as after a sign-in.
  void apri(shell::MainForm& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isActiveWindow(); }));
    auto& s = f.dati().TableSETTAGGI;
    ASSERT_TRUE(s.edit());
    s.setValue(QStringLiteral("DATABASE"), pg() ? archivio->nome() : cartella);
    ASSERT_TRUE(s.post());
    if (pg()) {
      shared::ModalitaServer = true;
      shared::PercorsoDatabaseServer = cartella;
      ASSERT_TRUE(f.dati().SessionDATA.openServer(archivio->parametri()));
    }
  }
  // An entry of the File menu picked with the mouse; every box it shows is read (text
  // and details) and confirmed, as the user confirms the questions of a backup or a
  // restore. The file names come from the choosers' queue.
  void azione(shell::MainForm&, const char* nome) {
    static const QHash<QString, QString> voci{{QStringLiteral("btnBackup"), QStringLiteral("Backup completo (archivio dati e documenti) ...")},
                                              {QStringLiteral("btnBackupSmall"), QStringLiteral("Backup del solo archivio dati ...")},
                                              {QStringLiteral("btnRestore"), QStringLiteral("Ripristino archivio ...")}};
    testsupport::attendiFinche([] { return QApplication::activeWindow() != nullptr; });
    for (int i = 0; i < 4; ++i) u.quandoAppare([this] { conferma(); });
    EXPECT_TRUE(u.menu({QStringLiteral("File"), voci.value(QLatin1String(nome))})) << nome;
    u.lasciaAttese();
  }
  void conferma() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    mostrati.push_back({box->text(), box->detailedText()});
    for (const QString& c : {QStringLiteral("Sì"), QStringLiteral("OK")})
      for (QAbstractButton* b : box->buttons())
        if (testsupport::Utente::pulito(b->text()) == c) {
          u.clicca(b);
          return;
        }
  }
  QString ultimo() const { return mostrati.isEmpty() ? QString() : mostrati.back().testo; }
  QString dettagli() const { return mostrati.isEmpty() ? QString() : mostrati.back().dettagli; }
  QStringList testi() const {
    QStringList t;
    for (const Mostrato& m : mostrati) t << m.testo;
    return t;
  }
  // Into a folder, as a local installation restores any backup, a server's too (a
  // server installation makes a new database of it).
  void ripristina(shell::MainForm& f, const QString& vbk, const QString& target) {
    const bool server = shared::ModalitaServer;
    shared::ModalitaServer = false;
    mostrati.clear();
    archive::RisponditoreScelte::accoda(vbk);
    archive::RisponditoreScelte::accoda(target);
    azione(f, "btnRestore");
    shared::ModalitaServer = server;
    EXPECT_EQ(ultimo(), QStringLiteral("Ripristino archivio dati effettuato con successo.")) << testi().join(QLatin1Char('|')).toStdString();
  }
  void verificaRipristinato(const QString& target) {
    db::Session s(QStringLiteral("Session_RIPRISTINATO"));
    QString e;
    ASSERT_TRUE(s.openLocal(target, &e)) << e.toStdString();
    EXPECT_EQ(db::scalar(s, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    confronta(attese, s);
    s.close();
    EXPECT_EQ(contenuto(target).value(QStringLiteral("logo.bmp")), QByteArray("logo dello studio"));
    EXPECT_TRUE(QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral(".quorlen-ripristino-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
  }

  struct Mostrato {
    QString testo, dettagli;
  };
  QVector<Mostrato> mostrati;  // the boxes read since the last clear
  testsupport::Utente u;
  std::unique_ptr<testsupport::Archivio> archivio;
  QTemporaryDir dove;
  QString cartella, corrente;
  QMap<QString, QStringList> attese;
};

TEST_P(RipristinoReale, BackupDalMenuRipristinatoInUnaCartellaVuotaENellaStessa) {
  shell::MainForm f;
  apri(f);
  const QString vbk = dove.filePath(QStringLiteral("demo.VBK"));
  archive::RisponditoreScelte::accoda(vbk);
  azione(f, "btnBackup");
  ASSERT_TRUE(ultimo().startsWith(QStringLiteral("Backup archivio dati effettuato con successo"))) << ultimo().toStdString();

  const QString vuota = dove.filePath(QStringLiteral("VUOTA"));
  QDir().mkpath(vuota);
  ripristina(f, vbk, vuota);
  verificaRipristinato(vuota);

  // Into the archive's own folder, after rows were lost there: the backup's rows come
  // back. On the server that folder holds the archive's files; the backup restores as
  // a local archive beside them.
  if (!pg()) {
    db::Session s(QStringLiteral("Session_PERDITA"));
    ASSERT_TRUE(s.openLocal(cartella));
    ASSERT_TRUE(s.execute(QStringLiteral("DELETE FROM SOGGETTI WHERE CODICE > 100")));
  }
  f.dati().SessionDATA.close();
  ripristina(f, vbk, cartella);
  verificaRipristinato(cartella);
}

// On the login page of a server installation (nobody signed in) the backup reads the
// archive as the installation's server administrator, and a restore makes a new
// database of it; a workstation that lacks that password is told so.
TEST_P(RipristinoReale, BackupERipristinoDelServerDallaPaginaDiAccesso) {
  if (!pg()) GTEST_SKIP() << "un archivio del server";
  shell::MainForm f;
  f.show();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
  auto& s = f.dati().TableSETTAGGI;
  ASSERT_TRUE(s.edit());
  s.setValue(QStringLiteral("DATABASE"), archivio->nome());
  s.setValue(QStringLiteral("SERVERHOSTNAME"), archivio->parametri().host);
  ASSERT_TRUE(s.post());
  shared::ModalitaServer = true;
  ASSERT_FALSE(f.dati().SessionDATA.isOpen());
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, archivio->parametri().port));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::AmministratoreServer, archivio->parametri().user));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, QString()));
  // The archive's files on this workstation, where the sign-in would find them.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::CartellaArchiviServer, dove.path()));
  scrivi(dove.filePath(archivio->nome() + QStringLiteral("/logo.bmp")), "logo dello studio");
  const QString vbk = dove.filePath(QStringLiteral("server.VBK"));
  // Told before any file is asked for.
  mostrati.clear();
  azione(f, "btnBackupSmall");
  ASSERT_FALSE(mostrati.isEmpty());
  EXPECT_EQ(ultimo(), QStringLiteral("E' stato riscontrato un errore durante la procedura di backup archivio dati."));
  EXPECT_TRUE(dettagli().contains(QStringLiteral("Questa postazione non conosce la password dell'amministratore del server")))
      << dettagli().toStdString();
  EXPECT_FALSE(QFile::exists(vbk));

  ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, archivio->parametri().password));
  mostrati.clear();
  archive::RisponditoreScelte::accoda(vbk);
  azione(f, "btnBackupSmall");
  ASSERT_TRUE(ultimo().startsWith(QStringLiteral("Backup archivio dati effettuato con successo"))) << ultimo().toStdString();
  EXPECT_FALSE(f.dati().SessionDATA.isOpen()) << "the login page stays as it was";
  const QString vuota = dove.filePath(QStringLiteral("VUOTA"));
  QDir().mkpath(vuota);
  ripristina(f, vbk, vuota);
  verificaRipristinato(vuota);

  // On the server it becomes a new database, never one that is there; the user of the
  // backup, who has no role on this server, gets one with a new password.
  const QString nuovo = archivio->nome() + QStringLiteral("_r");
  std::unique_ptr<db::Session> admin = archivio->nuovaSessione(QStringLiteral("Session_ADMINPROVA"));
  const QString marco = archive::NomeRuoloServer(QStringLiteral("MARCO"));
  auto pulisci = [&] {
    admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nuovo + QStringLiteral(" WITH (FORCE)"));
    admin->execute(QStringLiteral("DROP ROLE IF EXISTS ") + marco);
    for (const QString& r : archive::RuoliArchivioServer(nuovo)) admin->execute(QStringLiteral("DROP ROLE IF EXISTS \"") + r + QLatin1Char('"'));
  };
  pulisci();
  mostrati.clear();
  archive::RisponditoreScelte::accoda(vbk);
  archive::RisponditoreScelte::accoda(archivio->nome());
  azione(f, "btnRestore");
  EXPECT_TRUE(ultimo().startsWith(QStringLiteral("E' stato riscontrato un errore durante la procedura di ripristino"))) << ultimo().toStdString();
  EXPECT_TRUE(dettagli().contains(QStringLiteral("già presente"))) << dettagli().toStdString();
  mostrati.clear();
  archive::RisponditoreScelte::accoda(vbk);
  archive::RisponditoreScelte::accoda(nuovo);
  azione(f, "btnRestore");
  ASSERT_EQ(ultimo(), QStringLiteral("Ripristino archivio dati effettuato con successo.")) << testi().join(QLatin1Char('|')).toStdString();
  const QStringList testi = this->testi();
  ASSERT_GE(testi.size(), 2);
  static const QRegularExpression riga(QStringLiteral("MARCO: ([A-Z0-9]{10})"));
  const QRegularExpressionMatch m = riga.match(testi.at(testi.size() - 2));
  ASSERT_TRUE(m.hasMatch()) << testi.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.dati().TableSETTAGGI.value(QStringLiteral("DATABASE")).toString(), nuovo);
  EXPECT_TRUE(f.dati().TableSETTAGGI.value(QStringLiteral("PATHARCHIVI")).toString().contains(nuovo));
  {
    db::ServerParams p = archivio->parametri();
    p.database = nuovo;
    db::Session copia(QStringLiteral("Session_SERVERRIPRISTINATO"));
    ASSERT_TRUE(copia.openServer(p));
    // MARCO signs in with his new password, on his own role.
    EXPECT_EQ(shared::VerificaPasswordUtente(m.captured(1), db::scalar(copia, QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = 'MARCO'")).toString()),
              shared::EsitoPassword::Corretta);
    // Every row as it was, but that password.
    ASSERT_TRUE(copia.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE LOGIN = 'MARCO'"),
                              {db::scalar(*admin, QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = 'MARCO'"))}));
    confronta(attese, copia);
    // The numbering goes on: the next 2018 fee note takes number 3.
    EXPECT_EQ(db::scalar(copia, QStringLiteral("SELECT PARCELLE FROM PROGRESSIVIANNUALI WHERE ANNO = 2018")).toInt(), 2);
    p.user = marco;
    p.password = m.captured(1);
    db::Session comeMarco(QStringLiteral("Session_MARCO"));
    EXPECT_TRUE(comeMarco.openServer(p));
    EXPECT_TRUE(archive::AgisciComeArchivio(comeMarco));
  }
  pulisci();
}

// The stock shell of the engine, as studios use it to inspect, change and copy their
// files, changes a restored archive, compacts it, dumps it and reloads the dump into
// an empty file whole; the program then reads what the shell wrote and finds the
// renamed subject whatever the case of its accented initial.
TEST_P(RipristinoReale, LaShellSqlite3VerificaLArchivioRipristinato) {
  shell::MainForm f;
  apri(f);
  const QString vbk = dove.filePath(QStringLiteral("demo.VBK"));
  archive::RisponditoreScelte::accoda(vbk);
  azione(f, "btnBackupSmall");
  const QString vuota = dove.filePath(QStringLiteral("VUOTA"));
  QDir().mkpath(vuota);
  ripristina(f, vbk, vuota);
  const QString file = vuota + QStringLiteral("/archivio.db");
  auto sqlite3 = [](const QStringList& argomenti, const QByteArray& ingresso = {}) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), argomenti);
    shell.write(ingresso);
    shell.closeWriteChannel();
    EXPECT_TRUE(shell.waitForFinished(120000));
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
  };
  const int codice = [&] {
    db::Session s(QStringLiteral("Session_CODICE"));
    EXPECT_TRUE(s.openLocal(vuota));
    return db::scalar(s, QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE UTENTI = 'NO'")).toInt();
  }();
  ASSERT_GT(codice, 0);
  EXPECT_EQ(sqlite3({file, QStringLiteral("UPDATE SOGGETTI SET COGNOME_RAGSOC = 'Ènrico' WHERE CODICE = %1; "
                                          "INSERT INTO RUBRICAUFFICI (NOMEUFFICIO, SEDEUFFICIO) VALUES ('Ùfficio tecnico', 'Ìmola'); "
                                          "DELETE FROM VARIABILI WHERE IDUNICO = (SELECT MAX(IDUNICO) FROM VARIABILI); "
                                          "VACUUM; PRAGMA integrity_check;")
                                   .arg(codice)}),
            QStringLiteral("ok"));
  const QString ricaricata = dove.filePath(QStringLiteral("RICARICATA"));
  QDir().mkpath(ricaricata);
  EXPECT_EQ(sqlite3({ricaricata + QStringLiteral("/archivio.db")}, sqlite3({file, QStringLiteral(".dump")}).toUtf8()), QString());
  EXPECT_EQ(sqlite3({ricaricata + QStringLiteral("/archivio.db"), QStringLiteral("PRAGMA integrity_check;")}), QStringLiteral("ok"));

  db::Session cambiata(QStringLiteral("Session_CAMBIATA")), copia(QStringLiteral("Session_RICARICATA"));
  QString e;
  ASSERT_TRUE(cambiata.openLocal(vuota, &e)) << e.toStdString();
  ASSERT_TRUE(copia.openLocal(ricaricata, &e)) << e.toStdString();
  const QMap<QString, QStringList> righe = righeDiOgniTabella(cambiata);
  EXPECT_EQ(righe.keys(), attese.keys());
  EXPECT_EQ(righeDiOgniTabella(copia), righe);
  EXPECT_EQ(righe.value(QStringLiteral("RUBRICAUFFICI")).size(), attese.value(QStringLiteral("RUBRICAUFFICI")).size() + 1);
  EXPECT_EQ(righe.value(QStringLiteral("VARIABILI")).size(), attese.value(QStringLiteral("VARIABILI")).size() - 1);
  for (db::Session* s : {&cambiata, &copia}) {
    db::Table soggetti;
    soggetti.setSession(s);
    soggetti.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(soggetti.open(&e)) << e.toStdString();
    ASSERT_TRUE(soggetti.locate(QStringLiteral("COGNOME-RAGSOC"), {QStringLiteral("ènr")}, {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(soggetti.value(QStringLiteral("CODICE")).toInt(), codice);
    db::Table uffici;
    uffici.setSession(s);
    uffici.setTableName(QStringLiteral("RUBRICAUFFICI"));
    ASSERT_TRUE(uffici.open(&e)) << e.toStdString();
    EXPECT_TRUE(uffici.locate(QStringLiteral("NOMEUFFICIO"), {QStringLiteral("ùFFICIO")}, {.caseInsensitive = true, .partialKey = true}));
  }
}

INSTANTIATE_TEST_SUITE_P(Motori, RipristinoReale, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
