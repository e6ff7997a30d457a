/*
 * Gives each test a fresh subjects archive and a live main-window data object to act on. SetUp
 * builds on the engine fixture's archive: it publishes process-wide globals, opens the data and
 * system sessions, creates the tables and opens SOGGETTI, in that order, because creating tables
 * needs both sessions. The helpers then work through the main object's data session, so SQL
 * inserts and table operations meet in one place. TearDown puts the globals back, so that the next
 * test does not inherit them.
 */
#pragma once
// The main window's data over the factory tables on each engine: the system folder
// copied from the one the build makes out of data/system, an archive with the
// tables the subjects list and its record actions touch, made from the factory
// dictionary, and the scripted message boxes.

#include "archive/CreaArchivio.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared_dialogs/StampaQt.h"
#include "support/Archivi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>

#ifndef QUORLEN_SISTEMA_DB
#define QUORLEN_SISTEMA_DB ""
#endif

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in Qt's own
// namespace, which exists when Qt is built with one. A failed comparison then prints a list as
// [a|b].
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace prova {

// Saves a picture of the widget under the test program's screenshots folder, for a person to look at.
inline void schermata(QWidget* w, const char* nome) {
  const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(cartella);
  const QString png = cartella + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png");
  w->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

class Soggetti : public testsupport::ProvaSuMotore {
 protected:
  // An ASSERT that fails here skips the test body, but GoogleTest still calls TearDown, which
  // therefore has to cope with a main that was never created.
  void SetUp() override {
    testsupport::ProvaSuMotore::SetUp();
    ASSERT_TRUE(archivio && archivio->ok()) << (archivio ? archivio->errore().toStdString() : std::string());
    ASSERT_TRUE(sistema.isValid() && cartellaFile.isValid());
    // Each test works on its own copy, so what it writes to the system tables stays out of the
    // built file. QFile::copy does not overwrite, which is no obstacle in a new temporary folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORLEN_SISTEMA_DB), sistema.filePath(QStringLiteral("sistema.db"))))
        << "manca il sistema di fabbrica " << QUORLEN_SISTEMA_DB;
    shared::SystemPath = sistema.path();
    shared::ModalitaServer = pg();
    shared::RisponditoreMessaggi::attiva();
    main = std::make_unique<shared::DatiMainForm>();
    QString errore;
    const bool aperta = pg() ? main->SessionDATA.openServer(archivio->parametri(), &errore)
                             : main->SessionDATA.openLocal(archivio->nome(), &errore);
    ASSERT_TRUE(aperta) << errore.toStdString();
    ASSERT_TRUE(main->SessionSYSTEM.openFile(sistema.filePath(QStringLiteral("sistema.db")), &errore))
        << errore.toStdString();
    for (const char* t : {"SOGGETTI", "PROGRESSIVI", "PARTI", "RUOLI", "DOCIDENTITA", "REGISTRO", "SCHEDULER",
                          "TODOLIST", "FATTURE", "DETTAGLI", "RIEPILOGOIVA", "GRIDLAYOUT", "LABEL", "PRATICHE", "ITER",
                          "AFFITTI", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO", "PRATICHEEDILIZIE", "OPERE",
                          "INTERVENTIDIA", "IMPOSTAZIONI", "GRUPPI"}) {
      ASSERT_EQ(archive::CreaTabelleArchivio(main->SessionDATA, main->SessionSYSTEM, cartellaFile.path(),
                                             QString::fromLatin1(t), false, &errore),
                archive::EsitoCreazione::Eseguita)
          << t << ": " << errore.toStdString();
    }
    shared::ImpostaMainForm(main.get());
    apri(main->TableSOGGETTI, "SOGGETTI");
    // Drops whatever was recorded during the preparation, so a test can compare the whole list of
    // messages with its own.
    shared::RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    // The global pointer goes before the object it points to, so nothing can reach a destroyed
    // main form through it.
    shared::ImpostaMainForm(nullptr);
    main.reset();
    shared::ChiudiSessioniPredefinite();
    shared::RisponditoreMessaggi::disattiva();
    shared::ModalitaServer = false;
    shared::SystemPath.clear();
    testsupport::ProvaSuMotore::TearDown();
  }

  db::Session& dati() { return main->SessionDATA; }
  void apri(db::Table& t, const char* nome) {
    t.close();
    t.setSession(&dati());
    t.setTableName(QString::fromLatin1(nome));
    QString errore;
    // Inside a helper, ASSERT returns from the helper only: the calling test is marked as failed
    // but carries on.
    ASSERT_TRUE(t.open(&errore)) << errore.toStdString();
  }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    QString errore;
    ASSERT_TRUE(dati().execute(sql, valori, &errore)) << errore.toStdString() << " in " << sql.toStdString();
  }
  // The text is placed right after FROM, so it is a table name with an optional condition, such as
  // "REGISTRO WHERE IDUNICO = ?".
  int conta(const QString& sql, const QVariantList& valori = {}) {
    return db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM ") + sql, valori).toInt();
  }
  // Signs a user in (a users' row of SOGGETTI) with the given rights; returns its CODICE.
  qint64 accedi(const QString& permessi, bool amministratore = false) {
    // The user is a row of SOGGETTI like the others, so counts of that table after a sign-in
    // include one more.
    const qint64 codice = soggetto(QStringLiteral("Utente"), {{QStringLiteral("UTENTI"), QStringLiteral("SI")},
                                                               {QStringLiteral("LOGIN"), QStringLiteral("MARIO")},
                                                               {QStringLiteral("PERMESSI"), permessi},
                                                               {QStringLiteral("ISADMIN"), amministratore}});
    db::Table& u = main->TableUTENTECORRENTE;
    apri(u, "SOGGETTI");
    u.setFilter(QStringLiteral("CODICE = ?"), {codice});
    return codice;
  }
  // A subject row appended through the main window's table; returns its CODICE.
  qint64 soggetto(const QString& cognome, const QVariantMap& altri = {}) {
    db::Table& t = main->TableSOGGETTI;
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(t.append());
    t.setValue(QStringLiteral("COGNOME-RAGSOC"), cognome);
    for (auto it = altri.cbegin(); it != altri.cend(); ++it) t.setValue(it.key(), it.value());
    QString errore;
    EXPECT_TRUE(t.post(&errore)) << errore.toStdString();
    return t.lastInsertedKey();
  }

  // Reset in TearDown rather than left to the destructor: as the first member declared it would be
  // destroyed last, after the folder holding its open system file.
  std::unique_ptr<shared::DatiMainForm> main;
  QTemporaryDir sistema;
  QTemporaryDir cartellaFile;
};

}  // namespace prova
